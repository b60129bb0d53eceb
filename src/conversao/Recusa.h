#pragma once
// A row the destination refuses: which errors are the destination refusing a
// row's own values (a date that is no date, a repeated key, a text longer
// than its column, a trigger's exception, a character its column cannot
// hold), told in the operator's words; any other error (a lost connection, a
// lock, an interruption, a fault of the program) is none, and stops a run
// as it always did.
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversao/Relatorio.h"

namespace recusa {

struct Recusa {
  std::u16string tabela;  // the destination table whose write was refused; may be empty
  std::u16string motivo;
};

// Of an error raised while a row was written: the refusal, or nothing.
std::optional<Recusa> DaLinha(const std::exception& erro);
// The same for an error of the statement texto with the values valores (one
// per marker), when the error itself does not carry its statement (it was
// run inside a block).
std::optional<Recusa> DaLinha(const std::exception& erro, std::u16string_view texto,
                              const std::vector<std::u16string>& valores);

// The reason a run gives when it stops at erro: a row's refusal in the words
// of the list of refused rows ("data inválida em CLIENTE.DT_NASCIMENTO:
// "31.02.2020""), any other error in its own text.
std::u16string MotivoDaFalha(const std::exception& erro);
// The same for the run's final message, which names where it stopped as
// that list does: the table, the source row and its code, the destination
// table that refused it ("Clientes, registro 5 (código 5), CLIENTE: data
// inválida em ..."). An error that is no row's refusal is told as it is.
std::u16string MotivoDaFalhaNaLinha(const std::exception& erro, const relatorio::Falha& falha);

}  // namespace recusa
