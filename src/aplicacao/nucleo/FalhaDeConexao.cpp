/*
 * Turns exceptions from opening or using a database into operator advice. Errors that are not
 * EIBError, or whose type has no advice, give an empty line. Motivo appends that advice to the
 * error text. ConexaoCaiu names the side whose connection was lost by matching the error's
 * database name against the two names the run opened.
 */
#include "aplicacao/nucleo/FalhaDeConexao.h"

#include "aplicacao/nucleo/ArquivoLocal.h"
#include "banco/IBErro.h"
#include "comum/Erro.h"

namespace conexao {

std::u16string OQueFazer(const std::exception& erro) {
  // Any exception that is not an EIBError yields no advice.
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
  // Joined by a bare carriage return, e.g. "<error text>\rO arquivo não existe: ...".
  return comum::MensagemDe(erro) + (linha.empty() ? std::u16string() : u"\r" + linha);
}

std::u16string ConexaoCaiu(const std::exception& erro, const std::u16string& origem, const std::u16string& destino) {
  const auto* e = dynamic_cast<const EIBError*>(&erro);
  if (e == nullptr || e->Tipo() != TipoDeErro::ConexaoPerdida) return {};
  // The error names the connection it came from; one that does not is told
  // without a side.
  if (e->Banco().empty() || (e->Banco() != destino && e->Banco() != origem)) {
    return u"A conexão com o servidor caiu durante a conversão.";
  }
  // A name equal to both sides' names is taken as the destination, since it is compared first.
  const auto lado = e->Banco() == destino ? verificacao::Lado::Destino : verificacao::Lado::Origem;
  return u"A conexão com o servidor " + e->Banco() + u" caiu durante a conversão (" + verificacao::NomeDoLado(lado) +
         u").";
}

}  // namespace conexao
