#include "clientes/Cliente.h"

#include <string>
#include <utility>

#include "comum/ConfiguracaoRegional.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "conversao/LoteDeGravacao.h"

namespace {

using namespace regra;

// The columns' places in the table, for their setters.
enum Indice : std::size_t {
  kCodCliente,
  kNome,
  kNomeFantasia,
  kEndereco,
  kBairro,
  kCodCidade,
  kEstado,
  kCep,
  kCgcCpf,
  kInscEst,
  kPessoa_FJ,
  kFone,
  kFax,
  kPrefixCelular,
  kCelular,
  kCampoLivre1,
  kCampoLivre2,
  kCampoLivre3,
  kCampoLivre4,
  kCampoLivre5,
  kCampoLivre6,
  kCampoLivre7,
  kCampoLivre8,
  kCampoLivre9,
  kCampoLivre10,
  kObservacao,
  kEmail,
  kHomePage,
  kEnderecoCob,
  kBairroCob,
  kCepCob,
  kCodCidadeCob,
  kEstadoCob,
  kEnderecoEntr,
  kBairroEntr,
  kCepEntr,
  kCodCidadeEntr,
  kEstadoEntr,
  kCodFornec,
  kContato,
  kCodSegmento,
  kCodClasCli,
  kCodVendend1,
  kLimiteCredito,
  kCodPais,
  kNomeSocio,
  kDT_Nascimento,
  kDt_Ult_Venda,
  kDT_Cadastro,
  kDT_ValCad,
  kAtivo,
  kCliBloqueado,
  kMalaDiretaEletr,
  kProtestarCliente,
};

// The rules of the values that are no column: the names the city lookup
// searches, the municipal registration and the parents' names.
constexpr TRegraDeCorte kNomeDeCidade = SemAspas({Corta(30)}, {Corta(30)});
constexpr TRegraDeCorte kInscMunicipal = SemAspas({TiraMascara(), Corta(15)}, {TiraMascara(), Corta(15)});
constexpr TRegraDeCorte kSoSemAspas = SemAspas({}, {});

// The columns' rules: double quotes out one at a time, the first steps after
// each removal, the second ones at the end; trims and cuts differ from column
// to column on purpose.
constexpr TRegraDeCorte kTexto60 = SemAspas({Apara(), Corta(60)}, {Apara(), Corta(60)});
constexpr TRegraDeCorte kUf = SemAspas({Corta(2)}, {Corta(2), Maiusculas()});
constexpr TRegraDeCorte kUmaLetra = SemAspas({}, {Corta(1)});

consteval TRegraDeCorte Corte(int n) { return SemAspas({Corta(n)}, {Corta(n)}); }

// Postal codes, tax numbers and state registration: digits only (or ISENTO).
consteval TRegraDeCorte Documento(int tamanho) {
  return SemAspas({TiraMascara(), Corta(tamanho)}, {TiraMascara(), Corta(tamanho), RemoveCaracter()});
}

// A city code: none stays none, otherwise five digits.
constexpr TRegraDeCorte kCodigoCidade = ComVazio(SemAspas({}, {Corta(5), Zeros(5)}));

}  // namespace

TConverteCliente::TConverteCliente(TIBDatabase* cBanco, TRodada* rodada) : TConversao(cBanco, rodada) {
  LimpaVariavel();
}

TConverteCliente::~TConverteCliente() { QDestino.reset(); }

void TConverteCliente::Atribui(std::size_t coluna, const std::u16string& Value) {
  const Coluna& c = Colunas()[coluna];
  c.regra.Aplica(Value, this->*c.membro);
}

