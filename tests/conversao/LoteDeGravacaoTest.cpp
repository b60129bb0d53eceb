// The row writer against a real destination: the rows it holds reach the
// destination only when it sends them, and a lookup that needs the database
// has it send them first; a row whose first statement is the city its
// lookup created is undone with that city when the destination refuses it,
// also when its statements went one at a time; the city lookup reads the
// highest code once and follows the code CIDADES stored.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "apoio/BancosTeste.h"
#include "banco/IBQuery.h"
#include "comum/Texto.h"
#include "conversao/LoteDeGravacao.h"
#include "conversao/MemoriaDeCidades.h"
#include "conversao/Rodada.h"
#include "conversao/classConversao.h"

namespace {

using Linhas = std::vector<std::vector<std::u16string>>;

TComandoDaLinha Insercao(const std::u16string& id) {
  TParam p(u"");
  p.SetAsLiteral(id);
  return TComandoDaLinha{u"INSERT INTO A (ID) VALUES (:V1)", {p}, {}};
}

class LoteDeGravacao : public ::testing::Test {
 protected:
  void SetUp() override {
    // A refuses a negative ID, as a destination refuses a row's own value.
    apoio::Executa(par.arquivoDestino, u"CREATE TABLE A (ID INTEGER CHECK (ID > 0))");
    par.destino.transacao.StartTransaction();
  }

  // Read in the run's own transaction, as a statement of it would see it.
  Linhas Le(const std::u16string& sql) {
    TIBQuery q;
    q.SetDatabase(&par.destino.banco);
    q.SQL().SetText(sql);
    q.Open();
    Linhas linhas;
    for (; !q.Eof(); q.Next()) {
      linhas.emplace_back();
      for (int i = 0; i < q.FieldCount(); ++i) linhas.back().push_back(q.Fields(i).AsString());
    }
    return linhas;
  }
  std::u16string Conta(const std::u16string& tabela) { return Le(u"SELECT COUNT(*) FROM " + tabela).at(0).at(0); }

  // One source row: its city looked up first, then its inserts into A.
  void Linha(TLoteDeGravacao& lote, TMemoriaDeCidades& conv, const char16_t* cidade, std::vector<std::u16string> ids) {
    lote.NovaLinha();
    try {
      if (cidade) conv.Codigo(cidade, u"MG");
      for (const auto& id : ids) lote.Acrescenta(u"A", Insercao(id));
      lote.FimDaLinha();
    } catch (const std::exception& e) {
      if (!lote.RecusaALinhaAtual(e)) throw;
    }
  }

  apoio::ParDeBancos par;
};

TEST_F(LoteDeGravacao, PesquisaQuePrecisaDoBancoEnviaAntesAsLinhasGuardadas) {
  TRodada rodada;
  TLoteDeGravacao lote(par.destino.banco, rodada, 32);
  TIBQuery auxiliar;
  auxiliar.SetDatabase(&par.destino.banco);
  TMemoriaDeCidades conv(auxiliar, rodada);
  conv.UsaLote(&lote);
  for (const char16_t* id : {u"1", u"2", u"3"}) Linha(lote, conv, nullptr, {id});
  // Held: another statement does not send them.
  EXPECT_EQ(Conta(u"A"), u"0");
  Linha(lote, conv, u"Nova", {u"4"});
  // The lookup had the rows before it sent; its own row is still held.
  EXPECT_EQ(Conta(u"A"), u"3");
  EXPECT_EQ(Le(u"SELECT CODCIDADE, CIDADE FROM CIDADES"), (Linhas{{u"00001", u"NOVA"}}));
  // Answered from memory: nothing is sent.
  Linha(lote, conv, u"Nova", {u"5"});
  EXPECT_EQ(Conta(u"A"), u"3");
  lote.Conclui();
  EXPECT_EQ(Le(u"SELECT ID FROM A ORDER BY ID"), (Linhas{{u"1"}, {u"2"}, {u"3"}, {u"4"}, {u"5"}}));
  EXPECT_THROW(lote.Acrescenta(u"A", Insercao(u"6")), std::exception);
}

// A row refused at its one statement, or at the second of two sent one at a
// time: either way the city is the row's first statement and goes with the
// row, and its code is free again for the next row that needs it.
TEST_F(LoteDeGravacao, LinhaRecusadaDesfazACidadeQueCriou) {
  struct Caso {
    const char* nome;
    std::vector<std::u16string> recusada;
  };
  for (const Caso& c : {Caso{"um comando", {u"-2"}}, Caso{"dois comandos", {u"2", u"-2"}}}) {
    SCOPED_TRACE(c.nome);
    OpcoesDaRodada opcoes;
    opcoes.recusasPermitidas = std::numeric_limits<std::int64_t>::max();
    TRodada rodada(opcoes);
    TLoteDeGravacao lote(par.destino.banco, rodada, 32);
    TIBQuery auxiliar;
    auxiliar.SetDatabase(&par.destino.banco);
    TMemoriaDeCidades conv(auxiliar, rodada);
    conv.UsaLote(&lote);
    Linha(lote, conv, nullptr, {u"1"});
    Linha(lote, conv, u"Nova", c.recusada);
    EXPECT_EQ(Conta(u"CIDADES"), u"0");
    Linha(lote, conv, u"Nova", {u"3"});
    Linha(lote, conv, u"Outra", {u"4"});
    lote.Conclui();
    EXPECT_EQ(Le(u"SELECT ID FROM A ORDER BY ID"), (Linhas{{u"1"}, {u"3"}, {u"4"}}));
    EXPECT_EQ(Le(u"SELECT CODCIDADE, CIDADE FROM CIDADES ORDER BY CODCIDADE"),
              (Linhas{{u"00001", u"NOVA"}, {u"00002", u"OUTRA"}}));
    par.destino.transacao.Rollback();
    par.destino.transacao.StartTransaction();
  }
}

// A trigger that gives a city another code: the next city follows it.
TEST_F(LoteDeGravacao, CodigoSegueOQueCidadesGravou) {
  apoio::Executa(par.arquivoDestino,
                 u"INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00007', 'VELHA', 'MG')");
  apoio::Executa(par.arquivoDestino,
                 u"CREATE TRIGGER CIDADES_CODIGO FOR CIDADES ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                 u"IF (NEW.CIDADE = 'PRIMEIRA') THEN NEW.CODCIDADE = '00100'; END");
  par.destino.transacao.Commit();
  TRodada rodada;
  TConversao conv(&par.destino.banco, &rodada);
  EXPECT_EQ(conv.FCidade(u"Segunda", u"MG"), u"00008");
  EXPECT_EQ(conv.FCidade(u"Primeira", u"MG"), u"00100");
  EXPECT_EQ(conv.FCidade(u"Terceira", u"MG"), u"00101");
  EXPECT_EQ(Le(u"SELECT CODCIDADE FROM CIDADES ORDER BY CODCIDADE"),
            (Linhas{{u"00007"}, {u"00008"}, {u"00100"}, {u"00101"}}));
}

}  // namespace
