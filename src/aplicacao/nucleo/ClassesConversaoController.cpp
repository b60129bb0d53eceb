#include "aplicacao/nucleo/ClassesConversaoController.h"

#include <chrono>

#include "aplicacao/nucleo/AvisoDeBloqueio.h"
#include "aplicacao/nucleo/FalhaDeConexao.h"
#include "aplicacao/nucleo/OrdemDeEsvaziamento.h"
#include "aplicacao/nucleo/TextoRelatorio.h"
#include "aplicacao/nucleo/VerificacaoPrevia.h"
#include "cidades/CidadesController.h"
#include "clientes/ClientesController.h"
#include "comum/Erro.h"
#include "comum/InterfaceUsuario.h"
#include "comum/Texto.h"
#include "conversao/Interrupcao.h"
#include "conversao/Recusa.h"
#include "conversao/classConversao.h"
#include "fornecedores/FornecedoresController.h"

namespace {

// COMMIT of a finished table: its rows are committed before the next table's
// emptying starts, so whatever fails later (a delete refused by a trigger or a
// lock, a row, a signal) leaves the tables already finished converted. The
// readers have sent every row when they return. Not in a dry run.
void ConfirmaTabelaConcluida(TRodada& rodada, TIBTransaction& Transacao) {
  if (rodada.opcoes.simulacao) return;
  TConversao::PConfirmaTransacao(Transacao);
  rodada.relatorio.Confirmou();
}

// One table's conversion, after the tables before it, as one step of the
// report. The run's final commit or rollback covers only the last one.
class SequenciaDeTabelas {
 public:
  SequenciaDeTabelas(TRodada& rodada, TIBTransaction& Transacao, int total,
                     const std::function<void(const std::u16string&, int, int)>& aoIniciar)
      : rodada_(rodada), transacao_(Transacao), total_(total), aoIniciar_(aoIniciar) {}

  template <typename Conversao>
  void Converte(const char16_t* nome, const char16_t* origem, Conversao&& converte) {
    if (algumaConcluida_) ConfirmaTabelaConcluida(rodada_, transacao_);
    if (aoIniciar_) aoIniciar_(nome, ++numero_, total_);
    rodada_.relatorio.IniciaTabela(nome, origem);
    converte();
    rodada_.relatorio.TerminaTabela();
    algumaConcluida_ = true;
  }

 private:
  TRodada& rodada_;
  TIBTransaction& transacao_;
  int total_;
  int numero_ = 0;
  const std::function<void(const std::u16string&, int, int)>& aoIniciar_;
  bool algumaConcluida_ = false;
};

}  // namespace

