#pragma once
// The batch runner: the window's run without the window, for scripted
// migrations. It fills the same run request as the window (see
// aplicacao/nucleo/Execucao.h) from its command line and shows the result on
// its standard output and error.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lote {

struct Opcoes {
  std::u16string origem;
  std::u16string destino;
  bool cidades = false;
  bool clientes = false;
  bool fornecedores = false;
  bool ajuda = false;
  bool versao = false;
  bool simular = false;
  bool codigosIbge = false;
  // --continuar-apos-erros[=N]: how many rows of one table the destination
  // may refuse before the table fails (no limit without N); nothing without
  // the option.
  std::optional<std::int64_t> recusasPermitidas;
  // The report's file as given (bytes of the file name); empty for none.
  std::string relatorio;
};

// Reads the command line; false with a reason in erro for a usage error.
bool LeOpcoes(const std::vector<std::string>& args, Opcoes& opcoes, std::string& erro);

std::string TextoDeUso();

// Runs the whole program and returns its exit status: 0 success, 1 a failed
// check or run, 2 a usage error, 3 a run that finished with rows the
// destination refused. terminal: standard error is a terminal (the
// live progress line); entradaTerminal: standard input is one (a server that
// refuses the login makes it ask for the user and password). The passwords
// of the environment are read, and removed from it, here.
int Executa(const std::vector<std::string>& args, std::ostream& saida, std::ostream& erros, bool terminal,
            bool entradaTerminal);

}  // namespace lote
