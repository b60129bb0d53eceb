/*
 * Runs the batch runner as a child program in three ways: waited for to its end with output and
 * errors in files, started in the background and waited for within a limit, or attached to a
 * pseudo-terminal the test reads and types into. Each way builds the command line from
 * CONVERSOR_LOTE followed by args and takes its environment from AmbienteDoLote. Each turns the
 * wait status into a ResultadoLote through PreencheStatus. A positive pid_ marks a child still
 * unreaped, which is how the destructors tell whether to kill it. SemTempos makes the runner's
 * timed lines comparable.
 */
#include "apoio/Lote.h"

#include <cctype>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "servidor/Processo.h"

namespace apoio {

namespace {

// If the file cannot be opened, nothing is inserted into the stream, so the result is an empty
// text.
std::string Le(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A normal exit gives its status and sinal 0. A run killed by SIGKILL gives status -1 and sinal 9.
void PreencheStatus(int w, ResultadoLote& r) {
  r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
  r.sinal = WIFSIGNALED(w) ? WTERMSIG(w) : 0;
}

}  // namespace

// The credential variables are taken out of the current environment first, and the acrescentar
// lines are applied after them.
std::vector<std::string> AmbienteDoLote(const std::vector<std::string>& acrescentar) {
  return AlteraAmbiente(AmbienteAtual(),
                        {"ISC_USER", "ISC_PASSWORD", "CONVERSOR_ORIGEM_USUARIO", "CONVERSOR_ORIGEM_SENHA",
                         "CONVERSOR_DESTINO_USUARIO", "CONVERSOR_DESTINO_SENHA"},
                        acrescentar);
}

ResultadoLote RodaLote(const std::filesystem::path& pasta, const std::vector<std::string>& args,
                       const std::vector<std::string>& ambiente) {
  const auto out = pasta / "saida.txt";
  const auto err = pasta / "erros.txt";
  // Outputs of an earlier run in the same folder are removed so they cannot be read as this run's.
  // Removing a file that is not there is not an error.
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  std::vector<std::string> linha{CONVERSOR_LOTE};
  linha.insert(linha.end(), args.begin(), args.end());
  // Standard input is /dev/null, so anything the run reads from it meets end of file at once. This
  // call blocks until the child ends.
  const int w = EsperaProcesso(IniciaProcesso(linha, AmbienteDoLote(ambiente), "/dev/null", out, err));
  ResultadoLote r;
  PreencheStatus(w, r);
  r.saida = Le(out);
  r.erros = Le(err);
  return r;
}

LoteEmCurso::LoteEmCurso(const std::filesystem::path& pasta, const std::vector<std::string>& args)
    : saida_(pasta / "saida.txt"), erros_(pasta / "erros.txt") {
  std::filesystem::remove(saida_);
  std::filesystem::remove(erros_);
  std::vector<std::string> linha{CONVERSOR_LOTE};
  linha.insert(linha.end(), args.begin(), args.end());
  pid_ = IniciaProcesso(linha, AmbienteDoLote(), "/dev/null", saida_, erros_);
}

LoteEmCurso::~LoteEmCurso() {
  // A pid_ of zero or less means the child never started or Espera already reaped it. Either way
  // nothing is killed.
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  EsperaProcesso(pid_);
}

std::string LoteEmCurso::ErrosAteAgora() const { return Le(erros_); }

ResultadoLote LoteEmCurso::Espera(std::chrono::milliseconds limite) {
  ResultadoLote r;
  if (pid_ > 0) {
    // An empty result means the child was still running at limite. It is then killed and reaped
    // without a limit, so the status always exists.
    auto w = EsperaProcessoAte(pid_, limite);
    if (!w) {
      kill(pid_, SIGKILL);
      w = EsperaProcesso(pid_);
    }
    // Marks the child reaped, so the destructor does not signal a pid that may already belong to
    // another process.
    pid_ = -1;
    PreencheStatus(*w, r);
  }
  r.saida = Le(saida_);
  r.erros = Le(erros_);
  return r;
}

LoteNoTerminal::LoteNoTerminal(const std::vector<std::string>& args, const std::vector<std::string>& ambiente) {
  std::vector<std::string> linha{CONVERSOR_LOTE};
  linha.insert(linha.end(), args.begin(), args.end());
  // Also fills mestre_ with the terminal side the test reads from and writes to.
  pid_ = IniciaProcessoNoTerminal(linha, AmbienteDoLote(ambiente), mestre_);
}

LoteNoTerminal::~LoteNoTerminal() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    EsperaProcesso(pid_);
  }
  if (mestre_ >= 0) close(mestre_);
}

