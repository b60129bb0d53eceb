/*
 * Describes CIDADES once, as a table of four text columns, each with its member, setter and rule,
 * and every other method reads that table. The constructor resets through it, each setter passes
 * its enum place to colunas::Atribui, and Destino builds the insert with a named marker per
 * column. The enum has to follow the table's order, which the static_assert checks through
 * EmOrdem.
 */
#include "cidades/Cidade.h"

#include <array>

namespace {

using namespace regra;

// The columns' places in the table, for their setters.
enum Indice : std::size_t { kCodCidade, kCidade, kEstado, kCodMunicipio, kQuantas };

}  // namespace

TConverteCidades::TConverteCidades() { PLimpaDados(); }

// A static constexpr array, built at compile time, so every call gets the same table.
colunas::Tabela<TConverteCidades> TConverteCidades::Colunas() {
  using C = TConverteCidades;
  // No trim, no case change, nothing removed: the values are bound, so quotes
  // need no care.
  static constexpr std::array<Coluna, kQuantas> tabela = {{
      {.indice = kCodCidade,
       .nome = u"CODCIDADE",
       .membro = &C::MCodCidade,
       .set = &C::SetCodCidade,
       .regra = SoPassos({Corta(5), Zeros(5)}),
       .inicial = u""},
      {.indice = kCidade,
       .nome = u"CIDADE",
       .membro = &C::MCidade,
       .set = &C::SetCidade,
       .regra = SoPassos({Corta(30)}),
       .inicial = u""},
      {.indice = kEstado,
       .nome = u"ESTADO",
       .membro = &C::MEstado,
       .set = &C::SetEstado,
       .regra = SoPassos({Corta(2)}),
       .inicial = u""},
      {.indice = kCodMunicipio,
       .nome = u"CODMUNICIPIO",
       .membro = &C::MCodMunicipio,
       .set = &C::SetCodMunicipio,
       .regra = SoPassos({Corta(7)}),
       .inicial = u""},
  }};
  // Stops the build when EmOrdem rejects the table, since each setter passes its enum value as the
  // row's place.
  static_assert(colunas::EmOrdem(tabela));
  return tabela;
}

// Uses Reinicio::Direto, where TConverteCliente uses PelaRegra; every row here gives an empty
// inicial.
void TConverteCidades::PLimpaDados() { colunas::Reinicia(*this, Colunas(), colunas::Reinicio::Direto); }

void TConverteCidades::SetCodCidade(const std::u16string& Value) { colunas::Atribui(*this, kCodCidade, Value); }
void TConverteCidades::SetCidade(const std::u16string& Value) { colunas::Atribui(*this, kCidade, Value); }
void TConverteCidades::SetEstado(const std::u16string& Value) { colunas::Atribui(*this, kEstado, Value); }
void TConverteCidades::SetCodMunicipio(const std::u16string& Value) { colunas::Atribui(*this, kCodMunicipio, Value); }

// Built on the first call and kept; markers are PeloNome with the prefix ":", taken from the names
// the rows give.
const colunas::TabelaDoDestino& TConverteCidades::Destino() {
  static const colunas::TabelaDoDestino tabela =
      colunas::Destino(u"CIDADES", colunas::FormaDoInsert{u"INSERT INTO CIDADES (", u")VALUES (", u"); "},
                       colunas::Marcadores::PeloNome, u":", colunas::Descreve(Colunas()));
  return tabela;
}

// Points into the static Destino table, so the text stays valid after the call returns.
const char16_t* TConverteCidades::TextoInsert() { return Destino().insertPeloNome.c_str(); }
