// A conversion run twice over the same source gives the same destination:
// after a full rerun, after a second clients-only rerun and after a run into a
// destination whose rows were all deleted first (so the engine reuses their
// pages and returns rows in another stored order). The sample has line
// breaks, «BHTE» in several states, Belo Horizontes that the run itself
// creates in other states and names repeated across states; both city-column
// collations.
#include <gtest/gtest.h>

#include "aplicacao/nucleo/ClassesConversaoController.h"
#include "apoio/Amostra.h"
#include "apoio/BancosTeste.h"
#include "apoio/Progresso.h"
#include "comum/Texto.h"

namespace {

namespace fs = std::filesystem;
using Tabelas = std::vector<std::vector<std::vector<std::u16string>>>;

class Reexecucao : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    r_ = apoio::GeraAmostra(pasta_.Caminho(), 60, 600, 120, 9);
    if (GetParam()) {
      apoio::Executa(r_.destino, u"DROP TABLE CIDADES");
      apoio::Executa(r_.destino,
                     u"CREATE TABLE CIDADES (CODCIDADE VARCHAR(6) NOT NULL PRIMARY KEY, "
                     u"CIDADE VARCHAR(60) CHARACTER SET WIN1252 COLLATE WIN_PTBR, ESTADO VARCHAR(10), "
                     u"CODMUNICIPIO VARCHAR(7))");
    }
    int codigo = 9900001;
    auto cliente = [&](const std::u16string& nome, const std::u16string& cidade, const std::u16string& uf) {
      apoio::Executa(r_.origem, u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, ENDERECO, CIDADE, UF) VALUES ('" +
                                    texto::IntParaTexto(codigo++) + u"', " + nome +
                                    u", 'RUA A' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'FUNDOS', '" + cidade + u"', '" +
                                    uf + u"')");
    };
    for (const char16_t* uf : {u"MG", u"SP", u"RJ", u"PR", u"MG"})
      cliente(u"'BH DE ' || ASCII_CHAR(10) || 'FULANO'", u"BHTE", uf);
    for (const char16_t* uf : {u"RJ", u"SP"}) cliente(u"'NOVO BH'", u"BELO HORIZONTE", uf);
    for (const char16_t* uf : {u"RJ", u"SP", u"RJ"}) cliente(u"'REPETIDA'", u"CONTAGEM", uf);
    for (const char16_t* uf : {u"SP", u"RJ", u"ES"}) cliente(u"'BH DEPOIS'", u"BHTE", uf);
    apoio::Executa(r_.origem,
                   u"INSERT INTO PAGDB003 (CODIGO, RAZAO_SOCIAL, CIDADE, UF) VALUES "
                   u"('99001', 'FORNECEDOR' || ASCII_CHAR(13) || 'BH', 'BHTE', 'SP')");
  }

  void Converte(bool cidades, bool clientes, bool fornecedores) {
    apoio::Conexao origem;
    apoio::Conexao destino;
    origem.Abre(r_.origem);
    destino.Abre(r_.destino);
    apoio::ProgressoGravado progresso;
    apoio::InterfaceGravada interface;
    const verificacao::Tabelas params{cidades, clientes, fornecedores};
    TClassesConversaoController controlador;
    const bool ok =
        apoio::Converte(controlador, params, origem.banco, destino.banco, destino.transacao, progresso, interface);
    ASSERT_TRUE(ok) << (interface.mensagens.empty() ? std::string() : texto::ParaUtf8(interface.mensagens[0].texto));
  }

  Tabelas Destino() {
    Tabelas t;
    for (const char16_t* sql :
         {u"SELECT * FROM CIDADES ORDER BY CODCIDADE", u"SELECT * FROM CLIENTE ORDER BY CODCLIENTE",
          u"SELECT * FROM COMPCLIE ORDER BY CODCLIENTE", u"SELECT * FROM FORNECE ORDER BY CODFORNEC",
          u"SELECT * FROM NCLIENTE"}) {
      t.push_back(apoio::Consulta(r_.destino, sql));
    }
    return t;
  }

  static void Iguais(const Tabelas& a, const Tabelas& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].size(), b[i].size()) << "table " << i;
      for (std::size_t l = 0; l < a[i].size(); ++l) ASSERT_EQ(a[i][l], b[i][l]) << "table " << i << ", row " << l;
    }
  }

  apoio::PastaTemporaria pasta_;
  amostra::Resultado r_;
};

TEST_P(Reexecucao, MesmoDestinoACadaRodada) {
  ASSERT_NO_FATAL_FAILURE(Converte(true, true, true));
  const Tabelas primeira = Destino();
  ASSERT_GT(primeira[1].size(), 500u);
  // The «BHTE» clients of Minas point at a Belo Horizonte of Minas.
  const auto bhMinas = apoio::Consulta(
      r_.destino,
      u"SELECT COUNT(*) FROM CLIENTE C JOIN CIDADES D ON D.CODCIDADE = C.CODCIDADE "
      u"WHERE C.CODCLIENTE IN ('09900001', '09900005') AND D.ESTADO = 'MG' AND D.CIDADE = 'BELO HORIZONTE'");
  EXPECT_EQ(bhMinas.at(0).at(0), u"2");

  ASSERT_NO_FATAL_FAILURE(Converte(true, true, true));
  SCOPED_TRACE("full rerun");
  Iguais(primeira, Destino());

  // A clients-only run keeps the cities the first run's clients created, so
  // a «BHTE» client read before the first client of a new Belo Horizonte of
  // its state now finds that city: the first clients-only run may differ
  // there, every one after it gives the same.
  ASSERT_NO_FATAL_FAILURE(Converte(false, true, false));
  const Tabelas soClientes = Destino();
  ASSERT_NO_FATAL_FAILURE(Converte(false, true, false));
  SCOPED_TRACE("clients-only rerun");
  Iguais(soClientes, Destino());

  for (const char16_t* tabela : {u"COMPCLIE", u"CLIENTE", u"NCLIENTE", u"FORNECE", u"CIDADES"}) {
    apoio::Executa(r_.destino, u"DELETE FROM " + std::u16string(tabela));
  }
  ASSERT_NO_FATAL_FAILURE(Converte(true, true, true));
  SCOPED_TRACE("run over reused pages");
  Iguais(primeira, Destino());
}

INSTANTIATE_TEST_SUITE_P(Colacao, Reexecucao, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SemCaixa" : "Binaria"; });

}  // namespace