bool TClassesConversaoController::FEfetuaConversao(const comum::TStringList& MParams, TIBDatabase& BDOrigem,
                                                   TIBTransaction& /*TransacaoOrigem*/, TIBDatabase& BDDestino,
                                                   TIBTransaction& Transacao, ui::TGauge& Barra, ui::TLabel& lblInfo) {
  bool Result = false;
  relatorio_ = relatorio::TRelatorio{};
  relatorio_.origem = BDOrigem.DatabaseName();
  relatorio_.destino = BDDestino.DatabaseName();
  relatorio_.simulacao = opcoes_.simulacao;
  relatorio_.recusasPermitidas = opcoes_.recusasPermitidas;
  relatorio_.codigosIbge = opcoes_.codigosIbge;
  relatorio_.inicio = regional::Agora();
  const auto inicio = std::chrono::steady_clock::now();
  TRodada rodada(opcoes_, &relatorio_, interface_);

  Barra.SetProgress(0);
  TConversao::PIniciaTransacao(Transacao);
  interrupcao::RodadaEmCurso emCurso;
  TAvisoDeBloqueio avisoDeBloqueio(lblInfo, rodada);
  ui::TipoMensagem tipo = ui::TipoMensagem::Informacao;
  std::u16string mensagem;
  try {
    verificacao::Tabelas tabelas;
    tabelas.cidades = MParams.Values(u"CIDADES") == u"S";
    tabelas.clientes = MParams.Values(u"CLIENTES") == u"S";
    tabelas.fornecedores = MParams.Values(u"FORNECEDORES") == u"S";
    if (tabelas.cidades) relatorio_.marcadas.push_back(u"cidades");
    if (tabelas.clientes) relatorio_.marcadas.push_back(u"clientes");
    if (tabelas.fornecedores) relatorio_.marcadas.push_back(u"fornecedores");
    verificacao::VerificaAntesDeConverter(BDOrigem, BDDestino, tabelas, &rodada.relatorio, opcoes_.codigosIbge);
    esvaziamento::EsvaziaNoInicioSeAsChavesPedem(rodada, BDDestino, tabelas);
    const int total = int{tabelas.cidades} + int{tabelas.clientes} + int{tabelas.fornecedores};
    SequenciaDeTabelas sequencia(rodada, Transacao, total, AoIniciarTabela);
    if (tabelas.cidades) {
      sequencia.Converte(u"Cidades", u"RECDB001",
                         [&] { PConverteCidades(rodada, BDOrigem, BDDestino, Barra, lblInfo); });
    }
    if (tabelas.clientes) {
      sequencia.Converte(u"Clientes", u"RECDB004",
                         [&] { PConverteClientes(rodada, BDOrigem, BDDestino, Barra, lblInfo); });
    }
    if (tabelas.fornecedores) {
      sequencia.Converte(u"Fornecedores", u"PAGDB003",
                         [&] { PConverteFornecedores(rodada, BDOrigem, BDDestino, Barra, lblInfo); });
    }
    // A signal that came after the last row still undoes the last table.
    rodada.VerificaInterrupcao();
    const std::int64_t recusadas = relatorio_.TotalRecusadas();
    if (opcoes_.simulacao) {
      TConversao::PCancelaTransacao(Transacao);
      mensagem = recusadas == 0
                     ? u"Simulação concluída com sucesso! Nada foi gravado no banco de dados de destino."
                     : u"Simulação concluída com " + texto::IntParaTexto(recusadas) +
                           u" registros recusados; veja o relatório. Nada foi gravado no banco de dados de destino.";
    } else {
      TConversao::PConfirmaTransacao(Transacao);
      rodada.relatorio.ConfirmouTudo();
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
    rodada.relatorio.Falhou(motivo);
    std::u16string naMensagem = interrompida ? motivo : recusa::MotivoDaFalhaNaLinha(e, *relatorio_.falha);
    if (!caiu.empty()) naMensagem += u"\r" + caiu;
    relatorio_.resultado = interrompida ? relatorio::Resultado::Interrompida : relatorio::Resultado::Erro;
    try {
      TConversao::PCancelaTransacao(Transacao);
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
  rodada.MostraMensagem(tipo, mensagem, detalhes);
  Barra.SetProgress(0);
  if (!Result) Barra.SetMaxValue(0);
  return Result;
}

void TClassesConversaoController::PConverteCidades(TRodada& rodada, TIBDatabase& BDOrigem, TIBDatabase& BDVestrel,
                                                   ui::TGauge& Barra, ui::TLabel& lblInfo) {
  TClassPreencheDadosCidades Leitor(&rodada);
  Leitor.PreencheDadosCidades(BDOrigem, BDVestrel, Barra, lblInfo);
}

void TClassesConversaoController::PConverteClientes(TRodada& rodada, TIBDatabase& BDOrigem, TIBDatabase& BDVestrel,
                                                    ui::TGauge& Barra, ui::TLabel& lblInfo) {
  TClassPreencheDadosClientes Leitor(&rodada);
  Leitor.PreencheDadosClientes(BDOrigem, BDVestrel, Barra, lblInfo);
}

void TClassesConversaoController::PConverteFornecedores(TRodada& rodada, TIBDatabase& BDOrigem, TIBDatabase& BDVestrel,
                                                        ui::TGauge& Barra, ui::TLabel& lblInfo) {
  TClassPreencheDadosFornecedores Leitor(&rodada);
  Leitor.PreencheConverteFornecedores(BDOrigem, BDVestrel, Barra, lblInfo);
}

void pIniciaListaParametros(comum::TStringList& MParams) {
  MParams.Add(u"CIDADES");
  MParams.Add(u"CLIENTES");
  MParams.Add(u"FORNECEDORES");
  MParams.Add(u"CAMINHO BD DESTINO");
  MParams.Add(u"CAMINHO BD ORIGEM");
}

void pCarregaParametros(comum::TStringList& MParams, bool cidades, bool clientes, bool fornecedores) {
  if (cidades) MParams.SetValues(u"CIDADES", u"S");
  if (clientes) MParams.SetValues(u"CLIENTES", u"S");
  if (fornecedores) MParams.SetValues(u"FORNECEDORES", u"S");
}
