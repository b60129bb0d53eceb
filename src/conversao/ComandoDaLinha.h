#pragma once
// One statement of a source row as it travels to the destination: its text
// with markers and their values (TComandoDaLinha), built by TValoresDoComando
// either with the values quoted into the text or as markers.
#include <string>
#include <string_view>
#include <vector>

#include "banco/IBQuery.h"
#include "comum/TrechoSql.h"
#include "conversao/TabelaDeColunas.h"

// One statement of a source row, ready to run later: its text with markers
// and their values, on its own or inside a block with others.
class TComandoDaLinha {
 public:
  // How the statement with its values written into the text writes a value.
  enum class Escrita : char { Aspas, Numero, Nulo };

  std::u16string texto;
  // One per marker, in the text's order.
  std::vector<TParam> valores;
  // One per value when the statement has a form with its values written into
  // the text (those built by TValoresDoComando); empty when it has none.
  std::vector<Escrita> escritas;

  // Runs it on query, a statement of its own with the values bound. A value
  // the server refuses as it binds it runs the text with the values written
  // into it, so the row fails with the very error of that text (nothing of
  // the first try was done).
  void Executa(TIBQuery& query) const;
  // Runs it on query with its values written into the text (TextoComValores).
  // Its error is told as the statement with its markers, so its values are
  // known by the columns they meet, as when they are bound.
  void ExecutaComLiterais(TIBQuery& query) const;
  // The text with every marker replaced by its value as written: quoted for
  // the column it meets in the database of query (its character set: as it
  // is for the code page's sets, as UTF-8 bytes with an introducer for a
  // UTF-8 one), as it is (a number) or NULL. A character a column cannot
  // hold fails, naming the column.
  std::u16string TextoComValores(TIBQuery& query) const;
};

// The values of one statement as its text is built: written into the text as
// quoted texts, or as markers (":V1", ":V2"...) whose values are bound when
// the statement runs. Either way the server converts the same text to the
// column's type, so both write the same bytes: a quoted text is written for
// the column it meets (its character set), as a bound one is sent.
class TValoresDoComando : public colunas::IValores {
 public:
  // colunasSemPadrao, for the form a statement takes inside a block: the
  // table's columns that have no DEFAULT of their own or of their domain.
  explicit TValoresDoComando(bool marcadores, const std::vector<std::u16string>* colunasSemPadrao = nullptr)
      : marcadores_(marcadores), semPadrao_(colunasSemPadrao) {}
  // A value the literal way would quote.
  std::u16string Texto(const std::u16string& valor) override;
  // The value of coluna ("cliente.codcidade"): NULL when it is empty and the
  // column is one of those UsaVaziasComoNulo gave, quoted as Texto otherwise.
  std::u16string TextoDe(std::u16string_view coluna, const std::u16string& valor) override;
  // The destination's columns that take an empty value as NULL (see
  // TColunasDoDestino); without them every empty value is an empty text.
  void UsaVaziasComoNulo(const std::vector<std::u16string>* colunas) { vaziasComoNulo_ = colunas; }
  // A value the literal way would write as it is (a number).
  std::u16string Numero(const std::u16string& valor) override;
  // No value (NULL).
  std::u16string Nulo() override;
  // Whether an empty value of coluna ("cliente.dt_nascimento") is written as NULL rather than leaving
  // the column out: the engine gives a column left out its DEFAULT, or NULL
  // when it has none, before any trigger sees the row; so for a column with
  // no DEFAULT both are the same, and a block's statements keep one text
  // whichever of a row's values are empty. Only in a block's form.
  bool NuloPorVazio(std::u16string_view coluna) const override;
  // The statement of the text built with these values (markers only).
  TComandoDaLinha Comando(std::u16string texto) &&;

  // The statement monta(valores) builds, with markers.
  template <typename Montador>
  static TComandoDaLinha Monta(Montador&& monta) {
    TValoresDoComando valores(true);
    std::u16string texto = monta(valores);
    return std::move(valores).Comando(std::move(texto));
  }

  // The text monta(valores) builds with the values written into it, each
  // quoted for the column it meets in the database of query (see
  // TComandoDaLinha::TextoComValores): the text of the older way unchanged
  // while every value is ASCII or its column takes the code page.
  template <typename Monta>
  static std::u16string TextoComLiterais(TIBQuery& query, Monta&& monta) {
    TValoresDoComando marcadores(true);
    std::u16string texto = monta(marcadores);
    return std::move(marcadores).Comando(std::move(texto)).TextoComValores(query);
  }

 private:
  std::u16string Marcador(TParam valor, TComandoDaLinha::Escrita escrita);

  bool marcadores_;
  const std::vector<std::u16string>* semPadrao_;
  const std::vector<std::u16string>* vaziasComoNulo_ = nullptr;
  std::vector<TParam> valores_;
  std::vector<TComandoDaLinha::Escrita> escritas_;
};
