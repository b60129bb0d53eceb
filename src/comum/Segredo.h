#pragma once
// A secret in memory (a database password): its bytes are zeroed as soon as
// the program is done with them, so that no later dump of the process's
// memory holds them.
#include <string>
#include <string_view>

namespace comum {

// Zeroes the text's characters (a call the compiler may not drop) and empties it.
void Apaga(std::string& texto);
void Apaga(std::u16string& texto);

// The bytes of a secret, zeroed on destruction and before being replaced.
class Segredo {
 public:
  Segredo() = default;
  explicit Segredo(std::string_view bytes) : bytes_(bytes) {}
  Segredo(const Segredo& outro) : bytes_(outro.bytes_) {}
  Segredo& operator=(const Segredo& outro);
  ~Segredo() { Apaga(bytes_); }

  const std::string& Bytes() const { return bytes_; }
  bool Vazio() const { return bytes_.empty(); }

 private:
  std::string bytes_;
};

}  // namespace comum
