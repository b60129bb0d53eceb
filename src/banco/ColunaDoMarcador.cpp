/*
 * Finds, for messages, the table a statement works on and the column a given parameter marker
 * meets, by reading the statement text alone. Partes splits the text into names, markers,
 * one-character signs and placeholders for quoted parts; Tabela reads the table from that list and
 * reports where an insert's column list opens. ColunaDoMarcador locates the marker, then tries
 * "name = marker" and, for an insert, the marker's place in VALUES.
 */
#include "banco/ColunaDoMarcador.h"

#include <vector>

#include "comum/Texto.h"
#include "comum/TrechoSql.h"

namespace banco {

namespace {

enum class Tipo { Nome, Marcador, Sinal, Outro };

struct Parte {
  Tipo tipo;
  std::u16string texto;  // a name in upper case, without its qualifier
};

bool EhLetra(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool EhDoNome(char16_t c) { return EhLetra(c) || (c >= u'0' && c <= u'9') || c == u'$'; }

// Whitespace and comments leave no part, and a qualified name keeps only its last piece in upper
// case, so "t.Nome" gives NOME.
std::vector<Parte> Partes(std::u16string_view sql) {
  std::vector<Parte> partes;
  std::size_t i = 0;
  while (i < sql.size()) {
    const char16_t c = sql[i];
    const std::size_t fim = sql::FimDoTrecho(sql, i);
    if (fim > i) {
      // Quoted text or a comment; a double-quoted name is left unnamed.
      if (c == u'\'' || c == u'"') partes.push_back({Tipo::Outro, {}});
      i = fim;
    } else if (c <= u' ') {
      ++i;
    } else if (EhLetra(c)) {
      std::size_t j = i;
      while (j < sql.size() && (EhDoNome(sql[j]) || sql[j] == u'.')) ++j;
      std::u16string nome = texto::UpperCase(sql.substr(i, j - i));
      const std::size_t ponto = nome.rfind(u'.');
      if (ponto != std::u16string::npos) nome.erase(0, ponto + 1);
      partes.push_back({Tipo::Nome, nome});
      i = j;
    } else if (c == u'?' || (c == u':' && i + 1 < sql.size() && EhLetra(sql[i + 1]))) {
      std::size_t j = i + 1;
      while (c == u':' && j < sql.size() && EhDoNome(sql[j])) ++j;
      partes.push_back({Tipo::Marcador, std::u16string(sql.substr(i, j - i))});
      i = j;
    } else {
      // Each other character is its own sign, so "b <= :y" has "<" before "=" and finds no column.
      partes.push_back({Tipo::Sinal, std::u16string(1, c)});
      ++i;
    }
  }
  return partes;
}

// Never matches markers or quoted parts, and names are stored upper case, so texto must be upper
// case to match a keyword.
bool E(const std::vector<Parte>& p, std::size_t i, const char16_t* texto) {
  return i < p.size() && (p[i].tipo == Tipo::Nome || p[i].tipo == Tipo::Sinal) && p[i].texto == texto;
}

// The table the statement inserts into, updates or reads first; colunas
// gets the place of an insert's column list.
std::u16string Tabela(const std::vector<Parte>& p, std::size_t& colunas) {
  // colunas is set only when "(" follows the table; otherwise it keeps the caller's p.size(),
  // meaning no column list.
  if (E(p, 0, u"INSERT") && E(p, 1, u"INTO") && p.size() > 2 && p[2].tipo == Tipo::Nome) {
    if (E(p, 3, u"(")) colunas = 3;
    return p[2].texto;
  }
  if (E(p, 0, u"UPDATE") && p.size() > 1 && p[1].tipo == Tipo::Nome) return p[1].texto;
  // "DELETE FROM T" gives T; "FROM (" is passed over for a later FROM.
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    if (E(p, i, u"FROM") && p[i + 1].tipo == Tipo::Nome) return p[i + 1].texto;
  }
  return {};
}

}  // namespace

std::u16string TabelaDoComando(std::u16string_view sql) {
  const std::vector<Parte> p = Partes(sql);
  std::size_t colunas = p.size();
  return Tabela(p, colunas);
}

std::u16string ColunaDoMarcador(std::u16string_view sql, int indice) {
  const std::vector<Parte> p = Partes(sql);
  std::size_t m = p.size();
  // A negative indice or one past the last marker leaves m at p.size(), giving empty.
  for (std::size_t i = 0, n = 0; i < p.size(); ++i) {
    if (p[i].tipo != Tipo::Marcador) continue;
    if (static_cast<int>(n++) == indice) {
      m = i;
      break;
    }
  }
  if (m == p.size()) return {};

  std::size_t colunas = p.size();  // the "(" of an insert's column list
  const std::u16string tabela = Tabela(p, colunas);

  std::u16string coluna;
  // Covers "SET B = :y" and "WHERE ID = ?"; this wins over the column-list position.
  if (m >= 2 && E(p, m - 1, u"=") && p[m - 2].tipo == Tipo::Nome) coluna = p[m - 2].texto;
  if (colunas < p.size() && coluna.empty()) {
    // The names of the column list, then the items of VALUES (...) at its level.
    std::vector<std::u16string> nomes;
    std::size_t i = colunas + 1;
    for (; i < p.size() && !E(p, i, u")"); ++i) {
      if (p[i].tipo == Tipo::Nome) nomes.push_back(p[i].texto);
    }
    // i is the ")" closing the column list; VALUES must follow at once.
    if (E(p, i + 1, u"VALUES") && E(p, i + 2, u"(")) {
      int nivel = 0;
      std::size_t item = 0;
      // nivel drops to -1 at the ")" closing VALUES, ending the loop; commas inside nested
      // parentheses do not advance item.
      for (std::size_t j = i + 3; j < p.size() && nivel >= 0; ++j) {
        if (E(p, j, u"(")) ++nivel;
        if (E(p, j, u")")) --nivel;
        if (nivel == 0 && E(p, j, u",")) ++item;
        // The marker must stand alone as an item, so ":x + 1" meets no column.
        const bool sozinho = (E(p, j - 1, u"(") || E(p, j - 1, u",")) && (E(p, j + 1, u",") || E(p, j + 1, u")"));
        if (j == m && nivel == 0 && sozinho && item < nomes.size()) coluna = nomes[item];
      }
    }
  }
  if (coluna.empty()) return {};
  // "INSERT INTO T (A, B) VALUES (:x, :y)" with indice 1: item is 1 at ":y", so the result is
  // "T.B".
  return tabela.empty() ? coluna : tabela + u"." + coluna;
}

}  // namespace banco
