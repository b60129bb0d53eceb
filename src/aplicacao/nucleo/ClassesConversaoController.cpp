#include "aplicacao/nucleo/ClassesConversaoController.h"

#include <chrono>

#include "aplicacao/nucleo/AvisoDeBloqueio.h"
#include "aplicacao/nucleo/FalhaDeConexao.h"
#include "aplicacao/nucleo/OrdemDeEsvaziamento.h"
#include "aplicacao/nucleo/TextoRelatorio.h"
#include "aplicacao/nucleo/VerificacaoPrevia.h"
#include "cidades/MapeiaCidades.h"
#include "clientes/MapeiaClientes.h"
#include "comum/Erro.h"
#include "comum/InterfaceUsuario.h"
#include "comum/Texto.h"
#include "conversao/ConverteTabela.h"
#include "conversao/EscritorDoDestino.h"
#include "conversao/Interrupcao.h"
#include "conversao/Recusa.h"
#include "conversao/classConversao.h"
#include "fornecedores/MapeiaFornecedores.h"

namespace {

// The ticked tables' conversions, in the run's order: cities, clients,
// suppliers.
std::vector<const mapeamento::ConversaoDeTabela*> Marcadas(const verificacao::Tabelas& tabelas) {
  std::vector<const mapeamento::ConversaoDeTabela*> marcadas;
  if (tabelas.cidades) marcadas.push_back(&cidades::kConversao);
  if (tabelas.clientes) marcadas.push_back(&clientes::kConversao);
  if (tabelas.fornecedores) marcadas.push_back(&fornecedores::kConversao);
  return marcadas;
}

}  // namespace

bool TClassesConversaoController::FEfetuaConversao(const verificacao::Tabelas& tabelas, TIBDatabase& BDOrigem,
                                                   TIBDatabase& BDDestino, TIBTransaction& Transacao) {
  bool Result = false;
  if (cabecalho_) {
    relatorio_ = *cabecalho_;
  } else {
    relatorio_ = relatorio::TRelatorio{};
    relatorio_.origem = BDOrigem.DatabaseName();
    relatorio_.destino = BDDestino.DatabaseName();
    relatorio_.simulacao = opcoes_.simulacao;
    relatorio_.recusasPermitidas = opcoes_.recusasPermitidas;
    relatorio_.codigosIbge = opcoes_.codigosIbge;
    // The clock is read once: the report's start, and the date every row
    // takes for today.
    relatorio_.inicio = opcoes_.agora ? *opcoes_.agora : regional::Agora();
  }
  const auto inicio = std::chrono::steady_clock::now();
  OpcoesDaRodada opcoes = opcoes_;
  opcoes.agora = relatorio_.inicio;
  TRodada rodada(opcoes, &relatorio_, interface_, ouvinte_);

  TConversao::PIniciaTransacao(Transacao);
  interrupcao::RodadaEmCurso emCurso;
  TAvisoDeBloqueio esperaNoDestino(BDDestino, rodada);
  TAvisoDeBloqueio esperaNaOrigem(BDOrigem, rodada);
  TEscritorDoDestino escritor(BDDestino, Transacao, rodada);
  ui::TipoMensagem tipo = ui::TipoMensagem::Informacao;
  std::u16string mensagem;
  try {
    if (tabelas.cidades) relatorio_.marcadas.push_back(u"cidades");
    if (tabelas.clientes) relatorio_.marcadas.push_back(u"clientes");
    if (tabelas.fornecedores) relatorio_.marcadas.push_back(u"fornecedores");
    verificacao::VerificaAntesDeConverter(BDOrigem, BDDestino, tabelas, &rodada, opcoes_.codigosIbge);
    esvaziamento::EsvaziaNoInicioSeAsChavesPedem(rodada, BDDestino, tabelas);
    const std::vector<const mapeamento::ConversaoDeTabela*> marcadas = Marcadas(tabelas);
    for (std::size_t i = 0; i < marcadas.size(); ++i) {
      const mapeamento::ConversaoDeTabela& conversao = *marcadas[i];
      // Each finished table is committed before the next one's emptying
      // starts, so whatever fails later (a delete refused by a trigger or a
      // lock, a row, a signal) leaves the tables already finished converted.
      if (i > 0) escritor.ConfirmaTabelas();
      rodada.Conta(eventos::TabelaIniciada{conversao.nome, conversao.origem, static_cast<int>(i) + 1,
                                           static_cast<int>(marcadas.size())});
      ConverteTabela(conversao, BDOrigem, escritor, rodada);
      rodada.Conta(eventos::TabelaConcluida{conversao.nome});
    }
    // A signal that came after the last row still undoes the last table.
    rodada.VerificaInterrupcao();
    const std::int64_t recusadas = relatorio_.TotalRecusadas();
    escritor.ConfirmaRodada();
    if (opcoes_.simulacao) {
      mensagem = recusadas == 0
                     ? u"Simulação concluída com sucesso! Nada foi gravado no banco de dados de destino."
                     : u"Simulação concluída com " + texto::IntParaTexto(recusadas) +
                           u" registros recusados; veja o relatório. Nada foi gravado no banco de dados de destino.";
    } else {
      mensagem = recusadas == 0 ? u"Conversão concluída com sucesso!"
                                : u"Conversão concluída com " + texto::IntParaTexto(recusadas) +
                                      u" registros recusados; veja o relatório.";
    }
    relatorio_.resultado = relatorio::Resultado::Sucesso;
    Result = true;
  } catch (const std::exception& e) {
    // Whatever failed after a signal, the operator is told what happened.
    const bool interrompida = rodada.Interrompida();
    std::u16string motivo = interrompida ? interrupcao::Mensagem : recusa::MotivoDaFalha(e);
    // A lost connection is said in the operator's words after the engine's.
    const std::u16string caiu =
        interrompida ? std::u16string() : conexao::ConexaoCaiu(e, BDOrigem.DatabaseName(), BDDestino.DatabaseName());
    if (!caiu.empty()) motivo += u"\r" + caiu;
    rodada.Conta(eventos::RodadaFalhou{motivo});
    std::u16string naMensagem = interrompida ? motivo : recusa::MotivoDaFalhaNaLinha(e, *relatorio_.falha);
    if (!caiu.empty()) naMensagem += u"\r" + caiu;
    relatorio_.resultado = interrompida ? relatorio::Resultado::Interrompida : relatorio::Resultado::Erro;
    try {
      escritor.Desfaz();
    } catch (const std::exception& e2) {
      // The run's error is the one the operator needs; the failed rollback is added to it.
      motivo += u"\r" + comum::MensagemDe(e2);
      naMensagem += u"\r" + comum::MensagemDe(e2);
      relatorio_.falha->motivo = motivo;
    }
    tipo = ui::TipoMensagem::Erro;
    // What each ticked table holds now is said with the reason, not only in
    // the details.
    mensagem =
        u"Ocorreu um erro durante a conversão! Motivo: " + naMensagem + u"\r" + textorelatorio::OQueFicou(relatorio_);
  }
  relatorio_.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  contagem_ = rodada.contagem;
  std::u16string detalhes = textorelatorio::Resumo(relatorio_);
  if (AoTerminar) {
    try {
      const std::u16string mais = AoTerminar(relatorio_);
      if (!mais.empty()) detalhes += u"\n" + mais;
    } catch (const std::exception& e) {
      detalhes += u"\nO relatório não pôde ser gravado: " + comum::MensagemDe(e);
    }
  }
  rodada.Conta(eventos::RodadaConcluida{Result});
  rodada.MostraMensagem(tipo, mensagem, detalhes);
  return Result;
}
