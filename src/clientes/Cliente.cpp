/*
 * Maps one client to a row of CLIENTE through a single column table, from which the reset, the
 * insert and the update are all derived. Each column setter hands its raw value and enum place to
 * colunas::Atribui, which applies that row's rule. The city names, the municipal registration and
 * the parents' names sit outside the table and go through their own TRegraDeCorte. MontaSqlInsere
 * builds the insert from Destino, which is built once with numbered markers; Atualiza walks the
 * table itself to write the update, and AtualizaCliente calls it with a ValoresNoTexto.
 */
#include "clientes/Cliente.h"

#include <array>
#include <string>
#include <utility>

#include "comum/ConfiguracaoRegional.h"
#include "comum/Texto.h"

namespace {

using namespace regra;

// The columns' places in the table, for their setters.
enum Indice : std::size_t {
  // First place, and the only row with chave: Atualiza leaves it out of the set list and uses it
  // for the where clause.
  kCodCliente,
  kNome,
  kNomeFantasia,
  kEndereco,
  kBairro,
  // kCodCidade, kCodCidadeCob and kCodCidadeEntr all use kCodigoCidade, so an empty code stays
  // empty while any other is cut and zero-filled to 5.
  kCodCidade,
  kEstado,
  // kCep, kCepCob and kCepEntr take Documento(8); kCgcCpf takes 18 and kInscEst 15.
  kCep,
  kCgcCpf,
  kInscEst,
  // Starts as F, from its row's inicial; kAtivo starts as S, and kCliBloqueado and the two
  // constants as N.
  kPessoa_FJ,
  kFone,
  kFax,
  kPrefixCelular,
  kCelular,
  // The ten free fields cut at 20, 20, 60 and 60, then at 40 for the last six.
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
  // kCodFornec through kCodVendend1 give no inicial, and neither do kLimiteCredito, kNomeSocio,
  // kDt_Ult_Venda and kDT_ValCad.
  kCodFornec,
  kContato,
  kCodSegmento,
  kCodClasCli,
  kCodVendend1,
  // The only Numero row: it names membroNumero and no setter or rule, so the double from
  // SetLimiteCredito reaches the statements unchanged until Numero formats it.
  kLimiteCredito,
  kCodPais,
  kNomeSocio,
  // Of the four dates, DT_Nascimento and DT_Cadastro use Data(true) and an empty inicial;
  // Dt_Ult_Venda and DT_ValCad use Data(false) and no inicial.
  kDT_Nascimento,
  kDt_Ult_Venda,
  kDT_Cadastro,
  kDT_ValCad,
  // kAtivo and kCliBloqueado are Marca columns, so in the update their separator is a bare comma.
  kAtivo,
  kCliBloqueado,
  // The last two columns are Constante with the constant "N": Atualiza writes that constant, so
  // the values their setters store never reach the update.
  kMalaDiretaEletr,
  kProtestarCliente,
  // Not a column but the count, which sizes the table's array; a new column goes before it, with
  // its row at the same place in Colunas().
  kQuantas,
};

// The rules of the values that are no column: the names the city lookup
// searches, the municipal registration and the parents' names.
constexpr TRegraDeCorte kNomeDeCidade = SemAspas({Corta(30)}, {Corta(30)});
// Both step lists take the mask off before the cut to 15, so the 15 counts only what TiraMascara
// leaves.
constexpr TRegraDeCorte kInscMunicipal = SemAspas({TiraMascara(), Corta(15)}, {TiraMascara(), Corta(15)});
// Neither list has steps, so the only change is taking out the double quotes.
constexpr TRegraDeCorte kSoSemAspas = SemAspas({}, {});

// The columns' rules: double quotes out one at a time, the first steps after
// each removal, the second ones at the end; trims and cuts differ from column
// to column on purpose.
constexpr TRegraDeCorte kTexto60 = SemAspas({Apara(), Corta(60)}, {Apara(), Corta(60)});
// Maiusculas runs only among the end steps, after the final cut to 2, not after each removal.
constexpr TRegraDeCorte kUf = SemAspas({Corta(2)}, {Corta(2), Maiusculas()});
// Nothing runs after each removal; only the end steps cut to one character.
constexpr TRegraDeCorte kUmaLetra = SemAspas({}, {Corta(1)});

// consteval, so each call yields a compile-time rule with the same cut in both lists.
consteval TRegraDeCorte Corte(int n) { return SemAspas({Corta(n)}, {Corta(n)}); }

// Postal codes, tax numbers and state registration: digits only (or ISENTO).
consteval TRegraDeCorte Documento(int tamanho) {
  // tamanho is the cut in both lists; RemoveCaracter runs only at the end, after the last mask
  // removal and cut.
  return SemAspas({TiraMascara(), Corta(tamanho)}, {TiraMascara(), Corta(tamanho), RemoveCaracter()});
}

// A city code: none stays none, otherwise five digits.
constexpr TRegraDeCorte kCodigoCidade = ComVazio(SemAspas({}, {Corta(5), Zeros(5)}));

}  // namespace

