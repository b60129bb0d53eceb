/*
 * Runs one conversion request end to end. It checks that tables were ticked and that a requested
 * report file can be created, settles the credentials, checks and opens destination then source,
 * and hands both connections to the conversion controller. Failures at each stage are shown
 * through the request's interface and recorded as the report's failure, leaving desfecho
 * NaoIniciada unless the controller ran or the destination was connected when an exception came.
 * Every path past the first two checks writes the requested report file, whatever the outcome, and
 * appends a line to the log of runs.
 */
#include "aplicacao/nucleo/Execucao.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "aplicacao/nucleo/Avisos.h"
#include "aplicacao/nucleo/ClassesConversaoController.h"
#include "aplicacao/nucleo/RegistroExecucoes.h"
#include "aplicacao/nucleo/TextoRelatorio.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "conversao/Interrupcao.h"

namespace execucao {

const char16_t* const NenhumaTabela =
    u"Nenhuma tabela foi marcada para converter. Marque Cidades, Clientes ou Fornecedores.";

namespace {

bool TerminaEmCsv(const std::string& nome) {
  // Names shorter than four bytes cannot end in ".csv".
  if (nome.size() < 4) return false;
  std::string fim = nome.substr(nome.size() - 4);
  // Only the last four bytes are lowered, ASCII only, so "REL.CSV" and "rel.Csv" both count as
  // CSV.
  for (char& c : fim) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return fim == ".csv";
}

std::u16string SemRetornos(const std::u16string& texto) { return texto::QuebrasComoLF(texto); }

// A side not yet open on the request's name is opened; false after the
// operator was told why it did not open. recusa gets the refused login in
// words, for the report.
bool AbreLado(const Pedido& p, TIBDatabase& banco, TIBTransaction& transacao, const std::u16string& caminho,
              verificacao::Lado lado, credenciais::Credenciais& cred, std::u16string& recusa) {
  // A side is reused only when it is connected on the same name and TestConnected still reaches
  // it; its transaction is made active again if it is not.
  if (banco.Connected() && banco.DatabaseName() == caminho && banco.TestConnected()) {
    if (!transacao.Active()) transacao.SetActive(true);
    return true;
  }
  if (caminho.empty()) {
    p.interface->MostraMensagem(ui::TipoMensagem::Aviso, lado == verificacao::Lado::Destino
                                                             ? avisos::CaminhoDestinoVazio
                                                             : avisos::CaminhoOrigemVazio);
    return false;
  }
  const abertura::Resultado r = abertura::Abre(banco, transacao, caminho, lado, cred, p.perguntaCredenciais);
  if (r.aberto) return true;
  if (!r.problemaDoArquivo.empty()) {
    p.interface->MostraMensagem(ui::TipoMensagem::Aviso, r.problemaDoArquivo);
    return false;
  }
  std::u16string detalhes;
  if (!r.causa.empty()) detalhes += u"Motivo: " + SemRetornos(r.causa) + u"\n";
  std::u16string nome = verificacao::NomeDoLado(lado);
  // Overwrites the first character with 'B', turning "banco de dados de destino" into "Banco de
  // dados de destino" for the detail line.
  nome[0] = u'B';
  detalhes += nome + u": " + caminho + u"\n";
  if (r.emUsoPorOutroProcesso) detalhes += abertura::Conselho(r, lado, caminho) + u"\n";
  // Only a refused login fills recusa, which Executa adds to the report's failure reason.
  if (r.loginRecusado) {
    recusa = r.recusa;
    detalhes += r.recusa + u"\n" + credenciais::ComoInformar(lado) + u"\n";
  }
  p.interface->MostraMensagemComDetalhes(ui::TipoMensagem::Aviso, avisos::SemConexao, detalhes);
  return false;
}

void GravaArquivo(std::ofstream& arquivo, const Pedido& p, Resultado& r) {
  // The format is chosen from the request's file name, not from the open stream.
  const std::u16string conteudo =
      TerminaEmCsv(p.arquivoRelatorio) ? textorelatorio::Csv(r.relatorio) : textorelatorio::Completo(r.relatorio);
  arquivo << texto::ParaUtf8(conteudo);
  arquivo.close();
  // close() flushes the stream, so a write error that appears only on the flush still sets fail()
  // and is reported.
  if (arquivo.fail()) {
    r.erroDoRelatorio = u"o relatório não pôde ser gravado em " + texto::DeUtf8(p.arquivoRelatorio);
  } else {
    r.arquivoRelatorio = p.arquivoRelatorio;
  }
}

}  // namespace

int Resultado::StatusDeSaida() const {
  // A received signal overrides the desfecho, so an interrupted run never gets 0 or 3 here.
  if (sinal != 0) return interrupcao::StatusDeSaida(sinal);
  switch (desfecho) {
    case Desfecho::Concluida:
      return 0;
    case Desfecho::ConcluidaComRecusas:
      return 3;
    case Desfecho::NaoIniciada:
    case Desfecho::Falhou:
    case Desfecho::Interrompida:
      break;
  }
  // NaoIniciada, Falhou and Interrompida without a signal all give 1.
  return 1;
}

Resultado Executa(const Pedido& p, Conexoes c) {
  Resultado r;
  relatorio::TRelatorio& rel = r.relatorio;
  rel.origem = p.origem;
  rel.destino = p.destino;
  rel.simulacao = p.simular;
  rel.recusasPermitidas = p.recusasPermitidas;
  rel.codigosIbge = p.codigosIbge;
  // The start time is fixed once here; the controller later gets the same value as opcoes.agora,
  // so the rows' "today" matches the report header.
  rel.inicio = p.agora ? *p.agora : regional::Agora();

  if (!p.tabelas.cidades && !p.tabelas.clientes && !p.tabelas.fornecedores) {
    p.interface->MostraMensagem(ui::TipoMensagem::Aviso, NenhumaTabela);
    // The reason alone fills the failure; desfecho stays NaoIniciada, and this early return writes
    // no log line.
    rel.falha = relatorio::Falha{{}, 0, {}, NenhumaTabela};
    return r;
  }

  // A report that cannot be written is found out before anything is touched.
  std::ofstream arquivo;
  if (p.relatorio == DestinoDoRelatorio::Arquivo) {
    // Opened and truncated before any database is touched, so an unwritable path stops the run
    // with nothing changed; binary mode writes the UTF-8 bytes unaltered.
    arquivo.open(p.arquivoRelatorio, std::ios::binary | std::ios::trunc);
    if (!arquivo) {
      r.erroDoRelatorio = u"o relatório não pode ser gravado em " + texto::DeUtf8(p.arquivoRelatorio) + u": " +
                          texto::DeUtf8(std::strerror(errno));
      return r;
    }
  }

  // Resolving with a lookup that finds nothing yields the program's default pair for both sides,
  // used when the request brings no credentials.
  credenciais::DosDoisLados padrao{
      credenciais::Resolve(verificacao::Lado::Origem, [](const char*) { return nullptr; }),
      credenciais::Resolve(verificacao::Lado::Destino, [](const char*) { return nullptr; })};
  // abertura::Abre gets cred by reference, so anything it changes lands in the caller's
  // DosDoisLados when the request gave one.
  credenciais::DosDoisLados& cred = p.credenciais ? *p.credenciais : padrao;
  std::u16string recusa;
  try {
    // The destination first, as the checks of the window go; the source is
    // opened too before anything changes, so a run never empties a
    // destination table when the source cannot be read. A local file no
    // engine here opens is named before either side is opened.
    std::u16string problema = verificacao::ProblemaDoArquivo(p.destino, verificacao::Lado::Destino);
    if (problema.empty()) problema = verificacao::ProblemaDoArquivo(p.origem, verificacao::Lado::Origem);
    if (!problema.empty()) {
      p.interface->MostraMensagem(ui::TipoMensagem::Aviso, problema);
      rel.falha = relatorio::Falha{{}, 0, {}, u"não foi possível abrir os bancos de dados"};
    } else if (AbreLado(p, c.destino, c.transacaoDestino, p.destino, verificacao::Lado::Destino, cred.destino,
                        recusa) &&
               AbreLado(p, c.origem, c.transacaoOrigem, p.origem, verificacao::Lado::Origem, cred.origem, recusa)) {
      TClassesConversaoController controlador;
      OpcoesDaRodada opcoes;
      opcoes.simulacao = p.simular;
      opcoes.recusasPermitidas = p.recusasPermitidas;
      opcoes.codigosIbge = p.codigosIbge;
      opcoes.agora = rel.inicio;
      controlador.SetOpcoes(opcoes);
      controlador.SetInterface(p.interface);
      // The header is the request's, filled once above.
      controlador.SetCabecalho(rel);
      controlador.SetOuvinte(p.ouvinte);
      if (p.relatorio == DestinoDoRelatorio::AoLadoDoDestino) {
        // Written before the final box, whose details name it.
        controlador.AoTerminar = [&r](const relatorio::TRelatorio& feito) {
          // The lambda captures r by reference and runs inside FEfetuaConversao while r is alive;
          // a failure is recorded in r and then rethrown to the controller.
          try {
            r.arquivoRelatorio = registro::GravaRelatorio(feito);
          } catch (const std::exception& e) {
            r.erroDoRelatorio = comum::MensagemDe(e);
            throw;
          }
          return u"Relatório completo: " + texto::DeUtf8(r.arquivoRelatorio);
        };
      }
      const bool ok = controlador.FEfetuaConversao(p.tabelas, c.origem, c.destino, c.transacaoDestino);
      // The controller's report replaces the header-only one filled above.
      rel = controlador.Relatorio();
      // Example: ok true with 2 refused rows across the tables gives ConcluidaComRecusas and so
      // exit status 3; ok false gives Interrompida only when the report says so.
      r.desfecho =
          !ok ? (rel.resultado == relatorio::Resultado::Interrompida ? Desfecho::Interrompida : Desfecho::Falhou)
          : rel.TotalRecusadas() > 0 ? Desfecho::ConcluidaComRecusas
                                     : Desfecho::Concluida;
      // The signal is read only after a controller run; earlier failures leave sinal at 0.
      r.sinal = interrupcao::SinalRecebido();
    } else {
      std::u16string motivo = u"não foi possível abrir os bancos de dados";
      if (!recusa.empty()) motivo += u". " + recusa;
      rel.falha = relatorio::Falha{{}, 0, {}, motivo};
    }
  } catch (const std::exception& e) {
    p.interface->MostraMensagem(ui::TipoMensagem::Erro, comum::MensagemDe(e));
    rel.falha = relatorio::Falha{{}, 0, {}, comum::MensagemDe(e)};
    rel.resultado = relatorio::Resultado::Erro;
    // Only a connected destination turns a not-yet-started run into Falhou on an exception;
    // otherwise it still counts as not started.
    if (r.desfecho == Desfecho::NaoIniciada && c.destino.Connected()) r.desfecho = Desfecho::Falhou;
  }

  // Written after the run so the file holds the outcome, even when the run failed or threw.
  if (arquivo.is_open()) GravaArquivo(arquivo, p, r);
  // A log that cannot be written does not change the run; the front end says so.
  const std::string& nomeNoRegistro =
      p.relatorio == DestinoDoRelatorio::Arquivo ? p.arquivoRelatorio : r.arquivoRelatorio;
  // The log names the request's file for Arquivo, the file written beside the destination for
  // AoLadoDoDestino, or nothing.
  registro::Anota(rel, nomeNoRegistro, r.erroDoRegistro);
  return r;
}

}  // namespace execucao
