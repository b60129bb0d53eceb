// The IBGE table of municipalities: the table shipped with the program, the
// search by state and folded name, ambiguous names, malformed tables and
// hostile input.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "conversao/Municipios.h"
#include "comum/Erro.h"
#include "comum/Texto.h"

namespace {

using municipios::CodigoIbge;
using municipios::Correspondencia;
using municipios::TMunicipios;

// Converts a UTF-16 view to UTF-8 only for gtest failure messages, which print narrow strings.
std::string U8(std::u16string_view s) { return texto::ParaUtf8(s); }

// One data row of the shipped table: state, name and code, each kept as the raw text between tabs.
struct Linha {
  std::u16string uf, nome, codigo;
};

// The shipped table's rows, read here on their own.
std::vector<Linha> LinhasDaTabela() {
  // Parses the table text on its own, apart from TMunicipios, so the class is checked against its
  // source rows rather than against its own index.
  std::vector<Linha> linhas;
  std::u16string_view t;
  const std::u16string texto = texto::DeUtf8(municipios::TextoDaTabela());
  t = texto;
  // Each pass cuts one line off t. When no newline remains, find gives npos and substr takes the
  // rest, and the min keeps remove_prefix within size, so a last line without '\n' still ends the
  // loop.
  while (!t.empty()) {
    const std::u16string_view l = t.substr(0, t.find(u'\n'));
    t.remove_prefix(std::min(t.size(), l.size() + 1));
    // Blank lines and lines starting with '#' carry no row, matching the comment and blank lines
    // the constructor accepts in NomeRepetidoNoEstadoEhAmbiguo.
    if (l.empty() || l[0] == u'#') continue;
    // a is the first tab and b the second, and the name lies between them: "SP\tSão
    // Paulo\t3550308" gives a=2, b=12 and a name of b-a-1=9 characters from index 3.
    const std::size_t a = l.find(u'\t'), b = l.find(u'\t', a + 1);
    linhas.push_back(
        {std::u16string(l.substr(0, a)), std::u16string(l.substr(a + 1, b - a - 1)), std::u16string(l.substr(b + 1))});
  }
  return linhas;
}

TEST(MunicipiosTabela, CadaLinhaAchaASiPropriaNaFormaDasRegras) {
  const TMunicipios& tabela = TMunicipios::Tabela();
  // The class and the hand parse must both see 5570 rows.
  EXPECT_EQ(tabela.Quantidade(), 5570u);
  const std::vector<Linha> linhas = LinhasDaTabela();
  // ASSERT rather than EXPECT: if the counts differ, the row-by-row checks below would not line up
  // with the table.
  ASSERT_EQ(linhas.size(), 5570u);
  // The first two digits of a code are its state's.
  const std::map<std::u16string, std::u16string> kPrefixo = {
      {u"RO", u"11"}, {u"AC", u"12"}, {u"AM", u"13"}, {u"RR", u"14"}, {u"PA", u"15"}, {u"AP", u"16"}, {u"TO", u"17"},
      {u"MA", u"21"}, {u"PI", u"22"}, {u"CE", u"23"}, {u"RN", u"24"}, {u"PB", u"25"}, {u"PE", u"26"}, {u"AL", u"27"},
      {u"SE", u"28"}, {u"BA", u"29"}, {u"MG", u"31"}, {u"ES", u"32"}, {u"RJ", u"33"}, {u"SP", u"35"}, {u"PR", u"41"},
      {u"SC", u"42"}, {u"RS", u"43"}, {u"MS", u"50"}, {u"MT", u"51"}, {u"GO", u"52"}, {u"DF", u"53"}};
  // For each row, the state must be one of the 27 keys and the code must begin with that state's
  // two digits, e.g. an SP row begins with "35".
  for (const Linha& l : linhas) {
    // ASSERT so that kPrefixo.at on the next line never throws for an unknown state.
    ASSERT_EQ(kPrefixo.count(l.uf), 1u) << U8(l.uf);
    EXPECT_EQ(l.codigo.substr(0, 2), kPrefixo.at(l.uf)) << U8(l.nome);
    // As written, and as the city rules store it: ASCII letters upper-cased, accents kept.
    for (const std::u16string& nome : {l.nome, texto::UpperCase(l.nome)}) {
      // Both spellings must give Unica and the row's own code, so no two rows of one state may
      // fold to the same name (that would give Ambigua, as the test with its own table shows).
      const CodigoIbge r = tabela.Busca(l.uf, nome);
      EXPECT_EQ(r.correspondencia, Correspondencia::Unica) << U8(l.uf) << " " << U8(nome);
      EXPECT_EQ(r.codigo, l.codigo) << U8(l.uf) << " " << U8(nome);
    }
  }
}

TEST(MunicipiosBusca, NomesEEstados) {
  struct Caso {
    std::u16string uf, nome;
    Correspondencia esperada;
    std::u16string codigo;
  };
  // Short aliases keep the case table readable.
  const auto U = Correspondencia::Unica;
  const auto N = Correspondencia::Nenhuma;
  // The accepted variants are case, precomposed or combining accents, extra and surrounding
  // blanks, tab, no-break space and a padded lower-case state; punctuation must match exactly:
  // only the ASCII apostrophe, and the hyphen kept.
  const Caso casos[] = {
      {u"SP", u"São Paulo", U, u"3550308"},
      {u"SP", u"SAO PAULO", U, u"3550308"},
      {u"SP", u"S\u00E3O PAULO", U, u"3550308"},
      {u"SP", u"  sao   paulo ", U, u"3550308"},
      {u"SP", u"SA\u0303O PAULO", U, u"3550308"},  // a combining tilde
      {u"SP", u"Sao\tPaulo\u00A0", U, u"3550308"},
      {u" sp", u"são paulo", U, u"3550308"},
      {u"MG", u"São Paulo", N, u""},
      {u"SP", u"Santa Bárbara d'Oeste", U, u"3545803"},
      {u"SP", u"SANTA BARBARA D'OESTE", U, u"3545803"},
      {u"SP", u"Santa Barbara dOeste", N, u""},
      {u"SP", u"Santa Barbara d Oeste", N, u""},
      {u"SP", u"Santa Barbara d\u2019Oeste", N, u""},
      {u"AL", u"OLHO D'AGUA DAS FLORES", U, u"2705705"},
      {u"MT", u"conquista d'oeste", U, u"5103361"},
      {u"SP", u"Embu-Guaçu", U, u"3515103"},
      {u"SP", u"EMBU-GUACU", U, u"3515103"},
      {u"SP", u"Embu Guaçu", N, u""},
      {u"PB", u"Mãe d'Água", U, u"2508703"},
      // One name, five states, five codes; none in MG.
      {u"RN", u"BOM JESUS", U, u"2401701"},
      {u"PI", u"BOM JESUS", U, u"2201903"},
      {u"SC", u"BOM JESUS", U, u"4202537"},
      {u"RS", u"BOM JESUS", U, u"4302303"},
      {u"PB", u"BOM JESUS", U, u"2502201"},
      {u"MG", u"BOM JESUS", N, u""},
      {u"MA", u"Santa Helena", U, u"2109809"},
      {u"PR", u"Santa Helena", U, u"4123501"},
      {u"SC", u"Santa Helena", U, u"4215554"},
      {u"PB", u"Santa Helena", U, u"2513307"},
      // Nothing is guessed: no prefix, no abbreviation, no extra words.
      {u"MG", u"BHTE", N, u""},
      {u"MG", u"BELO HORIZONT", N, u""},
      {u"MG", u"BELO HORIZONTE MG", N, u""},
      {u"MG", u"BELO HORIZONTE", U, u"3106200"},
      {u"MG", u"CIDADE QUE NAO EXISTE", N, u""},
      // The city rules keep 30 characters: the longest names no longer match.
      {u"MT", u"Vila Bela da Santíssima Trinda", N, u""},
      {u"MT", u"Vila Bela da Santíssima Trindade", U, u"5105507"},
  };
  // Each case goes through the shared table built once by Tabela().
  for (const Caso& c : casos) {
    const CodigoIbge r = TMunicipios::Tabela().Busca(c.uf, c.nome);
    EXPECT_EQ(r.correspondencia, c.esperada) << U8(c.uf) << " " << U8(c.nome);
    // A case with no match expects an empty code.
    EXPECT_EQ(r.codigo, c.codigo) << U8(c.uf) << " " << U8(c.nome);
    // Encontrado() must be true exactly for Unica.
    EXPECT_EQ(r.Encontrado(), c.esperada == U);
  }
}

// Dobra upper-cases and strips the listed accents and trims surrounding tab, CR, LF, blanks and
// no-break space, while the apostrophe and the hyphen stay.
TEST(MunicipiosBusca, DobraSoLetrasEAcentosEBrancos) {
  EXPECT_EQ(municipios::Dobra(u"áàâãä ÁÀÂÃÄ éèêë ÉÈÊË íìîï ÍÌÎÏ óòôõö ÓÒÔÕÖ úùûü ÚÙÛÜ çÇ ñÑ"),
            u"AAAAA AAAAA EEEE EEEE IIII IIII OOOOO OOOOO UUUU UUUU CC NN");
  EXPECT_EQ(municipios::Dobra(u" \t d'Água-x\u00A0 \r\n"), u"D'AGUA-X");
  // Letters outside the list, and lone surrogates, stay.
  EXPECT_EQ(municipios::Dobra(u"ßøÿ\xD800 \xDC00"), u"ßøÿ\xD800 \xDC00");
  // Empty input folds to empty.
  EXPECT_EQ(municipios::Dobra(u""), u"");
}

TEST(MunicipiosTabelaPropria, NomeRepetidoNoEstadoEhAmbiguo) {
  // Comment lines, CRLF and LF endings and a blank line are all accepted in a table given as text.
  const TMunicipios t(
      "# comentario\r\n"
      "MG\tSão João\t3100001\r\n"
      "MG\tSAO  JOAO\t3100002\n"
      "\n"
      "SP\tSão João\t3500001\n"
      "RJ\tIguais\t3300001\n"
      "RJ\tiguais\t3300001");
  // Five data rows are counted even though the two RJ rows hold one code, so Quantidade counts
  // rows.
  EXPECT_EQ(t.Quantidade(), 5u);
  // "São João" and "SAO  JOAO" fold to one key with two codes in MG, so the lookup is Ambigua and
  // gives no code.
  const CodigoIbge ambigua = t.Busca(u"MG", u"sao joao");
  EXPECT_EQ(ambigua.correspondencia, Correspondencia::Ambigua);
  EXPECT_EQ(ambigua.codigo, u"");
  // The same folded name in another state is a separate key with its own single code.
  EXPECT_EQ(t.Busca(u"SP", u"SAO JOAO").codigo, u"3500001");
  // The same code twice is one municipality.
  EXPECT_EQ(t.Busca(u"RJ", u"IGUAIS").codigo, u"3300001");
  // Descricao gives the text shown for each kind of match.
  EXPECT_EQ(municipios::Descricao(Correspondencia::Ambigua), u"ambígua");
  EXPECT_EQ(municipios::Descricao(Correspondencia::Nenhuma), u"sem correspondência");
}

TEST(MunicipiosTabelaPropria, LinhaMalFormadaEhRecusadaComSeuNumero) {
  // One character over kMaiorNome, the longest name a row may have.
  const std::string longo(municipios::kMaiorNome + 1, 'a');
  // Each line is wrong in one way: too few or too many fields, lower-case or three-letter state, a
  // six-digit code, a letter in the code, an empty or blank name, or an overlong name.
  const std::string casos[] = {
      "MG\tNome",           "MG\tNome\t3100001\textra", "mg\tNome\t3100001",
      "MGX\tNome\t3100001", "MG\tNome\t310000",         "MG\tNome\t31000a1",
      "MG\t\t3100001",      "MG\t  \t3100001",          "MG\t" + longo + "\t3100001",
  };
  for (const std::string& linha : casos) {
    try {
      TMunicipios t("# cabecalho\n" + linha + "\n");
      // Reached only if the constructor accepted the bad line.
      ADD_FAILURE() << linha;
    } catch (const comum::Erro& e) {
      EXPECT_NE(e.Mensagem().find(u"linha 2 "), std::u16string::npos) << e.what();
    }
  }
}

// Very long names, long runs of blanks, control characters, lone surrogates and malformed states,
// including two NUL characters, must all give Nenhuma without throwing.
TEST(MunicipiosBusca, EntradaHostilNaoQuebra) {
  const TMunicipios& t = TMunicipios::Tabela();
  const std::u16string longo(1'000'000, u'A');
  // 100000 blanks before and 100000 tabs after are trimmed, so this one still finds São Paulo.
  const std::u16string brancosEmVolta = std::u16string(100'000, u' ') + u"Sao Paulo" + std::u16string(100'000, u'\t');
  const std::u16string controles = {u'\x01', u'\x7F', u'\x9F', u'S', u'\x1B'};
  struct Caso {
    std::u16string uf, nome;
    Correspondencia esperada;
  };
  const auto N = Correspondencia::Nenhuma;
  const Caso casos[] = {
      {u"SP", u"", N},
      {u"SP", u"   ", N},
      {u"SP", longo, N},
      {u"SP", controles, N},
      {u"SP", u"\xD800", N},
      {u"SP", u"S\xDC00o Paulo", N},
      {u"", u"Sao Paulo", N},
      {u"S", u"Sao Paulo", N},
      {u"SPX", u"Sao Paulo", N},
      {u"XX", u"Sao Paulo", N},
      {u"\xD800P", u"Sao Paulo", N},
      {std::u16string(2, u'\0'), u"Sao Paulo", N},
      {u"SP", brancosEmVolta, Correspondencia::Unica},
  };
  // Only the state is printed on failure; the million-character name would swamp the output.
  for (const Caso& c : casos) EXPECT_EQ(t.Busca(c.uf, c.nome).correspondencia, c.esperada) << U8(c.uf);
}

}  // namespace
