#pragma once
// The order in which a run empties the destination's tables. Each table is
// emptied, and the emptying committed, as its conversion starts: CIDADES,
// then CLIENTE and COMPCLIE, then FORNECE. A foreign key between two of them
// may need another order: the engine refuses to delete rows that rows of
// another table still reference, so the referencing table must be emptied
// first. When the keys the destination declares need such an order, every
// table the run empties is emptied at the start instead, in an order the
// keys allow.
#include <string>
#include <vector>

#include "aplicacao/nucleo/VerificacaoPrevia.h"
#include "banco/IBDatabase.h"
#include "conversao/Rodada.h"

namespace esvaziamento {

// A foreign key between two destination tables: the referencing one and the
// one it references.
struct Chave {
  std::u16string tabela;
  std::u16string referenciada;
};

// The destination tables of the ticked tables, in the order a run empties
// them one at a time.
std::vector<std::u16string> TabelasEsvaziadas(const verificacao::Tabelas& tabelas);

// The order the keys need for tabelas (given in the run's order), the
// referencing tables first and otherwise the run's order; the run's own order
// when it already suits every key. Of tables in a cycle of keys, the first in
// the run's order that references another goes first.
std::vector<std::u16string> OrdemDasChaves(const std::vector<std::u16string>& tabelas,
                                           const std::vector<Chave>& chaves);

// When the destination's keys need another order than one table at a time,
// empties every table the run empties, in that order, and commits (not in a
// dry run); the report and rodada learn that they were emptied, and each
// table's conversion then leaves its own as it is. Otherwise does nothing.
// Errors reach the caller, nothing committed.
void EsvaziaNoInicioSeAsChavesPedem(TRodada& rodada, TIBDatabase& destino, const verificacao::Tabelas& tabelas);

}  // namespace esvaziamento
