// Clients and suppliers are written by statement texts with markers and
// bound values, and sent to the destination in blocks of many rows; before,
// every value was quoted into the text and every row was sent on its own.
// Proof that this changes nothing: the same generated sample (quotes,
// accents, every byte, empty and repeated names, masked documents) converted
// with the values in the text, with bound values row by row, and in blocks
// of two sizes gives the same tables, byte for byte, the same outcome, the
// same message and the same report. Also over a city column whose collation
// ignores case, on a destination whose date columns have a DEFAULT (an empty
// date leaves its column out), with a trigger that logs what every client
// row finds as it is written (its dates, the cities there, its turn), for
// runs that fail on a repeated code, on an unreadable date, on a text longer
// than its column and on a trigger that refuses the 1,000th client, and
// through a private server.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "aplicacao/nucleo/ClassesConversaoController.h"
#include "aplicacao/nucleo/TextoRelatorio.h"
#include "apoio/Amostra.h"
#include "apoio/BancosTeste.h"
#include "apoio/Progresso.h"
#include "comum/Texto.h"
#include "conversao/LoteDeGravacao.h"
#include "conversao/classConversao.h"
#include "servidor/ServidorFirebird.h"

namespace {

namespace fs = std::filesystem;
using Tabelas = std::vector<std::vector<std::vector<std::u16string>>>;

enum class Caso { Binaria, SemCaixa, GatilhoRegistra, CodigoRepetido, DataIlegivel, TextoLongo, GatilhoRecusa, Utf8 };

// How the rows travel: values in the text, bound row by row, in blocks.
struct Modo {
  const char* nome;
  bool vinculados;
  int linhasPorLote;
};
constexpr Modo kLiteral{"literal", false, 1};
constexpr Modo kModos[] = {{"vinculada", true, 1}, {"blocos", true, 32}, {"blocos curtos", true, 3}};

struct Rodada {
  bool ok = false;
  std::u16string mensagem;
  std::u16string relatorio;
  Tabelas tabelas;
  ContagemDeLotes contagem;
};

// The file name that reaches arquivo: itself, or through the server.
std::string Nome(const fs::path& arquivo, const apoio::ServidorFirebird* servidor) {
  return servidor ? servidor->NomeConexao(arquivo) : arquivo.string();
}

Rodada Converte(const fs::path& pasta, const Modo& modo, Caso caso, const apoio::ServidorFirebird* servidor) {
  const amostra::Resultado r = apoio::GeraAmostra(pasta, 60, caso == Caso::GatilhoRecusa ? 1100 : 400, 150, 7);
  switch (caso) {
    case Caso::Binaria:
      break;
    case Caso::Utf8:
      // Texts declared UTF8: the values written into the text are then
      // quoted for it, as the bound ones are sent.
      fs::remove(r.destino);
      apoio::CriaBancoDestino(r.destino, "UTF8");
      break;
    case Caso::GatilhoRegistra:
      // Every client row as the engine hands it to a trigger, in turn: its
      // dates after the DEFAULTs, and how many cities there are by then.
      apoio::Executa(r.destino, u"CREATE GENERATOR G_VEZ");
      apoio::Executa(r.destino,
                     u"CREATE TABLE VISTO (VEZ INTEGER, CODCLIENTE VARCHAR(8), CIDADES INTEGER, "
                     u"NASC DATE, ULT DATE, CAD DATE, VAL DATE, LIMITE DOUBLE PRECISION)");
      apoio::Executa(r.destino,
                     u"CREATE TRIGGER CLIENTE_VISTO FOR CLIENTE BEFORE INSERT AS BEGIN "
                     u"INSERT INTO VISTO VALUES (GEN_ID(G_VEZ, 1), NEW.CODCLIENTE, (SELECT COUNT(*) FROM "
                     u"CIDADES), NEW.DT_NASCIMENTO, NEW.DT_ULTVENDA, NEW.DT_CADASTRO, NEW.DT_VALCAD, "
                     u"NEW.LIMITECREDITO); END");
      break;
    case Caso::SemCaixa:
      apoio::Executa(r.destino, u"DROP TABLE CIDADES");
      apoio::Executa(r.destino,
                     u"CREATE TABLE CIDADES (CODCIDADE VARCHAR(6) NOT NULL PRIMARY KEY, "
                     u"CIDADE VARCHAR(60) CHARACTER SET WIN1252 COLLATE WIN_PTBR, ESTADO VARCHAR(10), "
                     u"CODMUNICIPIO VARCHAR(7))");
      break;
    case Caso::CodigoRepetido:
      // The 700th client again, under a code that the setter makes the same.
      apoio::Executa(r.origem,
                     u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, CIDADE, UF) SELECT '0' || CODIGO, "
                     u"'REPETIDO', CIDADE, UF FROM RECDB004 WHERE CODIGO = (SELECT MAX(CODIGO) FROM "
                     u"RECDB004 WHERE RAZAO_SOCIAL IS NOT NULL)");
      break;
    case Caso::DataIlegivel:
      apoio::Executa(r.origem, u"ALTER TABLE RECDB004 ALTER DT_NASC TYPE VARCHAR(30)");
      apoio::Executa(r.origem,
                     u"UPDATE RECDB004 SET DT_NASC = '31/02/19x9' WHERE CODIGO = (SELECT MAX(CODIGO) "
                     u"FROM RECDB004 WHERE RAZAO_SOCIAL IS NOT NULL)");
      break;
    case Caso::TextoLongo:
      // A column shorter than the values the setter lets through.
      apoio::Executa(r.destino, u"ALTER TABLE CLIENTE DROP CONTATO, ADD CONTATO VARCHAR(3)");
      break;
    case Caso::GatilhoRecusa:
      apoio::Executa(r.destino, u"CREATE GENERATOR G_CLIENTES");
      apoio::Executa(r.destino, u"CREATE EXCEPTION E_MIL 'O milésimo cliente não entra'");
      apoio::Executa(r.destino,
                     u"CREATE TRIGGER CLIENTE_MIL FOR CLIENTE BEFORE INSERT AS BEGIN "
                     u"IF (GEN_ID(G_CLIENTES, 1) = 1000) THEN EXCEPTION E_MIL; END");
      break;
  }
  // Empty dates take these; a date written as NULL would not.
  apoio::Executa(r.destino, u"ALTER TABLE CLIENTE ALTER DT_NASCIMENTO SET DEFAULT '01.01.1901'");
  apoio::Executa(r.destino, u"ALTER TABLE CLIENTE ALTER DT_CADASTRO SET DEFAULT '02.02.1902'");
  Rodada rodada;
  {
    apoio::Conexao origem;
    apoio::Conexao destino;
    origem.Abre(Nome(r.origem, servidor));
    destino.Abre(Nome(r.destino, servidor));
    apoio::ProgressoGravado progresso;
    apoio::InterfaceGravada interface;
    const verificacao::Tabelas params{false, true, true};
    OpcoesDaRodada opcoes;
    opcoes.valoresNoTexto = !modo.vinculados;
    opcoes.linhasPorLote = modo.linhasPorLote;
    TClassesConversaoController controlador;
    controlador.SetOpcoes(opcoes);
    rodada.ok =
        apoio::Converte(controlador, params, origem.banco, destino.banco, destino.transacao, progresso, interface);
    rodada.contagem = controlador.Contagem();
    for (const auto& m : interface.mensagens) rodada.mensagem += m.texto + u"\n";
    // The whole report, without its times and the files' names.
    relatorio::TRelatorio semTempos = controlador.Relatorio();
    semTempos.origem.clear();
    semTempos.destino.clear();
    semTempos.inicio = {};
    semTempos.segundos = 0;
    for (auto& t : semTempos.tabelas) t.segundos = 0;
    rodada.relatorio = textorelatorio::Completo(semTempos);
    // Where the label stood when the run ended.
    rodada.relatorio += u"\n" + progresso.estado.Legenda();
  }
  for (const char16_t* sql :
       {u"SELECT * FROM CIDADES ORDER BY CODCIDADE", u"SELECT * FROM CLIENTE ORDER BY CODCLIENTE",
        u"SELECT * FROM COMPCLIE ORDER BY CODCLIENTE", u"SELECT * FROM FORNECE ORDER BY CODFORNEC",
        u"SELECT * FROM NCLIENTE", u"SELECT COUNT(*), MIN(DT_NASCIMENTO), MIN(DT_CADASTRO) FROM CLIENTE",
        u"SELECT CODCLIENTE, CAST(DT_NASCIMENTO AS VARCHAR(30)), CAST(DT_CADASTRO AS VARCHAR(30)), "
        u"CAST(LIMITECREDITO AS VARCHAR(30)) FROM CLIENTE ORDER BY CODCLIENTE"}) {
    rodada.tabelas.push_back(apoio::Consulta(Nome(r.destino, servidor), sql));
  }
  if (caso == Caso::GatilhoRegistra) {
    rodada.tabelas.push_back(apoio::Consulta(Nome(r.destino, servidor), u"SELECT * FROM VISTO ORDER BY VEZ"));
  }
  return rodada;
}

