#include "cidades/MapeiaCidades.h"

#include <array>

#include "cidades/Cidade.h"
#include "conversao/Municipios.h"

namespace cidades {

namespace {

// The source columns, in the statement's order.
enum Coluna : std::size_t { kCodigo, kDescricao };

constexpr std::array<const char16_t*, 2> kColunas = {u"CODIGO", u"DESCRICAO"};

constexpr mapeamento::Esvaziamento kEsvaziar[] = {{u"CIDADES", u"DELETE FROM CIDADES"}};

class TMapeadorDeCidades : public mapeamento::IMapeador {
 public:
  explicit TMapeadorDeCidades(const mapeamento::OpcoesDoMapeamento& opcoes) : opcoes_(opcoes) {}

  void Mapeia(const std::vector<std::u16string>& o, mapeamento::LinhaMapeada& m) override {
    m.Limpa();
    // The converter keeps its values from one row to the next; every row sets
    // the ones it writes.
    TConverteCidades& c = cidade_;
    c.SetCodCidade(o[kCodigo]);
    c.SetCidade(o[kDescricao]);
    c.SetEstado(u"MG");
    if (opcoes_.codigosIbge) {
      // The city as the rules make it, in the state they give it.
      const municipios::CodigoIbge ibge = municipios::TMunicipios::Tabela().Busca(c.Estado(), c.Cidade());
      c.SetCodMunicipio(std::u16string(ibge.codigo));
    }
    m.linhas.push_back(c.Linha());
    if (opcoes_.codigosIbge && c.CodMunicipio().empty()) {
      qualidade::CidadeSemIbge(m.avisosDepois, c.CodCidade(), c.Cidade(), c.Estado());
    }
  }

 private:
  mapeamento::OpcoesDoMapeamento opcoes_;
  TConverteCidades cidade_;
};

}  // namespace

const mapeamento::ConversaoDeTabela kConversao{
    u"Cidades",
    u"RECDB001",
    u" SELECT CODIGO, DESCRICAO FROM RECDB001 ",
    kColunas,
    kCodigo,
    kEsvaziar,
    false,
    [](const mapeamento::OpcoesDoMapeamento& opcoes) { return std::make_unique<TMapeadorDeCidades>(opcoes); }};

}  // namespace cidades
