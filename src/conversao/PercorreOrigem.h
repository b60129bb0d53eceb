#pragma once
// The loop that the three source readers share: learn the row count for the
// gauge (counted by the server; the rows are then read one way, in constant
// memory), then for every row show "Convertendo <entidade> - Registro n de N",
// let the window process its events, convert the row and advance the gauge;
// at the end clear the label and reset the gauge. An error leaves at once,
// with the label keeping its last text. Each row is told to the run's report
// with its number and the value of campoCodigo, its code.
#include <cstdint>
#include <functional>
#include <string>

#include "banco/IBQuery.h"
#include "comum/Progresso.h"
#include "conversao/Rodada.h"

class TLoteDeGravacao;

// The progress label's text while row n of total is converted.
std::u16string LegendaDaLinha(const std::u16string& entidade, std::int64_t n, std::int64_t total);

// The rows' writes are watched by lote when there is one: each row is a row
// of it, its last rows are sent when the reading ends, and on an error the
// rows it holds are sent first (they would have been written before the
// error). A row whose writes the destination refuses is left out when the
// run goes past such rows (see TLoteDeGravacao::RecusaALinhaAtual).
void PercorreOrigem(TIBQuery& qryBusca, const std::u16string& entidade, const std::u16string& campoCodigo,
                    ui::TGauge& Barra, ui::TLabel& lblInfo, TRodada& rodada, TLoteDeGravacao* lote,
                    const std::function<void()>& ConverteLinha);
