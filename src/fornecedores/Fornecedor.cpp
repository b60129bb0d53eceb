/*
 * Defines the supplier row's column table, each entry giving the column's place, its insert name,
 * its member, its setter, its normalising rule and an optional reset value. Setters go through
 * colunas::Atribui with the column's place, so a value is normalised when assigned, not when
 * written. LimpaVariavel resets columns from the same table. Destino and MontaSql build FORNECE's
 * insert from it, with numbered markers for the writer or with the values put into the text.
 * Because all of these read one table, the insert's column list, the setters and the reset cannot
 * disagree.
 */
#include "fornecedores/Fornecedor.h"

#include <array>

namespace {

using namespace regra;

// The columns' places in the table, for their setters.
enum Indice : std::size_t {
  // Colunas lists its entries in this same order, and its static_assert runs colunas::EmOrdem over
  // them.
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
  // kQuantas sizes the table's array, so it must stay last and equal the number of columns, 28
  // here.
  kQuantas,
};

// An apostrophe would break the quoted statement text, so every rule but
// Ativo's drops them rather than escaping them, before its steps.
consteval TRegraDeCorte AparaECorta(int n) { return SemApostrofos({Apara(), Corta(n)}); }
// No trimming, so blanks count toward n. For example, SoCorta(2) turns " SP" into " S".
consteval TRegraDeCorte SoCorta(int n) { return SemApostrofos({Corta(n)}); }
// The cut comes before SoNumero, so the 16 counts the raw characters of the input, including any
// punctuation, before SoNumero sees it.
consteval TRegraDeCorte Telefone() { return SemApostrofos({Corta(16), SoNumero()}); }

// The name the city lookup searches; no column.
constexpr TRegraDeCorte kNomeDeCidade = AparaECorta(30);

}  // namespace

// Columns without an initial value start as empty strings here and then keep whatever they are set
// to across LimpaVariavel calls.
TConverteFornece::TConverteFornece() { LimpaVariavel(); }

// Each table setter hands Atribui its column's place. The table entry at that place carries the
// rule applied and the member stored, so a setter passed the wrong place would write another
// column.
void TConverteFornece::SetCodFornec(const std::u16string& Value) { colunas::Atribui(*this, kCodFornec, Value); }
void TConverteFornece::SetCodCliente(const std::u16string& Value) { colunas::Atribui(*this, kCodCliente, Value); }
// Trimmed first, then cut, so a padded "  Acme  " becomes "Acme" and only real text counts toward
// the 50.
void TConverteFornece::SetNome(const std::u16string& Value) { colunas::Atribui(*this, kNome, Value); }
void TConverteFornece::SetNomeFantasia(const std::u16string& Value) { colunas::Atribui(*this, kNomeFantasia, Value); }
void TConverteFornece::SetContato(const std::u16string& Value) { colunas::Atribui(*this, kContato, Value); }
void TConverteFornece::SetEndereco(const std::u16string& Value) { colunas::Atribui(*this, kEndereco, Value); }
void TConverteFornece::SetBairro(const std::u16string& Value) { colunas::Atribui(*this, kBairro, Value); }
// Cut to 9 before RemoveCaracter runs, so the 9 counts the characters of the raw input.
void TConverteFornece::SetCep(const std::u16string& Value) { colunas::Atribui(*this, kCep, Value); }
void TConverteFornece::SetCodCidade(const std::u16string& Value) { colunas::Atribui(*this, kCodCidade, Value); }
// Bypasses the column table and writes FNomeCidade directly: trimmed, cut to 30, with apostrophes
// dropped.
void TConverteFornece::SetNomeCidade(const std::u16string& Value) { kNomeDeCidade.Aplica(Value, FNomeCidade); }
void TConverteFornece::SetNumero(const std::u16string& Value) { colunas::Atribui(*this, kNumero, Value); }
void TConverteFornece::SetComplemento(const std::u16string& Value) { colunas::Atribui(*this, kComplemento, Value); }
// SoCorta(2) keeps blanks, so "SP " is stored as "SP" while " SP" is stored as " S".
void TConverteFornece::SetEstado(const std::u16string& Value) { colunas::Atribui(*this, kEstado, Value); }
// TiraMascara runs before the cut, so the 15 counts only what it leaves, not the masked input's
// length.
void TConverteFornece::SetInscMunicipal(const std::u16string& Value) { colunas::Atribui(*this, kInscMunicipal, Value); }
// Cut to one character, so "Juridica" is stored as "J".
void TConverteFornece::SetPessoa_FJ(const std::u16string& Value) { colunas::Atribui(*this, kPessoa_FJ, Value); }
// TiraMascara runs before Corta(14), so the limit applies to what it leaves. RemoveCaracter runs
// last, on the cut text.
void TConverteFornece::SetCgcCpf(const std::u16string& Value) { colunas::Atribui(*this, kCgcCpf, Value); }
void TConverteFornece::SetInscEst(const std::u16string& Value) { colunas::Atribui(*this, kInscEst, Value); }
void TConverteFornece::SetFone(const std::u16string& Value) { colunas::Atribui(*this, kFone, Value); }
void TConverteFornece::SetFax(const std::u16string& Value) { colunas::Atribui(*this, kFax, Value); }
void TConverteFornece::SetCelular(const std::u16string& Value) { colunas::Atribui(*this, kCelular, Value); }
// The rule only drops apostrophes and trims, so an email keeps its full length.
void TConverteFornece::SetEmail(const std::u16string& Value) { colunas::Atribui(*this, kEmail, Value); }
// Cut to 30 without trimming, so leading blanks take up part of the 30.
void TConverteFornece::SetHomePage(const std::u16string& Value) { colunas::Atribui(*this, kHomePage, Value); }
void TConverteFornece::SetCampoLivre1(const std::u16string& Value) { colunas::Atribui(*this, kCampoLivre1, Value); }
void TConverteFornece::SetCampoLivre2(const std::u16string& Value) { colunas::Atribui(*this, kCampoLivre2, Value); }
void TConverteFornece::SetObservacao(const std::u16string& Value) { colunas::Atribui(*this, kObservacao, Value); }
// Cut first, then upper-cased, so "sim" becomes "s" and then "S". An apostrophe is kept, for
// example an input of "'" is stored as is.
void TConverteFornece::SetAtivo(const std::u16string& Value) { colunas::Atribui(*this, kAtivo, Value); }
// Its rule has no steps besides dropping apostrophes, so the value is stored at its full length.
void TConverteFornece::SetTipoFornece(const std::u16string& Value) { colunas::Atribui(*this, kTipoFornece, Value); }
void TConverteFornece::SetContaCx(const std::u16string& Value) { colunas::Atribui(*this, kContaCx, Value); }
void TConverteFornece::SetCTCTbred(const std::u16string& Value) { colunas::Atribui(*this, kCTCTbred, Value); }