// LimpaVariavel resets through each row's rule, so a new converter starts with the initial values,
// such as F for the person kind.
TConverteCliente::TConverteCliente() { LimpaVariavel(); }

// Each setter that names an Indice hands the raw value to colunas::Atribui with that place, and
// the row at that place in Colunas() decides the rule and the member.
void TConverteCliente::SetCodCliente(const std::u16string& Value) { colunas::Atribui(*this, kCodCliente, Value); }
void TConverteCliente::SetCodFornec(const std::u16string& Value) { colunas::Atribui(*this, kCodFornec, Value); }
void TConverteCliente::SetNome(const std::u16string& Value) { colunas::Atribui(*this, kNome, Value); }
void TConverteCliente::SetContato(const std::u16string& Value) { colunas::Atribui(*this, kContato, Value); }
void TConverteCliente::SetNomeFantasia(const std::u16string& Value) { colunas::Atribui(*this, kNomeFantasia, Value); }
void TConverteCliente::SetEndereco(const std::u16string& Value) { colunas::Atribui(*this, kEndereco, Value); }
void TConverteCliente::SetEnderecoEntr(const std::u16string& Value) { colunas::Atribui(*this, kEnderecoEntr, Value); }
void TConverteCliente::SetEnderecoCob(const std::u16string& Value) { colunas::Atribui(*this, kEnderecoCob, Value); }
void TConverteCliente::SetBairro(const std::u16string& Value) { colunas::Atribui(*this, kBairro, Value); }
void TConverteCliente::SetBairroEntr(const std::u16string& Value) { colunas::Atribui(*this, kBairroEntr, Value); }
void TConverteCliente::SetBairroCob(const std::u16string& Value) { colunas::Atribui(*this, kBairroCob, Value); }
void TConverteCliente::SetCodCidade(const std::u16string& Value) { colunas::Atribui(*this, kCodCidade, Value); }
// Not a column: the name goes through kNomeDeCidade into FNomeCidade, so it stays out of Colunas()
// and therefore out of the insert, the update and the reset.
void TConverteCliente::SetNomeCidade(const std::u16string& Value) { kNomeDeCidade.Aplica(Value, FNomeCidade); }
void TConverteCliente::SetCodCidadeEntr(const std::u16string& Value) { colunas::Atribui(*this, kCodCidadeEntr, Value); }
void TConverteCliente::SetNomeCidadeEntr(const std::u16string& Value) { kNomeDeCidade.Aplica(Value, FNomeCidadeEntr); }
void TConverteCliente::SetCodCidadeCob(const std::u16string& Value) { colunas::Atribui(*this, kCodCidadeCob, Value); }
void TConverteCliente::SetNomeCidadeCob(const std::u16string& Value) { kNomeDeCidade.Aplica(Value, FNomeCidadeCob); }
void TConverteCliente::SetEstado(const std::u16string& Value) { colunas::Atribui(*this, kEstado, Value); }
void TConverteCliente::SetEstadoEntr(const std::u16string& Value) { colunas::Atribui(*this, kEstadoEntr, Value); }
void TConverteCliente::SetEstadoCob(const std::u16string& Value) { colunas::Atribui(*this, kEstadoCob, Value); }
void TConverteCliente::SetCep(const std::u16string& Value) { colunas::Atribui(*this, kCep, Value); }
void TConverteCliente::SetCepEntr(const std::u16string& Value) { colunas::Atribui(*this, kCepEntr, Value); }
void TConverteCliente::SetCepCob(const std::u16string& Value) { colunas::Atribui(*this, kCepCob, Value); }
void TConverteCliente::SetCgcCpf(const std::u16string& Value) { colunas::Atribui(*this, kCgcCpf, Value); }
void TConverteCliente::SetInscEst(const std::u16string& Value) { colunas::Atribui(*this, kInscEst, Value); }
// Also outside the table: the mask comes off and the value is cut to 15 on its way into
// FInscMunicipal.
void TConverteCliente::SetInscMunicipal(const std::u16string& Value) { kInscMunicipal.Aplica(Value, FInscMunicipal); }
void TConverteCliente::SetPessoa_FJ(const std::u16string& Value) { colunas::Atribui(*this, kPessoa_FJ, Value); }
void TConverteCliente::SetFone(const std::u16string& Value) { colunas::Atribui(*this, kFone, Value); }
void TConverteCliente::SetFax(const std::u16string& Value) { colunas::Atribui(*this, kFax, Value); }
void TConverteCliente::SetPrefixCelular(const std::u16string& Value) { colunas::Atribui(*this, kPrefixCelular, Value); }
void TConverteCliente::SetCelular(const std::u16string& Value) { colunas::Atribui(*this, kCelular, Value); }
void TConverteCliente::SetEmail(const std::u16string& Value) { colunas::Atribui(*this, kEmail, Value); }
void TConverteCliente::SetHomePage(const std::u16string& Value) { colunas::Atribui(*this, kHomePage, Value); }
void TConverteCliente::SetAtivo(const std::u16string& Value) { colunas::Atribui(*this, kAtivo, Value); }
// The parents' names lose only their double quotes; there is no cut.
void TConverteCliente::SetNomeMae(const std::u16string& Value) { kSoSemAspas.Aplica(Value, FNomeMae); }
void TConverteCliente::SetNomePai(const std::u16string& Value) { kSoSemAspas.Aplica(Value, FNomePai); }
void TConverteCliente::SetCliBloqueado(const std::u16string& Value) { colunas::Atribui(*this, kCliBloqueado, Value); }
void TConverteCliente::SetMalaDiretaEletr(const std::u16string& Value) {
  colunas::Atribui(*this, kMalaDiretaEletr, Value);
}
void TConverteCliente::SetProtestarCliente(const std::u16string& Value) {
  colunas::Atribui(*this, kProtestarCliente, Value);
}
void TConverteCliente::SetDT_Nascimento(const std::u16string& Value) { colunas::Atribui(*this, kDT_Nascimento, Value); }
void TConverteCliente::SetDT_Cadastro(const std::u16string& Value) { colunas::Atribui(*this, kDT_Cadastro, Value); }
void TConverteCliente::SetDt_Ult_Venda(const std::u16string& Value) { colunas::Atribui(*this, kDt_Ult_Venda, Value); }
void TConverteCliente::SetDT_ValCad(const std::u16string& Value) { colunas::Atribui(*this, kDT_ValCad, Value); }
void TConverteCliente::SetObservacao(const std::u16string& Value) { colunas::Atribui(*this, kObservacao, Value); }
void TConverteCliente::SetCampoLivre1(const std::u16string& Value) { colunas::Atribui(*this, kCampoLivre1, Value); }
void TConverteCliente::SetCampoLivre2(const std::u16string& Value) { colunas::Atribui(*this, kCampoLivre2, Value); }
void TConverteCliente::SetCampoLivre3(const std::u16string& Value) { colunas::Atribui(*this, kCampoLivre3, Value); }
void TConverteCliente::SetCampoLivre4(const std::u16string& Value) { colunas::Atribui(*this, kCampoLivre4, Value); }
void TConverteCliente::SetCampoLivre5(const std::u16string& Value) { colunas::Atribui(*this, kCampoLivre5, Value); }
void TConverteCliente::SetCampoLivre6(const std::u16string& Value) { colunas::Atribui(*this, kCampoLivre6, Value); }
void TConverteCliente::SetCampoLivre7(const std::u16string& Value) { colunas::Atribui(*this, kCampoLivre7, Value); }
void TConverteCliente::SetCampoLivre8(const std::u16string& Value) { colunas::Atribui(*this, kCampoLivre8, Value); }
void TConverteCliente::SetCampoLivre9(const std::u16string& Value) { colunas::Atribui(*this, kCampoLivre9, Value); }
void TConverteCliente::SetCampoLivre10(const std::u16string& Value) { colunas::Atribui(*this, kCampoLivre10, Value); }
void TConverteCliente::SetCodPais(const std::u16string& Value) { colunas::Atribui(*this, kCodPais, Value); }
void TConverteCliente::SetNomeSocio(const std::u16string& Value) { colunas::Atribui(*this, kNomeSocio, Value); }
// Stored as it comes, with no rule; Numero formats it only when a statement is written.
void TConverteCliente::SetLimiteCredito(double Value) { FLimiteCredito = Value; }
void TConverteCliente::SetCodSegmento(const std::u16string& Value) { colunas::Atribui(*this, kCodSegmento, Value); }
void TConverteCliente::SetCodClasCli(const std::u16string& Value) { colunas::Atribui(*this, kCodClasCli, Value); }
void TConverteCliente::SetCodVendend1(const std::u16string& Value) { colunas::Atribui(*this, kCodVendend1, Value); }

