// The order the destination's foreign keys need for the tables a run empties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aplicacao/nucleo/OrdemDeEsvaziamento.h"

namespace {

using esvaziamento::Chave;
using Tabelas = std::vector<std::u16string>;

// An empty set of flags empties nothing. Clients bring CLIENTE and COMPCLIE together, and the list
// follows the fixed order cities, clients, suppliers.
TEST(OrdemDeEsvaziamento, TabelasDaRodadaNaOrdemDeUmaPorVez) {
  verificacao::Tabelas t;
  EXPECT_EQ(esvaziamento::TabelasEsvaziadas(t), Tabelas{});
  t.cidades = t.clientes = t.fornecedores = true;
  EXPECT_EQ(esvaziamento::TabelasEsvaziadas(t), (Tabelas{u"CIDADES", u"CLIENTE", u"COMPCLIE", u"FORNECE"}));
  t.clientes = false;
  EXPECT_EQ(esvaziamento::TabelasEsvaziadas(t), (Tabelas{u"CIDADES", u"FORNECE"}));
}

// Each Chave is {referencing table, referenced table}, and the referencing one must come out
// first.
TEST(OrdemDeEsvaziamento, QuemReferenciaVemAntes) {
  const Tabelas todas{u"CIDADES", u"CLIENTE", u"COMPCLIE", u"FORNECE"};
  struct Caso {
    const char* nome;
    Tabelas tabelas;
    std::vector<Chave> chaves;
    Tabelas ordem;
  };
  // Worked case "em cadeia": FORNECE points at COMPCLIE, COMPCLIE at CLIENTE and CLIENTE at
  // CIDADES, so the order is the chain itself even though the input order is the reverse. Tables
  // with no key keep their input order relative to each other.
  const Caso casos[] = {
      {"sem chaves", todas, {}, todas},
      // Keys that the order one at a time already follows.
      {"fornecedor referencia cliente", {u"CLIENTE", u"FORNECE"}, {{u"CLIENTE", u"FORNECE"}}, {u"CLIENTE", u"FORNECE"}},
      {"clientes referenciam cidades",
       todas,
       {{u"CLIENTE", u"CIDADES"}, {u"FORNECE", u"CIDADES"}},
       {u"CLIENTE", u"COMPCLIE", u"FORNECE", u"CIDADES"}},
      {"complemento referencia cliente",
       {u"CLIENTE", u"COMPCLIE"},
       {{u"COMPCLIE", u"CLIENTE"}},
       {u"COMPCLIE", u"CLIENTE"}},
      {"as três chaves",
       todas,
       {{u"CLIENTE", u"CIDADES"}, {u"FORNECE", u"CIDADES"}, {u"COMPCLIE", u"CLIENTE"}},
       {u"COMPCLIE", u"CLIENTE", u"FORNECE", u"CIDADES"}},
      {"em cadeia",
       todas,
       {{u"FORNECE", u"COMPCLIE"}, {u"COMPCLIE", u"CLIENTE"}, {u"CLIENTE", u"CIDADES"}},
       {u"FORNECE", u"COMPCLIE", u"CLIENTE", u"CIDADES"}},
      // In a cycle, the first that references another goes first.
      {"ciclo",
       {u"CLIENTE", u"FORNECE"},
       {{u"CLIENTE", u"FORNECE"}, {u"FORNECE", u"CLIENTE"}},
       {u"CLIENTE", u"FORNECE"}},
      {"ciclo e mais uma",
       {u"CIDADES", u"CLIENTE", u"FORNECE"},
       {{u"CLIENTE", u"FORNECE"}, {u"FORNECE", u"CLIENTE"}, {u"CLIENTE", u"CIDADES"}},
       {u"CLIENTE", u"CIDADES", u"FORNECE"}},
  };
  // In "ciclo e mais uma", CLIENTE and FORNECE point at each other. CLIENTE goes first as the
  // first that references another, CIDADES follows because CLIENTE points at it, and FORNECE comes
  // last.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(esvaziamento::OrdemDasChaves(c.tabelas, c.chaves), c.ordem);
  }
}

}  // namespace
