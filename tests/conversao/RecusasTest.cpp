// Rows the destination refuses, when the run goes past them: which errors
// are a row's refusal at all, and what a refused row leaves behind whichever
// way the rows travel (blocks, one at a time, values written into the texts).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "aplicacao/nucleo/ClassesConversaoController.h"
#include "apoio/BancosTeste.h"
#include "apoio/Progresso.h"
#include "banco/IBErro.h"
#include "comum/Texto.h"
#include "conversao/Recusa.h"

namespace {

// An engine error as the layer gives it: its text and its kind.
EIBError ErroDoMotor(std::u16string mensagem, TipoDeErro tipo) {
  EIBError e(std::move(mensagem), -1, 0);
  e.SetTipo(tipo);
  return e;
}

// Only the engine's word on a row's own values lets a run go past it: a lock,
// a lost connection or a fault of the program stops it.
TEST(Recusas, SoErrosDosValoresDaLinhaSaoRecusas) {
  const std::u16string insercao = u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES (:V1, :V2)";
  const std::vector<std::u16string> valores{u"00007", std::u16string(45, u'X')};
  struct Caso {
    const char* nome;
    EIBError erro;
    const char16_t* motivo;  // a part of the reason; nullptr: no refusal
  };
  const Caso casos[] = {
      {"bloqueio", ErroDoMotor(u"lock conflict on no wait transaction", TipoDeErro::Bloqueio), nullptr},
      {"conflito", ErroDoMotor(u"deadlock\r\nupdate conflicts", TipoDeErro::Bloqueio), nullptr},
      {"rede", ErroDoMotor(u"Unable to complete network request", TipoDeErro::ConexaoPerdida), nullptr},
      {"texto longo",
       ErroDoMotor(u"Dynamic SQL Error\r\nSQL error code = -303\r\narithmetic exception, numeric overflow, or string "
                   u"truncation\r\nstring right truncation\r\nexpected length 30, actual 45",
                   TipoDeErro::TextoLongo),
       u"texto longo demais para CIDADES.CIDADE: 45 caracteres, a coluna comporta 30"},
      {"chave",
       ErroDoMotor(u"violation of PRIMARY or UNIQUE KEY constraint \"INTEG_2\" on table \"CIDADES\"\r\nProblematic "
                   u"key value is (\"CODCIDADE\" = '00007')",
                   TipoDeErro::ChaveRepetida),
       u"chave repetida em CIDADES: (\"CODCIDADE\" = '00007') já está gravada"},
      {"gatilho",
       ErroDoMotor(u"exception 3\r\nE_NAO\r\nnão desta vez\r\nAt trigger 'CIDADES_BI' line: 1, col: 40",
                   TipoDeErro::ExcecaoDoGatilho),
       u"gatilho CIDADES_BI, exceção E_NAO: não desta vez"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto r = recusa::DaLinha(c.erro, insercao, valores);
    if (c.motivo == nullptr) {
      EXPECT_FALSE(r.has_value());
      continue;
    }
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->tabela, u"CIDADES");
    EXPECT_TRUE(texto::Contem(r->motivo, c.motivo)) << texto::ParaUtf8(r->motivo);
  }
  EXPECT_FALSE(recusa::DaLinha(EIBClientError(u"Database not assigned")).has_value());
  EXPECT_FALSE(recusa::DaLinha(comum::Erro(u"Conversão interrompida pelo operador.")).has_value());
  // Values the layer itself does not pass on, with the column their marker meets.
  const std::u16string foraDoConjunto =
      u"A coluna CLIENTE.NOME (conjunto de caracteres NONE) não comporta o caractere \"Ł\" (U+0141)";
  EIBValorRecusado longo(u"Trying to store a string of length 69 into a field that can only contain 60", 1);
  longo.SetColuna(u"CIDADES.CIDADE");
  EIBValorRecusado data(u"''31/02/2020'' is not a valid date and time", 4);
  data.SetColuna(u"CLIENTE.DT_CADASTRO");
  const std::pair<EIBValorRecusado, recusa::Recusa> recusados[] = {
      {EIBValorRecusado(foraDoConjunto), {u"CLIENTE", foraDoConjunto}},
      {longo, {u"CIDADES", u"texto longo demais para CIDADES.CIDADE: 69 caracteres, a coluna comporta 60"}},
      {data, {u"CLIENTE", u"data inválida em CLIENTE.DT_CADASTRO: \"31/02/2020\""}},
  };
  for (const auto& [erro, esperada] : recusados) {
    const auto r = recusa::DaLinha(erro);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(texto::ParaUtf8(r->tabela), texto::ParaUtf8(esperada.tabela));
    EXPECT_EQ(texto::ParaUtf8(r->motivo), texto::ParaUtf8(esperada.motivo));
  }
}

// Forty clients; the destination's COMPCLIE refuses clients 5 and 20, after
// their CLIENTE row was written. Client 5 is the first of "Nova Cidade",
// which its lookup creates; client 6 needs it too.
class ClientesRecusados : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 40; ++i) {
      const std::u16string n = texto::IntParaTexto(i);
      const std::u16string cidade = i == 5 || i == 6 ? u"Nova Cidade" : u"Betim";
      apoio::Executa(par.arquivoOrigem, u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, UF, CIDADE) VALUES ('" + n +
                                            u"', 'Cliente " + n + u"', 'MG', '" + cidade + u"')");
    }
    apoio::Executa(par.arquivoDestino,
                   u"INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00001', 'BETIM', 'MG')");
    apoio::Executa(par.arquivoDestino, u"CREATE EXCEPTION E_COMPL 'complemento recusado'");
    apoio::Executa(par.arquivoDestino,
                   u"CREATE TRIGGER COMPCLIE_RECUSA FOR COMPCLIE BEFORE INSERT AS BEGIN "
                   u"IF (NEW.CODCLIENTE IN ('00000005', '00000020')) THEN EXCEPTION E_COMPL; END");
  }

  bool Converte(const OpcoesDaRodada& opcoes) {
    const verificacao::Tabelas params{false, true, false};
    controlador.SetOpcoes(opcoes);
    return apoio::Converte(controlador, params, par.origem.banco, par.destino.banco, par.destino.transacao, progresso,
                           interface);
  }

  apoio::ParDeBancos par;
  apoio::ProgressoGravado progresso;
  apoio::InterfaceGravada interface;
  TClassesConversaoController controlador;
};

