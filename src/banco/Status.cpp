#include "banco/Status.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "banco/BibliotecaCliente.h"
#include "comum/CodePage.h"

namespace banco {

namespace {

std::string Mensagem(const ISC_STATUS* status) {
  const auto& fb = Cliente();
  std::string mensagem;
  const ISC_STATUS* p = status;
  char buffer[1024];
  bool primeira = true;
  while (true) {
    ISC_LONG n = fb.interpret(buffer, sizeof buffer, &p);
    if (n <= 0) break;
    std::string linha(buffer, static_cast<std::size_t>(n));
    if (!primeira && !(!mensagem.empty() && mensagem.back() == '\n')) mensagem += "\r\n";
    mensagem += linha;
    primeira = false;
  }
  if (!mensagem.empty() && mensagem.back() == '.') mensagem.pop_back();
  return mensagem;
}

// The line of an EXECUTE BLOCK that the engine names last in the error's
// trace ("At block line: 3, col: 1", after the lines of the triggers and
// procedures the statement ran), and the vector without it; 0 when the trace
// ends otherwise.
int LinhaDoBloco(const ISC_STATUS* status, std::vector<ISC_STATUS>& semEla, std::string& restoDoTraco) {
  static constexpr std::string_view kPrefixo = "At block line: ";
  std::size_t fim = 0;
  while (fim + 1 < ISC_STATUS_LENGTH && status[fim] != isc_arg_end) fim += status[fim] == isc_arg_cstring ? 3 : 2;
  for (std::size_t i = 0; i + 3 < fim; i += status[i] == isc_arg_cstring ? 3 : 2) {
    if (status[i] != isc_arg_gds || status[i + 1] != isc_stack_trace || status[i + 2] != isc_arg_string) continue;
    const std::string_view traco(reinterpret_cast<const char*>(status[i + 3]));
    const std::size_t quebra = traco.rfind('\n');
    const std::string_view ultima = quebra == std::string_view::npos ? traco : traco.substr(quebra + 1);
    if (ultima.substr(0, kPrefixo.size()) != kPrefixo) return 0;
    int linha = 0;
    for (std::size_t k = kPrefixo.size(); k < ultima.size() && ultima[k] >= '0' && ultima[k] <= '9'; ++k) {
      linha = linha * 10 + (ultima[k] - '0');
    }
    semEla.assign(status, status + fim);
    if (quebra == std::string_view::npos) {
      semEla.erase(semEla.begin() + static_cast<std::ptrdiff_t>(i),
                   semEla.begin() + static_cast<std::ptrdiff_t>(i + 4));
    } else {
      restoDoTraco.assign(traco.substr(0, quebra));
      semEla[i + 3] = reinterpret_cast<ISC_STATUS>(restoDoTraco.c_str());
    }
    semEla.push_back(isc_arg_end);
    return linha;
  }
  return 0;
}

}  // namespace

EIBError ErroDoStatus(const ISC_STATUS* status) {
  const auto& fb = Cliente();
  ISC_STATUS copia[ISC_STATUS_LENGTH];
  std::memcpy(copia, status, sizeof copia);
  std::int32_t sqlcode = fb.sqlcode(copia);
  EIBError erro(codepage::DeAnsi(Mensagem(status)), sqlcode, status[1]);
  std::vector<std::int64_t> codigos;
  for (const ISC_STATUS* p = status; *p != isc_arg_end && p < status + ISC_STATUS_LENGTH - 1;) {
    const ISC_STATUS tipo = *p++;
    if (tipo == isc_arg_gds) codigos.push_back(*p);
    p += tipo == isc_arg_cstring ? 2 : 1;
  }
  erro.SetCodigos(std::move(codigos));
  std::vector<ISC_STATUS> semALinha;
  std::string restoDoTraco;
  if (const int linha = LinhaDoBloco(status, semALinha, restoDoTraco)) {
    erro.SetLinhaDoBloco(linha, codepage::DeAnsi(Mensagem(semALinha.data())));
  }
  return erro;
}

bool Contem(const ISC_STATUS* status, ISC_STATUS codigo) {
  // Clusters of (kind, value); error codes are the isc_arg_gds ones.
  for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
    const ISC_STATUS tipo = *p++;
    if (tipo == isc_arg_gds && *p == codigo) return true;
    p += tipo == isc_arg_cstring ? 2 : 1;
  }
  return false;
}

}  // namespace banco

bool EIBError::Contem(std::int64_t codigo) const {
  for (std::int64_t c : codigos_)
    if (c == codigo) return true;
  return false;
}

bool LoginRecusado(const EIBError& erro) { return erro.IBErrorCode() == isc_login; }

bool ArquivoEmUsoPorOutroProcesso(const EIBError& erro) {
  return erro.Contem(isc_already_opened) || erro.Contem(isc_lock_dir_access);
}
