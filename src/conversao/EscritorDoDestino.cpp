#include "conversao/EscritorDoDestino.h"

#include <algorithm>
#include <utility>

#include "comum/Texto.h"
#include "conversao/AvisosDeQualidade.h"
#include "conversao/ColunasDoDestino.h"

namespace {

bool TemDatas(const colunas::TabelaDoDestino& tabela) {
  return std::any_of(tabela.colunas.begin(), tabela.colunas.end(),
                     [](const colunas::Descricao& c) { return c.tipo == colunas::Tipo::Data; });
}

// The values of an insert whose markers are named after its columns, in the
// columns' order: an empty text of a column in nulas as NULL, a short date as
// a date. The texts first, so a value that is no date fails after them.
std::vector<TParam> ValoresPeloNome(const colunas::TabelaDoDestino& tabela, const std::vector<std::u16string>& valores,
                                    const std::vector<std::u16string>& nulas) {
  std::u16string prefixo(tabela.prefixo);
  prefixo.erase(std::remove(prefixo.begin(), prefixo.end(), u':'), prefixo.end());
  std::vector<TParam> params;
  params.reserve(tabela.colunas.size());
  for (std::size_t i = 0; i < tabela.colunas.size(); ++i) {
    const colunas::Descricao& c = tabela.colunas[i];
    TParam& p = params.emplace_back(prefixo + c.nome);
    if (c.tipo == colunas::Tipo::DataCurta) continue;
    if (valores[i].empty() && EstaEntre(c.nome, nulas)) {
      p.Clear();
    } else {
      p.SetAsString(valores[i]);
    }
  }
  for (std::size_t i = 0; i < tabela.colunas.size(); ++i) {
    if (tabela.colunas[i].tipo == colunas::Tipo::DataCurta) params[i].SetAsDate(colunas::LeDataCurta(valores[i]));
  }
  return params;
}

}  // namespace

TEscritorDoDestino::TEscritorDoDestino(TIBDatabase& destino, TIBTransaction& transacao, TRodada& rodada)
    : destino_(destino), transacao_(transacao), rodada_(rodada) {}

TEscritorDoDestino::~TEscritorDoDestino() { TerminaTabela(); }

void TEscritorDoDestino::IniciaTabela(std::span<const mapeamento::Esvaziamento> esvaziar, bool emBlocos) {
  TerminaTabela();
  for (const mapeamento::Esvaziamento& e : esvaziar) {
    const std::u16string tabela(e.tabela);
    // Read first, before the table's rows are held and before the emptying's
    // commit ends the transaction the reading ran in.
    rodada_.colunas.VaziasComoNulo(destino_, tabela);
    if (rodada_.esvaziadasNoInicio.count(tabela)) continue;
    TIBQuery q;
    q.SetDatabase(&destino_);
    q.SQL().SetText(e.textoDelete);
    q.ExecSQL();
    if (!rodada_.opcoes.simulacao) {
      transacao_.Commit();
      rodada_.Conta(eventos::EsvaziamentoConfirmado{});
    }
  }
  emBlocos_ = emBlocos;
  lote_.emplace(destino_, rodada_, emBlocos ? rodada_.opcoes.linhasPorLote : 1);
  auxiliar_ = std::make_unique<TIBQuery>();
  auxiliar_->SetDatabase(&destino_);
  cidades_ = std::make_unique<TMemoriaDeCidades>(*auxiliar_, rodada_);
  cidades_->UsaLote(&*lote_);
}

void TEscritorDoDestino::TerminaTabela() noexcept {
  cidades_.reset();
  auxiliar_.reset();
  lote_.reset();
}

void TEscritorDoDestino::NovaLinha() { lote_->NovaLinha(); }

void TEscritorDoDestino::SetTotalDeLinhas(std::int64_t total) { lote_->SetTotalDeLinhas(total); }

