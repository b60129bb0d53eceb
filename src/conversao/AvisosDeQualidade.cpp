/*
 * Appends a mapped row's data-quality warnings to the caller's list, and never changes the values
 * themselves. The register values pass through Verifica, which appends a warning only when a check
 * fails and keeps that check's reason. The city checks ask the IBGE municipality table and append
 * a warning unless the lookup reports the city found. Their reason is picked by SemIbge from how
 * the lookup matched.
 */
#include "conversao/AvisosDeQualidade.h"

#include "comum/Texto.h"
#include "conversao/Municipios.h"

namespace qualidade {

namespace {

void Verifica(AvisosDaLinha& r, Aviso tipo, std::u16string_view coluna, const std::u16string& valor, Verificacao v) {
  if (!v.Ok()) r.push_back({tipo, coluna, valor, v.motivo});
}

std::u16string_view SemIbge(municipios::Correspondencia c) {
  switch (c) {
    case municipios::Correspondencia::Nenhuma:
      return u"cidade sem correspondência na tabela de municípios do IBGE";
    case municipios::Correspondencia::Ambigua:
      return u"cidade ambígua na tabela de municípios do IBGE";
    case municipios::Correspondencia::Unica:
      break;
  }
  // Unica breaks out of the switch to this text, and so does any value outside the three cases.
  return u"cidade única na tabela de municípios do IBGE";
}

}  // namespace

void AvisaDoCadastro(AvisosDaLinha& r, const ColunasDoCadastro& colunas, const std::u16string& cgcCpf,
                     const std::u16string& cep, const std::u16string& estado, const std::u16string& email) {
  Verifica(r, Aviso::CpfCnpj, colunas.cgcCpf, cgcCpf, VerificaCpfCnpj(cgcCpf));
  Verifica(r, Aviso::Cep, colunas.cep, cep, VerificaCep(cep));
  Verifica(r, Aviso::Estado, colunas.estado, estado, VerificaEstado(estado));
  Verifica(r, Aviso::Email, colunas.email, email, VerificaEmail(email));
}

void CidadeSemIbge(AvisosDaLinha& r, const std::u16string& codigo, const std::u16string& cidade,
                   const std::u16string& estado) {
  // The state and city go to the lookup as given, not upper-cased as CidadeDoCadastro does.
  const municipios::CodigoIbge ibge = municipios::TMunicipios::Tabela().Busca(estado, cidade);
  if (ibge.Encontrado()) return;
  // The value reads, for example, "123 SAO PAULO / SP" for codigo "123", cidade "SAO PAULO" and
  // estado "SP".
  r.push_back({Aviso::CidadeSemIbge, u"CIDADES.CODMUNICIPIO", codigo + u" " + cidade + u" / " + estado,
               SemIbge(ibge.correspondencia)});
}

void CidadeDoCadastro(AvisosDaLinha& r, std::u16string_view coluna, const std::u16string& cidade,
                      const std::u16string& estado) {
  // A blank or all-space city gives no warning, but the name looked up is the untrimmed one.
  if (texto::Trim(cidade).empty()) return;
  // The legacy abbreviation of Belo Horizonte is the city the lookup gives it.
  const std::u16string nome = cidade == u"BHTE" ? std::u16string(u"BELO HORIZONTE") : texto::UpperCase(cidade);
  const municipios::CodigoIbge ibge = municipios::TMunicipios::Tabela().Busca(texto::UpperCase(estado), nome);
  if (ibge.Encontrado()) return;
  r.push_back({Aviso::CidadeSemIbge, coluna, nome + u" / " + texto::UpperCase(estado), SemIbge(ibge.correspondencia)});
}

}  // namespace qualidade
