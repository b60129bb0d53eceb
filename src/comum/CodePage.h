#pragma once
// Conversion between the program's UTF-16 text and the bytes of the
// workstation's ANSI code page, in which every text travels to and from the
// databases.
#include <string>
#include <string_view>

namespace codepage {

// Characters that the code page cannot hold become "?". Every byte string
// read with DeAnsi comes back unchanged from ParaAnsi.
std::string ParaAnsi(std::u16string_view valor);
std::u16string DeAnsi(std::string_view bytes);

// As ParaAnsi, but nothing is replaced: the position in valor of the first
// character the code page cannot hold (a lone surrogate, a pair), with the
// bytes before it in saida; npos when every character went.
std::size_t ParaAnsiSemTroca(std::u16string_view valor, std::string& saida);

}  // namespace codepage