void TEscritorDoDestino::Grava(mapeamento::LinhaMapeada& m) {
  for (const mapeamento::CidadePedida& c : m.cidades) {
    const std::u16string codigo = cidades_->Codigo(c.cidade, c.estado);
    for (const mapeamento::CidadePedida::Destino& d : c.destinos) {
      if (d.linha < m.linhas.size()) c.regra.Aplica(codigo, m.linhas[d.linha].valores[d.coluna]);
    }
  }
  if (m.ignorada) {
    rodada_.Conta(eventos::LinhaIgnorada{m.ignorada});
    return;
  }
  rodada_.ContaAvisos(m.avisos);
  for (const colunas::LinhaDoDestino& l : m.linhas) {
    Escreve(l);
    rodada_.Conta(eventos::LinhaGravada{l.tabela->nome});
  }
  rodada_.ContaAvisos(m.avisosDepois);
}

void TEscritorDoDestino::FimDaLinha() { lote_->FimDaLinha(); }

bool TEscritorDoDestino::RecusaALinhaAtual(const std::exception& erro) {
  return lote_ && lote_->RecusaALinhaAtual(erro);
}

void TEscritorDoDestino::ConcluiTabela() {
  // Rows held in blocks, or watched one by one, wait for the last look for a
  // signal; a table written as it comes has nothing held.
  if (emBlocos_ || rodada_.ContinuaAposRecusas()) rodada_.VerificaInterrupcao();
  lote_->Conclui();
}

void TEscritorDoDestino::EnviaAntesDoErro() {
  if (!lote_) return;
  lote_->EnviaAntesDoErro();
}

TComandoDaLinha TEscritorDoDestino::Comando(const colunas::LinhaDoDestino& l, bool noBloco) {
  const colunas::TabelaDoDestino& t = *l.tabela;
  const std::u16string nome(t.nome);
  const std::vector<std::u16string>& nulas = rodada_.colunas.VaziasComoNulo(destino_, nome);
  if (t.marcadores == colunas::Marcadores::PeloNome) {
    return TComandoDaLinha{t.insertPeloNome, ValoresPeloNome(t, l.valores, nulas), {}};
  }
  // A block's form writes an empty date whose column has no DEFAULT as NULL,
  // so a table's rows keep one text; it serves a row sent on its own too: the
  // engine gives a column left out NULL when it has no DEFAULT, before any
  // trigger sees the row.
  TValoresDoComando V(true, noBloco && TemDatas(t) ? &lote_->ColunasSemPadrao(nome) : nullptr);
  V.UsaVaziasComoNulo(&nulas);
  std::u16string texto = colunas::Insert(t, l.valores, V);
  return std::move(V).Comando(std::move(texto));
}

void TEscritorDoDestino::Escreve(const colunas::LinhaDoDestino& l) {
  if (lote_->GuardaLinhas()) {
    lote_->Acrescenta(std::u16string(l.tabela->nome), Comando(l, true));
  } else {
    lote_->Executa(Comando(l, false));
  }
}

void TEscritorDoDestino::GravaSozinha(const colunas::LinhaDoDestino& l) {
  const std::u16string nome(l.tabela->nome);
  const std::vector<std::u16string>& nulas = rodada_.colunas.VaziasComoNulo(destino_, nome);
  TIBQuery q;
  q.SetDatabase(&destino_);
  if (l.tabela->marcadores == colunas::Marcadores::PeloNome) {
    TComandoDaLinha{l.tabela->insertPeloNome, ValoresPeloNome(*l.tabela, l.valores, nulas), {}}.Executa(q);
    return;
  }
  TValoresDoComando V(true);
  V.UsaVaziasComoNulo(&nulas);
  std::u16string texto = colunas::Insert(*l.tabela, l.valores, V);
  std::move(V).Comando(std::move(texto)).Executa(q);
}

void TEscritorDoDestino::ConfirmaTabelas() {
  if (rodada_.opcoes.simulacao) return;
  if (transacao_.Active()) transacao_.Commit();
  rodada_.Conta(eventos::TabelasConfirmadas{});
}

void TEscritorDoDestino::ConfirmaRodada() {
  if (rodada_.opcoes.simulacao) {
    if (transacao_.Active()) transacao_.Rollback();
    return;
  }
  if (transacao_.Active()) transacao_.Commit();
  rodada_.Conta(eventos::RodadaConfirmada{});
}

void TEscritorDoDestino::Desfaz() {
  if (transacao_.Active()) transacao_.Rollback();
}
