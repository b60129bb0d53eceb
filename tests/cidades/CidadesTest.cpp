// City conversion: RECDB001 of a real legacy file into CIDADES of a real destination.
#include <gtest/gtest.h>

#include "apoio/BancosTeste.h"
#include "apoio/Progresso.h"
#include "cidades/Cidade.h"
#include "cidades/MapeiaCidades.h"
#include "comum/Erro.h"
#include "comum/Texto.h"

namespace {

using Linhas = std::vector<std::vector<std::u16string>>;

// The code setter pads on the left with zeros up to five characters and keeps only the first five
// of a longer text: "7" gives "00007" and "123456" gives "12345". Empty input becomes five zeros,
// and a leading blank counts as a character, so " 12" gets only two zeros.
TEST(ConverteCidadesSetters, CortaEPreenche) {
  TConverteCidades c;
  // A fresh converter holds an empty code, not zeros: the padding comes only from the setter.
  EXPECT_EQ(c.CodCidade(), u"");
  struct Caso {
    std::u16string codigo, esperado;
  };
  for (const Caso& caso :
       {Caso{u"7", u"00007"}, Caso{u"123456", u"12345"}, Caso{u"", u"00000"}, Caso{u" 12", u"00 12"}}) {
    c.SetCodCidade(caso.codigo);
    EXPECT_EQ(c.CodCidade(), caso.esperado) << texto::ParaUtf8(caso.codigo);
  }
  // The other three setters only cut, with no padding and no change of case: 35 letters keep 30,
  // "mgx" keeps "mg" in lower case, and nine digits keep seven.
  c.SetCidade(std::u16string(35, u'a'));
  EXPECT_EQ(c.Cidade(), std::u16string(30, u'a'));
  c.SetEstado(u"mgx");
  EXPECT_EQ(c.Estado(), u"mg");
  c.SetCodMunicipio(u"123456789");
  EXPECT_EQ(c.CodMunicipio(), u"1234567");
}

class ConversaoCidades : public ::testing::Test {
 protected:
  void InsereOrigem(const std::u16string& codigo, const std::u16string& descricao) {
    // The text NULL goes in unquoted, so the origin gets a real null; every other value goes
    // through QuotedStr, which lets a description such as D'AGUA reach the table as one literal.
    auto valor = [](const std::u16string& v) { return v == u"NULL" ? v : QuotedStr(v); };
    apoio::Executa(par.arquivoOrigem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES (" + valor(codigo) + u", " +
                                          valor(descricao) + u")");
  }

  void Converte() {
    // The round carries the recorded interface and progress, which the tests read back after the
    // conversion.
    TRodada rodada({}, nullptr, &interface, &progresso);
    apoio::ConverteTabela(cidades::kConversao, par.origem.banco, par.destino.banco, rodada);
  }

  // Reads through a separate connection to the file, so rows show only after the destination
  // commits; the last column tells an empty municipality code from a null one.
  Linhas Cidades() {
    return apoio::Consulta(par.arquivoDestino,
                           u"SELECT CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO, CODMUNICIPIO IS NULL FROM CIDADES "
                           u"ORDER BY CODCIDADE");
  }

  apoio::ParDeBancos par;
  apoio::ProgressoGravado progresso;
  apoio::InterfaceGravada interface;
};

// A null code becomes "00000" and sorts first, a null description becomes an empty name, and long
// values are cut. MG is written as the state of every row although the origin gives none, and
// CODMUNICIPIO comes out as an empty string, not null.
TEST_F(ConversaoCidades, CodigosDescricoesEstado) {
  InsereOrigem(u"7", u"Belo Horizonte");
  InsereOrigem(u"123456", std::u16string(u"Conceição do Mato Dentro e mais um pouco"));
  InsereOrigem(u"NULL", u"D'AGUA");
  InsereOrigem(u"8", u"NULL");
  Converte();
  // Without this commit, the reading connection in Cidades would see none of the converted rows.
  par.destino.transacao.Commit();
  Linhas esperado = {
      {u"00000", u"D'AGUA", u"MG", u"", u"False"},
      {u"00007", u"Belo Horizonte", u"MG", u"", u"False"},
      {u"00008", u"", u"MG", u"", u"False"},
      {u"12345", u"Conceição do Mato Dentro e mai", u"MG", u"", u"False"},
  };
  EXPECT_EQ(Cidades(), esperado);
}

TEST_F(ConversaoCidades, LegendaEBarraLinhaALinha) {
  InsereOrigem(u"1", u"A");
  InsereOrigem(u"2", u"B");
  InsereOrigem(u"3", u"C");
  Converte();
  std::vector<std::u16string> legendas = {u"Convertendo Cidades - Registro 1 de 3",
                                          u"Convertendo Cidades - Registro 2 de 3",
                                          u"Convertendo Cidades - Registro 3 de 3", u""};
  EXPECT_EQ(progresso.legendas, legendas);
  // Each text is shown before its row is written, with the rows before it done.
  EXPECT_EQ(progresso.progressoNaLegenda, (std::vector<int>{0, 1, 2, 0}));
  // Each pair is (rows done, total): it starts at 0 of 3 and ends at 0 of 0 once the bar is
  // cleared, together with the empty legend.
  std::vector<std::pair<int, int>> estados = {{0, 3}, {1, 3}, {2, 3}, {0, 0}};
  EXPECT_EQ(progresso.estados, estados);
  // One interface event per converted row.
  EXPECT_EQ(interface.eventos, 3);
}

TEST_F(ConversaoCidades, OrigemVaziaAindaEsvaziaEConfirma) {
  apoio::Executa(par.arquivoDestino, u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES ('00001', 'VELHA')");
  Converte();
  // The emptying was committed by the reader itself, and nothing followed it.
  EXPECT_FALSE(par.destino.transacao.Active());
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"CIDADES"), 0);
  // The legend was either never set or cleared to empty; either way no row text stays.
  EXPECT_TRUE(progresso.legendas.empty() || progresso.legendas == std::vector<std::u16string>{u""});
  EXPECT_EQ(progresso.estado.Total(), 0);
  EXPECT_EQ(progresso.estado.Feitas(), 0);
  EXPECT_EQ(progresso.estado.Legenda(), u"");
}

// The second origin row cuts to the code of the first, so its insert fails on the repeated key.
// The rollback then undoes row 1, but the old VELHA row stays deleted: the emptying was committed
// before the rows were written.
TEST_F(ConversaoCidades, FalhaDepoisDaLimpezaDeixaCidadesVazia) {
  apoio::Executa(par.arquivoDestino, u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES ('00001', 'VELHA')");
  InsereOrigem(u"1", u"A");
  InsereOrigem(u"000012", u"B");  // 00001 too, once cut to five characters
  EXPECT_THROW(Converte(), comum::Erro);
  // The legend stops at the row that failed.
  EXPECT_EQ(progresso.estado.Legenda(), u"Convertendo Cidades - Registro 2 de 2");
  par.destino.transacao.Rollback();
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"CIDADES"), 0);
}