void Compara(const fs::path& pasta, Caso caso, const apoio::ServidorFirebird* servidor = nullptr) {
  const Rodada literal = Converte(pasta / kLiteral.nome, kLiteral, caso, servidor);
  const bool falha =
      caso != Caso::Binaria && caso != Caso::SemCaixa && caso != Caso::GatilhoRegistra && caso != Caso::Utf8;
  EXPECT_EQ(literal.ok, !falha) << texto::ParaUtf8(literal.mensagem);
  if (!falha && caso != Caso::Utf8) {
    EXPECT_GT(literal.tabelas[1].size(), 300u);
    EXPECT_GT(literal.tabelas[3].size(), 100u);
    // The defaults were taken by some clients and the sample's own dates by others.
    EXPECT_EQ(literal.tabelas[5][0][1], u"01/01/1901");
  }
  if (caso == Caso::GatilhoRegistra) {
    EXPECT_EQ(literal.tabelas.back().size(), literal.tabelas[1].size());
  }
  for (const Modo& modo : kModos) {
    SCOPED_TRACE(modo.nome);
    const Rodada outra = Converte(pasta / modo.nome, modo, caso, servidor);
    EXPECT_EQ(literal.ok, outra.ok);
    EXPECT_EQ(texto::ParaUtf8(literal.mensagem), texto::ParaUtf8(outra.mensagem));
    EXPECT_EQ(texto::ParaUtf8(literal.relatorio), texto::ParaUtf8(outra.relatorio));
    ASSERT_EQ(literal.tabelas.size(), outra.tabelas.size());
    for (std::size_t i = 0; i < literal.tabelas.size(); ++i) {
      ASSERT_EQ(literal.tabelas[i].size(), outra.tabelas[i].size()) << "table " << i;
      for (std::size_t l = 0; l < literal.tabelas[i].size(); ++l) {
        ASSERT_EQ(literal.tabelas[i][l], outra.tabelas[i][l]) << "table " << i << ", row " << l;
      }
    }
    if (modo.linhasPorLote > 1) {
      // The rows did travel in blocks: most of them, when nothing failed. (A
      // text too long for its column fails at the first client, before any
      // block.)
      if (caso != Caso::TextoLongo) {
        EXPECT_GT(outra.contagem.blocos, 0);
      }
      if (!falha) {
        EXPECT_GT(outra.contagem.emBlocos, 4 * outra.contagem.sozinhos);
      }
    } else {
      EXPECT_EQ(outra.contagem.blocos + outra.contagem.sozinhos, 0);
    }
  }
}

