// The mappers alone, with no database: hostile source rows (quotes, blanks,
// masks, NULs, long texts, characters outside the code page) become the rows
// the writer gets, the cities they need and the reason a row is left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientes/Cliente.h"
#include "clientes/ComplClientes.h"
#include "clientes/MapeiaClientes.h"
#include "comum/Texto.h"
#include "conversao/Relatorio.h"
#include "fornecedores/Fornecedor.h"
#include "fornecedores/MapeiaFornecedores.h"

namespace {

const regional::DataHora kHoje{2024, 2, 29, 13, 45, 10, 0};

// A client's source row: every column empty but those named.
struct Origem {
  std::u16string codigo, razao, cpf, cgc, cidade, uf, cep, dtCadastro;
};

std::vector<std::u16string> LinhaDeCliente(const Origem& o) {
  std::vector<std::u16string> v(clientes::kConversao.colunas.size());
  auto poe = [&](const char16_t* nome, const std::u16string& valor) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (std::u16string_view(clientes::kConversao.colunas[i]) == nome) v[i] = valor;
    }
  };
  poe(u"CODIGO", o.codigo);
  poe(u"RAZAO_SOCIAL", o.razao);
  poe(u"CPF", o.cpf);
  poe(u"CGC", o.cgc);
  poe(u"CIDADE", o.cidade);
  poe(u"UF", o.uf);
  poe(u"CEP", o.cep);
  poe(u"DT_CADASTRO", o.dtCadastro);
  return v;
}

const std::u16string& Valor(const mapeamento::LinhaMapeada& m, std::size_t linha, const char16_t* coluna) {
  const colunas::LinhaDoDestino& l = m.linhas.at(linha);
  for (std::size_t i = 0; i < l.tabela->colunas.size(); ++i) {
    if (std::u16string_view(l.tabela->colunas[i].nome) == coluna) return l.valores.at(i);
  }
  throw std::out_of_range("coluna");
}

struct Caso {
  const char* nome;
  Origem origem;
  bool ignorada;
  std::u16string codigo;       // CLIENTE.CODCLIENTE as mapped
  std::u16string complemento;  // COMPCLIE.CODCLIENTE
  std::u16string nome60;       // CLIENTE.NOME
  std::u16string cgcCpf;
  bool pedeCidade;
};

class MapeiaClientesHostis : public ::testing::TestWithParam<Caso> {};

TEST_P(MapeiaClientesHostis, LinhasCidadeOuMotivo) {
  // Today is the run's, handed to the mapper: no clock is read.
  const Caso& c = GetParam();
  auto mapeador = clientes::kConversao.criaMapeador({false, kHoje});
  mapeamento::LinhaMapeada m;
  mapeador->Mapeia(LinhaDeCliente(c.origem), m);
  EXPECT_EQ(m.cidades.size(), c.pedeCidade ? 1u : 0u);
  if (c.ignorada) {
    EXPECT_EQ(std::u16string(m.ignorada ? m.ignorada : u""), relatorio::motivos::SemNome);
    EXPECT_TRUE(m.linhas.empty());
    EXPECT_TRUE(m.avisos.empty());
    return;
  }
  ASSERT_EQ(m.linhas.size(), 2u);
  EXPECT_EQ(m.linhas[0].tabela->nome, u"CLIENTE");
  EXPECT_EQ(m.linhas[1].tabela->nome, u"COMPCLIE");
  EXPECT_EQ(Valor(m, 0, u"cliente.codCliente"), c.codigo);
  EXPECT_EQ(Valor(m, 1, u"CODCLIENTE"), c.complemento);
  EXPECT_EQ(Valor(m, 0, u"cliente.nome"), c.nome60);
  EXPECT_EQ(Valor(m, 0, u"cliente.cgccpf"), c.cgcCpf);
  EXPECT_EQ(Valor(m, 0, u"cliente.dt_cadastro"), c.origem.dtCadastro.empty() ? u"29.02.2024" : u"25.03.2010");
  // The city's code waits for the writer in the three addresses.
  for (const char16_t* coluna : {u"cliente.codcidade", u"cliente.codcidadeent", u"cliente.codcidadecob"})
    EXPECT_EQ(Valor(m, 0, coluna), u"");
  if (c.pedeCidade) {
    EXPECT_EQ(m.cidades[0].cidade, c.origem.cidade);
    EXPECT_EQ(m.cidades[0].destinos.size(), 3u);
  }
}

