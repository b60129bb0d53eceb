#pragma once
// Opening one side of a run: a local file through the embedded engine, a
// name "servidor/porta:caminho" through that server, with the user and
// password of that side. A server that refuses the login is asked again with
// what the operator types, when the front end can ask. The window and the
// batch runner open their sides through here and each tell the outcome in
// their own way.
#include <functional>
#include <string>

#include "aplicacao/nucleo/ArquivoLocal.h"
#include "aplicacao/nucleo/Credenciais.h"
#include "banco/IBDatabase.h"
#include "banco/IBTransaction.h"

namespace abertura {

// Asks the operator for the user and the password of the side the server
// refused (c holds what was tried, without its password, and gets what the
// operator gives); false when the operator gives up.
using PerguntaDeCredenciais =
    std::function<bool(verificacao::Lado lado, const std::u16string& caminho, credenciais::Credenciais& c)>;

// How many times the operator is asked again for a side the server refuses.
inline constexpr int kPerguntas = 3;

struct Resultado {
  bool aberto = false;
  // The file's own problem, found from its header before any engine saw it
  // (another Firebird version, not a database): the whole message.
  std::u16string problemaDoArquivo;
  // The engine's error, then what to do about the common causes (no such
  // file, no permission, a file another program holds).
  std::u16string causa;
  // The server refused the login: what was tried, in words (no password).
  bool loginRecusado = false;
  std::u16string recusa;
  // A local file that a server (or another program) holds open.
  bool emUsoPorOutroProcesso = false;
};

// Closes what the side had open (its transaction rolled back), then opens
// caminho and starts the side's transaction. The password is forgotten
// once the connection is made or given up.
Resultado Abre(TIBDatabase& banco, TIBTransaction& transacao, const std::u16string& caminho, verificacao::Lado lado,
               credenciais::Credenciais& cred, const PerguntaDeCredenciais& pergunta);

// More the operator needs about a failed opening: the name that reaches a
// file a server holds, or what the server refused. Empty when the cause
// says it all.
std::u16string Conselho(const Resultado& r, verificacao::Lado lado, const std::u16string& caminho);

}  // namespace abertura
