#pragma once
// The conversion of PAGDB003 into FORNECE: the source columns it reads and the
// mapper that turns each row into a supplier (or leaves out one without a
// name), naming the city it needs.
#include "conversao/LinhaMapeada.h"

namespace fornecedores {

extern const mapeamento::ConversaoDeTabela kConversao;

}  // namespace fornecedores
