/*
 * Joins statements into one EXECUTE BLOCK. The constructor prepares each statement alone to learn
 * its markers. It then writes the block text: each place gets a SMALLINT switch marker and its own
 * copy of every marker, declared with the type it was described with. The constructor records the
 * line where each copied statement starts, prepares the block and checks that the server describes
 * its markers back the same way. Executa binds the switches and values place by place. Onde maps
 * the line named in an engine error back to a place and a statement through those recorded lines.
 */
#include "banco/IBBloco.h"

#include <ibase.h>

#include <map>
#include <utility>

#include "banco/Comando.h"
#include "banco/IBDatabase.h"
#include "banco/IBErro.h"
#include "comum/Texto.h"
#include "comum/TrechoSql.h"

namespace {

// What a CHAR or VARCHAR declaration needs: the set's name, the collation's name and the bytes one
// character takes.
struct Colacao {
  std::u16string conjunto;
  std::u16string nome;
  int bytesPorCaractere = 1;
};

// Character sets and collations by the number the server describes a text
// marker with: the set in the low byte, the collation above it.
std::map<int, Colacao> Colacoes(TIBDatabase* banco) {
  TIBQuery q;
  q.SetDatabase(banco);
  q.SQL().SetText(
      u"SELECT C.RDB$CHARACTER_SET_ID, C.RDB$COLLATION_ID, C.RDB$COLLATION_NAME, S.RDB$CHARACTER_SET_NAME, "
      u"S.RDB$BYTES_PER_CHARACTER FROM RDB$COLLATIONS C JOIN RDB$CHARACTER_SETS S "
      u"ON S.RDB$CHARACTER_SET_ID = C.RDB$CHARACTER_SET_ID");
  q.Open();
  std::map<int, Colacao> colacoes;
  for (; !q.Eof(); q.Next()) {
    // The key takes the marker subtype's layout: set 4 with collation 1 gives 4 | 256 = 260.
    const int numero = q.Fields(0).AsInteger() | (q.Fields(1).AsInteger() << 8);
    // The catalog's names are trimmed of padding blanks. A null byte count is read as 1.
    colacoes[numero] = Colacao{texto::Trim(q.Fields(3).AsString()), texto::Trim(q.Fields(2).AsString()),
                               q.Fields(4).IsNull() ? 1 : q.Fields(4).AsInteger()};
  }
  q.Close();
  return colacoes;
}

std::u16string Numero(int n) { return texto::IntParaTexto(n); }

// The type a block's variable is declared with to be described as the
// marker m; nothing for a type this does not declare.
std::optional<std::u16string> Declaracao(const banco::Coluna& m, int dialeto, const std::map<int, Colacao>& colacoes) {
  // A plain integer keeps its own type. A scaled one, or one of nonzero subtype, becomes DECIMAL
  // when the subtype is 2 and NUMERIC otherwise, with the type's fixed precision: INTEGER with
  // scale -2 gives NUMERIC(9, 2).
  auto escalado = [&](const char16_t* inteiro, int precisao) -> std::u16string {
    if (m.escala == 0 && m.subtipo == 0) return inteiro;
    const std::u16string tipo = m.subtipo == 2 ? u"DECIMAL(" : u"NUMERIC(";
    return tipo + Numero(precisao) + u", " + Numero(-m.escala) + u")";
  };
  switch (m.tipo) {
    case SQL_TEXT:
    case SQL_VARYING: {
      const auto c = colacoes.find(m.subtipo);
      // A subtype the catalog does not list, or one whose byte count is below 1, is not declared;
      // this also keeps the division below from using zero.
      if (c == colacoes.end() || c->second.bytesPorCaractere < 1) return std::nullopt;
      std::u16string d = m.tipo == SQL_TEXT ? u"CHAR(" : u"VARCHAR(";
      // The described length is in bytes: 40 bytes of a set of 4 bytes per character give
      // VARCHAR(10).
      d += Numero(m.comprimento / c->second.bytesPorCaractere) + u") CHARACTER SET " + c->second.conjunto;
      // A collation is named only when the high byte is nonzero.
      if (m.subtipo >> 8) d += u" COLLATE " + c->second.nome;
      return d;
    }
    case SQL_SHORT:
      return escalado(u"SMALLINT", 4);
    case SQL_LONG:
      return escalado(u"INTEGER", 9);
    case SQL_INT64:
      return escalado(u"BIGINT", 18);
    case SQL_FLOAT:
      if (m.escala != 0) return std::nullopt;
      return u"FLOAT";
    case SQL_DOUBLE:
      // A dialect 1 NUMERIC wider than nine digits is kept as a double.
      if (m.escala != 0)
        return dialeto < 3 ? u"NUMERIC(15, " + Numero(-m.escala) + u")" : std::optional<std::u16string>();
      return u"DOUBLE PRECISION";
    case SQL_TIMESTAMP:
      return dialeto < 3 ? u"DATE" : u"TIMESTAMP";
    case SQL_TYPE_DATE:
      return u"DATE";
    case SQL_TYPE_TIME:
      return u"TIME";
#ifdef SQL_BOOLEAN
    case SQL_BOOLEAN:
      return u"BOOLEAN";
#endif
    default:
      return std::nullopt;
  }
}

// The four described features a block marker must repeat for a value to reach its column
// unchanged.
bool Igual(const banco::Coluna& a, const banco::Coluna& b) {
  return a.tipo == b.tipo && a.escala == b.escala && a.subtipo == b.subtipo && a.comprimento == b.comprimento;
}

// A statement with n newlines spans n + 1 lines of the block.
int Linhas(const std::u16string& s) {
  int n = 0;
  for (char16_t c : s) n += c == u'\n';
  return n;
}

}  // namespace