// Built once, at compile time, as a static array. Every call returns a view of the same entries.
colunas::Tabela<TConverteFornece> TConverteFornece::Colunas() {
  using C = TConverteFornece;
  // TConversao::TiraMascara would hide the step's name here.
  using regra::TiraMascara;
  // Without an initial value, LimpaVariavel keeps the value.
  static constexpr std::array<Coluna, kQuantas> tabela = {{
      {.indice = kCodFornec,
       .nome = u"fornece.CodFornec",
       .membro = &C::FCodFornec,
       .set = &C::SetCodFornec,
       .regra = SemApostrofos({Corta(6), Zeros(6)}),
       .inicial = u""},
      {.indice = kNome,
       .nome = u"fornece.Nome",
       .membro = &C::FNome,
       .set = &C::SetNome,
       .regra = AparaECorta(50),
       .inicial = u""},
      {.indice = kNomeFantasia,
       .nome = u"fornece.NomeFantasia",
       .membro = &C::FNomeFantasia,
       .set = &C::SetNomeFantasia,
       .regra = AparaECorta(40),
       .inicial = u""},
      {.indice = kContato,
       .nome = u"fornece.Contato",
       .membro = &C::FContato,
       .set = &C::SetContato,
       .regra = AparaECorta(30),
       .inicial = u""},
      {.indice = kEndereco,
       .nome = u"fornece.Endereco",
       .membro = &C::FEndereco,
       .set = &C::SetEndereco,
       .regra = SoCorta(50),
       .inicial = u""},
      {.indice = kBairro,
       .nome = u"fornece.Bairro",
       .membro = &C::FBairro,
       .set = &C::SetBairro,
       .regra = AparaECorta(30),
       .inicial = u""},
      {.indice = kCep,
       .nome = u"fornece.Cep",
       .membro = &C::FCep,
       .set = &C::SetCep,
       .regra = SemApostrofos({Corta(9), RemoveCaracter()}),
       .inicial = u""},
      // A supplier without a city gets no code, not a code of zeros.
      {.indice = kCodCidade,
       .nome = u"fornece.CodCidade",
       .membro = &C::FCodCidade,
       .set = &C::SetCodCidade,
       .regra = ComVazio(SemApostrofos({Corta(5), Zeros(5)})),
       .inicial = u""},
      {.indice = kNumero,
       .nome = u"fornece.Numero",
       .membro = &C::FNumero,
       .set = &C::SetNumero,
       .regra = SoCorta(10),
       .inicial = u""},
      // Cut before trimming: leading blanks use up part of the 60.
      {.indice = kComplemento,
       .nome = u"fornece.Complemento",
       .membro = &C::FComplemento,
       .set = &C::SetComplemento,
       .regra = SemApostrofos({Corta(60), Apara()}),
       .inicial = u""},
      {.indice = kEstado,
       .nome = u"fornece.Estado",
       .membro = &C::FEstado,
       .set = &C::SetEstado,
       .regra = SoCorta(2),
       .inicial = u""},
      {.indice = kInscMunicipal,
       .nome = u"fornece.InscMunicipal",
       .membro = &C::FInscMunicipal,
       .set = &C::SetInscMunicipal,
       .regra = SemApostrofos({TiraMascara(), Corta(15)}),
       .inicial = u""},
      {.indice = kPessoa_FJ,
       .nome = u"fornece.Pessoa_FJ",
       .membro = &C::FPessoa_FJ,
       .set = &C::SetPessoa_FJ,
       .regra = SoCorta(1),
       .inicial = u""},
      {.indice = kCgcCpf,
       .nome = u"fornece.CgcCpf",
       .membro = &C::FCgcCpf,
       .set = &C::SetCgcCpf,
       .regra = SemApostrofos({TiraMascara(), Corta(14), RemoveCaracter()}),
       .inicial = u""},
      {.indice = kInscEst,
       .nome = u"fornece.InscEst",
       .membro = &C::FInscEst,
       .set = &C::SetInscEst,
       .regra = SemApostrofos({TiraMascara(), Corta(15), RemoveCaracter()}),
       .inicial = u""},
      {.indice = kObservacao,
       .nome = u"fornece.observacao",
       .membro = &C::FObservacao,
       .set = &C::SetObservacao,
       .regra = SoCorta(100),
       .inicial = u""},
      {.indice = kFone,
       .nome = u"fornece.Fone",
       .membro = &C::FFone,
       .set = &C::SetFone,
       .regra = Telefone(),
       .inicial = u""},
      {.indice = kFax,
       .nome = u"fornece.Fax",
       .membro = &C::FFax,
       .set = &C::SetFax,
       .regra = Telefone(),
       .inicial = u""},
      {.indice = kCelular,
       .nome = u"fornece.Celular",
       .membro = &C::FCelular,
       .set = &C::SetCelular,
       .regra = Telefone(),
       .inicial = u""},
      {.indice = kEmail,
       .nome = u"fornece.Email",
       .membro = &C::FEmail,
       .set = &C::SetEmail,
       .regra = SemApostrofos({Apara()}),
       .inicial = u""},
      {.indice = kHomePage,
       .nome = u"fornece.HomePage",
       .membro = &C::FHomePage,
       .set = &C::SetHomePage,
       .regra = SoCorta(30),
       .inicial = u""},
      {.indice = kCampoLivre1,
       .nome = u"fornece.CampoLivre1",
       .membro = &C::FCampoLivre1,
       .set = &C::SetCampoLivre1,
       .regra = AparaECorta(20),
       .inicial = u""},
      {.indice = kCampoLivre2,
       .nome = u"fornece.CampoLivre2",
       .membro = &C::FCampoLivre2,
       .set = &C::SetCampoLivre2,
       .regra = AparaECorta(20),
       .inicial = u""},
      {.indice = kCodCliente,
       .nome = u"fornece.codcliente",
       .membro = &C::FCodCliente,
       .set = &C::SetCodCliente,
       .regra = SemApostrofos({Corta(8), Zeros(8)})},
      // The one rule that keeps apostrophes; the insert's quoting doubles them.
      {.indice = kAtivo,
       .nome = u"fornece.ativo",
       .membro = &C::FAtivo,
       .set = &C::SetAtivo,
       .regra = SoPassos({Corta(1), Maiusculas()})},
      {.indice = kTipoFornece,
       .nome = u"fornece.TipoFornece",
       .membro = &C::FTipoFornece,
       .set = &C::SetTipoFornece,
       .regra = SemApostrofos({}),
       .inicial = u""},
      {.indice = kContaCx,
       .nome = u"fornece.contacx",
       .membro = &C::FContaCx,
       .set = &C::SetContaCx,
       .regra = AparaECorta(7)},
      {.indice = kCTCTbred,
       .nome = u"fornece.ctctbred",
       .membro = &C::FCTCTbred,
       .set = &C::SetCTCTbred,
       .regra = AparaECorta(7)},
  }};
  // Rejects at compile time a table whose entries fail EmOrdem.
  static_assert(colunas::EmOrdem(tabela));
  return tabela;
}

// Columns that have an initial value are reset through their rule. CodCliente, Ativo, ContaCx and
// CTCTbred keep the previous row's value, so a caller that reuses the object carries them over
// unless it sets them.
void TConverteFornece::LimpaVariavel() {
  colunas::Reinicia(*this, Colunas(), colunas::Reinicio::PelaRegra);
  // Not a column: the name the city lookup searches.
  SetNomeCidade(u"");
}

const colunas::TabelaDoDestino& TConverteFornece::Destino() {
  // A function-local static, so the destination description is built on the first call and shared
  // afterwards. C++ makes that first initialisation happen once, even with concurrent callers.
  static const colunas::TabelaDoDestino tabela =
      colunas::Destino(u"FORNECE", colunas::FormaDoInsert{u" Insert Into fornece ( ", u" ) Values (", u") "},
                       colunas::Marcadores::Numerados, u"", colunas::Descreve(Colunas()));
  return tabela;
}

std::u16string TConverteFornece::MontaSql() const {
  // Uses the same Destino and Valores as Linha, so the text insert and the writer's row always
  // list the same columns in the same order.
  colunas::ValoresNoTexto valores;
  return colunas::Insert(Destino(), colunas::Valores(*this, Colunas()), valores);
}
