// Statements run together as one EXECUTE BLOCK, against real database files: a block writes what its
// statements write alone, for every type it declares, in both dialects; an
// error names the statement and place the engine was running and reads as
// that statement's own; a value refused as it is bound runs nothing; a block
// longer than a statement's length field can say still runs.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apoio/BancosTeste.h"
#include "banco/IBBloco.h"
#include "banco/IBErro.h"
#include "comum/Texto.h"

namespace {

using Linhas = std::vector<std::vector<std::u16string>>;

std::vector<TParam> Valores(const std::vector<const char16_t*>& textos) {
  std::vector<TParam> v;
  for (const char16_t* t : textos) {
    TParam p(u"");
    if (t) p.SetAsLiteral(t);
    v.push_back(p);
  }
  return v;
}

void Sozinho(TIBDatabase& banco, const std::u16string& texto, const std::vector<TParam>& valores) {
  TIBQuery q;
  q.SetDatabase(&banco);
  q.SQL().SetText(texto);
  for (std::size_t i = 0; i < valores.size(); ++i) q.Params(static_cast<int>(i)).AssignValue(valores[i]);
  q.ExecSQL();
}

Linhas Le(TIBDatabase& banco, const std::u16string& sql) {
  TIBQuery q;
  q.SetDatabase(&banco);
  q.SQL().SetText(sql);
  q.Open();
  Linhas linhas;
  for (; !q.Eof(); q.Next()) {
    linhas.emplace_back();
    for (int i = 0; i < q.FieldCount(); ++i) linhas.back().push_back(q.Fields(i).AsString());
  }
  return linhas;
}

struct Tipos {
  int dialeto;
  const char16_t* colunas;  // of T, after ORIGEM VARCHAR(10)
  const char16_t* lista;    // the columns given values
  std::vector<const char16_t*> valores;
  const char16_t* leitura;  // the columns read back, exactly
};

class BlocoPorTipos : public ::testing::TestWithParam<Tipos> {};

// The same values, written by the statement alone and by the block, come out
// the same, byte for byte.
TEST_P(BlocoPorTipos, EscreveOQueOComandoSozinhoEscreve) {
  const Tipos& t = GetParam();
  apoio::PastaTemporaria pasta;
  const auto arquivo = pasta.Caminho() / "TIPOS.FB";
  apoio::CriaBanco(arquivo, t.dialeto);
  apoio::Executa(arquivo, std::u16string(u"CREATE TABLE T (ORIGEM VARCHAR(10), ") + t.colunas + u")");
  apoio::Conexao con;
  con.Abre(arquivo);

  std::u16string marcadores;
  for (std::size_t i = 0; i < t.valores.size(); ++i) marcadores += u", :M" + texto::IntParaTexto(i);
  const std::u16string insercao =
      std::u16string(u"INSERT INTO T (ORIGEM, ") + t.lista + u") VALUES (:QUEM" + marcadores + u")";
  std::vector<TParam> sozinho = Valores(t.valores);
  sozinho.insert(sozinho.begin(), Valores({u"sozinho"})[0]);
  Sozinho(con.banco, insercao, sozinho);

  TIBBloco bloco(&con.banco, {insercao}, 3);
  std::vector<TParam> noBloco = Valores(t.valores);
  noBloco.insert(noBloco.begin(), Valores({u"bloco"})[0]);
  bloco.Executa({&noBloco});

  const Linhas linhas = Le(con.banco, std::u16string(u"SELECT ORIGEM, ") + t.leitura + u" FROM T ORDER BY ORIGEM");
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0][0], u"bloco");
  for (std::size_t i = 1; i < linhas[0].size(); ++i) {
    EXPECT_EQ(texto::ParaUtf8(linhas[0][i]), texto::ParaUtf8(linhas[1][i])) << "column " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialetos, BlocoPorTipos,
    ::testing::Values(
        Tipos{1,
              u"A VARCHAR(60) CHARACTER SET WIN1252 COLLATE WIN_PTBR, B CHAR(3), C VARCHAR(8) CHARACTER SET UTF8, "
              u"N NUMERIC(9,2), G NUMERIC(15,2), F DOUBLE PRECISION, D DATE, I INTEGER, S SMALLINT, V VARCHAR(5)",
              u"A, B, C, N, G, F, D, I, S, V",
              {u"Ação 'x'", u"N", u"abc", u"12.345", u"1234567.895", u"0.1", u"25.03.2010 13:14:15", u"-7", u"3",
               nullptr},
              u"CAST(A AS VARCHAR(60) CHARACTER SET OCTETS), B, CAST(C AS VARCHAR(32) CHARACTER SET OCTETS), "
              u"CAST(N AS VARCHAR(30)), CAST(G AS VARCHAR(40)), CAST(F AS VARCHAR(40)), CAST(D AS VARCHAR(40)), I, "
              u"S, COALESCE(V, 'nulo')"},
        Tipos{3,
              u"T TIMESTAMP, D DATE, H TIME, B BIGINT, N NUMERIC(18,4), L BOOLEAN, E DECIMAL(4,1)",
              u"T, D, H, B, N, L, E",
              {u"2010-03-25 13:14:15.1234", u"2010-03-25", u"13:14:15", u"9007199254740993", u"-12345678901234.5678",
               u"true", u"-99.9"},
              u"CAST(T AS VARCHAR(40)), CAST(D AS VARCHAR(20)), CAST(H AS VARCHAR(20)), CAST(B AS VARCHAR(30)), "
              u"CAST(N AS VARCHAR(30)), CAST(L AS VARCHAR(10)), CAST(E AS VARCHAR(10))"}),
    [](const auto& info) { return "Dialeto" + std::to_string(info.param.dialeto); });

