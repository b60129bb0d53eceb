/*
 * Zeroes a text's bytes with explicit_bzero before clearing it, and makes Segredo's copy
 * assignment wipe the old bytes first.
 */
#include "comum/Segredo.h"

#include <string.h>

namespace comum {

void Apaga(std::string& texto) {
  explicit_bzero(texto.data(), texto.size());
  texto.clear();
}

void Apaga(std::u16string& texto) {
  explicit_bzero(texto.data(), texto.size() * sizeof(char16_t));
  texto.clear();
}

Segredo& Segredo::operator=(const Segredo& outro) {
  // The self check stops a = a from zeroing the very bytes it is about to copy.
  if (this != &outro) {
    Apaga(bytes_);
    bytes_ = outro.bytes_;
  }
  return *this;
}

}  // namespace comum
