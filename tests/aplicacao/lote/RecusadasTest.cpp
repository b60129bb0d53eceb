// Runs that go on past the rows the destination refuses (--continuar-apos-erros):
// a sample whose bad rows each meet a different refusal (a date that is no
// date, a text wider than its column, a code repeated once cut, a complement
// whose code repeats, a city name wider than CIDADES.CIDADE, a trigger's
// exception, a supplier code repeated),
// placed among good rows of the same blocks, some of which need the cities the
// refused rows created. What such a run leaves must be what a plain run leaves
// on the same sample without the bad rows.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "apoio/BancosTeste.h"
#include "apoio/Lote.h"
#include "servidor/ServidorFirebird.h"
#include "comum/Texto.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Linhas = std::vector<std::vector<std::u16string>>;
using Registro = std::vector<std::string>;

// Wider than CIDADES.CIDADE (60), and in no table: the lookup must create it.
const std::u16string kCidadeLonga = u"SAO JOSE DA BARRA DO RIBEIRAO DAS ALMAS DO ALTO VALE DO JEQUITINHONHA";

// A row the destination refuses: where it is in its source table, the
// destination table whose write is refused and what its reason must tell.
struct Recusa {
  std::string tabela;
  int linha;
  std::string codigo;
  std::string destino;
  std::vector<std::string> fatos;
};

const std::vector<Recusa> kRecusas = {
    {"Clientes", 5, "00000005", "CLIENTE", {"DT_NASCIMENTO", "31.02.2020"}},
    {"Clientes", 7, "00000007", "CLIENTE", {"CONTATO", "3"}},
    {"Clientes", 10, "00000010", "CLIENTE", {"DT_CADASTRO", "ontem"}},
    {"Clientes", 20, "000000151", "CLIENTE", {"00000015"}},
    {"Clientes", 25, "00012-34", "COMPCLIE", {"00001234"}},
    {"Clientes", 40, "00000040", "CIDADES", {"CIDADE", "60"}},
    {"Clientes", 50, "00000050", "CLIENTE", {"Cliente bloqueado pelo financeiro"}},
    {"Fornecedores", 12, "0000071", "FORNECE", {"000007"}},
};
// How many rows of a table are refused.
int QuantasRecusadas(const std::string& tabela) {
  int n = 0;
  for (const Recusa& r : kRecusas) n += r.tabela == tabela;
  return n;
}
const std::string kClientesRecusados = std::to_string(QuantasRecusadas("Clientes"));
const std::string kFornecedoresRecusados = std::to_string(QuantasRecusadas("Fornecedores"));
const std::string kConcluidaComRecusadas =
    "Conversão concluída com " + std::to_string(kRecusas.size()) + " registros recusados; veja o relatório.\n";

constexpr int kClientes = 80;
constexpr int kFornecedores = 40;

// Where a source row differs from the plain ones (an empty value is NULL).
struct Diferenca {
  int linha;
  std::vector<std::pair<std::u16string, std::u16string>> valores;
};

// The bad rows, and good ones after them that need the cities they created.
const std::vector<Diferenca> kClientesDiferentes = {
    {3, {{u"RAZAO_SOCIAL", u""}}},  // no name: skipped, not refused
    {5, {{u"DT_NASC", u"31/02/2020"}, {u"CIDADE", u"NOVA A"}, {u"UF", u"SP"}}},
    {6, {{u"CIDADE", u"NOVA A"}, {u"UF", u"SP"}}},
    {7, {{u"CONTATO", u"JOAO"}}},  // wider than the ERP's column below
    {10, {{u"DT_CADASTRO", u"ontem"}}},
    {20, {{u"CODIGO", u"000000151"}}},  // 00000015 once cut to 8
    {24, {{u"CODIGO", u"00001234"}}},
    {25, {{u"CODIGO", u"00012-34"}}},  // 0001234 in CLIENTE, 00001234 in COMPCLIE
    {40, {{u"CIDADE", kCidadeLonga}}},
    {50, {{u"CIDADE", u"NOVA B"}, {u"UF", u"RJ"}}},
    {52, {{u"CIDADE", u"NOVA B"}, {u"UF", u"RJ"}}},
};
const std::vector<Diferenca> kFornecedoresDiferentes = {
    {12, {{u"CODIGO", u"0000071"}, {u"CIDADE", u"NOVA C"}, {u"UF", u"BA"}}},  // 000007 once cut to 6
    {13, {{u"CIDADE", u"NOVA C"}, {u"UF", u"BA"}}},
    {20, {{u"CIDADE", u"NOVA A"}, {u"UF", u"SP"}}},
    {30, {{u"RAZAO_SOCIAL", u""}}},
};

