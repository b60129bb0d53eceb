#pragma once
// The conversion of RECDB001 into CIDADES: the source columns it reads and the
// mapper that turns each row into a city of Minas Gerais, with its IBGE code
// when the run asks for them.
#include "conversao/LinhaMapeada.h"

namespace cidades {

extern const mapeamento::ConversaoDeTabela kConversao;

}  // namespace cidades
