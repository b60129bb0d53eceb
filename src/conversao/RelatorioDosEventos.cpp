/*
 * Turns each run event into the matching call on the report's Gravacao, so the report changes only
 * as the events are replayed. Aplica picks the branch by the variant's alternative at compile
 * time; an alternative with no branch matches nothing in the chain and leaves the report as it
 * was. The events must come in the run's order, a table started before its rows and a row started
 * before its writes, refusals and warnings, because Gravacao records each of these against its
 * current table and row.
 */
#include "conversao/RelatorioDosEventos.h"

#include <type_traits>

namespace relatorio {

void Aplica(Gravacao& r, const eventos::Evento& evento) {
  std::visit(
      [&r](const auto& e) {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, eventos::TabelaIniciada>) {
          r.IniciaTabela(e.nome, e.origem);
        } else if constexpr (std::is_same_v<T, eventos::TabelaConcluida>) {
          r.TerminaTabela();
        } else if constexpr (std::is_same_v<T, eventos::LinhaIniciada>) {
          r.IniciaLinha(e.numero, e.codigo);
        } else if constexpr (std::is_same_v<T, eventos::LinhaGravada>) {
          // Built as an owned std::u16string because Gravou and Ignorou take a const
          // std::u16string&.
          r.Gravou(std::u16string(e.tabela));
        } else if constexpr (std::is_same_v<T, eventos::LinhaIgnorada>) {
          r.Ignorou(std::u16string(e.motivo));
        } else if constexpr (std::is_same_v<T, eventos::AvisoDeQualidade>) {
          // coluna and motivo go on as views: Avisou keeps them as given, so they must outlive the
          // report.
          r.Avisou(e.tipo, e.coluna, e.valor, e.motivo);
        } else if constexpr (std::is_same_v<T, eventos::ReferenciaCriada>) {
          r.Criou(e.tabela, e.codigo, e.descricao, e.estado);
        } else if constexpr (std::is_same_v<T, eventos::LinhaRecusada>) {
          // The mark is the one taken when the refused write was held, so the rows counted after
          // it keep their counts.
          r.Recusou(e.marca, e.gravadas, e.tabela, e.motivo);
        } else if constexpr (std::is_same_v<T, eventos::LinhaAtualRecusada>) {
          r.RecusouALinhaAtual(e.tabela, e.motivo);
        } else if constexpr (std::is_same_v<T, eventos::VoltaALinha>) {
          r.VoltaA(e.marca);
        } else if constexpr (std::is_same_v<T, eventos::EsvaziamentoConfirmado>) {
          r.EsvaziamentoConfirmado();
        } else if constexpr (std::is_same_v<T, eventos::EsvaziadasNoInicio>) {
          r.EsvaziadasNoInicio(e.tabelas);
        } else if constexpr (std::is_same_v<T, eventos::TabelasConfirmadas>) {
          r.Confirmou();
        } else if constexpr (std::is_same_v<T, eventos::RodadaConfirmada>) {
          r.ConfirmouTudo();
        } else if constexpr (std::is_same_v<T, eventos::RodadaFalhou>) {
          r.Falhou(e.motivo);
        } else if constexpr (std::is_same_v<T, eventos::ConjuntosDeCaracteres>) {
          r.Conjuntos(e.origem, e.destino);
        }
      },
      evento);
}

}  // namespace relatorio
