#pragma once
// TClassesConversaoController: one conversion run. Converts the ticked tables
// in the fixed order cities, clients, suppliers inside the destination
// transaction, commits each finished table before the next one starts and the
// last one at the end, rolls back on the first error what was not committed,
// and tells the operator the outcome.
#include <functional>
#include <optional>
#include <string>

#include "aplicacao/nucleo/VerificacaoPrevia.h"
#include "banco/IBDatabase.h"
#include "banco/IBTransaction.h"
#include "conversao/Eventos.h"
#include "conversao/Relatorio.h"
#include "conversao/Rodada.h"

class TClassesConversaoController {
 public:
  // Converts the tables ticked in tabelas. Returns true when every one
  // finished and the commit went through. Errors of the run are caught and
  // reported; only a failure to start the destination transaction goes to
  // the caller.
  bool FEfetuaConversao(const verificacao::Tabelas& tabelas, TIBDatabase& BDOrigem, TIBDatabase& BDDestino,
                        TIBTransaction& Transacao);

  // A dry run: every check, lookup and insert of a run, but no statement that
  // commits is sent and the run's work is rolled back at the end, so the
  // destination stays exactly as it was. Its report is that of the real run.
  void SetSimulacao(bool simulacao) { opcoes_.simulacao = simulacao; }
  bool Simulacao() const { return opcoes_.simulacao; }

  // Every switch the next run goes by (the dry run's among them).
  void SetOpcoes(const OpcoesDaRodada& opcoes) { opcoes_ = opcoes; }
  const OpcoesDaRodada& Opcoes() const { return opcoes_; }

  // What the last run did, gathered as it went.
  const relatorio::TRelatorio& Relatorio() const { return relatorio_; }
  // How the last run sent its rows.
  const ContagemDeLotes& Contagem() const { return contagem_; }

  // How the run reaches the operator (its boxes and the processing of
  // pending events); without one, the program's current interface.
  void SetInterface(ui::IInterfaceUsuario* interface) { interface_ = interface; }

  // The report's header the next run starts from (its sides, switches and
  // start), as the request filled it; without one the run fills its own from
  // its connections and switches.
  void SetCabecalho(const relatorio::TRelatorio& cabecalho) { cabecalho_ = cabecalho; }

  // Who hears the run's events (none: nobody).
  void SetOuvinte(eventos::IOuvinteDaRodada* ouvinte) { ouvinte_ = ouvinte; }

  // Called once the run is over (committed or rolled back), before the final
  // box; what it returns is added to the box's details. The window writes the
  // report's file here and names it.
  std::function<std::u16string(const relatorio::TRelatorio&)> AoTerminar;

 private:
  OpcoesDaRodada opcoes_;
  ui::IInterfaceUsuario* interface_ = nullptr;
  eventos::IOuvinteDaRodada* ouvinte_ = nullptr;
  relatorio::TRelatorio relatorio_;
  std::optional<relatorio::TRelatorio> cabecalho_;
  ContagemDeLotes contagem_;
};