std::u16string Zeros(int n, std::size_t largura) {
  std::u16string s = texto::IntParaTexto(n);
  return std::u16string(largura > s.size() ? largura - s.size() : 0, u'0') + s;
}

std::string Le(const fs::path& arquivo) {
  std::ifstream f(arquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The CSV report's records, their fields unquoted.
std::vector<Registro> Registros(const std::string& csv) {
  std::vector<Registro> r;
  Registro atual{""};
  bool aspas = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (aspas) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        atual.back() += '"';
        ++i;
      } else if (c == '"') {
        aspas = false;
      } else {
        atual.back() += c;
      }
    } else if (c == '"') {
      aspas = true;
    } else if (c == ';') {
      atual.emplace_back();
    } else if (c == '\n') {
      r.push_back(atual);
      atual = {""};
    } else {
      atual.back() += c;
    }
  }
  return r;
}

// The records of the given kinds, in the report's order.
std::vector<Registro> DoTipo(const std::vector<Registro>& registros, const std::vector<std::string>& tipos) {
  std::vector<Registro> r;
  for (const auto& reg : registros) {
    for (const auto& t : tipos)
      if (reg.at(0) == t) r.push_back(reg);
  }
  return r;
}

std::string Mostra(const std::vector<std::u16string>& linha) {
  std::string r = "[";
  for (const auto& v : linha) r += (r.size() > 1 ? " | " : "") + texto::ParaUtf8(v);
  return r + "]";
}

// Names the first row that differs, so that a failure shows what changed.
void ComparaDestinos(const Linhas& esperado, const Linhas& obtido) {
  EXPECT_EQ(obtido.size(), esperado.size());
  for (std::size_t i = 0; i < std::min(esperado.size(), obtido.size()); ++i) {
    if (esperado[i] != obtido[i]) {
      ADD_FAILURE() << "row " << i + 1 << ":\n  expected: " << Mostra(esperado[i])
                    << "\n  actual:   " << Mostra(obtido[i]);
      return;
    }
  }
}

// The fixed sample: the source and the destination made once per test, and
// copied into a folder of their own for each run.
class Recusadas : public ::testing::Test {
 protected:
  struct Par {
    fs::path origem;
    fs::path destino;
  };

  void SetUp() override {
    origem_ = pasta.Caminho() / "LEGADO.FDB";
    destino_ = pasta.Caminho() / "VESTREL.FB";
    apoio::CriaBancoOrigem(origem_);
    apoio::CriaBancoDestino(destino_);
    ASSERT_GT(kCidadeLonga.size(), 60u);
    // Legacy dates kept as typed, and a city column wider than the ERP's.
    apoio::Executa(origem_,
                   u"ALTER TABLE RECDB004 ALTER DT_NASC TYPE VARCHAR(30), ALTER DT_CADASTRO TYPE VARCHAR(30), "
                   u"ALTER CIDADE TYPE VARCHAR(100)");
    const std::u16string cidades[] = {u"CIDADE ALFA", u"CIDADE BETA", u"CIDADE GAMA", u"CIDADE DELTA", u"CIDADE OMEGA"};
    std::u16string sql = u"EXECUTE BLOCK AS BEGIN\n";
    for (int i = 1; i <= 5; ++i)
      sql += u"INSERT INTO RECDB001 VALUES ('" + texto::IntParaTexto(i) + u"', '" + cidades[i - 1] + u"');\n";
    const auto insercoes = [&](const std::u16string& tabela, int linhas, int largura, const std::u16string& nome,
                               const std::vector<Diferenca>& diferencas) {
      for (int i = 1; i <= linhas; ++i) {
        std::map<std::u16string, std::u16string> valores = {{u"CODIGO", Zeros(i, largura)},
                                                            {u"RAZAO_SOCIAL", nome + texto::IntParaTexto(i)},
                                                            {u"CIDADE", cidades[i % 3]},
                                                            {u"UF", u"MG"}};
        if (tabela == u"RECDB004") valores.insert({{u"DT_CADASTRO", u"10/03/2015"}, {u"DT_NASC", u"05/06/1980"}});
        for (const Diferenca& d : diferencas) {
          for (const auto& [coluna, valor] : d.valores)
            if (d.linha == i) valores[coluna] = valor;
        }
        std::u16string colunas, lista;
        for (const auto& [coluna, valor] : valores) {
          colunas += (colunas.empty() ? u"" : u", ") + coluna;
          lista += (lista.empty() ? u"" : u", ") + (valor.empty() ? u"NULL" : u"'" + valor + u"'");
        }
        sql += u"INSERT INTO " + tabela + u" (" + colunas + u") VALUES (" + lista + u");\n";
      }
    };
    insercoes(u"RECDB004", kClientes, 8, u"CLIENTE ", kClientesDiferentes);
    insercoes(u"PAGDB003", kFornecedores, 6, u"FORNECEDOR ", kFornecedoresDiferentes);
    apoio::Executa(origem_, sql + u"END");

    apoio::Executa(destino_, u"ALTER TABLE CLIENTE DROP CONTATO, ADD CONTATO VARCHAR(3)");
    apoio::Executa(destino_, u"CREATE EXCEPTION E_BLOQUEADO 'Cliente bloqueado pelo financeiro'");
    apoio::Executa(destino_,
                   u"CREATE TRIGGER CLIENTE_BLOQUEIO FOR CLIENTE BEFORE INSERT AS BEGIN "
                   u"IF (NEW.CODCLIENTE = '00000050') THEN EXCEPTION E_BLOQUEADO; END");
    apoio::Executa(destino_, u"INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000999', 'DE ANTES')");
    apoio::Executa(destino_, u"INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000999', 'DE ANTES')");
  }