// Returns the static table as colunas::Tabela; any field a row does not name takes the default
// that colunas::Coluna gives it.
colunas::Tabela<TConverteCliente> TConverteCliente::Colunas() {
  using T = colunas::Tipo;
  using C = TConverteCliente;
  // Per the rule comment above, a value without double quotes gets only the end steps: the phone
  // gets Corta(16) then SoNumero, while the fax's end steps also trim and take the mask off first.
  static constexpr std::array<Coluna, kQuantas> tabela = {{
      // The zeros go in before the mask is removed, so "12-34" ends with 7 digits.
      {.indice = kCodCliente,
       .nome = u"cliente.codCliente",
       .membro = &C::FCodCliente,
       .set = &C::SetCodCliente,
       .regra = SemAspas({Zeros(8), TiraMascara()}, {Corta(8), Zeros(8), TiraMascara()}),
       .inicial = u"",
       .nomeNaAtualizacao = u"cliente.codcliente",
       .chave = true},
      {.indice = kNome,
       .nome = u"cliente.nome",
       .membro = &C::FNome,
       .set = &C::SetNome,
       .regra = kTexto60,
       .inicial = u"",
       .nomeNaAtualizacao = u"cliente.Nome"},
      // Written with a blank before its comma in the insert.
      {.indice = kNomeFantasia,
       .nome = u"cliente.nomefantasia ",
       .membro = &C::FNomeFantasia,
       .set = &C::SetNomeFantasia,
       .regra = SemAspas({Corta(50)}, {Apara(), Corta(50)}),
       .inicial = u"",
       .nomeNaAtualizacao = u"cliente.nomefantasia"},
      {.indice = kEndereco,
       .nome = u"cliente.endereco",
       .membro = &C::FEndereco,
       .set = &C::SetEndereco,
       .regra = kTexto60,
       .inicial = u""},
      {.indice = kBairro,
       .nome = u"cliente.bairro",
       .membro = &C::FBairro,
       .set = &C::SetBairro,
       .regra = Corte(30),
       .inicial = u""},
      {.indice = kCodCidade,
       .nome = u"cliente.codcidade",
       .membro = &C::FCodCidade,
       .set = &C::SetCodCidade,
       .regra = kCodigoCidade,
       .inicial = u""},
      {.indice = kEstado,
       .nome = u"cliente.estado",
       .membro = &C::FEstado,
       .set = &C::SetEstado,
       .regra = kUf,
       .inicial = u""},
      {.indice = kCep,
       .nome = u"cliente.cep",
       .membro = &C::FCep,
       .set = &C::SetCep,
       .regra = Documento(8),
       .inicial = u""},
      {.indice = kCgcCpf,
       .nome = u"cliente.cgccpf",
       .membro = &C::FCgcCpf,
       .set = &C::SetCgcCpf,
       .regra = Documento(18),
       .inicial = u""},
      {.indice = kInscEst,
       .nome = u"cliente.inscest",
       .membro = &C::FInscEst,
       .set = &C::SetInscEst,
       .regra = Documento(15),
       .inicial = u""},
      {.indice = kPessoa_FJ,
       .nome = u"cliente.pessoa_fj",
       .membro = &C::FPessoa_FJ,
       .set = &C::SetPessoa_FJ,
       .regra = kUmaLetra,
       .inicial = u"F"},
      {.indice = kFone,
       .nome = u"cliente.fone",
       .membro = &C::FFone,
       .set = &C::SetFone,
       .regra = SemAspas({Apara(), TiraMascara(), Corta(15)}, {Corta(16), SoNumero()}),
       .inicial = u""},
      {.indice = kFax,
       .nome = u"cliente.fax",
       .membro = &C::FFax,
       .set = &C::SetFax,
       .regra = SemAspas({Apara(), TiraMascara(), Corta(15)}, {Apara(), TiraMascara(), Corta(16), SoNumero()}),
       .inicial = u""},
      // Without a double quote in the value the mask stays: "(31)" is kept.
      {.indice = kPrefixCelular,
       .nome = u"cliente.prefixcelular",
       .membro = &C::FPrefixCelular,
       .set = &C::SetPrefixCelular,
       .regra = SemAspas({TiraMascara(), Corta(4)}, {Corta(4)}),
       .inicial = u""},
      {.indice = kCelular,
       .nome = u"cliente.celular",
       .membro = &C::FCelular,
       .set = &C::SetCelular,
       .regra = SemAspas({TiraMascara(), Corta(15)}, {SoNumero(), Corta(20)}),
       .inicial = u""},
      {.indice = kCampoLivre1,
       .nome = u"cliente.campolivre1",
       .membro = &C::FCampoLivre1,
       .set = &C::SetCampoLivre1,
       .regra = Corte(20),
       .inicial = u""},
      {.indice = kCampoLivre2,
       .nome = u"cliente.campolivre2",
       .membro = &C::FCampoLivre2,
       .set = &C::SetCampoLivre2,
       .regra = Corte(20),
       .inicial = u""},
      {.indice = kCampoLivre3,
       .nome = u"cliente.campolivre3",
       .membro = &C::FCampoLivre3,
       .set = &C::SetCampoLivre3,
       .regra = Corte(60),
       .inicial = u""},
      {.indice = kCampoLivre4,
       .nome = u"cliente.campolivre4",
       .membro = &C::FCampoLivre4,
       .set = &C::SetCampoLivre4,
       .regra = Corte(60),
       .inicial = u""},
      {.indice = kCampoLivre5,
       .nome = u"cliente.campolivre5",
       .membro = &C::FCampoLivre5,
       .set = &C::SetCampoLivre5,
       .regra = Corte(40),
       .inicial = u""},
      {.indice = kCampoLivre6,
       .nome = u"cliente.campolivre6",
       .membro = &C::FCampoLivre6,
       .set = &C::SetCampoLivre6,
       .regra = Corte(40),
       .inicial = u""},
      {.indice = kCampoLivre7,
       .nome = u"cliente.campolivre7",
       .membro = &C::FCampoLivre7,
       .set = &C::SetCampoLivre7,
       .regra = Corte(40),
       .inicial = u""},
      {.indice = kCampoLivre8,
       .nome = u"cliente.campolivre8",
       .membro = &C::FCampoLivre8,
       .set = &C::SetCampoLivre8,
       .regra = Corte(40),
       .inicial = u""},
      {.indice = kCampoLivre9,
       .nome = u"cliente.campolivre9",
       .membro = &C::FCampoLivre9,
       .set = &C::SetCampoLivre9,
       .regra = Corte(40),
       .inicial = u""},
      {.indice = kCampoLivre10,
       .nome = u"cliente.campolivre10",
       .membro = &C::FCampoLivre10,
       .set = &C::SetCampoLivre10,
       .regra = Corte(40),
       .inicial = u""},
      {.indice = kObservacao,
       .nome = u"cliente.observacao",
       .membro = &C::FObservacao,
       .set = &C::SetObservacao,
       .regra = Corte(100),
       .inicial = u""},
      {.indice = kEmail,
       .nome = u"cliente.email",
       .membro = &C::FEmail,
       .set = &C::SetEmail,
       .regra = kTexto60,
       .inicial = u""},
      {.indice = kHomePage,
       .nome = u"cliente.homepage",
       .membro = &C::FHomePage,
       .set = &C::SetHomePage,
       .regra = SemAspas({Apara(), Corta(30)}, {Apara(), Corta(30)}),
       .inicial = u""},
      {.indice = kEnderecoCob,
       .nome = u"cliente.enderecocob",
       .membro = &C::FEnderecoCob,
       .set = &C::SetEnderecoCob,
       .regra = kTexto60,
       .inicial = u""},
      {.indice = kBairroCob,
       .nome = u"cliente.bairrocob",
       .membro = &C::FBairroCob,
       .set = &C::SetBairroCob,
       .regra = SemAspas({Apara(), Corta(60)}, {Apara(), Corta(30)}),
       .inicial = u""},
      {.indice = kCepCob,
       .nome = u"cliente.cepcob",
       .membro = &C::FCepCob,
       .set = &C::SetCepCob,
       .regra = Documento(8),
       .inicial = u""},
      {.indice = kCodCidadeCob,
       .nome = u"cliente.codcidadecob",
       .membro = &C::FCodCidadeCob,
       .set = &C::SetCodCidadeCob,
       .regra = kCodigoCidade,
       .inicial = u""},
      {.indice = kEstadoCob,
       .nome = u"cliente.estadocob",
       .membro = &C::FEstadoCob,
       .set = &C::SetEstadoCob,
       .regra = SemAspas({Corta(20)}, {Corta(2), Maiusculas()}),
       .inicial = u""},
      {.indice = kEnderecoEntr,
       .nome = u"cliente.enderecoent",
       .membro = &C::FEnderecoEntr,
       .set = &C::SetEnderecoEntr,
       .regra = kTexto60,
       .inicial = u""},
      {.indice = kBairroEntr,
       .nome = u"cliente.bairroent",
       .membro = &C::FBairroEntr,
       .set = &C::SetBairroEntr,
       .regra = Corte(30),
       .inicial = u""},
      {.indice = kCepEntr,
       .nome = u"cliente.cepent",
       .membro = &C::FCepEntr,
       .set = &C::SetCepEntr,
       .regra = Documento(8),
       .inicial = u""},
      {.indice = kCodCidadeEntr,
       .nome = u"cliente.codcidadeent",
       .membro = &C::FCodCidadeEntr,
       .set = &C::SetCodCidadeEntr,
       .regra = kCodigoCidade,
       .inicial = u""},
      {.indice = kEstadoEntr,
       .nome = u"cliente.estadoent",
       .membro = &C::FEstadoEntr,
       .set = &C::SetEstadoEntr,
       .regra = SemAspas({Apara(), Corta(60)}, {Apara(), Corta(2), Maiusculas()}),
       .inicial = u""},
      // Values a run assigns once, or never: the reset keeps them.
      {.indice = kCodFornec,
       .nome = u"cliente.codfornec",
       .membro = &C::FCodFornec,
       .set = &C::SetCodFornec,
       .regra = kSoSemAspas},
      {.indice = kContato,
       .nome = u"Cliente.contato",
       .membro = &C::FContato,
       .set = &C::SetContato,
       .regra = SemAspas({Apara()}, {Apara(), Corta(50)})},
      {.indice = kCodSegmento,
       .nome = u"Cliente.CodSegmento",
       .membro = &C::FCodSegmento,
       .set = &C::SetCodSegmento,
       .regra = kSoSemAspas},
      // An empty class keeps the one already there.
      {.indice = kCodClasCli,
       .nome = u"Cliente.CodClasCli",
       .membro = &C::FCodClasCli,
       .set = &C::SetCodClasCli,
       .regra = Mantendo(Mantem::ResultadoVazio, kSoSemAspas)},
      {.indice = kCodVendend1,
       .nome = u"Cliente.CodVendend1",
       .membro = &C::FCodVendend1,
       .set = &C::SetCodVendend1,
       .regra = kSoSemAspas},
      {.indice = kLimiteCredito,
       .nome = u"Cliente.LimiteCredito",
       .tipo = T::Numero,
       .membroNumero = &C::FLimiteCredito},
      // A blank country keeps the one already there; so its reset keeps it too.
      {.indice = kCodPais,
       .nome = u"Cliente.CodPais",
       .membro = &C::FCodPais,
       .set = &C::SetCodPais,
       .regra =
           Mantendo(Mantem::EntradaEmBranco, SemAspas({Zeros(4), TiraMascara()}, {Corta(4), Zeros(4), TiraMascara()})),
       .inicial = u""},
      {.indice = kNomeSocio,
       .nome = u"cliente.nomesocio",
       .membro = &C::FNomeSocio,
       .set = &C::SetNomeSocio,
       .regra = Corte(50)},
      // Dates keep their quotes. No birth date stays no date: the column
      // is left out of the insert.
      {.indice = kDT_Nascimento,
       .nome = u"cliente.dt_nascimento",
       .tipo = T::Data,
       .membro = &C::FDT_Nascimento,
       .set = &C::SetDT_Nascimento,
       .regra = ComVazio(SoPassos({Data(true)})),
       .inicial = u""},
      {.indice = kDt_Ult_Venda,
       .nome = u"cliente.dt_ultvenda",
       .tipo = T::Data,
       .membro = &C::FDT_Ult_Venda,
       .set = &C::SetDt_Ult_Venda,
       .regra = SoPassos({Data(false)})},
      // Reset to today by its rule.
      {.indice = kDT_Cadastro,
       .nome = u"cliente.dt_cadastro",
       .tipo = T::Data,
       .membro = &C::FDT_Cadastro,
       .set = &C::SetDT_Cadastro,
       .regra = SoPassos({Data(true)}),
       .inicial = u""},
      {.indice = kDT_ValCad,
       .nome = u"cliente.DT_ValCad",
       .tipo = T::Data,
       .membro = &C::FDT_Valcad,
       .set = &C::SetDT_ValCad,
       .regra = SoPassos({Data(false)})},
      {.indice = kAtivo,
       .nome = u"cliente.Ativo",
       .tipo = T::Marca,
       .membro = &C::FAtivo,
       .set = &C::SetAtivo,
       .regra = kUmaLetra,
       .inicial = u"S"},
      // An update always unblocks the client.
      {.indice = kCliBloqueado,
       .nome = u"cliente.CliBloqueado",
       .tipo = T::Marca,
       .membro = &C::FCliBloqueado,
       .set = &C::SetCliBloqueado,
       .regra = kUmaLetra,
       .inicial = u"N",
       .constante = u"\"N\""},
      // The double-quoted N is a text constant only in dialect 1.
      {.indice = kMalaDiretaEletr,
       .nome = u"cliente.maladiretaeletr",
       .tipo = T::Constante,
       .membro = &C::FMalaDiretaEletr,
       .set = &C::SetMalaDiretaEletr,
       .regra = kSoSemAspas,
       .inicial = u"N",
       .constante = u"\"N\""},
      {.indice = kProtestarCliente,
       .nome = u"cliente.protestarcliente",
       .tipo = T::Constante,
       .membro = &C::FProtestarCliente,
       .set = &C::SetProtestarCliente,
       .regra = kSoSemAspas,
       .inicial = u"N",
       .constante = u"\"N\""},
  }};
  // Stops the build when EmOrdem rejects the table, since each setter's enum value must be its
  // row's place.
  static_assert(colunas::EmOrdem(tabela));
  return tabela;
}

