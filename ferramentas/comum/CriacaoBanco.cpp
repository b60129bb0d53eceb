/*
 * Creates an empty database through banco::CriaBancoDeDados, with UTF-8 file names switched on
 * first, and turns any std::exception it throws into a std::runtime_error that names the file.
 */
#include "comum/CriacaoBanco.h"

#include <stdexcept>

#include "banco/CriacaoBanco.h"
#include "comum/ConfiguracaoRegional.h"
#include "comum/Erro.h"
#include "comum/Texto.h"

namespace ferramentas {

void CriaBanco(const std::filesystem::path& arquivo, int dialeto, const std::string& usuario, const std::string& senha,
               const std::string& conjunto) {
  regional::UsaNomesDeArquivoUtf8();
  const std::string nome = arquivo.string();
  try {
    banco::CriaBancoDeDados(nome, dialeto, usuario, senha, conjunto);
  } catch (const std::exception& e) {
    // The message reads "<path>: <reason>", with the reason converted to UTF-8, so the caller sees
    // which file failed.
    throw std::runtime_error(nome + ": " + texto::ParaUtf8(comum::MensagemDe(e)));
  }
}

}  // namespace ferramentas
