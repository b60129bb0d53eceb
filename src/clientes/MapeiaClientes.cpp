/*
 * Turns each row read from RECDB004 into a CLIENTE row and a COMPCLIE row through a
 * TMapeadorDeClientes that kConversao's factory creates from the run's options. The mapper reuses
 * one client and one complement object, clearing both at the start of each Mapeia call, and reads
 * the source columns by their position in the SELECT. The client's single address fills its main,
 * delivery and billing addresses. A non-blank CIDADE is passed back in m.cidades together with the
 * three city-code columns it must fill. A row whose name trims to empty is marked ignored and
 * yields no rows.
 */
#include "clientes/MapeiaClientes.h"

#include <array>

#include "clientes/Cliente.h"
#include "clientes/ComplClientes.h"
#include "comum/Texto.h"
#include "conversao/FuncoesTexto.h"
#include "conversao/Relatorio.h"

namespace clientes {

namespace {

// The source columns, in the statement's order.
enum Coluna : std::size_t {
  // Each enumerator is its column's position in both the SELECT text and kColunas; all three must
  // change together.
  kCodigo,
  kPessoa,
  kRazaoSocial,
  kNomeFantasia,
  kCgc,
  kCpf,
  kCelular,
  kFone,
  kFax,
  kBloqueado,
  kEmail,
  kContato,
  kIe,
  kDtCadastro,
  kDtNasc,
  kEndereco,
  kBairro,
  kUf,
  kCep,
  kNumeroCasa,
  kNomePai,
  kNomeMae,
  kEstadoCivil,
  kObs,
  kCidade,
};

// Twenty-five names, one per Coluna enumerator, in the same order.
constexpr std::array<const char16_t*, 25> kColunas = {
    u"CODIGO",   u"PESSOA",   u"RAZAO_SOCIAL", u"NOME_FANTASIA", u"CGC",
    u"CPF",      u"CELULAR",  u"FONE",         u"FAX",           u"BLOQUEADO",
    u"EMAIL",    u"CONTATO",  u"IE",           u"DT_CADASTRO",   u"DT_NASC",
    u"ENDERECO", u"BAIRRO",   u"UF",           u"CEP",           u"NUMEROCASA",
    u"NOME_PAI", u"NOME_MAE", u"ESTADO_CIVIL", u"OBS",           u"CIDADE"};

// One entry per destination table, CLIENTE and COMPCLIE, each with the statement that empties it.
constexpr mapeamento::Esvaziamento kEsvaziar[] = {{u"CLIENTE", u"Delete from CLIENTE"},
                                                  {u"COMPCLIE", u"Delete from COMPCLIE"}};

// The two rows a client gives, in the order they are written.
enum Linha : std::size_t { kCliente, kComplemento };

class TMapeadorDeClientes : public mapeamento::IMapeador {
 public:
  // Looks up the three city-code columns in the client table once, each as a destination in the
  // kCliente row, so Mapeia does no name lookups per row.
  explicit TMapeadorDeClientes(const mapeamento::OpcoesDoMapeamento& opcoes) : opcoes_(opcoes) {
    cliente_.SetHoje(opcoes.hoje);
    const auto colunas = TConverteCliente::Colunas();
    for (const char16_t* nome : {u"cliente.codcidade", u"cliente.codcidadeent", u"cliente.codcidadecob"}) {
      codigosDeCidade_.push_back({kCliente, colunas::IndiceDe(colunas, nome)});
    }
    // The three codes all get the rule of cliente.codcidade, the first of the list.
    regraDoCodigo_ = colunas[codigosDeCidade_[0].coluna].regra;
  }

