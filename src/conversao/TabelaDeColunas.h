#pragma once
// The columns of a destination table as its converter writes them: one table
// per converter (CIDADES, CLIENTE, COMPCLIE, FORNECE), written with
// designated initializers, each column naming its place, its member, its
// setter, the rule the setter applies and what the reset gives it. The
// setters (Atribui), the reset (Reinicia), the insert's text (MontaInsert)
// and the binding of its markers (Vincula) all walk the table, so a column is
// described in one place only.
//
// A converter declares its columns' places as an enumeration ending in
// kQuantas and builds its table as a constant array of that size; the build
// fails when a column is missing or out of its place (EmOrdem).
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "banco/IBQuery.h"
#include "comum/ConfiguracaoRegional.h"
#include "conversao/ColunasDoDestino.h"
#include "conversao/RegraDeCorte.h"
#include "conversao/classConversao.h"

namespace colunas {

// How the statements write a column's value.
enum class Tipo : char {
  Texto,      // the member, quoted (or bound as a text)
  Numero,     // the number member, unquoted, "." for decimals
  Data,       // the member, quoted; an empty one is left out of the insert
              // and set to NULL by the update
  Marca,      // a one-letter flag from the member, followed by a bare comma
  Constante,  // always the text constant, whatever the member holds
  DataCurta,  // the member, a short date (dd/mm/yyyy), bound as a date
};

template <typename Conversor>
struct Coluna {
  using Tipo = colunas::Tipo;
  // Its place in the table, as the converter's enumeration names it.
  std::size_t indice = 0;
  // As written in the insert's column list (and its marker's name).
  const char16_t* nome = nullptr;
  Tipo tipo = Tipo::Texto;
  std::u16string Conversor::*membro = nullptr;
  double Conversor::*membroNumero = nullptr;
  void (Conversor::*set)(const std::u16string&) = nullptr;
  // How the setter normalises the value it is given.
  TRegraDeCorte regra = regra::Intacto();
  // What the reset gives the column; nullptr keeps its value.
  const char16_t* inicial = nullptr;
  // For an update: the name when it is written otherwise there, the value it
  // writes instead of the member's (a Constante writes it in both
  // statements), and whether the column is the key (the condition, not an
  // assignment).
  const char16_t* nomeNaAtualizacao = nullptr;
  const char16_t* constante = nullptr;
  bool chave = false;

