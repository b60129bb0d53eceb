/*
 * Gives the connection the default user and password, turns off the login prompt, and links the
 * database and the transaction to each other.
 */
#include "aplicacao/nucleo/ConfiguracaoConexao.h"

#include "comum/Texto.h"

void ConfiguraConexao(TIBDatabase& banco, TIBTransaction& transacao) {
  banco.Params().Add(u"user_name=" + texto::DeUtf8(conexao::UsuarioPadrao));
  banco.Params().Add(u"password=" + texto::DeUtf8(conexao::SenhaPadrao));
  banco.SetLoginPrompt(false);
  banco.SetDefaultTransaction(&transacao);
  banco.SetServerType(u"IBServer");
  transacao.SetDefaultDatabase(&banco);
}
