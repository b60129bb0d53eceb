#include "cidades/CidadesController.h"

#include <optional>

#include "cidades/Cidade.h"
#include "conversao/AvisosDeQualidade.h"
#include "conversao/LoteDeGravacao.h"
#include "conversao/Municipios.h"
#include "conversao/PercorreOrigem.h"
#include "conversao/Relatorio.h"

TIBQuery& TClassPreencheDadosCidades::BuscaCidadesBDOrigem(TIBQuery& qryBusca) {
  qryBusca.SQL().Clear();
  qryBusca.SQL().SetText(u" SELECT CODIGO, DESCRICAO FROM RECDB001 ");
  qryBusca.Open();
  return qryBusca;
}

void TClassPreencheDadosCidades::PreencheDadosCidades(TIBDatabase& DbOrigem, TIBDatabase& DbDestino) {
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
  PercorreOrigem(qryBusca, u"Cidades", u"CODIGO", rodada, lote ? &*lote : nullptr, [&] {
    ConverteCidades.SetCodCidade(qryBusca.FieldByName(u"CODIGO").AsString());
    ConverteCidades.SetCidade(qryBusca.FieldByName(u"DESCRICAO").AsString());
    ConverteCidades.SetEstado(u"MG");
    if (rodada.opcoes.codigosIbge) {
      // The city as the rules make it, in the state they give it.
      const municipios::CodigoIbge ibge =
          municipios::TMunicipios::Tabela().Busca(ConverteCidades.Estado(), ConverteCidades.Cidade());
      // Set on every row: the converter keeps its values from one row to the next.
      ConverteCidades.SetCodMunicipio(std::u16string(ibge.codigo));
    }
    ConverteCidades.ExecutaSql(&DbDestino);
    rodada.relatorio.Gravou(u"CIDADES");
    if (rodada.opcoes.codigosIbge && ConverteCidades.CodMunicipio().empty()) {
      qualidade::CidadeSemIbge(rodada.relatorio, ConverteCidades.CodCidade(), ConverteCidades.Cidade(),
                               ConverteCidades.Estado());
    }
  });
}
