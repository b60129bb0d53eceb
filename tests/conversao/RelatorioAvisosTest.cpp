// The warnings of the report follow the rows: a row the destination refuses,
// as it is converted or later when its block is sent, takes its warnings
// with it, and a failure that goes back to a row forgets what came after it.
#include <gtest/gtest.h>

#include "conversao/Relatorio.h"

namespace {

using qualidade::Aviso;

std::vector<std::int64_t> LinhasDosAvisos(const relatorio::TRelatorio& r) {
  std::vector<std::int64_t> linhas;
  for (const auto& a : r.tabelas.back().avisos) linhas.push_back(a.linha);
  return linhas;
}

class RelatorioAvisos : public ::testing::Test {
 protected:
  void SetUp() override {
    g.IniciaTabela(u"Clientes", u"RECDB004");
    Linha(1, {Aviso::Cep});
    Linha(2, {Aviso::CpfCnpj, Aviso::Email});
  }
  void Linha(std::int64_t n, std::initializer_list<Aviso> avisos) {
    g.IniciaLinha(n, u"C" + std::u16string(1, static_cast<char16_t>(u'0' + n)));
    for (Aviso a : avisos) g.Avisou(a, u"CLIENTE.X", u"valor", u"motivo");
    g.Gravou(u"CLIENTE");
  }
  relatorio::TRelatorio r;
  relatorio::Gravacao g{&r};
};

TEST_F(RelatorioAvisos, LinhaRecusadaAoSerEnviadaLevaSeusAvisos) {
  // Row 3 is held with row 2; row 2 is refused when the block is sent.
  g.IniciaLinha(3, u"C3");
  const relatorio::Marca linha3 = g.MarcaAtual();
  g.Avisou(Aviso::Estado, u"CLIENTE.ESTADO", u"XX", u"estado");
  g.Gravou(u"CLIENTE");
  relatorio::Marca linha2 = linha3;
  linha2.linha = 2;
  g.Recusou(linha2, {{u"CLIENTE", 1}}, u"CLIENTE", u"recusado");
  EXPECT_EQ(LinhasDosAvisos(r), (std::vector<std::int64_t>{1, 3}));
  EXPECT_EQ(r.tabelas.back().ContagemDeAvisos()[Aviso::CpfCnpj], 0);
  EXPECT_EQ(r.ContagemDeAvisos().Total(), 2);
}

TEST_F(RelatorioAvisos, LinhaAtualRecusadaLevaSoOsSeus) {
  Linha(3, {Aviso::Estado, Aviso::Cep});
  g.RecusouALinhaAtual(u"CLIENTE", u"recusado");
  EXPECT_EQ(LinhasDosAvisos(r), (std::vector<std::int64_t>{1, 2, 2}));
}

TEST_F(RelatorioAvisos, FalhaQueVoltaAUmaLinhaEsqueceOsAvisosDepoisDela) {
  g.IniciaLinha(3, u"C3");
  const relatorio::Marca marca = g.MarcaAtual();
  g.Avisou(Aviso::Estado, u"CLIENTE.ESTADO", u"XX", u"estado");
  Linha(4, {Aviso::Email});
  g.VoltaA(marca);
  EXPECT_EQ(LinhasDosAvisos(r), (std::vector<std::int64_t>{1, 2, 2}));
}

}  // namespace
