#pragma once
// TLoteDeGravacao: the rows a table's conversion writes, held and sent to the
// destination together, so that through a server many rows travel in one
// message. The statements of each source row are held as they come; every
// so many source rows, and before any other statement of the destination
// connection runs or its transaction commits, the rows held are sent as one
// block of statements (TIBBloco), in their order. So every other statement
// (a city looked up or created, a commit) finds the destination as if each
// row had been written as it came.
//
// A block the engine refuses is undone as a whole. When the engine names the
// statement it was running, that statement fails with its own error, as it
// would have failed alone, and the rows before it in the block ran just as
// they would have: nothing is run again. Otherwise nothing of the block ran
// (a value refused as it was bound, say), and its rows run one at a time as
// each would have run alone, up to the one that fails. Either way the
// report and the progress label go back to the failing row, as if it had
// failed when it came.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "banco/EscritaAdiada.h"
#include "banco/IBBloco.h"
#include "banco/IBDatabase.h"
#include "banco/IBQuery.h"
#include "conversao/Relatorio.h"
#include "conversao/classConversao.h"

// The blocks sent, the statements of those that went through, and the
// statements held that went one at a time.
struct ContagemDeLotes {
  std::int64_t blocos = 0;
  std::int64_t emBlocos = 0;
  std::int64_t sozinhos = 0;
};

class TLoteDeGravacao : private banco::EscritaAdiada {
 public:
  // Holds the rows written on destino while it lives, linhasPorBloco source
  // rows at most per block.
  TLoteDeGravacao(TIBDatabase& destino, int linhasPorBloco);
  // Forgets what is still held (a run that fails rolls it back anyway).
  ~TLoteDeGravacao() override;
  TLoteDeGravacao(const TLoteDeGravacao&) = delete;
  TLoteDeGravacao& operator=(const TLoteDeGravacao&) = delete;

  // The statements held from now on are the next source row's.
  void NovaLinha() { novaLinha_ = true; }
  // Called with a source row's number when a failure is told as that row's.
  void SetVoltaALinha(std::function<void(std::int64_t)> voltaALinha) { voltaALinha_ = std::move(voltaALinha); }
  // Holds one statement of the current source row: sozinho as it runs on
  // its own, noBloco as it runs inside a block (sozinho when none).
  void Acrescenta(TComandoDaLinha sozinho, std::optional<TComandoDaLinha> noBloco = std::nullopt);
  // Sends every row held. Raises the error of the statement that failed,
  // with the report at that statement's row.
  void Envia() override;
  // For an error raised while rows were held: they would have been written
  // before it, so they are sent first, and the failure of one of them is the
  // error instead. After a signal nothing is sent.
  void EnviaAntesDoErro();

  // Over the process, for the tests and the benchmark.
  using Contagem = ContagemDeLotes;
  static inline Contagem contagem;

  // The columns of the destination table with no DEFAULT of their own or of
  // their domain, read once per table.
  const std::vector<std::u16string>& ColunasSemPadrao(const std::u16string& tabela);

 private:
  struct Item {
    TComandoDaLinha sozinho;
    std::optional<TComandoDaLinha> noBloco;
    relatorio::Marca marca;
    std::uint64_t linha;  // the source row's, counted by the batch
    const TComandoDaLinha& NoBloco() const { return noBloco ? *noBloco : sozinho; }
  };
  // The statements of one source row: items [inicio, fim).
  struct Lugar {
    std::size_t inicio = 0;
    std::size_t fim = 0;
  };

  void Descarta() noexcept override;
  bool MesmaForma(const std::vector<Item>& itens, const Lugar& a, const Lugar& b) const;
  struct Bloco {
    std::unique_ptr<TIBBloco> bloco;
    // Times in a row it was refused before it ran anything, while its rows
    // then went through one at a time: a block the server does not take.
    int recusas = 0;
  };
  Bloco* BlocoPara(const std::vector<Item>& itens, const Lugar& lugar, bool criar);
  // False when the block was refused before it ran anything and its rows
  // then went one at a time.
  bool EnviaEmBloco(TIBBloco& bloco, const std::vector<Item>& itens, const std::vector<Lugar>& lugares);
  void Recusa(const std::vector<Item>& itens, const Lugar& lugar);
  void EnviaUmAUm(const std::vector<Item>& itens, std::size_t inicio, std::size_t fim);
  [[noreturn]] void FalhaEm(const Item& item);

  TIBDatabase& destino_;
  banco::EscritaAdiada* anterior_;
  int linhasPorBloco_;
  std::function<void(std::int64_t)> voltaALinha_;
  std::vector<Item> pendentes_;
  std::size_t linhasPendentes_ = 0;
  std::uint64_t linhas_ = 0;
  bool novaLinha_ = true;
  bool enviando_ = false;
  TIBQuery sozinho_;
  // The blocks prepared, by the texts of a source row's statements; the
  // forms the server would not take in a block.
  std::map<std::vector<std::u16string>, Bloco> blocos_;
  std::set<std::vector<std::u16string>> recusadas_;
  std::map<std::u16string, std::vector<std::u16string>> semPadrao_;
};
