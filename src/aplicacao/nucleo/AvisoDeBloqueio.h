#pragma once
// While a run waits on a row that another session holds locked, its listener
// hears so, the window keeps processing its events and a signal still stops
// the run; once the row is free the listener hears that the run goes on.
// Installed on one connection for as long as it lives.
#include "banco/EsperaPorBloqueio.h"
#include "banco/IBDatabase.h"

class TRodada;

class TAvisoDeBloqueio {
 public:
  TAvisoDeBloqueio(TIBDatabase& banco, TRodada& rodada);
  ~TAvisoDeBloqueio();
  TAvisoDeBloqueio(const TAvisoDeBloqueio&) = delete;
  TAvisoDeBloqueio& operator=(const TAvisoDeBloqueio&) = delete;

 private:
  TIBDatabase& banco_;
  banco::AvisoDeEspera anterior_;
};
