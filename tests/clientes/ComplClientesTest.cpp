// The client complement converter: its setters, the parameterised insert into
// COMPCLIE and the clearing of the table, against a real destination database.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "apoio/BancosTeste.h"
#include "apoio/Progresso.h"
#include "banco/IBErro.h"
#include "clientes/ComplClientes.h"
#include "comum/Erro.h"
#include "comum/Texto.h"

namespace {

using Linhas = std::vector<std::vector<std::u16string>>;
using Setter = void (TConverteCompClie::*)(const std::u16string&);
using Getter = const std::u16string& (TConverteCompClie::*)() const;

// Builds a text of n lowercase letters that cycles a to z, so texts longer than a column are easy
// to make: n = 28 gives "abcdefghijklmnopqrstuvwxyzab", and n = 0 gives an empty text.
std::u16string Sequencia(std::size_t n) {
  std::u16string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char16_t>(u'a' + i % 26));
  return s;
}

// One row of the setter table: the property name used only for printing, a setter and getter pair
// reached through member pointers, the text given to the setter and the text the getter must then
// return.
struct CasoSetter {
  const char* propriedade;
  Setter set;
  Getter get;
  std::u16string entrada;
  std::u16string esperado;
};

// Lets gtest name each parameter by its property and both texts converted to UTF-8, so a failing
// case reads as a sentence rather than raw bytes.
void PrintTo(const CasoSetter& c, std::ostream* os) {
  *os << c.propriedade << " <- [" << texto::ParaUtf8(c.entrada) << "] -> [" << texto::ParaUtf8(c.esperado) << "]";
}

// Fills the first three fields of CasoSetter in order: the name as a string, Set<name> and the
// getter <name>. Each property listed must therefore have both members with exactly these names.
#define PROP(nome) #nome, &TConverteCompClie::Set##nome, &TConverteCompClie::nome

// The client code is trimmed, padded with zeros on the left to 8 and cut to its first 8: "  123  "
// becomes "123" and then "00000123", "123456789" keeps "12345678", and the inner blank of "12 4"
// stays. The other texts are only cut, to 60, 5, 60, 10 and 10 characters, and RefBancarias keeps
// all 300.
std::vector<CasoSetter> CasosSetters() {
  // Holds both kinds of quote and a trailing blank, which must come back unchanged: the setters
  // neither escape nor trim these texts.
  const std::u16string aspas = u"Rua \"Sete\" d'Agua ";
  return {
      {PROP(Codcliente), u"00000123", u"00000123"},
      // The client code that lost a mask character is padded back to 8.
      {PROP(Codcliente), u"0001234", u"00001234"},
      {PROP(Codcliente), u"  123  ", u"00000123"},
      {PROP(Codcliente), u"123456789", u"12345678"},
      {PROP(Codcliente), u"", u"00000000"},
      {PROP(Codcliente), u"12 4", u"000012 4"},
      {PROP(EnderecoNfe), Sequencia(80), Sequencia(60)},
      {PROP(EnderecoNfe), aspas, aspas},
      {PROP(NumeroNfe), u"123456", u"12345"},
      {PROP(NumeroNfe), u" 12 ", u" 12 "},
      {PROP(ComplementoNfe), Sequencia(70), Sequencia(60)},
      {PROP(Usuario), u"SYSDBA-ADMIN", u"SYSDBA-ADM"},
      {PROP(Data_lib), u"25/03/2010 10:00", u"25/03/2010"},
      {PROP(RefComerciais), u" \"x\" ", u" \"x\" "},
      {PROP(RefBancarias), Sequencia(300), Sequencia(300)},
  };
}

#undef PROP

class SettersComplCliente : public ::testing::TestWithParam<CasoSetter> {};

