#pragma once
// One conversion run as the window and the batch runner ask for it: the
// request says what to convert and how, Executa carries it out (opens the
// sides not yet open, runs the controller, writes the report, adds the run to
// the log of runs) and returns what happened. The front ends only fill the
// request and show the result.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "aplicacao/nucleo/AberturaDeBanco.h"
#include "aplicacao/nucleo/Credenciais.h"
#include "aplicacao/nucleo/VerificacaoPrevia.h"
#include "banco/IBDatabase.h"
#include "banco/IBTransaction.h"
#include "comum/InterfaceUsuario.h"
#include "conversao/Eventos.h"
#include "conversao/Relatorio.h"

namespace execucao {

// Where the run's whole report goes.
enum class DestinoDoRelatorio {
  Nenhum,
  // The file the request names: CSV when its name ends in .csv, text
  // otherwise. One that cannot be created stops the run before anything.
  Arquivo,
  // A new text file beside a local destination (in the data folder for one
  // on a server), named in the final box's details.
  AoLadoDoDestino,
};

struct Pedido {
  // Local paths or "servidor/porta:caminho".
  std::u16string origem;
  std::u16string destino;
  verificacao::Tabelas tabelas;
  // Every check, lookup and insert, all undone at the end.
  bool simular = false;
  // With a value, the run goes past the rows the destination refuses, up to
  // this many per table.
  std::optional<std::int64_t> recusasPermitidas;
  // CIDADES.CODMUNICIPIO filled from the IBGE table for every city written
  // or created.
  bool codigosIbge = false;
  // When the run starts, and so "today" for its rows; none: the
  // workstation's clock, read once as it starts.
  std::optional<regional::DataHora> agora;
  DestinoDoRelatorio relatorio = DestinoDoRelatorio::Nenhum;
  std::string arquivoRelatorio;  // bytes of the file name, for Arquivo

  // The user and password of each side on a server (the program's pair,
  // or what the environment gave); not read for local files.
  credenciais::DosDoisLados* credenciais = nullptr;
  // Asked when a server refuses a side's login; empty: never asked.
  abertura::PerguntaDeCredenciais perguntaCredenciais;

  // How the run reaches the operator (needed), and who hears its events as
  // it goes (none: nobody).
  ui::IInterfaceUsuario* interface = nullptr;
  eventos::IOuvinteDaRodada* ouvinte = nullptr;
};

// The run's own connections: the front end's, each with its transaction. A
// side already open on the request's name is used as it is; any other is
// opened (or opened again) here.
struct Conexoes {
  TIBDatabase& origem;
  TIBTransaction& transacaoOrigem;
  TIBDatabase& destino;
  TIBTransaction& transacaoDestino;
};

enum class Desfecho {
  // Nothing was run: no table ticked, a report file that cannot be
  // written, a side that did not open. Both databases are as they were.
  NaoIniciada,
  Concluida,
  ConcluidaComRecusas,
  // The run failed; the report says what each table holds now.
  Falhou,
  Interrompida,
};

struct Resultado {
  Desfecho desfecho = Desfecho::NaoIniciada;
  // The run's report (also for a run that did not start: its reason is its
  // failure).
  relatorio::TRelatorio relatorio;
  // The report's file as written (UTF-8 bytes), empty when none.
  std::string arquivoRelatorio;
  // Why the report file could not be created or written; empty when it was.
  std::u16string erroDoRelatorio;
  // Why the log of runs could not be written; empty when it was.
  std::string erroDoRegistro;
  // The signal that interrupted the run, 0 when none.
  int sinal = 0;

  // The batch runner's exit status: 0 success, 1 a failed check or run, 3 a
  // run that finished with refused rows, 130 or 143 interrupted by a signal.
  int StatusDeSaida() const;
};

// Carries out the request. Messages and the final box go through the
// request's interface. Never raises: a failure is in the result.
Resultado Executa(const Pedido& pedido, Conexoes conexoes);

// "Nenhuma tabela foi marcada para converter...": the warning of a request
// without a table.
extern const char16_t* const NenhumaTabela;

}  // namespace execucao
