// The batch runner against a server whose SYSDBA password is not the
// program's: the credentials of the environment, each side's own, a user
// other than SYSDBA, the questions at a terminal, a refusal that says whose
// credentials were refused, and a password that shows up nowhere.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apoio/Amostra.h"
#include "apoio/BancosTeste.h"
#include "apoio/Lote.h"
#include "servidor/ServidorFirebird.h"
#include "comum/Texto.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Linhas = std::vector<std::vector<std::u16string>>;

// SYSDBA's password on the server, given by its administrator.
const std::string kSenhaServidor = "Adm#7-servidor";
const std::string kSenhaOperador = "op$9 ação";
const std::string kSenhaErrada = "errada-3x";

const char* const kSemConexao =
    "Não foi possível se conectar ao Banco de Dados! Verifique sua conexão ou se o arquivo selecionado é válido! "
    "\nMotivo: ";

const char16_t* const kTabelas[] = {u"CIDADES", u"CLIENTE", u"COMPCLIE", u"FORNECE"};

std::string Le(const fs::path& arquivo) {
  std::ifstream f(arquivo, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class ServidorCredenciais : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!apoio::ServidorFirebird::Instalado()) GTEST_SKIP() << apoio::ServidorFirebird::Falta();
    amostra_ = apoio::GeraAmostra(pasta_.Caminho(), 8, 40, 6, 5);
  }

  // The tables a run writes, with a row of an earlier run in each.
  void PoeLinhasDeAntes() {
    apoio::Executa(amostra_.destino, u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES ('99999', 'FICA')");
    apoio::Executa(amostra_.destino, u"INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('99999999', 'FICA')");
    apoio::Executa(amostra_.destino, u"INSERT INTO COMPCLIE (CODCLIENTE) VALUES ('99999999')");
    apoio::Executa(amostra_.destino, u"INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('999999', 'FICA')");
  }

  std::vector<Linhas> LeDestino() const {
    std::vector<Linhas> r;
    for (const char16_t* t : kTabelas)
      r.push_back(apoio::Consulta(amostra_.destino, u"SELECT * FROM " + std::u16string(t)));
    return r;
  }

  std::vector<std::string> Argumentos(const std::string& origem, const std::string& destino) const {
    return {"--origem",       origem,        "--destino",         destino, "--cidades", "--clientes",
            "--fornecedores", "--relatorio", Relatorio().string()};
  }

  fs::path Relatorio() const { return pasta_.Caminho() / "relatorio.txt"; }
  fs::path Dados() const { return pasta_.Caminho() / "dados"; }
  fs::path RegistroDeExecucoes() const { return Dados() / "conversor-zorvan-grafica" / "execucoes.log"; }

  // The run's environment: the given credentials, and a log of runs of the test's own.
  std::vector<std::string> Ambiente(std::vector<std::string> credenciais) const {
    credenciais.push_back("XDG_DATA_HOME=" + Dados().string());
    return credenciais;
  }

  // Neither password in anything the run wrote or kept.
  void SemSenhas(const apoio::ResultadoLote& r) const {
    const std::string relatorio = Le(Relatorio());
    const std::string registro = Le(RegistroDeExecucoes());
    EXPECT_FALSE(relatorio.empty());
    EXPECT_FALSE(registro.empty());
    for (const std::string& senha : {kSenhaServidor, kSenhaOperador, kSenhaErrada}) {
      for (const auto& [onde, texto] : {std::pair<const char*, const std::string&>{"report", relatorio},
                                        {"log of runs", registro},
                                        {"standard output", r.saida},
                                        {"standard error", r.erros}}) {
        EXPECT_EQ(texto.find(senha), std::string::npos) << senha << " in the " << onde << ":\n" << texto;
      }
    }
  }

  void Convertida() const {
    EXPECT_GT(apoio::ContaLinhas(amostra_.destino, u"CIDADES"), 0);
    EXPECT_GT(apoio::ContaLinhas(amostra_.destino, u"CLIENTE"), 0);
    EXPECT_GT(apoio::ContaLinhas(amostra_.destino, u"FORNECE"), 0);
  }

  apoio::PastaTemporaria pasta_;
  amostra::Resultado amostra_;
};