void TConverteCliente::SetCodCliente(const std::u16string& Value) { Atribui(kCodCliente, Value); }
void TConverteCliente::SetCodFornec(const std::u16string& Value) { Atribui(kCodFornec, Value); }
void TConverteCliente::SetNome(const std::u16string& Value) { Atribui(kNome, Value); }
void TConverteCliente::SetContato(const std::u16string& Value) { Atribui(kContato, Value); }
void TConverteCliente::SetNomeFantasia(const std::u16string& Value) { Atribui(kNomeFantasia, Value); }
void TConverteCliente::SetEndereco(const std::u16string& Value) { Atribui(kEndereco, Value); }
void TConverteCliente::SetEnderecoEntr(const std::u16string& Value) { Atribui(kEnderecoEntr, Value); }
void TConverteCliente::SetEnderecoCob(const std::u16string& Value) { Atribui(kEnderecoCob, Value); }
void TConverteCliente::SetBairro(const std::u16string& Value) { Atribui(kBairro, Value); }
void TConverteCliente::SetBairroEntr(const std::u16string& Value) { Atribui(kBairroEntr, Value); }
void TConverteCliente::SetBairroCob(const std::u16string& Value) { Atribui(kBairroCob, Value); }
void TConverteCliente::SetCodCidade(const std::u16string& Value) { Atribui(kCodCidade, Value); }
void TConverteCliente::SetNomeCidade(const std::u16string& Value) { kNomeDeCidade.Aplica(Value, FNomeCidade); }
void TConverteCliente::SetCodCidadeEntr(const std::u16string& Value) { Atribui(kCodCidadeEntr, Value); }
void TConverteCliente::SetNomeCidadeEntr(const std::u16string& Value) { kNomeDeCidade.Aplica(Value, FNomeCidadeEntr); }
void TConverteCliente::SetCodCidadeCob(const std::u16string& Value) { Atribui(kCodCidadeCob, Value); }
void TConverteCliente::SetNomeCidadeCob(const std::u16string& Value) { kNomeDeCidade.Aplica(Value, FNomeCidadeCob); }
void TConverteCliente::SetEstado(const std::u16string& Value) { Atribui(kEstado, Value); }
void TConverteCliente::SetEstadoEntr(const std::u16string& Value) { Atribui(kEstadoEntr, Value); }
void TConverteCliente::SetEstadoCob(const std::u16string& Value) { Atribui(kEstadoCob, Value); }
void TConverteCliente::SetCep(const std::u16string& Value) { Atribui(kCep, Value); }
void TConverteCliente::SetCepEntr(const std::u16string& Value) { Atribui(kCepEntr, Value); }
void TConverteCliente::SetCepCob(const std::u16string& Value) { Atribui(kCepCob, Value); }
void TConverteCliente::SetCgcCpf(const std::u16string& Value) { Atribui(kCgcCpf, Value); }
void TConverteCliente::SetInscEst(const std::u16string& Value) { Atribui(kInscEst, Value); }
void TConverteCliente::SetInscMunicipal(const std::u16string& Value) { kInscMunicipal.Aplica(Value, FInscMunicipal); }
void TConverteCliente::SetPessoa_FJ(const std::u16string& Value) { Atribui(kPessoa_FJ, Value); }
void TConverteCliente::SetFone(const std::u16string& Value) { Atribui(kFone, Value); }
void TConverteCliente::SetFax(const std::u16string& Value) { Atribui(kFax, Value); }
void TConverteCliente::SetPrefixCelular(const std::u16string& Value) { Atribui(kPrefixCelular, Value); }
void TConverteCliente::SetCelular(const std::u16string& Value) { Atribui(kCelular, Value); }
void TConverteCliente::SetEmail(const std::u16string& Value) { Atribui(kEmail, Value); }
void TConverteCliente::SetHomePage(const std::u16string& Value) { Atribui(kHomePage, Value); }
void TConverteCliente::SetAtivo(const std::u16string& Value) { Atribui(kAtivo, Value); }
void TConverteCliente::SetNomeMae(const std::u16string& Value) { kSoSemAspas.Aplica(Value, FNomeMae); }
void TConverteCliente::SetNomePai(const std::u16string& Value) { kSoSemAspas.Aplica(Value, FNomePai); }
void TConverteCliente::SetCliBloqueado(const std::u16string& Value) { Atribui(kCliBloqueado, Value); }
void TConverteCliente::SetMalaDiretaEletr(const std::u16string& Value) { Atribui(kMalaDiretaEletr, Value); }
void TConverteCliente::SetProtestarCliente(const std::u16string& Value) { Atribui(kProtestarCliente, Value); }
void TConverteCliente::SetDT_Nascimento(const std::u16string& Value) { Atribui(kDT_Nascimento, Value); }
void TConverteCliente::SetDT_Cadastro(const std::u16string& Value) { Atribui(kDT_Cadastro, Value); }
void TConverteCliente::SetDt_Ult_Venda(const std::u16string& Value) { Atribui(kDt_Ult_Venda, Value); }
void TConverteCliente::SetDT_ValCad(const std::u16string& Value) { Atribui(kDT_ValCad, Value); }
void TConverteCliente::SetObservacao(const std::u16string& Value) { Atribui(kObservacao, Value); }
void TConverteCliente::SetCampoLivre1(const std::u16string& Value) { Atribui(kCampoLivre1, Value); }
void TConverteCliente::SetCampoLivre2(const std::u16string& Value) { Atribui(kCampoLivre2, Value); }
void TConverteCliente::SetCampoLivre3(const std::u16string& Value) { Atribui(kCampoLivre3, Value); }
void TConverteCliente::SetCampoLivre4(const std::u16string& Value) { Atribui(kCampoLivre4, Value); }
void TConverteCliente::SetCampoLivre5(const std::u16string& Value) { Atribui(kCampoLivre5, Value); }
void TConverteCliente::SetCampoLivre6(const std::u16string& Value) { Atribui(kCampoLivre6, Value); }
void TConverteCliente::SetCampoLivre7(const std::u16string& Value) { Atribui(kCampoLivre7, Value); }
void TConverteCliente::SetCampoLivre8(const std::u16string& Value) { Atribui(kCampoLivre8, Value); }
void TConverteCliente::SetCampoLivre9(const std::u16string& Value) { Atribui(kCampoLivre9, Value); }
void TConverteCliente::SetCampoLivre10(const std::u16string& Value) { Atribui(kCampoLivre10, Value); }
void TConverteCliente::SetCodPais(const std::u16string& Value) { Atribui(kCodPais, Value); }
void TConverteCliente::SetNomeSocio(const std::u16string& Value) { Atribui(kNomeSocio, Value); }
void TConverteCliente::SetLimiteCredito(double Value) { FLimiteCredito = Value; }
void TConverteCliente::SetCodSegmento(const std::u16string& Value) { Atribui(kCodSegmento, Value); }
void TConverteCliente::SetCodClasCli(const std::u16string& Value) { Atribui(kCodClasCli, Value); }
void TConverteCliente::SetCodVendend1(const std::u16string& Value) { Atribui(kCodVendend1, Value); }

