/*
 * Runs the conversion from the command line. LeOpcoes turns the arguments into Opcoes; Executa
 * fills an execucao::Pedido from them and from the environment's credentials, builds one
 * connection per side and hands everything to execucao::Executa, then turns the Resultado into the
 * exit status. Two adapters route the run's output to the streams: InterfaceLote writes message
 * boxes as lines and Progresso draws the run's events on standard error. They share the live
 * progress line. Before each message, InterfaceLote calls Progresso::Termina through
 * AntesDaMensagem, so text never lands in the middle of that line.
 */
#include "aplicacao/lote/Lote.h"

#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "aplicacao/lote/Terminal.h"
#include "aplicacao/nucleo/Acompanhamento.h"
#include "aplicacao/nucleo/ArquivoLocal.h"
#include "aplicacao/nucleo/Avisos.h"
#include "aplicacao/nucleo/ConfiguracaoConexao.h"
#include "aplicacao/nucleo/Credenciais.h"
#include "aplicacao/nucleo/Execucao.h"
#include "aplicacao/nucleo/RegistroExecucoes.h"
#include "aplicacao/nucleo/TextoRelatorio.h"
#include "banco/IBDatabase.h"
#include "banco/IBTransaction.h"
#include "comum/InterfaceUsuario.h"
#include "comum/Texto.h"
#include "comum/Versao.h"

namespace lote {

namespace {

std::string ParaTerminal(const std::u16string& texto) { return texto::ParaUtf8(texto::QuebrasComoLF(texto)); }

// Message boxes become lines: information on standard output, warnings and
// errors on standard error.
class InterfaceLote : public ui::IInterfaceUsuario {
 public:
  // Keeps references to both streams, which must outlive the object.
  InterfaceLote(std::ostream& saida, std::ostream& erros) : saida_(saida), erros_(erros) {}
  void MostraMensagem(ui::TipoMensagem tipo, const std::u16string& texto) override {
    // A message never continues the live progress line.
    if (AntesDaMensagem) AntesDaMensagem();
    // Only Informacao goes to standard output; every other type goes to standard error.
    std::ostream& os = tipo == ui::TipoMensagem::Informacao ? saida_ : erros_;
    os << ParaTerminal(texto) << std::endl;
  }
  // The run's summary follows its message, on standard error: standard output
  // keeps the message alone.
  void MostraMensagemComDetalhes(ui::TipoMensagem tipo, const std::u16string& texto,
                                 const std::u16string& detalhes) override {
    MostraMensagem(tipo, texto);
    // The details go out as UTF-8 as given, with no line break added after them, and are flushed.
    erros_ << texto::ParaUtf8(detalhes) << std::flush;
  }
  // Does nothing: the batch run has no window whose events would wait.
  void ProcessaEventosPendentes() override {}

  // When set, it is called before each message. Executa sets it for the run and clears it before
  // its own last Termina.
  std::function<void()> AntesDaMensagem;

 private:
  std::ostream& saida_;
  std::ostream& erros_;
};

// Progress on standard error, drawn from the run's events. On a terminal, a
// live line: the progress text, a bar, the percentage, rows per second and
// the time left, redrawn at most five times a second. Otherwise one line per
// table when it is done, with its rows and time, and one for each wait on a
// locked row.
class Progresso : public eventos::IOuvinteDaRodada {
 public:
  using Relogio = std::chrono::steady_clock;

  Progresso(std::ostream& erros, bool terminal) : erros_(erros), terminal_(terminal) {}
  // Adds a newline only when a live line was drawn, so repeated calls print at most one.
  void Termina() {
    if (linhaViva_) erros_ << std::endl;
    linhaViva_ = false;
  }

