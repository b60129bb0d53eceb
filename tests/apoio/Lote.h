#pragma once
// Runs the batch runner conversor-lote as a separate program, as a script
// would. No connection of the test process may be open on the files
// meanwhile: the embedded engine opens a file for one process only.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace apoio {

struct ResultadoLote {
  int status = -1;  // the exit status; -1 when a signal ended it
  int sinal = 0;    // the signal that ended it, if any
  std::string saida;
  std::string erros;
};

// The batch runner's times (" em 12,34 s") written as " em T s", so its
// output can be compared whole.
std::string SemTempos(const std::string& erros);

// The test process's environment without the credentials a developer's
// shell may hold (ISC_USER, ISC_PASSWORD, CONVERSOR_ORIGEM_USUARIO...), with
// the given "NAME=value" lines added.
std::vector<std::string> AmbienteDoLote(const std::vector<std::string>& acrescentar = {});

// Standard output and error go through files in pasta; standard input is
// /dev/null. The environment is AmbienteDoLote(ambiente).
ResultadoLote RodaLote(const std::filesystem::path& pasta, const std::vector<std::string>& args,
                       const std::vector<std::string>& ambiente = {});

// A run started in the background, for tests that act while it converts
// (stop the server under it, say). Output and errors go to files in pasta.
class LoteEmCurso {
 public:
  LoteEmCurso(const std::filesystem::path& pasta, const std::vector<std::string>& args);
  // A run still going is killed and reaped.
  ~LoteEmCurso();
  LoteEmCurso(const LoteEmCurso&) = delete;
  LoteEmCurso& operator=(const LoteEmCurso&) = delete;

  pid_t Pid() const { return pid_; }
  bool Rodando() const { return pid_ > 0; }
  // What it wrote on standard error so far.
  std::string ErrosAteAgora() const;
  // Waits for its end; a run still going after limite is killed (status -1,
  // sinal SIGKILL) so that a hung run fails the test instead of blocking it.
  ResultadoLote Espera(std::chrono::milliseconds limite);

 private:
  std::filesystem::path saida_;
  std::filesystem::path erros_;
  pid_t pid_ = -1;
};

// A run on a pseudo-terminal, as an operator at a terminal starts it:
// standard input, output and error are the terminal. The test reads what the
// terminal shows and types into it.
class LoteNoTerminal {
 public:
  // The environment is AmbienteDoLote(ambiente).
  LoteNoTerminal(const std::vector<std::string>& args, const std::vector<std::string>& ambiente = {});
  // A run still going is killed and reaped.
  ~LoteNoTerminal();
  LoteNoTerminal(const LoteNoTerminal&) = delete;
  LoteNoTerminal& operator=(const LoteNoTerminal&) = delete;

  pid_t Pid() const { return pid_; }
  // Reads what the terminal shows until texto appears after the place where
  // the previous wait found its own; false when it has not after limite.
  bool EsperaTexto(const std::string& texto, std::chrono::milliseconds limite);
  // What the operator types.
  void Digita(const std::string& texto);
  // Whether the terminal echoes what is typed (its settings as the program
  // left them).
  bool Eco() const;
  // Everything the terminal has shown so far (line ends as CR LF).
  const std::string& Tela() const { return tela_; }
  // Reads the terminal to its end and waits for the run's end; a run still
  // going after limite is killed. saida is the whole screen.
  ResultadoLote Espera(std::chrono::milliseconds limite);

 private:
  // Reads what is there within espera; false when the terminal was closed.
  bool Le(std::chrono::milliseconds espera);

  int mestre_ = -1;
  pid_t pid_ = -1;
  std::string tela_;
  std::size_t visto_ = 0;
};

}  // namespace apoio
