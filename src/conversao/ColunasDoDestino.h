#pragma once
// What the destination's catalogue says about the columns a run writes: in
// which of them an empty value is written as NULL rather than as an empty
// text. A column under a foreign key takes no empty text (no row has that
// key; under a key only NULL means "none"), nor does a column of a type that
// is not text (a number, a date: the engine cannot convert it). Text columns
// without a key keep the empty text.
#include <map>
#include <string>
#include <string_view>
#include <vector>

class TIBDatabase;

class TColunasDoDestino {
 public:
  // The columns of tabela (upper-case names) that take an empty value as
  // NULL, read once per table in the connection's default transaction; the
  // first call is best made before any row of the table is held, since its
  // statement sends what is held (TLoteDeGravacao). Errors reach the caller.
  const std::vector<std::u16string>& VaziasComoNulo(TIBDatabase& banco, const std::u16string& tabela);

 private:
  std::map<std::u16string, std::vector<std::u16string>> porTabela_;
};

// Whether coluna, written as a statement names it ("cliente.CodCidade", a
// blank after it allowed), is one of colunas.
bool EstaEntre(std::u16string_view coluna, const std::vector<std::u16string>& colunas);
