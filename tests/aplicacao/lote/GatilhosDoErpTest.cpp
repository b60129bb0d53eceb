// ERP databases whose triggers rewrite the city a lookup inserts (upper-case
// it, take its accents or blanks away): however the legacy rows spell a city,
// CIDADES ends with one row per stored name and state, and every client and
// supplier points at it; also through a second run, a dry run and a run that
// goes past refused rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "apoio/BancosTeste.h"
#include "apoio/Lote.h"
#include "comum/Texto.h"

namespace {

namespace fs = std::filesystem;
using Linhas = std::vector<std::vector<std::u16string>>;

// Letters the accent-stripping trigger replaces, each with its plain one.
const std::vector<std::pair<std::u16string, std::u16string>> kAcentos = {
    {u"ã", u"a"}, {u"Ã", u"A"}, {u"á", u"a"}, {u"Á", u"A"}, {u"â", u"a"}, {u"é", u"e"},
    {u"É", u"E"}, {u"í", u"i"}, {u"ó", u"o"}, {u"ô", u"o"}, {u"ç", u"c"}, {u"Ç", u"C"},
};

std::u16string SemAcentos(const std::u16string& campo) {
  std::u16string s = campo;
  for (const auto& [com, sem] : kAcentos) s = u"REPLACE(" + s + u", _WIN1252 '" + com + u"', '" + sem + u"')";
  return s;
}

struct Erp {
  const char* nome;
  std::string conjunto;  // of the destination's text columns
  std::vector<std::u16string> ddl;
};

const std::vector<Erp> kErps = {
    {"WIN1252, gatilho que põe em maiúsculas",
     "WIN1252",
     {u"CREATE TRIGGER CIDADES_MAIUSCULAS FOR CIDADES ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
      u"NEW.CIDADE = UPPER(NEW.CIDADE); NEW.ESTADO = UPPER(NEW.ESTADO); END"}},
    {"WIN1252, gatilho que tira acentos e brancos",
     "WIN1252",
     {u"CREATE TRIGGER CIDADES_SEM_ACENTO FOR CIDADES ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS BEGIN "
      u"NEW.CIDADE = TRIM(UPPER(" +
      SemAcentos(u"NEW.CIDADE") + u")); END"}},
    // Compared under the column's set: the searches go to the engine.
    {"UTF8, gatilho que põe em maiúsculas",
     "UTF8",
     {u"CREATE TRIGGER CIDADES_MAIUSCULAS FOR CIDADES ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
      u"NEW.CIDADE = UPPER(NEW.CIDADE); END"}},
    // Without a trigger, a collation that ignores case and accents already
    // finds every spelling.
    {"WIN1252, colação sem caixa nem acentos",
     "WIN1252",
     {u"ALTER TABLE CIDADES DROP CIDADE",
      u"ALTER TABLE CIDADES ADD CIDADE VARCHAR(60) CHARACTER SET WIN1252 COLLATE WIN_PTBR"}},
};

// A legacy spelling of a city and the name the ERP stores for it, per ERP
// (in kErps' order).
struct Grafia {
  const char16_t* cidade;
  const char16_t* uf;
  std::vector<const char16_t*> guardada;
};

const std::vector<Grafia> kGrafias = {
    {u"São Paulo", u"SP", {u"SÃO PAULO", u"SAO PAULO", u"SÃO PAULO", u"SãO PAULO"}},
    {u"SÃO PAULO", u"SP", {u"SÃO PAULO", u"SAO PAULO", u"SÃO PAULO", u"SãO PAULO"}},
    {u"são paulo", u"sp", {u"SÃO PAULO", u"SAO PAULO", u"SÃO PAULO", u"SãO PAULO"}},
    {u"Sao Paulo", u"SP", {u"SAO PAULO", u"SAO PAULO", u"SAO PAULO", u"SãO PAULO"}},
    {u" São Paulo", u"SP", {u" SÃO PAULO", u"SAO PAULO", u" SÃO PAULO", u" SãO PAULO"}},
    // The legacy city, written by the cities' conversion as the legacy row
    // spells it, and found by the lookups.
    {u"Belo Horizonte", u"MG", {u"BELO HORIZONTE", u"BELO HORIZONTE", u"BELO HORIZONTE", u"Belo Horizonte"}},
    {u"Conceição", u"MG", {u"CONCEIÇÃO", u"CONCEICAO", u"CONCEIÇÃO", u"CONCEIçãO"}},
    {u"CONCEIÇÃO", u"MG", {u"CONCEIÇÃO", u"CONCEICAO", u"CONCEIÇÃO", u"CONCEIçãO"}},
    // Another state is another city.
    {u"são paulo", u"RJ", {u"SÃO PAULO", u"SAO PAULO", u"SÃO PAULO", u"SãO PAULO"}},
};

std::u16string Citado(const std::u16string& v) {
  std::u16string s = u"'";
  for (char16_t c : v) s += c == u'\'' ? std::u16string(u"''") : std::u16string(1, c);
  return s + u"'";
}

std::string Le(const fs::path& arquivo) {
  std::ifstream f(arquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class GatilhosDoErp : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    const Erp& erp = kErps[GetParam()];
    origem = pasta.Caminho() / "LEGADO.FDB";
    destino = pasta.Caminho() / "VESTREL.FB";
    apoio::CriaBancoOrigem(origem, "WIN1252");
    apoio::CriaBancoDestino(destino, erp.conjunto);
    for (const auto& sql : erp.ddl) apoio::Executa(destino, sql);
    // Every spelling for a client and for a supplier, twice, in turns, and a
    // legacy city the cities' conversion writes.
    std::u16string sql =
        u"EXECUTE BLOCK AS BEGIN\n"
        u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('7', 'Belo Horizonte');\n";
    int n = 0;
    for (int volta = 0; volta < 2; ++volta) {
      for (const Grafia& g : kGrafias) {
        ++n;
        for (const char16_t* tabela : {u"RECDB004", u"PAGDB003"}) {
          sql += u"INSERT INTO " + std::u16string(tabela) + u" (CODIGO, RAZAO_SOCIAL, CIDADE, UF) VALUES ('" +
                 texto::IntParaTexto(n) + u"', 'NOME " + texto::IntParaTexto(n) + u"', " + Citado(g.cidade) + u", " +
                 Citado(g.uf) + u");\n";
        }
      }
    }
    apoio::Executa(origem, sql + u"END");
  }

  apoio::ResultadoLote Roda(const std::vector<std::string>& mais = {}) {
    std::vector<std::string> args{"--origem",  origem.string(), "--destino",     destino.string(),
                                  "--cidades", "--clientes",    "--fornecedores"};
    args.insert(args.end(), mais.begin(), mais.end());
    return apoio::RodaLote(pasta.Caminho(), args);
  }

  // One city per stored name and state; each row's code at the city its
  // spelling is stored as.
  void ConfereCidades(const std::string& relatorio) {
    const std::size_t erp = GetParam();
    std::set<std::pair<std::u16string, std::u16string>> esperadas;
    for (const Grafia& g : kGrafias) esperadas.insert({g.guardada[erp], texto::UpperCase(g.uf)});
    std::map<std::u16string, std::pair<std::u16string, std::u16string>> porCodigo;
    std::set<std::pair<std::u16string, std::u16string>> guardadas;
    for (const auto& l : apoio::Consulta(destino, u"SELECT CODCIDADE, CIDADE, ESTADO FROM CIDADES")) {
      porCodigo[l[0]] = {l[1], l[2]};
      EXPECT_TRUE(guardadas.insert({l[1], l[2]}).second)
          << "two cities " << texto::ParaUtf8(l[1]) << " / " << texto::ParaUtf8(l[2]) << "\n"
          << relatorio;
    }
    EXPECT_EQ(guardadas, esperadas) << relatorio;
    for (const char16_t* sql : {u"SELECT CODCLIENTE, CODCIDADE, CODCIDADEENT, CODCIDADECOB FROM CLIENTE",
                                u"SELECT CODFORNEC, CODCIDADE, CODCIDADE, CODCIDADE FROM FORNECE"}) {
      const Linhas linhas = apoio::Consulta(destino, sql);
      ASSERT_EQ(linhas.size(), 2 * kGrafias.size());
      for (const auto& l : linhas) {
        int codigo = 0;
        ASSERT_TRUE(texto::LeInteiro(l[0], codigo));
        const Grafia& g = kGrafias[static_cast<std::size_t>(codigo - 1) % kGrafias.size()];
        SCOPED_TRACE(texto::ParaUtf8(sql) + ": " + texto::ParaUtf8(g.cidade));
        EXPECT_EQ(l[1], l[2]);
        EXPECT_EQ(l[1], l[3]);
        const auto cidade = porCodigo.find(l[1]);
        ASSERT_NE(cidade, porCodigo.end()) << texto::ParaUtf8(l[1]);
        EXPECT_EQ(cidade->second.first, g.guardada[erp]);
        EXPECT_EQ(cidade->second.second, texto::UpperCase(g.uf));
      }
    }
  }

  apoio::PastaTemporaria pasta;
  fs::path origem;
  fs::path destino;
};

TEST_P(GatilhosDoErp, UmaCidadePorNomeGuardado) {
  const fs::path txt = pasta.Caminho() / "r.txt";
  // Into the empty ERP, then into the used one, then going past refused rows
  // (every row then runs on its own), then a dry run that changes nothing.
  for (const auto& mais :
       {std::vector<std::string>{}, std::vector<std::string>{}, std::vector<std::string>{"--continuar-apos-erros"}}) {
    std::vector<std::string> args = mais;
    args.insert(args.end(), {"--relatorio", txt.string()});
    const apoio::ResultadoLote r = Roda(args);
    ASSERT_EQ(r.status, 0) << r.erros;
    ConfereCidades(Le(txt));
  }
  const Linhas antes = apoio::Consulta(destino, u"SELECT * FROM CIDADES ORDER BY CODCIDADE");
  const apoio::ResultadoLote r = Roda({"--simular", "--relatorio", txt.string()});
  ASSERT_EQ(r.status, 0) << r.erros;
  EXPECT_EQ(apoio::Consulta(destino, u"SELECT * FROM CIDADES ORDER BY CODCIDADE"), antes);
  // The report lists each city created as CIDADES holds it, the first after
  // the legacy one (00007).
  const std::string relatorio = Le(txt);
  const std::size_t erp = GetParam();
  EXPECT_NE(relatorio.find("CIDADES 00008 " + texto::ParaUtf8(kGrafias[0].guardada[erp]) + " / SP\n"),
            std::string::npos)
      << relatorio;
}

std::string NomeDoErp(const ::testing::TestParamInfo<std::size_t>& i) {
  static const char* const nomes[] = {"Win1252Maiusculas", "Win1252SemAcentos", "Utf8Maiusculas",
                                      "Win1252ColacaoSemCaixa"};
  return nomes[i.param];
}

INSTANTIATE_TEST_SUITE_P(Erps, GatilhosDoErp, ::testing::Range<std::size_t>(0, kErps.size()), NomeDoErp);

}  // namespace
