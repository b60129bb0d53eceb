#include "fornecedores/Fornecedor.h"

#include "conversao/LoteDeGravacao.h"

namespace {

using namespace regra;

// The columns' places in the table, for their setters.
enum Indice : std::size_t {
  kCodFornec,
  kNome,
  kNomeFantasia,
  kContato,
  kEndereco,
  kBairro,
  kCep,
  kCodCidade,
  kNumero,
  kComplemento,
  kEstado,
  kInscMunicipal,
  kPessoa_FJ,
  kCgcCpf,
  kInscEst,
  kObservacao,
  kFone,
  kFax,
  kCelular,
  kEmail,
  kHomePage,
  kCampoLivre1,
  kCampoLivre2,
  kCodCliente,
  kAtivo,
  kTipoFornece,
  kContaCx,
  kCTCTbred,
};

// An apostrophe would break the quoted statement text, so every rule but
// Ativo's drops them rather than escaping them, before its steps.
consteval TRegraDeCorte AparaECorta(int n) { return SemApostrofos({Apara(), Corta(n)}); }
consteval TRegraDeCorte SoCorta(int n) { return SemApostrofos({Corta(n)}); }
consteval TRegraDeCorte Telefone() { return SemApostrofos({Corta(16), SoNumero()}); }

// The name the city lookup searches; no column.
constexpr TRegraDeCorte kNomeDeCidade = AparaECorta(30);

}  // namespace

TConverteFornece::TConverteFornece(TIBDatabase* cBanco, TRodada* rodada) : TConversao(cBanco, rodada) {
  LimpaVariavel();
}

void TConverteFornece::Atribui(std::size_t coluna, const std::u16string& Value) {
  const Coluna& c = Colunas()[coluna];
  c.regra.Aplica(Value, this->*c.membro);
}

void TConverteFornece::SetCodFornec(const std::u16string& Value) { Atribui(kCodFornec, Value); }
void TConverteFornece::SetCodCliente(const std::u16string& Value) { Atribui(kCodCliente, Value); }
void TConverteFornece::SetNome(const std::u16string& Value) { Atribui(kNome, Value); }
void TConverteFornece::SetNomeFantasia(const std::u16string& Value) { Atribui(kNomeFantasia, Value); }
void TConverteFornece::SetContato(const std::u16string& Value) { Atribui(kContato, Value); }
void TConverteFornece::SetEndereco(const std::u16string& Value) { Atribui(kEndereco, Value); }
void TConverteFornece::SetBairro(const std::u16string& Value) { Atribui(kBairro, Value); }
void TConverteFornece::SetCep(const std::u16string& Value) { Atribui(kCep, Value); }
void TConverteFornece::SetCodCidade(const std::u16string& Value) { Atribui(kCodCidade, Value); }
void TConverteFornece::SetNomeCidade(const std::u16string& Value) { kNomeDeCidade.Aplica(Value, FNomeCidade); }
void TConverteFornece::SetNumero(const std::u16string& Value) { Atribui(kNumero, Value); }
void TConverteFornece::SetComplemento(const std::u16string& Value) { Atribui(kComplemento, Value); }
void TConverteFornece::SetEstado(const std::u16string& Value) { Atribui(kEstado, Value); }
void TConverteFornece::SetInscMunicipal(const std::u16string& Value) { Atribui(kInscMunicipal, Value); }
void TConverteFornece::SetPessoa_FJ(const std::u16string& Value) { Atribui(kPessoa_FJ, Value); }
void TConverteFornece::SetCgcCpf(const std::u16string& Value) { Atribui(kCgcCpf, Value); }
void TConverteFornece::SetInscEst(const std::u16string& Value) { Atribui(kInscEst, Value); }
void TConverteFornece::SetFone(const std::u16string& Value) { Atribui(kFone, Value); }
void TConverteFornece::SetFax(const std::u16string& Value) { Atribui(kFax, Value); }
void TConverteFornece::SetCelular(const std::u16string& Value) { Atribui(kCelular, Value); }
void TConverteFornece::SetEmail(const std::u16string& Value) { Atribui(kEmail, Value); }
void TConverteFornece::SetHomePage(const std::u16string& Value) { Atribui(kHomePage, Value); }
void TConverteFornece::SetCampoLivre1(const std::u16string& Value) { Atribui(kCampoLivre1, Value); }
void TConverteFornece::SetCampoLivre2(const std::u16string& Value) { Atribui(kCampoLivre2, Value); }
void TConverteFornece::SetObservacao(const std::u16string& Value) { Atribui(kObservacao, Value); }
void TConverteFornece::SetAtivo(const std::u16string& Value) { Atribui(kAtivo, Value); }
void TConverteFornece::SetTipoFornece(const std::u16string& Value) { Atribui(kTipoFornece, Value); }
void TConverteFornece::SetContaCx(const std::u16string& Value) { Atribui(kContaCx, Value); }
void TConverteFornece::SetCTCTbred(const std::u16string& Value) { Atribui(kCTCTbred, Value); }