class BlocoComFalhas : public ::testing::Test {
 protected:
  void SetUp() override {
    arquivo = pasta.Caminho() / "FALHAS.FB";
    apoio::CriaBanco(arquivo, 1);
    apoio::Executa(arquivo, u"CREATE TABLE A (ID VARCHAR(8) NOT NULL PRIMARY KEY, D DATE)");
    apoio::Executa(arquivo, u"CREATE TABLE B (ID VARCHAR(8), NOTA VARCHAR(20))");
    apoio::Executa(arquivo, u"CREATE EXCEPTION E_NAO 'Nota recusada'");
    apoio::Executa(arquivo,
                   u"CREATE TRIGGER B_RECUSA FOR B BEFORE INSERT AS BEGIN "
                   u"IF (NEW.NOTA = 'recusa') THEN EXCEPTION E_NAO; END");
    con.Abre(arquivo);
  }

  // Runs rows (id, date, note) through a block of 4 places holding the two
  // statements; the error it raised, if any.
  std::optional<EIBError> RodaBloco(TIBBloco& bloco, const std::vector<std::vector<const char16_t*>>& linhas) {
    std::vector<std::vector<TParam>> valores;
    for (const auto& l : linhas) {
      valores.push_back(Valores({l[0], l[1]}));
      valores.push_back(Valores({l[0], l[2]}));
    }
    std::vector<const std::vector<TParam>*> ponteiros;
    for (const auto& v : valores) ponteiros.push_back(&v);
    try {
      bloco.Executa(ponteiros);
    } catch (const EIBError& e) {
      return e;
    }
    return std::nullopt;
  }

  // The error of the row (id, date, note) run alone, after the rows before it.
  std::u16string ErroSozinho(const std::vector<std::vector<const char16_t*>>& linhas) {
    try {
      for (const auto& l : linhas) {
        Sozinho(con.banco, kA, Valores({l[0], l[1]}));
        Sozinho(con.banco, kB, Valores({l[0], l[2]}));
      }
    } catch (const EIBError& e) {
      return e.Mensagem();
    }
    return u"(no error)";
  }

  int Conta(const char16_t* tabela) {
    return std::stoi(texto::ParaUtf8(Le(con.banco, std::u16string(u"SELECT COUNT(*) FROM ") + tabela)[0][0]));
  }

  static constexpr const char16_t* kA = u"INSERT INTO A (ID, D) VALUES (:ID, :D)";
  static constexpr const char16_t* kB = u"INSERT INTO B (ID, NOTA) VALUES (:ID, :NOTA)";
  apoio::PastaTemporaria pasta;
  std::filesystem::path arquivo;
  apoio::Conexao con;
};

