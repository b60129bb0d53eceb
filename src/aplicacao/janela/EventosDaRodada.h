#pragma once
// The run's events on their way to the window: the run tells them to this
// object on its own thread, which hands each one on as a signal; from another
// thread than the window's it is queued, so the window takes them in on its
// own thread, between two of its events.
#include <QMetaType>
#include <QObject>

#include "conversao/Eventos.h"

Q_DECLARE_METATYPE(eventos::Evento)

namespace janela {

class TMensageiroDaRodada : public QObject, public eventos::IOuvinteDaRodada {
  Q_OBJECT

 public:
  explicit TMensageiroDaRodada(QObject* pai = nullptr);
  void Recebe(const eventos::Evento& evento) override;

 signals:
  void Aconteceu(const eventos::Evento& evento);
};

}  // namespace janela