  void Recebe(const eventos::Evento& evento) override {
    // The last row's text, for the table's line.
    const std::u16string antes = estado_.Legenda();
    // An event the state does not take in draws nothing.
    if (!estado_.Aplica(evento)) return;
    if (const auto* e = std::get_if<eventos::EsperaPorBloqueio>(&evento)) {
      // Said at once, on a terminal and off it.
      if (!e->esperando) return;
      if (terminal_) {
        linhaViva_ = true;
        Desenha(estado_.Legenda());
      } else {
        erros_ << ParaTerminal(estado_.Legenda()) << std::endl;
      }
      return;
    }
    if (std::holds_alternative<eventos::LinhasContadas>(evento)) {
      // Starts the table's clock, from which the rate, the time left and the table's final time
      // are measured.
      inicioTabela_ = Relogio::now();
      return;
    }
    if (std::holds_alternative<eventos::LinhaLida>(evento)) {
      // Off a terminal a row read prints nothing. On one, the redraws are kept to one per
      // interval.
      if (terminal_) {
        linhaViva_ = true;
        DesenhaSeHaTempo(false);
      }
      return;
    }
    if (const auto* e = std::get_if<eventos::LeituraConcluida>(&evento)) {
      // With no text from before the event there is no line to close.
      if (antes.empty()) return;
      // For example, 1500 rows give " - 1500 registros em ", then the seconds as
      // textorelatorio::Segundos writes them, then " s".
      const double segundos = std::chrono::duration<double>(Relogio::now() - inicioTabela_).count();
      const std::string tempo = " - " + std::to_string(e->linhas) + " registros em " +
                                texto::ParaUtf8(textorelatorio::Segundos(segundos)) + " s";
      if (terminal_) {
        // On a terminal the line is finished at 100% with the time and closed with a newline, so
        // the next table starts on a fresh line.
        Desenha(antes, tempo, 100);
        Termina();
      } else {
        erros_ << ParaTerminal(antes) << tempo << std::endl;
      }
    }
  }

 private:
  // 200 ms between redraws gives at most five a second.
  static constexpr std::chrono::milliseconds kIntervalo{200};

  void DesenhaSeHaTempo(bool sempre) {
    const auto agora = Relogio::now();
    if (!sempre && agora - desenhado_ < kIntervalo) return;
    desenhado_ = agora;
    Desenha(estado_.Legenda(), Ritmo(agora));
  }

  // Rows per second so far and the time left at that pace.
  std::string Ritmo(Relogio::time_point agora) const {
    const double segundos = std::chrono::duration<double>(agora - inicioTabela_).count();
    const std::int64_t feitas = estado_.Feitas();
    // Under half a second or before any row is done, no rate is shown. For example, 3000 of 10000
    // rows in 6 s give 500 a second and 7000 / 500 = 14, so " 500 reg/s, faltam 14 s".
    if (segundos < 0.5 || feitas <= 0) return {};
    const double porSegundo = static_cast<double>(feitas) / segundos;
    const long faltam = std::lround(static_cast<double>(estado_.Total() - feitas) / porSegundo);
    return " " + std::to_string(std::lround(porSegundo)) + " reg/s, faltam " + Duracao(faltam);
  }

