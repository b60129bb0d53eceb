#pragma once
// Text helpers of the core. Inside the program every text is UTF-16, so lengths
// and positions count 16-bit characters.
#include <cstdint>
#include <string>
#include <string_view>

namespace texto {

// UTF-8 <-> UTF-16, for terminals, file names and the window toolkit.
std::u16string DeUtf8(std::string_view valor);
std::string ParaUtf8(std::u16string_view valor);
// Appends the UTF-8 bytes of one code point (a lone surrogate as its own
// three bytes).
void AcrescentaUtf8(std::string& saida, char32_t cp);

// Removes every character of code 32 or less at both ends.
std::u16string Trim(std::u16string_view valor);
std::u16string TrimDireita(std::u16string_view valor);

// Changes only the ASCII letters; accented letters stay as they are.
std::u16string UpperCase(std::u16string_view valor);
std::u16string LowerCase(std::u16string_view valor);

// Keeps at most the first n characters (none for n <= 0); a surrogate pair
// counts as one character.
std::u16string Primeiros(std::u16string_view valor, int n);

// Compares ignoring the case of ASCII letters.
bool IgualSemCaixa(std::u16string_view a, std::u16string_view b);

bool Contem(std::u16string_view valor, std::u16string_view parte);
bool Contem(std::u16string_view valor, char16_t c);

// Replaces every occurrence of de by para.
std::u16string Substitui(std::u16string_view valor, char16_t de, char16_t para);
// Every line break as one line feed: CR LF (an engine's message) and a lone
// CR (the messages' own) alike.
std::u16string QuebrasComoLF(std::u16string_view valor);
std::u16string RemoveTodos(std::u16string_view valor, char16_t c);

std::u16string IntParaTexto(std::int64_t n);
// valor left-padded with "0" to qtd UTF-16 units; never cut, never trimmed.
std::u16string StrZero(const std::u16string& valor, std::int32_t qtd);

// Decimal integer as the workstation reads it: optional blanks before, optional
// sign, digits. Returns false when the text is not one or does not fit 32 bits.
bool LeInteiro(std::u16string_view valor, std::int32_t& resultado);

}  // namespace texto
