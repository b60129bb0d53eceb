#pragma once
// Waiting on a row that another session holds locked. Transactions wait for
// such a row as long as it takes (as with the server's defaults), but in
// steps of a few seconds: after each step without the lock, the connection's
// notice (TIBDatabase::SetAvisoDeEspera) is called with true, and once the
// statement goes through, with false. A notice that raises stops the wait and
// the statement with its error.
#include <functional>

namespace banco {

// The seconds of one step of waiting.
inline constexpr int kSegundosPorEspera = 3;

// What a connection calls while one of its statements waits (true) and once
// it went through after waiting (false).
using AvisoDeEspera = std::function<void(bool esperando)>;

}  // namespace banco
