// ERP databases that declare foreign keys and whose code columns are numbers:
// runs into an empty and into a used ERP, with cities ticked or not, follow
// the keys, and a failed run says truly what each table holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "Esquemas.h"
#include "apoio/BancosTeste.h"
#include "apoio/Lote.h"
#include "comum/ExecutorScript.h"
#include "comum/Texto.h"

namespace {

namespace fs = std::filesystem;
using Linhas = std::vector<std::vector<std::u16string>>;

std::string Le(const fs::path& arquivo) {
  std::ifstream f(arquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The keys an operator's ERP declares between the tables a run writes.
const std::vector<std::u16string> kChaves = {
    u"ALTER TABLE CLIENTE ADD CONSTRAINT FK_CLI_CID FOREIGN KEY (CODCIDADE) REFERENCES CIDADES",
    u"ALTER TABLE CLIENTE ADD CONSTRAINT FK_CLI_CID_ENT FOREIGN KEY (CODCIDADEENT) REFERENCES CIDADES",
    u"ALTER TABLE CLIENTE ADD CONSTRAINT FK_CLI_CID_COB FOREIGN KEY (CODCIDADECOB) REFERENCES CIDADES",
    u"ALTER TABLE FORNECE ADD CONSTRAINT FK_FOR_CID FOREIGN KEY (CODCIDADE) REFERENCES CIDADES",
    u"ALTER TABLE COMPCLIE ADD CONSTRAINT FK_COMP_CLI FOREIGN KEY (CODCLIENTE) REFERENCES CLIENTE",
};

// The destination's schema with its code columns of type INTEGER.
std::u16string EsquemaComCodigosInteiros() {
  static const std::regex codigo(
      R"(^(\s+)(CODCIDADE|CODCIDADEENT|CODCIDADECOB|CODCLIENTE|CODFORNEC|CODMUNICIPIO)\s+VARCHAR\(\d+\))");
  std::string esquema;
  std::istringstream in(esquemas::Destino());
  for (std::string linha; std::getline(in, linha);) esquema += std::regex_replace(linha, codigo, "$1$2 INTEGER") + "\n";
  return texto::DeUtf8(esquema);
}

class ChavesDoErp : public ::testing::Test {
 protected:
  void SetUp() override {
    origem = pasta.Caminho() / "LEGADO.FDB";
    destino = pasta.Caminho() / "VESTREL.FB";
    apoio::CriaBancoOrigem(origem);
    for (const char16_t* sql : {
             u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('1', 'BELO HORIZONTE')",
             u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('2', 'CONTAGEM')",
             u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, CIDADE, UF, BAIRRO) VALUES ('1', 'COM CIDADE', "
             u"'CONTAGEM', 'MG', 'CENTRO')",
             u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL) VALUES ('2', 'SEM CIDADE')",
             u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, CIDADE, UF) VALUES ('3', 'CIDADE NOVA', 'BETIM', 'MG')",
             u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, CIDADE) VALUES ('4', 'CIDADE EM BRANCO', '   ')",
             u"INSERT INTO PAGDB003 (CODIGO, RAZAO_SOCIAL, CIDADE, UF) VALUES ('1', 'COM CIDADE', 'BETIM', 'MG')",
             u"INSERT INTO PAGDB003 (CODIGO, RAZAO_SOCIAL) VALUES ('2', 'SEM CIDADE')",
         }) {
      apoio::Executa(origem, sql);
    }
  }

  // A destination with the given schema (the repository's when empty) and keys.
  void CriaDestino(const std::vector<std::u16string>& chaves, const std::u16string& esquema = {}) {
    if (esquema.empty()) {
      apoio::CriaBancoDestino(destino);
    } else {
      apoio::CriaBanco(destino, 1);
      apoio::Conexao c;
      c.Abre(destino);
      ferramentas::ExecutaScript(c.banco, esquema);
    }
    for (const auto& sql : chaves) apoio::Executa(destino, sql);
  }

  apoio::ResultadoLote Roda(const std::vector<std::string>& tabelas, const std::vector<std::string>& mais = {}) {
    std::vector<std::string> args{"--origem", origem.string(), "--destino", destino.string()};
    args.insert(args.end(), tabelas.begin(), tabelas.end());
    args.insert(args.end(), mais.begin(), mais.end());
    return apoio::RodaLote(pasta.Caminho(), args);
  }

