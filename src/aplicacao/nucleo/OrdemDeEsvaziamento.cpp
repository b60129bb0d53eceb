/*
 * Decides whether a run must empty its destination tables up front instead of one at a time. The
 * ticked tables map to destination table names, the destination's foreign keys between them are
 * read from the system tables, and a topological order puts referencing tables first. When that
 * order differs from the run's own, every table is deleted in it at once, committed outside dry
 * runs, and recorded in the rodada for the later conversions.
 */
#include "aplicacao/nucleo/OrdemDeEsvaziamento.h"

#include <algorithm>

#include "banco/IBQuery.h"
#include "banco/IBTransaction.h"
#include "comum/Texto.h"

namespace esvaziamento {

namespace {

bool Contem(const std::vector<std::u16string>& v, const std::u16string& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// The foreign keys of the destination between two different tables of
// tabelas. System table names are CHAR and come padded.
std::vector<Chave> ChavesEntre(TIBDatabase& destino, const std::vector<std::u16string>& tabelas) {
  TIBQuery q;
  q.SetDatabase(&destino);
  q.SQL().SetText(
      u"SELECT FK.RDB$RELATION_NAME, PK.RDB$RELATION_NAME FROM RDB$RELATION_CONSTRAINTS FK "
      u"JOIN RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = FK.RDB$CONSTRAINT_NAME "
      u"JOIN RDB$RELATION_CONSTRAINTS PK ON PK.RDB$CONSTRAINT_NAME = REF.RDB$CONST_NAME_UQ "
      u"WHERE FK.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'");
  q.Open();
  std::vector<Chave> chaves;
  for (; !q.Eof(); q.Next()) {
    // Trimmed because the system tables store names as padded CHAR, which would otherwise never
    // equal "CLIENTE".
    Chave c{texto::Trim(q.Fields(0).AsString()), texto::Trim(q.Fields(1).AsString())};
    // Self-references and keys to tables outside the run are dropped, since they never constrain
    // the order among these tables.
    if (c.tabela != c.referenciada && Contem(tabelas, c.tabela) && Contem(tabelas, c.referenciada)) {
      chaves.push_back(std::move(c));
    }
  }
  q.Close();
  return chaves;
}

// The name the report gives the ticked table that empties tabela.
std::u16string TabelaDaRodada(const std::u16string& tabela) {
  // CLIENTE and COMPCLIE both map to "Clientes", as does any other name.
  if (tabela == u"CIDADES") return u"Cidades";
  if (tabela == u"FORNECE") return u"Fornecedores";
  return u"Clientes";
}

}  // namespace

std::vector<std::u16string> TabelasEsvaziadas(const verificacao::Tabelas& tabelas) {
  std::vector<std::u16string> t;
  if (tabelas.cidades) t.push_back(u"CIDADES");
  if (tabelas.clientes) {
    t.push_back(u"CLIENTE");
    t.push_back(u"COMPCLIE");
  }
  if (tabelas.fornecedores) t.push_back(u"FORNECE");
  return t;
}

std::vector<std::u16string> OrdemDasChaves(const std::vector<std::u16string>& tabelas,
                                           const std::vector<Chave>& chaves) {
  std::vector<std::u16string> restantes = tabelas;
  std::vector<std::u16string> ordem;
  // Each pass removes one table, so the loop ends after tabelas.size() passes. Example: run order
  // CIDADES, CLIENTE with a key CLIENTE→CIDADES; CIDADES is referenced by the remaining CLIENTE,
  // so CLIENTE comes first, giving CLIENTE, CIDADES.
  while (!restantes.empty()) {
    // The first table, in the run's order, that no remaining table references.
    auto livre = std::find_if(restantes.begin(), restantes.end(), [&](const std::u16string& t) {
      return std::none_of(chaves.begin(), chaves.end(), [&](const Chave& c) {
        return c.referenciada == t && c.tabela != t && Contem(restantes, c.tabela);
      });
    });
    // A cycle of keys: the first that references another of them goes, and
    // the engine says whether its rows may.
    if (livre == restantes.end()) {
      // When no table is free, every remaining one is referenced by a remaining table, so some
      // remaining table references another and this search never ends at end().
      livre = std::find_if(restantes.begin(), restantes.end(), [&](const std::u16string& t) {
        return std::any_of(chaves.begin(), chaves.end(),
                           [&](const Chave& c) { return c.tabela == t && Contem(restantes, c.referenciada); });
      });
    }
    ordem.push_back(*livre);
    restantes.erase(livre);
  }
  return ordem;
}

void EsvaziaNoInicioSeAsChavesPedem(TRodada& rodada, TIBDatabase& destino, const verificacao::Tabelas& tabelas) {
  const std::vector<std::u16string> esvaziadas = TabelasEsvaziadas(tabelas);
  // With fewer than two tables nothing can block another, so there is nothing to reorder.
  if (esvaziadas.size() < 2) return;
  const std::vector<std::u16string> ordem = OrdemDasChaves(esvaziadas, ChavesEntre(destino, esvaziadas));
  // When the run's own order already suits every key, each conversion empties its own table as
  // usual.
  if (ordem == esvaziadas) return;

  TIBQuery q;
  q.SetDatabase(&destino);
  for (const std::u16string& tabela : ordem) {
    // The table names come from TabelasEsvaziadas's fixed list.
    q.SQL().SetText(u"DELETE FROM " + tabela);
    q.ExecSQL();
  }
  // In a dry run the deletions stay uncommitted in the default transaction and no event is
  // counted, yet the tables are still marked as emptied.
  if (!rodada.opcoes.simulacao) {
    destino.DefaultTransaction()->Commit();
    std::vector<std::u16string> daRodada;
    for (const std::u16string& tabela : ordem) {
      // Keeps each report name once, in order; CLIENTE and COMPCLIE give a single "Clientes".
      if (!Contem(daRodada, TabelaDaRodada(tabela))) daRodada.push_back(TabelaDaRodada(tabela));
    }
    rodada.Conta(eventos::EsvaziadasNoInicio{std::move(daRodada)});
  }
  rodada.esvaziadasNoInicio.insert(ordem.begin(), ordem.end());
}

}  // namespace esvaziamento
