#pragma once
// Creating an empty database file: only the sample generator, the benchmark
// and the tests do it; the converter never creates a database.
#include <string>

namespace banco {

// An empty database of SQL dialect 1 or 3, page size 8192, of the default
// character set given, owned by usuario. nome: a local file (UTF-8) or a
// "host/port:path" name. Raises the server's error (EIBError).
void CriaBancoDeDados(const std::string& nome, int dialeto, const std::string& usuario, const std::string& senha,
                      const std::string& conjunto);

}  // namespace banco