  // Every row of the tables a run writes, NULL shown as such.
  Linhas Destino() {
    Linhas linhas;
    for (const char16_t* sql : {
             u"SELECT CODCIDADE, CIDADE, ESTADO, COALESCE(CODMUNICIPIO, 'NULL') FROM CIDADES ORDER BY CODCIDADE",
             u"SELECT CODCLIENTE, NOME, COALESCE(CODCIDADE, 'NULL'), COALESCE(CODCIDADEENT, 'NULL'), "
             u"COALESCE(CODCIDADECOB, 'NULL'), COALESCE(BAIRRO, 'NULL') FROM CLIENTE ORDER BY CODCLIENTE",
             u"SELECT CODCLIENTE, COALESCE(USUARIO, 'NULL') FROM COMPCLIE ORDER BY CODCLIENTE",
             u"SELECT CODFORNEC, NOME, COALESCE(CODCIDADE, 'NULL'), COALESCE(CODCLIENTE, 'NULL') FROM FORNECE "
             u"ORDER BY CODFORNEC",
         }) {
      linhas.push_back({sql});
      for (auto& l : apoio::Consulta(destino, sql)) linhas.push_back(std::move(l));
    }
    return linhas;
  }

  apoio::PastaTemporaria pasta;
  fs::path origem;
  fs::path destino;
};

// What every run of the three tables leaves, whatever the destination held.
const Linhas kConvertido = {
    {u"SELECT CODCIDADE, CIDADE, ESTADO, COALESCE(CODMUNICIPIO, 'NULL') FROM CIDADES ORDER BY CODCIDADE"},
    {u"00001", u"BELO HORIZONTE", u"MG", u""},
    {u"00002", u"CONTAGEM", u"MG", u""},
    {u"00003", u"BETIM", u"MG", u"NULL"},
    {u"SELECT CODCLIENTE, NOME, COALESCE(CODCIDADE, 'NULL'), COALESCE(CODCIDADEENT, 'NULL'), "
     u"COALESCE(CODCIDADECOB, 'NULL'), COALESCE(BAIRRO, 'NULL') FROM CLIENTE ORDER BY CODCLIENTE"},
    // No city under a key is NULL; a text column without a key keeps ''.
    {u"00000001", u"COM CIDADE", u"00002", u"00002", u"00002", u"CENTRO"},
    {u"00000002", u"SEM CIDADE", u"NULL", u"NULL", u"NULL", u""},
    {u"00000003", u"CIDADE NOVA", u"00003", u"00003", u"00003", u""},
    {u"00000004", u"CIDADE EM BRANCO", u"NULL", u"NULL", u"NULL", u""},
    {u"SELECT CODCLIENTE, COALESCE(USUARIO, 'NULL') FROM COMPCLIE ORDER BY CODCLIENTE"},
    {u"00000001", u""},
    {u"00000002", u""},
    {u"00000003", u""},
    {u"00000004", u""},
    {u"SELECT CODFORNEC, NOME, COALESCE(CODCIDADE, 'NULL'), COALESCE(CODCLIENTE, 'NULL') FROM FORNECE ORDER BY "
     u"CODFORNEC"},
    {u"000001", u"COM CIDADE", u"00003", u""},
    {u"000002", u"SEM CIDADE", u"NULL", u""},
};

// Into an empty ERP and then, again and again, into the used one: with
// cities ticked the tables are emptied referencing tables first; without,
// the clients alone still go (COMPCLIE references CLIENTE).
TEST_F(ChavesDoErp, VaziaEUsadaComOuSemCidades) {
  CriaDestino(kChaves);
  const std::vector<std::string> todas{"--cidades", "--clientes", "--fornecedores"};
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    const apoio::ResultadoLote r = Roda(todas);
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(Destino(), kConvertido);
  }
  // Clients and suppliers only, into the used ERP: the cities stay, the
  // lookups find them.
  apoio::ResultadoLote r = Roda({"--clientes", "--fornecedores"});
  ASSERT_EQ(r.status, 0) << r.erros;
  EXPECT_EQ(Destino(), kConvertido);
  r = Roda({"--clientes"});
  ASSERT_EQ(r.status, 0) << r.erros;
  EXPECT_EQ(Destino(), kConvertido);
  // Cities alone would take the clients' and suppliers' cities from under
  // them: refused before anything, as always.
  r = Roda({"--cidades"});
  EXPECT_EQ(r.status, 1) << r.erros;
  EXPECT_NE(r.erros.find("CLIENTE referencia 2 cidades pela restrição FK_CLI_CID"), std::string::npos) << r.erros;
  EXPECT_NE(r.erros.find("FORNECE referencia 1 cidade pela restrição FK_FOR_CID"), std::string::npos) << r.erros;
  EXPECT_EQ(Destino(), kConvertido);
}

