#pragma once
// The loop that the three source readers share: count the rows (by the
// server; the rows are then read one way, in constant memory) and tell the
// count, then for every row tell that it is read, let the window process its
// events and convert the row; at the end tell that the reading is done. An
// error leaves at once, the last row told being the failing one. Each row is
// told to the run's report with its number and the value of campoCodigo, its
// code.
#include <cstdint>
#include <functional>
#include <string>

#include "banco/IBQuery.h"
#include "conversao/Rodada.h"

class TLoteDeGravacao;

// The rows' writes are watched by lote when there is one: each row is a row
// of it, its last rows are sent when the reading ends, and on an error the
// rows it holds are sent first (they would have been written before the
// error). A row whose writes the destination refuses is left out when the
// run goes past such rows (see TLoteDeGravacao::RecusaALinhaAtual).
void PercorreOrigem(TIBQuery& qryBusca, const std::u16string& entidade, const std::u16string& campoCodigo,
                    TRodada& rodada, TLoteDeGravacao* lote, const std::function<void()>& ConverteLinha);
