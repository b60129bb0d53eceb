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

}  // namespace conexao
