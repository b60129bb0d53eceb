#include "aplicacao/nucleo/AberturaDeBanco.h"

#include "banco/IBErro.h"
#include "comum/Erro.h"

namespace abertura {

Resultado Abre(TIBDatabase& banco, TIBTransaction& transacao, const std::u16string& caminho, verificacao::Lado lado,
               credenciais::Credenciais& cred, const PerguntaDeCredenciais& pergunta) {
  Resultado r;
  if (transacao.Active()) transacao.Rollback();
  banco.SetConnected(false);
  // A local file no engine here opens is named before any engine sees it.
  r.problemaDoArquivo = verificacao::ProblemaDoArquivo(caminho, lado);
  if (!r.problemaDoArquivo.empty()) return r;
  for (int perguntas = 0;; ++perguntas) {
    r.causa.clear();
    r.loginRecusado = false;
    r.emUsoPorOutroProcesso = false;
    try {
      banco.SetDatabaseName(caminho);
      credenciais::Aplica(banco, cred);
      banco.SetConnected(true);
    } catch (const EIBError& e) {
      r.causa = comum::MensagemDe(e);
      r.loginRecusado = LoginRecusado(e);
      r.emUsoPorOutroProcesso = ArquivoEmUsoPorOutroProcesso(e);
    } catch (const std::exception& e) {
      r.causa = comum::MensagemDe(e);
    }
    credenciais::EsqueceSenha(banco);
    if (!r.loginRecusado || !pergunta || perguntas == kPerguntas) break;
    const credenciais::Credenciais tentadas = cred;
    if (!pergunta(lado, caminho, cred)) {
      r.recusa = credenciais::Recusa(lado, tentadas);
      break;
    }
  }
  cred.senha = comum::Segredo();
  if (r.loginRecusado && r.recusa.empty()) r.recusa = credenciais::Recusa(lado, cred);
  r.aberto = banco.TestConnected();
  if (r.aberto) {
    r.loginRecusado = false;
    transacao.SetActive(true);
  }
  return r;
}

std::u16string Conselho(const Resultado& r, verificacao::Lado lado, const std::u16string& caminho) {
  if (r.emUsoPorOutroProcesso) {
    return u"O arquivo " + caminho + u" está aberto por um servidor Firebird (ou outro programa), que não o divide " +
           u"com este programa. Acesse o " + verificacao::NomeDoLado(lado) +
           u" por esse servidor, informando servidor/porta:caminho (por exemplo localhost/3050:" + caminho +
           u"), ou pare o servidor antes da conversão.";
  }
  if (r.loginRecusado) return r.recusa;
  return {};
}

}  // namespace abertura
