/*
 * Builds the text of insert statements from a table's description and a row's values, and reads
 * short dates. Destino builds once, for a PeloNome table, the single insert text all its rows
 * share. Insert builds a row's text on each call through ValorNoInsert, which picks each column's
 * form by its kind and leaves quoting, markers and NULL to IValores.
 */
#include "conversao/TabelaDeColunas.h"

#include "comum/Erro.h"
#include "comum/Texto.h"
#include "comum/TrechoSql.h"

namespace colunas {

std::u16string ValoresNoTexto::Texto(const std::u16string& valor) { return QuotedStr(valor); }

std::u16string ValoresNoTexto::TextoDe(std::u16string_view, const std::u16string& valor) { return Texto(valor); }

std::u16string InsertComMarcadores(const FormaDoInsert& forma, std::span<const Descricao> tabela,
                                   std::u16string_view prefixo) {
  // The lambda never returns nullopt, so no column, a Data included, is ever left out of a
  // PeloNome insert.
  return MontaInsert(forma, tabela, [&](std::size_t i) {
    return std::optional<std::u16string>(std::u16string(prefixo) + tabela[i].nome);
  });
}

TabelaDoDestino Destino(std::u16string_view nome, const FormaDoInsert& forma, Marcadores marcadores,
                        std::u16string_view prefixo, std::vector<Descricao> colunas) {
  // insertPeloNome starts empty and stays empty for a Numerados table.
  TabelaDoDestino t{nome, forma, marcadores, prefixo, std::move(colunas), {}};
  if (marcadores == Marcadores::PeloNome) t.insertPeloNome = InsertComMarcadores(forma, t.colunas, prefixo);
  return t;
}

std::optional<std::u16string> ValorNoInsert(const Descricao& c, const std::u16string& valor, IValores& V) {
  switch (c.tipo) {
    case Tipo::Numero:
      return V.Numero(valor);
    case Tipo::Data:
      if (valor.empty()) {
        // nullopt makes MontaInsert leave the column out of the insert, unless V wants NULL
        // written instead.
        if (!V.NuloPorVazio(c.nome)) return std::nullopt;
        return V.Nulo();
      }
      return V.Texto(valor);
    case Tipo::Constante:
      // The row's value is ignored.
      return std::u16string(c.constante);
    case Tipo::Texto:
    case Tipo::Marca:
    case Tipo::DataCurta:
      break;
  }
  return V.TextoDe(c.nome, valor);
}

std::u16string Insert(const TabelaDoDestino& tabela, const std::vector<std::u16string>& valores, IValores& V) {
  // An empty date leaves its column out, so the column takes its DEFAULT or
  // stays NULL; in a block's form a column without DEFAULT gets NULL.
  return MontaInsert(tabela.forma, tabela.colunas,
                     [&](std::size_t i) { return ValorNoInsert(tabela.colunas[i], valores[i], V); });
}

regional::DataHora LeDataCurta(const std::u16string& valor) {
  const std::optional<regional::DataHora> d = regional::LeDataHora(valor);
  // A text the regional reader accepts is still refused when, trimmed, it holds a space, so a date
  // followed by a time raises.
  if (!d || texto::Contem(texto::Trim(valor), u' ')) {
    throw comum::Erro(u"''" + valor + u"'' is not a valid date");
  }
  return *d;
}

}  // namespace colunas
