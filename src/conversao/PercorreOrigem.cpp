#include "conversao/PercorreOrigem.h"

#include <cstdint>

#include "comum/Texto.h"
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

std::u16string LegendaDaLinha(const std::u16string& entidade, std::int64_t n, std::int64_t total) {
  return u"Convertendo " + entidade + u" - Registro " + texto::IntParaTexto(n) + u" de " + texto::IntParaTexto(total);
}

void PercorreOrigem(TIBQuery& qryBusca, const std::u16string& entidade, const std::u16string& campoCodigo,
                    ui::TGauge& Barra, ui::TLabel& lblInfo, TRodada& rodada, TLoteDeGravacao* lote,
                    const std::function<void()>& ConverteLinha) {
  Barra.SetMaxValue(ContaLinhas(qryBusca));
  qryBusca.SetUniDirectional(true);
  // A failure found when rows are sent is told as its own row's, on the label too.
  if (lote) {
    lote->SetVoltaALinha([&lblInfo, &entidade, total = Barra.MaxValue()](std::int64_t n) {
      lblInfo.SetCaption(LegendaDaLinha(entidade, n, total));
    });
  }
  try {
    std::int32_t vContaRegistro = 1;
    while (!qryBusca.Eof()) {
      lblInfo.SetCaption(LegendaDaLinha(entidade, vContaRegistro, Barra.MaxValue()));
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
      Barra.AddProgress(1);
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
  lblInfo.SetCaption(u"");
  Barra.SetProgress(0);
  Barra.SetMaxValue(0);
}