  // A copy of the sample; limpa: without the rows the destination refuses.
  Par Copia(const std::string& nome, bool limpa = false) {
    const fs::path p = pasta.Caminho() / nome;
    fs::create_directory(p);
    Par par{p / "LEGADO.FDB", p / "VESTREL.FB"};
    fs::copy_file(origem_, par.origem);
    fs::copy_file(destino_, par.destino);
    if (limpa) {
      for (const Recusa& r : kRecusas) {
        apoio::Executa(par.origem, std::u16string(u"DELETE FROM ") +
                                       (r.tabela == "Clientes" ? u"RECDB004" : u"PAGDB003") + u" WHERE CODIGO = '" +
                                       texto::DeUtf8(r.codigo) + u"'");
      }
    }
    return par;
  }

  apoio::ResultadoLote Roda(const Par& par, const std::vector<std::string>& mais = {},
                            const apoio::ServidorFirebird* servidor = nullptr) {
    std::vector<std::string> args{"--origem",      servidor ? servidor->NomeConexao(par.origem) : par.origem.string(),
                                  "--destino",     servidor ? servidor->NomeConexao(par.destino) : par.destino.string(),
                                  "--cidades",     "--clientes",
                                  "--fornecedores"};
    args.insert(args.end(), mais.begin(), mais.end());
    return apoio::RodaLote(par.origem.parent_path(), args);
  }

  // Every row and column of the tables a run writes, in key order.
  static Linhas Destino(const fs::path& destino) {
    Linhas linhas;
    for (const char16_t* sql :
         {u"SELECT * FROM CIDADES ORDER BY CODCIDADE", u"SELECT * FROM CLIENTE ORDER BY CODCLIENTE",
          u"SELECT * FROM COMPCLIE ORDER BY CODCLIENTE", u"SELECT * FROM FORNECE ORDER BY CODFORNEC"}) {
      auto t = apoio::Consulta(destino, sql);
      linhas.push_back({sql});
      linhas.insert(linhas.end(), t.begin(), t.end());
    }
    return linhas;
  }

  static std::string Contagem(const fs::path& destino, const std::u16string& sql) {
    return texto::ParaUtf8(apoio::Consulta(destino, sql).at(0).at(0));
  }

  // The CSV report names every refused row with its reason, and nothing else.
  static void ConfereCsv(const std::string& csv) {
    const auto registros = Registros(csv);
    const auto recusadas = DoTipo(registros, {"recusada"});
    EXPECT_EQ(recusadas.size(), kRecusas.size()) << csv;
    for (const Recusa& r : kRecusas) {
      SCOPED_TRACE(r.tabela + " " + std::to_string(r.linha));
      const Registro* achado = nullptr;
      for (const auto& reg : recusadas)
        if (reg.size() == 9 && reg[1] == r.tabela && reg[4] == std::to_string(r.linha)) achado = &reg;
      ASSERT_NE(achado, nullptr) << csv;
      EXPECT_EQ((*achado)[2], r.destino);
      EXPECT_EQ((*achado)[3], "");
      EXPECT_EQ((*achado)[5], r.codigo);
      for (const auto& fato : r.fatos) EXPECT_NE((*achado)[8].find(fato), std::string::npos) << (*achado)[8];
    }
    for (const std::string& t :
         {"recusadas;Cidades;;0;;;;;\n"s, "recusadas;Clientes;;" + kClientesRecusados + ";;;;;\n",
          "recusadas;Fornecedores;;" + kFornecedoresRecusados + ";;;;;\n"})
      EXPECT_NE(csv.find(t), std::string::npos) << t << csv;
  }

