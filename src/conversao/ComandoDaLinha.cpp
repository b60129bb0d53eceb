#include "conversao/ComandoDaLinha.h"

#include "banco/IBErro.h"
#include "comum/Texto.h"
#include "comum/TrechoSql.h"
#include "conversao/ColunasDoDestino.h"

std::u16string TValoresDoComando::Marcador(TParam valor, TComandoDaLinha::Escrita escrita) {
  // A row's statement has a few dozen values.
  if (valores_.empty()) {
    valores_.reserve(64);
    escritas_.reserve(64);
  }
  valores_.push_back(std::move(valor));
  escritas_.push_back(escrita);
  return u":V" + texto::IntParaTexto(static_cast<std::int64_t>(valores_.size()));
}

std::u16string TValoresDoComando::Texto(const std::u16string& valor) {
  if (!marcadores_) return QuotedStr(valor);
  TParam p(u"");
  p.SetAsLiteral(valor);
  return Marcador(std::move(p), TComandoDaLinha::Escrita::Aspas);
}

std::u16string TValoresDoComando::TextoDe(std::u16string_view coluna, const std::u16string& valor) {
  if (valor.empty() && vaziasComoNulo_ && EstaEntre(coluna, *vaziasComoNulo_)) return Nulo();
  return Texto(valor);
}

std::u16string TValoresDoComando::Numero(const std::u16string& valor) {
  if (!marcadores_) return valor;
  TParam p(u"");
  p.SetAsLiteral(valor);
  return Marcador(std::move(p), TComandoDaLinha::Escrita::Numero);
}

std::u16string TValoresDoComando::Nulo() {
  if (!marcadores_) return u"NULL";
  return Marcador(TParam(u""), TComandoDaLinha::Escrita::Nulo);
}

bool TValoresDoComando::NuloPorVazio(std::u16string_view coluna) const {
  return semPadrao_ && EstaEntre(coluna, *semPadrao_);
}

namespace {

// The number of one of our markers' names ("V12": 12); 0 for any other name.
std::size_t NumeroDoMarcador(std::u16string_view nome) {
  if (nome.size() < 2 || nome.size() > 10 || nome[0] != u'V') return 0;
  std::size_t n = 0;
  for (std::size_t i = 1; i < nome.size(); ++i) {
    if (nome[i] < u'0' || nome[i] > u'9') return 0;
    n = n * 10 + static_cast<std::size_t>(nome[i] - u'0');
  }
  return n;
}

}  // namespace

TComandoDaLinha TValoresDoComando::Comando(std::u16string texto) && {
  TComandoDaLinha comando;
  // Built in the order its markers stand (an insert, column by column): the
  // text and the values are taken as they are.
  const std::vector<std::u16string_view> nomes = sql::Marcadores(texto);
  bool emOrdem = nomes.size() == valores_.size();
  for (std::size_t k = 0; emOrdem && k < nomes.size(); ++k) emOrdem = NumeroDoMarcador(nomes[k]) == k + 1;
  if (emOrdem) {
    comando.texto = std::move(texto);
    comando.valores = std::move(valores_);
    comando.escritas = std::move(escritas_);
    return comando;
  }
  // Otherwise the markers are numbered again in the order they stand in the
  // text, with their values: the parts of one expression ("... = " +
  // V.Texto(a) + " AND ... = " + V.Texto(b)) may be built in any order, and
  // the values are bound and written by position.
  comando.valores.reserve(valores_.size());
  comando.escritas.reserve(escritas_.size());
  // Each value is copied to every marker of its name: one may stand twice.
  comando.texto = sql::TrocaMarcadores(texto, [&](std::size_t, std::u16string_view nome) -> std::u16string {
    const std::size_t n = NumeroDoMarcador(nome);
    if (n < 1 || n > valores_.size()) return u":" + std::u16string(nome);
    comando.valores.push_back(valores_[n - 1]);
    comando.escritas.push_back(escritas_[n - 1]);
    return u":V" + texto::IntParaTexto(static_cast<std::int64_t>(comando.valores.size()));
  });
  return comando;
}

std::u16string TComandoDaLinha::TextoComValores(TIBQuery& query) const {
  // Quoted as they are while every quoted value is ASCII; otherwise each as
  // the column its marker meets takes it, learned by preparing the text.
  bool ascii = true;
  for (std::size_t i = 0; i < valores.size() && i < escritas.size(); ++i) {
    if (escritas[i] != Escrita::Aspas) continue;
    for (char16_t c : valores[i].AsString()) ascii = ascii && c < 0x80;
  }
  std::vector<std::u16string> literais;
  if (!ascii) {
    TIBQuery gemeo;
    gemeo.SetDatabase(query.Database());
    gemeo.SetTransaction(query.Transaction());
    gemeo.SQL().SetText(texto);
    for (std::size_t i = 0; i < valores.size(); ++i) gemeo.Params(static_cast<int>(i)).AssignValue(valores[i]);
    literais = gemeo.ParamsComoLiterais();
  }
  return sql::TrocaMarcadores(texto, [&](std::size_t i, std::u16string_view) -> std::u16string {
    if (i >= valores.size() || i >= escritas.size()) return {};
    switch (escritas[i]) {
      case Escrita::Aspas:
        return i < literais.size() ? literais[i] : QuotedStr(valores[i].AsString());
      case Escrita::Numero:
        return valores[i].AsString();
      case Escrita::Nulo:
        break;
    }
    return u"NULL";
  });
}

void TComandoDaLinha::ExecutaComLiterais(TIBQuery& query) const {
  query.SQL().SetText(TextoComValores(query));
  try {
    query.ExecSQL();
  } catch (EIBError& literal) {
    std::vector<std::u16string> textos;
    for (const TParam& p : valores) textos.push_back(p.IsNull() ? std::u16string() : p.AsString());
    literal.SetComando(texto, std::move(textos));
    throw;
  }
}

void TComandoDaLinha::Executa(TIBQuery& query) const {
  query.SQL().SetText(texto);
  for (std::size_t i = 0; i < valores.size(); ++i) query.Params(static_cast<int>(i)).AssignValue(valores[i]);
  try {
    query.ExecSQL();
  } catch (const EIBError& e) {
    if (escritas.empty() || !ValorLigadoRecusado(e)) throw;
    ExecutaComLiterais(query);
  }
}