TEST_F(ClientesRecusados, NadaDoRecusadoFicaNemSuaCidade) {
  struct Modo {
    const char* nome;
    bool vinculados;
    int linhasPorLote;
  };
  for (const Modo modo : {Modo{"blocos", true, 32}, Modo{"um a um", true, 1}, Modo{"literais", false, 32}}) {
    SCOPED_TRACE(modo.nome);
    OpcoesDaRodada opcoes;
    opcoes.valoresNoTexto = !modo.vinculados;
    opcoes.linhasPorLote = modo.linhasPorLote;
    opcoes.recusasPermitidas = std::numeric_limits<std::int64_t>::max();
    ASSERT_TRUE(Converte(opcoes)) << texto::ParaUtf8(interface.mensagens.back().texto);
    EXPECT_EQ(interface.mensagens.back().texto, u"Conversão concluída com 2 registros recusados; veja o relatório.");

    const auto clientes = apoio::Consulta(par.arquivoDestino, u"SELECT CODCLIENTE, CODCIDADE FROM CLIENTE");
    EXPECT_EQ(clientes.size(), 38u);
    for (const auto& c : clientes) EXPECT_TRUE(c[0] != u"00000005" && c[0] != u"00000020") << texto::ParaUtf8(c[0]);
    EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"COMPCLIE"), 38);
    // Client 5's city was undone with it; client 6 created it again, with
    // the same code.
    EXPECT_EQ(apoio::Consulta(par.arquivoDestino, u"SELECT CODCIDADE, CIDADE FROM CIDADES ORDER BY CODCIDADE"),
              (std::vector<std::vector<std::u16string>>{{u"00001", u"BETIM"}, {u"00002", u"NOVA CIDADE"}}));
    EXPECT_EQ(apoio::Consulta(par.arquivoDestino, u"SELECT CODCIDADE FROM CLIENTE WHERE CODCLIENTE = '00000006'"),
              (std::vector<std::vector<std::u16string>>{{u"00002"}}));

    const relatorio::Tabela& t = controlador.Relatorio().tabelas.back();
    EXPECT_EQ(t.Gravadas(u"CLIENTE"), 38);
    EXPECT_EQ(t.Gravadas(u"COMPCLIE"), 38);
    ASSERT_EQ(t.criadas.size(), 1u);
    EXPECT_EQ(t.criadas[0].codigo, u"00002");
    ASSERT_EQ(t.recusadas.size(), 2u);
    EXPECT_EQ(t.recusadas[0].linha, 5);
    EXPECT_EQ(t.recusadas[0].codigo, u"5");
    EXPECT_EQ(t.recusadas[1].linha, 20);
    for (const auto& r : t.recusadas) {
      EXPECT_EQ(r.tabela, u"COMPCLIE");
      EXPECT_TRUE(texto::Contem(r.motivo, u"complemento recusado")) << texto::ParaUtf8(r.motivo);
    }
    // The next mode starts over on an empty destination.
    apoio::Executa(par.arquivoDestino, u"DELETE FROM CIDADES WHERE CODCIDADE <> '00001'");
  }
}