bool LoteNoTerminal::Le(std::chrono::milliseconds espera) {
  pollfd p{mestre_, POLLIN, 0};
  // A timeout or a poll failure counts as "nothing yet" and returns true. Only a read of zero
  // bytes or an error counts as the terminal closing.
  if (poll(&p, 1, static_cast<int>(espera.count())) <= 0) return true;
  char buffer[4096];
  const ssize_t n = read(mestre_, buffer, sizeof buffer);
  // EIO: every descriptor of the terminal's other side is closed.
  if (n <= 0) return false;
  tela_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool LoteNoTerminal::EsperaTexto(const std::string& texto, std::chrono::milliseconds limite) {
  const auto fim = std::chrono::steady_clock::now() + limite;
  for (;;) {
    // The search starts after the previous match. Waiting twice for the same prompt therefore
    // needs it to appear twice.
    const std::size_t achado = tela_.find(texto, visto_);
    if (achado != std::string::npos) {
      visto_ = achado + texto.size();
      return true;
    }
    const auto agora = std::chrono::steady_clock::now();
    if (agora >= fim) return false;
    // Reads in slices of at most 100 ms so the deadline is checked often. If the terminal has
    // closed, one last search runs over what was read.
    if (!Le(std::min(std::chrono::duration_cast<std::chrono::milliseconds>(fim - agora),
                     std::chrono::milliseconds(100))))
      return tela_.find(texto, visto_) != std::string::npos;
  }
}

void LoteNoTerminal::Digita(const std::string& texto) {
  std::size_t feito = 0;
  while (feito < texto.size()) {
    // write can take only part of the text, so the loop resumes from the bytes it has not yet
    // sent.
    const ssize_t n = write(mestre_, texto.data() + feito, texto.size() - feito);
    if (n <= 0) throw std::runtime_error("cannot type into the pseudo-terminal");
    feito += static_cast<std::size_t>(n);
  }
}

bool LoteNoTerminal::Eco() const {
  termios t{};
  if (tcgetattr(mestre_, &t) != 0) throw std::runtime_error("cannot read the pseudo-terminal's settings");
  return (t.c_lflag & ECHO) != 0;
}

ResultadoLote LoteNoTerminal::Espera(std::chrono::milliseconds limite) {
  const auto fim = std::chrono::steady_clock::now() + limite;
  // Keeps reading until the terminal closes or limite passes, so the screen holds what the run
  // wrote before ending.
  while (std::chrono::steady_clock::now() < fim && Le(std::chrono::milliseconds(100))) {
  }
  ResultadoLote r;
  if (pid_ > 0) {
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now());
    // The remaining time is clamped at zero. If the drain used the whole limite, the wait only
    // checks once.
    auto w = EsperaProcessoAte(pid_, std::max(resta, std::chrono::milliseconds(0)));
    if (!w) {
      kill(pid_, SIGKILL);
      w = EsperaProcesso(pid_);
    }
    pid_ = -1;
    PreencheStatus(*w, r);
  }
  // erros stays empty because output and errors share the terminal.
  r.saida = tela_;
  return r;
}

// Only " em " followed by one or more digits, a comma, exactly two digits and " s" is replaced.
// For example "lidas em 12,34 s." becomes "lidas em T s.", while " em 3,5 s" is kept as it is.
std::string SemTempos(const std::string& erros) {
  std::string r;
  const std::string em = " em ";
  std::size_t i = 0;
  while (i < erros.size()) {
    const std::size_t achado = erros.find(em, i);
    if (achado == std::string::npos) break;
    r.append(erros, i, achado + em.size() - i);
    std::size_t j = achado + em.size();
    std::size_t digitos = 0;
    while (j + digitos < erros.size() && std::isdigit(static_cast<unsigned char>(erros[j + digitos]))) ++digitos;
    // fim is checked against the size before any of the indexed reads, so a time cut off at the
    // end of the text is never read past.
    const std::size_t fim = j + digitos + 5;  // ",dd s"
    if (digitos > 0 && fim <= erros.size() && erros[j + digitos] == ',' &&
        std::isdigit(static_cast<unsigned char>(erros[j + digitos + 1])) &&
        std::isdigit(static_cast<unsigned char>(erros[j + digitos + 2])) && erros.compare(j + digitos + 3, 2, " s") == 0) {
      r += "T s";
      i = fim;
    } else {
      // This " em " is not followed by a time, so it stays and the next search starts just after
      // it.
      i = j;
    }
  }
  // The tail after the last " em " is copied unchanged.
  r.append(erros, i, std::string::npos);
  return r;
}

}  // namespace apoio
