#pragma once
// What the operator can do about a database that did not open: the common
// causes (no such file, no permission, a file another engine holds) get a
// line of their own, the same in the window and in the batch runner.
#include <exception>
#include <string>

namespace conexao {

// The line for the error that opening a database raised; empty when the
// error is none of those.
std::u16string OQueFazer(const std::exception& erro);
// The error's text, then that line after a line break when there is one.
std::u16string Motivo(const std::exception& erro);

// The line for an error that says a connection was lost while a run
// converted, naming the side by the name it was opened with, origem's or
// destino's: "A conexão com o servidor erp/3050:/dados/VESTREL.FB caiu
// durante a conversão (banco de dados de destino)."; empty for any other
// error.
std::u16string ConexaoCaiu(const std::exception& erro, const std::u16string& origem, const std::u16string& destino);

}  // namespace conexao