const std::vector<TConverteCliente::Coluna>& TConverteCliente::Colunas() {
  using T = Coluna::Tipo;
  using C = TConverteCliente;
  // TConversao::TiraMascara would hide the step's name here.
  using regra::TiraMascara;
  static const std::vector<Coluna> colunas = {
      // nome, in the update, kind, member, number member, setter, rule, initial value, constant, key
      {u"cliente.codCliente", u"cliente.codcliente", T::Texto, &C::FCodCliente, nullptr, &C::SetCodCliente,
       // The zeros go in before the mask is removed, so "12-34" ends with 7 digits.
       SemAspas({Zeros(8), TiraMascara()}, {Corta(8), Zeros(8), TiraMascara()}), u"", nullptr, true},
      {u"cliente.nome", u"cliente.Nome", T::Texto, &C::FNome, nullptr, &C::SetNome, kTexto60, u"", nullptr, false},
      // Written with a blank before its comma in the insert.
      {u"cliente.nomefantasia ", u"cliente.nomefantasia", T::Texto, &C::FNomeFantasia, nullptr, &C::SetNomeFantasia,
       SemAspas({Corta(50)}, {Apara(), Corta(50)}), u"", nullptr, false},
      {u"cliente.endereco", nullptr, T::Texto, &C::FEndereco, nullptr, &C::SetEndereco, kTexto60, u"", nullptr, false},
      {u"cliente.bairro", nullptr, T::Texto, &C::FBairro, nullptr, &C::SetBairro, Corte(30), u"", nullptr, false},
      {u"cliente.codcidade", nullptr, T::Texto, &C::FCodCidade, nullptr, &C::SetCodCidade, kCodigoCidade, u"", nullptr,
       false},
      {u"cliente.estado", nullptr, T::Texto, &C::FEstado, nullptr, &C::SetEstado, kUf, u"", nullptr, false},
      {u"cliente.cep", nullptr, T::Texto, &C::FCep, nullptr, &C::SetCep, Documento(8), u"", nullptr, false},
      {u"cliente.cgccpf", nullptr, T::Texto, &C::FCgcCpf, nullptr, &C::SetCgcCpf, Documento(18), u"", nullptr, false},
      {u"cliente.inscest", nullptr, T::Texto, &C::FInscEst, nullptr, &C::SetInscEst, Documento(15), u"", nullptr,
       false},
      {u"cliente.pessoa_fj", nullptr, T::Texto, &C::FPessoa_FJ, nullptr, &C::SetPessoa_FJ, kUmaLetra, u"F", nullptr,
       false},
      {u"cliente.fone", nullptr, T::Texto, &C::FFone, nullptr, &C::SetFone,
       SemAspas({Apara(), TiraMascara(), Corta(15)}, {Corta(16), SoNumero()}), u"", nullptr, false},
      {u"cliente.fax", nullptr, T::Texto, &C::FFax, nullptr, &C::SetFax,
       SemAspas({Apara(), TiraMascara(), Corta(15)}, {Apara(), TiraMascara(), Corta(16), SoNumero()}), u"", nullptr,
       false},
      // Without a double quote in the value the mask stays: "(31)" is kept.
      {u"cliente.prefixcelular", nullptr, T::Texto, &C::FPrefixCelular, nullptr, &C::SetPrefixCelular,
       SemAspas({TiraMascara(), Corta(4)}, {Corta(4)}), u"", nullptr, false},
      {u"cliente.celular", nullptr, T::Texto, &C::FCelular, nullptr, &C::SetCelular,
       SemAspas({TiraMascara(), Corta(15)}, {SoNumero(), Corta(20)}), u"", nullptr, false},
      {u"cliente.campolivre1", nullptr, T::Texto, &C::FCampoLivre1, nullptr, &C::SetCampoLivre1, Corte(20), u"",
       nullptr, false},
      {u"cliente.campolivre2", nullptr, T::Texto, &C::FCampoLivre2, nullptr, &C::SetCampoLivre2, Corte(20), u"",
       nullptr, false},
      {u"cliente.campolivre3", nullptr, T::Texto, &C::FCampoLivre3, nullptr, &C::SetCampoLivre3, Corte(60), u"",
       nullptr, false},
      {u"cliente.campolivre4", nullptr, T::Texto, &C::FCampoLivre4, nullptr, &C::SetCampoLivre4, Corte(60), u"",
       nullptr, false},
      {u"cliente.campolivre5", nullptr, T::Texto, &C::FCampoLivre5, nullptr, &C::SetCampoLivre5, Corte(40), u"",
       nullptr, false},
      {u"cliente.campolivre6", nullptr, T::Texto, &C::FCampoLivre6, nullptr, &C::SetCampoLivre6, Corte(40), u"",
       nullptr, false},
      {u"cliente.campolivre7", nullptr, T::Texto, &C::FCampoLivre7, nullptr, &C::SetCampoLivre7, Corte(40), u"",
       nullptr, false},
      {u"cliente.campolivre8", nullptr, T::Texto, &C::FCampoLivre8, nullptr, &C::SetCampoLivre8, Corte(40), u"",
       nullptr, false},
      {u"cliente.campolivre9", nullptr, T::Texto, &C::FCampoLivre9, nullptr, &C::SetCampoLivre9, Corte(40), u"",
       nullptr, false},
      {u"cliente.campolivre10", nullptr, T::Texto, &C::FCampoLivre10, nullptr, &C::SetCampoLivre10, Corte(40), u"",
       nullptr, false},
      {u"cliente.observacao", nullptr, T::Texto, &C::FObservacao, nullptr, &C::SetObservacao, Corte(100), u"", nullptr,
       false},
      {u"cliente.email", nullptr, T::Texto, &C::FEmail, nullptr, &C::SetEmail, kTexto60, u"", nullptr, false},
      {u"cliente.homepage", nullptr, T::Texto, &C::FHomePage, nullptr, &C::SetHomePage,
       SemAspas({Apara(), Corta(30)}, {Apara(), Corta(30)}), u"", nullptr, false},
      {u"cliente.enderecocob", nullptr, T::Texto, &C::FEnderecoCob, nullptr, &C::SetEnderecoCob, kTexto60, u"", nullptr,
       false},
      {u"cliente.bairrocob", nullptr, T::Texto, &C::FBairroCob, nullptr, &C::SetBairroCob,
       SemAspas({Apara(), Corta(60)}, {Apara(), Corta(30)}), u"", nullptr, false},
      {u"cliente.cepcob", nullptr, T::Texto, &C::FCepCob, nullptr, &C::SetCepCob, Documento(8), u"", nullptr, false},
      {u"cliente.codcidadecob", nullptr, T::Texto, &C::FCodCidadeCob, nullptr, &C::SetCodCidadeCob, kCodigoCidade, u"",
       nullptr, false},
      {u"cliente.estadocob", nullptr, T::Texto, &C::FEstadoCob, nullptr, &C::SetEstadoCob,
       SemAspas({Corta(20)}, {Corta(2), Maiusculas()}), u"", nullptr, false},
      {u"cliente.enderecoent", nullptr, T::Texto, &C::FEnderecoEntr, nullptr, &C::SetEnderecoEntr, kTexto60, u"",
       nullptr, false},
      {u"cliente.bairroent", nullptr, T::Texto, &C::FBairroEntr, nullptr, &C::SetBairroEntr, Corte(30), u"", nullptr,
       false},
      {u"cliente.cepent", nullptr, T::Texto, &C::FCepEntr, nullptr, &C::SetCepEntr, Documento(8), u"", nullptr, false},
      {u"cliente.codcidadeent", nullptr, T::Texto, &C::FCodCidadeEntr, nullptr, &C::SetCodCidadeEntr, kCodigoCidade,
       u"", nullptr, false},
      {u"cliente.estadoent", nullptr, T::Texto, &C::FEstadoEntr, nullptr, &C::SetEstadoEntr,
       SemAspas({Apara(), Corta(60)}, {Apara(), Corta(2), Maiusculas()}), u"", nullptr, false},
      // Values a run assigns once, or never: the reset keeps them.
      {u"cliente.codfornec", nullptr, T::Texto, &C::FCodFornec, nullptr, &C::SetCodFornec, kSoSemAspas, nullptr,
       nullptr, false},
      {u"Cliente.contato", nullptr, T::Texto, &C::FContato, nullptr, &C::SetContato,
       SemAspas({Apara()}, {Apara(), Corta(50)}), nullptr, nullptr, false},
      {u"Cliente.CodSegmento", nullptr, T::Texto, &C::FCodSegmento, nullptr, &C::SetCodSegmento, kSoSemAspas, nullptr,
       nullptr, false},
      // An empty class keeps the one already there.
      {u"Cliente.CodClasCli", nullptr, T::Texto, &C::FCodClasCli, nullptr, &C::SetCodClasCli,
       Mantendo(Mantem::ResultadoVazio, kSoSemAspas), nullptr, nullptr, false},
      {u"Cliente.CodVendend1", nullptr, T::Texto, &C::FCodVendend1, nullptr, &C::SetCodVendend1, kSoSemAspas, nullptr,
       nullptr, false},
      {u"Cliente.LimiteCredito", nullptr, T::Numero, nullptr, &C::FLimiteCredito, nullptr, Intacto(), nullptr, nullptr,
       false},
      // A blank country keeps the one already there; so its reset keeps it too.
      {u"Cliente.CodPais", nullptr, T::Texto, &C::FCodPais, nullptr, &C::SetCodPais,
       Mantendo(Mantem::EntradaEmBranco, SemAspas({Zeros(4), TiraMascara()}, {Corta(4), Zeros(4), TiraMascara()})), u"",
       nullptr, false},
      {u"cliente.nomesocio", nullptr, T::Texto, &C::FNomeSocio, nullptr, &C::SetNomeSocio, Corte(50), nullptr, nullptr,
       false},
      // Dates keep their quotes. No birth date stays no date: the column
      // is left out of the insert.
      {u"cliente.dt_nascimento", nullptr, T::Data, &C::FDT_Nascimento, nullptr, &C::SetDT_Nascimento,
       ComVazio(SoPassos({Data(true)})), u"", nullptr, false},
      {u"cliente.dt_ultvenda", nullptr, T::Data, &C::FDT_Ult_Venda, nullptr, &C::SetDt_Ult_Venda,
       SoPassos({Data(false)}), nullptr, nullptr, false},
      // Reset to today by its rule.
      {u"cliente.dt_cadastro", nullptr, T::Data, &C::FDT_Cadastro, nullptr, &C::SetDT_Cadastro, SoPassos({Data(true)}),
       u"", nullptr, false},
      {u"cliente.DT_ValCad", nullptr, T::Data, &C::FDT_Valcad, nullptr, &C::SetDT_ValCad, SoPassos({Data(false)}),
       nullptr, nullptr, false},
      {u"cliente.Ativo", nullptr, T::Marca, &C::FAtivo, nullptr, &C::SetAtivo, kUmaLetra, u"S", nullptr, false},
      // An update always unblocks the client.
      {u"cliente.CliBloqueado", nullptr, T::Marca, &C::FCliBloqueado, nullptr, &C::SetCliBloqueado, kUmaLetra, u"N",
       u"\"N\"", false},
      // The double-quoted N is a text constant only in dialect 1.
      {u"cliente.maladiretaeletr", nullptr, T::Constante, &C::FMalaDiretaEletr, nullptr, &C::SetMalaDiretaEletr,
       kSoSemAspas, u"N", u"\"N\"", false},
      {u"cliente.protestarcliente", nullptr, T::Constante, &C::FProtestarCliente, nullptr, &C::SetProtestarCliente,
       kSoSemAspas, u"N", u"\"N\"", false},
  };
  return colunas;
}

