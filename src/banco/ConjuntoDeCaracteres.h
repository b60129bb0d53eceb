#pragma once
// The character sets a text column declares, by the engine's ids
// (RDB$CHARACTER_SETS). The connections declare none (NONE), so the server
// sends every text in its column's own bytes and takes it back so: each text
// is turned into and out of the bytes of its column's set here.
//
// NONE, OCTETS and every single-byte set travel as the code page (programs
// that connect without a character set store its bytes whatever the column
// declares, so the bytes keep their meaning, its five undefined ones
// included); UTF8 and UNICODE_FSS as UTF-8; ASCII as its 128 characters. The
// other multi-byte sets are not converted.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace banco {

namespace conjunto {
inline constexpr int kNone = 0;
inline constexpr int kOctets = 1;
inline constexpr int kAscii = 2;
inline constexpr int kUnicodeFss = 3;
inline constexpr int kUtf8 = 4;
}  // namespace conjunto

// The set of a text column or marker as the client library describes it:
// the low byte of its subtype (the high byte is the collation).
inline int ConjuntoDoSubtipo(int subtipo) { return subtipo & 0xFF; }

// "UTF8", "WIN1252"...; an id the engine does not list, as its number.
std::u16string NomeDoConjunto(int conjunto);
// The most bytes one character takes (RDB$BYTES_PER_CHARACTER).
int BytesPorCaractere(int conjunto);
// Whether the layer reads and writes texts of the set.
bool ConjuntoConvertido(int conjunto);
// Whether the set's bytes are UTF-8 (UTF8, UNICODE_FSS).
bool EhUtf8(int conjunto);

// A text that cannot go into a column of the set: a character the set does
// not hold (caractere, its code point; a lone surrogate included), or a set
// the layer does not convert (caractere 0).
struct ForaDoConjunto : std::exception {
  int conjunto = 0;
  char32_t caractere = 0;
  int marcador = -1;  // the statement's marker it was bound to, when known
  const char* what() const noexcept override { return "text outside the column's character set"; }
};

// Bytes of a column of the set that are not a text of it: malformed UTF-8,
// or a set the layer does not convert. posicao: the first byte at fault.
struct BytesInvalidos : std::exception {
  int conjunto = 0;
  std::size_t posicao = 0;
  const char* what() const noexcept override { return "bytes that are no text of the column's character set"; }
};

// The text in the bytes of a column of the set. Raises ForaDoConjunto.
std::string ParaConjunto(std::u16string_view texto, int conjunto);
// The bytes of a column of the set as text. Raises BytesInvalidos.
std::u16string DoConjunto(std::string_view bytes, int conjunto);

// The length of bytes of the set as its columns count it: bytes for the
// single-byte sets, characters for UTF-8.
std::size_t CaracteresNosBytes(std::string_view bytes, int conjunto);

}  // namespace banco