// PelaRegra passes each reset through the column's rule rather than the Direto kind the cities
// use, so rows such as CodPais and DT_Cadastro reset as their rules say.
void TConverteCliente::LimpaVariavel() { colunas::Reinicia(*this, Colunas(), colunas::Reinicio::PelaRegra); }

namespace {

// The credit limit unquoted, always with "." as decimal separator.
std::u16string Numero(double valor) { return regional::FormataReal(valor, u'.'); }

}  // namespace

// Built on the first call and kept; the insert's pieces keep their blanks and capitals as written,
// with numbered markers and an empty marker prefix.
const colunas::TabelaDoDestino& TConverteCliente::Destino() {
  static const colunas::TabelaDoDestino tabela =
      colunas::Destino(u"CLIENTE", colunas::FormaDoInsert{u" Insert Into Cliente ( ", u")  Values ( ", u") "},
                       colunas::Marcadores::Numerados, u"", colunas::Descreve(Colunas()));
  return tabela;
}

// Builds the insert from Destino's columns and the current values, with a ValoresNoTexto local to
// this call.
std::u16string TConverteCliente::MontaSqlInsere() const {
  colunas::ValoresNoTexto valores;
  return colunas::Insert(Destino(), colunas::Valores(*this, Colunas()), valores);
}

