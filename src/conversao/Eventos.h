#pragma once
// What a run tells as it goes, as typed events: a table started, its source
// rows were counted, a row is read, the run waits on a locked row, a table
// ended, the run ended. The window, the batch runner and the tests each
// listen (IOuvinteDaRodada) and draw what they need from them; nothing of the
// core reads or writes a caption.
//
// Events are plain values: a listener may keep them or hand them to another
// thread.
#include <cstdint>
#include <string>
#include <variant>

namespace eventos {

// A ticked table's conversion starts: its name as the operator reads it
// ("Clientes"), the source table, its place in the run from 1 and how many
// tables the run converts.
struct TabelaIniciada {
  std::u16string nome;
  std::u16string origem;
  int numero = 0;
  int total = 0;
};

// The source rows of the table being converted were counted; entidade names
// the rows as the progress text does ("Clientes").
struct LinhasContadas {
  std::u16string entidade;
  std::int64_t total = 0;
};

// Source row `numero` of `total` is converted now; the rows before it are done.
struct LinhaLida {
  std::int64_t numero = 0;
  std::int64_t total = 0;
};

// A failure found when rows were sent together is told as row `numero`'s:
// the run stands at that row again, as if it had failed when it came.
struct VoltaALinha {
  std::int64_t numero = 0;
  std::int64_t total = 0;
};

// Every source row of the table was converted (`linhas` of them).
struct LeituraConcluida {
  std::int64_t linhas = 0;
};

// The run waits on a row another session holds locked (esperando), or the
// row was freed and the run goes on.
struct EsperaPorBloqueio {
  bool esperando = false;
};

// The table's conversion ended, its rows sent (committed later, with the next
// table or the run's end).
struct TabelaConcluida {
  std::u16string nome;
  std::int64_t linhas = 0;
  double segundos = 0;
};

// The run is over: committed, rolled back or failed, before its final message.
struct RodadaConcluida {
  bool sucesso = false;
};

using Evento = std::variant<TabelaIniciada, LinhasContadas, LinhaLida, VoltaALinha, LeituraConcluida, EsperaPorBloqueio,
                            TabelaConcluida, RodadaConcluida>;

// Receives a run's events, in the order they happen, on the run's thread.
class IOuvinteDaRodada {
 public:
  virtual ~IOuvinteDaRodada() = default;
  virtual void Recebe(const Evento& evento) = 0;
};

}  // namespace eventos
