// The data-quality checks and the IBGE table, on any text: the table's reader
// either builds a table or refuses with its error, a lookup answers without
// failing and gives seven digits only for a unique match, folding is stable,
// and a value a check passes has the form the check promises.
//
// Input: one byte of mode. Mode 0: the rest is the text of a table, read and
// searched. Otherwise the rest is text (see Entrada.h) whose parts, split at
// U+001E, are a state followed by the values looked up and checked.
#include <cstdint>
#include <string>

#include "Entrada.h"
#include "conversao/Municipios.h"
#include "comum/Erro.h"
#include "conversao/Qualidade.h"

namespace {

using fuzz::Conta;
using fuzz::SoDigitosAscii;
using fuzz::Visivel;

bool SoBrancos(std::u16string_view s) {
  for (char16_t c : s) {
    if (c > u' ') return false;
  }
  return true;
}

void VerificaBusca(const municipios::TMunicipios& t, const std::u16string& uf, const std::u16string& nome) {
  const municipios::CodigoIbge r = t.Busca(uf, nome);
  if (r.Encontrado()) {
    FUZZ_VERIFICA(r.codigo.size() == 7 && SoDigitosAscii(r.codigo), Visivel(nome) + " -> " + Visivel(r.codigo));
  } else {
    FUZZ_VERIFICA(r.codigo.empty(), Visivel(nome) + " -> " + Visivel(r.codigo));
  }
  const std::u16string dobrado = municipios::Dobra(nome);
  FUZZ_VERIFICA(municipios::Dobra(dobrado) == dobrado, Visivel(nome) + " -> " + Visivel(dobrado));
  FUZZ_VERIFICA(dobrado.size() <= nome.size(), Visivel(nome));
  FUZZ_VERIFICA(dobrado.empty() || (dobrado.front() != u' ' && dobrado.back() != u' '), Visivel(dobrado));
  FUZZ_VERIFICA(dobrado.find(u"  ") == std::u16string::npos, Visivel(dobrado));
  for (char16_t c : dobrado) FUZZ_VERIFICA(!(c >= u'a' && c <= u'z') && (c > u' ' || c == u' '), Visivel(dobrado));
  // The folded name is the name, as far as the table can tell.
  const municipios::CodigoIbge d = t.Busca(uf, dobrado);
  FUZZ_VERIFICA(d.correspondencia == r.correspondencia && d.codigo == r.codigo, Visivel(nome));
}

void VerificaChecagens(const std::u16string& v) {
  std::size_t digitos = 0;
  for (char16_t c = u'0'; c <= u'9'; ++c) digitos += Conta(v, c);
  const qualidade::Verificacao doc = qualidade::VerificaCpfCnpj(v);
  FUZZ_VERIFICA(doc.Ok() == doc.motivo.empty(), Visivel(v));
  if (doc.Ok()) FUZZ_VERIFICA(digitos == 0 || digitos == 11 || digitos == 14, Visivel(v));
  if (qualidade::VerificaCep(v).Ok()) FUZZ_VERIFICA(SoBrancos(v) || (v.size() == 8 && SoDigitosAscii(v)), Visivel(v));
  if (qualidade::VerificaEstado(v).Ok()) FUZZ_VERIFICA(SoBrancos(v) || qualidade::UnidadeFederativa(v), Visivel(v));
  if (qualidade::VerificaEmail(v).Ok() && !SoBrancos(v)) {
    const std::size_t arroba = v.find(u'@');
    FUZZ_VERIFICA(Conta(v, u'@') == 1 && arroba > 0, Visivel(v));
    FUZZ_VERIFICA(v.find_first_of(u",; \t\r\n") == std::u16string::npos, Visivel(v));
    FUZZ_VERIFICA(v.find(u'.', arroba) != std::u16string::npos && v.back() != u'.', Visivel(v));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  fuzz::Entrada e(dados, tamanho);
  if (e.Byte() % 8 == 0) {
    try {
      const municipios::TMunicipios t(e.Resto());
      VerificaBusca(t, u"MG", u"SAO JOAO");
    } catch (const comum::Erro&) {
      // A malformed table is refused with its line: that is all it may do.
    }
    return 0;
  }
  const std::vector<std::u16string> partes = fuzz::Partes(e.Texto());
  const municipios::TMunicipios& tabela = municipios::TMunicipios::Tabela();
  for (const std::u16string& p : partes) {
    VerificaBusca(tabela, partes[0], p);
    VerificaChecagens(p);
  }
  return 0;
}
