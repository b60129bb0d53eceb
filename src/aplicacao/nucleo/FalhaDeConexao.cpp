#include "aplicacao/nucleo/FalhaDeConexao.h"

#include "banco/IBErro.h"
#include "comum/Erro.h"

namespace conexao {

std::u16string OQueFazer(const std::exception& erro) {
  const auto* e = dynamic_cast<const EIBError*>(&erro);
  if (e == nullptr) return {};
  switch (e->Tipo()) {
    case TipoDeErro::ArquivoInexistente:
      return u"O arquivo não existe: confira a pasta e o nome do arquivo.";
    case TipoDeErro::SemPermissao:
      return u"Sem permissão para ler e gravar o arquivo: dê ao usuário que roda o conversor permissão de leitura e "
             u"gravação no arquivo e na pasta dele.";
    case TipoDeErro::ArquivoEmUso:
      return u"O arquivo está aberto por um servidor Firebird ou por outro programa: acesse-o pelo servidor, "
             u"informando servidor/porta:caminho, ou feche o outro programa.";
    default:
      return {};
  }
}

std::u16string Motivo(const std::exception& erro) {
  const std::u16string linha = OQueFazer(erro);
  return comum::MensagemDe(erro) + (linha.empty() ? std::u16string() : u"\r" + linha);
}

}  // namespace conexao
