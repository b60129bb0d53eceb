#include "clientes/ComplClientes.h"

#include <optional>

#include "comum/ConfiguracaoRegional.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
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

}  // namespace

TConverteCompClie::TConverteCompClie(TIBDatabase* cBanco, TRodada* rodada) : TConversao(cBanco, rodada) {
  LimpaVariavel();
}

TConverteCompClie::~TConverteCompClie() { QDestino.reset(); }

void TConverteCompClie::SetCodcliente(const std::u16string& Value) {
  // Padded again: a client code that lost a mask character comes back to 8.
  FCodcliente = StrZero(texto::Primeiros(texto::Trim(Value), 8), 8);
}

void TConverteCompClie::SetRefComerciais(const std::u16string& Value) { FRefComerciais = Value; }

void TConverteCompClie::SetRefBancarias(const std::u16string& Value) { FRefBancarias = Value; }

void TConverteCompClie::SetUsuario(const std::u16string& Value) { FUsuario = texto::Primeiros(Value, 10); }

void TConverteCompClie::SetData_lib(const std::u16string& Value) { FData_lib = texto::Primeiros(Value, 10); }

void TConverteCompClie::SetEnderecoNfe(const std::u16string& Value) { FEnderecoNfe = texto::Primeiros(Value, 60); }

void TConverteCompClie::SetNumeroNfe(const std::u16string& Value) { FNumeroNfe = texto::Primeiros(Value, 5); }

void TConverteCompClie::SetComplementoNfe(const std::u16string& Value) {
  FComplementoNfe = texto::Primeiros(Value, 60);
}

const std::vector<TConverteCompClie::Coluna>& TConverteCompClie::Colunas() {
  using C = TConverteCompClie;
  static const std::vector<Coluna> colunas = {
      {u"CODCLIENTE", &C::FCodcliente, false, u""},      {u"REFCOMERCIAIS", &C::FRefComerciais, false, u""},
      {u"REFBANCARIAS", &C::FRefBancarias, false, u""},  {u"USUARIO", &C::FUsuario, false, u""},
      {u"DATA_LIB", &C::FData_lib, true, u"01/01/1900"}, {u"ENDERECONFE", &C::FEnderecoNfe, false, u""},
      {u"NUMERONFE", &C::FNumeroNfe, false, u""},        {u"COMPLEMENTONFE", &C::FComplementoNfe, false, u""},
  };
  return colunas;
}

const char16_t* TConverteCompClie::TextoInsert() {
  static const std::u16string texto = [] {
    std::u16string colunas;
    std::u16string parametros;
    for (const Coluna& c : Colunas()) {
      if (!colunas.empty()) {
        colunas += u", ";
        parametros += u", ";
      }
      colunas += c.nome;
      parametros += std::u16string(u":P") + c.nome;
    }
    return u"INSERT INTO COMPCLIE ( " + colunas + u") VALUES (" + parametros + u") ";
  }();
  return texto.c_str();
}

bool TConverteCompClie::ExecutaSql() {
  QDestino->SQL().SetText(TextoInsert());
  // The texts first: a release date that is no date fails after them.
  for (const Coluna& c : Colunas()) {
    if (!c.data) QDestino->ParamByName(u"P" + std::u16string(c.nome)).SetAsString(this->*c.membro);
  }
  for (const Coluna& c : Colunas()) {
    if (c.data) QDestino->ParamByName(u"P" + std::u16string(c.nome)).SetAsDate(LeData(this->*c.membro));
  }
  if (lote_) {
    // Held with the client's row and sent with other rows'.
    lote_->Acrescenta(u"COMPCLIE", TComandoDaLinha{TextoInsert(), QDestino->ParamList(), {}});
  } else {
    QDestino->ExecSQL();
  }
  LimpaVariavel();
  return true;
}

void TConverteCompClie::LimpaVariavel() {
  for (const Coluna& c : Colunas()) this->*c.membro = c.inicial;
}

void TConverteCompClie::LimpaTabela() { EsvaziaTabela(u"Delete from COMPCLIE", u"Commit;"); }
