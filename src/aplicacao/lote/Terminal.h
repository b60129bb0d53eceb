#pragma once
// The batch runner's questions to the operator at a terminal: a line read
// from standard input, with or without echo, after a question written to the
// terminal itself (standard error may go to a file).
#include <string>

namespace lote::terminal {

// Whether standard input is a terminal.
bool EntradaEhTerminal();

// Writes the text to the controlling terminal, or to standard error when
// there is none.
void Escreve(const std::string& texto);

// Writes the question, then reads one line from standard input, without its
// line break; with oculta, the terminal does not echo it. false at the end of
// the input or on an error. A line longer than the limit keeps its first
// characters. The caller zeroes what it read when it is a secret.
bool LeLinha(const std::string& pergunta, bool oculta, std::string& linha);

// Puts the echo back when the program ends in the middle of a hidden line
// (a signal). Safe to call at any time.
void RestauraEco();

}  // namespace lote::terminal
