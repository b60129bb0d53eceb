/*
 * Describes the supplier conversion as a table mapping: the source query, its column names, the
 * key column, the destination table to empty, and a factory for the mapper. The mapper turns each
 * source row, read as texts in kColunas order, into a FORNECE row through one reused
 * TConverteFornece. Instead of looking up cities itself, it queues a city request that names where
 * the code goes and which rule normalises it.
 */
#include "fornecedores/MapeiaFornecedores.h"

#include <array>

#include "comum/Texto.h"
#include "conversao/Relatorio.h"
#include "fornecedores/Fornecedor.h"

namespace fornecedores {

namespace {

// The source columns, in the statement's order.
enum Coluna : std::size_t {
  kCodigo,
  kRazaoSocial,
  kNomeFantasia,
  kCgc,
  kIe,
  kEndereco,
  kBairro,
  kCidade,
  kUf,
  kFone,
  kFax,
  kEmail,
  kObs,
  kContato,
};

// Mapeia indexes o by the Coluna enum, so this list must keep the enum's order.
constexpr std::array<const char16_t*, 14> kColunas = {
    u"CODIGO", u"RAZAO_SOCIAL", u"NOME_FANTASIA", u"CGC", u"IE",    u"ENDERECO", u"BAIRRO",
    u"CIDADE", u"UF",           u"FONE",          u"FAX", u"EMAIL", u"OBS",      u"CONTATO"};

constexpr mapeamento::Esvaziamento kEsvaziar[] = {{u"FORNECE", u"Delete from FORNECE"}};

class TMapeadorDeFornecedores : public mapeamento::IMapeador {
 public:
  TMapeadorDeFornecedores() {
    const auto colunas = TConverteFornece::Colunas();
    codigoDeCidade_ = {0, colunas::IndiceDe(colunas, u"fornece.CodCidade")};
    // Copies CodCidade's rule, so a code returned later by the city lookup is normalised the same
    // way SetCodCidade would normalise it.
    regraDoCodigo_ = colunas[codigoDeCidade_.coluna].regra;
  }

  void Mapeia(const std::vector<std::u16string>& o, mapeamento::LinhaMapeada& m) override {
    // Both the mapped row and the converter are reset before each source row, so no value from the
    // previous row reaches this one.
    m.Limpa();
    TConverteFornece& f = fornecedor_;
    f.LimpaVariavel();
    f.SetCodFornec(o[kCodigo]);
    f.SetNome(o[kRazaoSocial]);
    f.SetNomeFantasia(o[kNomeFantasia]);
    f.SetCgcCpf(o[kCgc]);
    f.SetInscEst(o[kIe]);
    f.SetPessoa_FJ(u"J");
    f.SetEndereco(o[kEndereco]);
    f.SetBairro(o[kBairro]);
    f.SetEstado(o[kUf]);
    // The lookup gets CIDADE and UF exactly as read, whatever the name, so a
    // row left out may still add its city. A row without a city gets no code.
    if (!o[kCidade].empty()) {
      m.cidades.push_back({o[kCidade], o[kUf], {codigoDeCidade_}, regraDoCodigo_});
    } else {
      f.SetCodCidade(u"");
    }
    f.SetFone(o[kFone]);
    f.SetFax(o[kFax]);
    f.SetEmail(o[kEmail]);
    f.SetObservacao(o[kObs]);
    f.SetContato(o[kContato]);

    // The city request was already queued above, so a row dropped for having no name still adds
    // its city.
    if (texto::Trim(f.Nome()).empty()) {
      m.ignorada = relatorio::motivos::SemNome;
      return;
    }
    qualidade::AvisaDoCadastro(m.avisos, qualidade::kColunasDeFornecedor, f.CgcCpf(), f.Cep(), f.Estado(), f.Email());
    m.linhas.push_back(f.Linha());
  }

 private:
  TConverteFornece fornecedor_;
  mapeamento::CidadePedida::Destino codigoDeCidade_;
  TRegraDeCorte regraDoCodigo_ = regra::Intacto();
};

}  // namespace

const mapeamento::ConversaoDeTabela kConversao{
    u"Fornecedores",
    u"PAGDB003",
    u"SELECT CODIGO, RAZAO_SOCIAL, NOME_FANTASIA, CGC, IE, ENDERECO, BAIRRO, CIDADE, UF, FONE, FAX, EMAIL, OBS, "
    u"CONTATO FROM PAGDB003 ",
    kColunas,
    kCodigo,
    kEsvaziar,
    true,
    [](const mapeamento::OpcoesDoMapeamento&) { return std::make_unique<TMapeadorDeFornecedores>(); }};

}  // namespace fornecedores
