#pragma once
// What a run tells as it goes, as typed events: a table started, its source
// rows were counted, a row is read, written, left out or refused, a warning,
// a city created, the run waits on a locked row, a table ended, the run
// ended. The run's report is built from them (relatorio::Aplica), and the
// window, the batch runner and the tests each listen (IOuvinteDaRodada) and
// draw what they need from them; nothing of the core reads or writes a
// caption.
//
// Events are plain values: a listener may keep them or hand them to another
// thread. Their string views name literals, which live as long as the
// program.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "conversao/Qualidade.h"
#include "conversao/Relatorio.h"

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
// the run stands at that row again, as if it had failed when it came, and
// the report goes back to where it stood then (`marca`).
struct VoltaALinha {
  std::int64_t numero = 0;
  std::int64_t total = 0;
  relatorio::Marca marca;
};

// The row read is the source's row `numero`, of that code.
struct LinhaIniciada {
  std::int64_t numero = 0;
  std::u16string codigo;
};

// The current row wrote one row into `tabela` ("CLIENTE").
struct LinhaGravada {
  std::u16string_view tabela;
};

// The current row is left out, and why.
struct LinhaIgnorada {
  std::u16string_view motivo;
};

// A value of the current row, written, the ERP will likely refuse later.
struct AvisoDeQualidade {
  qualidade::Aviso tipo = qualidade::Aviso::CpfCnpj;
  std::u16string_view coluna;
  std::u16string valor;
  std::u16string_view motivo;
};

// A lookup created a reference row (a city).
struct ReferenciaCriada {
  std::u16string tabela;
  std::u16string codigo;
  std::u16string descricao;
  std::u16string estado;
};

// An earlier row (`marca`), written since as `gravadas` counts, was refused
// by the destination when it was sent: undone, and the run went on.
struct LinhaRecusada {
  relatorio::Marca marca;
  std::vector<std::pair<std::u16string, std::int64_t>> gravadas;
  std::u16string tabela;
  std::u16string motivo;
};

// The current row was refused by the destination: undone, and the run goes on.
struct LinhaAtualRecusada {
  std::u16string tabela;
  std::u16string motivo;
};

// The emptying of the current table's destination table was committed.
struct EsvaziamentoConfirmado {};

// These ticked tables' destination tables ("Clientes") were emptied, and the
// emptying committed, before the first table.
struct EsvaziadasNoInicio {
  std::vector<std::u16string> tabelas;
};

// Every table finished so far was committed.
struct TabelasConfirmadas {};

// The run's end was committed: every table is kept.
struct RodadaConfirmada {};

// The run failed where it stands, and why.
struct RodadaFalhou {
  std::u16string motivo;
};

// The character sets the text columns of each side declare.
struct ConjuntosDeCaracteres {
  relatorio::ConjuntosDeCaracteres origem;
  relatorio::ConjuntosDeCaracteres destino;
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
};

// The run is over: committed, rolled back or failed, before its final message.
struct RodadaConcluida {
  bool sucesso = false;
};

using Evento =
    std::variant<TabelaIniciada, LinhasContadas, LinhaLida, VoltaALinha, LeituraConcluida, EsperaPorBloqueio,
                 TabelaConcluida, RodadaConcluida, LinhaIniciada, LinhaGravada, LinhaIgnorada, AvisoDeQualidade,
                 ReferenciaCriada, LinhaRecusada, LinhaAtualRecusada, EsvaziamentoConfirmado, EsvaziadasNoInicio,
                 TabelasConfirmadas, RodadaConfirmada, RodadaFalhou, ConjuntosDeCaracteres>;

// Receives a run's events, in the order they happen, on the run's thread.
class IOuvinteDaRodada {
 public:
  virtual ~IOuvinteDaRodada() = default;
  virtual void Recebe(const Evento& evento) = 0;
};

}  // namespace eventos
