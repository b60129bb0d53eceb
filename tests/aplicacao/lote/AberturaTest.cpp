// Databases that do not open: the engine's text names the file as the
// operator gave it, accents and all, and the common causes get a line that
// says what to do.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apoio/BancosTeste.h"
#include "apoio/Lote.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNaoExiste = "O arquivo não existe: confira a pasta e o nome do arquivo.";
constexpr const char* kSemPermissao =
    "Sem permissão para ler e gravar o arquivo: dê ao usuário que roda o conversor permissão de leitura e gravação "
    "no arquivo e na pasta dele.";
constexpr const char* kEmUso =
    "O arquivo está aberto por um servidor Firebird ou por outro programa: acesse-o pelo servidor, informando "
    "servidor/porta:caminho, ou feche o outro programa.";

class Abertura : public ::testing::Test {
 protected:
  void SetUp() override {
    acentuada = pasta.Caminho() / "Ação teste";
    fs::create_directories(acentuada);
    origem = acentuada / "LEGADO.FDB";
    destino = acentuada / "VESTREL.FB";
    apoio::CriaBancoOrigem(origem);
    apoio::CriaBancoDestino(destino);
  }

  apoio::ResultadoLote Roda(const fs::path& deOrigem, const fs::path& deDestino) {
    return apoio::RodaLote(pasta.Caminho(),
                           {"--origem", deOrigem.string(), "--destino", deDestino.string(), "--cidades"});
  }

  apoio::PastaTemporaria pasta;
  fs::path acentuada;
  fs::path origem;
  fs::path destino;
};

// Each side, each cause: the engine's line with the path as given, the line
// of what to do after it, and neither database touched.
TEST_F(Abertura, ArquivoQueNaoExisteOuSemPermissao) {
  const fs::path inexistente = acentuada / "NÃOEXISTE.FB";
  const fs::path bloqueado = acentuada / "BLOQUEADO.FB";
  apoio::CriaBancoDestino(bloqueado);
  fs::permissions(bloqueado, fs::perms::none);
  struct Caso {
    const char* nome;
    fs::path origem, destino;
    const fs::path& culpado;
    const char* oQueFazer;
  };
  const Caso casos[] = {
      {"destino inexistente", origem, inexistente, inexistente, kNaoExiste},
      {"origem inexistente", inexistente, destino, inexistente, kNaoExiste},
      {"destino sem permissão", origem, bloqueado, bloqueado, kSemPermissao},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const apoio::ResultadoLote r = Roda(c.origem, c.destino);
    EXPECT_EQ(r.status, 1) << r.erros;
    // The engine's text names the path as given: its folder and its name,
    // never their bytes read in another code page.
    const std::size_t motivo = r.erros.find("Motivo: ");
    ASSERT_NE(motivo, std::string::npos) << r.erros;
    const std::string doMotor = r.erros.substr(motivo, r.erros.find("Banco de dados de ", motivo) - motivo);
    EXPECT_NE(doMotor.find("Ação teste/" + c.culpado.filename().string()), std::string::npos) << r.erros;
    EXPECT_EQ(r.erros.find("AÃ"), std::string::npos) << r.erros;
    const std::size_t linha = r.erros.find(c.oQueFazer);
    EXPECT_NE(linha, std::string::npos) << r.erros;
    EXPECT_GT(linha, motivo) << r.erros;
  }
  EXPECT_EQ(apoio::ContaLinhas(destino, u"CIDADES"), 0);
}

// A file another program holds open (this test process, through the
// embedded engine): reach it through a server.
TEST_F(Abertura, ArquivoAbertoPorOutroPrograma) {
  apoio::Executa(destino, u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES ('00001', 'FICA')");
  apoio::ResultadoLote r;
  {
    apoio::Conexao aberta;
    aberta.Abre(destino);
    r = Roda(origem, destino);
  }
  EXPECT_EQ(r.status, 1) << r.erros;
  EXPECT_NE(r.erros.find(kEmUso), std::string::npos) << r.erros;
  EXPECT_NE(r.erros.find("Ação teste/VESTREL.FB"), std::string::npos) << r.erros;
  EXPECT_EQ(apoio::ContaLinhas(destino, u"CIDADES"), 1);
}

// Errors of another kind get no such line: a folder where the file should be.
TEST_F(Abertura, OutrosErrosSemLinhaDoQueFazer) {
  const apoio::ResultadoLote r = Roda(origem, acentuada);
  EXPECT_EQ(r.status, 1) << r.erros;
  EXPECT_NE(r.erros.find("Motivo: "), std::string::npos) << r.erros;
  for (const char* linha : {kNaoExiste, kSemPermissao, kEmUso}) EXPECT_EQ(r.erros.find(linha), std::string::npos);
}

}  // namespace