TIBBloco::TIBBloco(TIBDatabase* banco, std::vector<std::u16string> textos, int lugares)
    : textos_(std::move(textos)), lugares_(lugares) {
  if (textos_.empty() || lugares_ < 1) throw EIBClientError(u"Empty block");
  std::vector<std::vector<banco::Coluna>> marcadores;
  bool temTexto = false;
  for (const std::u16string& t : textos_) {
    TIBQuery q;
    q.SetDatabase(banco);
    q.SQL().SetText(t);
    marcadores.push_back(q.MarcadoresDescritos());
    // The collations are queried only when some marker is text.
    for (const banco::Coluna& m : marcadores.back()) temTexto |= m.tipo == SQL_TEXT || m.tipo == SQL_VARYING;
    marcadoresPorComando_.push_back(marcadores.back().size());
    marcadoresPorLugar_ += marcadores.back().size();
  }
  // The per-place count includes the switch, which comes first in each place.
  ++marcadoresPorLugar_;  // the place's switch
  const std::map<int, Colacao> colacoes = temTexto ? Colacoes(banco) : std::map<int, Colacao>{};

  // The declarations on the first line, then one line per statement.
  std::u16string declaracoes;
  std::u16string corpo;
  int linha = 4;  // the line after "BEGIN"
  for (int lugar = 0; lugar < lugares_; ++lugar) {
    // Markers are numbered across the place's statements: P1_0, P1_1 and so on for place 1.
    const std::u16string prefixo = u"P" + Numero(lugar) + u"_";
    if (lugar > 0) declaracoes += u", ";
    declaracoes += u"L" + Numero(lugar) + u" SMALLINT = ?";
    corpo += u"IF (L" + Numero(lugar) + u" = 1) THEN BEGIN\n";
    ++linha;  // the statements start on the next line
    std::size_t indice = 0;
    for (std::size_t c = 0; c < textos_.size(); ++c) {
      for (const banco::Coluna& m : marcadores[c]) {
        const auto d = Declaracao(m, banco->SQLDialect(), colacoes);
        if (!d) throw EIBClientError(u"A marker's type cannot be declared in a block");
        declaracoes += u", " + prefixo + Numero(static_cast<int>(indice++)) + u" " + *d + u" = ?";
      }
      const std::size_t primeiro = indice - marcadores[c].size();
      // k counts within the statement: after a statement with 2 markers, primeiro is 2, so the
      // next statement's marker k = 1 becomes :P0_3.
      std::u16string comando = sql::TrocaMarcadores(textos_[c], [&](std::size_t k, std::u16string_view) {
        return u":" + prefixo + Numero(static_cast<int>(primeiro + k));
      });
      linhas_.push_back(linha);
      linha += Linhas(comando) + 1;
      corpo += comando + u";\n";
    }
    corpo += u"END\n";
    // The place's END takes a line of its own.
    ++linha;
  }
  query_.SetDatabase(banco);
  query_.SetParamCheck(false);
  query_.SQL().SetText(u"EXECUTE BLOCK (" + declaracoes + u")\nAS\nBEGIN\n" + corpo + u"END");

  const std::vector<banco::Coluna>& doBloco = query_.MarcadoresDescritos();
  bool iguais = doBloco.size() == static_cast<std::size_t>(lugares_) * marcadoresPorLugar_;
  for (std::size_t i = 0; iguais && i < doBloco.size(); ++i) {
    // Position 0 of each place is its switch, which must come back as SMALLINT.
    const std::size_t noLugar = i % marcadoresPorLugar_;
    if (noLugar == 0) {
      iguais = doBloco[i].tipo == SQL_SHORT;
      continue;
    }
    std::size_t k = noLugar - 1;
    std::size_t c = 0;
    while (k >= marcadores[c].size()) k -= marcadores[c++].size();
    iguais = Igual(doBloco[i], marcadores[c][k]);
  }
  if (!iguais) throw EIBClientError(u"The block's markers are not described as the statements' own");
}

