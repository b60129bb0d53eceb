#pragma once
// Writes that a caller holds back on a connection to send them together (the
// rows of a batch). The connection sends them before any other statement of
// it runs and before a transaction of it commits, so every statement still
// finds the database as if they had been sent at once; a rollback drops
// them.
namespace banco {

class EscritaAdiada {
 public:
  virtual ~EscritaAdiada() = default;
  // Sends what is held; raises the error of the write that failed.
  virtual void Envia() = 0;
  // Forgets what is held; never raises.
  virtual void Descarta() = 0;
};

}  // namespace banco
