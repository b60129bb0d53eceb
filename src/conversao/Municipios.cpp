/*
 * Builds an in-memory index from the tab-separated municipality text and answers lookups against
 * it. The constructor walks the text line by line and hands each kept line to AcrescentaLinha.
 * AcrescentaLinha checks the three columns and makes a key of the two UF letters followed by the
 * name as DobraEm folds it through kDobra. indice_ stores the position of the code appended to
 * codigos_, and a second, different code under one key marks it kAmbigua. Busca rebuilds the same
 * key in a fixed array, bounded by the longest folded name seen while building, and finds it by
 * view.
 */
#include "conversao/Municipios.h"

#include <array>

#include "comum/Erro.h"
#include "comum/Texto.h"

namespace municipios {

namespace {

// What each character below U+0100 becomes once folded: ASCII letters in
// upper case, the Portuguese accented letters as their bare letter; 0 marks
// a blank. Everything else stays.
constexpr std::array<char16_t, 0x100> MontaDobra() {
  std::array<char16_t, 0x100> t{};
  for (char16_t c = 0; c < 0x100; ++c) t[c] = c;
  for (char16_t c = u'a'; c <= u'z'; ++c) t[c] = static_cast<char16_t>(c - u'a' + u'A');
  // Codes 0 to 32 and the no-break space map to 0, the marker that DobraEm reads as a blank rather
  // than as a character.
  for (char16_t c = 0; c <= 32; ++c) t[c] = 0;
  t[0xA0] = 0;  // no-break space
  struct Letra {
    char16_t base;
    std::u16string_view acentuadas;
  };
  constexpr Letra kLetras[] = {
      {u'A', u"\u00C1\u00C0\u00C2\u00C3\u00C4\u00E1\u00E0\u00E2\u00E3\u00E4"},
      {u'E', u"\u00C9\u00C8\u00CA\u00CB\u00E9\u00E8\u00EA\u00EB"},
      {u'I', u"\u00CD\u00CC\u00CE\u00CF\u00ED\u00EC\u00EE\u00EF"},
      {u'O', u"\u00D3\u00D2\u00D4\u00D5\u00D6\u00F3\u00F2\u00F4\u00F5\u00F6"},
      {u'U', u"\u00DA\u00D9\u00DB\u00DC\u00FA\u00F9\u00FB\u00FC"},
      {u'C', u"\u00C7\u00E7"},
      {u'N', u"\u00D1\u00F1"},
  };
  for (const Letra& l : kLetras) {
    // Accented letters of either case land on the same upper-case base, so "ç" and "Ç" both become
    // 'C'.
    for (char16_t c : l.acentuadas) t[c] = l.base;
  }
  return t;
}

constexpr std::array<char16_t, 0x100> kDobra = MontaDobra();

// Folds nome into saida, which has room for limite characters. Returns the
// folded length, or limite + 1 as soon as the folded name would not fit.
std::size_t DobraEm(std::u16string_view nome, char16_t* saida, std::size_t limite) {
  std::size_t n = 0;
  // branco holds a pending blank and is set only once something has been written, so leading
  // blanks vanish. The blank is written just before the next kept character, so trailing blanks
  // vanish too. Example: "  são  paulo " becomes "SAO PAULO", nine characters.
  bool branco = false;
  for (char16_t c : nome) {
    // Checked before the table, so a decomposed "a" plus U+0301 folds to plain "A", as "á" does.
    if (c >= 0x0300 && c <= 0x036F) continue;  // a combining accent
    // Characters at 0x100 and above, surrogates included, skip the table and are copied unchanged.
    if (c < 0x100) {
      c = kDobra[c];
      if (c == 0) {
        branco = n > 0;
        continue;
      }
    }
    // The room check counts the pending blank too; returning limite + 1 lets callers tell an
    // overflow from a name that exactly fits.
    if (n + (branco ? 2 : 1) > limite) return limite + 1;
    if (branco) saida[n++] = u' ';
    branco = false;
    saida[n++] = c;
  }
  return n;
}

bool LetraMaiuscula(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool Digito(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void LinhaInvalida(std::size_t numero, std::u16string_view motivo) {
  throw comum::Erro(u"Tabela de municípios: linha " + texto::IntParaTexto(static_cast<std::int64_t>(numero)) + u" " +
                    std::u16string(motivo));
}

}  // namespace

std::u16string_view Descricao(Correspondencia c) {
  switch (c) {
    case Correspondencia::Unica:
      return u"única";
    case Correspondencia::Nenhuma:
      return u"sem correspondência";
    case Correspondencia::Ambigua:
      return u"ambígua";
  }
  return u"";
}

std::u16string Dobra(std::u16string_view nome) {
  // Folding never lengthens a name, since each blank written stands for at least one skipped input
  // character. A buffer of nome.size() is therefore never exceeded, and the result is only cut to
  // length.
  std::u16string saida(nome.size(), u'\0');
  saida.resize(DobraEm(nome, saida.data(), saida.size()));
  return saida;
}

const TMunicipios& TMunicipios::Tabela() {
  static const TMunicipios tabela(TextoDaTabela());
  return tabela;
}

TMunicipios::TMunicipios(std::string_view texto) {
  // numero counts every physical line, skipped ones included, so errors name the line as it stands
  // in the text.
  std::size_t numero = 0;
  while (!texto.empty()) {
    const std::size_t fim = texto.find('\n');
    std::string_view linha = texto.substr(0, fim);
    // A last line without '\n' is still read; a final '\n' ends the loop with no extra empty line.
    texto = fim == std::string_view::npos ? std::string_view() : texto.substr(fim + 1);
    ++numero;
    // The '\r' goes before the empty and '#' tests, so blank lines ending in "\r\n" are skipped as
    // well.
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    if (linha.empty() || linha.front() == '#') continue;
    AcrescentaLinha(linha, numero);
  }
}

void TMunicipios::AcrescentaLinha(std::string_view linha, std::size_t numero) {
  const std::size_t tab1 = linha.find('\t');
  const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : linha.find('\t', tab1 + 1);
  // Exactly two tabs are required: a missing tab or a third one both fail here, before any column
  // is read.
  if (tab2 == std::string_view::npos || linha.find('\t', tab2 + 1) != std::string_view::npos) {
    LinhaInvalida(numero, u"não tem três colunas separadas por tabulação");
  }
  const std::string_view uf = linha.substr(0, tab1);
  const std::u16string nome = texto::DeUtf8(linha.substr(tab1 + 1, tab2 - tab1 - 1));
  const std::string_view codigo = linha.substr(tab2 + 1);
  if (uf.size() != 2 || !LetraMaiuscula(uf[0]) || !LetraMaiuscula(uf[1])) {
    LinhaInvalida(numero, u"não começa por uma UF de duas letras maiúsculas");
  }
  if (codigo.size() != 7) LinhaInvalida(numero, u"não termina num código de sete dígitos");
  for (char c : codigo) {
    if (!Digito(c)) LinhaInvalida(numero, u"não termina num código de sete dígitos");
  }

  std::u16string chave(2 + kMaiorNome, u'\0');
  chave[0] = static_cast<char16_t>(uf[0]);
  chave[1] = static_cast<char16_t>(uf[1]);
  // The name folds straight into the key after the UF letters; n == 0 means it held only blanks or
  // combining accents.
  const std::size_t n = DobraEm(nome, chave.data() + 2, kMaiorNome);
  if (n == 0) LinhaInvalida(numero, u"não tem nome");
  if (n > kMaiorNome) LinhaInvalida(numero, u"tem um nome longo demais");
  chave.resize(2 + n);

  std::u16string codigo16(codigo.begin(), codigo.end());
  // Codes sit seven characters apiece, so a new one starts at lugar * 7: with two codes stored (14
  // characters), the third gets lugar 2.
  const auto lugar = static_cast<std::uint32_t>(codigos_.size() / 7);
  const auto [it, novo] = indice_.try_emplace(std::move(chave), lugar);
  // Counted before the duplicate test, so every row adds one even when its key was already
  // present.
  ++quantidade_;
  if (novo) {
    codigos_ += codigo16;
    if (n > maiorNome_) maiorNome_ = n;
    return;
  }
  // The same municipality twice is still one; two of them make the name ambiguous.
  if (it->second != kAmbigua && codigos_.compare(it->second * std::size_t{7}, 7, codigo16) != 0) {
    it->second = kAmbigua;
  }
}

CodigoIbge TMunicipios::Busca(std::u16string_view estado, std::u16string_view cidade) const noexcept {
  while (!estado.empty() && estado.front() <= u' ') estado.remove_prefix(1);
  while (!estado.empty() && estado.back() <= u' ') estado.remove_suffix(1);
  // Trimmed only of characters up to 32; anything but two characters left can match no key.
  if (estado.size() != 2) return {};
  std::array<char16_t, 2 + kMaiorNome> chave;
  for (std::size_t i = 0; i < 2; ++i) {
    const char16_t c = estado[i] >= u'a' && estado[i] <= u'z' ? static_cast<char16_t>(estado[i] - 32) : estado[i];
    if (!LetraMaiuscula(c)) return {};
    chave[i] = c;
  }
  // The bound is maiorNome_, not kMaiorNome: a name longer than every stored one cannot match. An
  // empty table (maiorNome_ 0) makes every search Nenhuma.
  const std::size_t n = DobraEm(cidade, chave.data() + 2, maiorNome_);
  if (n == 0 || n > maiorNome_) return {};
  const auto it = indice_.find(std::u16string_view(chave.data(), 2 + n));
  if (it == indice_.end()) return {};
  if (it->second == kAmbigua) return {Correspondencia::Ambigua, {}};
  // The view points into codigos_ at the stored position, seven characters long.
  return {Correspondencia::Unica, std::u16string_view(codigos_).substr(it->second * std::size_t{7}, 7)};
}

}  // namespace municipios