class MesmaGravacao : public ::testing::TestWithParam<Caso> {};

TEST_P(MesmaGravacao, MesmasTabelasQueOsValoresNoTexto) {
  apoio::PastaTemporaria pasta;
  Compara(pasta.Caminho(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Casos, MesmaGravacao,
                         ::testing::Values(Caso::Binaria, Caso::SemCaixa, Caso::GatilhoRegistra, Caso::CodigoRepetido,
                                           Caso::DataIlegivel, Caso::TextoLongo, Caso::GatilhoRecusa, Caso::Utf8),
                         [](const auto& info) {
                           switch (info.param) {
                             case Caso::Binaria:
                               return "Binaria";
                             case Caso::SemCaixa:
                               return "SemCaixa";
                             case Caso::GatilhoRegistra:
                               return "GatilhoRegistra";
                             case Caso::CodigoRepetido:
                               return "CodigoRepetido";
                             case Caso::DataIlegivel:
                               return "DataIlegivel";
                             case Caso::TextoLongo:
                               return "TextoLongo";
                             case Caso::GatilhoRecusa:
                               return "GatilhoRecusa";
                             case Caso::Utf8:
                               return "Utf8";
                           }
                           return "";
                         });

TEST(ServidorMesmaGravacao, MesmasTabelasPelaRede) {
  if (!apoio::ServidorFirebird::Instalado()) GTEST_SKIP() << apoio::ServidorFirebird::Falta();
  apoio::PastaTemporaria pasta;
  apoio::ServidorFirebird servidor;
  Compara(pasta.Caminho(), Caso::GatilhoRecusa, &servidor);
}

}  // namespace
