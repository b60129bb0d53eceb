#pragma once
// TClassPreencheDadosClientes: converts RECDB004 of the source into CLIENTE
// and COMPCLIE of the destination; the run's listener hears of its
// progress.
#include "banco/IBDatabase.h"
#include "banco/IBQuery.h"
#include "conversao/Rodada.h"

class TClassPreencheDadosClientes {
 public:
  // Converts for rodada, which stays borrowed; without one, for a run of its
  // own with the default switches and no report.
  explicit TClassPreencheDadosClientes(TRodada* rodada = nullptr) : rodada_(rodada) {}

  TIBQuery& BuscaClientesBDOrigem(TIBQuery& qryBusca);
  // Empties CLIENTE and COMPCLIE (each committed at once), then writes every
  // client that has a name, with its complement row, in the destination's
  // current transaction. Errors go to the caller.
  void PreencheDadosClientes(TIBDatabase& DbOrigem, TIBDatabase& DbDestino);

 private:
  TRodada* rodada_;
};
