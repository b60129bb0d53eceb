// A run that meets a row another session holds locked waits for it, says so
// on the progress label, and goes on once the row is free.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "aplicacao/nucleo/Avisos.h"
#include "aplicacao/nucleo/ClassesConversaoController.h"
#include "apoio/BancosTeste.h"
#include "apoio/Progresso.h"
#include "banco/IBQuery.h"
#include "comum/Texto.h"
#include "conversao/LoteDeGravacao.h"

namespace {

using namespace std::chrono_literals;

TEST(EsperaPorBloqueio, AvisaNaLegendaESegueQuandoOutraSessaoLibera) {
  apoio::ParDeBancos par;
  apoio::Executa(par.arquivoOrigem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('1', 'UM')");
  apoio::Executa(par.arquivoDestino, u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES ('00099', 'VELHA')");

  // Another session changes the old city and does not commit: emptying
  // CIDADES has to wait for it.
  apoio::Conexao outra;
  outra.Abre(par.arquivoDestino);
  TIBQuery trava;
  trava.SetDatabase(&outra.banco);
  trava.SQL().SetText(u"UPDATE CIDADES SET CIDADE = 'PRESA'");
  trava.ExecSQL();

  apoio::ProgressoGravado progresso;
  apoio::InterfaceGravada interface;
  std::atomic<bool> avisou{false};
  progresso.aoReceber = [&](const eventos::Evento& e) {
    if (const auto* espera = std::get_if<eventos::EsperaPorBloqueio>(&e); espera && espera->esperando) avisou = true;
  };
  // The other session lets go once the run has said that it waits.
  std::thread libera([&] {
    const auto limite = std::chrono::steady_clock::now() + 60s;
    while (!avisou && std::chrono::steady_clock::now() < limite) std::this_thread::sleep_for(20ms);
    outra.transacao.Rollback();
  });

  const verificacao::Tabelas params{true, false, false};
  TClassesConversaoController controlador;
  const bool ok = apoio::Converte(controlador, params, par.origem.banco, par.destino.banco, par.destino.transacao,
                                  progresso, interface);
  libera.join();

  EXPECT_TRUE(ok) << (interface.mensagens.empty() ? std::string() : texto::ParaUtf8(interface.mensagens[0].texto));
  EXPECT_TRUE(avisou);
  ASSERT_GE(progresso.legendas.size(), 3u);
  // The wait came before any row, so the label said only that, then went back to empty.
  EXPECT_EQ(progresso.legendas[0], avisos::AguardandoBloqueio);
  EXPECT_EQ(progresso.legendas[1], u"");
  EXPECT_EQ(progresso.legendas[2], u"Convertendo Cidades - Registro 1 de 1");
  ASSERT_EQ(interface.mensagens.size(), 1u);
  EXPECT_EQ(interface.mensagens[0].texto, u"Conversão concluída com sucesso!");
  EXPECT_EQ(apoio::Consulta(par.arquivoDestino, u"SELECT CODCIDADE, CIDADE FROM CIDADES"),
            (std::vector<std::vector<std::u16string>>{{u"00001", u"UM"}}));
}

// A change that another session has already committed after the run's
// snapshot began is a real conflict: the run fails at once, it does not wait.
TEST(EsperaPorBloqueio, ConflitoComAlteracaoConfirmadaFalhaSemEsperar) {
  apoio::ParDeBancos par;
  apoio::Executa(par.arquivoOrigem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('1', 'UM')");
  apoio::Executa(par.arquivoDestino, u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES ('00099', 'VELHA')");
  par.destino.banco.SetConnected(false);
  par.destino.banco.SetConnected(true);
  par.destino.transacao.StartTransaction();  // the run's snapshot begins here
  apoio::Executa(par.arquivoDestino, u"UPDATE CIDADES SET CIDADE = 'NOVA'");

  apoio::ProgressoGravado progresso;
  apoio::InterfaceGravada interface;
  const verificacao::Tabelas params{true, false, false};
  TClassesConversaoController controlador;
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_FALSE(apoio::Converte(controlador, params, par.origem.banco, par.destino.banco, par.destino.transacao,
                               progresso, interface));
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, 20s);
  ASSERT_EQ(interface.mensagens.size(), 1u);
  EXPECT_NE(interface.mensagens[0].texto.find(u"update conflicts"), std::u16string::npos)
      << texto::ParaUtf8(interface.mensagens[0].texto);
  for (const auto& l : progresso.legendas) EXPECT_FALSE(texto::Contem(l, avisos::AguardandoBloqueio));
}

// Every client written counts itself in a row that another session holds
// changed and not committed: the block of clients waits (the engine undoes
// it after each step of the wait and it is sent again), says so, and goes
// through once the other session lets go, every row written once.
TEST(EsperaPorBloqueio, BlocoDeClientesEsperaPelaLinhaPresaESegue) {
  apoio::ParDeBancos par;
  for (int i = 1; i <= 5; ++i) {
    apoio::Executa(par.arquivoOrigem, u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL) VALUES ('" +
                                          texto::IntParaTexto(i) + u"', 'CLIENTE " + texto::IntParaTexto(i) + u"')");
  }
  apoio::Executa(par.arquivoDestino, u"CREATE TABLE CONTA (N INTEGER)");
  apoio::Executa(par.arquivoDestino, u"INSERT INTO CONTA (N) VALUES (0)");
  apoio::Executa(par.arquivoDestino,
                 u"CREATE TRIGGER CLIENTE_CONTA FOR CLIENTE AFTER INSERT AS BEGIN UPDATE CONTA SET N = N + 1; END");
  apoio::Conexao outra;
  outra.Abre(par.arquivoDestino);
  TIBQuery trava;
  trava.SetDatabase(&outra.banco);
  trava.SQL().SetText(u"UPDATE CONTA SET N = 100");
  trava.ExecSQL();

  apoio::ProgressoGravado progresso;
  apoio::InterfaceGravada interface;
  std::atomic<bool> avisou{false};
  progresso.aoReceber = [&](const eventos::Evento& e) {
    if (const auto* espera = std::get_if<eventos::EsperaPorBloqueio>(&e); espera && espera->esperando) avisou = true;
  };
  std::thread libera([&] {
    const auto limite = std::chrono::steady_clock::now() + 60s;
    while (!avisou && std::chrono::steady_clock::now() < limite) std::this_thread::sleep_for(20ms);
    outra.transacao.Rollback();
  });

  const verificacao::Tabelas params{false, true, false};
  TClassesConversaoController controlador;
  const bool ok = apoio::Converte(controlador, params, par.origem.banco, par.destino.banco, par.destino.transacao,
                                  progresso, interface);
  libera.join();

  EXPECT_TRUE(ok) << (interface.mensagens.empty() ? std::string() : texto::ParaUtf8(interface.mensagens[0].texto));
  EXPECT_TRUE(avisou);
  EXPECT_EQ(controlador.Contagem().emBlocos, 10);
  EXPECT_EQ(controlador.Contagem().sozinhos, 0);
  EXPECT_EQ(apoio::Consulta(par.arquivoDestino, u"SELECT CODCLIENTE, NOME FROM CLIENTE ORDER BY CODCLIENTE"),
            (std::vector<std::vector<std::u16string>>{{u"00000001", u"CLIENTE 1"},
                                                      {u"00000002", u"CLIENTE 2"},
                                                      {u"00000003", u"CLIENTE 3"},
                                                      {u"00000004", u"CLIENTE 4"},
                                                      {u"00000005", u"CLIENTE 5"}}));
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"COMPCLIE"), 5);
  EXPECT_EQ(apoio::Consulta(par.arquivoDestino, u"SELECT N FROM CONTA"),
            (std::vector<std::vector<std::u16string>>{{u"5"}}));
}

}  // namespace