// Each refusal names the side, the user and where the user and the password
// came from, and changes nothing. A local destination opens whatever
// credentials the environment holds: only the server's side uses them.
TEST_F(ServidorCredenciais, RecusaDizOLadoOUsuarioEDeOndeVieram) {
  PoeLinhasDeAntes();
  const auto antes = LeDestino();
  apoio::ServidorFirebird servidor(kSenhaServidor);
  const std::string origemServidor = servidor.NomeConexao(amostra_.origem);
  const std::string destinoServidor = servidor.NomeConexao(amostra_.destino);
  const std::string destinoLocal = amostra_.destino.string();

  struct Caso {
    const char* nome;
    std::string destino;
    std::vector<std::string> ambiente;
    const char* lado;
    std::string recusa;
  };
  // The local case first: the server has not yet been asked for the destination.
  const Caso casos[] = {
      {"local destination, source on the server",
       destinoLocal,
       {"ISC_USER=NINGUEM", "CONVERSOR_DESTINO_SENHA=" + kSenhaErrada},
       "origem",
       "usuário NINGUEM (de ISC_USER), senha padrão do programa."},
      {"nothing set", destinoServidor, {}, "destino", "usuário SYSDBA (padrão do programa), senha padrão do programa."},
      {"ISC pair",
       destinoServidor,
       {"ISC_USER=sysdba", "ISC_PASSWORD=" + kSenhaErrada},
       "destino",
       "usuário sysdba (de ISC_USER), senha de ISC_PASSWORD."},
      {"side's password over ISC_PASSWORD",
       destinoServidor,
       {"ISC_PASSWORD=" + kSenhaServidor, "CONVERSOR_DESTINO_SENHA=" + kSenhaErrada},
       "destino",
       "usuário SYSDBA (padrão do programa), senha de CONVERSOR_DESTINO_SENHA."},
      {"side's user, empty side password",
       destinoServidor,
       {"CONVERSOR_DESTINO_USUARIO=NINGUEM", "CONVERSOR_DESTINO_SENHA=", "ISC_PASSWORD=" + kSenhaServidor},
       "destino",
       "usuário NINGUEM (de CONVERSOR_DESTINO_USUARIO), senha de ISC_PASSWORD."},
      {"the other side's variables",
       destinoServidor,
       {"CONVERSOR_ORIGEM_USUARIO=SYSDBA", "CONVERSOR_ORIGEM_SENHA=" + kSenhaServidor},
       "destino",
       "usuário SYSDBA (padrão do programa), senha padrão do programa."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto r = apoio::RodaLote(pasta_.Caminho(), Argumentos(origemServidor, c.destino), Ambiente(c.ambiente));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.saida, "");
    EXPECT_EQ(r.erros.rfind(kSemConexao, 0), 0u) << r.erros;
    EXPECT_NE(r.erros.find("user name and password are not defined"), std::string::npos) << r.erros;
    const std::string lado = std::string("banco de dados de ") + c.lado;
    const std::string recusa = "O servidor recusou o login no " + lado + ": " + c.recusa + "\n";
    EXPECT_NE(r.erros.find(recusa), std::string::npos) << r.erros;
    const std::string prefixo = std::string("CONVERSOR_") + (c.lado[0] == 'o' ? "ORIGEM" : "DESTINO");
    EXPECT_NE(r.erros.find(prefixo + "_USUARIO e " + prefixo + "_SENHA"), std::string::npos) << r.erros;
    EXPECT_NE(Le(Relatorio()).find("não foi possível abrir os bancos de dados. O servidor recusou o login no " + lado),
              std::string::npos)
        << Le(Relatorio());
    SemSenhas(r);
  }
  servidor.Stop();
  EXPECT_EQ(LeDestino(), antes);
}

TEST_F(ServidorCredenciais, ConverteComIscUserEIscPassword) {
  apoio::ServidorFirebird servidor(kSenhaServidor);
  const auto r = apoio::RodaLote(
      pasta_.Caminho(), Argumentos(servidor.NomeConexao(amostra_.origem), servidor.NomeConexao(amostra_.destino)),
      Ambiente({"ISC_USER=SYSDBA", "ISC_PASSWORD=" + kSenhaServidor}));
  servidor.Stop();
  EXPECT_EQ(r.status, 0) << r.erros;
  EXPECT_EQ(r.saida, "Conversão concluída com sucesso!\n");
  SemSenhas(r);
  Convertida();
}

// The destination's own pair wins over ISC_USER and ISC_PASSWORD, which are
// wrong here; the local source opens as before, whatever they say.
TEST_F(ServidorCredenciais, ParDoDestinoComOrigemLocal) {
  apoio::ServidorFirebird servidor(kSenhaServidor);
  const auto r =
      apoio::RodaLote(pasta_.Caminho(), Argumentos(amostra_.origem.string(), servidor.NomeConexao(amostra_.destino)),
                      Ambiente({"ISC_USER=NINGUEM", "ISC_PASSWORD=" + kSenhaErrada, "CONVERSOR_DESTINO_USUARIO=SYSDBA",
                                "CONVERSOR_DESTINO_SENHA=" + kSenhaServidor}));
  servidor.Stop();
  EXPECT_EQ(r.status, 0) << r.erros;
  SemSenhas(r);
  Convertida();
}