  // o is indexed by Coluna, so it must hold at least the 25 source columns in SELECT order.
  void Mapeia(const std::vector<std::u16string>& o, mapeamento::LinhaMapeada& m) override {
    // m and both objects are cleared before anything is set, so an ignored row leaves no values
    // behind for the next one.
    m.Limpa();
    TConverteCliente& c = cliente_;
    TConverteCompClie& p = complemento_;
    c.LimpaVariavel();
    p.LimpaVariavel();
    const std::u16string& cidade = o[kCidade];
    const std::u16string& uf = o[kUf];
    c.SetCodCliente(o[kCodigo]);
    c.SetNome(o[kRazaoSocial]);
    c.SetNomeFantasia(o[kNomeFantasia]);
    c.SetPessoa_FJ(o[kPessoa]);
    // The CPF, or the CNPJ when the CPF has nothing once its punctuation goes.
    c.SetCgcCpf(!texto::Trim(TFuncoesTexto::FRemoveCaracter(o[kCpf])).empty() ? o[kCpf] : o[kCgc]);
    c.SetCelular(o[kCelular]);
    c.SetFone(o[kFone]);
    c.SetFax(o[kFax]);
    c.SetCliBloqueado(o[kBloqueado]);
    c.SetEmail(o[kEmail]);
    c.SetContato(o[kContato]);
    c.SetInscEst(o[kIe]);
    c.SetDT_Cadastro(o[kDtCadastro]);
    c.SetDT_Nascimento(o[kDtNasc]);
    c.SetEndereco(o[kEndereco]);
    c.SetBairro(o[kBairro]);
    c.SetEstado(uf);
    c.SetCep(o[kCep]);
    // The one source address is copied to the delivery (Entr) and billing (Cob) fields as well.
    c.SetEnderecoEntr(o[kEndereco]);
    c.SetBairroEntr(o[kBairro]);
    c.SetEstadoEntr(uf);
    c.SetCepEntr(o[kCep]);
    c.SetEnderecoCob(o[kEndereco]);
    c.SetBairroCob(o[kBairro]);
    c.SetEstadoCob(uf);
    c.SetCepCob(o[kCep]);
    // The three addresses' codes come from this row's own CIDADE; a blank
    // CIDADE gives empty codes, never those of an earlier row.
    if (!texto::Trim(cidade).empty()) {
      // The codes are not set here: the city request carries the three destinations and the code
      // rule for them.
      m.cidades.push_back({cidade, uf, codigosDeCidade_, regraDoCodigo_});
    } else {
      // Set explicitly so a blank CIDADE leaves all three codes empty.
      c.SetCodCidade(u"");
      c.SetCodCidadeEntr(u"");
      c.SetCodCidadeCob(u"");
    }
    // Read back after SetCodCliente, so the complement gets the code as the client setter left it,
    // which then goes through CODCLIENTE's own rule.
    p.SetCodcliente(c.CodCliente());
    p.SetEnderecoNfe(o[kEndereco]);
    p.SetNumeroNfe(o[kNumeroCasa]);
    c.SetCampoLivre3(o[kNomePai]);
    c.SetCampoLivre4(o[kNomeMae]);
    c.SetCampoLivre5(o[kEstadoCivil]);
    // Every mapped client is written as active.
    c.SetAtivo(u"S");
    c.SetObservacao(o[kObs]);

    // Checked after every setter, on the value Nome holds after its rule; a name of only blanks
    // also counts as empty, and m.linhas stays empty.
    if (texto::Trim(c.Nome()).empty()) {
      m.ignorada = relatorio::motivos::SemNome;
      return;
    }
    // These only add warnings to m.avisos; the row is still written.
    qualidade::AvisaDoCadastro(m.avisos, qualidade::kColunasDeCliente, c.CgcCpf(), c.Cep(), c.Estado(), c.Email());
    // The city check runs only when the options ask for IBGE codes.
    if (opcoes_.codigosIbge) qualidade::CidadeDoCadastro(m.avisos, u"CLIENTE.CODCIDADE", cidade, uf);
    // Client first, complement second, the order of the Linha enum.
    m.linhas.push_back(c.Linha());
    m.linhas.push_back(p.Linha());
  }

 private:
  mapeamento::OpcoesDoMapeamento opcoes_;
  TConverteCliente cliente_;
  TConverteCompClie complemento_;
  std::vector<mapeamento::CidadePedida::Destino> codigosDeCidade_;
  // The constructor overwrites this; Intacto is only its value before that.
  TRegraDeCorte regraDoCodigo_ = regra::Intacto();
};

}  // namespace

const mapeamento::ConversaoDeTabela kConversao{
    u"Clientes",
    u"RECDB004",
    u" SELECT CODIGO, PESSOA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, CPF, CELULAR, FONE, FAX, BLOQUEADO, EMAIL, "
    u"CONTATO, IE, DT_CADASTRO, DT_NASC, ENDERECO, BAIRRO, UF, CEP, NUMEROCASA, NOME_PAI, NOME_MAE, ESTADO_CIVIL, "
    u"OBS, CIDADE FROM RECDB004 ",
    kColunas,
    kCodigo,
    kEsvaziar,
    true,
    [](const mapeamento::OpcoesDoMapeamento& opcoes) { return std::make_unique<TMapeadorDeClientes>(opcoes); }};

}  // namespace clientes
