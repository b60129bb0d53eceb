#pragma once
// TConverteCompClie: the complement row (COMPCLIE) of one client: references,
// user, release date and the address used on invoices.
#include <string>
#include <vector>

#include "conversao/TabelaDeColunas.h"

class TConverteCompClie {
 public:
  // Starts with the reset values.
  TConverteCompClie();

  // The values reach the database as parameters, so no setter touches quotes.
  const std::u16string& Codcliente() const { return FCodcliente; }
  void SetCodcliente(const std::u16string& Value);
  const std::u16string& RefComerciais() const { return FRefComerciais; }
  void SetRefComerciais(const std::u16string& Value);
  const std::u16string& RefBancarias() const { return FRefBancarias; }
  void SetRefBancarias(const std::u16string& Value);
  const std::u16string& Usuario() const { return FUsuario; }
  void SetUsuario(const std::u16string& Value);
  // A date in the short date format (dd/mm/yyyy).
  const std::u16string& Data_lib() const { return FData_lib; }
  void SetData_lib(const std::u16string& Value);
  const std::u16string& EnderecoNfe() const { return FEnderecoNfe; }
  void SetEnderecoNfe(const std::u16string& Value);
  const std::u16string& NumeroNfe() const { return FNumeroNfe; }
  void SetNumeroNfe(const std::u16string& Value);
  const std::u16string& ComplementoNfe() const { return FComplementoNfe; }
  void SetComplementoNfe(const std::u16string& Value);

  // One column of COMPCLIE: its name (its parameter is P and the name), its
  // member, whether it is a date (bound as a date read from the short date
  // text) or a text, its setter's rule and the value LimpaVariavel gives it.
  using Coluna = colunas::Coluna<TConverteCompClie>;
  // Every column of the insert, in its order.
  static colunas::Tabela<TConverteCompClie> Colunas();

  // COMPCLIE as the writer writes it: its insert binds a marker per column,
  // the release date as a date (a Data_lib that is no date fails the row).
  static const colunas::TabelaDoDestino& Destino();
  // The insert statement text, with its named parameters.
  static const char16_t* TextoInsert();
  // The row of the current values, for the writer.
  colunas::LinhaDoDestino Linha() const { return {&Destino(), colunas::Valores(*this, Colunas())}; }
  // Every value empty, Data_lib "01/01/1900".
  void LimpaVariavel();

 private:
  std::u16string FCodcliente;
  std::u16string FRefComerciais;
  std::u16string FRefBancarias;
  std::u16string FUsuario;
  std::u16string FData_lib;
  std::u16string FEnderecoNfe;
  std::u16string FNumeroNfe;
  std::u16string FComplementoNfe;
};