// A user of the server other than SYSDBA converts with the rights the
// administrator granted it; one without them is stopped before anything is
// emptied.
TEST_F(ServidorCredenciais, UsuarioComumComOsDireitosDaRodada) {
  PoeLinhasDeAntes();
  for (const char16_t* tabela : kTabelas) {
    apoio::Executa(amostra_.destino,
                   u"GRANT SELECT, INSERT, UPDATE, DELETE ON " + std::u16string(tabela) + u" TO USER OPERADOR");
  }
  for (const char16_t* tabela : {u"RECDB001", u"RECDB004", u"PAGDB003"}) {
    apoio::Executa(amostra_.origem, u"GRANT SELECT ON " + std::u16string(tabela) + u" TO USER OPERADOR");
  }
  const auto antes = LeDestino();
  apoio::ServidorFirebird servidor(kSenhaServidor, {{"OPERADOR", kSenhaOperador}, {"VISITANTE", kSenhaOperador}});
  const auto args = Argumentos(servidor.NomeConexao(amostra_.origem), servidor.NomeConexao(amostra_.destino));

  const auto semDireitos =
      apoio::RodaLote(pasta_.Caminho(), args, Ambiente({"ISC_USER=VISITANTE", "ISC_PASSWORD=" + kSenhaOperador}));
  EXPECT_EQ(semDireitos.status, 1);
  EXPECT_NE(semDireitos.erros.find("no permission"), std::string::npos) << semDireitos.erros;
  EXPECT_EQ(semDireitos.erros.find("recusou o login"), std::string::npos) << semDireitos.erros;
  servidor.Stop();
  EXPECT_EQ(LeDestino(), antes);

  servidor.Restart();
  const auto r =
      apoio::RodaLote(pasta_.Caminho(), args, Ambiente({"ISC_USER=operador", "ISC_PASSWORD=" + kSenhaOperador}));
  servidor.Stop();
  EXPECT_EQ(r.status, 0) << r.erros;
  SemSenhas(r);
  Convertida();
}

// At a terminal a refused login is asked for again: the user line keeps the
// tried user when left empty, the password is not echoed, and while the
// program waits neither its arguments nor its environment hold the password
// the environment gave.
TEST_F(ServidorCredenciais, PerguntaNoTerminal) {
  apoio::ServidorFirebird servidor(kSenhaServidor);
  apoio::LoteNoTerminal lote(Argumentos(amostra_.origem.string(), servidor.NomeConexao(amostra_.destino)),
                             Ambiente({"CONVERSOR_DESTINO_SENHA=" + kSenhaErrada}));
  ASSERT_TRUE(
      lote.EsperaTexto("O servidor recusou o login no banco de dados de destino: usuário SYSDBA (padrão do "
                       "programa), senha de CONVERSOR_DESTINO_SENHA.",
                       60s))
      << lote.Tela();
  ASSERT_TRUE(lote.EsperaTexto("Usuário [SYSDBA]: ", 10s)) << lote.Tela();
  // What the process shows of itself to others: its environment only to root
  // while it holds a password.
  const fs::path proc = "/proc/" + std::to_string(lote.Pid());
  EXPECT_NE(Le(proc / "cmdline").find("--origem"), std::string::npos);
  EXPECT_EQ(Le(proc / "cmdline").find(kSenhaErrada), std::string::npos);
  const std::string ambiente = Le(proc / "environ");
  if (!ambiente.empty()) {
    EXPECT_NE(ambiente.find("CONVERSOR_DESTINO_SENHA="), std::string::npos);
    EXPECT_EQ(ambiente.find(kSenhaErrada), std::string::npos);
  }
  lote.Digita("\n");
  ASSERT_TRUE(lote.EsperaTexto("Senha: ", 10s)) << lote.Tela();
  lote.Digita("nao-e-esta\n");
  ASSERT_TRUE(lote.EsperaTexto("senha digitada no terminal.", 60s)) << lote.Tela();
  ASSERT_TRUE(lote.EsperaTexto("Usuário [SYSDBA]: ", 10s)) << lote.Tela();
  lote.Digita("sysdba\n");
  ASSERT_TRUE(lote.EsperaTexto("Senha: ", 10s)) << lote.Tela();
  lote.Digita(kSenhaServidor + "\n");
  const auto r = lote.Espera(120s);
  servidor.Stop();
  EXPECT_EQ(r.status, 0) << r.saida;
  EXPECT_NE(r.saida.find("Conversão concluída com sucesso!"), std::string::npos) << r.saida;
  EXPECT_EQ(r.saida.find("nao-e-esta"), std::string::npos) << r.saida;
  EXPECT_EQ(r.saida.find(kSenhaServidor), std::string::npos) << r.saida;
  SemSenhas(apoio::ResultadoLote{});
  EXPECT_EQ(Le(Relatorio()).find("nao-e-esta"), std::string::npos);
  Convertida();
}