// A city written on its own: the insert binds a marker per column, and a
// repeated code is refused with the engine's error.
TEST(ConverteCidadesGravacao, InsertPeloNomeERecusa) {
  apoio::ParDeBancos par;
  TConverteCidades c;
  c.SetCidade(u"UM");
  c.SetCodCidade(u"1");
  apoio::GravaSozinha(par.destino.banco, c.Linha());
  // A second write with the same code raises comum::Erro; the next write with another code still
  // succeeds, so the refusal leaves the connection usable.
  EXPECT_THROW(apoio::GravaSozinha(par.destino.banco, c.Linha()), comum::Erro);
  c.SetCodCidade(u"3");
  apoio::GravaSozinha(par.destino.banco, c.Linha());
  par.destino.transacao.Commit();
  const Linhas esperadoDestino = {{u"00001"}, {u"00003"}};
  EXPECT_EQ(apoio::Consulta(par.arquivoDestino, u"SELECT CODCIDADE FROM CIDADES ORDER BY 1"), esperadoDestino);
  // The statement text is pinned exactly, including the missing blank before VALUES and the
  // trailing semicolon and blank.
  EXPECT_EQ(std::u16string(TConverteCidades::TextoInsert()),
            u"INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO)VALUES (:CODCIDADE, :CIDADE, :ESTADO, "
            u":CODMUNICIPIO); ");
}

}  // namespace
