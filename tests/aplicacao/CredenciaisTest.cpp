// Which user and password each side gets from the environment, and that a
// local file keeps the program's pair.
#include <gtest/gtest.h>

#include <map>

#include "aplicacao/nucleo/ConfiguracaoConexao.h"
#include "aplicacao/nucleo/Credenciais.h"
#include "banco/IBTransaction.h"
#include "comum/CodePage.h"
#include "comum/Texto.h"

namespace {

using credenciais::Fonte;
using verificacao::Lado;

// One scenario: an environment, the side asked for, and the expected user and password with the
// source each should come from.
struct Caso {
  const char* nome;
  std::map<std::string, std::string> ambiente;
  Lado lado;
  std::string usuario;
  Fonte fonteUsuario;
  std::string senha;
  Fonte fonteSenha;
};

TEST(Credenciais, DeOndeVemCadaUmaEmCadaLado) {
  // Taken together the cases show each item resolved on its own. The side's own CONVERSOR_<side>
  // variable wins over ISC_USER/ISC_PASSWORD, which wins over the program's default. An empty
  // value counts as unset, and the other side's variables are ignored.
  const Caso casos[] = {
      {"nothing set", {}, Lado::Destino, "SYSDBA", Fonte::Padrao, conexao::SenhaPadrao, Fonte::Padrao},
      {"ISC pair, source",
       {{"ISC_USER", "ana"}, {"ISC_PASSWORD", "s1"}},
       Lado::Origem,
       "ana",
       Fonte::Isc,
       "s1",
       Fonte::Isc},
      {"side's pair over ISC's",
       {{"ISC_USER", "ana"},
        {"ISC_PASSWORD", "s1"},
        {"CONVERSOR_DESTINO_USUARIO", "bia"},
        {"CONVERSOR_DESTINO_SENHA", "s2"}},
       Lado::Destino,
       "bia",
       Fonte::DoLado,
       "s2",
       Fonte::DoLado},
      {"the other side's pair counts for nothing",
       {{"CONVERSOR_DESTINO_USUARIO", "bia"}, {"CONVERSOR_DESTINO_SENHA", "s2"}},
       Lado::Origem,
       "SYSDBA",
       Fonte::Padrao,
       conexao::SenhaPadrao,
       Fonte::Padrao},
      {"each item on its own",
       {{"ISC_PASSWORD", "s1"}, {"CONVERSOR_ORIGEM_USUARIO", "caio"}},
       Lado::Origem,
       "caio",
       Fonte::DoLado,
       "s1",
       Fonte::Isc},
      {"empty variables are not set",
       {{"ISC_USER", ""}, {"CONVERSOR_DESTINO_SENHA", ""}, {"ISC_PASSWORD", "s1"}},
       Lado::Destino,
       "SYSDBA",
       Fonte::Padrao,
       "s1",
       Fonte::Isc},
      {"bytes kept as given",
       {{"CONVERSOR_ORIGEM_SENHA", "a\xC3\xA7\xE3o \x81'\""}},
       Lado::Origem,
       "SYSDBA",
       Fonte::Padrao,
       "a\xC3\xA7\xE3o \x81'\"",
       Fonte::DoLado},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The lambda stands in for the environment: a name missing from the map answers nullptr, which
    // Resolve treats as unset.
    const auto r = credenciais::Resolve(c.lado, [&](const char* nome) -> const char* {
      auto i = c.ambiente.find(nome);
      return i == c.ambiente.end() ? nullptr : i->second.c_str();
    });
    EXPECT_EQ(r.usuario, c.usuario);
    EXPECT_EQ(r.fonteUsuario, c.fonteUsuario);
    // Bytes() is compared with the raw string, so the last case shows non-UTF-8 bytes and quotes
    // pass through untouched.
    EXPECT_EQ(r.senha.Bytes(), c.senha);
    EXPECT_EQ(r.fonteSenha, c.fonteSenha);
    // Whatever Recusa says about the refused login for this side, it must not contain the
    // password.
    EXPECT_EQ(texto::ParaUtf8(credenciais::Recusa(c.lado, r)).find(c.senha), std::string::npos);
  }
}

// A server's name gets the pair byte for byte; a local file keeps the
// program's, which the embedded engine does not check.
TEST(Credenciais, SoUmServidorRecebeOPar) {
  credenciais::Credenciais c;
  c.usuario = "OPERADOR";
  // The password mixes a Latin-1 byte with one that is not valid text in any common encoding, to
  // show Aplica passes it byte for byte to a server.
  c.senha = comum::Segredo(
      "sen\xE7"
      "a\x81");
  // A host before the colon, with or without "/port", marks a server. A bare path is a local file
  // and keeps SYSDBA with the default password.
  for (const auto& [nome, servidor] : {std::pair<std::u16string, bool>{u"/dados/VESTREL.FB", false},
                                       {u"erp/3050:/dados/VESTREL.FB", true},
                                       {u"erp:/dados/VESTREL.FB", true}}) {
    SCOPED_TRACE(texto::ParaUtf8(nome));
    TIBDatabase banco;
    TIBTransaction transacao;
    ConfiguraConexao(banco, transacao);
    banco.SetDatabaseName(nome);
    credenciais::Aplica(banco, c);
    EXPECT_EQ(codepage::ParaAnsi(banco.Params().Values(u"user_name")), servidor ? "OPERADOR" : "SYSDBA");
    EXPECT_EQ(codepage::ParaAnsi(banco.Params().Values(u"password")),
              servidor ? c.senha.Bytes() : std::string(conexao::SenhaPadrao));
    // EsqueceSenha empties the password parameter after the values have been checked.
    credenciais::EsqueceSenha(banco);
    EXPECT_EQ(banco.Params().Values(u"password"), u"");
  }
}

}  // namespace
