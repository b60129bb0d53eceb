// The run controller: which tables run, the commit, the rollback, the messages.
#include <gtest/gtest.h>

#include "aplicacao/nucleo/ClassesConversaoController.h"
#include "aplicacao/nucleo/TextoRelatorio.h"
#include "apoio/BancosTeste.h"
#include "apoio/Progresso.h"
#include "comum/Texto.h"

namespace {

// Each test gets its own fixture object, so each starts from its own database pair, progress
// recorder and interface recorder. SetUp seeds the same rows every time.
class Controlador : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests expect these two source codes to arrive in CIDADES as '00001' and '00002'.
    apoio::Executa(par.arquivoOrigem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('1', 'UM')");
    apoio::Executa(par.arquivoOrigem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('2', 'DOIS')");
    // The old city '00099' shows whether CIDADES was emptied: it is still there only when cities
    // were not converted.
    apoio::Executa(par.arquivoDestino, u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES ('00099', 'VELHA')");
  }

  // Runs one conversion with a new controller from the given source. The destination, progress and
  // interface are always the fixture's. The tests read the returned bool as success of the whole
  // run.
  bool Roda(const verificacao::Tabelas& params, TIBDatabase& origem) {
    TClassesConversaoController controlador;
    return apoio::Converte(controlador, params, origem, par.destino.banco, par.destino.transacao, progresso, interface);
  }

  // The flags are positional in verificacao::Tabelas: cities, clients, suppliers.
  static verificacao::Tabelas Parametros(bool cidades, bool clientes, bool fornecedores) {
    return {cidades, clientes, fornecedores};
  }

  apoio::ParDeBancos par;
  apoio::ProgressoGravado progresso;
  apoio::InterfaceGravada interface;
};

// With only cities ticked, the single message is the informative success text and the transaction
// is no longer active. CIDADES holds exactly the two converted rows, with '00099' gone.
TEST_F(Controlador, SoCidadesConverteEConfirma) {
  EXPECT_TRUE(Roda(Parametros(true, false, false), par.origem.banco));
  ASSERT_EQ(interface.mensagens.size(), 1u);
  EXPECT_EQ(interface.mensagens[0].tipo, ui::TipoMensagem::Informacao);
  EXPECT_EQ(interface.mensagens[0].texto, u"Conversão concluída com sucesso!");
  EXPECT_FALSE(par.destino.transacao.Active());
  auto linhas = apoio::Consulta(par.arquivoDestino, u"SELECT CODCIDADE FROM CIDADES ORDER BY 1");
  EXPECT_EQ(linhas, (std::vector<std::vector<std::u16string>>{{u"00001"}, {u"00002"}}));
}

// With nothing ticked the run still ends with the success message and a closed transaction. It
// empties nothing: the old city stays, and no progress label is ever set.
TEST_F(Controlador, NenhumaTabelaSoConfirma) {
  EXPECT_TRUE(Roda(Parametros(false, false, false), par.origem.banco));
  ASSERT_EQ(interface.mensagens.size(), 1u);
  EXPECT_EQ(interface.mensagens[0].texto, u"Conversão concluída com sucesso!");
  EXPECT_FALSE(par.destino.transacao.Active());
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"CIDADES"), 1);
  EXPECT_TRUE(progresso.legendas.empty());
}

TEST_F(Controlador, OrigemNaoAbertaFalhaSemEsvaziar) {
  // semOrigem is never opened, so the run has to fail before it empties or writes anything.
  apoio::Conexao semOrigem;  // set up like the window's, never picked
  EXPECT_FALSE(Roda(Parametros(true, false, false), semOrigem.banco));
  ASSERT_EQ(interface.mensagens.size(), 1u);
  EXPECT_EQ(interface.mensagens[0].tipo, ui::TipoMensagem::Erro);
  // The reason, then what the destination holds now.
  EXPECT_EQ(interface.mensagens[0].texto,
            u"Ocorreu um erro durante a conversão! Motivo: Database name is missing\r"
            u"Nada foi alterado no banco de dados Vestrel.");
  // The progress was never started, so it stays at zero done of zero total.
  EXPECT_EQ(progresso.estado.Feitas(), 0);
  EXPECT_EQ(progresso.estado.Total(), 0);
  EXPECT_FALSE(par.destino.transacao.Active());
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"CIDADES"), 1);
}

// A third source row makes the run fail while on record 3 of 3. CIDADES ends with zero rows, not
// with '00099', so the emptying stands while the two rows written before the failure are gone too.
TEST_F(Controlador, FalhaNoMeioDesfazOQueNaoFoiConfirmado) {
  apoio::Executa(par.arquivoOrigem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('000011', 'REPETIDA')");
  EXPECT_FALSE(Roda(Parametros(true, false, false), par.origem.banco));
  ASSERT_EQ(interface.mensagens.size(), 1u);
  EXPECT_EQ(interface.mensagens[0].texto.rfind(u"Ocorreu um erro durante a conversão! Motivo: ", 0), 0u);
  EXPECT_EQ(progresso.estado.Legenda(), u"Convertendo Cidades - Registro 3 de 3");
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"CIDADES"), 0);
}

// A destination table whose delete a trigger refuses, with an old row to
// fire it: the tables finished before it stay converted and committed.
struct ExclusaoRecusada {
  // Name of the destination table whose BEFORE DELETE trigger raises NAO_APAGA.
  const char16_t* tabela;
  std::vector<relatorio::Situacao> situacoes;  // cities, clients, suppliers
  int cidades, clientes, fornecedores;         // rows afterwards
  // Middle part of the summary's "Resultado: erro; ...; " line, naming each table's end state in
  // the report's order.
  std::u16string resultado;
};