void TConverteCliente::LimpaVariavel() {
  for (const Coluna& c : Colunas()) {
    if (c.inicial && c.membro) c.regra.Aplica(c.inicial, this->*c.membro);
  }
}

namespace {

// The credit limit unquoted, always with "." as decimal separator.
std::u16string Numero(double valor) { return regional::FormataReal(valor, u'.'); }

// The column's name without the table, in upper case, as the block's list of
// columns without DEFAULT names it.
std::u16string NomeSemTabela(const char16_t* nome) {
  const std::u16string n(nome);
  return texto::UpperCase(n.substr(n.find(u'.') + 1));
}

}  // namespace

std::u16string TConverteCliente::MontaSqlInsere() {
  TValoresDoComando valores(false);
  return Insere(valores);
}

std::u16string TConverteCliente::AtualizaCliente() {
  TValoresDoComando valores(false);
  return Atualiza(valores);
}

std::u16string TConverteCliente::Insere(TValoresDoComando& V) const {
  using T = Coluna::Tipo;
  const std::vector<Coluna>& colunas = Colunas();
  // Built once: the date columns' names as the block's list names them.
  static const std::vector<std::u16string> semTabela = [&colunas] {
    std::vector<std::u16string> nomes;
    for (const Coluna& c : colunas) nomes.push_back(NomeSemTabela(c.nome));
    return nomes;
  }();
  // Room for a row's texts at once: both parts grow in place.
  std::u16string MCampoSql;
  MCampoSql.reserve(2048);
  MCampoSql.append(u" Insert Into Cliente ( ");
  std::u16string MCampoParam;
  MCampoParam.reserve(1024);
  MCampoParam.append(u" Values ( ");
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    const Coluna& c = colunas[i];
    const bool ultima = i + 1 == colunas.size();
    switch (c.tipo) {
      case T::Texto:
        MCampoSql.append(c.nome).append(u", ");
        MCampoParam.append(V.TextoDe(c.nome, this->*c.membro)).append(u", ");
        continue;
      case T::Numero:
        MCampoSql.append(c.nome).append(u", ");
        MCampoParam.append(V.Numero(Numero(this->*c.membroNumero))).append(u", ");
        continue;
      case T::Data: {
        // An empty date leaves its column out, so the column takes its
        // DEFAULT or stays NULL; in a block's form a column without DEFAULT
        // gets NULL.
        const std::u16string& valor = this->*c.membro;
        if (valor.empty() && !V.NuloPorVazio(semTabela[i])) continue;
        MCampoParam.append(valor.empty() ? V.Nulo() : V.Texto(valor)).append(u", ");
        break;
      }
      case T::Marca:
        MCampoParam.append(V.TextoDe(c.nome, this->*c.membro)).append(u",");
        break;
      case T::Constante:
        MCampoParam.append(c.constante).append(ultima ? u") " : u", ");
        break;
    }
    MCampoSql.append(u" ").append(c.nome).append(ultima ? u") " : u", ");
  }
  MCampoSql.append(MCampoParam);
  return MCampoSql;
}