  // The same for the text report: a section per table with refusals.
  static void ConfereTexto(const std::string& txt) {
    EXPECT_NE(txt.find("\nClientes: registros recusados pelo destino (" + kClientesRecusados + ")\n"),
              std::string::npos)
        << txt;
    EXPECT_NE(txt.find("\nFornecedores: registros recusados pelo destino (" + kFornecedoresRecusados + ")\n"),
              std::string::npos)
        << txt;
    EXPECT_EQ(txt.find("Cidades: registros recusados"), std::string::npos) << txt;
    for (const Recusa& r : kRecusas) {
      const std::string inicio =
          "\n  registro " + std::to_string(r.linha) + " (código " + r.codigo + "), " + r.destino + ": ";
      const auto pos = txt.find(inicio, txt.find("\n" + r.tabela + ": registros recusados"));
      ASSERT_NE(pos, std::string::npos) << inicio << txt;
      const std::string linha = txt.substr(pos + 1, txt.find('\n', pos + 1) - pos - 1);
      for (const auto& fato : r.fatos) EXPECT_NE(linha.find(fato), std::string::npos) << linha;
    }
  }

  // The summary's line of a table on standard error.
  static std::string LinhaDoResumo(const std::string& erros, const std::string& tabela) {
    const auto pos = erros.find("\n" + tabela + " (");
    if (pos == std::string::npos) return {};
    return erros.substr(pos + 1, erros.find('\n', pos + 1) - pos - 1);
  }

  // Standard error without the times, the rates and the report's name: each
  // line up to its "; ".
  static std::string Resumo(const std::string& erros) {
    std::string r;
    std::istringstream in(apoio::SemTempos(erros));
    for (std::string linha; std::getline(in, linha);)
      if (linha.rfind("Relatório gravado em ", 0) != 0) r += linha.substr(0, linha.find("; ")) + "\n";
    return r;
  }

  static std::string SemTempos(const std::string& csv) {
    std::string r;
    for (const auto& reg : Registros(csv)) {
      if (reg.at(0) == "execucao" || reg.at(0) == "tempo" || reg.at(0) == "resultado" || reg.at(0) == "situacao")
        continue;
      for (const auto& c : reg) r += c + ";";
      r += "\n";
    }
    return r;
  }

  apoio::PastaTemporaria pasta;

 private:
  fs::path origem_;
  fs::path destino_;
};

