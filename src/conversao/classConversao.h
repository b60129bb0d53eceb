#pragma once
// TConversao: the base of every table converter and, on its own, a service
// object for the transaction procedures, the text normalisation functions and
// the get-or-create lookups of the destination's reference tables.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "banco/IBDatabase.h"
#include "banco/IBErro.h"
#include "banco/IBQuery.h"
#include "banco/IBTransaction.h"
#include "conversao/ComandoDaLinha.h"
#include "conversao/Rodada.h"

class TLoteDeGravacao;
class TMemoriaDeCidades;

class TConversao {
 public:
  // Binds QDestino and QAuxiliar to the destination connection cBanco, which
  // stays borrowed. Connects nothing and starts nothing. The converter works
  // for rodada, which stays borrowed; without one it works for a run of its
  // own with the default switches and no report.
  explicit TConversao(TIBDatabase* cBanco, TRodada* rodada = nullptr);
  virtual ~TConversao();
  TConversao(const TConversao&) = delete;
  TConversao& operator=(const TConversao&) = delete;

  std::int32_t QuantRegistro() const { return FQuantRegistro; }
  void SetQuantRegistro(std::int32_t Value) { FQuantRegistro = Value; }
  std::int32_t NumRegistroAtual() const { return FNumRegistroAtual; }
  void SetNumRegistroAtual(std::int32_t Value) { FNumRegistroAtual = Value; }

  // Left-pads Valor with "0" to Qtd characters; never cuts, never trims.
  static std::u16string StrZero(const std::u16string& Valor, std::int32_t Qtd);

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

  // Text normalisation. They use no field of the object.
  static std::u16string TiraMascara(const std::u16string& Valor);
  static std::u16string FValidaData(std::u16string& Data);
  static std::u16string FValidaTelefone(const std::u16string& Tel);
  static std::u16string FVirgulaPonto(const std::u16string& Valor);
  static std::u16string FRemoveCaracter(const std::u16string& Valor);
  static std::u16string FRetiraAcento(const std::u16string& Valor);
  static std::u16string FRetiraTraco(const std::u16string& Valor);
  static std::u16string FSoNumero(const std::u16string& MNumero);
  static std::u16string FRetornaFJ(const std::u16string& sCNPJ_CPF);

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

  // The table's row writer, while it lives: every statement this object
  // sends during the table goes through it, and a lookup that needs the
  // database first has it send the rows it holds (nullptr: none, statements
  // run at once).
  void UsaLote(TLoteDeGravacao* lote);

  TRodada& Rodada() const { return *rodada_; }

  // Set when PLimpaTabela fails; never reset.
  bool ErroGravacao = false;
  // Not used by the system.
  bool Acao = false;

 protected:
  // A converter's LimpaTabela: the delete text, then the COMMIT statement text
  // through QAuxiliar, which commits the destination's default transaction
  // with everything done in it so far (not in a dry run). Errors reach the
  // caller.
  // A table emptied at the run's start (TRodada::esvaziadasNoInicio) is left
  // as it is. The table's columns are read from the catalogue first
  // (VaziasComoNulo), before any of its rows is held.
  void EsvaziaTabela(const std::u16string& tabela, const std::u16string& textoDelete,
                     const std::u16string& textoCommit);
  // The columns of tabela that take an empty value as NULL.
  const std::vector<std::u16string>& VaziasComoNulo(const std::u16string& tabela) const {
    return rodada_->colunas.VaziasComoNulo(*cnBanco, tabela);
  }
  // Runs comando now: through the table's writer when there is one (after
  // the rows it holds), on QDestino with its values bound when not.
  void ExecutaJa(const TComandoDaLinha& comando);

  std::int32_t FQuantRegistro = 0;
  std::int32_t FNumRegistroAtual = 0;
  // Owned; a derived converter may release QDestino itself and clear it.
  std::unique_ptr<TIBQuery> QDestino;
  std::unique_ptr<TIBQuery> QAuxiliar;
  TIBDatabase* cnBanco;
  TLoteDeGravacao* lote_ = nullptr;
  std::unique_ptr<TRodada> propria_;
  TRodada* rodada_;

 private:
  // FCidade's lookup and what it remembers of CIDADES, made at its first use.
  std::unique_ptr<TMemoriaDeCidades> cidades_;

 public:
  // For tests and callers that inspect the statement objects.
  TIBQuery* StatementDestino() const { return QDestino.get(); }
  TIBQuery* StatementAuxiliar() const { return QAuxiliar.get(); }
  TIBDatabase* Banco() const { return cnBanco; }
};
