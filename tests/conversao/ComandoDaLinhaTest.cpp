// A statement's markers and its values stay paired however its text was
// built: in the order of its markers (taken as it is) or in any other
// (numbered again), with quoted text, comments and other markers left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comum/Texto.h"
#include "conversao/ComandoDaLinha.h"

namespace {

// Tests how TValoresDoComando hands out markers for text, number and NULL values, and how Comando
// turns the finished text into a TComandoDaLinha. The markers are renumbered :V1, :V2 and so on in
// the order they appear in the text, and the values are put in that same order. Valores flattens a
// command's values to strings, with NULL as "<null>", so each case reduces to a text and a value
// list. The cases are checked against a table of expected results. They cover markers in order,
// reversed, repeated, beside a marker of another name, and look-alikes inside quotes and comments.
std::vector<std::u16string> Valores(const TComandoDaLinha& c) {
  std::vector<std::u16string> v;
  for (const TParam& p : c.valores) v.push_back(p.IsNull() ? u"<null>" : p.AsString());
  return v;
}

TEST(ComandoDaLinha, MarcadoresEValoresFicamPareados) {
  struct Caso {
    const char* nome;
    std::u16string texto;
    std::vector<std::u16string> valores;
  };
  std::vector<Caso> casos;
  {
    TValoresDoComando V(true);
    const std::u16string a = V.Texto(u"a");
    const std::u16string b = V.Numero(u"2");
    const std::u16string n = V.Nulo();
    TComandoDaLinha c = std::move(V).Comando(u"INSERT INTO T (A, B, C) VALUES (" + a + u", " + b + u", " + n + u")");
    casos.push_back({"em ordem", c.texto, Valores(c)});
    // escritas has one entry per value, in marker order: Aspas for Texto, Numero for Numero and
    // Nulo for Nulo.
    EXPECT_EQ(c.escritas, (std::vector<TComandoDaLinha::Escrita>{TComandoDaLinha::Escrita::Aspas,
                                                                  TComandoDaLinha::Escrita::Numero,
                                                                  TComandoDaLinha::Escrita::Nulo}));
  }
  {
    TValoresDoComando V(true);
    const std::u16string a = V.Texto(u"a");
    const std::u16string b = V.Texto(u"b");
    // b is used before a in the text, so b becomes :V1 and the values come out as b, a.
    TComandoDaLinha c = std::move(V).Comando(u"SELECT 1 FROM T WHERE B = " + b + u" AND A = " + a);
    casos.push_back({"fora de ordem", c.texto, Valores(c)});
  }
  {
    TValoresDoComando V(true);
    const std::u16string a = V.Texto(u"a");
    // Using the same marker twice gives two markers, :V1 and :V2, each carrying "a". :CHAVE is not
    // one of the setter's markers, so it stays as written and gets no value.
    TComandoDaLinha c = std::move(V).Comando(u"UPDATE T SET A = " + a + u", B = " + a + u" WHERE K = :CHAVE");
    casos.push_back({"repetido e de outro nome", c.texto, Valores(c)});
  }
  {
    TValoresDoComando V(true);
    const std::u16string a = V.Texto(u"a");
    const std::u16string b = V.Texto(u"b");
    // The ':V1' inside quotes and the :V2 and :V1 inside comments are left unchanged. Only the two
    // real markers are numbered, with b first.
    TComandoDaLinha c =
        std::move(V).Comando(u"SELECT ':V1' FROM T -- :V2\nWHERE A = " + b + u" /* :V1 */ AND B = " + a);
    casos.push_back({"entre aspas e comentarios", c.texto, Valores(c)});
  }
  const std::vector<Caso> esperados = {
      {"em ordem", u"INSERT INTO T (A, B, C) VALUES (:V1, :V2, :V3)", {u"a", u"2", u"<null>"}},
      {"fora de ordem", u"SELECT 1 FROM T WHERE B = :V1 AND A = :V2", {u"b", u"a"}},
      {"repetido e de outro nome", u"UPDATE T SET A = :V1, B = :V2 WHERE K = :CHAVE", {u"a", u"a"}},
      {"entre aspas e comentarios", u"SELECT ':V1' FROM T -- :V2\nWHERE A = :V1 /* :V1 */ AND B = :V2", {u"b", u"a"}},
  };
  ASSERT_EQ(casos.size(), esperados.size());
  for (std::size_t i = 0; i < casos.size(); ++i) {
    SCOPED_TRACE(casos[i].nome);
    EXPECT_EQ(texto::ParaUtf8(casos[i].texto), texto::ParaUtf8(esperados[i].texto));
    EXPECT_EQ(casos[i].valores, esperados[i].valores);
  }
}

}  // namespace