// Every other row is written, and the destination holds what a plain run
// holds without the bad rows; the report names each refused row. A second
// run over the destination the first left gives the same.
TEST_F(Recusadas, GravaORestoComoSemAsLinhasRecusadas) {
  const Par limpa = Copia("limpa", true);
  const Par par = Copia("com");
  const fs::path csvLimpa = limpa.origem.parent_path() / "r.csv";
  const apoio::ResultadoLote l = Roda(limpa, {"--relatorio", csvLimpa.string()});
  ASSERT_EQ(l.status, 0) << l.erros;
  const Linhas esperado = Destino(limpa.destino);

  const fs::path csv = par.origem.parent_path() / "r.csv";
  const apoio::ResultadoLote r = Roda(par, {"--continuar-apos-erros", "--relatorio", csv.string()});
  EXPECT_EQ(r.status, 3) << r.erros;
  EXPECT_EQ(r.saida, kConcluidaComRecusadas);
  ComparaDestinos(esperado, Destino(par.destino));
  // Each city once, with the code a client carries; none of the refused rows'.
  EXPECT_EQ(Contagem(par.destino, u"SELECT COUNT(*) FROM CIDADES WHERE CIDADE STARTING 'SAO JOSE DA BARRA'"), "0");
  EXPECT_EQ(Contagem(par.destino, u"SELECT COUNT(*) FROM CIDADES WHERE CIDADE STARTING 'NOVA'"), "3");
  EXPECT_EQ(Contagem(par.destino,
                     u"SELECT COUNT(*) FROM CLIENTE C WHERE C.CODCIDADE <> '' AND NOT EXISTS (SELECT 1 FROM CIDADES "
                     u"D WHERE D.CODCIDADE = C.CODCIDADE)"),
            "0");
  EXPECT_EQ(Contagem(par.destino,
                     u"SELECT COUNT(*) FROM FORNECE F WHERE F.CODCIDADE <> '' AND NOT EXISTS (SELECT 1 FROM CIDADES "
                     u"D WHERE D.CODCIDADE = F.CODCIDADE)"),
            "0");
  // The client whose complement was refused is gone with it.
  EXPECT_EQ(Contagem(par.destino, u"SELECT COUNT(*) FROM CLIENTE WHERE CODCLIENTE = '0001234'"), "0");

  const std::string relatorio = Le(csv);
  ConfereCsv(relatorio);
  // What was written and created is counted as in the plain run.
  const auto contados = [](const std::string& c) { return DoTipo(Registros(c), {"gravadas", "criada"}); };
  EXPECT_EQ(contados(relatorio), contados(Le(csvLimpa))) << relatorio;
  EXPECT_NE(LinhaDoResumo(r.erros, "Cidades").find(", 0 ignoradas, 0 recusadas"), std::string::npos) << r.erros;
  EXPECT_NE(LinhaDoResumo(r.erros, "Clientes").find(", 1 ignoradas, " + kClientesRecusados + " recusadas"),
            std::string::npos)
      << r.erros;
  EXPECT_NE(LinhaDoResumo(r.erros, "Fornecedores").find(", 1 ignoradas, " + kFornecedoresRecusados + " recusadas"),
            std::string::npos)
      << r.erros;
  EXPECT_EQ(l.erros.find("recusad"), std::string::npos) << l.erros;

  // Again over the same destination, with the text report.
  const fs::path txt = par.origem.parent_path() / "r.txt";
  const apoio::ResultadoLote s = Roda(par, {"--continuar-apos-erros", "--relatorio", txt.string()});
  EXPECT_EQ(s.status, 3) << s.erros;
  EXPECT_EQ(s.saida, kConcluidaComRecusadas);
  EXPECT_EQ(Resumo(s.erros), Resumo(r.erros));
  ComparaDestinos(esperado, Destino(par.destino));
  ConfereTexto(Le(txt));
}

// A sample without bad rows: the option changes nothing but the summary.
TEST_F(Recusadas, SemRecusaSaiComZero) {
  const Par limpa = Copia("limpa", true);
  const Par opcao = Copia("opcao", true);
  ASSERT_EQ(Roda(limpa).status, 0);
  const apoio::ResultadoLote r = Roda(opcao, {"--continuar-apos-erros=0"});
  EXPECT_EQ(r.status, 0) << r.erros;
  EXPECT_EQ(r.saida, "Conversão concluída com sucesso!\n");
  EXPECT_NE(LinhaDoResumo(r.erros, "Clientes").find(", 1 ignoradas, 0 recusadas"), std::string::npos) << r.erros;
  ComparaDestinos(Destino(limpa.destino), Destino(opcao.destino));
}

// Without the option the first bad client stops the run as it always did;
// with =N the N+1-th refused row of a table does, and leaves the destination
// as that failure always left it.
TEST_F(Recusadas, LimiteDeRecusadasPorTabela) {
  struct Caso {
    std::vector<std::string> opcao;
    int status;
    std::string falha;  // the failure's place, when it fails
    std::string motivo;
  };
  const std::vector<Caso> casos = {
      {{}, 1, "Falha em Clientes, registro 5 (código 00000005): ", "31.02.2020"},
      {{"--continuar-apos-erros=0"}, 1, "Falha em Clientes, registro 5 (código 00000005): ", "31.02.2020"},
      {{"--continuar-apos-erros=" + std::to_string(QuantasRecusadas("Clientes") - 1)},
       1,
       "Falha em Clientes, registro 50 (código 00000050): ",
       "Cliente bloqueado pelo financeiro"},
      {{"--continuar-apos-erros=" + kClientesRecusados}, 3, "", ""},
  };
  Linhas comoHoje;
  for (std::size_t i = 0; i < casos.size(); ++i) {
    const Caso& c = casos[i];
    SCOPED_TRACE(c.opcao.empty() ? "sem a opção" : c.opcao[0]);
    const Par par = Copia("caso" + std::to_string(i));
    const fs::path txt = par.origem.parent_path() / "r.txt";
    std::vector<std::string> args = c.opcao;
    args.insert(args.end(), {"--relatorio", txt.string()});
    const apoio::ResultadoLote r = Roda(par, args);
    EXPECT_EQ(r.status, c.status) << r.erros;
    if (c.status == 3) {
      EXPECT_EQ(r.saida, kConcluidaComRecusadas);
      continue;
    }
    EXPECT_EQ(r.saida, "");
    const auto pos = r.erros.find(c.falha);
    EXPECT_NE(pos, std::string::npos) << r.erros;
    EXPECT_NE(r.erros.find(c.motivo, pos == std::string::npos ? 0 : pos), std::string::npos) << r.erros;
    EXPECT_NE(Le(txt).find("Resultado: erro; Cidades: convertida e confirmada; Clientes: esvaziada e deixada vazia; "
                           "Fornecedores: deixada como estava;"),
              std::string::npos)
        << Le(txt);
    if (c.opcao.empty()) {
      EXPECT_EQ(r.erros.find("recusad"), std::string::npos) << r.erros;
      comoHoje = Destino(par.destino);
      EXPECT_EQ(Contagem(par.destino, u"SELECT COUNT(*) FROM CIDADES"), "5");
      EXPECT_EQ(Contagem(par.destino, u"SELECT COUNT(*) FROM CLIENTE"), "0");
      EXPECT_EQ(Contagem(par.destino, u"SELECT COUNT(*) FROM FORNECE WHERE NOME = 'DE ANTES'"), "1");
    } else {
      ComparaDestinos(comoHoje, Destino(par.destino));
    }
  }
}