// Each case gets a fresh object, so a value set by an earlier case cannot leak into this one.
TEST_P(SettersComplCliente, GuardaOValorCortado) {
  const CasoSetter& c = GetParam();
  TConverteCompClie complemento;
  (complemento.*c.set)(c.entrada);
  EXPECT_EQ((complemento.*c.get)(), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(ComplCliente, SettersComplCliente, ::testing::ValuesIn(CasosSetters()));

// A new object holds empty texts, including an empty Codcliente rather than "00000000", so the
// padding happens only in SetCodcliente. Data_lib starts at 01/01/1900.
void EsperaValoresIniciais(const TConverteCompClie& c) {
  EXPECT_EQ(c.Codcliente(), u"");
  EXPECT_EQ(c.RefComerciais(), u"");
  EXPECT_EQ(c.RefBancarias(), u"");
  EXPECT_EQ(c.Usuario(), u"");
  EXPECT_EQ(c.Data_lib(), u"01/01/1900");
  EXPECT_EQ(c.EnderecoNfe(), u"");
  EXPECT_EQ(c.NumeroNfe(), u"");
  EXPECT_EQ(c.ComplementoNfe(), u"");
}

TEST(ComplClienteValores, ValoresLogoAposACriacao) {
  TConverteCompClie complemento;
  EsperaValoresIniciais(complemento);
}

class ComplClienteNoBanco : public ::testing::Test {
 protected:
  // Skips the commit when no transaction is active. Tests call it before Consulta, which reads the
  // destination file through its own connection.
  void Confirma() {
    if (par.destino.transacao.Active()) par.destino.transacao.Commit();
  }
  Linhas Consulta(const std::u16string& sql) { return apoio::Consulta(par.arquivoDestino, sql); }
  // The complement written on its own, then reset.
  void Insere(TConverteCompClie& c) {
    // When the write throws, LimpaVariavel is never reached, so the values stay set;
    // DataLibQueNaoEDataFalhaAntesDeGravar relies on this.
    apoio::GravaSozinha(par.destino.banco, c.Linha());
    c.LimpaVariavel();
  }

  // Gives every property a short value that fits its column, so the round trip checks only which
  // column each value lands in. The code still goes through the padding: "0001234" becomes
  // "00001234".
  void Preenche(TConverteCompClie& c, const std::u16string& codigo) {
    c.SetCodcliente(codigo);
    c.SetRefComerciais(u"REF COM");
    c.SetRefBancarias(u"REF BANC");
    c.SetUsuario(u"USR");
    c.SetData_lib(u"25/03/2010");
    c.SetEnderecoNfe(u"RUA A");
    c.SetNumeroNfe(u"10");
    c.SetComplementoNfe(u"APTO 1");
  }

  apoio::ParDeBancos par;
};

TEST_F(ComplClienteNoBanco, GravaCadaValorEmSuaColuna) {
  TConverteCompClie complemento;
  Preenche(complemento, u"0001234");
  Insere(complemento);
  Confirma();
  EXPECT_EQ(Consulta(u"SELECT CODCLIENTE, REFCOMERCIAIS, REFBANCARIAS, USUARIO, DATA_LIB, ENDERECONFE, NUMERONFE, "
                     u"COMPLEMENTONFE FROM COMPCLIE"),
            (Linhas{{u"00001234", u"REF COM", u"REF BANC", u"USR", u"25/03/2010", u"RUA A", u"10", u"APTO 1"}}));
}

// Only the code is set, so DATA_LIB takes the default. The EXTRACT parts show that the column
// holds a real date and not a text.
TEST_F(ComplClienteNoBanco, SemDataLibGravaPrimeiroDeJaneiroDe1900ETextosVazios) {
  TConverteCompClie complemento;
  complemento.SetCodcliente(u"1");
  Insere(complemento);
  Confirma();
  EXPECT_EQ(Consulta(u"SELECT DATA_LIB, EXTRACT(DAY FROM DATA_LIB), EXTRACT(MONTH FROM DATA_LIB), "
                     u"EXTRACT(YEAR FROM DATA_LIB) FROM COMPCLIE"),
            (Linhas{{u"01/01/1900", u"1", u"1", u"1900"}}));
  // Empty values are bound as empty texts, not as NULL.
  EXPECT_EQ(Consulta(u"SELECT COUNT(*) FROM COMPCLIE WHERE REFCOMERCIAIS = '' AND REFBANCARIAS = '' AND "
                     u"USUARIO = '' AND ENDERECONFE = '' AND NUMERONFE = '' AND COMPLEMENTONFE = ''"),
            (Linhas{{u"1"}}));
}

// The address is longer than 60 characters and contains both kinds of quote. It arrives cut to
// exactly 60 characters with its quotes intact, and the number is cut to 5.
TEST_F(ComplClienteNoBanco, AspasDoEnderecoChegamIntactas) {
  TConverteCompClie complemento;
  const std::u16string endereco = u"Rua \"Sete\" d'Agua, " + Sequencia(70);
  complemento.SetCodcliente(u"1");
  complemento.SetEnderecoNfe(endereco);
  complemento.SetNumeroNfe(u"123456");
  Insere(complemento);
  Confirma();
  EXPECT_EQ(Consulta(u"SELECT ENDERECONFE, NUMERONFE FROM COMPCLIE"), (Linhas{{endereco.substr(0, 60), u"12345"}}));
}

// Each text is rejected with a comum::Erro before anything is written: an impossible day, letters,
// an empty text, ISO order, and a date followed by extra text. An empty Data_lib fails here, while
// the 1900 default applies only when the setter is never called.
TEST_F(ComplClienteNoBanco, DataLibQueNaoEDataFalhaAntesDeGravar) {
  TConverteCompClie complemento;
  // One object is reused across iterations. Because a failed Insere never resets it, the two
  // checks below see the values that were set.
  for (const std::u16string data : {u"31/02/2010", u"abc", u"", u"2010-03-25", u"1/1/1900 1"}) {
    complemento.SetCodcliente(u"1");
    complemento.SetData_lib(data);
    try {
      Insere(complemento);
      ADD_FAILURE() << "accepted " << texto::ParaUtf8(data);
    } catch (const comum::Erro& e) {
      EXPECT_EQ(e.Mensagem(), u"''" + data + u"'' is not a valid date");
    }
    EXPECT_EQ(complemento.Codcliente(), u"00000001");
    EXPECT_EQ(complemento.Data_lib(), data);
  }
  Confirma();
  // After the commit the table is still empty, so none of the refused dates left a partial row
  // behind.
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"COMPCLIE"), 0);
}

}  // namespace
