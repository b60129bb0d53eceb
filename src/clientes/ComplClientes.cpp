/*
 * Holds one COMPCLIE row as eight text fields and describes them to the column library through one
 * static table of columns. Each setter passes its value to colunas::Atribui with its Indice, and
 * the table pairs that index with the column's rule, member and initial value. Destino builds the
 * insert from the same table, with named markers prefixed :P, and TextoInsert and Linha read from
 * it. LimpaVariavel resets every field through the table, so the constructor and each new row
 * start from the table's initial values.
 */
#include "clientes/ComplClientes.h"

#include <array>

namespace {

using namespace regra;

// The columns' places in the table, for their setters.
enum Indice : std::size_t {
  // Enumerators follow the insert's column order; kQuantas is not a column but the count that
  // sizes the table.
  kCodcliente,
  kRefComerciais,
  kRefBancarias,
  kUsuario,
  kData_lib,
  kEnderecoNfe,
  kNumeroNfe,
  kComplementoNfe,
  kQuantas,
};

}  // namespace

// The initial values come from the table, so LimpaVariavel, not the member declarations, is what
// gives Data_lib its date.
TConverteCompClie::TConverteCompClie() { LimpaVariavel(); }

// Every setter goes through Atribui with its own index, so it gets whatever rule that index's
// table entry holds; an index and its entry must change together.
void TConverteCompClie::SetCodcliente(const std::u16string& Value) { colunas::Atribui(*this, kCodcliente, Value); }
void TConverteCompClie::SetRefComerciais(const std::u16string& Value) {
  colunas::Atribui(*this, kRefComerciais, Value);
}
void TConverteCompClie::SetRefBancarias(const std::u16string& Value) { colunas::Atribui(*this, kRefBancarias, Value); }
void TConverteCompClie::SetUsuario(const std::u16string& Value) { colunas::Atribui(*this, kUsuario, Value); }
void TConverteCompClie::SetData_lib(const std::u16string& Value) { colunas::Atribui(*this, kData_lib, Value); }
void TConverteCompClie::SetEnderecoNfe(const std::u16string& Value) { colunas::Atribui(*this, kEnderecoNfe, Value); }
void TConverteCompClie::SetNumeroNfe(const std::u16string& Value) { colunas::Atribui(*this, kNumeroNfe, Value); }
void TConverteCompClie::SetComplementoNfe(const std::u16string& Value) {
  colunas::Atribui(*this, kComplementoNfe, Value);
}

// The array is a function-local static constexpr, so it is built once and every call returns a
// Tabela over that same table.
colunas::Tabela<TConverteCompClie> TConverteCompClie::Colunas() {
  using C = TConverteCompClie;
  using colunas::Tipo;
  static constexpr std::array<Coluna, kQuantas> tabela = {{
      // Padded again: a client code that lost a mask character comes back to 8.
      {.indice = kCodcliente,
       .nome = u"CODCLIENTE",
       .membro = &C::FCodcliente,
       .set = &C::SetCodcliente,
       .regra = SoPassos({Apara(), Corta(8), Zeros(8)}),
       .inicial = u""},
      {.indice = kRefComerciais,
       .nome = u"REFCOMERCIAIS",
       .membro = &C::FRefComerciais,
       .set = &C::SetRefComerciais,
       .inicial = u""},
      {.indice = kRefBancarias,
       .nome = u"REFBANCARIAS",
       .membro = &C::FRefBancarias,
       .set = &C::SetRefBancarias,
       .inicial = u""},
      {.indice = kUsuario,
       .nome = u"USUARIO",
       .membro = &C::FUsuario,
       .set = &C::SetUsuario,
       .regra = SoPassos({Corta(10)}),
       .inicial = u""},
      {.indice = kData_lib,
       .nome = u"DATA_LIB",
       .tipo = Tipo::DataCurta,
       .membro = &C::FData_lib,
       .set = &C::SetData_lib,
       .regra = SoPassos({Corta(10)}),
       .inicial = u"01/01/1900"},
      {.indice = kEnderecoNfe,
       .nome = u"ENDERECONFE",
       .membro = &C::FEnderecoNfe,
       .set = &C::SetEnderecoNfe,
       .regra = SoPassos({Corta(60)}),
       .inicial = u""},
      {.indice = kNumeroNfe,
       .nome = u"NUMERONFE",
       .membro = &C::FNumeroNfe,
       .set = &C::SetNumeroNfe,
       .regra = SoPassos({Corta(5)}),
       .inicial = u""},
      {.indice = kComplementoNfe,
       .nome = u"COMPLEMENTONFE",
       .membro = &C::FComplementoNfe,
       .set = &C::SetComplementoNfe,
       .regra = SoPassos({Corta(60)}),
       .inicial = u""},
  }};
  // Checked at compile time: a table that EmOrdem rejects does not build.
  static_assert(colunas::EmOrdem(tabela));
  return tabela;
}

// Built on the first call from Colunas() and reused afterwards, so later edits to the table reach
// the insert only through this first build.
const colunas::TabelaDoDestino& TConverteCompClie::Destino() {
  static const colunas::TabelaDoDestino tabela =
      colunas::Destino(u"COMPCLIE", colunas::FormaDoInsert{u"INSERT INTO COMPCLIE ( ", u") VALUES (", u") "},
                       colunas::Marcadores::PeloNome, u":P", colunas::Descreve(Colunas()));
  return tabela;
}

// The pointer is into the static Destino table's string, so it stays valid after any
// TConverteCompClie is gone.
const char16_t* TConverteCompClie::TextoInsert() { return Destino().insertPeloNome.c_str(); }

// Runs in the constructor and again before each mapped row, so no value of an earlier row survives
// into the next.
void TConverteCompClie::LimpaVariavel() { colunas::Reinicia(*this, Colunas(), colunas::Reinicio::Direto); }
