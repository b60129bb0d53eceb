#include "conversao/classConversao.h"

#include "comum/Erro.h"
#include "comum/InterfaceUsuario.h"
#include "comum/Texto.h"
#include "comum/TrechoSql.h"
#include "conversao/ColunasDoDestino.h"
#include "conversao/LoteDeGravacao.h"
#include "conversao/MemoriaDeCidades.h"
#include "conversao/Relatorio.h"

TConversao::TConversao(TIBDatabase* cBanco, TRodada* rodada)
    : cnBanco(cBanco),
      propria_(rodada ? nullptr : std::make_unique<TRodada>()),
      rodada_(rodada ? rodada : propria_.get()) {
  QDestino = std::make_unique<TIBQuery>();
  QDestino->SetDatabase(cnBanco);
  QAuxiliar = std::make_unique<TIBQuery>();
  QAuxiliar->SetDatabase(cnBanco);
  ErroGravacao = false;
}

TConversao::~TConversao() = default;

void TConversao::UsaLote(TLoteDeGravacao* lote) {
  lote_ = lote;
  if (cidades_) cidades_->UsaLote(lote);
}

void TConversao::ExecutaJa(const TComandoDaLinha& comando) {
  if (lote_) {
    lote_->Executa(comando);
  } else {
    comando.Executa(*QDestino);
  }
}

std::u16string TConversao::FCidade(const std::u16string& Cidade, const std::u16string& Estado) {
  if (!cidades_) {
    cidades_ = std::make_unique<TMemoriaDeCidades>(*QAuxiliar, *rodada_);
    cidades_->UsaLote(lote_);
  }
  return cidades_->Codigo(Cidade, Estado);
}

std::u16string TConversao::StrZero(const std::u16string& Valor, std::int32_t Qtd) {
  auto n = static_cast<std::int64_t>(Valor.size());
  if (Qtd > n) return std::u16string(static_cast<std::size_t>(Qtd - n), u'0') + Valor;
  return Valor;
}

void TConversao::PIniciaTransacao(TIBTransaction& Transacao) {
  if (!Transacao.Active()) Transacao.StartTransaction();
}

void TConversao::PConfirmaTransacao(TIBTransaction& Transacao) {
  if (Transacao.Active()) Transacao.Commit();
}

void TConversao::PCancelaTransacao(TIBTransaction& Transacao) {
  if (Transacao.Active()) Transacao.Rollback();
}

void TConversao::PLimpaTabela(const std::u16string& NomeTabela) {
  TIBQuery q;
  try {
    q.SetDatabase(cnBanco);
    q.SQL().SetText(u"DELETE FROM " + NomeTabela);
    q.ExecSQL();
    // Commits the whole default transaction of the destination.
    q.SQL().SetText(u"COMMIT");
    q.ExecSQL();
  } catch (const std::exception& e) {
    ErroGravacao = true;
    rodada_->MostraMensagem(ui::TipoMensagem::Erro, u"Erro na Exclusão da tabela " + NomeTabela + u"." + u"\r" +
                                                        comum::MensagemDe(e) + u"\r" +
                                                        u"Verifique se a tabela está em Transação.");
  }
}

void TConversao::EsvaziaTabela(const std::u16string& tabela, const std::u16string& textoDelete,
                               const std::u16string& textoCommit) {
  // Read first, before the table's rows are held and before the emptying's
  // commit, which then ends the transaction the reading ran in.
  VaziasComoNulo(tabela);
  if (!rodada_->esvaziadasNoInicio.count(tabela)) {
    QAuxiliar->Close();
    QAuxiliar->SQL().SetText(textoDelete);
    QAuxiliar->ExecSQL();
    if (!rodada_->opcoes.simulacao) {
      QAuxiliar->Close();
      QAuxiliar->SQL().SetText(textoCommit);
      QAuxiliar->ExecSQL();
      rodada_->relatorio.EsvaziamentoConfirmado();
    }
  }
}

namespace {

void AlteraTrigger(const TRodada& rodada, TIBDatabase& DbDestino, TIBTransaction& Transacao,
                   const std::u16string& comando, const std::u16string& mensagemErro) {
  TIBQuery q;
  try {
    q.SetDatabase(&DbDestino);
    TConversao::PIniciaTransacao(Transacao);
    q.SQL().Clear();
    q.SQL().Add(comando);
    q.ExecSQL();
    TConversao::PConfirmaTransacao(Transacao);
  } catch (const std::exception& e) {
    rodada.MostraMensagem(ui::TipoMensagem::Aviso, mensagemErro + comum::MensagemDe(e));
    try {
      TConversao::PCancelaTransacao(Transacao);
    } catch (const std::exception&) {
      // The warning above already told the operator; nothing more to roll back.
    }
  }
}

}  // namespace

void TConversao::DesativaTriggers(TIBDatabase& DbDestino, TIBTransaction& Transacao) {
  AlteraTrigger(*rodada_, DbDestino, Transacao, u"ALTER TRIGGER PRODUTO_BI0 INACTIVE",
                u"Erro ao desativar as Triggers: ");
}

void TConversao::AtivaTriggers(TIBDatabase& DbDestino, TIBTransaction& Transacao) {
  AlteraTrigger(*rodada_, DbDestino, Transacao, u"ALTER TRIGGER PRODUTO_BI0 ACTIVE", u"Erro ao ativar as Triggers: ");
}

std::u16string QuotedStr(const std::u16string& valor) {
  std::u16string r;
  r.reserve(valor.size() + 2);
  r.push_back(u'\'');
  for (char16_t c : valor) {
    r.push_back(c);
    if (c == u'\'') r.push_back(u'\'');
  }
  r.push_back(u'\'');
  return r;
}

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

TComandoDaLinha TValoresDoComando::Comando(std::u16string texto) && {
  // The markers numbered again in the order they stand in the text, with
  // their values: the parts of one expression ("... = " + V.Texto(a) + " AND
  // ... = " + V.Texto(b)) may be built in any order, and the values are bound
  // and written by position.
  TComandoDaLinha comando;
  comando.valores.reserve(valores_.size());
  comando.escritas.reserve(escritas_.size());
  // Each value is moved to its first marker, copied to any later one.
  std::vector<bool> usados(valores_.size(), false);
  comando.texto = sql::TrocaMarcadores(texto, [&](std::size_t, std::u16string_view nome) -> std::u16string {
    std::size_t n = 0;
    bool nosso = nome.size() > 1 && nome[0] == u'V';
    for (std::size_t i = 1; nosso && i < nome.size(); ++i) {
      nosso = nome[i] >= u'0' && nome[i] <= u'9';
      n = n * 10 + static_cast<std::size_t>(nome[i] - u'0');
    }
    if (!nosso || n < 1 || n > valores_.size()) return u":" + std::u16string(nome);
    comando.valores.push_back(usados[n - 1] ? valores_[n - 1] : std::move(valores_[n - 1]));
    usados[n - 1] = true;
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
