#pragma once
// Errors of the database access layer. A server error carries the client
// library's reading of the status vector; the layer's own errors carry their
// fixed English texts.
#include <cstdint>
#include <string>
#include <vector>

#include "comum/Erro.h"

// What an engine error is about, told by the layer from the error's codes so
// that nobody above it needs the client library's numbers.
enum class TipoDeErro {
  Outro,
  // A row's own values, refused by the destination.
  ValorInvalido,          // a text that is no number or date, a number out of range
  TextoLongo,             // a text longer than its column
  TextoForaDoConjunto,    // a text its column's character set cannot hold
  ChaveRepetida,          // a primary or unique key already there
  ReferenciaInexistente,  // a foreign key naming a row that does not exist
  AindaReferenciado,      // a row others still reference through a foreign key
  Validacao,              // NOT NULL, a domain's CHECK
  Restricao,              // a table's CHECK constraint
  ExcecaoDoGatilho,       // an exception raised by a trigger or procedure
  // Other sessions and the connection.
  Bloqueio,        // a row or a table held by another transaction
  ConexaoPerdida,  // the network or the attachment gone
  // Opening a database.
  LoginRecusado,       // user name and password refused
  ArquivoInexistente,  // no file at the path
  SemPermissao,        // the file cannot be read or written by the engine
  ArquivoEmUso,        // the file held by another engine (a server, another program)
};

// Whether an error of that kind is the destination refusing a row's own
// values (the kinds from ValorInvalido to ExcecaoDoGatilho).
bool RecusaDaLinha(TipoDeErro tipo);

class EIBError : public comum::Erro {
 public:
  EIBError(std::u16string mensagem, std::int32_t sqlCode, std::int64_t codigoErro)
      : comum::Erro(std::move(mensagem)), sqlCode_(sqlCode), codigoErro_(codigoErro) {}
  std::int32_t SQLCode() const { return sqlCode_; }
  // The first error code of the status vector (isc_... number).
  std::int64_t IBErrorCode() const { return codigoErro_; }
  // Every error code of the status vector, in its order (the first one too).
  const std::vector<std::int64_t>& Codigos() const { return codigos_; }
  bool Contem(std::int64_t codigo) const;
  void SetCodigos(std::vector<std::int64_t> codigos) { codigos_ = std::move(codigos); }
  // What it is about; Outro unless the layer told it from its codes.
  TipoDeErro Tipo() const { return tipo_; }
  void SetTipo(TipoDeErro tipo) { tipo_ = tipo; }

  // The statement that raised it, when a statement object ran one: its text
  // and its values as texts (empty for NULL), one per marker.
  const std::u16string& Comando() const { return comando_; }
  const std::vector<std::u16string>& Valores() const { return valores_; }
  void SetComando(std::u16string comando, std::vector<std::u16string> valores) {
    comando_ = std::move(comando);
    valores_ = std::move(valores);
  }

  // The name of the connection it came from (as it was given, a path or
  // "server/port:path"), when a statement object or a transaction raised
  // it; empty otherwise.
  const std::u16string& Banco() const { return banco_; }
  void SetBanco(std::u16string banco) { banco_ = std::move(banco); }

  // A statement that failed inside an EXECUTE BLOCK: the block's line the
  // engine was running, as the end of the error's trace names it (0 when it
  // names none), and the error as that statement would have raised it on
  // its own, the trace's last line left out.
  int LinhaDoBloco() const { return linhaDoBloco_; }
  EIBError ForaDoBloco() const {
    EIBError e(mensagemForaDoBloco_, sqlCode_, codigoErro_);
    e.codigos_ = codigos_;
    e.tipo_ = tipo_;
    e.banco_ = banco_;
    return e;
  }
  void SetLinhaDoBloco(int linha, std::u16string mensagemForaDoBloco) {
    linhaDoBloco_ = linha;
    mensagemForaDoBloco_ = std::move(mensagemForaDoBloco);
  }

 private:
  std::int32_t sqlCode_;
  std::int64_t codigoErro_;
  TipoDeErro tipo_ = TipoDeErro::Outro;
  int linhaDoBloco_ = 0;
  std::u16string mensagemForaDoBloco_;
  std::vector<std::int64_t> codigos_;
  std::u16string comando_;
  std::vector<std::u16string> valores_;
  std::u16string banco_;
};

// Whether the server refused a bound value as it put it into its marker's
// type (a text that is no date, a text too long): the statement itself never
// ran, so nothing of it was done.
bool ValorLigadoRecusado(const EIBError& erro);

// Whether a server refused the connection's user name and password.
inline bool LoginRecusado(const EIBError& erro) { return erro.Tipo() == TipoDeErro::LoginRecusado; }

// Whether a local file could not be opened because another program holds it:
// a Firebird server (or another engine) has it open, or keeps the lock files
// this process may not use. Through that server, by its name, it opens.
inline bool ArquivoEmUsoPorOutroProcesso(const EIBError& erro) { return erro.Tipo() == TipoDeErro::ArquivoEmUso; }

// An error the layer raises itself, with one of its fixed texts.
class EIBClientError : public comum::Erro {
 public:
  using comum::Erro::Erro;
};

// A value the layer cannot pass on: a character its column's character set
// does not hold, or bytes read that are no text of the column's set. The
// row is at fault, not the connection.
class EIBValorRecusado : public EIBClientError {
 public:
  // marcador: the statement's marker (from 0) whose value it is, -1 unknown.
  explicit EIBValorRecusado(std::u16string mensagem, int marcador = -1)
      : EIBClientError(std::move(mensagem)), marcador_(marcador) {}
  int Marcador() const { return marcador_; }
  // "TABELA.COLUNA" the value was meant for, once known; empty otherwise.
  const std::u16string& Coluna() const { return coluna_; }
  void SetColuna(std::u16string coluna) { coluna_ = std::move(coluna); }

 private:
  int marcador_;
  std::u16string coluna_;
};
