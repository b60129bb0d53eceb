// A run that stops at a row the destination refuses names, in its main
// message, the row, the column and the value, in the very words the list of
// refused rows gives when the run goes past such rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apoio/BancosTeste.h"
#include "apoio/Lote.h"
#include "comum/Texto.h"

namespace {

namespace fs = std::filesystem;

std::string Le(const fs::path& arquivo) {
  std::ifstream f(arquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// One ERP shape and the legacy rows that meet it: the second row of the
// table is refused.
struct Caso {
  const char* nome;
  std::vector<std::u16string> destino;  // statements that shape the ERP
  std::vector<std::u16string> origem;   // the legacy rows
  const char* opcao;                    // the table converted
  const char* tabela;                   // as the report names it
  std::vector<std::string> fatos;       // what the reason must name
};

const std::vector<Caso> kCasos = {
    {"data inválida",
     {},
     {u"ALTER TABLE RECDB004 ALTER DT_NASC TYPE VARCHAR(30)",
      u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, DT_NASC) VALUES ('1', 'UM', '05/06/1980')",
      u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, DT_NASC) VALUES ('2', 'DOIS', '31/02/2020')",
      u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL) VALUES ('3', 'TRES')"},
     "--clientes",
     "Clientes",
     {"CLIENTE: data inválida em CLIENTE.DT_NASCIMENTO: \"31.02.2020\""}},
    {"data de ano zero",
     {},
     {u"ALTER TABLE RECDB004 ALTER DT_CADASTRO TYPE VARCHAR(30)",
      u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, DT_CADASTRO) VALUES ('1', 'UM', '05/06/1980')",
      u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL, DT_CADASTRO) VALUES ('2', 'DOIS', '00/00/0000')",
      u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL) VALUES ('3', 'TRES')"},
     "--clientes",
     "Clientes",
     {"CLIENTE: data inválida em CLIENTE.DT_CADASTRO: \"00.00.0000\""}},
    {"coluna mais estreita que o corte",
     {u"ALTER TABLE CLIENTE DROP NOME", u"ALTER TABLE CLIENTE ADD NOME VARCHAR(40)"},
     {u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL) VALUES ('1', 'UM')",
      u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL) VALUES ('2', '" + std::u16string(49, u'N') + u"')",
      u"INSERT INTO RECDB004 (CODIGO, RAZAO_SOCIAL) VALUES ('3', 'TRES')"},
     "--clientes",
     "Clientes",
     {"CLIENTE: texto longo demais para CLIENTE.NOME: 49 caracteres, a coluna comporta 40"}},
    {"texto numa coluna de números",
     {u"ALTER TABLE FORNECE DROP CONTATO", u"ALTER TABLE FORNECE ADD CONTATO INTEGER"},
     {u"INSERT INTO PAGDB003 (CODIGO, RAZAO_SOCIAL, CONTATO) VALUES ('1', 'UM', '12')",
      u"INSERT INTO PAGDB003 (CODIGO, RAZAO_SOCIAL, CONTATO) VALUES ('2', 'DOIS', 'JOAO')",
      u"INSERT INTO PAGDB003 (CODIGO, RAZAO_SOCIAL) VALUES ('3', 'TRES')"},
     "--fornecedores",
     "Fornecedores",
     {"FORNECE: valor inválido em FORNECE.CONTATO: \"JOAO\""}},
    {"cidade mais larga que a coluna",
     {u"ALTER TABLE CIDADES DROP CIDADE", u"ALTER TABLE CIDADES ADD CIDADE VARCHAR(10)"},
     {u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('1', 'UBA')",
      u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('2', 'SANTA LUZIA')",
      u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('3', 'BETIM')"},
     "--cidades",
     "Cidades",
     {"CIDADES: texto longo demais para CIDADES.CIDADE: 11 caracteres, a coluna comporta 10"}},
};

// Without the option the run stops at the row; with it the row is listed.
// The main message of the first is the table's name and the list's line.
TEST(FalhaNomeiaColuna, MensagemComAsPalavrasDoRelatorio) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nome);
    apoio::PastaTemporaria pasta;
    const fs::path origem = pasta.Caminho() / "LEGADO.FDB";
    const fs::path modelo = pasta.Caminho() / "MODELO.FB";
    apoio::CriaBancoOrigem(origem);
    apoio::CriaBancoDestino(modelo);
    for (const auto& sql : c.origem) apoio::Executa(origem, sql);
    for (const auto& sql : c.destino) apoio::Executa(modelo, sql);

    std::string linhaDoRelatorio;
    std::string mensagem;
    for (const bool continua : {true, false}) {
      const fs::path destino = pasta.Caminho() / (continua ? "COM.FB" : "SEM.FB");
      fs::copy_file(modelo, destino);
      const fs::path txt = pasta.Caminho() / (continua ? "com.txt" : "sem.txt");
      std::vector<std::string> args{"--origem", origem.string(), "--destino", destino.string(),
                                    c.opcao,    "--relatorio",   txt.string()};
      if (continua) args.push_back("--continuar-apos-erros");
      const apoio::ResultadoLote r = apoio::RodaLote(pasta.Caminho(), args);
      if (continua) {
        ASSERT_EQ(r.status, 3) << r.erros;
        const std::string relatorio = Le(txt);
        const std::string inicio = "\n  registro 2 (código 2), ";
        const auto pos = relatorio.find(inicio);
        ASSERT_NE(pos, std::string::npos) << relatorio;
        linhaDoRelatorio = relatorio.substr(pos + 3, relatorio.find('\n', pos + 1) - pos - 3);
        for (const auto& fato : c.fatos) EXPECT_NE(linhaDoRelatorio.find(fato), std::string::npos) << linhaDoRelatorio;
      } else {
        ASSERT_EQ(r.status, 1) << r.erros;
        const std::string prefixo = "Ocorreu um erro durante a conversão! Motivo: ";
        const auto pos = r.erros.find(prefixo);
        ASSERT_NE(pos, std::string::npos) << r.erros;
        mensagem = r.erros.substr(pos + prefixo.size(), r.erros.find('\n', pos) - pos - prefixo.size());
        // The summary's failure line gives the reason after the row.
        const std::string falha = "Falha em " + std::string(c.tabela) + ", registro 2 (código 2): ";
        EXPECT_NE(r.erros.find(falha + linhaDoRelatorio.substr(linhaDoRelatorio.find(": ") + 2)), std::string::npos)
            << r.erros;
      }
    }
    EXPECT_EQ(mensagem, std::string(c.tabela) + ", " + linhaDoRelatorio);
  }
}

}  // namespace