// Atualiza with a ValoresNoTexto local to this call; callers that have their own IValores call
// Atualiza directly.
std::u16string TConverteCliente::AtualizaCliente() const {
  colunas::ValoresNoTexto valores;
  return Atualiza(valores);
}

// Walks the table in order and skips the key row. Each other row adds a blank, its update name and
// " = ", then a value chosen by the row's constant or tipo. For a table whose second row is Nome,
// the text starts " Update Cliente set cliente.Nome = ", and it ends with the key's name and value
// after " where ".
std::u16string TConverteCliente::Atualiza(colunas::IValores& V) const {
  using T = colunas::Tipo;
  std::u16string MCampoSql = u" Update Cliente set";
  // Stays null until the row with chave, CodCliente's, is met; the where clause at the end depends
  // on that row being in the table.
  const Coluna* chave = nullptr;
  // From here on, colunas names this table and not the namespace, which is why colunas::Tipo is
  // taken through T above.
  const colunas::Tabela<TConverteCliente> colunas = Colunas();
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    const Coluna& c = colunas[i];
    if (c.chave) {
      chave = &c;
      continue;
    }
    // Read only by the constant branch: the last row, kProtestarCliente, is a constant, so the set
    // list ends in a blank rather than a comma before where.
    const bool ultima = i + 1 == colunas.size();
    MCampoSql += u" " + std::u16string(c.NomeNaAtualizacao()) + u" = ";
    // A constant takes the place of the member's value whatever the row's tipo, so CliBloqueado, a
    // Marca, writes "N".
    if (c.constante) {
      MCampoSql += std::u16string(c.constante) + (ultima ? u" " : u", ");
      continue;
    }
    switch (c.tipo) {
      case T::Texto:
      // Short dates are written like text, through TextoDe with the row's insert name.
      case T::DataCurta:  // no column of CLIENTE
        MCampoSql += V.TextoDe(c.nome, this->*c.membro) + u", ";
        break;
      case T::Numero:
        // V.Numero receives text already formatted with "." passed as the separator.
        MCampoSql += V.Numero(Numero(this->*c.membroNumero)) + u", ";
        break;
      case T::Data:
        // An empty date empties its column.
        MCampoSql += (this->*c.membro).empty() ? std::u16string(u"NULL , ") : V.Texto(this->*c.membro) + u", ";
        break;
      case T::Marca:
        // The comma has no blank after it, but the next column's own leading blank still separates
        // them.
        MCampoSql += V.TextoDe(c.nome, this->*c.membro) + u",";
        break;
      case T::Constante:
        break;
    }
  }
  // The key uses its update name, cliente.codcliente, and its value goes through V.Texto.
  MCampoSql += u" where " + std::u16string(chave->NomeNaAtualizacao()) + u" = " + V.Texto(this->*chave->membro);
  return MCampoSql;
}

// Reads no member: the company code is written as "00" in double quotes, the same form as the N
// constants, and Quant goes in unquoted through texto::IntParaTexto.
std::u16string TConverteCliente::TextoNCliente(std::int32_t Quant) {
  return u" insert into ncliente ( ncliente.codempresa, ncliente.numeroclientes ) Values (\"00\"," +
         texto::IntParaTexto(Quant) + u") ";
}
