#pragma once
// TLoteDeGravacao: the row writer of a table's conversion. While a table is
// converted it alone sends the destination's statements: the converters hand
// it each row's statements, and a lookup that needs the database first asks
// it, by name (EnviaOQueGuarda), to send what it holds. Nothing below it
// knows of it; it is completed (Conclui) before the table commits.
//
// The statements of each source row are held as they come and sent every so
// many source rows as one block of statements (TIBBloco), in their order, so
// that through a server many rows travel in one message, and every other
// statement (a city looked up or created) finds the destination as if each
// row had been written as it came.
//
// A block the engine refuses is undone as a whole. When the engine names the
// statement it was running, that statement fails with its own error, as it
// would have failed alone. Otherwise nothing of the block ran (a value
// refused as it was bound, say), and its rows run one at a time as each
// would have run alone, up to the one that fails. Either way the report and
// the progress label go back to the failing row, as if it had failed when it
// came.
//
// When the run goes on past the rows the destination refuses, a refused row
// is undone instead and the others are written: a block that failed on one
// row is sent again without it. A row has one savepoint, taken before its
// first statement reaches the destination when that is not in a block: a
// city its lookup creates, a statement run at once, or its statements sent
// one at a time. Such a row is sent as soon as it is converted; so undoing
// it to its savepoint undoes its city too, before any later row could use
// it.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "banco/IBBloco.h"
#include "banco/IBDatabase.h"
#include "banco/IBQuery.h"
#include "conversao/ComandoDaLinha.h"
#include "conversao/Relatorio.h"
#include "conversao/Rodada.h"

class TLoteDeGravacao {
 public:
  // Holds the rows written on destino while it lives, linhasPorBloco source
  // rows at most per block (one when rodada writes the values into the
  // texts), for rodada.
  TLoteDeGravacao(TIBDatabase& destino, TRodada& rodada, int linhasPorBloco);
  // Forgets what is still held (a run that fails rolls it back anyway).
  ~TLoteDeGravacao();
  TLoteDeGravacao(const TLoteDeGravacao&) = delete;
  TLoteDeGravacao& operator=(const TLoteDeGravacao&) = delete;

  // The next source row's conversion starts: the statements held from now on
  // are its own.
  void NovaLinha();
  // Its conversion ended: a row marked by a savepoint is sent now; its
  // refusal is raised as its own error.
  void FimDaLinha();
  // To call while handling erro, raised by the current row's conversion:
  // true when the run goes past it, the row undone (what it holds dropped,
  // its savepoint rolled back, what the lookups remember of it forgotten)
  // and reported as refused; false when erro stops the run.
  bool RecusaALinhaAtual(const std::exception& erro);

  // The table's source rows, told with a failure that goes back to its row.
  void SetTotalDeLinhas(std::int64_t total) { totalDeLinhas_ = total; }
  // Holds one statement of the current source row, which writes a row into
  // tabela: sozinho as it runs on its own, noBloco as it runs inside a block
  // (sozinho when none).
  void Acrescenta(const std::u16string& tabela, TComandoDaLinha sozinho,
                  std::optional<TComandoDaLinha> noBloco = std::nullopt);
  // Runs comando now, after the rows held (see EnviaOQueGuarda): a statement
  // of the current source row that does not wait, its values bound (written
  // into its text when the run asks for the older way and it has that form).
  // Its error is the row's, raised.
  void Executa(const TComandoDaLinha& comando);
  // Whether rows are held and sent in blocks (else each statement runs at
  // once, through Executa). Never when the values go into the texts.
  bool GuardaLinhas() const { return linhasPorBloco_ > 1; }
  // For a statement of the current row that is not the writer's own (a
  // lookup's): sends every row held, so that the statement finds them. When
  // the run goes past refused rows, the rows before the current one go
  // first, then the current row's savepoint marks where it starts, then what
  // it holds. Raises as EnviaTudo.
  void EnviaOQueGuarda();
  // Sends every row held. Raises the error of the statement that failed,
  // with the report at that statement's row; when the run goes past refused
  // rows, only an error that stops it.
  void EnviaTudo();
  // The table's last rows held are sent; to call before the table commits.
  // Nothing may be held after it.
  void Conclui();
  // For an error raised while rows were held: they would have been written
  // before it, so they are sent first, and the failure of one of them is the
  // error instead. After a signal nothing is sent.
  void EnviaAntesDoErro();

  // The columns of the destination table with no DEFAULT of their own or of
  // their domain, read once per table.
  const std::vector<std::u16string>& ColunasSemPadrao(const std::u16string& tabela);

 private:
  struct Item {
    std::u16string tabela;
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
  // How a run of rows went when one was refused: the first `feitas` rows are
  // written, row `recusada` (not before them) was refused with erro, the
  // others are not written.
  struct Recusada {
    std::size_t feitas = 0;
    std::size_t recusada = 0;
    std::size_t item = 0;  // the statement refused, in the items sent
    std::exception_ptr erro;
  };

  void Descarta() noexcept;
  void EnviaItens(std::vector<Item> itens);
  bool MesmaForma(const std::vector<Item>& itens, const Lugar& a, const Lugar& b) const;
  struct Bloco {
    std::unique_ptr<TIBBloco> bloco;
    // Times in a row it was refused before it ran anything, while its rows
    // then went through one at a time: a block the server does not take.
    int recusas = 0;
  };
  Bloco* BlocoPara(const std::vector<Item>& itens, const Lugar& lugar, bool criar);
  // Whether the block ran (false: it was refused before it ran anything and
  // its rows went one at a time, as far as `recusada` says).
  bool EnviaEmBloco(TIBBloco& bloco, const std::vector<Item>& itens, const std::vector<Lugar>& lugares,
                    std::optional<Recusada>& recusada);
  void Recusa(const std::vector<Item>& itens, const Lugar& lugar);
  std::optional<Recusada> EnviaUmAUm(const std::vector<Item>& itens, const std::vector<Lugar>& lugares);
  // Refused row of the items sent: listed, or the error that stops the run.
  void TrataRecusa(const std::vector<Item>& itens, const Lugar& lugar, std::size_t indice, std::exception_ptr erro);
  [[noreturn]] void FalhaEm(const Item& item, std::exception_ptr erro);
  // Runs a savepoint statement; its failure stops the run.
  void ExecutaPonto(const std::u16string& texto);
  bool EhDaLinhaAtual(const Item& item) const { return emLinha_ && item.linha == linhas_; }

  TIBDatabase& destino_;
  TRodada& rodada_;
  int linhasPorBloco_;
  bool continua_;
  std::int64_t totalDeLinhas_ = 0;
  std::vector<Item> pendentes_;
  std::size_t linhasPendentes_ = 0;
  std::uint64_t linhas_ = 0;
  bool linhaContada_ = false;
  bool concluido_ = false;
  // A row is being converted; its savepoint was taken (the rows before it
  // were sent).
  bool emLinha_ = false;
  bool pontoDaLinha_ = false;
  // An error that stops the run was raised: no row is refused after it.
  bool parou_ = false;
  // The table's rows refused so far.
  std::int64_t linhasRecusadas_ = 0;
  TIBQuery sozinho_;
  // The blocks prepared, by the texts of a source row's statements; the
  // forms the server would not take in a block.
  std::map<std::vector<std::u16string>, Bloco> blocos_;
  std::set<std::vector<std::u16string>> recusadas_;
  std::map<std::u16string, std::vector<std::u16string>> semPadrao_;
};
