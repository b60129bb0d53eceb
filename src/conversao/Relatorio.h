#pragma once
// The report of a run: what each table read from the source, wrote to the
// destination and left out (with the row and why), the reference rows the
// lookups created on the way, and where a failed run stopped. The run fills
// it as it goes; the window and the batch runner show it and write it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comum/ConfiguracaoRegional.h"
#include "conversao/Qualidade.h"

namespace relatorio {

struct LinhaIgnorada {
  std::int64_t linha = 0;  // the row's number in the source reading, from 1
  std::u16string codigo;   // the source row's code, as read
  std::u16string motivo;
};

// A source row the destination refused: undone, and the run went on.
struct LinhaRecusada {
  std::int64_t linha = 0;
  std::u16string codigo;
  std::u16string tabela;  // the destination table whose write was refused
  std::u16string motivo;
};

// A value written that the ERP will likely refuse later (a CPF with wrong
// check digits, a CEP of 5 digits, a city without its IBGE code): the row is
// written as the rules make it, and the report says so.
struct AvisoDeQualidade {
  std::int64_t linha = 0;  // the source row's number, from 1
  std::u16string codigo;   // the source row's code, as read
  qualidade::Aviso tipo = qualidade::Aviso::CpfCnpj;
  // Both literals (a run may keep millions of warnings).
  std::u16string_view coluna;  // "CLIENTE.CGCCPF"
  std::u16string valor;        // as written
  std::u16string_view motivo;
};

struct ReferenciaCriada {
  std::u16string tabela;  // the destination table, "CIDADES"
  std::u16string codigo;
  std::u16string descricao;
  std::u16string estado;  // cities only
};

// What a table of the destination holds once the run is over.
enum class Situacao {
  Confirmada,  // converted: its emptying and its new rows were committed
  ComoEstava,  // nothing of this run was committed in it
  Esvaziada,   // its emptying was committed, its new rows were not: it is empty
};

struct Tabela {
  std::u16string nome;    // as the progress label names it: "Clientes"
  std::u16string origem;  // the source table: "RECDB004"
  std::int64_t lidas = 0;
  // Rows written per destination table, in the order of the first write.
  std::vector<std::pair<std::u16string, std::int64_t>> gravadas;
  std::vector<LinhaIgnorada> ignoradas;
  std::vector<ReferenciaCriada> criadas;
  double segundos = 0;
  bool concluida = false;
  // The emptying of its destination table (or of one of them) was committed.
  bool esvaziada = false;
  // Its rows were committed: by the controller once the table finished, or by
  // the end of the run. A failed run undoes only what was not.
  bool confirmada = false;
  // Rows the destination refused, in the order of the source rows.
  std::vector<LinhaRecusada> recusadas{};
  // The warnings of the rows written, in the order of the source rows.
  std::vector<AvisoDeQualidade> avisos{};

  qualidade::TContagemDeAvisos ContagemDeAvisos() const;

  Situacao SituacaoFinal() const;

  std::int64_t Gravadas(const std::u16string& tabelaDestino) const;
  // Reference rows created in the destination table.
  std::int64_t Criadas(const std::u16string& tabelaDestino) const;
};

struct Falha {
  std::u16string tabela;   // empty when the run failed before its first table
  std::int64_t linha = 0;  // 0 when no row was being converted
  std::u16string codigo;
  std::u16string motivo;
};

enum class Resultado { Sucesso, Erro, Interrompida };

// How many of one side's text columns declare a character set: "UTF8", 45.
using ConjuntosDeCaracteres = std::vector<std::pair<std::u16string, std::int64_t>>;

struct TRelatorio {
  std::u16string origem;
  std::u16string destino;
  bool simulacao = false;
  // The tables the operator ticked, in the run's order: "cidades", "clientes",
  // "fornecedores" (a run that stops early has fewer in tabelas).
  std::vector<std::u16string> marcadas;
  regional::DataHora inicio;  // local date and time the run started
  double segundos = 0;
  Resultado resultado = Resultado::Erro;
  std::vector<Tabela> tabelas;
  std::optional<Falha> falha;
  // The character sets the text columns of the tables the run reads and
  // writes declare, as the check before the run found them; empty before it.
  ConjuntosDeCaracteres conjuntosOrigem;
  ConjuntosDeCaracteres conjuntosDestino;
  // The ticked tables ("Clientes") whose destination tables were emptied,
  // and the emptying committed, before the first table's conversion.
  std::vector<std::u16string> esvaziadasNoInicio;
  // Set when the run goes on past the rows the destination refuses: how many
  // of one table it may refuse before the table fails as without it.
  std::optional<std::int64_t> recusasPermitidas;

  // The rows the destination refused, every table's.
  std::int64_t TotalRecusadas() const;
  // Every table's warnings, counted by kind.
  qualidade::TContagemDeAvisos ContagemDeAvisos() const;
  // Whether the run filled CIDADES.CODMUNICIPIO from the IBGE table.
  bool codigosIbge = false;

  // Whether what the table wrote was undone by the run's failure: counted as
  // the run went, but not in the destination now. A dry run's rows are
  // counted as what a real run would write.
  bool Desfeita(const Tabela& t) const { return resultado != Resultado::Sucesso && !simulacao && !t.confirmada; }

