/*
 * Swaps the connection's wait callback for one that feeds the run for this object's life,
 * restoring the previous one on destruction; only a wait's start processes pending events and
 * checks for a stop.
 */
#include "aplicacao/nucleo/AvisoDeBloqueio.h"

#include "conversao/Rodada.h"

TAvisoDeBloqueio::TAvisoDeBloqueio(TIBDatabase& banco, TRodada& rodada) : banco_(banco) {
  anterior_ = banco_.SetAvisoDeEspera([&rodada](bool esperando) {
    rodada.Conta(eventos::EsperaPorBloqueio{esperando});
    if (!esperando) return;
    rodada.ProcessaEventosPendentes();
    rodada.VerificaInterrupcao();
  });
}

TAvisoDeBloqueio::~TAvisoDeBloqueio() { banco_.SetAvisoDeEspera(std::move(anterior_)); }