void TIBBloco::Executa(const std::vector<const std::vector<TParam>*>& valores) {
  const std::size_t comandos = textos_.size();
  // With 2 statements and 3 places, 4 value lists run places 0 and 1, while 5 lists, or more than
  // 6, are refused.
  if (valores.size() % comandos != 0 || valores.size() / comandos > static_cast<std::size_t>(lugares_)) {
    throw EIBClientError(u"Values for a block that has no room for them");
  }
  std::size_t p = 0;
  for (int lugar = 0; lugar < lugares_; ++lugar) {
    const bool roda = static_cast<std::size_t>(lugar) * comandos < valores.size();
    if (roda) {
      // A switch of 1 runs the place. A cleared switch fails the IF test, so the place is skipped.
      query_.Params(static_cast<int>(p++)).SetAsLiteral(u"1");
    } else {
      query_.Params(static_cast<int>(p++)).Clear();
    }
    for (std::size_t c = 0; c < comandos; ++c) {
      const std::vector<TParam>* v = roda ? valores[static_cast<std::size_t>(lugar) * comandos + c] : nullptr;
      // A list of the wrong size is refused before anything is sent.
      if (v && v->size() != marcadoresPorComando_[c]) throw EIBClientError(u"Values for a block that do not fit it");
      for (std::size_t k = 0; k < marcadoresPorComando_[c]; ++k) {
        if (v) {
          query_.Params(static_cast<int>(p++)).AssignValue((*v)[k]);
        } else {
          // Markers of places that do not run are cleared, so no value bound by an earlier run
          // stays behind.
          query_.Params(static_cast<int>(p++)).Clear();
        }
      }
    }
  }
  query_.ExecSQL();
}

std::optional<TIBBloco::Posicao> TIBBloco::Onde(const EIBError& erro) const {
  const int linha = erro.LinhaDoBloco();
  // No line, or a line before the first statement (the declarations), belongs to no statement.
  if (linha < 1 || linhas_.empty() || linha < linhas_.front()) return std::nullopt;
  std::size_t i = 0;
  while (i + 1 < linhas_.size() && linhas_[i + 1] <= linha) ++i;
  // i counts statements across places: with 2 statements, i = 3 is place 1, statement 1.
  return Posicao{static_cast<int>(i / textos_.size()), i % textos_.size()};
}