// A dry run refuses the same rows, ends the same way and leaves every row of
// the destination as it was.
TEST_F(Recusadas, SimulacaoRecusaAsMesmasLinhas) {
  const Par par = Copia("com");
  const Linhas antes = Destino(par.destino);
  const fs::path simulada = par.origem.parent_path() / "simulada.csv";
  const apoio::ResultadoLote s = Roda(par, {"--continuar-apos-erros", "--simular", "--relatorio", simulada.string()});
  EXPECT_EQ(s.status, 3) << s.erros;
  ComparaDestinos(antes, Destino(par.destino));
  ConfereCsv(Le(simulada));

  const fs::path real = par.origem.parent_path() / "real.csv";
  const apoio::ResultadoLote r = Roda(par, {"--continuar-apos-erros", "--relatorio", real.string()});
  EXPECT_EQ(r.status, 3) << r.erros;
  EXPECT_EQ(SemTempos(Le(simulada)), SemTempos(Le(real)));
}

// Counts that are no whole number are usage errors; nothing is touched.
TEST_F(Recusadas, LimiteInvalido) {
  const Par par = Copia("com");
  const Linhas antes = Destino(par.destino);
  for (const std::string opcao : {"--continuar-apos-erros=", "--continuar-apos-erros=-1", "--continuar-apos-erros=2x",
                                  "--continuar-apos-erros=abc"}) {
    SCOPED_TRACE(opcao);
    const apoio::ResultadoLote r = Roda(par, {opcao});
    EXPECT_EQ(r.status, 2) << r.erros;
    EXPECT_EQ(r.saida, "");
  }
  ComparaDestinos(antes, Destino(par.destino));
}

// The same run through a Firebird server: the same refusals and rows.
class ServidorRecusadas : public Recusadas {
 protected:
  void SetUp() override {
    if (!apoio::ServidorFirebird::Instalado()) GTEST_SKIP() << apoio::ServidorFirebird::Falta();
    Recusadas::SetUp();
  }
};

TEST_F(ServidorRecusadas, RodadaPeloServidorIgualAEmbutida) {
  const Par embutida = Copia("embutida");
  const Par remota = Copia("remota");
  const fs::path csvEmbutida = embutida.origem.parent_path() / "r.csv";
  const fs::path csvRemota = remota.origem.parent_path() / "r.csv";
  const apoio::ResultadoLote e = Roda(embutida, {"--continuar-apos-erros", "--relatorio", csvEmbutida.string()});
  ASSERT_EQ(e.status, 3) << e.erros;

  apoio::ServidorFirebird servidor;
  const apoio::ResultadoLote r = Roda(remota, {"--continuar-apos-erros", "--relatorio", csvRemota.string()}, &servidor);
  servidor.Stop();
  EXPECT_EQ(r.status, 3) << r.erros;
  EXPECT_EQ(r.saida, kConcluidaComRecusadas);
  ConfereCsv(Le(csvRemota));
  ComparaDestinos(Destino(embutida.destino), Destino(remota.destino));
}

}  // namespace
