#pragma once
// TClassPreencheDadosFornecedores: converts PAGDB003 of the source into
// FORNECE of the destination; the run's listener hears of its progress.
#include "banco/IBDatabase.h"
#include "banco/IBQuery.h"
#include "conversao/Rodada.h"

class TClassPreencheDadosFornecedores {
 public:
  // Converts for rodada, which stays borrowed; without one, for a run of its
  // own with the default switches and no report.
  explicit TClassPreencheDadosFornecedores(TRodada* rodada = nullptr) : rodada_(rodada) {}

  TIBQuery& BuscaFornecedoresBDOrigem(TIBQuery& qryBusca);
  // Empties FORNECE (committed at once), then writes every supplier that has
  // a name in the destination's current transaction. Errors go to the caller.
  void PreencheConverteFornecedores(TIBDatabase& DbOrigem, TIBDatabase& DbDestino);

 private:
  TRodada* rodada_;
};
