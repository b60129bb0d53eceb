#include "conversao/PercorreOrigem.h"

#include <cstdint>

#include "conversao/LoteDeGravacao.h"

namespace {

// The rows of the open statement, counted by the server in the same
// transaction, so the count and the rows come from the same snapshot; the
// rows themselves are then read one at a time, never all held.
std::int32_t ContaLinhas(TIBQuery& qryBusca) {
  TIBQuery conta;
  conta.SetDatabase(qryBusca.Database());
  conta.SetTransaction(qryBusca.Transaction());
  conta.SQL().SetText(u"SELECT COUNT(*) FROM (" + qryBusca.SQL().Text() + u")");
  conta.Open();
  const std::int32_t n = conta.Fields(0).AsInteger();
  conta.Close();
  return n;
}

}  // namespace

void PercorreOrigem(TIBQuery& qryBusca, const std::u16string& entidade, const std::u16string& campoCodigo,
                    TRodada& rodada, TLoteDeGravacao* lote, const std::function<void()>& ConverteLinha) {
  const std::int64_t total = ContaLinhas(qryBusca);
  rodada.Conta(eventos::LinhasContadas{entidade, total});
  qryBusca.SetUniDirectional(true);
  // A failure found when rows are sent is told as its own row's.
  if (lote) {
    lote->SetVoltaALinha([&rodada, total](std::int64_t n) { rodada.Conta(eventos::VoltaALinha{n, total}); });
  }
  std::int64_t vContaRegistro = 1;
  try {
    while (!qryBusca.Eof()) {
      rodada.Conta(eventos::LinhaLida{vContaRegistro, total});
      rodada.ProcessaEventosPendentes();
      rodada.VerificaInterrupcao();
      rodada.relatorio.IniciaLinha(vContaRegistro, qryBusca.FieldByName(campoCodigo).AsString());
      if (lote) lote->NovaLinha();
      try {
        ConverteLinha();
        if (lote) lote->FimDaLinha();
      } catch (const std::exception& e) {
        if (!lote || !lote->RecusaALinhaAtual(e)) throw;
      }
      ++vContaRegistro;
      qryBusca.Next();
    }
    // The last rows held go before the table is done and commits; not after
    // a signal.
    if (lote) {
      rodada.VerificaInterrupcao();
      lote->Conclui();
      lote->SetVoltaALinha({});
    }
  } catch (...) {
    if (lote) {
      lote->EnviaAntesDoErro();
      lote->SetVoltaALinha({});
    }
    throw;
  }
  rodada.Conta(eventos::LeituraConcluida{vContaRegistro - 1});
}
