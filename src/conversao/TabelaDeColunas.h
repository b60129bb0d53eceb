#pragma once
// The columns of a destination table as its converter holds them: one table
// per converter (CIDADES, CLIENTE, COMPCLIE, FORNECE), written with
// designated initializers, each column naming its place, its member, its
// setter, the rule the setter applies and what the reset gives it. The
// setters (Atribui), the reset (Reinicia) and the values a row gives the
// writer (Valores) walk the table, so a column is described in one place
// only.
//
// The writer knows a table only by its description (TabelaDoDestino: its
// name, the columns' names and kinds, the insert's fixed stretches) and a row
// only by its values (LinhaDoDestino); the insert's text is built from them
// by one function (MontaInsert), its values written into the text or as
// markers (IValores). Nothing here reaches a database.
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

#include "comum/ConfiguracaoRegional.h"
#include "conversao/RegraDeCorte.h"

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

// A column as the statements see it: no member, no setter.
struct Descricao {
  // As written in the insert's column list (and its marker's name).
  const char16_t* nome = nullptr;
  Tipo tipo = Tipo::Texto;
  // The text constant a Constante column writes.
  const char16_t* constante = nullptr;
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
  constexpr Descricao Descreve() const { return {nome, tipo, constante}; }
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

// The date a converter's rules take for today: its own when it has one (the
// run's, set once), the workstation's otherwise.
template <typename Conversor>
const regional::DataHora* HojeDe(const Conversor& objeto) {
  if constexpr (requires { objeto.Hoje(); }) {
    return objeto.Hoje();
  } else {
    return nullptr;
  }
}

// valor, normalised by the rule of the column at `indice` of the
// converter's table (Conversor::Colunas()), into its member.
template <typename Conversor>
void Atribui(Conversor& objeto, std::size_t indice, const std::u16string& valor) {
  const Coluna<Conversor>& c = Conversor::Colunas()[indice];
  c.regra.Aplica(valor, objeto.*c.membro, HojeDe(objeto));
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
      c.regra.Aplica(c.inicial, objeto.*c.membro, HojeDe(objeto));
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

// How a table's insert takes its values.
enum class Marcadores : char {
  // Built with the values, one per value (":V1"...); the statement also has
  // a form with its values written into the text.
  Numerados,
  // One per column, named after it with a prefix (":CODCIDADE"), bound by the
  // column's kind: the same text for every row.
  PeloNome,
};

// A destination table as the writer writes it: its name, the insert's fixed
// stretches, how it takes its values and its columns in the insert's order.
struct TabelaDoDestino {
  std::u16string_view nome;
  FormaDoInsert forma;
  Marcadores marcadores = Marcadores::Numerados;
  // For PeloNome: what comes before each column's name in its marker.
  std::u16string_view prefixo;
  std::vector<Descricao> colunas;
  // For PeloNome: the insert's text, the same for every row.
  std::u16string insertPeloNome;
};

// The description of a table; for PeloNome, with its insert's text.
TabelaDoDestino Destino(std::u16string_view nome, const FormaDoInsert& forma, Marcadores marcadores,
                        std::u16string_view prefixo, std::vector<Descricao> colunas);

// The place of the column named nome in tabela (its size when there is none).
template <typename Conversor>
std::size_t IndiceDe(Tabela<Conversor> tabela, std::u16string_view nome) {
  for (std::size_t i = 0; i < tabela.size(); ++i) {
    if (nome == tabela[i].nome) return i;
  }
  return tabela.size();
}

// The description of a converter's table.
template <typename Conversor>
std::vector<Descricao> Descreve(Tabela<Conversor> tabela) {
  std::vector<Descricao> d;
  d.reserve(tabela.size());
  for (const Coluna<Conversor>& c : tabela) d.push_back(c.Descreve());
  return d;
}

// One destination row as a mapper gives it to the writer: its table and one
// value per column, in the table's order, as the converter holds it (a
// number as written, with "."; a Constante's value is not used).
struct LinhaDoDestino {
  const TabelaDoDestino* tabela = nullptr;
  std::vector<std::u16string> valores;
};

// The values of objeto, one per column of its table, in the table's order.
template <typename Conversor>
std::vector<std::u16string> Valores(const Conversor& objeto, Tabela<Conversor> tabela) {
  std::vector<std::u16string> v;
  v.reserve(tabela.size());
  for (const Coluna<Conversor>& c : tabela) {
    if (c.tipo == Tipo::Numero) {
      v.push_back(regional::FormataReal(objeto.*c.membroNumero, u'.'));
    } else if (c.membro) {
      v.push_back(objeto.*c.membro);
    } else {
      v.emplace_back();
    }
  }
  return v;
}

// The values of one statement as its text is built: written into the text,
// or as markers whose values are bound when it runs.
class IValores {
 public:
  virtual ~IValores() = default;
  // A text value.
  virtual std::u16string Texto(const std::u16string& valor) = 0;
  // The value of coluna ("cliente.codcidade"): NULL when it is empty and the
  // column takes an empty value as NULL, a text otherwise.
  virtual std::u16string TextoDe(std::u16string_view coluna, const std::u16string& valor) = 0;
  // A value written as it is (a number).
  virtual std::u16string Numero(const std::u16string& valor) = 0;
  // No value (NULL).
  virtual std::u16string Nulo() = 0;
  // Whether an empty date of coluna is written as NULL rather than leaving
  // its column out of the insert.
  virtual bool NuloPorVazio(std::u16string_view coluna) const = 0;
};

// Every value written into the text: quoted with its inner quotes doubled,
// a number as it is; no column takes an empty value as NULL.
class ValoresNoTexto : public IValores {
 public:
  std::u16string Texto(const std::u16string& valor) override;
  std::u16string TextoDe(std::u16string_view coluna, const std::u16string& valor) override;
  std::u16string Numero(const std::u16string& valor) override { return valor; }
  std::u16string Nulo() override { return u"NULL"; }
  bool NuloPorVazio(std::u16string_view) const override { return false; }
};

// The insert's text: the columns' names and values in the table's order,
// separated by ", "; a Data, Marca or Constante column's name follows a
// blank, and a Marca's value a bare comma. valor(i) gives the value of
// column i as written, or nothing to leave the column out.
template <typename Valor>
std::u16string MontaInsert(const FormaDoInsert& forma, std::span<const Descricao> tabela, Valor&& valor) {
  std::u16string nomes;
  nomes.reserve(2048);
  nomes.append(forma.abre);
  std::u16string valores;
  valores.reserve(1024);
  const char16_t* separador = nullptr;
  for (std::size_t i = 0; i < tabela.size(); ++i) {
    const Descricao& c = tabela[i];
    std::optional<std::u16string> v = valor(i);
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
std::u16string InsertComMarcadores(const FormaDoInsert& forma, std::span<const Descricao> tabela,
                                   std::u16string_view prefixo);

// A column's value as an insert built through V writes it (quoted or as a
// marker): nothing for an empty Data left out of the insert (see
// IValores::NuloPorVazio).
std::optional<std::u16string> ValorNoInsert(const Descricao& c, const std::u16string& valor, IValores& V);

// The insert of a row, its values written through V.
std::u16string Insert(const TabelaDoDestino& tabela, const std::vector<std::u16string>& valores, IValores& V);

// A short date (dd/mm/yyyy) as the workstation reads it; a time part is not
// a date. Raises for a text that is no date.
regional::DataHora LeDataCurta(const std::u16string& valor);

}  // namespace colunas
