#pragma once
// The run's report built from its events: each event that changes what the
// report says is applied to it, in the order the run tells them.
#include "conversao/Eventos.h"
#include "conversao/Relatorio.h"

namespace relatorio {

void Aplica(Gravacao& relatorio, const eventos::Evento& evento);

}  // namespace relatorio
