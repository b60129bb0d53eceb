#pragma once
// Records what a run's events show on the progress controls: every progress
// text, and the gauge (rows done, rows of the table) after every change.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "aplicacao/nucleo/Acompanhamento.h"
#include "aplicacao/nucleo/ClassesConversaoController.h"
#include "conversao/ConverteTabela.h"
#include "conversao/EscritorDoDestino.h"
#include "conversao/Eventos.h"

namespace apoio {

struct ProgressoGravado : eventos::IOuvinteDaRodada {
  acompanhamento::TAcompanhamento estado;
  std::vector<eventos::Evento> eventos;
  // Every progress text shown, in order.
  std::vector<std::u16string> legendas;
  // The gauge's (rows done, rows of the table) after every change.
  std::vector<std::pair<int, int>> estados;
  // The rows done at the moment each text was shown.
  std::vector<int> progressoNaLegenda;
  // Called after each event is recorded.
  std::function<void(const eventos::Evento&)> aoReceber;

  void Recebe(const eventos::Evento& e) override {
    eventos.push_back(e);
    const std::u16string legenda = estado.Legenda();
    const std::pair<int, int> antes{static_cast<int>(estado.Feitas()), static_cast<int>(estado.Total())};
    estado.Aplica(e);
    const std::pair<int, int> depois{static_cast<int>(estado.Feitas()), static_cast<int>(estado.Total())};
    if (estado.Legenda() != legenda || std::holds_alternative<eventos::LinhaLida>(e) ||
        std::holds_alternative<eventos::VoltaALinha>(e)) {
      legendas.push_back(estado.Legenda());
      progressoNaLegenda.push_back(depois.first);
    }
    if (depois != antes) estados.push_back(depois);
    if (aoReceber) aoReceber(e);
  }
};

// Runs the controller over the tables with progresso listening and its
// messages shown through interface.
inline bool Converte(TClassesConversaoController& controlador, const verificacao::Tabelas& tabelas, TIBDatabase& origem,
                     TIBDatabase& destino, TIBTransaction& transacao, ProgressoGravado& progresso,
                     ui::IInterfaceUsuario& interface) {
  controlador.SetOuvinte(&progresso);
  controlador.SetInterface(&interface);
  return controlador.FEfetuaConversao(tabelas, origem, destino, transacao);
}

// One table's conversion alone, in the destination's default transaction,
// without the controller's commits: only its emptying is committed.
inline void ConverteTabela(const mapeamento::ConversaoDeTabela& conversao, TIBDatabase& origem, TIBDatabase& destino,
                           TRodada& rodada) {
  TEscritorDoDestino escritor(destino, *destino.DefaultTransaction(), rodada);
  ::ConverteTabela(conversao, origem, escritor, rodada);
}

// One converter's row written at once on destino, in its default transaction.
inline void GravaSozinha(TIBDatabase& destino, const colunas::LinhaDoDestino& linha) {
  TRodada rodada;
  TEscritorDoDestino escritor(destino, *destino.DefaultTransaction(), rodada);
  escritor.GravaSozinha(linha);
}

}  // namespace apoio
