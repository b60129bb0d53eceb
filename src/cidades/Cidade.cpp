#include "cidades/Cidade.h"

#include <optional>

#include "comum/TrechoSql.h"
#include "conversao/LoteDeGravacao.h"

namespace {

using namespace regra;

// The columns' places in the table, for their setters.
enum Indice : std::size_t { kCodCidade, kCidade, kEstado, kCodMunicipio };

}  // namespace

TConverteCidades::TConverteCidades(TIBDatabase* cBanco, TRodada* rodada) : TConversao(cBanco, rodada) { PLimpaDados(); }

const std::vector<TConverteCidades::Coluna>& TConverteCidades::Colunas() {
  using C = TConverteCidades;
  // No trim, no case change, nothing removed: the values are bound, so quotes
  // need no care.
  static const std::vector<Coluna> colunas = {
      {u"CODCIDADE", &C::MCodCidade, SoPassos({Corta(5), Zeros(5)})},
      {u"CIDADE", &C::MCidade, SoPassos({Corta(30)})},
      {u"ESTADO", &C::MEstado, SoPassos({Corta(2)})},
      {u"CODMUNICIPIO", &C::MCodMunicipio, SoPassos({Corta(7)})},
  };
  return colunas;
}

void TConverteCidades::PLimpaDados() {
  for (const Coluna& c : Colunas()) (this->*c.membro).clear();
}

void TConverteCidades::Atribui(std::size_t coluna, const std::u16string& Value) {
  const Coluna& c = Colunas()[coluna];
  c.regra.Aplica(Value, this->*c.membro);
}

void TConverteCidades::SetCodCidade(const std::u16string& Value) { Atribui(kCodCidade, Value); }

void TConverteCidades::SetCidade(const std::u16string& Value) { Atribui(kCidade, Value); }

void TConverteCidades::SetEstado(const std::u16string& Value) { Atribui(kEstado, Value); }

void TConverteCidades::SetCodMunicipio(const std::u16string& Value) { Atribui(kCodMunicipio, Value); }

const char16_t* TConverteCidades::TextoInsert() {
  static const std::u16string texto = [] {
    const auto [colunas, parametros] = sql::ListasDoInsert(Colunas(), u":");
    return u"INSERT INTO CIDADES (" + colunas + u")VALUES (" + parametros + u"); ";
  }();
  return texto.c_str();
}

void TConverteCidades::ExecutaSql(TIBDatabase* cBanco) {
  // On the converter's own connection the insert keeps one statement object,
  // its text set and prepared once for the table; on another, one of its own
  // for this row.
  std::optional<TIBQuery> propria;
  TIBQuery* QCidades = QDestino.get();
  if (!QCidades || QCidades->Database() != cBanco) {
    QCidades = &propria.emplace();
    QCidades->SetDatabase(cBanco);
  }
  comum::TStringList& sql = QCidades->SQL();
  if (sql.Count() != 1 || sql[0] != TextoInsert()) sql.SetText(TextoInsert());
  // The markers stand in the table's order.
  const std::vector<Coluna>& colunas = Colunas();
  const std::vector<std::u16string>& nulas = rodada_->colunas.VaziasComoNulo(*cBanco, u"CIDADES");
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    TParam& p = QCidades->Params(static_cast<int>(i));
    const std::u16string& valor = this->*colunas[i].membro;
    if (valor.empty() && EstaEntre(colunas[i].nome, nulas)) {
      p.Clear();
    } else {
      p.SetAsString(valor);
    }
  }
  if (lote_ && QCidades == QDestino.get()) {
    // Through the table's writer, which marks the row's start first.
    lote_->Executa(TComandoDaLinha{TextoInsert(), QCidades->ParamList(), {}});
  } else {
    QCidades->ExecSQL();
  }
}

void TConverteCidades::LimpaTabela() { EsvaziaTabela(u"CIDADES", u"DELETE FROM CIDADES", u"COMMIT"); }