const std::vector<TConverteFornece::Coluna>& TConverteFornece::Colunas() {
  using C = TConverteFornece;
  // TConversao::TiraMascara would hide the step's name here.
  using regra::TiraMascara;
  static const std::vector<Coluna> colunas = {
      // nome, member, setter, rule, kept by LimpaVariavel
      {u"fornece.CodFornec", &C::FCodFornec, &C::SetCodFornec, SemApostrofos({Corta(6), Zeros(6)}), false},
      {u"fornece.Nome", &C::FNome, &C::SetNome, AparaECorta(50), false},
      {u"fornece.NomeFantasia", &C::FNomeFantasia, &C::SetNomeFantasia, AparaECorta(40), false},
      {u"fornece.Contato", &C::FContato, &C::SetContato, AparaECorta(30), false},
      {u"fornece.Endereco", &C::FEndereco, &C::SetEndereco, SoCorta(50), false},
      {u"fornece.Bairro", &C::FBairro, &C::SetBairro, AparaECorta(30), false},
      {u"fornece.Cep", &C::FCep, &C::SetCep, SemApostrofos({Corta(9), RemoveCaracter()}), false},
      // A supplier without a city gets no code, not a code of zeros.
      {u"fornece.CodCidade", &C::FCodCidade, &C::SetCodCidade, ComVazio(SemApostrofos({Corta(5), Zeros(5)})), false},
      {u"fornece.Numero", &C::FNumero, &C::SetNumero, SoCorta(10), false},
      // Cut before trimming: leading blanks use up part of the 60.
      {u"fornece.Complemento", &C::FComplemento, &C::SetComplemento, SemApostrofos({Corta(60), Apara()}), false},
      {u"fornece.Estado", &C::FEstado, &C::SetEstado, SoCorta(2), false},
      {u"fornece.InscMunicipal", &C::FInscMunicipal, &C::SetInscMunicipal, SemApostrofos({TiraMascara(), Corta(15)}),
       false},
      {u"fornece.Pessoa_FJ", &C::FPessoa_FJ, &C::SetPessoa_FJ, SoCorta(1), false},
      {u"fornece.CgcCpf", &C::FCgcCpf, &C::SetCgcCpf, SemApostrofos({TiraMascara(), Corta(14), RemoveCaracter()}),
       false},
      {u"fornece.InscEst", &C::FInscEst, &C::SetInscEst, SemApostrofos({TiraMascara(), Corta(15), RemoveCaracter()}),
       false},
      {u"fornece.observacao", &C::FObservacao, &C::SetObservacao, SoCorta(100), false},
      {u"fornece.Fone", &C::FFone, &C::SetFone, Telefone(), false},
      {u"fornece.Fax", &C::FFax, &C::SetFax, Telefone(), false},
      {u"fornece.Celular", &C::FCelular, &C::SetCelular, Telefone(), false},
      {u"fornece.Email", &C::FEmail, &C::SetEmail, SemApostrofos({Apara()}), false},
      {u"fornece.HomePage", &C::FHomePage, &C::SetHomePage, SoCorta(30), false},
      {u"fornece.CampoLivre1", &C::FCampoLivre1, &C::SetCampoLivre1, AparaECorta(20), false},
      {u"fornece.CampoLivre2", &C::FCampoLivre2, &C::SetCampoLivre2, AparaECorta(20), false},
      {u"fornece.codcliente", &C::FCodCliente, &C::SetCodCliente, SemApostrofos({Corta(8), Zeros(8)}), true},
      // The one rule that keeps apostrophes; the insert's quoting doubles them.
      {u"fornece.ativo", &C::FAtivo, &C::SetAtivo, SoPassos({Corta(1), Maiusculas()}), true},
      {u"fornece.TipoFornece", &C::FTipoFornece, &C::SetTipoFornece, SemApostrofos({}), false},
      {u"fornece.contacx", &C::FContaCx, &C::SetContaCx, AparaECorta(7), true},
      {u"fornece.ctctbred", &C::FCTCTbred, &C::SetCTCTbred, AparaECorta(7), true},
  };
  return colunas;
}

void TConverteFornece::LimpaVariavel() {
  const std::u16string vazio;
  for (const Coluna& c : Colunas()) {
    if (!c.mantida) c.regra.Aplica(vazio, this->*c.membro);
  }
  // Not a column: the name the city lookup searches.
  SetNomeCidade(vazio);
}

std::u16string TConverteFornece::MontaSql() const {
  TValoresDoComando valores(false);
  return Insere(valores);
}

std::u16string TConverteFornece::Insere(TValoresDoComando& V) const {
  std::u16string sql = u" Insert Into fornece ( ";
  std::u16string valores = u" ) Values (";
  bool primeiro = true;
  for (const Coluna& c : Colunas()) {
    if (!primeiro) {
      sql += u", ";
      valores += u", ";
    }
    sql += c.nome;
    valores += V.TextoDe(c.nome, this->*c.membro);
    primeiro = false;
  }
  return sql + valores + u") ";
}

void TConverteFornece::GravaFornecedor() {
  if (lote_ && lote_->GuardaLinhas()) {
    // Held and sent with other rows'.
    TValoresDoComando V(true);
    V.UsaVaziasComoNulo(&VaziasComoNulo(u"FORNECE"));
    std::u16string texto = Insere(V);
    lote_->Acrescenta(u"FORNECE", std::move(V).Comando(std::move(texto)));
  } else {
    const std::vector<std::u16string>& nulas = VaziasComoNulo(u"FORNECE");
    ExecutaJa(TValoresDoComando::Monta([&](TValoresDoComando& V) {
                V.UsaVaziasComoNulo(&nulas);
                return Insere(V);
              }));
  }
  // Only after a successful insert, so a rejected supplier can still be inspected.
  LimpaVariavel();
}

void TConverteFornece::LimpaTabela() { EsvaziaTabela(u"FORNECE", u"Delete from FORNECE", u"Commit;"); }
