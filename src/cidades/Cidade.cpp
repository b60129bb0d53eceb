#include "cidades/Cidade.h"

#include <array>
#include <optional>

#include "conversao/LoteDeGravacao.h"

namespace {

using namespace regra;

// The columns' places in the table, for their setters.
enum Indice : std::size_t { kCodCidade, kCidade, kEstado, kCodMunicipio, kQuantas };

}  // namespace

TConverteCidades::TConverteCidades(TIBDatabase* cBanco, TRodada* rodada) : TConversao(cBanco, rodada) { PLimpaDados(); }

colunas::Tabela<TConverteCidades> TConverteCidades::Colunas() {
  using C = TConverteCidades;
  // No trim, no case change, nothing removed: the values are bound, so quotes
  // need no care.
  static constexpr std::array<Coluna, kQuantas> tabela = {{
      {.indice = kCodCidade,
       .nome = u"CODCIDADE",
       .membro = &C::MCodCidade,
       .set = &C::SetCodCidade,
       .regra = SoPassos({Corta(5), Zeros(5)}),
       .inicial = u""},
      {.indice = kCidade,
       .nome = u"CIDADE",
       .membro = &C::MCidade,
       .set = &C::SetCidade,
       .regra = SoPassos({Corta(30)}),
       .inicial = u""},
      {.indice = kEstado,
       .nome = u"ESTADO",
       .membro = &C::MEstado,
       .set = &C::SetEstado,
       .regra = SoPassos({Corta(2)}),
       .inicial = u""},
      {.indice = kCodMunicipio,
       .nome = u"CODMUNICIPIO",
       .membro = &C::MCodMunicipio,
       .set = &C::SetCodMunicipio,
       .regra = SoPassos({Corta(7)}),
       .inicial = u""},
  }};
  static_assert(colunas::EmOrdem(tabela));
  return tabela;
}

void TConverteCidades::PLimpaDados() { colunas::Reinicia(*this, Colunas(), colunas::Reinicio::Direto); }

void TConverteCidades::SetCodCidade(const std::u16string& Value) { colunas::Atribui(*this, kCodCidade, Value); }
void TConverteCidades::SetCidade(const std::u16string& Value) { colunas::Atribui(*this, kCidade, Value); }
void TConverteCidades::SetEstado(const std::u16string& Value) { colunas::Atribui(*this, kEstado, Value); }
void TConverteCidades::SetCodMunicipio(const std::u16string& Value) { colunas::Atribui(*this, kCodMunicipio, Value); }

const char16_t* TConverteCidades::TextoInsert() {
  static const std::u16string texto = colunas::InsertComMarcadores(
      colunas::FormaDoInsert{u"INSERT INTO CIDADES (", u")VALUES (", u"); "}, Colunas(), u":");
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
  colunas::Vincula(*this, Colunas(), *QCidades, rodada_->colunas.VaziasComoNulo(*cBanco, u"CIDADES"));
  if (lote_ && QCidades == QDestino.get()) {
    // Through the table's writer, which marks the row's start first.
    lote_->Executa(TComandoDaLinha{TextoInsert(), QCidades->ParamList(), {}});
  } else {
    QCidades->ExecSQL();
  }
}

void TConverteCidades::LimpaTabela() { EsvaziaTabela(u"CIDADES", u"DELETE FROM CIDADES", u"COMMIT"); }