std::u16string TConverteCliente::Atualiza(TValoresDoComando& V) const {
  using T = Coluna::Tipo;
  std::u16string MCampoSql = u" Update Cliente set";
  const Coluna* chave = nullptr;
  const std::vector<Coluna>& colunas = Colunas();
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    const Coluna& c = colunas[i];
    if (c.chave) {
      chave = &c;
      continue;
    }
    const bool ultima = i + 1 == colunas.size();
    MCampoSql += u" " + std::u16string(c.NomeNaAtualizacao()) + u" = ";
    if (c.constante) {
      MCampoSql += std::u16string(c.constante) + (ultima ? u" " : u", ");
      continue;
    }
    switch (c.tipo) {
      case T::Texto:
        MCampoSql += V.TextoDe(c.nome, this->*c.membro) + u", ";
        break;
      case T::Numero:
        MCampoSql += V.Numero(Numero(this->*c.membroNumero)) + u", ";
        break;
      case T::Data:
        // An empty date empties its column.
        MCampoSql += (this->*c.membro).empty() ? std::u16string(u"NULL , ") : V.Texto(this->*c.membro) + u", ";
        break;
      case T::Marca:
        MCampoSql += V.TextoDe(c.nome, this->*c.membro) + u",";
        break;
      case T::Constante:
        break;
    }
  }
  MCampoSql += u" where " + std::u16string(chave->NomeNaAtualizacao()) + u" = " + V.Texto(this->*chave->membro);
  return MCampoSql;
}

