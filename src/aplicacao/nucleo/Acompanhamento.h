#pragma once
// What a front end shows of a run as it goes, drawn from the run's events
// alone: the progress text ("Convertendo Clientes - Registro 3 de 10", with
// the wait on a locked row after it), the rows done and the rows of the
// table being converted. The window draws it on its label and gauge, the
// batch runner on its progress line, the tests record it.
#include <cstdint>
#include <string>

#include "conversao/Eventos.h"

namespace acompanhamento {

// The progress text while row n of total of entidade ("Clientes") is converted.
std::u16string LegendaDaLinha(const std::u16string& entidade, std::int64_t n, std::int64_t total);

class TAcompanhamento {
 public:
  // Takes the event in; true when what is shown changed.
  bool Aplica(const eventos::Evento& evento);

  // The progress text: empty between tables; after a failure, the text of
  // the row that failed.
  const std::u16string& Legenda() const { return legenda_; }
  // The rows of the table done, and how many it has (0 between tables).
  std::int64_t Feitas() const { return feitas_; }
  std::int64_t Total() const { return total_; }
  // (Feitas * 100) / Total, whole; 0 for a table without rows.
  int Percentual() const;
  // The table being converted ("Clientes"), empty before the first.
  const std::u16string& Tabela() const { return tabela_; }
  bool Esperando() const { return esperando_; }

 private:
  std::u16string legenda_;
  // The text under the wait's notice.
  std::u16string legendaAntesDaEspera_;
  std::u16string tabela_;
  std::int64_t feitas_ = 0;
  std::int64_t total_ = 0;
  bool esperando_ = false;
};

}  // namespace acompanhamento
