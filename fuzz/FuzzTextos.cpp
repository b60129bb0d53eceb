// The text normalisation of TConversao and the core's text helpers, on any
// text: each function must keep the guarantee its header or its callers rely
// on.
//
// Input: two bytes of count (StrZero, Primeiros), eight bytes of integer
// (IntParaTexto), then the text (see Entrada.h); a U+001E in the text starts
// the second text, used by the comparisons.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "Entrada.h"
#include "comum/ConfiguracaoRegional.h"
#include "comum/Texto.h"
#include "comum/TrechoSql.h"
#include "conversao/classConversao.h"

namespace {

using fuzz::Conta;
using fuzz::SoDigitosAscii;
using fuzz::Subsequencia;
using fuzz::Visivel;

// True when s holds at least one of the given characters; an empty set of characters always gives
// false.
bool TemAlgum(std::u16string_view s, std::u16string_view caracteres) {
  return s.find_first_of(caracteres) != std::u16string_view::npos;
}

// The reference for TiraMascara's ordinary case: the ASCII digits of s in their order, everything
// else dropped, so "12.345-6" gives "123456".
std::u16string SoDigitos(std::u16string_view s) {
  std::u16string r;
  for (char16_t c : s) {
    if (c >= u'0' && c <= u'9') r.push_back(c);
  }
  return r;
}

// The characters FRetiraAcento changes besides the ASCII lower-case letters.
constexpr std::u16string_view kComAcento =
    u"\u00C0\u00C1\u00C2\u00C3\u00C4\u00E0\u00E1\u00E2\u00E3\u00E4\u00C8\u00C9\u00CA\u00CC\u00CD\u00CE\u00D2\u00D3"
    u"\u00D4\u00D5\u00D6\u00D9\u00DA\u00DC\u00C7\u00E7:;";

// TiraMascara is judged on the upper-cased text in three cases, checked in this order because
// "ISENTO" also contains "ISEN": exactly the exemption word after trimming gives the upper-cased
// text back, so " isento " gives " ISENTO "; any other text containing "ISEN" must give empty;
// anything else must give exactly its ASCII digits.
void VerificaTiraMascara(const std::u16string& s) {
  const std::u16string r = TConversao::TiraMascara(s);
  const std::u16string maiusculo = texto::UpperCase(s);
  if (texto::Trim(maiusculo) == u"ISENTO") {
    // The exemption word keeps its blanks.
    FUZZ_VERIFICA(r == maiusculo, Visivel(s) + " -> " + Visivel(r));
  } else if (maiusculo.find(u"ISEN") != std::u16string::npos) {
    FUZZ_VERIFICA(r.empty(), Visivel(s) + " -> " + Visivel(r));
  } else {
    FUZZ_VERIFICA(r == SoDigitos(s), Visivel(s) + " -> " + Visivel(r));
  }
}

// Together the three checks pin the result down: only ASCII digits, as many as s holds in all, and
// in the order they appear in s, so the result can only be the digits of s.
void VerificaSoNumero(const std::u16string& s) {
  const std::u16string r = TConversao::FSoNumero(s);
  FUZZ_VERIFICA(SoDigitosAscii(r), Visivel(r));
  std::size_t digitos = 0;
  // Counts each of the ten digits separately and sums them; a character outside '0'..'9', such as
  // a full-width digit, is not counted.
  for (char16_t c = u'0'; c <= u'9'; ++c) digitos += Conta(s, c);
  FUZZ_VERIFICA(r.size() == digitos, "a digit lost or invented: " + Visivel(s) + " -> " + Visivel(r));
  FUZZ_VERIFICA(Subsequencia(r, s), Visivel(s) + " -> " + Visivel(r));
}

// The six characters the function must strip are parentheses, hyphen, point, slash and apostrophe.
void VerificaRemoveCaracter(const std::u16string& s) {
  const std::u16string seis = u"()-./'";
  const std::u16string r = TConversao::FRemoveCaracter(s);
  FUZZ_VERIFICA(!TemAlgum(r, seis), Visivel(s) + " -> " + Visivel(r));
  // Removals and cuts only: nothing added, nothing reordered.
  FUZZ_VERIFICA(Subsequencia(r, s), Visivel(s) + " -> " + Visivel(r));
  // With none of the six present, even blanks at the ends must survive, so "  12 " comes back as
  // it is; only a text that had a removal must come out trimmed.
  if (!TemAlgum(s, seis)) {
    FUZZ_VERIFICA(r == s, Visivel(s) + " -> " + Visivel(r));
  } else {
    FUZZ_VERIFICA(r == texto::Trim(r), "not trimmed after a removal: " + Visivel(s) + " -> " + Visivel(r));
  }
}

// The blank is checked along with the six, so no space may remain in a phone number.
void VerificaTelefone(const std::u16string& s) {
  const std::u16string r = TConversao::FValidaTelefone(s);
  FUZZ_VERIFICA(!TemAlgum(r, u"()-./' "), Visivel(s) + " -> " + Visivel(r));
  // Only the area code 31 may be added, in front of a local number of eight.
  const bool comDdd = r.size() == 10 && r.compare(0, 2, u"31") == 0 && Subsequencia(r.substr(2), s);
  FUZZ_VERIFICA(Subsequencia(r, s) || comDdd, Visivel(s) + " -> " + Visivel(r));
}

// Three cases: empty gives "0.00"; a text without a comma comes back untouched; otherwise, as with
// "1,5" giving "1.5", the result must be a subsequence of the text with every comma turned into a
// point.
void VerificaVirgulaPonto(const std::u16string& s) {
  const std::u16string r = TConversao::FVirgulaPonto(s);
  FUZZ_VERIFICA(!r.empty(), Visivel(s));
  FUZZ_VERIFICA(r.find(u',') == std::u16string::npos, Visivel(s) + " -> " + Visivel(r));
  if (s.empty()) {
    FUZZ_VERIFICA(r == u"0.00", Visivel(r));
  } else if (s.find(u',') == std::u16string::npos) {
    FUZZ_VERIFICA(r == s, Visivel(s) + " -> " + Visivel(r));
  } else {
    // Each comma becomes a point; what follows may be cut and trimmed.
    FUZZ_VERIFICA(Subsequencia(r, texto::Substitui(s, u',', u'.')), Visivel(s) + " -> " + Visivel(r));
  }
}

// Position by position, since the length must not change: each ASCII lower-case letter and each
// character of kComAcento must become an ASCII capital or a point, and every other unit must stay
// as it was.
void VerificaRetiraAcento(const std::u16string& s) {
  const std::u16string r = TConversao::FRetiraAcento(s);
  FUZZ_VERIFICA(r.size() == s.size(), Visivel(s) + " -> " + Visivel(r));
  for (std::size_t i = 0; i < r.size(); ++i) {
    const char16_t c = s[i];
    const bool muda = (c >= u'a' && c <= u'z') || kComAcento.find(c) != std::u16string_view::npos;
    if (muda) {
      FUZZ_VERIFICA((r[i] >= u'A' && r[i] <= u'Z') || r[i] == u'.', Visivel(s) + " -> " + Visivel(r));
    } else {
      FUZZ_VERIFICA(r[i] == c, "an unrelated character changed: " + Visivel(s) + " -> " + Visivel(r));
    }
  }
}

// Only hyphens go: "12-3-4" has six units and two hyphens, so the result must have four, "1234"
// being the only subsequence that fits.
void VerificaRetiraTraco(const std::u16string& s) {
  const std::u16string r = TConversao::FRetiraTraco(s);
  FUZZ_VERIFICA(r.size() == s.size() - Conta(s, u'-'), Visivel(s) + " -> " + Visivel(r));
  FUZZ_VERIFICA(r.find(u'-') == std::u16string::npos && Subsequencia(r, s), Visivel(s) + " -> " + Visivel(r));
}

// The expected length is the larger of the text's length and qtd when qtd is positive, else the
// text's length: "42" with 5 gives five units, "12345" with 3 keeps five, and any qtd at or below
// zero changes nothing.
void VerificaStrZero(const std::u16string& s, std::int32_t qtd) {
  const std::u16string r = TConversao::StrZero(s, qtd);
  const std::size_t esperado = qtd > 0 ? std::max(s.size(), static_cast<std::size_t>(qtd)) : s.size();
  FUZZ_VERIFICA(r.size() == esperado, Visivel(s) + " padded to " + std::to_string(qtd) + " -> " + Visivel(r));
  // Never cuts, never trims: the value is the tail, zeros before it.
  FUZZ_VERIFICA(r.compare(r.size() - s.size(), s.size(), s) == 0, Visivel(r));
  // Everything before the copy of s must be '0': either the first non-zero unit lies at or after
  // where s begins, or nothing was added.
  FUZZ_VERIFICA(r.find_first_not_of(u'0') >= r.size() - s.size() || r.size() == s.size(), Visivel(r));
}

// Each inner apostrophe is doubled and two are added around, so "d'a" (3 units, 1 quote) must give
// "'d''a'" of 3 + 2 + 1 = 6 units.
void VerificaQuotedStr(const std::u16string& s) {
  const std::u16string q = QuotedStr(s);
  FUZZ_VERIFICA(q.size() == s.size() + 2 + Conta(s, u'\''), Visivel(s) + " -> " + Visivel(q));
  FUZZ_VERIFICA(q.front() == u'\'' && q.back() == u'\'', Visivel(q));
  // Undoubling the inner quotes gives the value back.
  std::u16string volta;
  // Walks the units between the outer quotes; a quote must be followed by a second one that is
  // still before the closing quote, and the loop skips that second one.
  for (std::size_t i = 1; i + 1 < q.size(); ++i) {
    volta.push_back(q[i]);
    if (q[i] == u'\'') {
      FUZZ_VERIFICA(q[i + 1] == u'\'' && i + 2 < q.size(), "an inner quote is not doubled: " + Visivel(q));
      ++i;
    }
  }
  FUZZ_VERIFICA(volta == s, Visivel(s) + " -> " + Visivel(q) + " -> " + Visivel(volta));
}

void VerificaFuncoesDeConversao(const std::u16string& s, std::int32_t qtd) {
  VerificaTiraMascara(s);
  VerificaSoNumero(s);
  VerificaRemoveCaracter(s);
  VerificaTelefone(s);
  VerificaVirgulaPonto(s);
  VerificaRetiraAcento(s);
  VerificaRetiraTraco(s);
  // FRetornaFJ must give "J" for more than eleven UTF-16 units and "F" otherwise, whatever the
  // units are: eleven digits give "F", fourteen give "J".
  FUZZ_VERIFICA(TConversao::FRetornaFJ(s) == (s.size() > 11 ? u"J" : u"F"), Visivel(s));
  VerificaStrZero(s, qtd);
  VerificaQuotedStr(s);
}

// ---- texto:: ----

bool Branco(char16_t c) { return c <= 32; }

// A unit counts as a blank when its value is 32 or less, which covers the control characters as
// well as the space.
void VerificaAparos(const std::u16string& s) {
  const std::u16string t = texto::Trim(s);
  const std::u16string d = texto::TrimDireita(s);
  FUZZ_VERIFICA(t.empty() || (!Branco(t.front()) && !Branco(t.back())), Visivel(s) + " -> " + Visivel(t));
  FUZZ_VERIFICA(d.empty() || !Branco(d.back()), Visivel(s) + " -> " + Visivel(d));
  FUZZ_VERIFICA(s.compare(0, d.size(), d) == 0, "TrimDireita is not a prefix: " + Visivel(d));
  // Trim must leave a run of s unchanged, not a reshuffled copy.
  FUZZ_VERIFICA(s.find(t) != std::u16string::npos, "Trim is not a part of the text: " + Visivel(t));
  // Trimming again changes nothing, and trimming the right-trimmed text gives the same as trimming
  // s.
  FUZZ_VERIFICA(texto::Trim(d) == t && texto::Trim(t) == t, Visivel(s));
  // Only blanks went.
  for (char16_t c : s.substr(d.size())) FUZZ_VERIFICA(Branco(c), Visivel(s) + " -> " + Visivel(d));
}

// Only ASCII letters change case; every other unit, accented letters included, must come out
// unchanged in both directions, with the length kept.
void VerificaCaixa(const std::u16string& s) {
  const std::u16string m = texto::UpperCase(s);
  const std::u16string n = texto::LowerCase(s);
  FUZZ_VERIFICA(m.size() == s.size() && n.size() == s.size(), Visivel(s));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c >= u'a' && c <= u'z') {
      FUZZ_VERIFICA(m[i] == c - u'a' + u'A' && n[i] == c, Visivel(s));
    } else if (c >= u'A' && c <= u'Z') {
      FUZZ_VERIFICA(m[i] == c && n[i] == c - u'A' + u'a', Visivel(s));
    } else {
      // Accented letters stay as they are.
      FUZZ_VERIFICA(m[i] == c && n[i] == c, Visivel(s));
    }
  }
  FUZZ_VERIFICA(texto::IgualSemCaixa(s, m) && texto::IgualSemCaixa(n, s) && texto::IgualSemCaixa(m, n), Visivel(s));
}

