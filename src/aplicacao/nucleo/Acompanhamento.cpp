/*
 * Folds the run's events, one at a time, into what a front end shows: the table's name, the rows
 * done, the table's total and the progress text. Each branch of Aplica returns whether that
 * changed. While a lock wait lasts, new row texts go to the saved text, so the wait's notice stays
 * shown until the wait ends.
 */
#include "aplicacao/nucleo/Acompanhamento.h"

#include "aplicacao/nucleo/Avisos.h"
#include "comum/Texto.h"

namespace acompanhamento {

std::u16string LegendaDaLinha(const std::u16string& entidade, std::int64_t n, std::int64_t total) {
  return u"Convertendo " + entidade + u" - Registro " + texto::IntParaTexto(n) + u" de " + texto::IntParaTexto(total);
}

// Whole division truncates: 7 rows done of 9 gives 700 / 9 = 77.
int TAcompanhamento::Percentual() const { return total_ <= 0 ? 0 : static_cast<int>(feitas_ * 100 / total_); }

bool TAcompanhamento::Aplica(const eventos::Evento& evento) {
  // The text shown, the wait's notice after it.
  auto MostraLegenda = [this](std::u16string texto) {
    if (esperando_) {
      legendaAntesDaEspera_ = std::move(texto);
    } else {
      legenda_ = std::move(texto);
    }
  };
  if (const auto* e = std::get_if<eventos::TabelaIniciada>(&evento)) {
    tabela_ = e->nome;
    return false;
  }
  if (const auto* e = std::get_if<eventos::LinhasContadas>(&evento)) {
    tabela_ = e->entidade;
    total_ = e->total;
    feitas_ = 0;
    return true;
  }
  if (const auto* e = std::get_if<eventos::LinhaLida>(&evento)) {
    // Row numero is the one being read, so only the rows before it count as done: row 3 of 10
    // gives 2 done, 20%.
    feitas_ = e->numero - 1;
    total_ = e->total;
    MostraLegenda(LegendaDaLinha(tabela_, e->numero, e->total));
    return true;
  }
  if (const auto* e = std::get_if<eventos::VoltaALinha>(&evento)) {
    MostraLegenda(LegendaDaLinha(tabela_, e->numero, e->total));
    return true;
  }
  if (std::holds_alternative<eventos::LeituraConcluida>(evento)) {
    MostraLegenda(u"");
    feitas_ = 0;
    total_ = 0;
    return true;
  }
  if (const auto* e = std::get_if<eventos::EsperaPorBloqueio>(&evento)) {
    // A repeated notice of the same state changes nothing, so the text saved under the notice is
    // not overwritten.
    if (e->esperando == esperando_) return false;
    esperando_ = e->esperando;
    if (esperando_) {
      legendaAntesDaEspera_ = legenda_;
      legenda_ = legenda_.empty() ? std::u16string(avisos::AguardandoBloqueio)
                                  : legenda_ + u" - " + avisos::AguardandoBloqueio;
    } else {
      legenda_ = std::move(legendaAntesDaEspera_);
      legendaAntesDaEspera_.clear();
    }
    return true;
  }
  if (const auto* e = std::get_if<eventos::RodadaConcluida>(&evento)) {
    esperando_ = false;
    feitas_ = 0;
    // A failed run keeps the text of the row that failed.
    if (!e->sucesso) total_ = 0;
    return true;
  }
  return false;
}

}  // namespace acompanhamento
