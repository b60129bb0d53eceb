// Texts into and out of the bytes of each column's character set: the
// conversions on hostile input (malformed UTF-8, lone surrogates, characters
// a set lacks), the column a marker meets, and the layer binding and reading
// columns of several sets in a real UTF8 database.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apoio/BancosTeste.h"
#include "banco/ColunaDoMarcador.h"
#include "banco/ConjuntoDeCaracteres.h"
#include "banco/IBErro.h"
#include "comum/Texto.h"

namespace {

using namespace banco;

// Set numbers as the cases pass them to ParaConjunto and DoConjunto, and as ForaDoConjunto and
// BytesInvalidos report them back.
constexpr int kUtf8 = conjunto::kUtf8;
constexpr int kWin1252 = 53;
constexpr int kIso8859_1 = 21;
constexpr int kSjis = 5;

// One ParaConjunto case: vai selects whether bytes or recusado is checked, and nome becomes the
// test's name.
struct Escrita {
  const char* nome;
  std::u16string texto;
  int conjunto;
  std::string bytes;  // when it goes
  char32_t recusado;  // when it does not: the character (0: the set itself)
  bool vai;
};

class ParaOConjunto : public ::testing::TestWithParam<Escrita> {};

// A refused case must throw ForaDoConjunto carrying the set and the first character refused.
// Returning normally is a failure, and any other exception escapes and fails the test.
TEST_P(ParaOConjunto, BytesOuRecusa) {
  const Escrita& e = GetParam();
  if (e.vai) {
    EXPECT_EQ(ParaConjunto(e.texto, e.conjunto), e.bytes);
    return;
  }
  try {
    ParaConjunto(e.texto, e.conjunto);
    ADD_FAILURE() << "went";
  } catch (const ForaDoConjunto& f) {
    EXPECT_EQ(f.conjunto, e.conjunto);
    EXPECT_EQ(static_cast<std::uint32_t>(f.caractere), static_cast<std::uint32_t>(e.recusado));
  }
}

// In UTF8 a lone surrogate is refused as its own code unit, and a reversed pair is refused at its
// leading low unit. NONE, ISO8859_1 and OCTETS are written through one code page, so "€" fits them
// in one byte. SJIS takes text only when it is ASCII, and otherwise refuses the set itself
// (recusado 0).
INSTANTIATE_TEST_SUITE_P(
    Casos, ParaOConjunto,
    ::testing::Values(Escrita{"Utf8Acentos", u"São ½ º", kUtf8, "S\xC3\xA3o \xC2\xBD \xC2\xBA", 0, true},
                      Escrita{"Utf8Tipografia", u"“”–€‰", kUtf8,
                              "\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x93\xE2\x82\xAC\xE2\x80\xB0", 0, true},
                      Escrita{"Utf8ParSubstituto", u"a\U0001F600", kUtf8, "a\xF0\x9F\x98\x80", 0, true},
                      Escrita{"Utf8Nul", std::u16string(1, u'\0'), kUtf8, std::string(1, '\0'), 0, true},
                      Escrita{"FssComoUtf8", u"ção", conjunto::kUnicodeFss, "\xC3\xA7\xC3\xA3o", 0, true},
                      Escrita{"Utf8AltoSozinho",
                              u"a\xD83D"
                              u"b",
                              kUtf8, "", 0xD83D, false},
                      Escrita{"Utf8BaixoSozinho", u"\xDE00", kUtf8, "", 0xDE00, false},
                      Escrita{"Utf8ParInvertido", u"\xDE00\xD83D", kUtf8, "", 0xDE00, false},
                      Escrita{"NoneComoPaginaDeCodigo", u"São€", conjunto::kNone, "S\xE3o\x80", 0, true},
                      Escrita{"NoneBytesIndefinidos", u"\u0081\u008D\u008F\u0090\u009D", conjunto::kNone,
                              "\x81\x8D\x8F\x90\x9D", 0, true},
                      Escrita{"Win1252", u"“½”", kWin1252, "\x93\xBD\x94", 0, true},
                      Escrita{"Iso8859_1ComoPaginaDeCodigo", u"€", kIso8859_1, "\x80", 0, true},
                      Escrita{"OctetsComoPaginaDeCodigo", u"ÿ", conjunto::kOctets, "\xFF", 0, true},
                      Escrita{"NoneSemL", u"Łódź", conjunto::kNone, "", 0x141, false},
                      Escrita{"Win1252SemL", u"ok Ł", kWin1252, "", 0x141, false},
                      Escrita{"NoneSemEmoji", u"\U0001F600", conjunto::kNone, "", 0x1F600, false},
                      Escrita{"NoneSemSubstitutoSozinho", u"\xD800", conjunto::kNone, "", 0xD800, false},
                      Escrita{"AsciiSoAPrimeiraMetade", u"abc", conjunto::kAscii, "abc", 0, true},
                      Escrita{"AsciiSemAcento", u"ação", conjunto::kAscii, "", 0xE7, false},
                      Escrita{"SjisSoAscii", u"abc", kSjis, "abc", 0, true},
                      Escrita{"SjisRecusado", u"ã", kSjis, "", 0, false}),
    [](const auto& info) { return std::string(info.param.nome); });

// posicao is the byte offset where reading fails.
struct Leitura {
  const char* nome;
  std::string bytes;
  int conjunto;
  std::u16string texto;  // when they read
  std::size_t posicao;   // when they do not: the first byte at fault
  bool le;
};

class DoConjuntoLido : public ::testing::TestWithParam<Leitura> {};

// A failing case must throw BytesInvalidos with the set and the offset; returning normally is
// recorded as a failure.
TEST_P(DoConjuntoLido, TextoOuPosicao) {
  const Leitura& l = GetParam();
  if (l.le) {
    EXPECT_EQ(DoConjunto(l.bytes, l.conjunto), l.texto);
    return;
  }
  try {
    DoConjunto(l.bytes, l.conjunto);
    ADD_FAILURE() << "read";
  } catch (const BytesInvalidos& b) {
    EXPECT_EQ(b.conjunto, l.conjunto);
    EXPECT_EQ(b.posicao, l.posicao);
  }
}

// The offset points at the start of the faulty sequence, not at the bad byte inside it. For
// example, ContinuacaoErrada fails at 2, its lead byte, and CortadoNoFim fails at 2, where the cut
// sequence begins. Overlong forms, surrogates and values above U+10FFFF fail at their lead byte.
INSTANTIATE_TEST_SUITE_P(
    Casos, DoConjuntoLido,
    ::testing::Values(Leitura{"Utf8", "S\xC3\xA3o \xE2\x82\xAC", kUtf8, u"São €", 0, true},
                      Leitura{"Utf8QuatroBytes", "\xF0\x9F\x98\x80", kUtf8, u"\U0001F600", 0, true},
                      Leitura{"Utf8Maximo", "\xF4\x8F\xBF\xBF", kUtf8, u"\U0010FFFF", 0, true},
                      Leitura{"Utf8Vazio", "", kUtf8, u"", 0, true},
                      Leitura{"ContinuacaoErrada", "ab\xC3\x28", kUtf8, u"", 2, false},
                      Leitura{"ContinuacaoSozinha", "ab\x80", kUtf8, u"", 2, false},
                      Leitura{"LongoDemaisDoisBytes", "\xC0\xAF", kUtf8, u"", 0, false},
                      Leitura{"LongoDemaisC1", "\xC1\xBF", kUtf8, u"", 0, false},
                      Leitura{"LongoDemaisTresBytes", "x\xE0\x80\xAF", kUtf8, u"", 1, false},
                      Leitura{"LongoDemaisQuatroBytes", "\xF0\x8F\xBF\xBF", kUtf8, u"", 0, false},
                      Leitura{"Substituto", "\xED\xA0\x80", kUtf8, u"", 0, false},
                      Leitura{"AcimaDe10FFFF", "\xF4\x90\x80\x80", kUtf8, u"", 0, false},
                      Leitura{"CortadoNoFim", "ok\xE2\x82", kUtf8, u"", 2, false},
                      Leitura{"CortadoNoMeio",
                              "\xE2\x82"
                              "a",
                              kUtf8, u"", 0, false},
                      Leitura{"ByteF5", "a\xF5\x80\x80\x80", kUtf8, u"", 1, false},
                      Leitura{"ByteFF", "\xFF", kUtf8, u"", 0, false},
                      Leitura{"PaginaDeCodigoNoUtf8", "S\xE3o", kUtf8, u"", 1, false},
                      Leitura{"FssComoUtf8", "\xC3\xA7", conjunto::kUnicodeFss, u"ç", 0, true},
                      Leitura{"FssMalFormado", "\xC3", conjunto::kUnicodeFss, u"", 0, false},
                      Leitura{"NoneBytesIndefinidos", "\x81\x8D\x8F\x90\x9D", conjunto::kNone,
                              u"\u0081\u008D\u008F\u0090\u009D", 0, true},
                      Leitura{"Iso8859_1ComoPaginaDeCodigo", "\x80\xE3", kIso8859_1, u"€ã", 0, true},
                      Leitura{"SjisSoAscii", "abc", kSjis, u"abc", 0, true},
                      Leitura{"SjisRecusado", "a\x82\xA0", kSjis, u"", 1, false}),
    [](const auto& info) { return std::string(info.param.nome); });

// Every byte of a single-byte set comes back as it was, and is counted as one.
TEST(ConjuntoDeCaracteres, TodoByteDosConjuntosDeUmByteVoltaComoEra) {
  std::string todos;
  for (int b = 0; b < 256; ++b) todos.push_back(static_cast<char>(b));
  for (int conjunto : {conjunto::kNone, conjunto::kOctets, kIso8859_1, kWin1252, 51}) {
    SCOPED_TRACE(conjunto);
    EXPECT_EQ(ParaConjunto(DoConjunto(todos, conjunto), conjunto), todos);
    EXPECT_EQ(CaracteresNosBytes(todos, conjunto), 256u);
  }
  // For a multi-byte set CaracteresNosBytes counts characters, not bytes. BytesPorCaractere gives
  // the widest character the set allows.
  EXPECT_EQ(CaracteresNosBytes("S\xC3\xA3o\xF0\x9F\x98\x80", kUtf8), 4u);
  EXPECT_EQ(BytesPorCaractere(kUtf8), 4);
  EXPECT_EQ(BytesPorCaractere(conjunto::kUnicodeFss), 3);
  EXPECT_EQ(NomeDoConjunto(kIso8859_1), u"ISO8859_1");
  // A set with no known name is named by its number as text.
  EXPECT_EQ(NomeDoConjunto(250), u"250");
  // The set is taken from the subtype's low byte and the collation from the high byte: 0x15 is 21
  // (kIso8859_1) and 0x10 is 16.
  EXPECT_EQ(ConjuntoDoSubtipo(0x1015), kIso8859_1);  // collation 16 of ISO8859_1
  EXPECT_FALSE(ConjuntoConvertido(kSjis));
  EXPECT_FALSE(ConjuntoConvertido(69));  // GB18030
}

// A cut to n characters keeps a surrogate pair whole.
TEST(ConjuntoDeCaracteres, CorteNaoPartePar) {
  // Primeiros counts a surrogate pair as one character, and a lone surrogate as one character too.
  EXPECT_EQ(texto::Primeiros(u"a\U0001F600b", 2), u"a\U0001F600");
  EXPECT_EQ(texto::Primeiros(u"\U0001F600\U0001F600", 1), u"\U0001F600");
  EXPECT_EQ(texto::Primeiros(u"a\xD83D", 2), u"a\xD83D");
  EXPECT_EQ(texto::Primeiros(u"\xDE00\xD83D"
                             u"x",
                             1),
            u"\xDE00");
}

// indice counts markers from zero, and both :name and ? count; coluna is the expected
// table-qualified column in upper case, or empty.
struct Marcador {
  const char16_t* sql;
  int indice;
  const char16_t* coluna;
};

class ColunaDoMarcadorTest : public ::testing::TestWithParam<Marcador> {};

// The statement text is printed with a failure, since the test name is only the case's index.
TEST_P(ColunaDoMarcadorTest, Coluna) {
  EXPECT_EQ(ColunaDoMarcador(GetParam().sql, GetParam().indice), GetParam().coluna) << texto::ParaUtf8(GetParam().sql);
}

// In an INSERT the marker is matched to the column at its position in the values list. Quoted text
// and comments hold no markers. A marker inside a function, an index beyond the markers, a marker
// on the left of a comparison, or a procedure call meets no column. In UPDATE and SELECT the
// column is the one the marker is compared with, taking its table from the statement.
INSTANTIATE_TEST_SUITE_P(
    Casos, ColunaDoMarcadorTest,
    ::testing::Values(
        Marcador{u" Insert Into Cliente ( cliente.codCliente, cliente.nome ) Values (:V1, :V2) ", 1, u"CLIENTE.NOME"},
        Marcador{u"INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO)VALUES (:CODCIDADE, :CIDADE, :ESTADO); ", 2,
                 u"CIDADES.ESTADO"},
        Marcador{u"insert into t (a, b, c, d) values (\"N\", 'x:y, z', :p, ?)", 0, u"T.C"},
        Marcador{u"insert into t (a, b, c, d) values (\"N\", 'x:y, z', :p, ?)", 1, u"T.D"},
        Marcador{u"INSERT INTO T (A, B) VALUES (/* :X, */ UPPER(:P), :Q)", 0, u""},
        Marcador{u"INSERT INTO T (A, B) VALUES (/* :X, */ UPPER(:P), :Q)", 1, u"T.B"},
        Marcador{u"INSERT INTO T (A, B) VALUES (:P, :Q)", 2, u""},
        Marcador{u"Update Cliente set Cliente.Nome = :V1, cliente.Ativo = \"S\" where cliente.codcliente = :V2", 1,
                 u"CLIENTE.CODCLIENTE"},
        Marcador{u" SELECT CODCIDADE FROM CIDADES WHERE CIDADE = :V1 AND ESTADO = :V2 ORDER BY CODCIDADE ", 1,
                 u"CIDADES.ESTADO"},
        Marcador{u" SELECT CODCIDADE FROM CIDADES WHERE CIDADE = 'BELO HORIZONTE' ORDER BY CASE WHEN ESTADO = :V1 "
                 u"THEN 0 ELSE 1 END ",
                 0, u"CIDADES.ESTADO"},
        Marcador{u"SELECT 1 FROM RDB$DATABASE WHERE :P = 1", 0, u""}, Marcador{u"EXECUTE PROCEDURE P(:A)", 0, u""}),
    [](const auto& info) { return "Caso" + std::to_string(info.index); });

// A UTF8 database with columns of other sets, bound and read through the
// layer's connection (no character set).
class ColunasDeConjuntos : public ::testing::Test {
 protected:
  // Dialect 1 with UTF8 as the default set: U3, UV and B, which declare no set, are UTF8, and
  // every other column names its own set. Executa commits in its own connection before con opens.
  void SetUp() override {
    arquivo = pasta.Caminho() / "UTF8.FB";
    apoio::CriaBanco(arquivo, 1, "UTF8");
    apoio::Executa(arquivo,
                   u"CREATE TABLE T (ID INTEGER, U3 CHAR(3), UV VARCHAR(5), W VARCHAR(5) CHARACTER SET WIN1252, "
                   u"N VARCHAR(5) CHARACTER SET NONE, A VARCHAR(5) CHARACTER SET ASCII, "
                   u"I VARCHAR(5) CHARACTER SET ISO8859_1, F VARCHAR(5) CHARACTER SET UNICODE_FSS, "
                   u"B BLOB SUB_TYPE TEXT)");
    con.Abre(arquivo);
  }

