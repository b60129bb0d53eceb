#pragma once
// TConversao: a service object on the destination database: the transaction
// procedures, the emptying of a table, the trigger switch and the get-or-create
// lookups of the destination's reference tables (FCidade, FGrupo...), each on
// its own statement object; and, under its name, the text normalisation
// functions. No run writes its rows through it: the converters are plain
// values, and the run's writer owns the destination while it runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "banco/IBDatabase.h"
#include "banco/IBQuery.h"
#include "banco/IBTransaction.h"
#include "conversao/FuncoesTexto.h"
#include "conversao/Rodada.h"
#include "conversao/TabelaDeColunas.h"

class TMemoriaDeCidades;

class TConversao : public TFuncoesTexto {
 public:
  // Binds QDestino and QAuxiliar to the destination connection cBanco, which
  // stays borrowed. Connects nothing and starts nothing. It works for rodada,
  // which stays borrowed (its interface shows the lookups' messages); without
  // one, for a run of its own with the default switches, no report and no
  // messages.
  explicit TConversao(TIBDatabase* cBanco, TRodada* rodada = nullptr);
  ~TConversao();
  TConversao(const TConversao&) = delete;
  TConversao& operator=(const TConversao&) = delete;

  std::int32_t QuantRegistro() const { return FQuantRegistro; }
  void SetQuantRegistro(std::int32_t Value) { FQuantRegistro = Value; }
  std::int32_t NumRegistroAtual() const { return FNumRegistroAtual; }
  void SetNumRegistroAtual(std::int32_t Value) { FNumRegistroAtual = Value; }

  // Start, commit, roll back Transacao when (not) active; errors go to the caller.
  static void PIniciaTransacao(TIBTransaction& Transacao);
  static void PConfirmaTransacao(TIBTransaction& Transacao);
  static void PCancelaTransacao(TIBTransaction& Transacao);

  // "DELETE FROM " + NomeTabela, then "COMMIT". An error sets ErroGravacao and
  // is shown in an error box; it goes no further.
  void PLimpaTabela(const std::u16string& NomeTabela);
  // Switch the trigger PRODUTO_BI0; an error is shown in a warning box and
  // Transacao is rolled back; it goes no further.
  void DesativaTriggers(TIBDatabase& DbDestino, TIBTransaction& Transacao);
  void AtivaTriggers(TIBDatabase& DbDestino, TIBTransaction& Transacao);

  // Reference-table lookups on QAuxiliar, in the destination's default
  // transaction: the code of the row found, or of the row created with the
  // next code.
  std::u16string FCidade(const std::u16string& Cidade, const std::u16string& Estado);
  std::u16string FGrupo(const std::u16string& Grupo);
  std::u16string FGrupoComCodigoPredefinido(const std::u16string& CodGrupo, const std::u16string& Descricao);
  std::u16string FSubGrupoComCodigoPredefinido(const std::u16string& CodGrupo, const std::u16string& CodSubgrupo,
                                               const std::u16string& Descricao);
  std::u16string FFabricante(const std::u16string& Fabricante);
  std::u16string FPais(const std::u16string& Pais);
  std::u16string FClasCli(const std::u16string& ClasCli);
  std::u16string FLocalProd(const std::u16string& LocalProd);
  std::u16string FUnidade(const std::u16string& VFUNID);
  std::u16string FRetornaCodClasFis(const std::u16string& ClasFis);

  // Runs on QDestino, in the destination's default transaction, the
  // statement monta builds with its values as markers, bound when it runs
  // (an empty value of a column of tabela that takes it as NULL is NULL); a
  // value the server refuses as bound runs with the values written into the
  // text. The client update path: monta is TConverteCliente::Atualiza.
  // Errors go to the caller.
  void ExecutaComValores(const std::u16string& tabela, const std::function<std::u16string(colunas::IValores&)>& monta);

  TRodada& Rodada() const { return *rodada_; }

  // Set when PLimpaTabela fails; never reset.
  bool ErroGravacao = false;
  // Not used by the system.
  bool Acao = false;

  // For tests and callers that inspect the statement objects.
  TIBQuery* StatementDestino() const { return QDestino.get(); }
  TIBQuery* StatementAuxiliar() const { return QAuxiliar.get(); }
  TIBDatabase* Banco() const { return cnBanco; }

 private:
  std::int32_t FQuantRegistro = 0;
  std::int32_t FNumRegistroAtual = 0;
  std::unique_ptr<TIBQuery> QDestino;
  std::unique_ptr<TIBQuery> QAuxiliar;
  TIBDatabase* cnBanco;
  std::unique_ptr<TRodada> propria_;
  TRodada* rodada_;
  // FCidade's lookup and what it remembers of CIDADES, made at its first use.
  std::unique_ptr<TMemoriaDeCidades> cidades_;
};