// The operator can end the questions: at the end of the input, or after the
// third refused answer, the program stops with the refusal of the last try;
// Ctrl-C at the password ends it with the echo back on.
TEST_F(ServidorCredenciais, OperadorDesisteDasPerguntas) {
  PoeLinhasDeAntes();
  const auto antes = LeDestino();
  apoio::ServidorFirebird servidor(kSenhaServidor);
  const auto args = Argumentos(servidor.NomeConexao(amostra_.origem), servidor.NomeConexao(amostra_.destino));
  {
    SCOPED_TRACE("end of input");
    apoio::LoteNoTerminal lote(args, Ambiente({}));
    ASSERT_TRUE(lote.EsperaTexto("Usuário [SYSDBA]: ", 60s)) << lote.Tela();
    lote.Digita("\x04");
    const auto r = lote.Espera(60s);
    EXPECT_EQ(r.status, 1) << r.saida;
    const auto aviso = r.saida.find("Não foi possível se conectar ao Banco de Dados!");
    ASSERT_NE(aviso, std::string::npos) << r.saida;
    EXPECT_NE(r.saida.find("usuário SYSDBA (padrão do programa), senha padrão do programa.\r\nInforme", aviso),
              std::string::npos)
        << r.saida;
  }
  {
    SCOPED_TRACE("three refused answers");
    apoio::LoteNoTerminal lote(args, Ambiente({}));
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(lote.EsperaTexto("Usuário [", 60s)) << lote.Tela();
      lote.Digita("OUTRO\n");
      ASSERT_TRUE(lote.EsperaTexto("Senha: ", 10s)) << lote.Tela();
      lote.Digita(kSenhaErrada + "\n");
    }
    const auto r = lote.Espera(60s);
    EXPECT_EQ(r.status, 1) << r.saida;
    const std::string fim =
        "Banco de dados de destino: " + servidor.NomeConexao(amostra_.destino) +
        "\r\nO servidor recusou o login no banco de dados de destino: usuário OUTRO (digitado no terminal), senha "
        "digitada no terminal.\r\n";
    EXPECT_NE(r.saida.find(fim), std::string::npos) << r.saida;
    EXPECT_EQ(r.saida.find("Usuário [", r.saida.find(fim)), std::string::npos) << r.saida;
    EXPECT_EQ(r.saida.find(kSenhaErrada), std::string::npos) << r.saida;
  }
  {
    SCOPED_TRACE("Ctrl-C at the password");
    apoio::LoteNoTerminal lote(args, Ambiente({}));
    ASSERT_TRUE(lote.EsperaTexto("Usuário [SYSDBA]: ", 60s)) << lote.Tela();
    lote.Digita("\n");
    ASSERT_TRUE(lote.EsperaTexto("Senha: ", 10s)) << lote.Tela();
    EXPECT_FALSE(lote.Eco());
    lote.Digita("\x03");
    const auto r = lote.Espera(60s);
    EXPECT_EQ(r.status, 130) << r.saida;
    EXPECT_TRUE(lote.Eco());
  }
  servidor.Stop();
  EXPECT_EQ(LeDestino(), antes);
}

TEST(LoteCredenciais, AjudaDizDeOndeVemAsCredenciais) {
  apoio::PastaTemporaria pasta;
  const auto r = apoio::RodaLote(pasta.Caminho(), {"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* v : {"ISC_USER", "ISC_PASSWORD", "CONVERSOR_ORIGEM_USUARIO", "CONVERSOR_ORIGEM_SENHA",
                        "CONVERSOR_DESTINO_USUARIO", "CONVERSOR_DESTINO_SENHA", "terminal"}) {
    EXPECT_NE(r.saida.find(v), std::string::npos) << v;
  }
}

}  // namespace
