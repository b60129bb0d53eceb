#include "aplicacao/lote/Terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace lote::terminal {

namespace {

constexpr std::size_t kLimite = 255;  // the longest value a connection parameter carries

// The settings before the echo was turned off; used only while ecoDesligado.
termios antes{};
std::atomic<bool> ecoDesligado{false};

void EscreveTudo(int fd, const std::string& texto) {
  std::size_t feito = 0;
  while (feito < texto.size()) {
    const ssize_t n = write(fd, texto.data() + feito, texto.size() - feito);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    feito += static_cast<std::size_t>(n);
  }
}

bool DesligaEco() {
  termios t{};
  if (tcgetattr(STDIN_FILENO, &t) != 0) return false;
  antes = t;
  ecoDesligado = true;
  // The line break is still echoed, so that what follows starts a new line.
  t.c_lflag &= static_cast<tcflag_t>(~ECHO);
  t.c_lflag |= ECHONL;
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &t) != 0) {
    ecoDesligado = false;
    return false;
  }
  return true;
}

}  // namespace

bool EntradaEhTerminal() { return isatty(STDIN_FILENO) != 0; }

void Escreve(const std::string& texto) {
  const int fd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  EscreveTudo(fd >= 0 ? fd : STDERR_FILENO, texto);
  if (fd >= 0) close(fd);
}

bool LeLinha(const std::string& pergunta, bool oculta, std::string& linha) {
  linha.clear();
  linha.reserve(kLimite);
  if (oculta && !DesligaEco()) return false;
  Escreve(pergunta);
  bool leu = false;
  for (;;) {
    char c = 0;
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (c == '\n') {
      leu = true;
      break;
    }
    if (c != '\r' && linha.size() < kLimite) linha.push_back(c);
  }
  RestauraEco();
  // Without a line break the terminal's cursor stays after the question.
  if (!leu) Escreve("\n");
  return leu;
}

void RestauraEco() {
  if (ecoDesligado.exchange(false)) tcsetattr(STDIN_FILENO, TCSANOW, &antes);
}

}  // namespace lote::terminal
