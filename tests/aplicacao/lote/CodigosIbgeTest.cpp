// The IBGE codes of the cities and the data-quality warnings, through
// conversor-lote on real database files: which cities get a code, which are
// listed without one, the warnings of each written client and supplier in the
// summary, the text report and the CSV, and a destination byte for byte as
// before without the option.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "apoio/BancosTeste.h"
#include "apoio/Lote.h"
#include "comum/Texto.h"

namespace {

namespace fs = std::filesystem;
using Linhas = std::vector<std::vector<std::u16string>>;

std::string Le(const fs::path& arquivo) {
  std::ifstream f(arquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::u16string Texto(const char16_t* v) {
  std::u16string s = u"'";
  for (const char16_t* c = v; *c; ++c) s += *c == u'\'' ? std::u16string(u"''") : std::u16string(1, *c);
  return s + u"'";
}

class CodigosIbge : public ::testing::Test {
 protected:
  void SetUp() override {
    apoio::CriaBancoOrigem(origem);
    apoio::CriaBancoDestino(vazio);
    // The legacy cities all become MG: accents, case and blanks as the
    // legacy wrote them.
    const char16_t* cidades[][2] = {{u"1", u"UBERLANDIA"},
                                    {u"2", u"belo  horizonte"},
                                    {u"3", u"Itabira"},
                                    {u"4", u"CIDADE QUE NAO EXISTE"},
                                    {u"5", u"BOM JESUS"}};
    for (const auto& c : cidades)
      apoio::Executa(origem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES (" + Texto(c[0]) + u", " +
                                 Texto(c[1]) + u")");
    // Clients whose cities the lookups create, and values the ERP will refuse.
    struct Cliente {
      const char16_t* codigo;
      const char16_t* uf;
      const char16_t* cidade;
      const char16_t* cpf;
      const char16_t* cep;
      const char16_t* email;
    };
    const Cliente clientes[] = {
        {u"10", u"SP", u"SANTA BÁRBARA D'OESTE", u"529.982.247-25", u"13450-000", u"joao@exemplo.com.br"},
        {u"11", u"AL", u"Olho d'Água das Flores", u"111.111.111-11", u"57442", u"a@b, c@d"},
        {u"12", u"XX", u"LUGAR NENHUM", u"", u"", u""},
        {u"13", u"PB", u"Bom Jesus", u"123.456.789-00", u"58000000", u"sem arroba"},
    };
    for (const Cliente& c : clientes) {
      apoio::Executa(origem, u"INSERT INTO RECDB004 (CODIGO, PESSOA, RAZAO_SOCIAL, UF, CIDADE, CPF, CEP, EMAIL) VALUES (" +
                                 Texto(c.codigo) + u", 'F', 'CLIENTE " + c.codigo + u"', " + Texto(c.uf) + u", " +
                                 Texto(c.cidade) + u", " + Texto(c.cpf) + u", " + Texto(c.cep) + u", " +
                                 Texto(c.email) + u")");
    }
  }

  apoio::ResultadoLote Roda(const fs::path& relatorio, bool ibge) {
    fs::copy_file(vazio, destino, fs::copy_options::overwrite_existing);
    std::vector<std::string> args{"--origem",   origem.string(), "--destino", destino.string(), "--cidades",
                                  "--clientes", "--relatorio",   relatorio.string()};
    if (ibge) args.push_back("--codigos-ibge");
    return apoio::RodaLote(pasta.Caminho(), args);
  }

  // CIDADE / ESTADO -> CODMUNICIPIO of the destination.
  std::map<std::u16string, std::u16string> Codigos() const {
    std::map<std::u16string, std::u16string> m;
    for (const auto& l : apoio::Consulta(destino, u"SELECT CIDADE, ESTADO, CODMUNICIPIO FROM CIDADES"))
      m[texto::Trim(l[0]) + u"/" + texto::Trim(l[1])] = l[2];
    return m;
  }

  apoio::PastaTemporaria pasta;
  fs::path origem = pasta.Caminho() / "LEGADO.FDB";
  fs::path vazio = pasta.Caminho() / "VAZIO.FB";
  fs::path destino = pasta.Caminho() / "VESTREL.FB";
};

TEST_F(CodigosIbge, CidadesGanhamOCodigoDoUnicoMunicipioDoNomeNoEstado) {
  const fs::path txt = pasta.Caminho() / "ibge.txt";
  const apoio::ResultadoLote r = Roda(txt, true);
  ASSERT_EQ(r.status, 0) << r.erros;
  const auto codigos = Codigos();
  const std::map<std::u16string, std::u16string> esperados = {
      {u"UBERLANDIA/MG", u"3170206"},
      {u"belo  horizonte/MG", u"3106200"},
      {u"Itabira/MG", u"3131703"},
      {u"CIDADE QUE NAO EXISTE/MG", u""},
      // Bom Jesus is a municipality of five states, none of them MG.
      {u"BOM JESUS/MG", u""},
      // Created by the clients' lookups, with the code of their own state.
      {u"SANTA BÁRBARA D'OESTE/SP", u"3545803"},
      {u"OLHO D'ÁGUA DAS FLORES/AL", u"2705705"},
      {u"BOM JESUS/PB", u"2502201"},
      {u"LUGAR NENHUM/XX", u""},
  };
  for (const auto& [cidade, codigo] : esperados) {
    std::string todas;
    for (const auto& [c, _] : codigos) todas += texto::ParaUtf8(c) + "; ";
    ASSERT_TRUE(codigos.count(cidade)) << texto::ParaUtf8(cidade) << " among " << todas;
    EXPECT_EQ(codigos.at(cidade), codigo) << texto::ParaUtf8(cidade);
  }
  // The cities without a code are listed with their code, name and state.
  const std::string relatorio = Le(txt);
  for (const char* linha : {"CIDADES.CODMUNICIPIO \"00004 CIDADE QUE NAO EXISTE / MG\": cidade sem correspondência",
                            "CIDADES.CODMUNICIPIO \"00005 BOM JESUS / MG\": cidade sem correspondência",
                            "CIDADES.CODMUNICIPIO \"00008 LUGAR NENHUM / XX\": cidade sem correspondência",
                            "registro 3 (código 12), CLIENTE.CODCIDADE \"LUGAR NENHUM / XX\": cidade sem"}) {
    EXPECT_NE(relatorio.find(linha), std::string::npos) << linha << "\n" << relatorio;
  }
}

// The values the ERP will refuse are reported by row, code, column and
// value; the summary counts them; nothing of the rows changes.
TEST_F(CodigosIbge, AvisosDosValoresGravados) {
  const fs::path txt = pasta.Caminho() / "avisos.txt";
  const fs::path csv = pasta.Caminho() / "avisos.csv";
  apoio::ResultadoLote r = Roda(txt, false);
  ASSERT_EQ(r.status, 0) << r.erros;
  const Linhas clientes = apoio::Consulta(destino, u"SELECT CODCLIENTE, CGCCPF, CEP, ESTADO, EMAIL FROM CLIENTE ORDER BY 1");
  // Without the option, no city has a code, and no city is listed.
  for (const auto& [cidade, codigo] : Codigos()) EXPECT_EQ(codigo, u"") << texto::ParaUtf8(cidade);
  EXPECT_EQ(r.erros.find("sem código IBGE"), std::string::npos) << r.erros;
  EXPECT_NE(r.erros.find("  Avisos: 2 CPF/CNPJ inválidos, 1 CEP inválido, 1 estado inválido, 2 e-mails inválidos\n"),
            std::string::npos)
      << r.erros;
  const std::string relatorio = Le(txt);
  for (const char* linha : {"Clientes: avisos sobre os valores gravados (6)",
                            "registro 2 (código 11), CLIENTE.CGCCPF \"11111111111\": ",
                            "registro 2 (código 11), CLIENTE.CEP \"57442\": ",
                            "registro 2 (código 11), CLIENTE.EMAIL \"a@b, c@d\": ",
                            "registro 3 (código 12), CLIENTE.ESTADO \"XX\": ",
                            "registro 4 (código 13), CLIENTE.CGCCPF \"12345678900\": ",
                            "registro 4 (código 13), CLIENTE.EMAIL \"sem arroba\": "}) {
    EXPECT_NE(relatorio.find(linha), std::string::npos) << linha << "\n" << relatorio;
  }
  // The valid CPF, CEP and e-mail of the first client give nothing.
  EXPECT_EQ(relatorio.find("(código 10), CLIENTE"), std::string::npos) << relatorio;

  // The CSV gives the same, one record each; the destination is the same.
  r = Roda(csv, false);
  ASSERT_EQ(r.status, 0) << r.erros;
  const std::string c = Le(csv);
  EXPECT_NE(c.find("avisos;Clientes;;6;;;;;Avisos: 2 CPF/CNPJ inválidos, 1 CEP inválido, 1 estado inválido, 2 "
                   "e-mails inválidos\n"),
            std::string::npos)
      << c;
  EXPECT_NE(c.find("aviso;Clientes;CLIENTE.CEP;;2;11;57442;;"), std::string::npos) << c;
  EXPECT_EQ(apoio::Consulta(destino, u"SELECT CODCLIENTE, CGCCPF, CEP, ESTADO, EMAIL FROM CLIENTE ORDER BY 1"),
            clientes);
}

}  // namespace