class ExclusaoRecusadaPorTrigger : public Controlador, public ::testing::WithParamInterface<ExclusaoRecusada> {};

// The source adds a client whose city NOVA is not in CIDADES, plus one supplier. The destination
// gets an old row in CLIENTE, COMPCLIE and FORNECE, so whichever table carries the trigger has a
// row for its delete to fire on.
TEST_P(ExclusaoRecusadaPorTrigger, MantemAsTabelasTerminadasEDizOQueFicou) {
  using relatorio::Situacao;
  const ExclusaoRecusada& c = GetParam();
  apoio::Executa(par.arquivoOrigem,
                 u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, CIDADE, UF) VALUES ('7', 'C', 'NOVA', 'MG')");
  apoio::Executa(par.arquivoOrigem, u"INSERT INTO PAGDB003 (CODIGO, RAZAO_SOCIAL) VALUES ('8', 'F')");
  apoio::Executa(par.arquivoDestino, u"INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000001', 'DE ANTES')");
  apoio::Executa(par.arquivoDestino, u"INSERT INTO COMPCLIE (CODCLIENTE) VALUES ('00000001')");
  apoio::Executa(par.arquivoDestino, u"INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000001', 'DE ANTES')");
  apoio::Executa(par.arquivoDestino, u"CREATE EXCEPTION NAO_APAGA 'nao apaga'");
  // The trigger goes on c.tabela only; the exception's name NAO_APAGA is what the error message
  // must carry.
  apoio::Executa(par.arquivoDestino, std::u16string(u"CREATE TRIGGER NAO_APAGA_BD FOR ") + c.tabela +
                                         u" BEFORE DELETE AS BEGIN EXCEPTION NAO_APAGA; END");
  TClassesConversaoController controlador;
  EXPECT_FALSE(apoio::Converte(controlador, Parametros(true, true, true), par.origem.banco, par.destino.banco,
                               par.destino.transacao, progresso, interface));
  ASSERT_EQ(interface.mensagens.size(), 1u);
  EXPECT_NE(interface.mensagens[0].texto.find(u"NAO_APAGA"), std::u16string::npos);
  EXPECT_FALSE(par.destino.transacao.Active());

  // The situations are taken in the order Situacoes() yields them, which the instantiation lists
  // as cities, clients, suppliers.
  const auto& relatorio = controlador.Relatorio();
  std::vector<Situacao> situacoes;
  for (const auto& [nome, situacao] : relatorio.Situacoes()) situacoes.push_back(situacao);
  EXPECT_EQ(situacoes, c.situacoes);
  const std::u16string resumo = textorelatorio::Resumo(relatorio);
  EXPECT_NE(resumo.find(u"Resultado: erro; " + c.resultado + u"; "), std::u16string::npos) << texto::ParaUtf8(resumo);
  // The new cities of this run, not the old one.
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"CIDADES WHERE CODCIDADE <> '00099'"), c.cidades);
  // Counting with and without '00099' gives the same number, so in every case the old city was
  // removed: cities are emptied, converted and committed before the failing table.
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"CIDADES"), c.cidades);
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"CLIENTE"), c.clientes);
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"FORNECE"), c.fornecedores);
  // When CLIENTE ends with one row, it is the old 'DE ANTES' exactly when the trigger sits on
  // CLIENTE. With the trigger on FORNECE, it is the converted client instead.
  if (c.clientes == 1) {
    EXPECT_EQ(apoio::Consulta(par.arquivoDestino, u"SELECT NOME FROM CLIENTE").at(0).at(0) == u"DE ANTES",
              std::u16string(c.tabela) == u"CLIENTE");
  }
}

using S = relatorio::Situacao;
// Worked counts: with the trigger on CLIENTE, CIDADES has the 2 converted cities and CLIENTE and
// FORNECE keep their old row. With the trigger on FORNECE, CIDADES has 3, because NOVA was added
// by the client's lookup. Each case is named after its tabela.
INSTANTIATE_TEST_SUITE_P(
    Tabelas, ExclusaoRecusadaPorTrigger,
    ::testing::Values(
        ExclusaoRecusada{u"CLIENTE",
                         {S::Confirmada, S::ComoEstava, S::ComoEstava},
                         2,
                         1,
                         1,
                         u"Cidades: convertida e confirmada; Clientes: deixada como estava; Fornecedores: deixada "
                         u"como estava"},
        // CLIENTE is emptied and committed before the delete of COMPCLIE fails.
        ExclusaoRecusada{u"COMPCLIE",
                         {S::Confirmada, S::Esvaziada, S::ComoEstava},
                         2,
                         0,
                         1,
                         u"Cidades: convertida e confirmada; Clientes: esvaziada e deixada vazia; Fornecedores: "
                         u"deixada como estava"},
        // The client's city NOVA was created by its lookup and committed with it.
        ExclusaoRecusada{u"FORNECE",
                         {S::Confirmada, S::Confirmada, S::ComoEstava},
                         3,
                         1,
                         1,
                         u"Cidades: convertida e confirmada; Clientes: convertida e confirmada; Fornecedores: "
                         u"deixada como estava"}),
    [](const auto& info) { return texto::ParaUtf8(info.param.tabela); });

}  // namespace
