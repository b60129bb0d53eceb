#include "clientes/ComplClientes.h"

#include <array>

#include "comum/Erro.h"
#include "conversao/LoteDeGravacao.h"

namespace {

using namespace regra;

// The columns' places in the table, for their setters.
enum Indice : std::size_t {
  kCodcliente,
  kRefComerciais,
  kRefBancarias,
  kUsuario,
  kData_lib,
  kEnderecoNfe,
  kNumeroNfe,
  kComplementoNfe,
  kQuantas,
};

}  // namespace

TConverteCompClie::TConverteCompClie(TIBDatabase* cBanco, TRodada* rodada) : TConversao(cBanco, rodada) {
  LimpaVariavel();
}

TConverteCompClie::~TConverteCompClie() { QDestino.reset(); }

void TConverteCompClie::SetCodcliente(const std::u16string& Value) { colunas::Atribui(*this, kCodcliente, Value); }
void TConverteCompClie::SetRefComerciais(const std::u16string& Value) {
  colunas::Atribui(*this, kRefComerciais, Value);
}
void TConverteCompClie::SetRefBancarias(const std::u16string& Value) { colunas::Atribui(*this, kRefBancarias, Value); }
void TConverteCompClie::SetUsuario(const std::u16string& Value) { colunas::Atribui(*this, kUsuario, Value); }
void TConverteCompClie::SetData_lib(const std::u16string& Value) { colunas::Atribui(*this, kData_lib, Value); }
void TConverteCompClie::SetEnderecoNfe(const std::u16string& Value) { colunas::Atribui(*this, kEnderecoNfe, Value); }
void TConverteCompClie::SetNumeroNfe(const std::u16string& Value) { colunas::Atribui(*this, kNumeroNfe, Value); }
void TConverteCompClie::SetComplementoNfe(const std::u16string& Value) {
  colunas::Atribui(*this, kComplementoNfe, Value);
}

colunas::Tabela<TConverteCompClie> TConverteCompClie::Colunas() {
  using C = TConverteCompClie;
  using colunas::Tipo;
  static constexpr std::array<Coluna, kQuantas> tabela = {{
      // Padded again: a client code that lost a mask character comes back to 8.
      {.indice = kCodcliente,
       .nome = u"CODCLIENTE",
       .membro = &C::FCodcliente,
       .set = &C::SetCodcliente,
       .regra = SoPassos({Apara(), Corta(8), Zeros(8)}),
       .inicial = u""},
      {.indice = kRefComerciais,
       .nome = u"REFCOMERCIAIS",
       .membro = &C::FRefComerciais,
       .set = &C::SetRefComerciais,
       .inicial = u""},
      {.indice = kRefBancarias,
       .nome = u"REFBANCARIAS",
       .membro = &C::FRefBancarias,
       .set = &C::SetRefBancarias,
       .inicial = u""},
      {.indice = kUsuario,
       .nome = u"USUARIO",
       .membro = &C::FUsuario,
       .set = &C::SetUsuario,
       .regra = SoPassos({Corta(10)}),
       .inicial = u""},
      {.indice = kData_lib,
       .nome = u"DATA_LIB",
       .tipo = Tipo::DataCurta,
       .membro = &C::FData_lib,
       .set = &C::SetData_lib,
       .regra = SoPassos({Corta(10)}),
       .inicial = u"01/01/1900"},
      {.indice = kEnderecoNfe,
       .nome = u"ENDERECONFE",
       .membro = &C::FEnderecoNfe,
       .set = &C::SetEnderecoNfe,
       .regra = SoPassos({Corta(60)}),
       .inicial = u""},
      {.indice = kNumeroNfe,
       .nome = u"NUMERONFE",
       .membro = &C::FNumeroNfe,
       .set = &C::SetNumeroNfe,
       .regra = SoPassos({Corta(5)}),
       .inicial = u""},
      {.indice = kComplementoNfe,
       .nome = u"COMPLEMENTONFE",
       .membro = &C::FComplementoNfe,
       .set = &C::SetComplementoNfe,
       .regra = SoPassos({Corta(60)}),
       .inicial = u""},
  }};
  static_assert(colunas::EmOrdem(tabela));
  return tabela;
}

const char16_t* TConverteCompClie::TextoInsert() {
  static const std::u16string texto = colunas::InsertComMarcadores(
      colunas::FormaDoInsert{u"INSERT INTO COMPCLIE ( ", u") VALUES (", u") "}, Colunas(), u":P");
  return texto.c_str();
}

bool TConverteCompClie::ExecutaSql() {
  // The same text every row: set once, so its markers are not looked for again.
  comum::TStringList& sql = QDestino->SQL();
  if (sql.Count() != 1 || sql[0] != TextoInsert()) sql.SetText(TextoInsert());
  // The markers stand in the table's order. The texts first: a release date
  // that is no date fails after them.
  colunas::Vincula(*this, Colunas(), *QDestino, VaziasComoNulo(u"COMPCLIE"));
  if (lote_ && lote_->GuardaLinhas()) {
    // Held with the client's row and sent with other rows'.
    lote_->Acrescenta(u"COMPCLIE", TComandoDaLinha{TextoInsert(), QDestino->ParamList(), {}});
  } else if (lote_) {
    lote_->Executa(TComandoDaLinha{TextoInsert(), QDestino->ParamList(), {}});
  } else {
    QDestino->ExecSQL();
  }
  LimpaVariavel();
  return true;
}

void TConverteCompClie::LimpaVariavel() { colunas::Reinicia(*this, Colunas(), colunas::Reinicio::Direto); }

void TConverteCompClie::LimpaTabela() { EsvaziaTabela(u"COMPCLIE", u"Delete from COMPCLIE", u"Commit;"); }
