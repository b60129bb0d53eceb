/*
 * Writes the records of finished runs. Each run gets one tab-separated line appended to
 * execucoes.log in the data folder. Whole reports go to new files, either beside a local
 * destination file or under the data folder's relatorios folder. The data folder comes from
 * XDG_DATA_HOME or HOME; with neither, both writers return an error instead of writing.
 */
#include "aplicacao/nucleo/RegistroExecucoes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "aplicacao/nucleo/TextoRelatorio.h"
#include "comum/Erro.h"
#include "comum/Texto.h"

namespace registro {

namespace {

// Tabs, line breaks and other control bytes of a value are written as \t,
// \n, \r or \xHH, and a backslash as \\, so the value stays inside its field.
std::string Escapa(const std::string& valor) {
  static const char hex[] = "0123456789ABCDEF";
  std::string s;
  for (unsigned char c : valor) {
    if (c == '\\') {
      s += "\\\\";
    } else if (c == '\t') {
      s += "\\t";
    } else if (c == '\n') {
      s += "\\n";
    } else if (c == '\r') {
      s += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      s += "\\x";
      // Example: byte 0x1B becomes "\x1B", high nibble 1 then low nibble B.
      s += hex[c >> 4];
      s += hex[c & 0xF];
    } else {
      s += static_cast<char>(c);
    }
  }
  return s;
}

std::string Campo(const std::u16string& valor) { return Escapa(texto::ParaUtf8(valor)); }

// Pads to two digits, e.g. 7 gives "07"; years go through std::to_string unpadded.
std::string Dois(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string PastaDeDados() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored, as the standard says.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/conversor-zorvan-grafica";
  const char* home = std::getenv("HOME");
  // A HOME that is set but empty gives no folder, like an unset one.
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/conversor-zorvan-grafica";
  return {};
}

std::string ArquivoDoRegistro() {
  const std::string pasta = PastaDeDados();
  return pasta.empty() ? std::string() : pasta + "/execucoes.log";
}

std::string LinhaDoRegistro(const relatorio::TRelatorio& r, const std::string& arquivoRelatorio) {
  const regional::DataHora& d = r.inicio;
  std::string tabelas;
  std::int64_t lidas = 0, gravadas = 0, ignoradas = 0, criadas = 0;
  // Ticked table names joined by commas, each escaped.
  for (const std::u16string& m : r.marcadas) tabelas += (tabelas.empty() ? "" : ",") + Campo(m);
  for (const relatorio::Tabela& t : r.tabelas) {
    lidas += t.lidas;
    // Read and ignored rows count even for an undone table; only gravadas and criadas skip it.
    ignoradas += static_cast<std::int64_t>(t.ignoradas.size());
    // Rows a failure undid are not in the destination.
    if (r.Desfeita(t)) continue;
    for (const auto& g : t.gravadas) gravadas += g.second;
    criadas += static_cast<std::int64_t>(t.criadas.size());
  }
  // Any result other than Sucesso or Interrompida is logged as "erro".
  std::string resultado = r.resultado == relatorio::Resultado::Sucesso        ? "sucesso"
                          : r.resultado == relatorio::Resultado::Interrompida ? "interrompida"
                                                                              : "erro";
  std::string linha = std::to_string(d.ano) + "-" + Dois(d.mes) + "-" + Dois(d.dia) + " " + Dois(d.hora) + ":" +
                      Dois(d.minuto) + ":" + Dois(d.segundo);
  linha += std::string("\t") + (r.simulacao ? "simulacao" : "conversao");
  linha += "\torigem=" + Campo(r.origem);
  linha += "\tdestino=" + Campo(r.destino);
  linha += "\ttabelas=" + tabelas;
  linha += "\tresultado=" + resultado;
  linha += "\tlidas=" + std::to_string(lidas) + "\tgravadas=" + std::to_string(gravadas) +
           "\tignoradas=" + std::to_string(ignoradas) + "\tcriadas=" + std::to_string(criadas);
  // Only a run that went past refused rows says how many; other lines stay as they were.
  if (r.recusasPermitidas) linha += "\trecusadas=" + std::to_string(r.TotalRecusadas());
  // What each ticked table holds now: "cidades:confirmada,clientes:como-estava".
  std::string situacoes;
  for (const auto& [nome, situacao] : r.Situacoes()) {
    // Any situation other than Confirmada or Esvaziada is written as como-estava.
    const char* codigo = situacao == relatorio::Situacao::Confirmada  ? "confirmada"
                         : situacao == relatorio::Situacao::Esvaziada ? "esvaziada"
                                                                      : "como-estava";
    situacoes += (situacoes.empty() ? "" : ",") + texto::ParaUtf8(texto::LowerCase(nome)) + ":" + codigo;
  }
  linha += "\tsituacao=" + situacoes;
  linha += "\tsegundos=" + texto::ParaUtf8(textorelatorio::Segundos(r.segundos));
  // The report file name is escaped as the bytes it already is, with no UTF-16 round trip.
  linha += "\trelatorio=" + Escapa(arquivoRelatorio);
  return linha + "\n";
}

namespace {

// Uses '_' and '-' instead of a space and colons, so the stamp can be part of a file name.
std::string Carimbo(const regional::DataHora& d) {
  return std::to_string(d.ano) + "-" + Dois(d.mes) + "-" + Dois(d.dia) + "_" + Dois(d.hora) + "-" + Dois(d.minuto) +
         "-" + Dois(d.segundo);
}

// The first name of the series not taken yet, created empty and exclusively,
// so two runs in the same second never share a file.
int CriaExclusivo(const std::string& base, std::string& nome) {
  // Tries base, base-2, up to base-999; any error other than EEXIST ends the search at once,
  // returning -1 with errno set by open.
  for (int n = 1; n < 1000; ++n) {
    nome = base + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".relatorio.txt";
    const int fd = ::open(nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  // After 999 taken names it fails as if the last one existed.
  errno = EEXIST;
  return -1;
}

std::string Base(const relatorio::TRelatorio& r) {
  namespace fs = std::filesystem;
  const std::string destino = texto::ParaUtf8(r.destino);
  std::error_code ec;
  // A destination that is an existing regular file puts the report beside it; a
  // "servidor/porta:caminho" name is not a local file and falls through to the data folder.
  if (!destino.empty() && fs::is_regular_file(destino, ec)) return destino + "." + Carimbo(r.inicio);
  const std::string pasta = PastaDeDados();
  if (pasta.empty()) return {};
  std::string nome = fs::path(destino).filename().string();
  // Example: a file part "servidor:base.fdb" becomes "servidor_base.fdb"; control bytes become '_'
  // too.
  for (char& c : nome)
    if (c == ':' || c == '/' || static_cast<unsigned char>(c) < 0x20) c = '_';
  // An empty file part gives "destino" as the file's stem.
  return pasta + "/relatorios/" + (nome.empty() ? std::string("destino") : nome) + "." + Carimbo(r.inicio);
}

}  // namespace

std::string GravaRelatorio(const relatorio::TRelatorio& r) {
  const std::string base = Base(r);
  if (base.empty()) throw comum::Erro(u"não há pasta para o relatório: nem XDG_DATA_HOME nem HOME estão definidos");
  std::error_code ec;
  // Errors creating folders are ignored here; a folder that is still missing shows up as the
  // open's error.
  std::filesystem::create_directories(std::filesystem::path(base).parent_path(), ec);
  std::string nome;
  const int fd = CriaExclusivo(base, nome);
  if (fd < 0) throw comum::Erro(texto::DeUtf8(nome + ": " + std::strerror(errno)));
  const std::string conteudo = texto::ParaUtf8(textorelatorio::Completo(r));
  std::size_t feito = 0;
  while (feito < conteudo.size()) {
    const ssize_t n = ::write(fd, conteudo.data() + feito, conteudo.size() - feito);
    // A write returning 0 is treated as a full disk (ENOSPC), which also keeps the loop from
    // spinning.
    if (n <= 0) {
      const int e = n < 0 ? errno : ENOSPC;
      ::close(fd);
      throw comum::Erro(texto::DeUtf8(nome + ": " + std::strerror(e)));
    }
    feito += static_cast<std::size_t>(n);
  }
  // close can report a delayed write error, so its failure also fails the report.
  if (::close(fd) != 0) throw comum::Erro(texto::DeUtf8(nome + ": " + std::strerror(errno)));
  return nome;
}

bool Anota(const relatorio::TRelatorio& r, const std::string& arquivoRelatorio, std::string& erro) {
  const std::string arquivo = ArquivoDoRegistro();
  if (arquivo.empty()) {
    erro = "nem XDG_DATA_HOME nem HOME estão definidos";
    return false;
  }
  std::error_code ec;
  // As in GravaRelatorio, a folder that cannot be created surfaces as the open's error.
  std::filesystem::create_directories(PastaDeDados(), ec);
  // One write of the whole line to a file opened for appending: runs that end
  // together never mix their lines.
  const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    erro = arquivo + ": " + std::strerror(errno);
    return false;
  }
  const std::string linha = LinhaDoRegistro(r, arquivoRelatorio);
  const ssize_t escrito = ::write(fd, linha.data(), linha.size());
  // errno is saved before close, which may change it.
  const int erroEscrita = errno;
  ::close(fd);
  // A short write counts as a failure, reported as ENOSPC when write did not return -1.
  if (escrito != static_cast<ssize_t>(linha.size())) {
    erro = arquivo + ": " + std::strerror(escrito < 0 ? erroEscrita : ENOSPC);
    return false;
  }
  return true;
}

}  // namespace registro
