// The cut rules of the converters' tables: each step gives what the text
// function it stands for gives, on hostile texts too, and a rule applied to
// the member it writes (a setter given its own value) reads it before writing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoio/RelogioFixo.h"
#include "cidades/Cidade.h"
#include "clientes/Cliente.h"
#include "clientes/ComplClientes.h"
#include "comum/Texto.h"
#include "conversao/RegraDeCorte.h"
#include "conversao/classConversao.h"
#include "fornecedores/Fornecedor.h"

namespace {

// Blanks and control characters at the ends, quotes, mask characters, ISENTO
// in its forms, lone and paired surrogates at every cut.
const std::vector<std::u16string>& Textos() {
  static const std::vector<std::u16string> textos = {
      u"",
      u" ",
      u"\t\r\n",
      u"abc",
      u"  a b  ",
      u"\"",
      u"\"\"\"",
      u"a\"b\"c",
      u"\"  12.345-678 \"",
      u"(31) 3333-4444",
      u"123.456.789-01",
      u"isento",
      u" ISENTO ",
      u"Isenta",
      u"i",
      u"'a'b'",
      u"12/03/2010",
      u"41633",
      u"x\U0001F600y",
      u"\U0001F600\U0001F600\U0001F600",
      std::u16string(1, u'\xD83D') + u"ab",
      u"ab" + std::u16string(1, u'\xDE00'),
      u"\u00E7\u00E3o \u00C9",
      std::u16string(120, u'9'),
  };
  return textos;
}

std::u16string Aplicada(const TRegraDeCorte& r, const std::u16string& v) {
  std::u16string membro = u"antes";
  r.Aplica(v, membro);
  return membro;
}

TEST(RegraDeCorte, CadaEtapaDaOQueAFuncaoDeMesmoNomeDa) {
  using namespace regra;
  apoio::RelogioFixo relogio(regional::DataHora{2024, 2, 29, 13, 45, 10, 0});
  for (const std::u16string& t : Textos()) {
    const std::string ver = texto::ParaUtf8(t);
    EXPECT_EQ(Aplicada(SoPassos({Apara()}), t), texto::Trim(t)) << ver;
    for (int n : {0, 1, 2, 3, 4, 5, 100}) {
      EXPECT_EQ(Aplicada(SoPassos({Corta(n)}), t), texto::Primeiros(t, n)) << ver << " " << n;
      EXPECT_EQ(Aplicada(SoPassos({Zeros(n)}), t), TConversao::StrZero(t, n)) << ver << " " << n;
    }
    EXPECT_EQ(Aplicada(SoPassos({regra::TiraMascara()}), t), TConversao::TiraMascara(t)) << ver;
    EXPECT_EQ(Aplicada(SoPassos({RemoveCaracter()}), t), TConversao::FRemoveCaracter(t)) << ver;
    EXPECT_EQ(Aplicada(SoPassos({SoNumero()}), t), TConversao::FSoNumero(t)) << ver;
    EXPECT_EQ(Aplicada(SoPassos({Maiusculas()}), t), texto::UpperCase(t)) << ver;
    EXPECT_EQ(Aplicada(SemApostrofos({}), t), texto::RemoveTodos(t, u'\'')) << ver;
    std::u16string data = t;
    EXPECT_EQ(Aplicada(SoPassos({Data(false)}), t), texto::Substitui(TConversao::FValidaData(data), u'/', u'.')) << ver;
  }
}

// The double quotes go one at a time, the loop's steps after each; an empty
// text (before or after the quotes) and a blank or empty result each keep or
// replace as the rule says.
TEST(RegraDeCorte, AspasVaziosEValoresMantidos) {
  using namespace regra;
  struct Caso {
    TRegraDeCorte regra;
    std::u16string entrada;
    std::u16string esperado;  // membro held "antes"
  };
  const Caso casos[] = {
      // The cut inside the loop loses what followed the second quote.
      {SemAspas({Corta(2)}, {Corta(5)}), u"ab\"cd\"ef", u"ab"},
      {SemAspas({Corta(2)}, {Corta(5)}), u"abcdefgh", u"abcde"},
      {SemAspas({Zeros(4)}, {}), u"\"\"", u"0000"},
      {ComVazio(SemAspas({}, {Zeros(4)})), u"\"\"", u""},
      {ComVazio(SemAspas({}, {Zeros(4)})), u"\"7\"", u"0007"},
      {ComVazio(SemApostrofos({Zeros(4)})), u"''", u""},
      {ComVazio(SoPassos({Data(true)})), u"", u""},
      {SoPassos({Data(true)}), u"abc", u"abc"},
      {SoPassos({Data(false)}), u"abc", u""},
      {Mantendo(Mantem::EntradaEmBranco, SoPassos({Zeros(3)})), u" \t", u"antes"},
      {Mantendo(Mantem::EntradaEmBranco, SoPassos({Zeros(3)})), u"\"", u"00\""},
      {Mantendo(Mantem::ResultadoVazio, SemAspas({}, {})), u"\"\"", u"antes"},
      {Mantendo(Mantem::ResultadoVazio, SemAspas({}, {})), u" ", u" "},
      {Intacto(), u"\"'", u"\"'"},
  };
  apoio::RelogioFixo relogio(regional::DataHora{2024, 2, 29, 13, 45, 10, 0});
  for (const Caso& c : casos) {
    EXPECT_EQ(texto::ParaUtf8(Aplicada(c.regra, c.entrada)), texto::ParaUtf8(c.esperado)) << texto::ParaUtf8(c.entrada);
  }
}

// The rules write into the member's own buffer: a setter given the member it
// writes, or a short value after a long one, gives what a copy would.
template <typename Conversor>
void ComparaComCopia(colunas::Tabela<Conversor> tabela) {
  for (const auto& c : tabela) {
    if (!c.membro) continue;
    for (const std::u16string& t : Textos()) {
      Conversor proprio;
      Conversor copia;
      (proprio.*c.set)(t);
      (copia.*c.set)(t);
      (proprio.*c.set)(proprio.*c.membro);
      const std::u16string valor = copia.*c.membro;
      (copia.*c.set)(valor);
      EXPECT_EQ(proprio.*c.membro, copia.*c.membro) << texto::ParaUtf8(c.nome) << " " << texto::ParaUtf8(t);
      (copia.*c.set)(u"1");
      Conversor novo;
      (novo.*c.set)(u"1");
      EXPECT_EQ(copia.*c.membro, novo.*c.membro) << texto::ParaUtf8(c.nome) << " " << texto::ParaUtf8(t);
    }
  }
}

TEST(RegraDeCorte, SetterComOProprioValorOuDepoisDeUmLongo) {
  apoio::RelogioFixo relogio(regional::DataHora{2024, 2, 29, 13, 45, 10, 0});
  ComparaComCopia<TConverteCliente>(TConverteCliente::Colunas());
  ComparaComCopia<TConverteFornece>(TConverteFornece::Colunas());
  ComparaComCopia<TConverteCompClie>(TConverteCompClie::Colunas());
  ComparaComCopia<TConverteCidades>(TConverteCidades::Colunas());
}

TEST(RegraDeCorte, TextosDasInsercoesFeitosDasTabelas) {
  EXPECT_EQ(std::u16string(TConverteCompClie::TextoInsert()),
            u"INSERT INTO COMPCLIE ( CODCLIENTE, REFCOMERCIAIS, REFBANCARIAS, USUARIO, DATA_LIB, ENDERECONFE, "
            u"NUMERONFE, COMPLEMENTONFE) VALUES (:PCODCLIENTE, :PREFCOMERCIAIS, :PREFBANCARIAS, :PUSUARIO, "
            u":PDATA_LIB, :PENDERECONFE, :PNUMERONFE, :PCOMPLEMENTONFE) ");
}

}  // namespace
