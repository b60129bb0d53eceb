#include "cidades/CidadesController.h"

#include <optional>

#include "cidades/Cidade.h"
#include "conversao/LoteDeGravacao.h"
#include "conversao/PercorreOrigem.h"
#include "conversao/Relatorio.h"

TIBQuery& TClassPreencheDadosCidades::BuscaCidadesBDOrigem(TIBQuery& qryBusca) {
  qryBusca.SQL().Clear();
  qryBusca.SQL().SetText(u" SELECT CODIGO, DESCRICAO FROM RECDB001 ");
  qryBusca.Open();
  return qryBusca;
}

void TClassPreencheDadosCidades::PreencheDadosCidades(TIBDatabase& DbOrigem, TIBDatabase& DbDestino, ui::TGauge& Barra,
                                                      ui::TLabel& lblInfo) {
  TRodada propria;
  TRodada& rodada = rodada_ ? *rodada_ : propria;
  TConverteCidades ConverteCidades(&DbDestino, &rodada);
  TIBQuery qryBusca;
  qryBusca.SetDatabase(&DbOrigem);
  // The source rows are opened first: a table that cannot be read leaves the
  // destination's table as it was.
  BuscaCidadesBDOrigem(qryBusca);
  ConverteCidades.LimpaTabela();
  // A run that goes past refused rows watches each row's write.
  std::optional<TLoteDeGravacao> lote;
  if (rodada.ContinuaAposRecusas()) {
    lote.emplace(DbDestino, rodada, 1);
    ConverteCidades.UsaLote(&*lote);
  }
  PercorreOrigem(qryBusca, u"Cidades", u"CODIGO", Barra, lblInfo, rodada, lote ? &*lote : nullptr, [&] {
    ConverteCidades.SetCodCidade(qryBusca.FieldByName(u"CODIGO").AsString());
    ConverteCidades.SetCidade(qryBusca.FieldByName(u"DESCRICAO").AsString());
    ConverteCidades.SetEstado(u"MG");
    ConverteCidades.ExecutaSql(&DbDestino);
    rodada.relatorio.Gravou(u"CIDADES");
  });
}
