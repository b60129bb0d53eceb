#pragma once
// One table's conversion, the same for every table: the source rows are read
// (the source statement opened before anything of the destination changes,
// counted by the server, then read one way, in constant memory), each row is
// mapped by the table's mapper and written by the run's writer. The run's
// listener hears the count, each row as it is read and the end of the
// reading; the report gets each row's number and code.
#include "banco/IBDatabase.h"
#include "conversao/EscritorDoDestino.h"
#include "conversao/LinhaMapeada.h"
#include "conversao/Rodada.h"

// Converts conversao's table from origem through escritor, for rodada. The
// first error leaves at once (after the rows held were sent, when they would
// have been written before it), the last row told being the failing one; a
// row the destination refuses is left out when the run goes past such rows.
void ConverteTabela(const mapeamento::ConversaoDeTabela& conversao, TIBDatabase& origem, TEscritorDoDestino& escritor,
                    TRodada& rodada);