// The same ERP in a dry run changes nothing, emptied tables included.
TEST_F(ChavesDoErp, SimulacaoNaoEsvaziaNada) {
  CriaDestino(kChaves);
  ASSERT_EQ(Roda({"--cidades", "--clientes", "--fornecedores"}).status, 0);
  apoio::Executa(destino, u"UPDATE FORNECE SET NOME = 'ANTES'");
  const Linhas antes = Destino();
  const apoio::ResultadoLote r = Roda({"--cidades", "--clientes", "--fornecedores"}, {"--simular"});
  ASSERT_EQ(r.status, 0) << r.erros;
  EXPECT_EQ(Destino(), antes);
}

// A run that fails after the tables were emptied at its start says that the
// tables it did not finish are empty, and they are.
TEST_F(ChavesDoErp, FalhaDepoisDeEsvaziarNoInicio) {
  CriaDestino(kChaves);
  ASSERT_EQ(Roda({"--cidades", "--clientes", "--fornecedores"}).status, 0);
  // A client the ERP refuses: a name longer than its column.
  apoio::Executa(destino, u"ALTER TABLE CLIENTE DROP NOMESOCIO");
  apoio::Executa(destino, u"ALTER TABLE CLIENTE ADD NOMESOCIO VARCHAR(50) CHECK (NOMESOCIO IS NULL)");
  const fs::path txt = pasta.Caminho() / "falha.txt";
  const apoio::ResultadoLote r = Roda({"--cidades", "--clientes", "--fornecedores"}, {"--relatorio", txt.string()});
  EXPECT_EQ(r.status, 1) << r.erros;
  const std::string relatorio = Le(txt);
  EXPECT_NE(relatorio.find("Resultado: erro; Cidades: convertida e confirmada; Clientes: esvaziada e deixada vazia; "
                           "Fornecedores: esvaziada e deixada vazia;"),
            std::string::npos)
      << relatorio;
  EXPECT_NE(r.erros.find("Falha em Clientes, registro 1 (código 1): registro recusado por uma restrição CHECK"),
            std::string::npos)
      << r.erros;
  // The legacy cities; the one the clients' lookups created went with them.
  EXPECT_EQ(apoio::ContaLinhas(destino, u"CIDADES"), 2);
  EXPECT_EQ(apoio::ContaLinhas(destino, u"CLIENTE"), 0);
  EXPECT_EQ(apoio::ContaLinhas(destino, u"COMPCLIE"), 0);
  EXPECT_EQ(apoio::ContaLinhas(destino, u"FORNECE"), 0);

  // Failing at the first table: the tables never reached are empty too.
  apoio::Executa(origem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('1', 'REPETIDA')");
  const apoio::ResultadoLote nasCidades =
      Roda({"--cidades", "--clientes", "--fornecedores"}, {"--relatorio", txt.string()});
  EXPECT_EQ(nasCidades.status, 1) << nasCidades.erros;
  EXPECT_NE(Le(txt).find("Resultado: erro; Cidades: esvaziada e deixada vazia; Clientes: esvaziada e deixada vazia; "
                         "Fornecedores: esvaziada e deixada vazia;"),
            std::string::npos)
      << Le(txt);
  for (const char16_t* tabela : {u"CIDADES", u"CLIENTE", u"COMPCLIE", u"FORNECE"})
    EXPECT_EQ(apoio::ContaLinhas(destino, tabela), 0) << texto::ParaUtf8(tabela);
}

// Without keys the tables are emptied one at a time, as always: a failure in
// the clients leaves the suppliers as they were.
TEST_F(ChavesDoErp, SemChavesUmaTabelaDeCadaVez) {
  CriaDestino({});
  ASSERT_EQ(Roda({"--cidades", "--clientes", "--fornecedores"}).status, 0);
  apoio::Executa(destino, u"ALTER TABLE CLIENTE ADD CONSTRAINT SEM_SOCIO CHECK (NOMESOCIO IS NULL)");
  const fs::path txt = pasta.Caminho() / "falha.txt";
  const apoio::ResultadoLote r = Roda({"--cidades", "--clientes", "--fornecedores"}, {"--relatorio", txt.string()});
  EXPECT_EQ(r.status, 1) << r.erros;
  EXPECT_NE(Le(txt).find("Resultado: erro; Cidades: convertida e confirmada; Clientes: esvaziada e deixada vazia; "
                         "Fornecedores: deixada como estava;"),
            std::string::npos)
      << Le(txt);
  EXPECT_EQ(apoio::ContaLinhas(destino, u"FORNECE"), 2);
}

// Code columns of type INTEGER: an empty code is NULL, the codes are numbers,
// and a second run over the used ERP gives the same.
TEST_F(ChavesDoErp, CodigosInteiros) {
  CriaDestino({}, EsquemaComCodigosInteiros());
  const Linhas esperado = {
      {u"SELECT CODCIDADE, CIDADE, ESTADO, COALESCE(CODMUNICIPIO, 'NULL') FROM CIDADES ORDER BY CODCIDADE"},
      {u"1", u"BELO HORIZONTE", u"MG", u"NULL"},
      {u"2", u"CONTAGEM", u"MG", u"NULL"},
      {u"3", u"BETIM", u"MG", u"NULL"},
      {u"SELECT CODCLIENTE, NOME, COALESCE(CODCIDADE, 'NULL'), COALESCE(CODCIDADEENT, 'NULL'), "
       u"COALESCE(CODCIDADECOB, 'NULL'), COALESCE(BAIRRO, 'NULL') FROM CLIENTE ORDER BY CODCLIENTE"},
      {u"1", u"COM CIDADE", u"2", u"2", u"2", u"CENTRO"},
      {u"2", u"SEM CIDADE", u"NULL", u"NULL", u"NULL", u""},
      {u"3", u"CIDADE NOVA", u"3", u"3", u"3", u""},
      {u"4", u"CIDADE EM BRANCO", u"NULL", u"NULL", u"NULL", u""},
      {u"SELECT CODCLIENTE, COALESCE(USUARIO, 'NULL') FROM COMPCLIE ORDER BY CODCLIENTE"},
      {u"1", u""},
      {u"2", u""},
      {u"3", u""},
      {u"4", u""},
      {u"SELECT CODFORNEC, NOME, COALESCE(CODCIDADE, 'NULL'), COALESCE(CODCLIENTE, 'NULL') FROM FORNECE ORDER BY "
       u"CODFORNEC"},
      {u"1", u"COM CIDADE", u"3", u"NULL"},
      {u"2", u"SEM CIDADE", u"NULL", u"NULL"},
  };
  for (const auto& opcoes : {std::vector<std::string>{}, std::vector<std::string>{"--continuar-apos-erros"}}) {
    SCOPED_TRACE(opcoes.empty() ? "sem opção" : opcoes[0]);
    const apoio::ResultadoLote r = Roda({"--cidades", "--clientes", "--fornecedores"}, opcoes);
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(Destino(), esperado);
  }
  // The cities created after the legacy ones follow the highest code as a
  // number.
  apoio::Executa(destino, u"UPDATE CIDADES SET CODCIDADE = 9 WHERE CODCIDADE = 3");
  apoio::Executa(origem,
                 u"INSERT INTO PAGDB003 (CODIGO, RAZAO_SOCIAL, CIDADE, UF) VALUES ('3', 'NOVA', 'IBIRITE', "
                 u"'MG')");
  const apoio::ResultadoLote r = Roda({"--fornecedores"});
  ASSERT_EQ(r.status, 0) << r.erros;
  EXPECT_EQ(apoio::Consulta(destino, u"SELECT CODCIDADE FROM CIDADES WHERE CIDADE = 'IBIRITE'"), (Linhas{{u"10"}}));
  EXPECT_EQ(apoio::Consulta(destino, u"SELECT CODCIDADE FROM FORNECE WHERE CODFORNEC = 1"), (Linhas{{u"9"}}));
}

}  // namespace
