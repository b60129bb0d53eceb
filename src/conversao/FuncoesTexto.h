#pragma once
// The text normalisation functions the converters' rules and the mappers use:
// masks, dates, phones, decimal commas, stray characters, accents, digits,
// natural or legal person. They use no object's state and reach no database;
// TConversao offers them under its own name too.
#include <cstdint>
#include <string>

#include "comum/ConfiguracaoRegional.h"

struct TFuncoesTexto {
  // Left-pads Valor with "0" to Qtd characters; never cuts, never trims.
  static std::u16string StrZero(const std::u16string& Valor, std::int32_t Qtd);
  static std::u16string TiraMascara(const std::u16string& Valor);
  static std::u16string FValidaData(std::u16string& Data);
  // The same, "today" being hoje.
  static std::u16string FValidaData(std::u16string& Data, const regional::DataHora& hoje);
  static std::u16string FValidaTelefone(const std::u16string& Tel);
  static std::u16string FVirgulaPonto(const std::u16string& Valor);
  static std::u16string FRemoveCaracter(const std::u16string& Valor);
  static std::u16string FRetiraAcento(const std::u16string& Valor);
  static std::u16string FRetiraTraco(const std::u16string& Valor);
  static std::u16string FSoNumero(const std::u16string& MNumero);
  static std::u16string FRetornaFJ(const std::u16string& sCNPJ_CPF);
};
