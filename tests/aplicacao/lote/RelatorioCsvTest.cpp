// The CSV report opened in a spreadsheet: legacy values that look like
// formulas are shown as text, and nothing else changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "apoio/BancosTeste.h"
#include "apoio/Lote.h"

namespace {

namespace fs = std::filesystem;

std::string Le(const fs::path& arquivo) {
  std::ifstream f(arquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(RelatorioCsv, ValoresQueParecemFormulasViramTexto) {
  apoio::PastaTemporaria pasta;
  const fs::path origem = pasta.Caminho() / "LEGADO.FDB";
  const fs::path destino = pasta.Caminho() / "VESTREL.FB";
  apoio::CriaBancoOrigem(origem);
  apoio::CriaBancoDestino(destino);
  // Cities the lookups create, named and stated as formulas, and rows left
  // out whose codes are.
  struct Linha {
    const char16_t* codigo;
    const char16_t* nome;
    const char16_t* cidade;
    const char16_t* uf;
  };
  const Linha linhas[] = {
      {u"1", u"UM", u"=2+3", u"@SUM(A1)"},
      {u"2", u"DOIS", u"+CMD|' /C calc'!A0", u"MG"},
      {u"3", u"TRES", u"-2+3", u"MG"},
      {u"4", u"QUATRO", u"\tTAB", u"MG"},
      {u"5", u"CINCO", u"\rCR", u"MG"},
      {u"6", u"SEIS", u"MEIO=2+3", u"MG"},
      {u"=HYPERLINK(\"x\")", nullptr, u"OUTRA", u"MG"},
  };
  for (const Linha& l : linhas) {
    const auto texto = [](const char16_t* v) {
      if (!v) return std::u16string(u"NULL");
      std::u16string s = u"'";
      for (const char16_t* c = v; *c; ++c) s += *c == u'\'' ? std::u16string(u"''") : std::u16string(1, *c);
      return s + u"'";
    };
    apoio::Executa(origem, u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, CIDADE, UF) VALUES (" + texto(l.codigo) +
                               u", " + texto(l.nome) + u", " + texto(l.cidade) + u", " + texto(l.uf) + u")");
  }
  const fs::path csv = pasta.Caminho() / "relatorio.csv";
  const fs::path txt = pasta.Caminho() / "relatorio.txt";
  // Each report from a run into an empty destination of its own.
  const fs::path vazio = pasta.Caminho() / "VAZIO.FB";
  fs::copy_file(destino, vazio);
  for (const fs::path& relatorio : {csv, txt}) {
    fs::copy_file(vazio, destino, fs::copy_options::overwrite_existing);
    const apoio::ResultadoLote r = apoio::RodaLote(
        pasta.Caminho(),
        {"--origem", origem.string(), "--destino", destino.string(), "--clientes", "--relatorio", relatorio.string()});
    ASSERT_EQ(r.status, 0) << r.erros;
  }

  const std::string c = Le(csv);
  for (const char* registro : {
           "criada;Clientes;CIDADES;;;00001;'=2+3;'@SUM(A1);\n",
           // Upper-cased by the lookup; an apostrophe needs no quotes.
           "criada;Clientes;CIDADES;;;00002;'+CMD|' /C CALC'!A0;MG;\n",
           "criada;Clientes;CIDADES;;;00003;'-2+3;MG;\n",
           "criada;Clientes;CIDADES;;;00004;'\tTAB;MG;\n",
           // A carriage return inside still puts the field between quotes.
           "criada;Clientes;CIDADES;;;00005;\"'\rCR\";MG;\n",
           "criada;Clientes;CIDADES;;;00006;MEIO=2+3;MG;\n",
           "ignorada;Clientes;;;7;\"'=HYPERLINK(\"\"x\"\")\";;;sem nome",
       }) {
    EXPECT_NE(c.find(registro), std::string::npos) << registro << "\n" << c;
  }
  // No field begins as a formula.
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (i > 0 && c[i - 1] != ';' && c[i - 1] != '\n') continue;
    const std::size_t inicio = c[i] == '"' ? i + 1 : i;
    if (inicio >= c.size()) continue;
    EXPECT_EQ(std::string("=+-@\t\r").find(c[inicio]), std::string::npos) << c.substr(i, 30);
  }
  // The text report keeps the values as they are.
  const std::string t = Le(txt);
  EXPECT_NE(t.find("CIDADES 00001 =2+3 / @SUM(A1)\n"), std::string::npos) << t;
  EXPECT_NE(t.find("registro 7 (código =HYPERLINK(\"x\")): sem nome"), std::string::npos) << t;
}

}  // namespace
