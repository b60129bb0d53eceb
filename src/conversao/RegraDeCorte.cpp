/*
 * Applies a TRegraDeCorte to a column's text. Aplica decides from mantem whether the member keeps
 * its value, whether to work on a copy, or whether to work on the member itself. Normaliza first
 * strips apostrophes, or strips double quotes one at a time with the loop steps run after each
 * removal, then runs the final steps. Roda runs each Etapa in order on the same string, in place.
 */
#include "conversao/RegraDeCorte.h"

#include <algorithm>

#include "comum/Texto.h"
#include "conversao/FuncoesTexto.h"

namespace {

using regra::Passo;

// The steps work on the value in place, so a member keeps its buffer from row
// to row; each gives what the text function of the same name gives.

void Apara(std::u16string& v) {
  std::size_t fim = v.size();
  while (fim > 0 && v[fim - 1] <= 32) --fim;
  std::size_t ini = 0;
  while (ini < fim && v[ini] <= 32) ++ini;
  v.resize(fim);
  v.erase(0, ini);
}

void Corta(std::u16string& v, int n) {
  // A count of zero or below empties the value.
  if (n <= 0) {
    v.clear();
    return;
  }
  // No more units than n: no more characters either.
  if (v.size() <= static_cast<std::size_t>(n)) return;
  // A surrogate pair is one character, as texto::Primeiros counts it.
  std::size_t fim = 0;
  for (int contados = 0; fim < v.size() && contados < n; ++contados) {
    const bool par =
        v[fim] >= 0xD800 && v[fim] <= 0xDBFF && fim + 1 < v.size() && v[fim + 1] >= 0xDC00 && v[fim + 1] <= 0xDFFF;
    fim += par ? 2 : 1;
  }
  v.resize(fim);
}

void Maiusculas(std::u16string& v) {
  for (char16_t& c : v) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
}

void Zeros(std::u16string& v, int n) {
  // In UTF-16 units, as TFuncoesTexto::StrZero pads.
  if (n > 0 && static_cast<std::size_t>(n) > v.size()) v.insert(0, static_cast<std::size_t>(n) - v.size(), u'0');
}

void Data(std::u16string& v, bool guardaInvalida, const regional::DataHora* hoje) {
  // Validation runs on a copy, so v still holds the given text for the fallback below.
  std::u16string copia = v;
  std::u16string resultado =
      texto::Substitui(TFuncoesTexto::FValidaData(copia, hoje ? *hoje : regional::Hoje()), u'/', u'.');
  // With guardaInvalida, a non-date such as "31/02/xx" is kept with "." for "/". Without it the
  // value becomes empty.
  if (guardaInvalida && resultado.empty() && !v.empty()) resultado = texto::Substitui(v, u'/', u'.');
  v = std::move(resultado);
}

void Roda(const regra::Etapas& etapas, std::u16string& v, const regional::DataHora* hoje) {
  for (const regra::Etapa& e : etapas) {
    switch (e.passo) {
      case Passo::Apara:
        Apara(v);
        break;
      case Passo::Corta:
        Corta(v, e.n);
        break;
      case Passo::TiraMascara:
        v = TFuncoesTexto::TiraMascara(v);
        break;
      case Passo::RemoveCaracter:
        v = TFuncoesTexto::FRemoveCaracter(v);
        break;
      case Passo::SoNumero:
        v = TFuncoesTexto::FSoNumero(v);
        break;
      case Passo::Maiusculas:
        Maiusculas(v);
        break;
      case Passo::Zeros:
        Zeros(v, e.n);
        break;
      case Passo::Data:
        Data(v, e.n != 0, hoje);
        break;
    }
  }
}

bool EmBranco(const std::u16string& v) {
  return std::all_of(v.begin(), v.end(), [](char16_t c) { return c <= 32; });
}

}  // namespace

void TRegraDeCorte::Normaliza(std::u16string& v, const regional::DataHora* hoje) const {
  switch (retira) {
    case regra::Retira::Nada:
      break;
    case regra::Retira::Apostrofos:
      v.erase(std::remove(v.begin(), v.end(), u'\''), v.end());
      break;
    case regra::Retira::AspasUmaAUma:
      // Each search restarts from the start, because the loop steps may have changed the text
      // after the removed quote.
      for (auto p = v.find(u'"'); p != std::u16string::npos; p = v.find(u'"')) {
        v.erase(p, 1);
        Roda(noLaco, v, hoje);
      }
      break;
  }
  // Checked after the removals, so a value of only quotes or apostrophes also stays empty.
  if (vazioFicaVazio && v.empty()) return;
  Roda(noFim, v, hoje);
}

void TRegraDeCorte::Aplica(const std::u16string& valor, std::u16string& membro, const regional::DataHora* hoje) const {
  switch (mantem) {
    case regra::Mantem::Nunca:
      break;
    case regra::Mantem::EntradaEmBranco:
      // A blank input returns before anything is written, leaving membro as it was.
      if (EmBranco(valor)) return;
      break;
    case regra::Mantem::ResultadoVazio: {
      // Works on a copy so that an empty result can leave membro untouched.
      std::u16string v = valor;
      Normaliza(v, hoje);
      if (!v.empty()) membro = std::move(v);
      return;
    }
  }
  // Skipped when valor is membro, so the value is not assigned onto itself.
  if (&valor != &membro) membro.assign(valor);
  Normaliza(membro, hoje);
}
