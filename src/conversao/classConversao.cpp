/*
 * Implements the destination-side service that converters and controllers lean on. The constructor
 * binds two statement objects to the borrowed connection and settles on a run, either borrowed or
 * owned. FCidade builds its city memory on first use, over QAuxiliar and that run.
 * ExecutaComValores runs a statement built by a callback on QDestino. The transaction helpers act
 * only in the state that allows each step. PLimpaTabela and the trigger switch show their errors
 * in message boxes instead of passing them on.
 */
#include "conversao/classConversao.h"

#include "comum/Erro.h"
#include "comum/InterfaceUsuario.h"
#include "comum/Texto.h"
#include "comum/TrechoSql.h"
#include "conversao/ComandoDaLinha.h"
#include "conversao/MemoriaDeCidades.h"
#include "conversao/Relatorio.h"

// propria_ is declared before rodada_, so it is built first and propria_.get() is already valid
// when rodada_ reads it. Reordering those two fields would leave rodada_ null for a caller that
// passes no run.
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

std::u16string TConversao::FCidade(const std::u16string& Cidade, const std::u16string& Estado) {
  // The city memory is built only on the first call, so a conversion that never asks for a city
  // never creates it. Every later call reuses the same object and whatever it remembers.
  if (!cidades_) cidades_ = std::make_unique<TMemoriaDeCidades>(*QAuxiliar, *rodada_);
  return cidades_->Codigo(Cidade, Estado);
}

void TConversao::ExecutaComValores(const std::u16string& tabela,
                                   const std::function<std::u16string(colunas::IValores&)>& monta) {
  // These are the columns of tabela that take an empty value as NULL, asked of the run's column
  // table for this connection. V is handed only their address, and nulas lives until Executa has
  // returned.
  const std::vector<std::u16string>& nulas = rodada_->colunas.VaziasComoNulo(*cnBanco, tabela);
  // Closes whatever QDestino still had open before the new statement takes it over.
  QDestino->Close();
  TValoresDoComando::Monta([&](TValoresDoComando& V) {
    V.UsaVaziasComoNulo(&nulas);
    return monta(V);
  }).Executa(*QDestino);
}

void TConversao::PIniciaTransacao(TIBTransaction& Transacao) {
  // Guarded so that a caller already inside a transaction is not started twice.
  if (!Transacao.Active()) Transacao.StartTransaction();
}

void TConversao::PConfirmaTransacao(TIBTransaction& Transacao) {
  if (Transacao.Active()) Transacao.Commit();
}

void TConversao::PCancelaTransacao(TIBTransaction& Transacao) {
  if (Transacao.Active()) Transacao.Rollback();
}

// Uses its own statement object, so QDestino and QAuxiliar are left untouched by the delete.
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
    // The flag stays set for the object's life, so a later successful delete does not clear an
    // earlier failure.
    ErroGravacao = true;
    rodada_->MostraMensagem(ui::TipoMensagem::Erro, u"Erro na Exclusão da tabela " + NomeTabela + u"." + u"\r" +
                                                        comum::MensagemDe(e) + u"\r" +
                                                        u"Verifique se a tabela está em Transação.");
  }
}

namespace {

// Starts Transacao if it is idle, runs comando, then commits. On any error it shows mensagemErro
// followed by the error text as a warning and rolls back. An error thrown by the rollback itself
// is swallowed, so the caller never sees an exception from here.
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