  // 45 gives "45 s", 125 gives "2 min 05 s", and 3725 gives "1 h 2 min": past an hour the seconds
  // are dropped.
  static std::string Duracao(long s) {
    if (s < 60) return std::to_string(s) + " s";
    const std::string seg = (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
    if (s < 3600) return std::to_string(s / 60) + " min " + seg + " s";
    return std::to_string(s / 3600) + " h " + std::to_string(s / 60 % 60) + " min";
  }

  // A negative percentage takes the state's own, and the result is clamped to 0..100. The bar is
  // 30 characters wide, so 50% draws 15 '#' and 15 '.'. "\r\033[K" returns to the line's start and
  // erases it, so a shorter text leaves nothing of the last one. The flush is needed because no
  // newline follows.
  void Desenha(const std::u16string& texto, const std::string& depois = {}, int percentual = -1) {
    const int largura = 30;
    const int pct = std::clamp(percentual < 0 ? estado_.Percentual() : percentual, 0, 100);
    const int cheio = pct * largura / 100;
    erros_ << "\r\033[K" << ParaTerminal(texto) << " [" << std::string(static_cast<std::size_t>(cheio), '#')
           << std::string(static_cast<std::size_t>(largura - cheio), '.') << "] " << pct << "%" << depois << std::flush;
  }

  std::ostream& erros_;
  bool terminal_;
  // Counts and legend of the run, changed only through Aplica in Recebe.
  acompanhamento::TAcompanhamento estado_;
  bool linhaViva_ = false;
  Relogio::time_point inicioTabela_{};
  Relogio::time_point desenhado_{};
};

// One side's connection, set up as the main window sets up its two.
struct Lado {
  TIBDatabase banco;
  TIBTransaction transacao;
  Lado() { ConfiguraConexao(banco, transacao); }
};

// From the moment the program holds a password of the operator's until it
// ends, its memory is kept out of core dumps and from other processes of
// the same user (no ptrace, no /proc/PID/mem).
void ProtegeMemoria() { prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); }

// Asks at the terminal for the user and the password of a side the server
// refused; false when the operator ends the input.
bool PerguntaCredenciais(verificacao::Lado qual, const std::u16string& caminho, credenciais::Credenciais& c) {
  // Called before anything is read, so the typed password arrives in memory already protected.
  ProtegeMemoria();
  // Starts with credenciais::Recusa's text for the side, then names the side and its path.
  terminal::Escreve(ParaTerminal(credenciais::Recusa(qual, c)) + "\nInforme o usuário e a senha do " +
                    ParaTerminal(verificacao::NomeDoLado(qual)) + " (" + ParaTerminal(caminho) + ").\n");
  std::string usuario;
  // An empty answer keeps the user shown in brackets. If reading the user fails, no password is
  // asked and c is left as it was.
  if (!terminal::LeLinha("Usuário [" + c.usuario + "]: ", false, usuario)) return false;
  std::string senha;
  // True for the password: the usage text promises it is not shown while typed.
  const bool leu = terminal::LeLinha("Senha: ", true, senha);
  if (leu) {
    if (!usuario.empty()) {
      c.usuario = usuario;
      c.fonteUsuario = credenciais::Fonte::Terminal;
    }
    // Only a successful password read changes c, and it marks each value it sets as coming from
    // the terminal.
    c.senha = comum::Segredo(senha);
    c.fonteSenha = credenciais::Fonte::Terminal;
  }
  // The local copy of the password is wiped whether the read succeeded or not.
  comum::Apaga(senha);
  return leu;
}

}  // namespace

std::string TextoDeUso() {
  // When ArquivoDoRegistro gives no path, the usage shows the XDG form instead.
  const std::string registro = registro::ArquivoDoRegistro();
  return "Uso: conversor-lote --origem ORIGEM --destino DESTINO [--cidades] [--clientes] [--fornecedores]\n"
         "                     [--simular] [--continuar-apos-erros[=N]] [--codigos-ibge]\n"
         "                     [--relatorio ARQUIVO]\n"
         "\n"
         "Converte as tabelas marcadas do banco de dados do sistema antigo (ORIGEM, *.FDB)\n"
         "para o banco de dados Vestrel (DESTINO, *.FB), na ordem cidades, clientes,\n"
         "fornecedores (ao menos uma). Cada tabela marcada do destino é esvaziada antes da\n"
         "conversão.\n"
         "\n"
         "ORIGEM e DESTINO são caminhos de arquivos locais ou nomes servidor/porta:caminho.\n"
         "\n"
         "Arquivos locais abrem pelo servidor embutido, sem senha. Num servidor, o login\n"
         "é SYSDBA com a senha do programa, a menos que o ambiente dê outro:\n"
         "  ISC_USER, ISC_PASSWORD                              os dois bancos de dados\n"
         "  CONVERSOR_ORIGEM_USUARIO, CONVERSOR_ORIGEM_SENHA    só a origem\n"
         "  CONVERSOR_DESTINO_USUARIO, CONVERSOR_DESTINO_SENHA  só o destino\n"
         "As variáveis de um lado valem mais que ISC_USER e ISC_PASSWORD. Se o servidor\n"
         "recusar o login e a entrada padrão for um terminal, o programa pede o usuário\n"
         "e a senha desse banco de dados (a senha não aparece ao ser digitada). Não há\n"
         "opção de senha na linha de comando, e a senha não vai para o relatório, para o\n"
         "registro de execuções nem para mensagem alguma.\n"
         "\n"
         "  --origem ORIGEM     banco de dados de origem\n"
         "  --destino DESTINO   banco de dados de destino\n"
         "  --cidades           converte RECDB001 em CIDADES\n"
         "  --clientes          converte RECDB004 em CLIENTE e COMPCLIE\n"
         "  --fornecedores      converte PAGDB003 em FORNECE\n"
         "  --simular           faz toda a conversão, com verificações, pesquisas e inclusões,\n"
         "                      e desfaz tudo no fim: o destino fica exatamente como estava\n"
         "  --continuar-apos-erros[=N]\n"
         "                      um registro que o destino recusa (data inválida, código\n"
         "                      repetido, texto longo demais, exceção de um gatilho) é\n"
         "                      desfeito, com as cidades criadas para ele, e a conversão\n"
         "                      segue; o relatório lista cada registro recusado e o motivo.\n"
         "                      Com N, a tabela falha como sem a opção quando mais de N\n"
         "                      registros dela são recusados. Com --simular, lista os\n"
         "                      registros que a conversão recusaria\n"
         "  --codigos-ibge      preenche CIDADES.CODMUNICIPIO com o código IBGE do município\n"
         "                      de mesmo nome no estado da cidade, para cada cidade gravada\n"
         "                      ou criada; o relatório lista as cidades sem código\n"
         "  --relatorio ARQUIVO grava o relatório completo (registros lidos, gravados,\n"
         "                      ignorados e criados); em CSV quando ARQUIVO termina em .csv\n"
         "  --help              mostra este texto\n"
         "  --version           mostra a versão do programa\n"
         "\n"
         "O resumo da rodada sai na saída de erros; a mensagem de sucesso, sozinha, na\n"
         "saída padrão. Cada rodada acrescenta uma linha ao registro de execuções:\n"
         "  " +
         (registro.empty() ? std::string("$XDG_DATA_HOME/conversor-zorvan-grafica/execucoes.log") : registro) +
         "\n"
         "\n"
         "Saída: 0 conversão concluída, 1 verificação ou conversão com erro, 2 uso incorreto,\n"
         "3 conversão concluída com registros recusados (--continuar-apos-erros),\n"
         "130 ou 143 interrompida (SIGINT; SIGTERM ou SIGHUP).\n";
}

// Each "--" option counts once by its name before '=', so "--continuar-apos-erros" together with
// "--continuar-apos-erros=5" fails. A value taken from the next argument is consumed with it and
// is not checked as an option.
bool LeOpcoes(const std::vector<std::string>& args, Opcoes& opcoes, std::string& erro) {
  bool temOrigem = false;
  bool temDestino = false;
  std::set<std::string> vistas;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A second --destino would silently replace the first: the operator must say which.
    const std::string nomeDaOpcao = a.substr(0, a.find('='));
    if (a.rfind("--", 0) == 0 && !vistas.insert(nomeDaOpcao).second) {
      erro = "a opção " + nomeDaOpcao + " foi dada mais de uma vez";
      return false;
    }
    // Takes the next argument as UTF-8 into a UTF-16 string, moves i past it and marks the option
    // as seen. An empty value is accepted here, unlike for --relatorio.
    auto valor = [&](std::u16string& destino, bool& visto) {
      if (i + 1 >= args.size()) {
        erro = "a opção " + a + " precisa de um valor";
        return false;
      }
      destino = texto::DeUtf8(args[++i]);
      visto = true;
      return true;
    };
    if (a == "--help" || a == "-h") {
      opcoes.ajuda = true;
    } else if (a == "--version") {
      opcoes.versao = true;
    } else if (a == "--origem") {
      if (!valor(opcoes.origem, temOrigem)) return false;
    } else if (a == "--destino") {
      if (!valor(opcoes.destino, temDestino)) return false;
    } else if (a == "--cidades") {
      opcoes.cidades = true;
    } else if (a == "--clientes") {
      opcoes.clientes = true;
    } else if (a == "--fornecedores") {
      opcoes.fornecedores = true;
    } else if (a == "--simular") {
      opcoes.simular = true;
    } else if (a == "--codigos-ibge") {
      opcoes.codigosIbge = true;
    } else if (nomeDaOpcao == "--continuar-apos-erros") {
      // The bare option sets no limit (the largest int64). With "=N" only 1 to 18 decimal digits
      // are taken, which always fit in int64: "=25" gives 25, while "=", "=-1" and "=1e3" are
      // refused.
      if (a == nomeDaOpcao) {
        opcoes.recusasPermitidas = std::numeric_limits<std::int64_t>::max();
      } else {
        const std::string n = a.substr(nomeDaOpcao.size() + 1);
        std::int64_t limite = 0;
        bool numero = !n.empty() && n.size() <= 18;
        for (char c : n) {
          numero = numero && c >= '0' && c <= '9';
          if (numero) limite = limite * 10 + (c - '0');
        }
        if (!numero) {
          erro = "a opção --continuar-apos-erros=N precisa de um número inteiro N, 0 ou maior";
          return false;
        }
        opcoes.recusasPermitidas = limite;
      }
    } else if (a == "--relatorio") {
      // Refuses both a missing and an empty file name.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        erro = "a opção --relatorio precisa de um arquivo";
        return false;
      }
      opcoes.relatorio = args[++i];
    } else {
      erro = "opção desconhecida: " + a;
      return false;
    }
  }
  // --help and --version skip the required options; unknown or repeated options have already
  // failed by now.
  if (opcoes.ajuda || opcoes.versao) return true;
  if (!temOrigem || !temDestino) {
    erro = "informe --origem e --destino";
    return false;
  }
  if (!opcoes.cidades && !opcoes.clientes && !opcoes.fornecedores) {
    erro = "informe ao menos uma tabela: --cidades, --clientes ou --fornecedores";
    return false;
  }
  return true;
}

