#pragma once
// The conversion of RECDB004 into CLIENTE and COMPCLIE: the source columns it
// reads and the mapper that turns each row into a client with its complement
// (or leaves out a client without a name), naming the city its three
// addresses need.
#include "conversao/LinhaMapeada.h"

namespace clientes {

extern const mapeamento::ConversaoDeTabela kConversao;

}  // namespace clientes