// Called both ways round, so each check also covers the swapped pair.
void VerificaComparacoes(const std::u16string& a, const std::u16string& b) {
  FUZZ_VERIFICA(texto::IgualSemCaixa(a, b) == (texto::UpperCase(a) == texto::UpperCase(b)),
                Visivel(a) + " vs " + Visivel(b));
  FUZZ_VERIFICA(texto::IgualSemCaixa(a, b) == texto::IgualSemCaixa(b, a), Visivel(a) + " vs " + Visivel(b));
  FUZZ_VERIFICA(texto::Contem(a, b) == (a.find(b) != std::u16string::npos), Visivel(a) + " vs " + Visivel(b));
  FUZZ_VERIFICA(texto::Contem(a + b, b) && texto::Contem(a + b, a), Visivel(a) + " vs " + Visivel(b));
  // b's first unit is the character to search for and remove; its second, or '#' when b has one
  // unit, replaces it in Substitui.
  if (!b.empty()) {
    const char16_t c = b.front();
    FUZZ_VERIFICA(texto::Contem(a, c) == (a.find(c) != std::u16string::npos), Visivel(a));
    const std::u16string sem = texto::RemoveTodos(a, c);
    FUZZ_VERIFICA(sem.size() == a.size() - Conta(a, c) && Conta(sem, c) == 0 && Subsequencia(sem, a), Visivel(a));
    const char16_t para = b.size() > 1 ? b[1] : u'#';
    const std::u16string troca = texto::Substitui(a, c, para);
    FUZZ_VERIFICA(troca.size() == a.size(), Visivel(a));
    for (std::size_t i = 0; i < a.size(); ++i) FUZZ_VERIFICA(troca[i] == (a[i] == c ? para : a[i]), Visivel(a));
  }
}

