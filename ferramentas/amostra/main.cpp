// gerar-amostra: writes a sample legacy database and an empty destination.
#include <iostream>
#include <string>

#include "amostra/GeradorAmostra.h"

namespace {

const char* const kUso =
    "Uso: gerar-amostra --pasta PASTA [--cidades N] [--clientes N] [--fornecedores N] [--semente N]\n"
    "                   [--conjunto CONJUNTO]\n"
    "\n"
    "Cria PASTA/LEGADO.FDB (tabelas do sistema antigo com dados de exemplo) e\n"
    "PASTA/VESTREL.FB (destino vazio), substituindo arquivos com esses nomes,\n"
    "ambos com o conjunto de caracteres padrão CONJUNTO (NONE, WIN1252, UTF8...).\n"
    "Padrão: 250 cidades, 5000 clientes, 500 fornecedores, semente 1, NONE.\n";

// A character set's name: letters, digits and "_" only, as it goes into the
// statement that creates the databases.
bool NomeDeConjunto(const std::string& nome) {
  // The name must be non-empty and at most 31 characters; e.g. "WIN1252" passes and "UTF-8" fails
  // on the hyphen.
  if (nome.empty() || nome.size() > 31) return false;
  for (char c : nome) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool LeNumero(const std::string& texto, long long& n) {
  try {
    std::size_t usados = 0;
    n = std::stoll(texto, &usados);
    // The whole text must be the number: "12x" leaves usados at 2 and fails, and "-3" parses but
    // fails the range. Text that stoll cannot read, or that overflows, throws and lands in the
    // catch.
    return usados == texto.size() && n >= 0 && n <= 1000000;
  } catch (...) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  amostra::Parametros p;
  std::string pasta;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUso;
      return 0;
    }
    // Every option but --help takes a value, so a last argument without one, known or not, ends
    // here with code 2.
    if (i + 1 >= argc) {
      std::cerr << "gerar-amostra: opção sem valor ou desconhecida: " << a << "\n\n" << kUso;
      return 2;
    }
    std::string v = argv[++i];
    long long n = 0;
    if (a == "--pasta") {
      pasta = v;
      continue;
    }
    if (a == "--conjunto") {
      if (!NomeDeConjunto(v)) {
        std::cerr << "gerar-amostra: nome de conjunto de caracteres inválido: " << v << "\n";
        return 2;
      }
      p.conjunto = v;
      continue;
    }
    // Values are checked as numbers before the option name, so an unknown option followed by text
    // reports an invalid value rather than an unknown option.
    if (!LeNumero(v, n)) {
      std::cerr << "gerar-amostra: valor inválido para " << a << ": " << v << "\n";
      return 2;
    }
    if (a == "--cidades") {
      p.cidades = static_cast<int>(n);
    } else if (a == "--clientes") {
      p.clientes = static_cast<int>(n);
    } else if (a == "--fornecedores") {
      p.fornecedores = static_cast<int>(n);
    } else if (a == "--semente") {
      // The range check caps the seed at 1000000, so the cast never truncates.
      p.semente = static_cast<std::uint32_t>(n);
    } else {
      std::cerr << "gerar-amostra: opção desconhecida: " << a << "\n\n" << kUso;
      return 2;
    }
  }
  if (pasta.empty()) {
    std::cerr << "gerar-amostra: informe --pasta\n\n" << kUso;
    return 2;
  }
  try {
    amostra::Gera(pasta, p, std::cout);
  } catch (const std::exception& e) {
    std::cerr << "gerar-amostra: " << e.what() << "\n";
    // Generation failures exit with 1; usage errors exit with 2.
    return 1;
  }
  return 0;
}
