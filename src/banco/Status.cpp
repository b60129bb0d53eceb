#include "banco/Status.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "banco/BibliotecaCliente.h"
#include "banco/ConjuntoDeCaracteres.h"
#include "comum/CodePage.h"

namespace banco {

namespace {

// A text argument of the vector as the engine wrote it: file names go as
// UTF-8 (the layer attaches with UTF-8 file names), a value in its column's
// bytes, which are UTF-8 for a UTF-8 column and the code page's otherwise.
// Bytes that read as UTF-8 with a character beyond ASCII are taken as UTF-8;
// the code page's texts hardly ever do.
std::u16string Argumento(std::string_view bytes) {
  bool alemDoAscii = false;
  for (unsigned char c : bytes) alemDoAscii = alemDoAscii || c >= 0x80;
  if (alemDoAscii) {
    try {
      return DoConjunto(bytes, conjunto::kUtf8);
    } catch (const BytesInvalidos&) {
      // Not UTF-8: the code page's.
    }
  }
  return codepage::DeAnsi(bytes);
}

// Where each text argument of the vector stands in its copy: replaced by a
// mark the interpreted message keeps as it is, so the message's own words
// (the engine's, ASCII) and each argument are decoded apart.
constexpr char kInicioDaMarca = '\x01';
constexpr char kFimDaMarca = '\x02';

std::u16string Mensagem(const ISC_STATUS* status) {
  const auto& fb = Cliente();
  std::vector<ISC_STATUS> copia;
  std::vector<std::string_view> argumentos;
  std::vector<std::string> marcas;
  std::size_t fim = 0;
  while (fim + 1 < ISC_STATUS_LENGTH && status[fim] != isc_arg_end) fim += status[fim] == isc_arg_cstring ? 3 : 2;
  marcas.reserve(fim);
  copia.assign(status, status + fim);
  copia.push_back(isc_arg_end);
  for (std::size_t i = 0; i < fim; i += copia[i] == isc_arg_cstring ? 3 : 2) {
    const ISC_STATUS tipo = copia[i];
    if (tipo != isc_arg_string && tipo != isc_arg_cstring && tipo != isc_arg_interpreted) continue;
    if (tipo == isc_arg_cstring) {
      argumentos.emplace_back(reinterpret_cast<const char*>(copia[i + 2]), static_cast<std::size_t>(copia[i + 1]));
    } else {
      argumentos.emplace_back(reinterpret_cast<const char*>(copia[i + 1]));
    }
    marcas.push_back(std::string(1, kInicioDaMarca) + std::to_string(argumentos.size() - 1) + kFimDaMarca);
    if (tipo == isc_arg_cstring) {
      copia[i + 1] = static_cast<ISC_STATUS>(marcas.back().size());
      copia[i + 2] = reinterpret_cast<ISC_STATUS>(marcas.back().c_str());
    } else {
      copia[i + 1] = reinterpret_cast<ISC_STATUS>(marcas.back().c_str());
    }
  }

  std::string mensagem;
  const ISC_STATUS* p = copia.data();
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

  // The words between the marks, then each argument in its mark's place.
  std::u16string texto;
  std::size_t de = 0;
  while (de < mensagem.size()) {
    const std::size_t inicio = mensagem.find(kInicioDaMarca, de);
    const std::size_t fimDaMarca = inicio == std::string::npos ? std::string::npos : mensagem.find(kFimDaMarca, inicio);
    std::size_t indice = argumentos.size();
    if (fimDaMarca != std::string::npos) {
      const std::string numero = mensagem.substr(inicio + 1, fimDaMarca - inicio - 1);
      if (!numero.empty() && numero.size() < 4 && numero.find_first_not_of("0123456789") == std::string::npos) {
        indice = static_cast<std::size_t>(std::stoi(numero));
      }
    }
    if (indice >= argumentos.size()) {
      const std::size_t ate = inicio == std::string::npos ? mensagem.size() : inicio + 1;
      texto += codepage::DeAnsi(std::string_view(mensagem).substr(de, ate - de));
      de = ate;
      continue;
    }
    texto += codepage::DeAnsi(std::string_view(mensagem).substr(de, inicio - de));
    texto += Argumento(argumentos[indice]);
    de = fimDaMarca + 1;
  }
  // A full stop at the very end may have been an argument's.
  if (!texto.empty() && texto.back() == u'.') texto.pop_back();
  return texto;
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

bool Tem(const std::vector<std::int64_t>& codigos, std::initializer_list<ISC_STATUS> procurados) {
  for (std::int64_t c : codigos) {
    for (ISC_STATUS p : procurados)
      if (c == p) return true;
  }
  return false;
}

// The system's error number the vector carries (isc_arg_unix), 0 when none.
int ErroDoSistema(const ISC_STATUS* status) {
  for (const ISC_STATUS* p = status; *p != isc_arg_end && p < status + ISC_STATUS_LENGTH - 1;) {
    const ISC_STATUS tipo = *p++;
    if (tipo == isc_arg_unix) return static_cast<int>(*p);
    p += tipo == isc_arg_cstring ? 2 : 1;
  }
  return 0;
}

}  // namespace

TipoDeErro TipoDosCodigos(const std::vector<std::int64_t>& codigos, int erroDoSistema) {
  using T = TipoDeErro;
  // The most telling first: a trigger's exception may stand over the error
  // that raised it; an I/O error is told by the system's word on it.
  if (Tem(codigos, {isc_except, isc_except2})) return T::ExcecaoDoGatilho;
  if (Tem(codigos, {isc_login})) return T::LoginRecusado;
  if (Tem(codigos, {isc_network_error, isc_net_read_err, isc_net_write_err, isc_conn_lost, isc_lost_db_connection,
                    isc_att_shutdown})) {
    return T::ConexaoPerdida;
  }
  if (Tem(codigos, {isc_already_opened, isc_lock_dir_access})) return T::ArquivoEmUso;
  if (Tem(codigos, {isc_io_error})) {
    switch (erroDoSistema) {
      case ENOENT:
      case ENOTDIR:
        return T::ArquivoInexistente;
      case EACCES:
      case EPERM:
      case EROFS:
        return T::SemPermissao;
      case EAGAIN:
      case EBUSY:
      case ETXTBSY:
        return T::ArquivoEmUso;
      default:
        return T::Outro;
    }
  }
  if (Tem(codigos, {isc_no_priv, isc_io_access_err})) return T::SemPermissao;
  if (Tem(codigos, {isc_unique_key_violation, isc_no_dup})) return T::ChaveRepetida;
  if (Tem(codigos, {isc_foreign_key_references_present, isc_primary_key_ref})) return T::AindaReferenciado;
  if (Tem(codigos, {isc_foreign_key})) return T::ReferenciaInexistente;
  if (Tem(codigos, {isc_string_truncation})) return T::TextoLongo;
  if (Tem(codigos, {isc_convert_error, isc_arith_except, isc_numeric_out_of_range, isc_date_range_exceeded,
                    isc_time_range_exceeded, isc_datetime_range_exceeded, isc_invalid_date_val})) {
    return T::ValorInvalido;
  }
  if (Tem(codigos, {isc_not_valid, isc_not_valid_for_var, isc_not_valid_for, isc_primary_key_notnull})) {
    return T::Validacao;
  }
  if (Tem(codigos, {isc_check_constraint})) return T::Restricao;
  if (Tem(codigos, {isc_malformed_string, isc_transliteration_failed})) return T::TextoForaDoConjunto;
  if (Tem(codigos, {isc_lock_conflict, isc_deadlock, isc_update_conflict, isc_lock_timeout})) return T::Bloqueio;
  return T::Outro;
}

EIBError ErroDoStatus(const ISC_STATUS* status) {
  const auto& fb = Cliente();
  ISC_STATUS copia[ISC_STATUS_LENGTH];
  std::memcpy(copia, status, sizeof copia);
  std::int32_t sqlcode = fb.sqlcode(copia);
  EIBError erro(Mensagem(status), sqlcode, status[1]);
  std::vector<std::int64_t> codigos;
  for (const ISC_STATUS* p = status; *p != isc_arg_end && p < status + ISC_STATUS_LENGTH - 1;) {
    const ISC_STATUS tipo = *p++;
    if (tipo == isc_arg_gds) codigos.push_back(*p);
    p += tipo == isc_arg_cstring ? 2 : 1;
  }
  erro.SetTipo(TipoDosCodigos(codigos, ErroDoSistema(status)));
  erro.SetCodigos(std::move(codigos));
  std::vector<ISC_STATUS> semALinha;
  std::string restoDoTraco;
  if (const int linha = LinhaDoBloco(status, semALinha, restoDoTraco)) {
    erro.SetLinhaDoBloco(linha, Mensagem(semALinha.data()));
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

bool RecusaDaLinha(TipoDeErro tipo) {
  switch (tipo) {
    case TipoDeErro::ValorInvalido:
    case TipoDeErro::TextoLongo:
    case TipoDeErro::TextoForaDoConjunto:
    case TipoDeErro::ChaveRepetida:
    case TipoDeErro::ReferenciaInexistente:
    case TipoDeErro::AindaReferenciado:
    case TipoDeErro::Validacao:
    case TipoDeErro::Restricao:
    case TipoDeErro::ExcecaoDoGatilho:
      return true;
    default:
      return false;
  }
}
