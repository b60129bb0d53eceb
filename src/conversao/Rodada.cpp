/*
 * Interruption checks for a run, both resting on the program-wide interrupcao state.
 */
#include "conversao/Rodada.h"

#include "conversao/Interrupcao.h"

bool TRodada::Interrompida() const { return interrupcao::SinalRecebido() != 0 || interrupcao::ParadaPedida(); }

void TRodada::VerificaInterrupcao() const { interrupcao::Verifica(); }
