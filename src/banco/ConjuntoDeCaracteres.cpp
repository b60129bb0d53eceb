/*
 * Converts between UTF-16 text and the bytes of a database character set, chosen by its numeric
 * id. The table gives each set's name and the most bytes one character takes. UTF8 and UNICODE_FSS
 * are encoded and decoded here with strict checks, sets of one byte a character go through the
 * code page, and other multibyte sets accept only characters below 0x80. Text that cannot go
 * raises ForaDoConjunto; bytes that cannot be read raise BytesInvalidos with their offset.
 */
#include "banco/ConjuntoDeCaracteres.h"

#include "comum/CodePage.h"
#include "comum/Texto.h"

namespace banco {

namespace {

struct Conjunto {
  int id;
  const char16_t* nome;
  // Most bytes one character takes; VinculaTexto divides a column's byte length by it to get
  // characters.
  int bytes;
};

// RDB$CHARACTER_SETS of Firebird 3 and 4.
constexpr Conjunto kConjuntos[] = {
    {0, u"NONE", 1},       {1, u"OCTETS", 1},     {2, u"ASCII", 1},       {3, u"UNICODE_FSS", 3}, {4, u"UTF8", 4},
    {5, u"SJIS_0208", 2},  {6, u"EUCJ_0208", 2},  {9, u"DOS737", 1},      {10, u"DOS437", 1},     {11, u"DOS850", 1},
    {12, u"DOS865", 1},    {13, u"DOS860", 1},    {14, u"DOS863", 1},     {15, u"DOS775", 1},     {16, u"DOS858", 1},
    {17, u"DOS862", 1},    {18, u"DOS864", 1},    {19, u"NEXT", 1},       {21, u"ISO8859_1", 1},  {22, u"ISO8859_2", 1},
    {23, u"ISO8859_3", 1}, {34, u"ISO8859_4", 1}, {35, u"ISO8859_5", 1},  {36, u"ISO8859_6", 1},  {37, u"ISO8859_7", 1},
    {38, u"ISO8859_8", 1}, {39, u"ISO8859_9", 1}, {40, u"ISO8859_13", 1}, {44, u"KSC_5601", 2},   {45, u"DOS852", 1},
    {46, u"DOS857", 1},    {47, u"DOS861", 1},    {48, u"DOS866", 1},     {49, u"DOS869", 1},     {50, u"CYRL", 1},
    {51, u"WIN1250", 1},   {52, u"WIN1251", 1},   {53, u"WIN1252", 1},    {54, u"WIN1253", 1},    {55, u"WIN1254", 1},
    {56, u"BIG_5", 2},     {57, u"GB_2312", 2},   {58, u"WIN1255", 1},    {59, u"WIN1256", 1},    {60, u"WIN1257", 1},
    {63, u"KOI8R", 1},     {64, u"KOI8U", 1},     {65, u"WIN1258", 1},    {66, u"TIS620", 1},     {67, u"GBK", 2},
    {68, u"CP943C", 2},    {69, u"GB18030", 4},
};

// Linear search; an unknown id gives nullptr, and callers fall back to the number as name and one
// byte a character.
const Conjunto* Acha(int id) {
  for (const Conjunto& c : kConjuntos) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

bool EhContinuacao(unsigned char b) { return (b & 0xC0) == 0x80; }

// A lone surrogate, high or low, is refused with that unit as the character.
std::string ParaUtf8(std::u16string_view texto, int conjunto) {
  std::string saida;
  saida.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    char32_t cp = texto[i];
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      const bool par = cp <= 0xDBFF && i + 1 < texto.size() && texto[i + 1] >= 0xDC00 && texto[i + 1] <= 0xDFFF;
      if (!par) {
        ForaDoConjunto e;
        e.conjunto = conjunto;
        e.caractere = cp;
        throw e;
      }
      // U+D83D U+DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (texto[i + 1] - 0xDC00);
      ++i;
    }
    texto::AcrescentaUtf8(saida, cp);
  }
  return saida;
}

// posicao is the offset of the lead byte of the bad sequence.
[[noreturn]] void Invalidos(int conjunto, std::size_t posicao) {
  BytesInvalidos e;
  e.conjunto = conjunto;
  e.posicao = posicao;
  throw e;
}

// Well-formed UTF-8 only, as the engine takes it: no overlong form, no
// surrogate, nothing above U+10FFFF, no sequence cut short.
std::u16string DeUtf8(std::string_view bytes, int conjunto) {
  std::u16string saida;
  saida.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      saida.push_back(b);
      ++i;
      continue;
    }
    std::size_t n = 0;
    char32_t cp = 0;
    char32_t menor = 0;
    // C0 and C1 could only start overlong forms, and F5 to FF or a stray continuation byte start
    // nothing, so these fall to the error.
    if (b >= 0xC2 && b <= 0xDF) {
      n = 2;
      cp = b & 0x1F;
      menor = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 3;
      cp = b & 0x0F;
      menor = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 4;
      cp = b & 0x07;
      menor = 0x10000;
    } else {
      Invalidos(conjunto, i);
    }
    // A sequence cut off by the end of the bytes is reported at its lead byte.
    if (i + n > bytes.size()) Invalidos(conjunto, i);
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if (!EhContinuacao(c)) Invalidos(conjunto, i);
      cp = (cp << 6) | (c & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, so it is refused as overlong.
    if (cp < menor || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) Invalidos(conjunto, i);
    // Code points above the BMP are split back into a surrogate pair.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      saida.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      saida.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      saida.push_back(static_cast<char16_t>(cp));
    }
    i += n;
  }
  return saida;
}

}  // namespace