  // Every row written to the destination table by any table of the run,
  // reference rows created by the lookups included (a table's rows undone by
  // a failure are not).
  std::int64_t TotalGravado(const std::u16string& tabelaDestino) const;
  // Every ticked table with what it holds now, in the run's order; a ticked
  // table the run never reached is as it was. Names as the tables': "Cidades".
  std::vector<std::pair<std::u16string, Situacao>> Situacoes() const;
};

namespace motivos {
// A client or supplier whose RAZAO_SOCIAL is blank once normalised is not written.
inline constexpr const char16_t* SemNome = u"sem nome: RAZAO_SOCIAL vazia depois da normalização";
}  // namespace motivos

// Where the report stands: the row being converted and what its table has
// counted so far. A write held back and sent later with others is marked
// when it is held; when it fails, the report goes back to its mark, so the
// failure reads as if the write had failed when it was held.
struct Marca {
  std::int64_t linha = 0;
  std::u16string codigo;
  std::int64_t lidas = 0;
  std::size_t ignoradas = 0;
  std::size_t recusadas = 0;  // refusals listed so far, in the order listed
  std::size_t criadas = 0;
  std::size_t avisos = 0;
  std::vector<std::pair<std::u16string, std::int64_t>> gravadas;
};

// The run's steps record into its report through this; without a report it
// records nothing.
class Gravacao {
 public:
  Gravacao() = default;
  explicit Gravacao(TRelatorio* relatorio) : relatorio_(relatorio) {}
  Gravacao(const Gravacao&) = delete;
  Gravacao& operator=(const Gravacao&) = delete;

  // A table's conversion starts and ends (its time is the span between).
  void IniciaTabela(const std::u16string& nome, const std::u16string& origem);
  void TerminaTabela();
  // The source row now converted: its number from 1 and its code.
  void IniciaLinha(std::int64_t numero, const std::u16string& codigo);
  // The current row wrote one row into tabelaDestino.
  void Gravou(const std::u16string& tabelaDestino);
  // The current row is left out.
  void Ignorou(const std::u16string& motivo);
  // A value of the current row, written, is likely to be refused by the ERP
  // later: valor as written in coluna, and why. coluna and motivo are kept
  // as they are given: literals, which live as long as the program.
  void Avisou(qualidade::Aviso tipo, std::u16string_view coluna, const std::u16string& valor,
              std::u16string_view motivo);
  // A lookup created a reference row.
  void Criou(const std::u16string& tabela, const std::u16string& codigo, const std::u16string& descricao,
             const std::u16string& estado = {});
  // The emptying of the current table's destination table was committed.
  void EsvaziamentoConfirmado();
  // The destination tables of these ticked tables ("Clientes") were emptied
  // and the emptying committed before the first table's conversion.
  void EsvaziadasNoInicio(std::vector<std::u16string> tabelas);
  // Every table finished so far was committed and is kept whatever happens later.
  void Confirmou();
  // The run's end was committed: every table is kept.
  void ConfirmouTudo();
  // The run failed: where it was (the table and row being converted) and why.
  void Falhou(const std::u16string& motivo);
  // The character sets of the text columns of each side.
  void Conjuntos(ConjuntosDeCaracteres origem, ConjuntosDeCaracteres destino);

  Marca MarcaAtual() const;
  // Back to the mark: the current row is the mark's, and what the table
  // counted after it is forgotten.
  void VoltaA(const Marca& marca);
  // The row of the mark, written since as counted in gravadas (rows per
  // destination table), was refused by the destination: its writes are no
  // longer counted, and it is listed with the table refused and why. What the
  // table counted for the rows after it stays.
  void Recusou(const Marca& marca, const std::vector<std::pair<std::u16string, std::int64_t>>& gravadas,
               const std::u16string& tabela, const std::u16string& motivo);
  // The current row was refused by the destination: what it wrote, created
  // and left out is no longer counted, and it is listed with the table
  // refused and why.
  void RecusouALinhaAtual(const std::u16string& tabela, const std::u16string& motivo);

 private:
  Tabela* TabelaAtual() const;
  void Lista(LinhaRecusada recusada, std::vector<std::pair<std::u16string, std::int64_t>> descontadas);

  // Of the current row: what its table had counted when it started, and the
  // rows it wrote since.
  std::size_t ignoradasAntes_ = 0;
  std::size_t criadasAntes_ = 0;
  std::size_t avisosAntes_ = 0;
  std::vector<std::pair<std::u16string, std::int64_t>> gravadasDaLinha_;
  // The refusals listed in the current table, in the order they were
  // listed: the row and what was taken off its counts.
  struct Desconto {
    std::int64_t linha;
    std::vector<std::pair<std::u16string, std::int64_t>> gravadas;
  };
  std::vector<Desconto> descontos_;

  TRelatorio* relatorio_ = nullptr;
  std::chrono::steady_clock::time_point inicioTabela_{};
  std::int64_t linha_ = 0;
  std::u16string codigo_;
};

}  // namespace relatorio