// A high surrogate at i followed by a low surrogate at i + 1; a lone half does not count.
bool ParSubstituto(const std::u16string& s, std::size_t i) {
  return s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF;
}

// A prefix of n characters at most, a surrogate pair counted as one and never
// split; fewer only when the text has fewer.
void VerificaPrimeiros(const std::u16string& s, int n) {
  const std::u16string p = texto::Primeiros(s, n);
  FUZZ_VERIFICA(s.compare(0, p.size(), p) == 0, Visivel(s) + " " + std::to_string(n));
  int caracteres = 0;
  // A pair advances i twice but adds one to caracteres: "a" followed by a pair is three units and
  // two characters.
  for (std::size_t i = 0; i < p.size(); ++i, ++caracteres) {
    if (ParSubstituto(p, i)) ++i;
  }
  // A negative n is held to zero, so Primeiros must then give nothing.
  FUZZ_VERIFICA(caracteres <= std::max(n, 0), "too many: " + Visivel(s) + " " + std::to_string(n));
  FUZZ_VERIFICA(p.size() == s.size() || caracteres == std::max(n, 0),
                "too few: " + Visivel(s) + " " + std::to_string(n));
  // The last unit kept must not be the high half of a pair in s, or Primeiros would have cut the
  // pair in two.
  FUZZ_VERIFICA(p.empty() || p.size() == s.size() || !ParSubstituto(s, p.size() - 1), "a pair split: " + Visivel(s));
}

