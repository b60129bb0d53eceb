// Databases whose text columns declare a character set (created under
// DEFAULT CHARACTER SET with the project's schemas), through whole runs of the
// batch runner: the same characters reach the ERP whatever each side
// declares, and a character the destination cannot hold stops the run at its
// row with nothing of that table written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoio/BancosTeste.h"
#include "apoio/Lote.h"
#include "comum/CodePage.h"
#include "comum/Texto.h"

namespace {

namespace fs = std::filesystem;
using Linhas = std::vector<std::vector<std::u16string>>;

// Accents, the ordinal and the half, and the code page's typographic marks.
const std::u16string kCidade = u"São João del-Rei";
const std::u16string kRazao = u"Açaí & Pão de Queijo “Ñandú” – ½ kg";
const std::u16string kEndereco = u"Rua Nº 5, 1º andar, € 10 ‰";
const std::u16string kBairro = u"Jardim Atlântico";
const std::u16string kObs = u"Observação: ÀÉÎÕÜ àéîõü ç ß ÿ";

const char* const kCorpo[] = {"WIN1252", "ISO8859_1", "UTF8"};

// A text as a literal of the database's own set: its bytes in hexadecimal,
// so the rows reach the source as a legacy program that connects without a
// character set left them, whatever the layer under test does.
std::u16string Literal(const std::u16string& valor, const std::string& conjunto) {
  const std::string bytes = conjunto == "UTF8" ? texto::ParaUtf8(valor) : codepage::ParaAnsi(valor);
  static const char16_t hex[] = u"0123456789ABCDEF";
  std::u16string s = u"_" + texto::DeUtf8(conjunto) + u" x'";
  for (char b : bytes) {
    s += hex[static_cast<unsigned char>(b) >> 4];
    s += hex[static_cast<unsigned char>(b) & 0xF];
  }
  return s + u"'";
}

void PreencheOrigem(const fs::path& origem, const std::string& conjunto, const std::u16string& razao) {
  auto L = [&](const std::u16string& v) { return Literal(v, conjunto); };
  apoio::Executa(origem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('1', " + L(kCidade) + u")");
  apoio::Executa(origem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('2', " + L(u"Três Corações") + u")");
  apoio::Executa(origem,
                 u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, NOME_FANTASIA, ENDERECO, BAIRRO, UF, OBS, CIDADE, "
                 u"CONTATO) VALUES ('1', " +
                     L(kRazao) + u", " + L(u"Pão & Cia") + u", " + L(kEndereco) + u", " + L(kBairro) + u", 'MG', " +
                     L(kObs) + u", " + L(u"Conceição do Mato Dentro") + u", " + L(u"José “Zé” Antônio") + u")");
  apoio::Executa(origem, u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, CIDADE, UF) VALUES ('2', " + L(razao) + u", " +
                             L(kCidade) + u", 'MG')");
  apoio::Executa(origem,
                 u"INSERT INTO PAGDB003 (CODIGO, RAZAO_SOCIAL, ENDERECO, BAIRRO, CIDADE, UF, OBS, CONTATO) VALUES "
                 u"('7', " +
                     L(u"Fornecedora Ação – Ltda") + u", " + L(kEndereco) + u", " + L(kBairro) + u", " +
                     L(u"Pouso Alegre") + u", 'MG', " + L(kObs) + u", " + L(u"Zé ½") + u")");
}

struct Destino {
  apoio::ResultadoLote lote;
  std::vector<Linhas> tabelas;
};

const char16_t* const kTabelas[] = {
    u"SELECT * FROM CIDADES ORDER BY CODCIDADE", u"SELECT * FROM CLIENTE ORDER BY CODCLIENTE",
    u"SELECT * FROM COMPCLIE ORDER BY CODCLIENTE", u"SELECT * FROM FORNECE ORDER BY CODFORNEC"};

// Every row of the destination tables, read through a connection of the
// given character set (none: each column's own bytes).
std::vector<Linhas> LeDestino(const fs::path& destino, const std::u16string& conexao) {
  std::vector<Linhas> tabelas;
  apoio::Conexao c;
  if (!conexao.empty()) c.banco.Params().Add(u"lc_ctype=" + conexao);
  c.Abre(destino);
  for (const char16_t* sql : kTabelas) {
    TIBQuery q;
    q.SetDatabase(&c.banco);
    q.SQL().SetText(sql);
    q.Open();
    Linhas linhas;
    for (; !q.Eof(); q.Next()) {
      std::vector<std::u16string> linha;
      for (int i = 0; i < q.FieldCount(); ++i) linha.push_back(q.Fields(i).AsString());
      linhas.push_back(std::move(linha));
    }
    q.Close();
    tabelas.push_back(std::move(linhas));
  }
  return tabelas;
}

Destino Converte(const fs::path& pasta, const std::string& conjuntoOrigem, const std::string& conjuntoDestino,
                 const std::u16string& razao = u"Comércio Dois") {
  fs::create_directories(pasta);
  const fs::path origem = pasta / "LEGADO.FDB";
  const fs::path destino = pasta / "VESTREL.FB";
  apoio::CriaBancoOrigem(origem, conjuntoOrigem);
  apoio::CriaBancoDestino(destino, conjuntoDestino);
  PreencheOrigem(origem, conjuntoOrigem, razao);
  Destino d;
  d.lote = apoio::RodaLote(pasta, {"--origem", origem.string(), "--destino", destino.string(), "--cidades",
                                   "--clientes", "--fornecedores", "--relatorio", (pasta / "r.txt").string()});
  d.tabelas = LeDestino(destino, conjuntoDestino == "UTF8" ? u"UTF8" : u"");
  return d;
}

// The bytes a NONE destination holds: its values read as the code page.
std::vector<std::vector<std::vector<std::string>>> Bytes(const std::vector<Linhas>& tabelas) {
  std::vector<std::vector<std::vector<std::string>>> b;
  for (const auto& t : tabelas) {
    b.emplace_back();
    for (const auto& l : t) {
      b.back().emplace_back();
      for (const auto& v : l) b.back().back().push_back(codepage::ParaAnsi(v));
    }
  }
  return b;
}

// What a Windows-1252 source gives a NONE destination is the reference: the
// same text from an ISO8859_1 or a UTF8 source gives the same bytes, and the
// values are the characters of the source (upper-cased where the rules say).
TEST(ConjuntosDeCaracteres, OrigensDeQualquerConjuntoDaoOsMesmosBytes) {
  apoio::PastaTemporaria pasta;
  const Destino referencia = Converte(pasta.Caminho() / "WIN1252", "WIN1252", "NONE");
  ASSERT_EQ(referencia.lote.status, 0) << referencia.lote.erros;
  EXPECT_EQ(referencia.lote.erros.find("Colunas de texto do destino"), std::string::npos);
  EXPECT_NE(referencia.lote.erros.find("Colunas de texto da origem: 39 em WIN1252.\n"), std::string::npos)
      << referencia.lote.erros;
  const auto& r = referencia.tabelas;
  // Two cities of the source, three created by the clients' and the
  // supplier's lookups, whose names the rules upper-case (ASCII letters only).
  ASSERT_EQ(r[0].size(), 5u);
  EXPECT_EQ(r[0][0][1], kCidade);
  EXPECT_EQ(r[0][3][1], u"SãO JOãO DEL-REI");
  ASSERT_EQ(r[1].size(), 2u);
  EXPECT_EQ(r[1][0][1], kRazao);
  EXPECT_EQ(r[1][0][3], kEndereco);
  EXPECT_EQ(r[1][0][25], kObs);
  ASSERT_EQ(r[3].size(), 1u);
  EXPECT_EQ(r[3][0][3], u"Zé ½");

  for (const char* conjunto : {"ISO8859_1", "UTF8"}) {
    SCOPED_TRACE(conjunto);
    const Destino d = Converte(pasta.Caminho() / conjunto, conjunto, "NONE");
    ASSERT_EQ(d.lote.status, 0) << d.lote.erros;
    EXPECT_NE(d.lote.erros.find(std::string("Colunas de texto da origem: 39 em ") + conjunto + ".\n"),
              std::string::npos)
        << d.lote.erros;
    EXPECT_EQ(Bytes(d.tabelas), Bytes(referencia.tabelas));
  }
}

// A UTF8 destination holds, read through a UTF8 connection, the characters a
// NONE destination holds read as the code page; so does a WIN1252 one.
TEST(ConjuntosDeCaracteres, DestinoUtf8GuardaOsMesmosCaracteres) {
  apoio::PastaTemporaria pasta;
  const Destino none = Converte(pasta.Caminho() / "none", "UTF8", "NONE");
  ASSERT_EQ(none.lote.status, 0) << none.lote.erros;
  for (const char* conjunto : {"UTF8", "WIN1252"}) {
    SCOPED_TRACE(conjunto);
    const Destino d = Converte(pasta.Caminho() / conjunto, "UTF8", conjunto);
    ASSERT_EQ(d.lote.status, 0) << d.lote.erros;
    EXPECT_NE(d.lote.erros.find(std::string("Colunas de texto do destino: 88 em ") + conjunto + ".\n"),
              std::string::npos)
        << d.lote.erros;
    EXPECT_EQ(d.tabelas, none.tabelas);
  }
}

// "Ł" is no character of the code page: into a NONE or WIN1252 destination
// the run stops at the client that has it, naming the row, its code, the
// column and the character; the clients' tables keep nothing of the run. A
// UTF8 destination takes it.
TEST(ConjuntosDeCaracteres, CaractereQueODestinoNaoComportaParaARodada) {
  apoio::PastaTemporaria pasta;
  for (const char* conjunto : {"NONE", "WIN1252"}) {
    SCOPED_TRACE(conjunto);
    const Destino d = Converte(pasta.Caminho() / conjunto, "UTF8", conjunto, u"Łódź Comércio");
    EXPECT_EQ(d.lote.status, 1);
    EXPECT_NE(d.lote.erros.find(std::string("Falha em Clientes, registro 2 (código 2): A coluna CLIENTE.NOME "
                                            "(conjunto de caracteres ") +
                                conjunto + ") não comporta o caractere \"Ł\" (U+0141)\n"),
              std::string::npos)
        << d.lote.erros;
    EXPECT_NE(d.lote.erros.find("Clientes: esvaziada e deixada vazia"), std::string::npos) << d.lote.erros;
    EXPECT_EQ(d.tabelas[0].size(), 2u);  // the cities were finished and committed
    EXPECT_TRUE(d.tabelas[1].empty());
    EXPECT_TRUE(d.tabelas[2].empty());
    EXPECT_TRUE(d.tabelas[3].empty());
  }
  const Destino utf8 = Converte(pasta.Caminho() / "UTF8", "UTF8", "UTF8", u"Łódź Comércio");
  ASSERT_EQ(utf8.lote.status, 0) << utf8.lote.erros;
  ASSERT_EQ(utf8.tabelas[1].size(), 2u);
  EXPECT_EQ(utf8.tabelas[1][1][1], u"Łódź Comércio");
}

// A source column of a multi-byte set the conversion does not convert is
// refused by the check before the run, naming it; nothing is touched.
TEST(ConjuntosDeCaracteres, ConjuntoNaoConvertidoRecusadoAntesDaRodada) {
  apoio::PastaTemporaria pasta;
  const fs::path origem = pasta.Caminho() / "LEGADO.FDB";
  const fs::path destino = pasta.Caminho() / "VESTREL.FB";
  apoio::CriaBancoOrigem(origem);
  apoio::CriaBancoDestino(destino);
  apoio::Executa(origem, u"ALTER TABLE RECDB004 DROP OBS");
  apoio::Executa(origem, u"ALTER TABLE RECDB004 ADD OBS VARCHAR(200) CHARACTER SET SJIS_0208");
  apoio::Executa(destino, u"INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('1', 'FICA')");
  const apoio::ResultadoLote r =
      apoio::RodaLote(pasta.Caminho(), {"--origem", origem.string(), "--destino", destino.string(), "--clientes"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.erros.find("A coluna RECDB004.OBS do banco de dados de origem declara o conjunto de caracteres "
                         "SJIS_0208, que a conversão não converte."),
            std::string::npos)
      << r.erros;
  EXPECT_EQ(apoio::ContaLinhas(destino, u"CLIENTE"), 1);
}

}  // namespace
