#pragma once
// The column a parameter marker of a statement text meets, for messages: the
// client library describes a marker's type but not its name.
#include <string>
#include <string_view>

namespace banco {

// "TABELA.COLUNA" for the marker numbered indice (from 0, markers ":NOME" or
// "?" outside quotes and comments): the column at its place in
// "INSERT INTO T (a, b) VALUES (:x, :y)", or the one compared with or set to
// it ("b = :y"); the table is the one the statement inserts into, updates or
// reads first. Only the column when no table is named; empty when the marker
// meets no column.
std::u16string ColunaDoMarcador(std::u16string_view sql, int indice);

// The table a statement inserts into, updates or reads first, in upper case;
// empty when it names none.
std::u16string TabelaDoComando(std::u16string_view sql);

}  // namespace banco