int Executa(const std::vector<std::string>& args, std::ostream& saida, std::ostream& erros, bool terminal,
            bool entradaTerminal) {
  Opcoes opcoes;
  std::string erro;
  if (!LeOpcoes(args, opcoes, erro)) {
    // A usage error prints the message, a blank line and the usage text on standard error, with
    // status 2.
    erros << "conversor-lote: " << erro << "\n\n" << TextoDeUso();
    return 2;
  }
  if (opcoes.ajuda) {
    saida << TextoDeUso();
    return 0;
  }
  if (opcoes.versao) {
    saida << "conversor-lote " << comum::kVersao << "\n";
    return 0;
  }

  // The passwords leave the environment before anything else runs.
  if (credenciais::HaSenhaNoAmbiente()) ProtegeMemoria();
  credenciais::DosDoisLados cred = credenciais::LeDoAmbiente();

  InterfaceLote interface(saida, erros);
  Progresso progresso(erros, terminal);
  // Captures progresso by reference; both live until the function returns.
  interface.AntesDaMensagem = [&progresso] { progresso.Termina(); };

  execucao::Pedido pedido;
  pedido.origem = opcoes.origem;
  pedido.destino = opcoes.destino;
  pedido.tabelas = {opcoes.cidades, opcoes.clientes, opcoes.fornecedores};
  pedido.simular = opcoes.simular;
  pedido.recusasPermitidas = opcoes.recusasPermitidas;
  pedido.codigosIbge = opcoes.codigosIbge;
  // Without --relatorio the request keeps its default report destination.
  if (!opcoes.relatorio.empty()) {
    pedido.relatorio = execucao::DestinoDoRelatorio::Arquivo;
    pedido.arquivoRelatorio = opcoes.relatorio;
  }
  pedido.credenciais = &cred;
  // A refused login can be answered only when standard input is a terminal; otherwise the callback
  // stays unset.
  if (entradaTerminal) pedido.perguntaCredenciais = PerguntaCredenciais;
  pedido.interface = &interface;
  pedido.ouvinte = &progresso;

  // The connections of both sides are built just before the run and last until the function
  // returns.
  Lado origem;
  Lado destino;
  const execucao::Resultado r =
      execucao::Executa(pedido, {origem.banco, origem.transacao, destino.banco, destino.transacao});
  // Cleared before the final Termina, so the lines below are written without calling back into the
  // progress.
  interface.AntesDaMensagem = nullptr;
  progresso.Termina();

  // A run that did not start because of a report error gives status 1 after that error is shown.
  if (r.desfecho == execucao::Desfecho::NaoIniciada && !r.erroDoRelatorio.empty()) {
    // Nothing was opened: the report's file could not be created.
    erros << "conversor-lote: " << ParaTerminal(r.erroDoRelatorio) << std::endl;
    return 1;
  }
  if (!r.arquivoRelatorio.empty()) {
    erros << "Relatório gravado em " << r.arquivoRelatorio << std::endl;
  } else if (!r.erroDoRelatorio.empty()) {
    erros << "conversor-lote: " << ParaTerminal(r.erroDoRelatorio) << std::endl;
  }
  // A failure to write the run log is only reported; it does not change the exit status.
  if (!r.erroDoRegistro.empty())
    erros << "conversor-lote: aviso: o registro de execuções não pôde ser gravado (" << r.erroDoRegistro << ")"
          << std::endl;
  // Otherwise the status comes from the result; the usage text lists 0, 1, 3, 130 and 143.
  return r.StatusDeSaida();
}

}  // namespace lote
