#pragma once
// TEscritorDoDestino: the one writer of a run's destination. While the run
// lasts it alone sends the destination's statements: it empties each table
// and commits the emptying, looks up (and creates) the cities the rows need,
// writes the rows the mappers give it in blocks through the table's row
// writer (TLoteDeGravacao: one savepoint per row, the refusal rules), and
// commits or rolls back the run. Every commit of a run is one of its calls
// below; none is a statement text.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "banco/IBDatabase.h"
#include "banco/IBQuery.h"
#include "banco/IBTransaction.h"
#include "conversao/ComandoDaLinha.h"
#include "conversao/LinhaMapeada.h"
#include "conversao/LoteDeGravacao.h"
#include "conversao/MemoriaDeCidades.h"
#include "conversao/Rodada.h"

class TEscritorDoDestino {
 public:
  // Writes on destino in transacao (its default one), for rodada; all three
  // stay borrowed.
  TEscritorDoDestino(TIBDatabase& destino, TIBTransaction& transacao, TRodada& rodada);
  ~TEscritorDoDestino();
  TEscritorDoDestino(const TEscritorDoDestino&) = delete;
  TEscritorDoDestino& operator=(const TEscritorDoDestino&) = delete;

  // A table's conversion starts: each table of esvaziar is emptied, in order,
  // and its emptying committed (not in a dry run, and not a table the run
  // emptied at its start); what the catalogue says of its columns is read
  // first. Its rows then go in blocks (emBlocos) or each as it comes.
  void IniciaTabela(std::span<const mapeamento::Esvaziamento> esvaziar, bool emBlocos);

  // A source row's writes start.
  void NovaLinha();
  // How many source rows the table has, for a failure found when rows are
  // sent together, told as the row it belongs to (eventos::VoltaALinha).
  void SetTotalDeLinhas(std::int64_t total);
  // Writes the mapped row: its cities looked up (created when CIDADES has
  // none) and their codes put in its rows, then its warnings and its rows
  // told to the report and its rows written (held, or sent at once). A row
  // left out is only counted so. The destination's errors are raised.
  void Grava(mapeamento::LinhaMapeada& linha);
  // The row's writes end: a row marked by a savepoint is sent now.
  void FimDaLinha();
  // To call while handling erro, raised by the current row: true when the
  // run goes past it, the row undone and reported as refused.
  bool RecusaALinhaAtual(const std::exception& erro);
  // The table's last rows held are sent (after a last look for a signal).
  void ConcluiTabela();
  // For an error raised while rows were held: they are sent first (see
  // TLoteDeGravacao::EnviaAntesDoErro).
  void EnviaAntesDoErro();
  // The table's writer, its statements and its city lookup are let go.
  void TerminaTabela() noexcept;

  // A table finished: everything written so far is committed (not in a dry
  // run) and the report says it is kept.
  void ConfirmaTabelas();
  // The run ended: its last table is committed and the report says every
  // table is kept; a dry run is rolled back instead.
  void ConfirmaRodada();
  // The run failed: what was not committed is rolled back. Raises the
  // rollback's error.
  void Desfaz();

  // Writes one row of a converter at once, on its own (for the tests and the
  // tools that write single rows).
  void GravaSozinha(const colunas::LinhaDoDestino& linha);

 private:
  // The statement that writes one destination row, in a block's form or on
  // its own.
  TComandoDaLinha Comando(const colunas::LinhaDoDestino& linha, bool noBloco);
  void Escreve(const colunas::LinhaDoDestino& linha);

  TIBDatabase& destino_;
  TIBTransaction& transacao_;
  TRodada& rodada_;
  bool emBlocos_ = false;
  // Of the table being converted.
  std::optional<TLoteDeGravacao> lote_;
  std::unique_ptr<TIBQuery> auxiliar_;
  std::unique_ptr<TMemoriaDeCidades> cidades_;
};
