#pragma once
// The stretches of a statement text that are not statement: quoted text
// ('...' or "...", a doubled quote read as two stretches that touch) and
// comments. Line breaks and parameter markers inside them belong to them.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sql {

// The end (one past the last character) of the quoted text or comment that
// starts at position i of texto, or i itself when none starts there. A
// "--" comment ends before its line break; an unclosed one runs to the end.
std::size_t FimDoTrecho(std::u16string_view texto, std::size_t i);

// The text with every parameter marker (":NAME") outside quoted text and
// comments replaced by troca(its position among the markers from 0, NAME).
std::u16string TrocaMarcadores(std::u16string_view texto,
                               const std::function<std::u16string(std::size_t, std::u16string_view)>& troca);

// The names of texto's parameter markers outside quoted text and comments,
// in order (views into texto).
std::vector<std::u16string_view> Marcadores(std::u16string_view texto);

// The column list and the marker list of an insert, from the names (member
// `nome`) of colunas: "A, B" and ":PA, :PB" for prefixo u":P".
template <typename Colunas>
std::pair<std::u16string, std::u16string> ListasDoInsert(const Colunas& colunas, std::u16string_view prefixo) {
  std::pair<std::u16string, std::u16string> listas;
  for (const auto& c : colunas) {
    if (!listas.first.empty()) {
      listas.first += u", ";
      listas.second += u", ";
    }
    listas.first += c.nome;
    listas.second += std::u16string(prefixo) + c.nome;
  }
  return listas;
}

}  // namespace sql

// A text quoted for a statement: single quotes around it, every inner single
// quote doubled.
std::u16string QuotedStr(const std::u16string& valor);
