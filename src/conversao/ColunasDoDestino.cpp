/*
 * Reads from the destination's catalogue which columns of a table take NULL instead of an empty
 * text, and caches the answer per table. It also matches a statement's column name against such a
 * list.
 */
#include "conversao/ColunasDoDestino.h"

#include "banco/IBDatabase.h"
#include "banco/IBQuery.h"
#include "comum/Texto.h"

namespace {

// The catalogue's types that hold text: CHAR, VARCHAR, CSTRING, and a blob
// of the text subtype.
constexpr std::int32_t kChar = 14;
constexpr std::int32_t kVarchar = 37;
constexpr std::int32_t kCstring = 40;
constexpr std::int32_t kBlob = 261;

// Only a blob of subtype 1 counts as text, so a column holding any other blob subtype lands in the
// list.
bool EhTexto(std::int32_t tipo, std::int32_t subtipo) {
  return tipo == kChar || tipo == kVarchar || tipo == kCstring || (tipo == kBlob && subtipo == 1);
}

}  // namespace

const std::vector<std::u16string>& TColunasDoDestino::VaziasComoNulo(TIBDatabase& banco, const std::u16string& tabela) {
  // Upper-casing lets "cliente" and "CLIENTE" share one cache entry and one catalogue query. An
  // unknown table caches an empty list.
  const std::u16string nome = texto::UpperCase(tabela);
  auto achada = porTabela_.find(nome);
  if (achada != porTabela_.end()) return achada->second;
  std::vector<std::u16string> colunas;
  TIBQuery q;
  q.SetDatabase(&banco);
  q.SQL().SetText(
      u"SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
      u"(SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDEX_SEGMENTS S "
      u"ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME WHERE RC.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
      u"AND RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND S.RDB$FIELD_NAME = RF.RDB$FIELD_NAME) "
      u"FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
      u"WHERE RF.RDB$RELATION_NAME = :TABELA");
  q.ParamByName(u"TABELA").SetAsString(nome);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const bool chave = q.Fields(3).AsInteger() > 0;
    if (chave || !EhTexto(q.Fields(1).AsInteger(), q.Fields(2).AsInteger())) {
      // A column under a foreign key is listed whatever its type. Catalogue names come
      // blank-padded, which is why they are trimmed.
      colunas.push_back(texto::Trim(q.Fields(0).AsString()));
    }
  }
  q.Close();
  // The returned reference stays valid as other tables are added, since std::map does not move its
  // elements.
  return porTabela_.emplace(nome, std::move(colunas)).first->second;
}

bool EstaEntre(std::u16string_view coluna, const std::vector<std::u16string>& colunas) {
  const std::size_t ponto = coluna.rfind(u'.');
  // "cliente.CodCidade " becomes "CodCidade" and is matched, ignoring case, against a listed
  // "CODCIDADE".
  std::u16string_view nome = ponto == std::u16string_view::npos ? coluna : coluna.substr(ponto + 1);
  while (!nome.empty() && nome.back() == u' ') nome.remove_suffix(1);
  for (const std::u16string& c : colunas) {
    if (texto::IgualSemCaixa(c, nome)) return true;
  }
  return false;
}
