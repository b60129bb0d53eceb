#pragma once
// TIBBloco: statements run together as one EXECUTE BLOCK, so that the rows of
// many statements travel to the server in one message and run in one
// statement. The block has places, each holding the same statements (texts
// with named markers) with markers of its own; a place runs when it is given
// values, the places in order. Every marker of the block is declared as the
// server describes the statement's own marker, and the block is used only
// when the server describes it back so, so a value reaches its column as
// through the statement alone. A block that fails is undone as a whole by
// the engine, like any statement.
#include <optional>
#include <string>
#include <vector>

#include "banco/IBErro.h"
#include "banco/IBQuery.h"
#include "banco/SemCopia.h"

class TIBDatabase;

class TIBBloco : private banco::SemCopia {
 public:
  // Prepares the block of `lugares` places of the statements `textos`, in the
  // connection's default transaction. Raises the server's error, or
  // EIBClientError when a marker's type cannot be declared or the block's
  // markers are not described as the statements' own.
  TIBBloco(TIBDatabase* banco, std::vector<std::u16string> textos, int lugares);

  int Lugares() const { return lugares_; }
  std::size_t Comandos() const { return textos_.size(); }

  // Runs the block: valores[k] holds the values of statement k % Comandos()
  // of place k / Comandos(), one per marker in the text's order; places
  // beyond valores do not run. Raises the server's error.
  void Executa(const std::vector<const std::vector<TParam>*>& valores);

  // Of an error raised by Executa, the place and the statement the engine
  // was running; nothing when it ran none (a value refused as it was bound,
  // for one, which is refused before the block starts).
  struct Posicao {
    int lugar = 0;
    std::size_t comando = 0;
  };
  std::optional<Posicao> Onde(const EIBError& erro) const;

 private:
  std::vector<std::u16string> textos_;
  int lugares_;
  TIBQuery query_;
  // Of the statements of every place in order: the block's line where each starts.
  std::vector<int> linhas_;
  // The markers of a place: the place's switch, then its statements' markers.
  std::vector<std::size_t> marcadoresPorComando_;
  std::size_t marcadoresPorLugar_ = 0;
};
