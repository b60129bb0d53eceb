#include "conversao/ConverteTabela.h"

#include <cstdint>
#include <vector>

#include "banco/IBQuery.h"

namespace {

// The rows of the open statement, counted by the server in the same
// transaction, so the count and the rows come from the same snapshot; the
// rows themselves are then read one at a time, never all held.
std::int64_t ContaLinhas(TIBQuery& qryBusca) {
  TIBQuery conta;
  conta.SetDatabase(qryBusca.Database());
  conta.SetTransaction(qryBusca.Transaction());
  conta.SQL().SetText(u"SELECT COUNT(*) FROM (" + qryBusca.SQL().Text() + u")");
  conta.Open();
  const std::int32_t n = conta.Fields(0).AsInteger();
  conta.Close();
  return n;
}

// The table's writer, statements and city lookup go when its conversion
// ends, whichever way it ends, before the run commits or rolls back.
struct FimDaTabela {
  TEscritorDoDestino& escritor;
  ~FimDaTabela() { escritor.TerminaTabela(); }
};

}  // namespace

void ConverteTabela(const mapeamento::ConversaoDeTabela& conversao, TIBDatabase& origem, TEscritorDoDestino& escritor,
                    TRodada& rodada) {
  TIBQuery qryBusca;
  qryBusca.SetDatabase(&origem);
  // The source rows are opened first: a table that cannot be read leaves the
  // destination's tables as they were.
  qryBusca.SQL().SetText(std::u16string(conversao.select));
  qryBusca.Open();
  std::vector<TField*> campos;
  for (const char16_t* nome : conversao.colunas) campos.push_back(&qryBusca.FieldByName(nome));

  FimDaTabela fim{escritor};
  escritor.IniciaTabela(conversao.esvaziar, conversao.emBlocos);
  const std::unique_ptr<mapeamento::IMapeador> mapeador = conversao.criaMapeador(
      {rodada.opcoes.codigosIbge, rodada.opcoes.agora ? *rodada.opcoes.agora : regional::Agora()});

  const std::int64_t total = ContaLinhas(qryBusca);
  rodada.Conta(eventos::LinhasContadas{conversao.nome, total});
  qryBusca.SetUniDirectional(true);
  // A failure found when rows are sent is told as its own row's, of this many.
  escritor.SetTotalDeLinhas(total);

  std::vector<std::u16string> valores(campos.size());
  mapeamento::LinhaMapeada mapeada;
  std::int64_t numero = 1;
  try {
    while (!qryBusca.Eof()) {
      rodada.Conta(eventos::LinhaLida{numero, total});
      rodada.ProcessaEventosPendentes();
      rodada.VerificaInterrupcao();
      rodada.Conta(eventos::LinhaIniciada{numero, campos[conversao.colunaDoCodigo]->AsString()});
      escritor.NovaLinha();
      try {
        for (std::size_t i = 0; i < campos.size(); ++i) valores[i] = campos[i]->AsString();
        mapeador->Mapeia(valores, mapeada);
        escritor.Grava(mapeada);
        escritor.FimDaLinha();
      } catch (const std::exception& e) {
        if (!escritor.RecusaALinhaAtual(e)) throw;
      }
      ++numero;
      qryBusca.Next();
    }
    // The last rows held go before the table is done and commits; not after
    // a signal.
    escritor.ConcluiTabela();
  } catch (...) {
    escritor.EnviaAntesDoErro();
    throw;
  }
  rodada.Conta(eventos::LeituraConcluida{numero - 1});
}
