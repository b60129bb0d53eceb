#include "clientes/ComplClientes.h"

#include <optional>

#include "comum/ConfiguracaoRegional.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "comum/TrechoSql.h"
#include "conversao/LoteDeGravacao.h"

namespace {

// The release date as the workstation reads a short date; a time part is not
// a date.
regional::DataHora LeData(const std::u16string& valor) {
  const std::optional<regional::DataHora> d = regional::LeDataHora(valor);
  if (!d || texto::Contem(texto::Trim(valor), u' ')) {
    throw comum::Erro(u"''" + valor + u"'' is not a valid date");
  }
  return *d;
}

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
};

}  // namespace

TConverteCompClie::TConverteCompClie(TIBDatabase* cBanco, TRodada* rodada) : TConversao(cBanco, rodada) {
  LimpaVariavel();
}

TConverteCompClie::~TConverteCompClie() { QDestino.reset(); }

void TConverteCompClie::Atribui(std::size_t coluna, const std::u16string& Value) {
  const Coluna& c = Colunas()[coluna];
  c.regra.Aplica(Value, this->*c.membro);
}

void TConverteCompClie::SetCodcliente(const std::u16string& Value) { Atribui(kCodcliente, Value); }
void TConverteCompClie::SetRefComerciais(const std::u16string& Value) { Atribui(kRefComerciais, Value); }
void TConverteCompClie::SetRefBancarias(const std::u16string& Value) { Atribui(kRefBancarias, Value); }
void TConverteCompClie::SetUsuario(const std::u16string& Value) { Atribui(kUsuario, Value); }
void TConverteCompClie::SetData_lib(const std::u16string& Value) { Atribui(kData_lib, Value); }
void TConverteCompClie::SetEnderecoNfe(const std::u16string& Value) { Atribui(kEnderecoNfe, Value); }
void TConverteCompClie::SetNumeroNfe(const std::u16string& Value) { Atribui(kNumeroNfe, Value); }
void TConverteCompClie::SetComplementoNfe(const std::u16string& Value) { Atribui(kComplementoNfe, Value); }

const std::vector<TConverteCompClie::Coluna>& TConverteCompClie::Colunas() {
  using C = TConverteCompClie;
  // name, member, date, rule, initial value
  static const std::vector<Coluna> colunas = {
      // Padded again: a client code that lost a mask character comes back to 8.
      {u"CODCLIENTE", &C::FCodcliente, false, SoPassos({Apara(), Corta(8), Zeros(8)}), u""},
      {u"REFCOMERCIAIS", &C::FRefComerciais, false, Intacto(), u""},
      {u"REFBANCARIAS", &C::FRefBancarias, false, Intacto(), u""},
      {u"USUARIO", &C::FUsuario, false, SoPassos({Corta(10)}), u""},
      {u"DATA_LIB", &C::FData_lib, true, SoPassos({Corta(10)}), u"01/01/1900"},
      {u"ENDERECONFE", &C::FEnderecoNfe, false, SoPassos({Corta(60)}), u""},
      {u"NUMERONFE", &C::FNumeroNfe, false, SoPassos({Corta(5)}), u""},
      {u"COMPLEMENTONFE", &C::FComplementoNfe, false, SoPassos({Corta(60)}), u""},
  };
  return colunas;
}

const char16_t* TConverteCompClie::TextoInsert() {
  static const std::u16string texto = [] {
    const auto [colunas, parametros] = sql::ListasDoInsert(Colunas(), u":P");
    return u"INSERT INTO COMPCLIE ( " + colunas + u") VALUES (" + parametros + u") ";
  }();
  return texto.c_str();
}

bool TConverteCompClie::ExecutaSql() {
  // The same text every row: set once, so its markers are not looked for again.
  comum::TStringList& sql = QDestino->SQL();
  if (sql.Count() != 1 || sql[0] != TextoInsert()) sql.SetText(TextoInsert());
  // The markers stand in the table's order. The texts first: a release date
  // that is no date fails after them.
  const std::vector<Coluna>& colunas = Colunas();
  const std::vector<std::u16string>& nulas = VaziasComoNulo(u"COMPCLIE");
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    if (colunas[i].data) continue;
    TParam& p = QDestino->Params(static_cast<int>(i));
    const std::u16string& valor = this->*colunas[i].membro;
    if (valor.empty() && EstaEntre(colunas[i].nome, nulas)) {
      p.Clear();
    } else {
      p.SetAsString(valor);
    }
  }
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    if (colunas[i].data) QDestino->Params(static_cast<int>(i)).SetAsDate(LeData(this->*colunas[i].membro));
  }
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

void TConverteCompClie::LimpaVariavel() {
  for (const Coluna& c : Colunas()) this->*c.membro = c.inicial;
}

void TConverteCompClie::LimpaTabela() { EsvaziaTabela(u"COMPCLIE", u"Delete from COMPCLIE", u"Commit;"); }
