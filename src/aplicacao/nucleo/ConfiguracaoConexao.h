#pragma once
// The connection settings of the program: SYSDBA with the fixed password, no
// login prompt, the standard client library, and a default transaction. The
// window's two connections, the batch runner's and the tools' all use them.
// The batch runner replaces the user and password for a database on a server
// with the ones its administrator gives (aplicacao/nucleo/Credenciais.h).
#include "banco/IBDatabase.h"
#include "banco/IBTransaction.h"

namespace conexao {

inline constexpr const char* UsuarioPadrao = "SYSDBA";
inline constexpr const char* SenhaPadrao = "quillsand";

}  // namespace conexao

// Loads the client library (ServerType), so a missing library fails here.
void ConfiguraConexao(TIBDatabase& banco, TIBTransaction& transacao);
