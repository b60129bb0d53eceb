/*
 * Converts between UTF-8 and UTF-16 and provides small text helpers that count 16-bit units.
 * DeUtf8 picks a sequence length from the lead byte's high bits and writes U+FFFD for any byte
 * that cannot start one. ParaUtf8 joins surrogate pairs, and AcrescentaUtf8 writes each code point
 * in the shortest form its range allows. The trim, case and comparison helpers touch only ASCII
 * letters and codes up to 32, and the integer helpers read and write plain decimal.
 */
#include "comum/Texto.h"

#include <limits>

namespace texto {

std::u16string DeUtf8(std::string_view valor) {
  std::u16string saida;
  saida.reserve(valor.size());
  std::size_t i = 0;
  while (i < valor.size()) {
    auto c = static_cast<unsigned char>(valor[i]);
    char32_t cp = 0xFFFD;
    // n is how many bytes the sequence took; an invalid lead byte, or a sequence cut off by the
    // end of valor, counts as one byte with cp U+FFFD, so the loop always advances.
    std::size_t n = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6 && i + 1 < valor.size()) {
      // Example: C3 A9 gives ((0x03)<<6) | 0x29 = 0xE9.
      cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(valor[i + 1]) & 0x3Fu);
      n = 2;
    } else if ((c >> 4) == 0xE && i + 2 < valor.size()) {
      cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(valor[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(valor[i + 2]) & 0x3Fu);
      n = 3;
    } else if ((c >> 3) == 0x1E && i + 3 < valor.size()) {
      cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(valor[i + 1]) & 0x3Fu) << 12) |
           ((static_cast<unsigned char>(valor[i + 2]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(valor[i + 3]) & 0x3Fu);
      n = 4;
    }
    i += n;
    // Above the BMP the code point becomes a pair: U+1F600 minus 0x10000 is 0xF600, giving
    // D800+0x3D = D83D and DC00+0x200 = DE00.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      saida.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      saida.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else if (cp < 0x10000) {
      saida.push_back(static_cast<char16_t>(cp));
    } else {
      // A four-byte form can reach 0x1FFFFF; anything above 0x10FFFF becomes U+FFFD.
      saida.push_back(u'\uFFFD');
    }
  }
  return saida;
}

// The byte count follows cp's range: U+00E9 gives C3 A9, U+20AC gives E2 82 AC.
void AcrescentaUtf8(std::string& saida, char32_t cp) {
  if (cp < 0x80) {
    saida.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    saida.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    saida.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    saida.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    saida.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    saida.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    saida.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    saida.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    saida.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    saida.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string ParaUtf8(std::u16string_view valor) {
  std::string saida;
  saida.reserve(valor.size());
  for (std::size_t i = 0; i < valor.size(); ++i) {
    char32_t cp = valor[i];
    // A high surrogate joins the low one after it: D83D DE00 gives 0x10000 + (0x3D<<10) + 0x200 =
    // 0x1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < valor.size() && valor[i + 1] >= 0xDC00 && valor[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (valor[i + 1] - 0xDC00);
      ++i;
    }
    AcrescentaUtf8(saida, cp);
  }
  return saida;
}

std::u16string Trim(std::u16string_view valor) {
  std::size_t ini = 0;
  std::size_t fim = valor.size();
  while (ini < fim && valor[ini] <= 32) ++ini;
  while (fim > ini && valor[fim - 1] <= 32) --fim;
  return std::u16string(valor.substr(ini, fim - ini));
}

std::u16string TrimDireita(std::u16string_view valor) {
  std::size_t fim = valor.size();
  while (fim > 0 && valor[fim - 1] <= 32) --fim;
  return std::u16string(valor.substr(0, fim));
}

std::u16string UpperCase(std::u16string_view valor) {
  std::u16string saida(valor);
  for (auto& c : saida) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return saida;
}

std::u16string LowerCase(std::u16string_view valor) {
  std::u16string saida(valor);
  for (auto& c : saida) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return saida;
}

std::u16string Primeiros(std::u16string_view valor, int n) {
  if (n <= 0) return {};
  // A surrogate pair is one character, as a UTF8 column counts it: kept or
  // cut whole.
  std::size_t fim = 0;
  // Example: n=2 over "a", D83D DE00, "b" keeps three units, "a" and the whole pair.
  for (int contados = 0; fim < valor.size() && contados < n; ++contados) {
    const bool par = valor[fim] >= 0xD800 && valor[fim] <= 0xDBFF && fim + 1 < valor.size() &&
                     valor[fim + 1] >= 0xDC00 && valor[fim + 1] <= 0xDFFF;
    fim += par ? 2 : 1;
  }
  return std::u16string(valor.substr(0, fim));
}

bool IgualSemCaixa(std::u16string_view a, std::u16string_view b) {
  // Equal sizes are required first; then each unit is folded to ASCII upper case on both sides.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i];
    char16_t y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - u'a' + u'A');
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - u'a' + u'A');
    if (x != y) return false;
  }
  return true;
}