const std::u16string kLongo(200, u'x');

INSTANTIATE_TEST_SUITE_P(
    Clientes, MapeiaClientesHostis,
    ::testing::Values(
        Caso{"comum",
             {u"12", u"Ana", u"111.444.777-35", u"", u"Betim", u"MG", u"", u"25/03/2010"},
             false,
             u"00000012",
             u"00000012",
             u"Ana",
             u"11144477735",
             true},
        // Quotes only: blank once they go, so the row is left out, but its
        // city is still looked up as the legacy rows give it.
        Caso{"so aspas", {u"13", u" \" \" ", u"", u"", u"D'AGUA", u"mg", u"", u""}, true, {}, {}, {}, {}, true},
        // The zeros go in before the mask goes: 7 digits; the complement pads again.
        Caso{"codigo com mascara",
             {u"1-00", u"B", u"", u"12.345.678/0001-95", u"  ", u"MG", u"", u""},
             false,
             u"0000100",
             u"00000100",
             u"B",
             u"12345678000195",
             false},
        Caso{"nome longo com NUL e fora da pagina",
             {u"1", u"\u20ac" + std::u16string(1, u'\0') + kLongo + u"\U0001F600", u"", u"", u"", u"", u"", u""},
             false,
             u"00000001",
             u"00000001",
             (u"\u20ac" + std::u16string(1, u'\0') + kLongo).substr(0, 60),
             u"",
             false},
        Caso{"cpf so de pontuacao usa o cgc",
             {u"2", u"C", u"..-", u"98.765.432/0001-10", u"", u"", u"", u""},
             false,
             u"00000002",
             u"00000002",
             u"C",
             u"98765432000110",
             false}),
    [](const auto& info) {
      std::string n = info.param.nome;
      for (char& ch : n) ch = (ch == ' ') ? '_' : ch;
      return n;
    });

// A supplier without a name still has its city looked up, exactly as read.
TEST(MapeiaFornecedores, LinhaSemNomeAindaPedeACidade) {
  auto mapeador = fornecedores::kConversao.criaMapeador({false, kHoje});
  std::vector<std::u16string> origem(fornecedores::kConversao.colunas.size());
  origem[0] = u"5";
  origem[7] = u" Contagem ";
  origem[8] = u"mg";
  mapeamento::LinhaMapeada m;
  mapeador->Mapeia(origem, m);
  ASSERT_NE(m.ignorada, nullptr);
  ASSERT_EQ(m.cidades.size(), 1u);
  EXPECT_EQ(m.cidades[0].cidade, u" Contagem ");
  EXPECT_EQ(m.cidades[0].estado, u"mg");
  // An empty city asks for none, and the next row keeps nothing of this one.
  origem[1] = u"NOME";
  origem[7] = u"";
  mapeador->Mapeia(origem, m);
  EXPECT_TRUE(m.cidades.empty());
  ASSERT_EQ(m.linhas.size(), 1u);
  EXPECT_EQ(Valor(m, 0, u"fornece.CodCidade"), u"");
}

// Many rows through one mapper, no database anywhere: each row starts from
// the reset values, whatever the one before it left.
TEST(MapeiaClientes, VinteMilLinhasSemBanco) {
  auto mapeador = clientes::kConversao.criaMapeador({true, kHoje});
  mapeamento::LinhaMapeada m;
  std::size_t gravadas = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::u16string n = texto::IntParaTexto(i);
    mapeador->Mapeia(LinhaDeCliente({n, i % 7 == 0 ? u"" : u"CLIENTE " + n, u"", u"", i % 3 ? u"BETIM" : u"", u"MG",
                                     u"30130-000", u""}),
                     m);
    if (m.ignorada) continue;
    ++gravadas;
    ASSERT_EQ(Valor(m, 0, u"cliente.nome"), u"CLIENTE " + n);
    ASSERT_EQ(Valor(m, 0, u"cliente.cep"), u"30130000");
  }
  EXPECT_EQ(gravadas, 20000u - 2858u);
}

}  // namespace
