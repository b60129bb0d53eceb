#include "aplicacao/nucleo/AberturaDeBanco.h"

#include "aplicacao/nucleo/FalhaDeConexao.h"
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
      // The engine's text, and what to do about the common causes.
      r.causa = conexao::Motivo(e);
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
  // The cause already says what to do; the server's name for this very file
  // is the example.
  if (r.emUsoPorOutroProcesso) {
    return u"Pelo servidor Firebird desta máquina, o " + verificacao::NomeDoLado(lado) + u" é localhost/3050:" +
           caminho + u" (ou servidor/porta:caminho, com a porta que o servidor usa).";
  }
  if (r.loginRecusado) return r.recusa;
  return {};
}

}  // namespace abertura