  const char16_t* NomeNaAtualizacao() const { return nomeNaAtualizacao ? nomeNaAtualizacao : nome; }
};

template <typename Conversor>
using Tabela = std::span<const Coluna<Conversor>>;

// Whether every column stands at the place its index names, and every place
// has its column: the setters find their column by the index.
template <typename Conversor, std::size_t N>
constexpr bool EmOrdem(const std::array<Coluna<Conversor>, N>& tabela) {
  for (std::size_t i = 0; i < N; ++i) {
    if (tabela[i].indice != i || tabela[i].nome == nullptr) return false;
  }
  return true;
}

// valor, normalised by the rule of the column at `indice` of the
// converter's table (Conversor::Colunas()), into its member.
template <typename Conversor>
void Atribui(Conversor& objeto, std::size_t indice, const std::u16string& valor) {
  const Coluna<Conversor>& c = Conversor::Colunas()[indice];
  c.regra.Aplica(valor, objeto.*c.membro);
}

// How the reset gives a column its initial value: as it stands, or through
// the column's rule (which may pad or date it).
enum class Reinicio : char { Direto, PelaRegra };

// Every column with an initial value back to it; the others keep theirs.
template <typename Conversor>
void Reinicia(Conversor& objeto, Tabela<Conversor> tabela, Reinicio modo) {
  for (const Coluna<Conversor>& c : tabela) {
    if (!c.inicial || !c.membro) continue;
    if (modo == Reinicio::PelaRegra) {
      c.regra.Aplica(c.inicial, objeto.*c.membro);
    } else {
      objeto.*c.membro = c.inicial;
    }
  }
}

// The fixed stretches of an insert's text: before the first column's name,
// between the last name and the first value, after the last value.
struct FormaDoInsert {
  std::u16string_view abre;
  std::u16string_view meio;
  std::u16string_view fecha;
};

// The insert's text: the columns' names and values in the table's order,
// separated by ", "; a Data, Marca or Constante column's name follows a
// blank, and a Marca's value a bare comma. valor(coluna) gives each value as
// written, or nothing to leave the column out.
template <typename Conversor, typename Valor>
std::u16string MontaInsert(const FormaDoInsert& forma, Tabela<Conversor> tabela, Valor&& valor) {
  std::u16string nomes;
  nomes.reserve(2048);
  nomes.append(forma.abre);
  std::u16string valores;
  valores.reserve(1024);
  const char16_t* separador = nullptr;
  for (const Coluna<Conversor>& c : tabela) {
    std::optional<std::u16string> v = valor(c);
    if (!v) continue;
    if (separador) {
      nomes.append(u", ");
      valores.append(separador);
    }
    if (c.tipo == Tipo::Data || c.tipo == Tipo::Marca || c.tipo == Tipo::Constante) nomes.push_back(u' ');
    nomes.append(c.nome);
    valores.append(*v);
    separador = c.tipo == Tipo::Marca ? u"," : u", ";
  }
  nomes.append(forma.meio).append(valores).append(forma.fecha);
  return nomes;
}

// The text of an insert whose values are markers named after the columns,
// with prefixo (":" gives ":CODCIDADE").
template <typename Conversor>
std::u16string InsertComMarcadores(const FormaDoInsert& forma, Tabela<Conversor> tabela, std::u16string_view prefixo) {
  return MontaInsert<Conversor>(forma, tabela, [prefixo](const Coluna<Conversor>& c) {
    return std::optional<std::u16string>(std::u16string(prefixo) + c.nome);
  });
}

// A column's value as an insert built through V writes it (quoted or as a
// marker): nothing for an empty Data left out of the insert (see
// TValoresDoComando::NuloPorVazio).
template <typename Conversor>
std::optional<std::u16string> ValorNoInsert(const Conversor& objeto, const Coluna<Conversor>& c, TValoresDoComando& V) {
  switch (c.tipo) {
    case Tipo::Numero:
      return V.Numero(regional::FormataReal(objeto.*c.membroNumero, u'.'));
    case Tipo::Data: {
      const std::u16string& valor = objeto.*c.membro;
      if (valor.empty()) {
        if (!V.NuloPorVazio(c.nome)) return std::nullopt;
        return V.Nulo();
      }
      return V.Texto(valor);
    }
    case Tipo::Constante:
      return std::u16string(c.constante);
    case Tipo::Texto:
    case Tipo::Marca:
    case Tipo::DataCurta:
      break;
  }
  return V.TextoDe(c.nome, objeto.*c.membro);
}

// A short date (dd/mm/yyyy) as the workstation reads it; a time part is not
// a date. Raises for a text that is no date.
regional::DataHora LeDataCurta(const std::u16string& valor);

// The values of objeto bound to the markers of query's statement, in the
// table's order: an empty text in one of nulas as NULL, a short date as a
// date. The texts first, so a value that is no date fails after them.
template <typename Conversor>
void Vincula(const Conversor& objeto, Tabela<Conversor> tabela, TIBQuery& query,
             const std::vector<std::u16string>& nulas) {
  for (std::size_t i = 0; i < tabela.size(); ++i) {
    const Coluna<Conversor>& c = tabela[i];
    if (c.tipo == Tipo::DataCurta) continue;
    TParam& p = query.Params(static_cast<int>(i));
    const std::u16string& valor = objeto.*c.membro;
    if (valor.empty() && EstaEntre(c.nome, nulas)) {
      p.Clear();
    } else {
      p.SetAsString(valor);
    }
  }
  for (std::size_t i = 0; i < tabela.size(); ++i) {
    const Coluna<Conversor>& c = tabela[i];
    if (c.tipo == Tipo::DataCurta) query.Params(static_cast<int>(i)).SetAsDate(LeDataCurta(objeto.*c.membro));
  }
}

}  // namespace colunas
