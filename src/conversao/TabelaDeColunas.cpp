#include "conversao/TabelaDeColunas.h"

#include "comum/Erro.h"
#include "comum/Texto.h"

namespace colunas {

regional::DataHora LeDataCurta(const std::u16string& valor) {
  const std::optional<regional::DataHora> d = regional::LeDataHora(valor);
  if (!d || texto::Contem(texto::Trim(valor), u' ')) {
    throw comum::Erro(u"''" + valor + u"'' is not a valid date");
  }
  return *d;
}

}  // namespace colunas