void VerificaUtf8(const std::u16string& s, std::string_view bytes) {
  // Every UTF-16 string, lone surrogates included, comes back from UTF-8.
  const std::string u8 = texto::ParaUtf8(s);
  FUZZ_VERIFICA(texto::DeUtf8(u8) == s, Visivel(s) + " -> " + Visivel(texto::DeUtf8(u8)));
  // Any bytes can be read; a character never takes more units than its bytes.
  const std::u16string lido = texto::DeUtf8(bytes);
  // Each decoded unit must account for at least one input byte, whatever the bytes are.
  FUZZ_VERIFICA(lido.size() <= bytes.size(), Visivel(lido));
  const std::string reescrito = texto::ParaUtf8(lido);
  // What was read from arbitrary bytes must survive one more trip through UTF-8.
  FUZZ_VERIFICA(texto::DeUtf8(reescrito) == lido, Visivel(lido));
}

// The decimal integer the workstation reads: blanks, sign, digits, 32 bits.
std::optional<std::int32_t> InteiroDeReferencia(std::u16string_view v) {
  std::size_t i = 0;
  while (i < v.size() && v[i] == u' ') ++i;
  bool negativo = false;
  // Only one sign is taken; the flag is set only for '-', so "+7" reads as 7.
  if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) negativo = v[i++] == u'-';
  // Nothing after the blanks and the sign means no number: "", "   " and "-" all fail.
  if (i == v.size()) return std::nullopt;
  std::u16string_view digitos = v.substr(i);
  if (!SoDigitosAscii(digitos)) return std::nullopt;
  while (digitos.size() > 1 && digitos.front() == u'0') digitos.remove_prefix(1);
  // After leading zeros go, more than ten digits can never fit 32 bits; ten or fewer fit the
  // 64-bit sum below without overflow.
  if (digitos.size() > 10) return std::nullopt;
  std::int64_t n = 0;
  for (char16_t c : digitos) n = n * 10 + (c - u'0');
  if (negativo) n = -n;
  // The range test comes after the sign, so "-2147483648" is accepted while "2147483648" is not.
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(n);
}

