#pragma once
// The user and password sent to a database on a server. The program's own
// pair (SYSDBA and its fixed password) is the default; the environment
// replaces it: ISC_USER and ISC_PASSWORD for both sides,
// CONVERSOR_ORIGEM_USUARIO, CONVERSOR_ORIGEM_SENHA, CONVERSOR_DESTINO_USUARIO
// and CONVERSOR_DESTINO_SENHA for one side. They never come from the command
// line, where any user of the machine would see them. A local file keeps the
// program's pair: the embedded engine does not check it.
#include <functional>
#include <string>

#include "aplicacao/nucleo/ArquivoLocal.h"
#include "banco/IBDatabase.h"
#include "comum/Segredo.h"

namespace credenciais {

// Where a user or a password came from.
enum class Fonte { Padrao, Isc, DoLado, Terminal, Janela };

struct Credenciais {
  std::string usuario;  // bytes, as given
  Fonte fonteUsuario = Fonte::Padrao;
  comum::Segredo senha;
  Fonte fonteSenha = Fonte::Padrao;
};

// CONVERSOR_ORIGEM_USUARIO, CONVERSOR_DESTINO_SENHA and the like.
std::string VariavelDoUsuario(verificacao::Lado lado);
std::string VariavelDaSenha(verificacao::Lado lado);

// One side's credentials from the variables le gives (nullptr for one that is
// not set); an empty variable counts as not set. Changes nothing.
Credenciais Resolve(verificacao::Lado lado, const std::function<const char*(const char*)>& le);

struct DosDoisLados {
  Credenciais origem;
  Credenciais destino;
};

// Whether ISC_PASSWORD or a side's password variable is set.
bool HaSenhaNoAmbiente();

// Both sides' credentials from the process's environment. Then the password
// variables' values are zeroed where they are (the memory the process listing
// shows the environment from) and the variables removed. Call it before any
// other thread could read the environment.
DosDoisLados LeDoAmbiente();

// For a connection whose name reaches a server, puts the user and the
// password into its parameters; one naming a local file keeps the program's.
void Aplica(TIBDatabase& banco, const Credenciais& c);

// Leaves an empty password in the connection's parameters: the client
// library no longer needs it once the attempt to connect is over.
void EsqueceSenha(TIBDatabase& banco);

// "O servidor recusou o login no banco de dados de destino: usuário SYSDBA
// (padrão do programa), senha padrão do programa." Never holds the password.
std::u16string Recusa(verificacao::Lado lado, const Credenciais& c);

// Where the operator gives the server's user and password for that side.
std::u16string ComoInformar(verificacao::Lado lado);

}  // namespace credenciais