// Where the engine stopped, and the error as the statement alone raises it:
// a trigger's exception (its trace keeps the trigger's line) and a repeated
// key, in the second statement of the third place and the first of the
// second. The whole block is undone.
TEST_F(BlocoComFalhas, OErroNomeiaOComandoELeComoOComandoSozinho) {
  TIBBloco bloco(&con.banco, {kA, kB}, 4);
  const std::vector<std::vector<std::vector<const char16_t*>>> casos = {
      {{u"1", u"01.02.2003", u"ok"}, {u"2", nullptr, u"ok"}, {u"3", u"04.05.2006", u"recusa"}, {u"4", nullptr, u"ok"}},
      {{u"1", nullptr, u"ok"}, {u"1", nullptr, u"ok"}, {u"3", nullptr, u"ok"}},
  };
  const TIBBloco::Posicao esperadas[] = {{2, 1}, {1, 0}};
  for (std::size_t c = 0; c < casos.size(); ++c) {
    SCOPED_TRACE(c);
    const auto erro = RodaBloco(bloco, casos[c]);
    ASSERT_TRUE(erro.has_value());
    const auto onde = bloco.Onde(*erro);
    ASSERT_TRUE(onde.has_value()) << texto::ParaUtf8(erro->Mensagem());
    EXPECT_EQ(onde->lugar, esperadas[c].lugar);
    EXPECT_EQ(onde->comando, esperadas[c].comando);
    EXPECT_EQ(Conta(u"A") + Conta(u"B"), 0);
    const std::u16string sozinho = ErroSozinho(casos[c]);
    EXPECT_EQ(texto::ParaUtf8(erro->ForaDoBloco().Mensagem()), texto::ParaUtf8(sozinho));
    EXPECT_NE(erro->Mensagem(), erro->ForaDoBloco().Mensagem());
    EXPECT_EQ(erro->ForaDoBloco().SQLCode(), erro->SQLCode());
    con.transacao.Rollback();
  }
}

// A value the server refuses as it binds it stops the block before anything
// runs: no place is named, nothing is written, and the places that are not
// given values never run.
TEST_F(BlocoComFalhas, ValorRecusadoNaoRodaNada) {
  TIBBloco bloco(&con.banco, {kA, kB}, 4);
  const auto erro = RodaBloco(bloco, {{u"1", u"01.02.2003", u"ok"}, {u"2", u"31.02.2003", u"ok"}});
  ASSERT_TRUE(erro.has_value());
  EXPECT_FALSE(bloco.Onde(*erro).has_value()) << texto::ParaUtf8(erro->Mensagem());
  EXPECT_EQ(erro->LinhaDoBloco(), 0);
  EXPECT_EQ(Conta(u"A"), 0);
  EXPECT_FALSE(RodaBloco(bloco, {{u"7", nullptr, u"ok"}}).has_value());
  EXPECT_EQ(Conta(u"A"), 1);
  EXPECT_EQ(Conta(u"B"), 1);
}

// A statement whose marker the block cannot declare (a blob) is refused when
// the block is made, before anything runs.
TEST_F(BlocoComFalhas, TipoSemDeclaracaoRecusaOBloco) {
  apoio::Executa(arquivo, u"CREATE TABLE C (X BLOB SUB_TYPE 1)");
  EXPECT_THROW(TIBBloco(&con.banco, {u"INSERT INTO C (X) VALUES (:X)"}, 2), EIBClientError);
}

// Many places of a wide statement make a text longer than 64 KB.
TEST_F(BlocoComFalhas, BlocoMaiorQueOComprimentoDeUmTexto) {
  std::u16string colunas;
  std::u16string marcadores;
  for (int i = 0; i < 40; ++i) {
    colunas += std::u16string(i ? u", " : u"") + u"COLUNA_COM_NOME_LONGO_" + texto::IntParaTexto(i) + u" VARCHAR(10)";
    marcadores += std::u16string(i ? u", " : u"") + u":VALOR_COM_NOME_LONGO_" + texto::IntParaTexto(i);
  }
  apoio::Executa(arquivo, u"CREATE TABLE L (" + colunas + u")");
  TIBBloco bloco(&con.banco, {u"INSERT INTO L VALUES (" + marcadores + u")"}, 60);
  std::vector<std::vector<TParam>> valores(60, Valores(std::vector<const char16_t*>(40, u"x")));
  std::vector<const std::vector<TParam>*> ponteiros;
  for (const auto& v : valores) ponteiros.push_back(&v);
  bloco.Executa(ponteiros);
  EXPECT_EQ(Conta(u"L"), 60);
}

}  // namespace