// A date of year zero, which the engine refuses naming no value, names its
// row, column and value whichever way the rows travel, when the run goes
// past it and when it stops there.
TEST_F(ClientesRecusados, DataDeAnoZeroNomeiaLinhaEColuna) {
  apoio::Executa(par.arquivoOrigem, u"ALTER TABLE RECDB004 ALTER DT_NASC TYPE VARCHAR(30)");
  apoio::Executa(par.arquivoOrigem, u"UPDATE RECDB004 SET DT_NASC = '00/00/0000' WHERE CODIGO = '3'");
  const std::u16string motivo = u"data inválida em CLIENTE.DT_NASCIMENTO: \"00.00.0000\"";
  for (const auto& [nome, vinculados, linhasPorLote] :
       {std::tuple{"blocos", true, 32}, std::tuple{"um a um", true, 1}, std::tuple{"literais", false, 32}}) {
    SCOPED_TRACE(nome);
    OpcoesDaRodada opcoes;
    opcoes.valoresNoTexto = !vinculados;
    opcoes.linhasPorLote = linhasPorLote;
    EXPECT_FALSE(Converte(opcoes));
    EXPECT_TRUE(texto::Contem(interface.mensagens.back().texto, u"Clientes, registro 3 (código 3), CLIENTE: " + motivo))
        << texto::ParaUtf8(interface.mensagens.back().texto);
    opcoes.recusasPermitidas = std::numeric_limits<std::int64_t>::max();
    ASSERT_TRUE(Converte(opcoes)) << texto::ParaUtf8(interface.mensagens.back().texto);
    const auto& recusadas = controlador.Relatorio().tabelas.back().recusadas;
    ASSERT_EQ(recusadas.size(), 3u);
    EXPECT_EQ(recusadas[0].linha, 3);
    EXPECT_EQ(recusadas[0].tabela, u"CLIENTE");
    EXPECT_EQ(recusadas[0].motivo, motivo);
  }
}

// More refused rows than allowed: the table fails at the one too many, as
// without the option, and nothing of it is kept.
TEST_F(ClientesRecusados, UmaRecusaAlemDoLimiteFalhaATabela) {
  OpcoesDaRodada opcoes;
  opcoes.recusasPermitidas = 1;
  EXPECT_FALSE(Converte(opcoes));
  const relatorio::TRelatorio& r = controlador.Relatorio();
  ASSERT_TRUE(r.falha.has_value());
  EXPECT_EQ(r.falha->linha, 20);
  EXPECT_TRUE(texto::Contem(r.falha->motivo, u"complemento recusado"));
  ASSERT_EQ(r.tabelas.back().recusadas.size(), 1u);
  EXPECT_EQ(r.tabelas.back().recusadas[0].linha, 5);
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"CLIENTE"), 0);
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"CIDADES"), 1);
}

}  // namespace