  // Returns an empty text on success and the error's message otherwise. The insert runs in con's
  // default transaction and is not committed here.
  std::u16string Grava(const std::u16string& coluna, const std::u16string& valor) {
    try {
      TIBQuery q;
      q.SetDatabase(&con.banco);
      q.SQL().SetText(u"INSERT INTO T (ID, " + coluna + u") VALUES (:ID, :VALOR)");
      q.ParamByName(u"ID").SetAsString(u"1");
      q.ParamByName(u"VALOR").SetAsString(valor);
      q.ExecSQL();
    } catch (const comum::Erro& e) {
      return e.Mensagem();
    }
    return {};
  }

  // Only the first row is read, as texts; the caller's query must return at least one row.
  std::vector<std::u16string> Le(const std::u16string& sql) {
    TIBQuery q;
    q.SetDatabase(&con.banco);
    q.SQL().SetText(sql);
    q.Open();
    std::vector<std::u16string> linha;
    for (int i = 0; i < q.FieldCount(); ++i) linha.push_back(q.Fields(i).AsString());
    q.Close();
    return linha;
  }

  apoio::PastaTemporaria pasta;
  std::filesystem::path arquivo;
  apoio::Conexao con;
};

TEST_F(ColunasDeConjuntos, CadaColunaGuardaEmSeuConjunto) {
  struct Caso {
    const char16_t* coluna;
    std::u16string valor;
    const char16_t* erro;  // empty: the value is stored and read back
    int octetos;           // bytes stored, for a VARCHAR that took it
  };
  // CHAR and VARCHAR lengths count characters, not bytes. So five emoji fit UV's VARCHAR(5) as 20
  // bytes, while a sixth character is refused. "São" in UTF8 takes 4 bytes because "ã" takes two.
  // An octetos of 0 skips the byte-count check.
  const Caso casos[] = {
      {u"U3", u"ããã", u"", 0},
      {u"U3", u"ãããa", u"Trying to store a string of length 4 into a field that can only contain 3", 0},
      {u"UV", u"São", u"", 4},
      {u"UV", u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600", u"", 20},
      {u"UV", u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600a",
       u"Trying to store a string of length 6 into a field that can only contain 5", 0},
      {u"UV",
       u"a\xD83D"
       u"b",
       u"A coluna T.UV (conjunto de caracteres UTF8) não comporta o caractere U+D83D", 0},
      {u"W", u"€‰“”", u"", 4},
      {u"W", u"Łódź", u"A coluna T.W (conjunto de caracteres WIN1252) não comporta o caractere \"Ł\" (U+0141)", 0},
      {u"N", u"\u0081\u008D\u008F", u"", 3},
      {u"N", u"\U0001F600",
       u"A coluna T.N (conjunto de caracteres NONE) não comporta o caractere \"\U0001F600\" "
       u"(U+1F600)",
       0},
      {u"A", u"ação", u"A coluna T.A (conjunto de caracteres ASCII) não comporta o caractere \"ç\" (U+00E7)", 0},
      {u"I", u"€ã", u"", 2},
      {u"F", u"ção", u"", 5},
      {u"B", u"Łódź \U0001F600 “ação”", u"", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(texto::ParaUtf8(c.coluna) + " " + texto::ParaUtf8(c.valor));
    // Emptied before each case, in the same open transaction, so Le sees only this case's row.
    TIBQuery limpa;
    limpa.SetDatabase(&con.banco);
    limpa.SQL().SetText(u"DELETE FROM T");
    limpa.ExecSQL();
    // The marker is named VALOR: the message names the table and the column
    // the marker meets in the statement text.
    const std::u16string erro = Grava(c.coluna, c.valor);
    if (*c.erro) {
      EXPECT_EQ(erro, c.erro);
      continue;
    }
    ASSERT_EQ(erro, u"");
    // The second column is the stored byte count, compared with octetos below.
    const auto linha = Le(u"SELECT " + std::u16string(c.coluna) + u", OCTET_LENGTH(" + c.coluna + u") FROM T");
    EXPECT_EQ(linha[0], c.valor);
    if (c.octetos) {
      EXPECT_EQ(linha[1], texto::IntParaTexto(c.octetos));
    }
  }
}

// Written into a statement text, a value is quoted for the column it meets:
// as it is for the code page's sets, as UTF-8 bytes with an introducer for a
// UTF-8 one; either way the row holds what the bound value gives.
TEST_F(ColunasDeConjuntos, LiteraisParaAColunaQueEncontram) {
  TIBQuery q;
  q.SetDatabase(&con.banco);
  q.SQL().SetText(u"INSERT INTO T (ID, UV, W, N, I, B) VALUES (:ID, :UV, :W, :N, :I, :B)");
  const std::u16string valores[] = {u"7", u"Sã'o", u"Sã'o", u"Sã'o", u"ab", u"½"};
  // Each parameter is quoted for the column its marker meets. ID and the code-page columns are
  // quoted with a doubled apostrophe, and the UTF8 column and the text blob become hex with an
  // introducer.
  for (int i = 0; i < 6; ++i) q.Params(i).SetAsLiteral(valores[i]);
  const std::vector<std::u16string> literais = q.ParamsComoLiterais();
  const std::vector<std::u16string> esperados = {u"'7'",  u"_UTF8 x'53C3A3276F'", u"'Sã''o'", u"'Sã''o'",
                                                 u"'ab'", u"_UTF8 x'C2BD'"};
  EXPECT_EQ(literais, esperados);
  q.SQL().SetText(u"INSERT INTO T (ID, UV, W, N, I, B) VALUES (" + literais[0] + u", " + literais[1] + u", " +
                  literais[2] + u", " + literais[3] + u", " + literais[4] + u", " + literais[5] + u")");
  q.ExecSQL();
  // The same text is stored in UV and W, but takes 5 bytes in UV (UTF8) and 4 in W (WIN1252).
  EXPECT_EQ(Le(u"SELECT UV, W, N, I, B, OCTET_LENGTH(UV), OCTET_LENGTH(W) FROM T"),
            (std::vector<std::u16string>{u"Sã'o", u"Sã'o", u"Sã'o", u"ab", u"½", u"5", u"4"}));

  // Reused with a new statement, the marker now meets W. The refusal therefore comes from building
  // the literal, before anything reaches the engine.
  q.SQL().SetText(u"SELECT ID FROM T WHERE W = :W");
  q.Params(0).SetAsLiteral(u"Ł");
  std::u16string erro;
  try {
    q.ParamsComoLiterais();
  } catch (const comum::Erro& e) {
    erro = e.Mensagem();
  }
  EXPECT_EQ(erro, u"A coluna T.W (conjunto de caracteres WIN1252) não comporta o caractere \"Ł\" (U+0141)");
}

// Through a connection of character set UTF8 the server sends every text
// column as UTF8, but a NONE one as its bytes, described as NONE: the layer
// reads each by what is described.
TEST_F(ColunasDeConjuntos, ConexaoUtf8LidaPeloQueDescreve) {
  // Three rows with ID 1, each filling one column. MAX ignores the NULLs, so each column yields
  // its only value.
  ASSERT_EQ(Grava(u"UV", u"Łódź"), u"");
  ASSERT_EQ(Grava(u"W", u"€ão"), u"");
  ASSERT_EQ(Grava(u"N", u"o São"), u"");
  // Committed so the second connection, opened next, sees the rows.
  con.transacao.Commit();
  apoio::Conexao utf8;
  // Set before Abre so the attachment itself uses UTF8, unlike con, which has no character set.
  utf8.banco.Params().Add(u"lc_ctype=UTF8");
  utf8.Abre(arquivo);
  TIBQuery q;
  q.SetDatabase(&utf8.banco);
  q.SQL().SetText(u"SELECT MAX(UV), MAX(W), MAX(N) FROM T");
  q.Open();
  EXPECT_EQ(q.Fields(0).AsString(), u"Łódź");
  EXPECT_EQ(q.Fields(1).AsString(), u"€ão");
  EXPECT_EQ(q.Fields(2).AsString(), u"o São");
}

// A column of a multi-byte set the layer does not convert is read as long
// as its bytes are ASCII; others fail, naming the column and the set.
TEST_F(ColunasDeConjuntos, ConjuntoNaoConvertidoRecusadoNaLeitura) {
  // The column is added and filled through separate connections while con stays open. Row 2 is
  // written as raw bytes through an introducer, bypassing the layer.
  apoio::Executa(arquivo, u"ALTER TABLE T ADD J VARCHAR(5) CHARACTER SET SJIS_0208");
  apoio::Executa(arquivo, u"INSERT INTO T (ID, J) VALUES (1, 'abc')");
  apoio::Executa(arquivo, u"INSERT INTO T (ID, J) VALUES (2, _SJIS_0208 x'82A0')");
  // ASCII bytes read back as text. Reading row 2 fails and names only the column, while the write
  // below names the table too.
  EXPECT_EQ(Le(u"SELECT J FROM T WHERE ID = 1")[0], u"abc");
  std::u16string erro;
  try {
    Le(u"SELECT J FROM T WHERE ID = 2");
  } catch (const comum::Erro& e) {
    erro = e.Mensagem();
  }
  EXPECT_EQ(erro, u"A coluna J declara o conjunto de caracteres SJIS_0208, que a conversão não lê");
  EXPECT_EQ(Grava(u"J", u"ã"), u"A coluna T.J declara o conjunto de caracteres SJIS_0208, que a conversão não grava");
}

}  // namespace
