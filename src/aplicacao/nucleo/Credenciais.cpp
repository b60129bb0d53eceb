/*
 * Builds each side's server user and password from a lookup of environment variables, starting
 * from the program's pair and letting a side's own variable win over the shared ISC one.
 * LeDoAmbiente resolves both sides through getenv and only then scrubs the password variables, so
 * both Resolve calls must come before the scrubbing. Aplica copies the result into a connection's
 * parameters and EsqueceSenha clears the password afterwards. Recusa and ComoInformar turn the
 * same variable names and sources into messages for the operator.
 */
#include "aplicacao/nucleo/Credenciais.h"

#include <string.h>

#include <cstdlib>

#include "aplicacao/nucleo/ConfiguracaoConexao.h"
#include "banco/CabecalhoBanco.h"
#include "comum/CodePage.h"
#include "comum/Texto.h"

extern char** environ;

namespace credenciais {

namespace {

constexpr const char* kIscUser = "ISC_USER";
constexpr const char* kIscPassword = "ISC_PASSWORD";

std::string Prefixo(verificacao::Lado lado) {
  return lado == verificacao::Lado::Origem ? "CONVERSOR_ORIGEM_" : "CONVERSOR_DESTINO_";
}

// Returns the value only when it is non-empty, so a variable set to "" falls through to the next
// source exactly as an unset one does.
const char* Definida(const std::function<const char*(const char*)>& le, const std::string& nome) {
  const char* valor = le(nome.c_str());
  return valor != nullptr && *valor != '\0' ? valor : nullptr;
}

// Every entry of that name, duplicates included: its value is zeroed in
// place, then the variable is removed.
void ApagaVariavel(const char* nome) {
  const std::size_t n = strlen(nome);
  // The null check on environ covers a process with no environment at all; the loop stops at the
  // array's null terminator.
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    // Matching the name plus '=' keeps ISC_PASSWORD from matching a longer name such as
    // ISC_PASSWORD2. Only the value bytes after '=' are zeroed, so the name stays intact for
    // unsetenv to find.
    if (strncmp(*e, nome, n) == 0 && (*e)[n] == '=') explicit_bzero(*e + n + 1, strlen(*e + n + 1));
  }
  unsetenv(nome);
}

std::u16string DeOnde(Fonte fonte, verificacao::Lado lado, bool senha) {
  switch (fonte) {
    case Fonte::Padrao:
      return u"padrão do programa";
    case Fonte::Isc:
      return senha ? u"de ISC_PASSWORD" : u"de ISC_USER";
    case Fonte::DoLado:
      // Names this side's own variable, e.g. "de CONVERSOR_DESTINO_SENHA" for the destination's
      // password.
      return u"de " + texto::DeUtf8(senha ? VariavelDaSenha(lado) : VariavelDoUsuario(lado));
    case Fonte::Terminal:
      return senha ? u"digitada no terminal" : u"digitado no terminal";
    case Fonte::Janela:
      return senha ? u"digitada na janela" : u"digitado na janela";
  }
  // Reached only for a Fonte value outside the listed enumerators.
  return {};
}

}  // namespace

std::string VariavelDoUsuario(verificacao::Lado lado) { return Prefixo(lado) + "USUARIO"; }
std::string VariavelDaSenha(verificacao::Lado lado) { return Prefixo(lado) + "SENHA"; }

Credenciais Resolve(verificacao::Lado lado, const std::function<const char*(const char*)>& le) {
  Credenciais c;
  c.usuario = conexao::UsuarioPadrao;
  c.senha = comum::Segredo(conexao::SenhaPadrao);
  // For each field the side's own variable is tried first, then the shared ISC one; with neither,
  // the default and Fonte::Padrao stay. User and password are chosen independently, so a user from
  // ISC_USER may pair with a password from CONVERSOR_ORIGEM_SENHA.
  if (const char* v = Definida(le, VariavelDoUsuario(lado))) {
    c.usuario = v;
    c.fonteUsuario = Fonte::DoLado;
  } else if (const char* i = Definida(le, kIscUser)) {
    c.usuario = i;
    c.fonteUsuario = Fonte::Isc;
  }
  if (const char* v = Definida(le, VariavelDaSenha(lado))) {
    c.senha = comum::Segredo(v);
    c.fonteSenha = Fonte::DoLado;
  } else if (const char* i = Definida(le, kIscPassword)) {
    c.senha = comum::Segredo(i);
    c.fonteSenha = Fonte::Isc;
  }
  return c;
}

bool HaSenhaNoAmbiente() {
  for (const std::string& nome : {std::string(kIscPassword), VariavelDaSenha(verificacao::Lado::Origem),
                                  VariavelDaSenha(verificacao::Lado::Destino)}) {
    // Unlike Resolve, any set variable counts here, even one set to an empty string.
    if (std::getenv(nome.c_str()) != nullptr) return true;
  }
  return false;
}

DosDoisLados LeDoAmbiente() {
  auto le = [](const char* nome) -> const char* { return std::getenv(nome); };
  // Both sides are resolved before anything is erased, because both the origem and destino reads
  // may fall back to ISC_PASSWORD.
  DosDoisLados r{Resolve(verificacao::Lado::Origem, le), Resolve(verificacao::Lado::Destino, le)};
  ApagaVariavel(kIscPassword);
  ApagaVariavel(VariavelDaSenha(verificacao::Lado::Origem).c_str());
  ApagaVariavel(VariavelDaSenha(verificacao::Lado::Destino).c_str());
  return r;
}

void Aplica(TIBDatabase& banco, const Credenciais& c) {
  // A local file leaves the connection's parameters as they already are.
  if (banco::EhArquivoLocal(banco.DatabaseName())) return;
  // Read back by the parameter block byte for byte: the server gets exactly
  // the bytes the operator gave.
  banco.Params().SetValues(u"user_name", codepage::DeAnsi(c.usuario));
  // The widened password lives in a local that is handed to comum::Apaga once the parameter block
  // has its copy.
  std::u16string senha = codepage::DeAnsi(c.senha.Bytes());
  banco.Params().SetValues(u"password", senha);
  comum::Apaga(senha);
}

void EsqueceSenha(TIBDatabase& banco) { banco.Params().SetValues(u"password", u""); }

std::u16string Recusa(verificacao::Lado lado, const Credenciais& c) {
  // Only the user name and the two sources go into the message; the password text is never
  // included.
  return u"O servidor recusou o login no " + verificacao::NomeDoLado(lado) + u": usuário " + texto::DeUtf8(c.usuario) +
         u" (" + DeOnde(c.fonteUsuario, lado, false) + u"), senha " + DeOnde(c.fonteSenha, lado, true) + u".";
}

std::u16string ComoInformar(verificacao::Lado lado) {
  return u"Informe o usuário e a senha que o administrador do servidor deu para o " + verificacao::NomeDoLado(lado) +
         u" nas variáveis de ambiente " + texto::DeUtf8(VariavelDoUsuario(lado)) + u" e " +
         texto::DeUtf8(VariavelDaSenha(lado)) +
         u" (ou ISC_USER e ISC_PASSWORD, para os dois bancos de dados), ou rode o conversor-lote num terminal para "
         u"digitá-los.";
}

}  // namespace credenciais