std::u16string NomeDoConjunto(int conjunto) {
  const Conjunto* c = Acha(conjunto);
  return c ? std::u16string(c->nome) : texto::IntParaTexto(conjunto);
}

int BytesPorCaractere(int conjunto) {
  const Conjunto* c = Acha(conjunto);
  return c ? c->bytes : 1;
}

// UNICODE_FSS is read and written as UTF-8.
bool EhUtf8(int conjunto) { return conjunto == conjunto::kUtf8 || conjunto == conjunto::kUnicodeFss; }

// Unknown ids count as one byte, so they also take the code-page path.
bool ConjuntoConvertido(int conjunto) { return EhUtf8(conjunto) || BytesPorCaractere(conjunto) == 1; }

std::string ParaConjunto(std::u16string_view texto, int conjunto) {
  if (EhUtf8(conjunto)) return ParaUtf8(texto, conjunto);
  if (!ConjuntoConvertido(conjunto)) {
    // The characters every set shares go; any other is refused with the set.
    for (char16_t c : texto) {
      if (c >= 0x80) {
        ForaDoConjunto e;
        e.conjunto = conjunto;
        throw e;
      }
    }
    // Each unit is below 0x80 here, so it becomes one byte.
    return std::string(texto.begin(), texto.end());
  }
  std::string bytes;
  // fora is the position of the first character the code page could not take, npos when every one
  // was converted.
  std::size_t fora = codepage::ParaAnsiSemTroca(texto, bytes);
  // ASCII holds the code page's first half only; the engine refuses the rest.
  if (fora == std::u16string_view::npos && conjunto == conjunto::kAscii) {
    for (std::size_t i = 0; i < texto.size(); ++i) {
      if (texto[i] >= 0x80) {
        fora = i;
        break;
      }
    }
  }
  if (fora != std::u16string_view::npos) {
    ForaDoConjunto e;
    e.conjunto = conjunto;
    // When the refused unit starts a surrogate pair, the whole code point is reported.
    char32_t cp = texto[fora];
    if (cp >= 0xD800 && cp <= 0xDBFF && fora + 1 < texto.size() && texto[fora + 1] >= 0xDC00 &&
        texto[fora + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (texto[fora + 1] - 0xDC00);
    }
    e.caractere = cp;
    throw e;
  }
  return bytes;
}

std::u16string DoConjunto(std::string_view bytes, int conjunto) {
  if (EhUtf8(conjunto)) return DeUtf8(bytes, conjunto);
  // Multibyte sets other than UTF-8 keep only bytes below 0x80.
  if (!ConjuntoConvertido(conjunto)) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (static_cast<unsigned char>(bytes[i]) >= 0x80) Invalidos(conjunto, i);
    }
  }
  return codepage::DeAnsi(bytes);
}

// Counts characters as the column does: for UTF-8 each non-continuation byte starts one, so C3 A9
// counts 1; other sets count bytes.
std::size_t CaracteresNosBytes(std::string_view bytes, int conjunto) {
  if (!EhUtf8(conjunto)) return bytes.size();
  std::size_t n = 0;
  for (char b : bytes) n += EhContinuacao(static_cast<unsigned char>(b)) ? 0 : 1;
  return n;
}

}  // namespace banco
