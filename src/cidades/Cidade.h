#pragma once
// TConverteCidades: the values of one city and their row in CIDADES.
#include <string>
#include <vector>

#include "conversao/TabelaDeColunas.h"

class TConverteCidades {
 public:
  // Every value empty.
  TConverteCidades();

  // Each setter applies its column's rule (Colunas()): a cut, and for the
  // code the zeros.
  const std::u16string& CodCidade() const { return MCodCidade; }
  // First 5 characters, zero-padded to 5.
  void SetCodCidade(const std::u16string& Value);
  const std::u16string& Cidade() const { return MCidade; }
  // First 30 characters.
  void SetCidade(const std::u16string& Value);
  const std::u16string& Estado() const { return MEstado; }
  // First 2 characters.
  void SetEstado(const std::u16string& Value);
  const std::u16string& CodMunicipio() const { return MCodMunicipio; }
  // First 7 characters.
  void SetCodMunicipio(const std::u16string& Value);

  // One column of CIDADES: its name, which is also its parameter's, its
  // member and its setter's rule. The insert's text, its binding and the
  // reset walk the table.
  using Coluna = colunas::Coluna<TConverteCidades>;
  // Every column of the insert, in its order.
  static colunas::Tabela<TConverteCidades> Colunas();

  // CIDADES as the writer writes it: its insert binds a marker per column.
  static const colunas::TabelaDoDestino& Destino();
  // The insert statement text, with its named parameters.
  static const char16_t* TextoInsert();
  // The row of the current values, for the writer.
  colunas::LinhaDoDestino Linha() const { return {&Destino(), colunas::Valores(*this, Colunas())}; }

 private:
  // Every value empty.
  void PLimpaDados();

  std::u16string MCodCidade;
  std::u16string MCidade;
  std::u16string MEstado;
  std::u16string MCodMunicipio;
};
