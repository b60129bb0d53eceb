#pragma once
// TClassPreencheDadosCidades: converts RECDB001 of the source into CIDADES of
// the destination; the run's listener hears of its progress.
#include "banco/IBDatabase.h"
#include "banco/IBQuery.h"
#include "conversao/Rodada.h"

class TClassPreencheDadosCidades {
 public:
  // Converts for rodada, which stays borrowed; without one, for a run of its
  // own with the default switches and no report.
  explicit TClassPreencheDadosCidades(TRodada* rodada = nullptr) : rodada_(rodada) {}

  TIBQuery& BuscaCidadesBDOrigem(TIBQuery& qryBusca);
  // Empties CIDADES (committed at once), then writes one row per source row in
  // the destination's current transaction. Errors go to the caller.
  void PreencheDadosCidades(TIBDatabase& DbOrigem, TIBDatabase& DbDestino);

 private:
  TRodada* rodada_;
};
