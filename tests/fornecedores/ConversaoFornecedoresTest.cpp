// The supplier conversion end to end: a varied PAGDB003 through the batch
// runner, every FORNECE row and every city compared with values worked out by
// hand; and, in this process, the reader through the run controller.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "aplicacao/nucleo/ClassesConversaoController.h"
#include "apoio/BancosTeste.h"
#include "apoio/Lote.h"
#include "apoio/Progresso.h"
#include "comum/Texto.h"
#include "fornecedores/MapeiaFornecedores.h"

namespace {

namespace fs = std::filesystem;
using Linhas = std::vector<std::vector<std::u16string>>;
using Texto = std::optional<std::u16string>;

// ---------------------------------------------------------------- helpers

using Saida = apoio::ResultadoLote;
using apoio::RodaLote;

// Turns an optional text into an SQL literal. An empty optional gives the bare word NULL. Any
// other text is wrapped in single quotes with each apostrophe doubled, so D'AVILA becomes
// 'D''AVILA'. An empty text therefore gives two quotes, not NULL. That is how rows 4 and 6 of the
// varied sample differ, one with a NULL city and one with an empty city.
std::u16string Literal(const Texto& v) {
  if (!v) return u"NULL";
  std::u16string r = u"'";
  for (char16_t c : *v) r += c == u'\'' ? std::u16string(u"''") : std::u16string(1, c);
  return r + u"'";
}

// Concatenates s n times, and n of zero or less gives an empty text. For example,
// Repete(u"ABCDEFGHIJ", 7) is 70 characters long, which the sample uses to go past column limits.
std::u16string Repete(const std::u16string& s, int n) {
  std::u16string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// One legacy supplier; a column left out is NULL.
struct LinhaOrigem {
  // Designated initializers must name these members in this declared order, which is also the
  // order of the columns in Insercao.
  Texto codigo{};
  Texto razao{};
  Texto fantasia{};
  Texto cgc{};
  Texto ie{};
  Texto endereco{};
  Texto bairro{};
  Texto cidade{};
  Texto uf{};
  Texto fone{};
  Texto fax{};
  Texto email{};
  Texto obs{};
  Texto contato{};
};

// Builds one INSERT naming all 14 PAGDB003 columns. The values go through Literal in the same
// order as the column list, so a member that was never set is written as NULL.
std::u16string Insercao(const LinhaOrigem& l) {
  return u"INSERT INTO PAGDB003 (CODIGO, RAZAO_SOCIAL, NOME_FANTASIA, CGC, IE, ENDERECO, BAIRRO, CIDADE, UF, FONE, "
         u"FAX, EMAIL, OBS, CONTATO) VALUES (" +
         Literal(l.codigo) + u", " + Literal(l.razao) + u", " + Literal(l.fantasia) + u", " + Literal(l.cgc) + u", " +
         Literal(l.ie) + u", " + Literal(l.endereco) + u", " + Literal(l.bairro) + u", " + Literal(l.cidade) + u", " +
         Literal(l.uf) + u", " + Literal(l.fone) + u", " + Literal(l.fax) + u", " + Literal(l.email) + u", " +
         Literal(l.obs) + u", " + Literal(l.contato) + u")";
}

// Runs the statements in one connection and one transaction, then closes it.
void ExecutaTodos(const fs::path& arquivo, const std::vector<std::u16string>& sqls) {
  // Every statement runs before the single commit at the end, so another connection sees none of
  // the rows until all of them are in.
  apoio::Conexao c;
  c.Abre(arquivo);
  for (const auto& sql : sqls) {
    TIBQuery q;
    q.SetDatabase(&c.banco);
    q.SQL().SetText(sql);
    q.ExecSQL();
  }
  c.transacao.Commit();
}

// Keeps the order of the given rows. The expected city codes depend on that order, because new
// cities are numbered as rows are read.
void GravaOrigem(const fs::path& arquivo, const std::vector<LinhaOrigem>& linhas) {
  std::vector<std::u16string> sqls;
  for (const auto& l : linhas) sqls.push_back(Insercao(l));
  ExecutaTodos(arquivo, sqls);
}

// The 28 written columns, in the order of the insert.
const std::vector<std::string> kColunas = {
    "CODFORNEC",   "NOME",        "NOMEFANTASIA", "CONTATO", "ENDERECO",      "BAIRRO",    "CEP",
    "CODCIDADE",   "NUMERO",      "COMPLEMENTO",  "ESTADO",  "INSCMUNICIPAL", "PESSOA_FJ", "CGCCPF",
    "INSCEST",     "OBSERVACAO",  "FONE",         "FAX",     "CELULAR",       "EMAIL",     "HOMEPAGE",
    "CAMPOLIVRE1", "CAMPOLIVRE2", "CODCLIENTE",   "ATIVO",   "TIPOFORNECE",   "CONTACX",   "CTCTBRED"};

// Joins kColunas with the separator, with no separator before the first name. With ", " this gives
// the select list. With " IS NULL OR ", plus a final " IS NULL" added by the caller, it gives a
// condition that is true when any of the 28 columns is NULL.
std::u16string ListaColunas(const char16_t* separador) {
  std::u16string r;
  for (const auto& c : kColunas) r += (r.empty() ? u"" : separador) + texto::DeUtf8(c);
  return r;
}

using Esperado = std::vector<std::pair<std::string, std::u16string>>;

// A written supplier: Pessoa_FJ "J", every column not named empty text.
std::vector<std::u16string> Fornecedor(const Esperado& valores) {
  // Starts with 28 empty texts. Index 12 is PESSOA_FJ in kColunas, so reordering kColunas means
  // this index must move too.
  std::vector<std::u16string> linha(kColunas.size());
  linha[12] = u"J";
  // Finds each named column by a linear search. An unknown name records a non-fatal failure and is
  // skipped, so the other columns are still filled. A name given twice keeps its later value.
  for (const auto& [coluna, valor] : valores) {
    std::size_t i = 0;
    while (i < kColunas.size() && kColunas[i] != coluna) ++i;
    if (i == kColunas.size()) {
      ADD_FAILURE() << "coluna desconhecida " << coluna;
      continue;
    }
    linha[i] = valor;
  }
  return linha;
}

// Ordered by CODFORNEC so the rows line up with FornecedoresEsperados. The codes are zero-padded
// to six characters, so text order is the same as numeric order.
Linhas LeFornecedores(const fs::path& destino) {
  return apoio::Consulta(destino, u"SELECT " + ListaColunas(u", ") + u" FROM FORNECE ORDER BY CODFORNEC");
}

// n starts at -1, so the result can equal 0 only if LeInteiro wrote it.
int FornecedoresComNulo(const fs::path& destino) {
  auto r =
      apoio::Consulta(destino, u"SELECT COUNT(*) FROM FORNECE WHERE " + ListaColunas(u" IS NULL OR ") + u" IS NULL");
  int n = -1;
  texto::LeInteiro(r.at(0).at(0), n);
  return n;
}

// The sizes are checked with ASSERT so that a mismatch stops before any index goes out of range.
// The cells use EXPECT, so every wrong cell is reported, named by the expected code and the
// column.
void ComparaFornecedores(const Linhas& obtidas, const std::vector<std::vector<std::u16string>>& esperadas) {
  ASSERT_EQ(obtidas.size(), esperadas.size());
  for (std::size_t l = 0; l < esperadas.size(); ++l) {
    ASSERT_EQ(obtidas[l].size(), kColunas.size());
    for (std::size_t c = 0; c < kColunas.size(); ++c) {
      EXPECT_EQ(texto::ParaUtf8(obtidas[l][c]), texto::ParaUtf8(esperadas[l][c]))
          << "fornecedor " << texto::ParaUtf8(esperadas[l][0]) << ", coluna " << kColunas[c];
    }
  }
}

// Converts every cell to UTF-8 so that a failed EXPECT_EQ on whole tables prints readable text.
std::vector<std::vector<std::string>> Utf8(const Linhas& linhas) {
  std::vector<std::vector<std::string>> r;
  for (const auto& l : linhas) {
    r.emplace_back();
    for (const auto& v : l) r.back().push_back(texto::ParaUtf8(v));
  }
  return r;
}

// ------------------------------------------- a varied PAGDB003 through the batch runner

// Source rows in reading order. Cities already in the destination: 00003
// BELO HORIZONTE / MG and 00010 CONTAGEM / MG, so new cities start at 00011.
std::vector<LinhaOrigem> LinhasVariadas() {
  // New cities get codes in reading order, and skipped rows count too. Row 3 gets 00011, row 5
  // gets 00012, row 8 gets 00013, the blanks of row 9 get 00014, bhte gets 00015, row 12 gets
  // 00016, Nova Lima gets 00017, Olhos D'Água gets 00018 and Itabira gets 00019. Row 10 reuses
  // 00003, row 13 reuses 00010 and row 14 reuses 00011.
  return {
      // 1: every column masked, padded or accented.
      {.codigo = u"45",
       .razao = u" D'AVILA & CIA ",
       .fantasia = u"  Ótica D'Ávila  ",
       .cgc = u"12.345.678/0001-90",
       .ie = u"0623.0790.4008.1999",
       .endereco = u"  Rua da Bahia, 1148  ",
       .bairro = u" Centro ",
       .cidade = u"CONTAGEM",
       .uf = u"MG",
       .fone = u"(31) 3333-4444",
       .fax = u"(31) 3333-4445 ramal 12",
       .email = u"  compras@davila.com.br ",
       .obs = u" Entrega às terças ",
       .contato = u" José D'Ávila "},
      // 2: only a name; right after a written row.
      {.razao = u"SO O NOME"},
      // 3: nameless (NULL) with a new city and other values.
      {.codigo = u"3",
       .cgc = u"11.111.111/0001-11",
       .ie = u"111",
       .endereco = u"RUA PULADA",
       .cidade = u"Sete Lagoas",
       .uf = u"mg",
       .fone = u"1111",
       .contato = u"PULADO"},
      // 4: named, NULL city, right after the skipped row with a city.
      {.codigo = u"4", .razao = u"FORNECEDOR SEM CIDADE", .uf = u"SP"},
      // 5: empty name with a new city.
      {.codigo = u"5", .razao = u"", .cidade = u"Ipatinga", .uf = u"MG"},
      // 6: named, empty city, after the skipped row.
      {.codigo = u"6", .razao = u"FORNECEDOR CIDADE VAZIA", .cidade = u"", .uf = u""},
      // 7: a name of blanks and an empty city: no lookup at all.
      {.codigo = u"7", .razao = u"   ", .cidade = u"", .uf = u"MG"},
      // 8: a name of apostrophes only, with a new city.
      {.codigo = u"8", .razao = u"''", .cidade = u"Betim", .uf = u"MG"},
      // 9: a city of blanks goes to the lookup.
      {.codigo = u"9", .razao = u"CIDADE EM BRANCO", .cidade = u"   ", .uf = u"MG"},
      // 10: BHTE in another state resolves to BELO HORIZONTE.
      {.codigo = u"10", .razao = u"BHTE EM SP", .cidade = u"BHTE", .uf = u"SP"},
      // 11: lower-case bhte is a city of its own.
      {.codigo = u"11", .razao = u"bhte minusculo", .cidade = u"bhte", .uf = u"mg"},
      // 12: a state of three characters; accents in the city.
      {.codigo = u"12", .razao = u"São João Ferragens", .cidade = u"São João del-Rei", .uf = u"mgx"},
      // 13: a city present in other letter case; a tax number of 15 digits.
      {.codigo = u"13",
       .razao = u"CONTAGEM MINUSCULA",
       .cgc = u"12.345.678/0001-905",
       .cidade = u"Contagem",
       .uf = u"MG"},
      // 14: the city that the skipped row 3 created.
      {.codigo = u"14", .razao = u"SETE LAGOAS LTDA", .cidade = u"SETE LAGOAS", .uf = u"MG"},
      // 15: every limit exceeded.
      {.codigo = u"1234567",
       .razao = u"  " + Repete(u"ABCDEFGHIJ", 7),
       .fantasia = u"  " + Repete(u"0123456789", 4) + u"01234  ",
       .cgc = u"isento",
       .ie = u" isento ",
       .endereco = u" " + Repete(u"Avenida ", 8),
       .bairro = u"  " + Repete(u"Bairro ", 5),
       .cidade = u"Nova Lima",
       .uf = u"M",
       .fone = u"+55 (31) 98765-4321",
       .fax = u"",
       .email = u" " + Repete(u"x", 90) + u"@ex.com ",
       .obs = u" " + Repete(u"Observação ", 14),
       .contato = u"  " + Repete(u"Contato ", 5)},
      // 16: apostrophes everywhere; a CPF in CGC.
      {.codigo = u"16",
       .razao = u"O'Brien D'Ávila",
       .fantasia = u"'Fantasia'",
       .cgc = u"123.456.789-01",
       .ie = u"ISENTA",
       .endereco = u"Rua D'Abadia, 5",
       .bairro = u"Santa Efigênia",
       .cidade = u"Olhos D'Água",
       .uf = u"MG",
       .fone = u"3333'4444",
       .fax = u"(31)'3333-0000",
       .email = u"o'brien@x.com",
       .obs = u"Obs com 'aspas'",
       .contato = u"'"},
      // 17: control characters around the name; a state with a leading blank.
      {.codigo = u"17", .razao = u"\tACME LTDA\r\n", .uf = u" mg"},
      // 18: the last row is skipped, its city is still created.
      {.codigo = u"18", .cidade = u"Itabira", .uf = u"MG"},
  };
}

// Lists the 13 written suppliers in CODFORNEC order. Rows 3, 5, 7, 8 and 18 are missing because
// their names are NULL, empty, blank or apostrophes only. Row 2 has no code, and its code becomes
// 000000, so it sorts first. Row 1's code, 45, becomes 000045, and 1234567 is cut to 123456.
std::vector<std::vector<std::u16string>> FornecedoresEsperados() {
  // Worked cuts for row 15. The name is trimmed and cut to 50 characters. CONTATO and BAIRRO are
  // cut to 30. ENDERECO keeps its leading blank: 1 + 48 + 1 = 50. OBSERVACAO becomes 1 + 9×11 =
  // 100 characters. The phone keeps its first ten digits. ESTADO " mg" is cut to " m" with no
  // trimming or upper-casing. A 15-digit CGC keeps 14 digits. ISENTA gives an empty INSCEST.
  return {
      Fornecedor({{"CODFORNEC", u"000000"}, {"NOME", u"SO O NOME"}}),
      Fornecedor({{"CODFORNEC", u"000004"}, {"NOME", u"FORNECEDOR SEM CIDADE"}, {"ESTADO", u"SP"}}),
      Fornecedor({{"CODFORNEC", u"000006"}, {"NOME", u"FORNECEDOR CIDADE VAZIA"}}),
      Fornecedor({{"CODFORNEC", u"000009"}, {"NOME", u"CIDADE EM BRANCO"}, {"CODCIDADE", u"00014"}, {"ESTADO", u"MG"}}),
      Fornecedor({{"CODFORNEC", u"000010"}, {"NOME", u"BHTE EM SP"}, {"CODCIDADE", u"00003"}, {"ESTADO", u"SP"}}),
      Fornecedor({{"CODFORNEC", u"000011"}, {"NOME", u"bhte minusculo"}, {"CODCIDADE", u"00015"}, {"ESTADO", u"mg"}}),
      Fornecedor(
          {{"CODFORNEC", u"000012"}, {"NOME", u"São João Ferragens"}, {"CODCIDADE", u"00016"}, {"ESTADO", u"mg"}}),
      Fornecedor({{"CODFORNEC", u"000013"},
                  {"NOME", u"CONTAGEM MINUSCULA"},
                  {"CODCIDADE", u"00010"},
                  {"ESTADO", u"MG"},
                  {"CGCCPF", u"12345678000190"}}),
      Fornecedor({{"CODFORNEC", u"000014"}, {"NOME", u"SETE LAGOAS LTDA"}, {"CODCIDADE", u"00011"}, {"ESTADO", u"MG"}}),
      Fornecedor({{"CODFORNEC", u"000016"},
                  {"NOME", u"OBrien DÁvila"},
                  {"NOMEFANTASIA", u"Fantasia"},
                  {"ENDERECO", u"Rua DAbadia, 5"},
                  {"BAIRRO", u"Santa Efigênia"},
                  {"CODCIDADE", u"00018"},
                  {"ESTADO", u"MG"},
                  {"CGCCPF", u"12345678901"},
                  {"OBSERVACAO", u"Obs com aspas"},
                  {"FONE", u"33334444"},
                  {"FAX", u"3133330000"},
                  {"EMAIL", u"obrien@x.com"}}),
      Fornecedor({{"CODFORNEC", u"000017"}, {"NOME", u"ACME LTDA"}, {"ESTADO", u" m"}}),
      Fornecedor({{"CODFORNEC", u"000045"},
                  {"NOME", u"DAVILA & CIA"},
                  {"NOMEFANTASIA", u"Ótica DÁvila"},
                  {"CONTATO", u"José DÁvila"},
                  {"ENDERECO", u"  Rua da Bahia, 1148  "},
                  {"BAIRRO", u"Centro"},
                  {"CODCIDADE", u"00010"},
                  {"ESTADO", u"MG"},
                  {"CGCCPF", u"12345678000190"},
                  {"INSCEST", u"062307904008199"},
                  {"OBSERVACAO", u" Entrega às terças "},
                  {"FONE", u"3133334444"},
                  {"FAX", u"3133334445"},
                  {"EMAIL", u"compras@davila.com.br"}}),
      Fornecedor({{"CODFORNEC", u"123456"},
                  {"NOME", Repete(u"ABCDEFGHIJ", 5)},
                  {"NOMEFANTASIA", Repete(u"0123456789", 4)},
                  {"CONTATO", u"Contato Contato Contato Contat"},
                  {"ENDERECO", u" " + Repete(u"Avenida ", 6) + u"A"},
                  {"BAIRRO", u"Bairro Bairro Bairro Bairro Ba"},
                  {"CODCIDADE", u"00017"},
                  {"ESTADO", u"M"},
                  {"CGCCPF", u"ISENTO"},
                  {"INSCEST", u" ISENTO "},
                  {"OBSERVACAO", u" " + Repete(u"Observação ", 9)},
                  {"FONE", u"5531987654"},
                  {"EMAIL", Repete(u"x", 90) + u"@ex.com"}}),
  };
}

// The whole suite shares one source, one destination and one batch run, all built in
// SetUpTestSuite. Each test only reads saida_ and destino_, so the tests do not depend on their
// order.
class FornecedoresPeloLote : public ::testing::Test {
 protected:
  // The destination starts with cities 00003 and 00010 and supplier 999999. The expected rows show
  // that supplier gone after the run.
  static void SetUpTestSuite() {
    pasta_ = new apoio::PastaTemporaria();
    origem_ = pasta_->Caminho() / "LEGADO.FDB";
    destino_ = pasta_->Caminho() / "VESTREL.FB";
    apoio::CriaBancoOrigem(origem_);
    apoio::CriaBancoDestino(destino_);
    GravaOrigem(origem_, LinhasVariadas());
    ExecutaTodos(destino_, {u"INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00003', 'BELO HORIZONTE', 'MG')",
                            u"INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00010', 'CONTAGEM', 'MG')",
                            u"INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('999999', 'DE UMA CONVERSAO ANTERIOR')"});
    // Runs the batch runner with the suppliers option only. Its status, stdout and stderr are kept
    // for every test.
    saida_ = new Saida(
        RodaLote(pasta_->Caminho(), {"--origem", origem_.string(), "--destino", destino_.string(), "--fornecedores"}));
  }
  // saida_ is deleted before pasta_, the temporary folder that holds both databases.
  static void TearDownTestSuite() {
    delete saida_;
    saida_ = nullptr;
    delete pasta_;
    pasta_ = nullptr;
  }

  static apoio::PastaTemporaria* pasta_;
  static fs::path origem_;
  static fs::path destino_;
  static Saida* saida_;
};

// The static members are declared in the class but not inline, so they need these out-of-class
// definitions.
apoio::PastaTemporaria* FornecedoresPeloLote::pasta_ = nullptr;
fs::path FornecedoresPeloLote::origem_;
fs::path FornecedoresPeloLote::destino_;
Saida* FornecedoresPeloLote::saida_ = nullptr;

// Expects a zero status and exactly the success line on stdout. stderr must begin with the last
// progress text.
TEST_F(FornecedoresPeloLote, TerminaComSucesso) {
  EXPECT_EQ(saida_->status, 0) << saida_->erros;
  EXPECT_EQ(saida_->saida, "Conversão concluída com sucesso!\n");
  // Skipped rows count in the row number too.
  EXPECT_EQ(saida_->erros.rfind("Convertendo Fornecedores - Registro 18 de 18 - 18 registros em ", 0), 0u)
      << saida_->erros;
  // The summary adds up: 13 written plus 5 skipped make the 18 read. The text is searched after a
  // newline, so it must begin a line.
  EXPECT_NE(saida_->erros.find("\nFornecedores (PAGDB003): 18 lidas, 13 gravadas em FORNECE, 5 ignoradas, "),
            std::string::npos)
      << saida_->erros;
}

TEST_F(FornecedoresPeloLote, CadaFornecedorColunaPorColuna) {
  // The supplier of an earlier conversion is gone; only the named rows are written.
  ComparaFornecedores(LeFornecedores(destino_), FornecedoresEsperados());
}

TEST_F(FornecedoresPeloLote, ColunasNaoAtribuidasSaoTextoVazioNuncaNulo) {
  // No column of any written supplier is NULL.
  EXPECT_EQ(FornecedoresComNulo(destino_), 0);
  // The twelve columns the converter never fills hold empty text, and PESSOA_FJ holds J, in all 13
  // written rows.
  auto r = apoio::Consulta(destino_,
                           u"SELECT COUNT(*) FROM FORNECE WHERE CEP = '' AND NUMERO = '' AND COMPLEMENTO = '' AND "
                           u"INSCMUNICIPAL = '' AND CELULAR = '' AND HOMEPAGE = '' AND CAMPOLIVRE1 = '' AND "
                           u"CAMPOLIVRE2 = '' AND CODCLIENTE = '' AND TIPOFORNECE = '' AND CONTACX = '' AND "
                           u"CTCTBRED = '' AND PESSOA_FJ = 'J'");
  EXPECT_EQ(texto::ParaUtf8(r.at(0).at(0)), "13");
}

TEST_F(FornecedoresPeloLote, CidadesDasLinhasGravadasEPuladas) {
  // Skipped rows with a CIDADE still append their city (3, 5, 8 and the last
  // row); the empty CIDADE of row 7 does not; the blanks of row 9 make a city
  // of blanks; the state of three characters goes to the lookup whole.
  auto linhas = apoio::Consulta(destino_, u"SELECT CODCIDADE, CIDADE, ESTADO FROM CIDADES ORDER BY CODCIDADE");
  // The upper-casing changes the unaccented letters but leaves ã as it is, which gives SãO JOãO
  // DEL-REI. The state mgx is upper-cased whole, to MGX. City names keep their apostrophes, so
  // OLHOS D'ÁGUA keeps its own, unlike supplier names.
  std::vector<std::vector<std::string>> esperado = {
      {"00003", "BELO HORIZONTE", "MG"}, {"00010", "CONTAGEM", "MG"},
      {"00011", "SETE LAGOAS", "MG"},    {"00012", "IPATINGA", "MG"},
      {"00013", "BETIM", "MG"},          {"00014", "   ", "MG"},
      {"00015", "BHTE", "MG"},           {"00016", "SãO JOãO DEL-REI", "MGX"},
      {"00017", "NOVA LIMA", "M"},       {"00018", "OLHOS D'ÁGUA", "MG"},
      {"00019", "ITABIRA", "MG"}};
  EXPECT_EQ(Utf8(linhas), esperado);
}

// ------------------------------------------------------- the reader in this process

class FornecedoresNoProcesso : public ::testing::Test {
 protected:
  // Converts suppliers only, with a new controller on each call. progresso and interface are
  // fixture members, so their records add up across calls within one test.
  bool RodaControlador() {
    const verificacao::Tabelas p{false, false, true};
    TClassesConversaoController controlador;
    return apoio::Converte(controlador, p, par.origem.banco, par.destino.banco, par.destino.transacao, progresso,
                           interface);
  }

  apoio::ParDeBancos par;
  apoio::ProgressoGravado progresso;
  apoio::InterfaceGravada interface;
};

// Rows 1, 3 and 4 are skipped, yet they create cities 00001, 00002 and 00003. Rows 2 and 5 follow
// skipped rows with cities, and they must still be written with an empty CODCIDADE. Row 6 finds
// Betim as 00001.
TEST_F(FornecedoresNoProcesso, CodigoDeCidadeDeLinhaPuladaNaoPassaAdiante) {
  GravaOrigem(par.arquivoOrigem, {{.codigo = u"1", .cidade = u"Betim", .uf = u"MG"},
                                  {.codigo = u"2", .razao = u"SEM CIDADE NULA", .uf = u"MG"},
                                  {.codigo = u"3", .razao = u"  ", .cidade = u"Contagem", .uf = u"MG"},
                                  {.codigo = u"4", .razao = u"''", .cidade = u"Ipatinga", .uf = u"MG"},
                                  {.codigo = u"5", .razao = u"SEM CIDADE VAZIA", .cidade = u"", .uf = u"MG"},
                                  {.codigo = u"6", .razao = u"COM CIDADE", .cidade = u"Betim", .uf = u"MG"}});
  // Runs the reader alone, with default options.
  TRodada rodada({}, nullptr, &interface, &progresso);
  apoio::ConverteTabela(fornecedores::kConversao, par.origem.banco, par.destino.banco, rodada);
  // The controller is not involved, so the test commits the destination itself before reading it
  // back.
  par.destino.transacao.Commit();

  auto linhas =
      apoio::Consulta(par.arquivoDestino, u"SELECT CODFORNEC, NOME, CODCIDADE FROM FORNECE ORDER BY CODFORNEC");
  std::vector<std::vector<std::string>> esperado = {
      {"000002", "SEM CIDADE NULA", ""}, {"000005", "SEM CIDADE VAZIA", ""}, {"000006", "COM CIDADE", "00001"}};
  EXPECT_EQ(Utf8(linhas), esperado);
  EXPECT_EQ(FornecedoresComNulo(par.arquivoDestino), 0);
  // Only the skipped rows created cities, and they are numbered in reading order. Row 6 added
  // none.
  EXPECT_EQ(Utf8(apoio::Consulta(par.arquivoDestino, u"SELECT CODCIDADE, CIDADE FROM CIDADES ORDER BY 1")),
            (std::vector<std::vector<std::string>>{{"00001", "BETIM"}, {"00002", "CONTAGEM"}, {"00003", "IPATINGA"}}));
}

// Rows 2 (no name) and 4 (apostrophes only) are skipped, but they still count in the legends and
// the bar.
TEST_F(FornecedoresNoProcesso, LegendaEBarraContamTodasAsLinhas) {
  GravaOrigem(par.arquivoOrigem, {{.codigo = u"1", .razao = u"PRIMEIRO"},
                                  {.codigo = u"2"},
                                  {.codigo = u"3", .razao = u"TERCEIRO"},
                                  {.codigo = u"4", .razao = u"''''"}});
  EXPECT_TRUE(RodaControlador());

  // One legend for each row read, then an empty legend that clears the text at the end.
  std::vector<std::u16string> legendas = {
      u"Convertendo Fornecedores - Registro 1 de 4", u"Convertendo Fornecedores - Registro 2 de 4",
      u"Convertendo Fornecedores - Registro 3 de 4", u"Convertendo Fornecedores - Registro 4 de 4", u""};
  EXPECT_EQ(progresso.legendas, legendas);
  // Each text is shown with the rows before it done.
  EXPECT_EQ(progresso.progressoNaLegenda, (std::vector<int>{0, 1, 2, 3, 0}));
  // Each pair is (rows done, total). The final pair resets the bar.
  std::vector<std::pair<int, int>> estados = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {0, 0}};
  EXPECT_EQ(progresso.estados, estados);
  EXPECT_EQ(progresso.estado.Legenda(), u"");
  EXPECT_EQ(progresso.estado.Feitas(), 0);
  EXPECT_EQ(progresso.estado.Total(), 0);
  // Four, the number of rows read, skipped ones included.
  EXPECT_EQ(interface.eventos, 4);
  ASSERT_EQ(interface.mensagens.size(), 1u);
  EXPECT_EQ(interface.mensagens[0].tipo, ui::TipoMensagem::Informacao);
  EXPECT_EQ(interface.mensagens[0].texto, u"Conversão concluída com sucesso!");
  // Only the named rows 1 and 3 are written.
  EXPECT_EQ(apoio::Consulta(par.arquivoDestino, u"SELECT CODFORNEC FROM FORNECE ORDER BY 1"),
            (Linhas{{u"000001"}, {u"000003"}}));
}

TEST_F(FornecedoresNoProcesso, OrigemVaziaAindaEsvaziaEConfirma) {
  apoio::Executa(par.arquivoDestino, u"INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000001', 'VELHO')");
  // The reader alone, without the controller's final commit: the emptying is
  // committed by the reader itself.
  TRodada rodada({}, nullptr, &interface, &progresso);
  apoio::ConverteTabela(fornecedores::kConversao, par.origem.banco, par.destino.banco, rodada);
  // The old row is gone even though the source has no rows.
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"FORNECE"), 0);
  // With no rows read, any legend that was shown is empty.
  for (const auto& legenda : progresso.legendas) EXPECT_EQ(legenda, u"");
  EXPECT_EQ(progresso.estado.Legenda(), u"");
  EXPECT_EQ(progresso.estado.Feitas(), 0);
  EXPECT_EQ(progresso.estado.Total(), 0);
  // No events, since no row was read.
  EXPECT_EQ(interface.eventos, 0);

  // And through the controller.
  apoio::Executa(par.arquivoDestino, u"INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000002', 'OUTRO')");
  // Through the controller, a second leftover row is also removed.
  EXPECT_TRUE(RodaControlador());
  EXPECT_EQ(apoio::ContaLinhas(par.arquivoDestino, u"FORNECE"), 0);
  // The destination transaction is no longer active once the controller returns.
  EXPECT_FALSE(par.destino.transacao.Active());
  EXPECT_EQ(progresso.estado.Total(), 0);
}

}  // namespace
