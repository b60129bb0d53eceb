#include "aplicacao/nucleo/AvisoDeBloqueio.h"

#include "aplicacao/nucleo/Avisos.h"
#include "banco/EsperaPorBloqueio.h"
#include "conversao/Rodada.h"

TAvisoDeBloqueio::TAvisoDeBloqueio(ui::TLabel& lblInfo, const TRodada& rodada) : lblInfo_(lblInfo), rodada_(rodada) {
  anterior_ = banco::DefineAvisoDeEspera([this](bool esperando) { Avisa(esperando); });
}

TAvisoDeBloqueio::~TAvisoDeBloqueio() { banco::DefineAvisoDeEspera(std::move(anterior_)); }

void TAvisoDeBloqueio::Avisa(bool esperando) {
  if (esperando) {
    if (!esperando_) {
      esperando_ = true;
      legendaAnterior_ = lblInfo_.Caption();
      lblInfo_.SetCaption(legendaAnterior_.empty() ? std::u16string(avisos::AguardandoBloqueio)
                                                   : legendaAnterior_ + u" - " + avisos::AguardandoBloqueio);
    }
    rodada_.ProcessaEventosPendentes();
    rodada_.VerificaInterrupcao();
  } else if (esperando_) {
    esperando_ = false;
    lblInfo_.SetCaption(legendaAnterior_);
  }
}
