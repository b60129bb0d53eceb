/*
 * Walks statement text to find the stretches that are quoted text or comments, so that parameter
 * markers are only read outside them. Percorre uses a 64-bit mask to jump to the next character
 * that could start a quote, comment or marker, lets FimDoTrecho skip a whole stretch, and
 * otherwise reads ":NAME" as a marker. TrocaMarcadores and Marcadores are two uses of that one
 * walk: the first rebuilds the text, the second collects the names. QuotedStr is a separate
 * quoting helper.
 */
#include "comum/TrechoSql.h"

#include <cstdint>

namespace sql {

std::size_t FimDoTrecho(std::u16string_view texto, std::size_t i) {
  constexpr auto npos = std::u16string_view::npos;
  if (i >= texto.size()) return i;
  char16_t c = texto[i];
  char16_t seguinte = i + 1 < texto.size() ? texto[i + 1] : u'\0';
  std::size_t fim = i;
  // Example: 'it''s' ends at the second quote, so it is read as 'it' and then 's'.
  if (c == u'\'' || c == u'"') {
    fim = texto.find(c, i + 1);
    fim = fim == npos ? texto.size() : fim + 1;
  } else if (c == u'-' && seguinte == u'-') {
    // Searched from i, so the comment stops before the CR or LF, which stays statement text.
    fim = texto.find_first_of(u"\r\n", i);
    if (fim == npos) fim = texto.size();
  } else if (c == u'/' && seguinte == u'*') {
    fim = texto.find(u"*/", i + 2);
    fim = fim == npos ? texto.size() : fim + 2;
  }
  return fim;
}

namespace {

bool EhInicioIdentificador(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }

bool EhIdentificador(char16_t c) { return EhInicioIdentificador(c) || (c >= u'0' && c <= u'9') || c == u'$'; }

// The characters that may start a quoted text, a comment or a marker: ' " - / :
// all below 64, so one mask holds them.
constexpr std::uint64_t kPodemIniciar =
    (1ull << u'\'') | (1ull << u'"') | (1ull << u'-') | (1ull << u'/') | (1ull << u':');

std::size_t ProximoQuePodeIniciar(std::u16string_view texto, std::size_t i) {
  for (; i < texto.size(); ++i) {
    const char16_t c = texto[i];
    // c < 64 keeps the shift in range, since the mask has only 64 bits.
    if (c < 64 && ((kPodemIniciar >> c) & 1u)) return i;
  }
  return std::u16string_view::npos;
}

// Walks texto: poeTexto(stretch) for what is not a marker, in pieces,
// poeMarcador(name) for each marker, in order.
template <typename PoeTexto, typename PoeMarcador>
void Percorre(std::u16string_view texto, PoeTexto&& poeTexto, PoeMarcador&& poeMarcador) {
  std::size_t i = 0;
  while (i < texto.size()) {
    // Only quote and comment starts and colons need a look.
    const std::size_t j = ProximoQuePodeIniciar(texto, i);
    if (j == std::u16string_view::npos) {
      poeTexto(texto.substr(i));
      break;
    }
    poeTexto(texto.substr(i, j - i));
    i = j;
    std::size_t fim = FimDoTrecho(texto, i);
    // fim > i only for a quote or comment start; a '-' or '/' that starts neither, or a ':' not
    // followed by a letter or '_', goes out as one character, so ":1" stays text.
    if (fim > i) {
      poeTexto(texto.substr(i, fim - i));
      i = fim;
    } else if (texto[i] == u':' && i + 1 < texto.size() && EhInicioIdentificador(texto[i + 1])) {
      fim = i + 1;
      while (fim < texto.size() && EhIdentificador(texto[fim])) ++fim;
      poeMarcador(texto.substr(i + 1, fim - i - 1));
      i = fim;
    } else {
      poeTexto(texto.substr(i, 1));
      ++i;
    }
  }
}

}  // namespace

std::u16string TrocaMarcadores(std::u16string_view texto,
                               const std::function<std::u16string(std::size_t, std::u16string_view)>& troca) {
  std::u16string saida;
  saida.reserve(texto.size());
  std::size_t marcadores = 0;
  Percorre(
      texto, [&](std::u16string_view trecho) { saida.append(trecho); },
      [&](std::u16string_view nome) { saida += troca(marcadores++, nome); });
  return saida;
}

std::vector<std::u16string_view> Marcadores(std::u16string_view texto) {
  std::vector<std::u16string_view> nomes;
  Percorre(
      texto, [](std::u16string_view) {}, [&](std::u16string_view nome) { nomes.push_back(nome); });
  return nomes;
}

}  // namespace sql

// Example: O'Brien becomes 'O''Brien'.
std::u16string QuotedStr(const std::u16string& valor) {
  std::u16string r;
  r.reserve(valor.size() + 2);
  r.push_back(u'\'');
  for (char16_t c : valor) {
    r.push_back(c);
    if (c == u'\'') r.push_back(u'\'');
  }
  r.push_back(u'\'');
  return r;
}
