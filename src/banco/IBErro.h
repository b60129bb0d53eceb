#pragma once
// Errors of the database access layer. A server error carries the client
// library's reading of the status vector; the layer's own errors carry their
// fixed English texts.
#include <cstdint>
#include <string>
#include <vector>

#include "comum/Erro.h"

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

  // The statement that raised it, when a statement object ran one: its text
  // and its values as texts (empty for NULL), one per marker.
  const std::u16string& Comando() const { return comando_; }
  const std::vector<std::u16string>& Valores() const { return valores_; }
  void SetComando(std::u16string comando, std::vector<std::u16string> valores) {
    comando_ = std::move(comando);
    valores_ = std::move(valores);
  }

  // A statement that failed inside an EXECUTE BLOCK: the block's line the
  // engine was running, as the end of the error's trace names it (0 when it
  // names none), and the error as that statement would have raised it on
  // its own, the trace's last line left out.
  int LinhaDoBloco() const { return linhaDoBloco_; }
  EIBError ForaDoBloco() const {
    EIBError e(mensagemForaDoBloco_, sqlCode_, codigoErro_);
    e.codigos_ = codigos_;
    return e;
  }
  void SetLinhaDoBloco(int linha, std::u16string mensagemForaDoBloco) {
    linhaDoBloco_ = linha;
    mensagemForaDoBloco_ = std::move(mensagemForaDoBloco);
  }

 private:
  std::int32_t sqlCode_;
  std::int64_t codigoErro_;
  int linhaDoBloco_ = 0;
  std::u16string mensagemForaDoBloco_;
  std::vector<std::int64_t> codigos_;
  std::u16string comando_;
  std::vector<std::u16string> valores_;
};

// Whether the server refused a bound value as it put it into its marker's
// type (a text that is no date, a text too long): the statement itself never
// ran, so nothing of it was done.
bool ValorLigadoRecusado(const EIBError& erro);

// Whether a server refused the connection's user name and password.
bool LoginRecusado(const EIBError& erro);

// Whether a local file could not be opened because another program holds it:
// a Firebird server (or another engine) has it open, or keeps the lock files
// this process may not use. Through that server, by its name, it opens.
bool ArquivoEmUsoPorOutroProcesso(const EIBError& erro);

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
