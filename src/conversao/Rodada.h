#pragma once
// TRodada: one conversion run's own state. The run controller creates it and
// hands it down to every table conversion and every converter: the switches
// the run goes by, the report it fills, the blocks it counted, the interface
// it reaches the operator through, the listener it tells its events to, and
// what the row being converted must undo if the destination refuses it.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "comum/InterfaceUsuario.h"
#include "conversao/AvisosDeQualidade.h"
#include "conversao/ColunasDoDestino.h"
#include "conversao/Eventos.h"
#include "conversao/Relatorio.h"
#include "conversao/RelatorioDosEventos.h"

struct OpcoesDaRodada {
  // A dry run: the statements that would commit are not sent, so everything
  // the run does stays in its transaction, which the run then rolls back.
  bool simulacao = false;
  // The client and supplier rows are held and sent to the destination this
  // many source rows at a time, each time as one block (see
  // TLoteDeGravacao); 1 or less sends every row on its own, as it comes.
  int linhasPorLote = 32;
  // For the tests that compare the two ways and the benchmark only: the row
  // writer runs every statement that has such a form with its values written
  // into its text (the older way), one row at a time, instead of binding
  // them. The converters build the same statements either way.
  bool valoresNoTexto = false;
  // With a value, a row whose writes the destination refuses (a date that is
  // no date, a repeated key, a text too long, a trigger's exception) is
  // undone, reported, and the run goes on, until more than this many rows of
  // one table were refused: that one fails the table as without it.
  std::optional<std::int64_t> recusasPermitidas;
  // Whether CIDADES.CODMUNICIPIO is filled from the IBGE table for every
  // city the run writes or creates (and clients whose city the table does
  // not know are reported).
  bool codigosIbge = false;
  // When the run started, as its report says; its date is "today" for every
  // row (none: the workstation's clock, read as the run starts).
  std::optional<regional::DataHora> agora;
};

// The blocks sent, the statements of those that went through, and the
// statements held that went one at a time.
struct ContagemDeLotes {
  std::int64_t blocos = 0;
  std::int64_t emBlocos = 0;
  std::int64_t sozinhos = 0;
};

class TRodada {
 public:
  // Records into relatorio when given; reaches the operator through
  // interface and tells its events to ouvinte, when given (without them
  // messages and events go nowhere).
  explicit TRodada(OpcoesDaRodada opcoes = {}, relatorio::TRelatorio* relatorio = nullptr,
                   ui::IInterfaceUsuario* interface = nullptr, eventos::IOuvinteDaRodada* ouvinte = nullptr)
      : opcoes(std::move(opcoes)), relatorio(relatorio), interface_(interface), ouvinte_(ouvinte) {}
  TRodada(const TRodada&) = delete;
  TRodada& operator=(const TRodada&) = delete;

  OpcoesDaRodada opcoes;
  // Built from the events (Conta); read it, never write it.
  relatorio::Gravacao relatorio;
  ContagemDeLotes contagem;
  // The destination's columns, as its catalogue describes them.
  TColunasDoDestino colunas;
  // The destination tables emptied before the first table's conversion,
  // because their foreign keys needed another order than one at a time:
  // each table's conversion leaves its own as it is.
  std::set<std::u16string> esvaziadasNoInicio;

  void MostraMensagem(ui::TipoMensagem tipo, const std::u16string& texto) const {
    Interface().MostraMensagem(tipo, texto);
  }
  void MostraMensagem(ui::TipoMensagem tipo, const std::u16string& texto, const std::u16string& detalhes) const {
    Interface().MostraMensagemComDetalhes(tipo, texto, detalhes);
  }
  void ProcessaEventosPendentes() const { Interface().ProcessaEventosPendentes(); }
  // Tells what happens: to the run's report first, which is built from the
  // events, then to the run's listener.
  void Conta(const eventos::Evento& evento) {
    relatorio::Aplica(relatorio, evento);
    if (ouvinte_) ouvinte_->Recebe(evento);
  }
  // The current row's warnings, in their order.
  void ContaAvisos(const qualidade::AvisosDaLinha& avisos) {
    for (const qualidade::AvisoDaLinha& a : avisos)
      Conta(eventos::AvisoDeQualidade{a.tipo, a.coluna, a.valor, a.motivo});
  }

  // Whether the operator interrupted the run (a signal is taken for the
  // whole program; see interrupcao), and the error that stops it if so.
  bool Interrompida() const;
  void VerificaInterrupcao() const;

  // Whether a row the destination refuses lets the run go on.
  bool ContinuaAposRecusas() const { return opcoes.recusasPermitidas.has_value(); }

  // The row being converted starts: what an earlier row left to undo is
  // forgotten.
  void NovaLinha() { desfazer_.clear(); }
  // What the row being converted must undo in memory if the destination
  // refuses it (a created city the lookups remember, say).
  void AoRecusarALinha(std::function<void()> desfaz) {
    if (ContinuaAposRecusas()) desfazer_.push_back(std::move(desfaz));
  }
  // The row was refused: undoes it, the last first.
  void DesfazLinha() {
    for (auto it = desfazer_.rbegin(); it != desfazer_.rend(); ++it) (*it)();
    desfazer_.clear();
  }

 private:
  ui::IInterfaceUsuario& Interface() const { return interface_ ? *interface_ : ui::InterfaceSilenciosa(); }

  ui::IInterfaceUsuario* interface_;
  eventos::IOuvinteDaRodada* ouvinte_;
  std::vector<std::function<void()>> desfazer_;
};
