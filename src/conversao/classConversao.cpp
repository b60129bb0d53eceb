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

std::u16string TConversao::StrZero(const std::u16string& Valor, std::int32_t Qtd) { return texto::StrZero(Valor, Qtd); }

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