bool Contem(std::u16string_view valor, std::u16string_view parte) {
  return valor.find(parte) != std::u16string_view::npos;
}

bool Contem(std::u16string_view valor, char16_t c) { return valor.find(c) != std::u16string_view::npos; }

std::u16string Substitui(std::u16string_view valor, char16_t de, char16_t para) {
  std::u16string saida(valor);
  for (auto& c : saida) {
    if (c == de) c = para;
  }
  return saida;
}

std::u16string RemoveTodos(std::u16string_view valor, char16_t c) {
  std::u16string saida;
  saida.reserve(valor.size());
  for (char16_t x : valor) {
    if (x != c) saida.push_back(x);
  }
  return saida;
}

std::u16string IntParaTexto(std::int64_t n) {
  // Written from the last digit back, straight into UTF-16.
  char16_t digitos[20];
  char16_t* p = digitos + 20;
  // Subtracting from 0 in unsigned arithmetic gives the magnitude even for INT64_MIN, whose
  // negation does not fit int64; its 19 digits fit the 20-unit buffer.
  std::uint64_t resto = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  do {
    *--p = static_cast<char16_t>(u'0' + resto % 10);
    resto /= 10;
  } while (resto != 0);
  std::u16string s;
  if (n < 0) s.push_back(u'-');
  s.append(p, digitos + 20);
  return s;
}

bool LeInteiro(std::u16string_view valor, std::int32_t& resultado) {
  std::size_t i = 0;
  while (i < valor.size() && valor[i] == u' ') ++i;
  bool negativo = false;
  if (i < valor.size() && (valor[i] == u'-' || valor[i] == u'+')) {
    negativo = valor[i] == u'-';
    ++i;
  }
  // A sign alone, or an empty or all-space text, is no number.
  if (i >= valor.size()) return false;
  std::int64_t n = 0;
  for (; i < valor.size(); ++i) {
    char16_t c = valor[i];
    if (c < u'0' || c > u'9') return false;
    n = n * 10 + (c - u'0');
    // The running value stops at 2147483648, the magnitude of INT32_MIN, so "-2147483648" passes
    // while the sign check below still rejects "+2147483648".
    if (n > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return false;
  }
  if (negativo) n = -n;
  if (n > std::numeric_limits<std::int32_t>::max() || n < std::numeric_limits<std::int32_t>::min()) return false;
  resultado = static_cast<std::int32_t>(n);
  return true;
}

std::u16string StrZero(const std::u16string& valor, std::int32_t qtd) {
  const auto n = static_cast<std::int64_t>(valor.size());
  // qtd is compared as int64, so a negative qtd never pads; "42" with qtd 5 gives "00042".
  if (qtd > n) return std::u16string(static_cast<std::size_t>(qtd - n), u'0') + valor;
  return valor;
}

std::u16string QuebrasComoLF(std::u16string_view valor) {
  std::u16string saida;
  saida.reserve(valor.size());
  for (std::size_t i = 0; i < valor.size(); ++i) {
    // In CR LF the CR is dropped and the LF kept; a lone CR becomes an LF.
    if (valor[i] != u'\r') {
      saida.push_back(valor[i]);
    } else if (i + 1 >= valor.size() || valor[i + 1] != u'\n') {
      saida.push_back(u'\n');
    }
  }
  return saida;
}

}  // namespace texto