void VerificaInteiros(const std::u16string& s, std::int64_t n) {
  std::int32_t lido = 12345;
  const bool ok = texto::LeInteiro(s, lido);
  const std::optional<std::int32_t> ref = InteiroDeReferencia(s);
  FUZZ_VERIFICA(ok == ref.has_value(), Visivel(s));
  if (ok) FUZZ_VERIFICA(lido == *ref, Visivel(s) + " read as " + std::to_string(lido));

  // IntParaTexto must print exactly what std::to_string prints, and reading that text back must
  // succeed only when n fits 32 bits.
  const std::u16string t = texto::IntParaTexto(n);
  FUZZ_VERIFICA(t == texto::DeUtf8(std::to_string(n)), Visivel(t));
  const bool cabe = n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
  std::int32_t volta = 0;
  FUZZ_VERIFICA(texto::LeInteiro(t, volta) == cabe, Visivel(t));
  if (cabe) FUZZ_VERIFICA(volta == n, Visivel(t));
}

}  // namespace

// Sets the regional module's clock to one fixed instant before any input is run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // FValidaData is not called here, but a fixed clock keeps every run alike.
  regional::FixaAgora(regional::DataHora{2024, 2, 29, 13, 45, 10, 0});
  return 0;
}

// After the two counts comes one byte whose value modulo 4 picks how the remaining bytes are
// decoded into UTF-16; the same bytes are then handed raw to the UTF-8 checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  fuzz::Entrada e(dados, tamanho);
  const std::int16_t qtd = e.Inteiro16();
  const std::int64_t inteiro = e.Inteiro64();
  const std::uint8_t forma = e.Byte();
  const std::string_view bytes = e.Resto();
  const std::u16string texto = fuzz::Decodifica(static_cast<fuzz::Forma>(forma % 4), bytes);
  const std::vector<std::u16string> partes = fuzz::Partes(texto);
  const std::u16string& a = partes[0];
  // Only a second part is used as b; any further parts are ignored, and without one b is empty.
  const std::u16string b = partes.size() > 1 ? partes[1] : std::u16string();

  // The whole text is checked, and when it was split, the first part on its own as well.
  VerificaFuncoesDeConversao(texto, qtd);
  if (partes.size() > 1) VerificaFuncoesDeConversao(a, qtd);

  VerificaAparos(texto);
  VerificaCaixa(texto);
  VerificaComparacoes(a, b);
  VerificaComparacoes(b, a);
  // The same 16-bit count serves StrZero and Primeiros, so negative counts reach both.
  VerificaPrimeiros(texto, qtd);
  VerificaUtf8(texto, bytes);
  VerificaInteiros(a, inteiro);
  return 0;
}
