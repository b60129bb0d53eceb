/*
 * Registers the event type for queued signals and re-emits each received event.
 */
#include "aplicacao/janela/EventosDaRodada.h"

namespace janela {

TMensageiroDaRodada::TMensageiroDaRodada(QObject* pai) : QObject(pai) { qRegisterMetaType<eventos::Evento>(); }

void TMensageiroDaRodada::Recebe(const eventos::Evento& evento) { emit Aconteceu(evento); }

}  // namespace janela
