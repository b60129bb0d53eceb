#pragma once
// TRegraDeCorte: how a converter's setter normalises the text it is given for
// its column: what it removes first (double quotes one at a time, or every
// apostrophe), the steps it runs (trim, cut, mask removal, digits only, upper
// case, zero-padding, date), and whether an empty or blank value keeps what
// the member held. The converters' tables of columns hold one per column.
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "comum/ConfiguracaoRegional.h"

namespace regra {

enum class Passo : std::uint8_t {
  Apara,           // trim (characters of code 32 or less at both ends)
  Corta,           // at most n characters (a surrogate pair is one)
  TiraMascara,     // TConversao::TiraMascara
  RemoveCaracter,  // TConversao::FRemoveCaracter
  SoNumero,        // TConversao::FSoNumero
  Maiusculas,      // only the letters a to z change
  Zeros,           // left-padded with "0" to n, as TConversao::StrZero
  Data,            // a date text with "." separators; n = 1 keeps a text
                   // that is no date (its "/" replaced), n = 0 empties it
};

struct Etapa {
  Passo passo;
  std::int16_t n;
};

constexpr Etapa Apara() { return {Passo::Apara, 0}; }
constexpr Etapa Corta(int n) { return {Passo::Corta, static_cast<std::int16_t>(n)}; }
constexpr Etapa TiraMascara() { return {Passo::TiraMascara, 0}; }
constexpr Etapa RemoveCaracter() { return {Passo::RemoveCaracter, 0}; }
constexpr Etapa SoNumero() { return {Passo::SoNumero, 0}; }
constexpr Etapa Maiusculas() { return {Passo::Maiusculas, 0}; }
constexpr Etapa Zeros(int n) { return {Passo::Zeros, static_cast<std::int16_t>(n)}; }
constexpr Etapa Data(bool guardaInvalida) { return {Passo::Data, static_cast<std::int16_t>(guardaInvalida ? 1 : 0)}; }

// Up to four steps, run in order.
class Etapas {
 public:
  static constexpr std::size_t kMaximo = 4;
  constexpr Etapas() = default;
  // In the tables' constant expressions a fifth step does not build.
  constexpr Etapas(std::initializer_list<Etapa> etapas) {
    for (const Etapa& e : etapas) {
      if (quantas_ == kMaximo) throw std::length_error("mais de quatro etapas numa regra de corte");
      itens_[quantas_++] = e;
    }
  }
  constexpr const Etapa* begin() const { return itens_; }
  constexpr const Etapa* end() const { return itens_ + quantas_; }
  constexpr bool empty() const { return quantas_ == 0; }

 private:
  Etapa itens_[kMaximo]{};
  std::size_t quantas_ = 0;
};

// What goes before the steps.
enum class Retira : std::uint8_t {
  Nada,
  // The double quotes one at a time; after each removal the steps noLaco run
  // on the joined text, so a cut there can lose what followed a later quote.
  // A value without quotes passes untouched to the steps noFim.
  AspasUmaAUma,
  // Every apostrophe at once.
  Apostrofos,
};

// When the member keeps the value it held.
enum class Mantem : std::uint8_t {
  Nunca,
  EntradaEmBranco,  // the given text, trimmed, is empty
  ResultadoVazio,   // the normalised value is empty
};

}  // namespace regra

struct TRegraDeCorte {
  regra::Retira retira = regra::Retira::Nada;
  regra::Etapas noLaco;
  regra::Etapas noFim;
  // An empty text once the quotes are out stays empty: the steps noFim do
  // not run (no zeros for a missing code, no today for a missing date).
  bool vazioFicaVazio = false;
  regra::Mantem mantem = regra::Mantem::Nunca;

  // The rule's result for valor, written into membro (whose buffer is reused),
  // or membro left as it is when the rule keeps it. valor may be membro. A
  // missing date is hoje, or the workstation's date when none is given.
  void Aplica(const std::u16string& valor, std::u16string& membro, const regional::DataHora* hoje = nullptr) const;

 private:
  void Normaliza(std::u16string& valor, const regional::DataHora* hoje) const;
};

namespace regra {

// The rules' shapes, for the tables.
constexpr TRegraDeCorte Intacto() { return {}; }
constexpr TRegraDeCorte SoPassos(Etapas noFim) { return {Retira::Nada, {}, noFim}; }
constexpr TRegraDeCorte SemAspas(Etapas noLaco, Etapas noFim) { return {Retira::AspasUmaAUma, noLaco, noFim}; }
constexpr TRegraDeCorte SemApostrofos(Etapas noFim) { return {Retira::Apostrofos, {}, noFim}; }
constexpr TRegraDeCorte ComVazio(TRegraDeCorte r) {
  r.vazioFicaVazio = true;
  return r;
}
constexpr TRegraDeCorte Mantendo(Mantem m, TRegraDeCorte r) {
  r.mantem = m;
  return r;
}

}  // namespace regra