bool TConverteCliente::ExecutaSql(std::int32_t Acao) {
  if (Acao != 1 && Acao != 2) {
    throw comum::Erro(u"Ação de gravação de cliente inválida: " + texto::IntParaTexto(Acao) +
                      u" (1 inclui, 2 altera).");
  }
  QDestino->Close();
  if (lote_ && lote_->GuardaLinhas() && Acao == 1) {
    // Held with the row's other statements and sent with other rows'. The
    // block's form, with NULL for an empty date whose column has no DEFAULT,
    // also serves a row sent on its own: the engine gives a column left out
    // NULL when it has no DEFAULT, before any trigger sees the row.
    TValoresDoComando noBloco(true, &lote_->ColunasSemPadrao(u"CLIENTE"));
    noBloco.UsaVaziasComoNulo(&VaziasComoNulo(u"CLIENTE"));
    std::u16string texto = Insere(noBloco);
    lote_->Acrescenta(u"CLIENTE", std::move(noBloco).Comando(std::move(texto)));
  } else {
    const std::vector<std::u16string>& nulas = VaziasComoNulo(u"CLIENTE");
    ExecutaJa(TValoresDoComando::Monta([&](TValoresDoComando& V) {
                V.UsaVaziasComoNulo(&nulas);
                return Acao == 1 ? Insere(V) : Atualiza(V);
              }));
  }
  // Reached only when the row was accepted: a failed client keeps its values.
  LimpaVariavel();
  return true;
}

void TConverteCliente::GravaNCliente(std::int32_t Quant) {
  QDestino->Close();
  QDestino->SQL().SetText(u" insert into ncliente ( ncliente.codempresa, ncliente.numeroclientes ) Values (\"00\"," +
                          texto::IntParaTexto(Quant) + u") ");
  QDestino->ExecSQL();
}

void TConverteCliente::LimpaTabela() { EsvaziaTabela(u"CLIENTE", u"Delete from CLIENTE", u"Commit;"); }
