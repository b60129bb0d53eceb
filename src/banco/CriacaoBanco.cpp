/*
 * Builds a database parameter block holding the user, the password, a page size of 8192, the
 * dialect, the default character set and an empty UTF-8 file-name item. It creates the database
 * through the client library and detaches from it at once, so only the file is left behind.
 */
#include "banco/CriacaoBanco.h"

#include <cstdint>

#include "banco/BibliotecaCliente.h"
#include "banco/Status.h"
#include "comum/Segredo.h"

namespace banco {

namespace {

// One item as code, length, value. The length goes in a single byte.
void Item(std::string& dpb, char codigo, const std::string& valor) {
  dpb.push_back(codigo);
  dpb.push_back(static_cast<char>(valor.size()));
  dpb += valor;
}

// A four-byte integer item, least significant byte first: 8192 goes as 00 20 00 00.
void ItemInteiro(std::string& dpb, char codigo, std::uint32_t valor) {
  dpb.push_back(codigo);
  dpb.push_back(4);
  for (int i = 0; i < 4; ++i) dpb.push_back(static_cast<char>((valor >> (8 * i)) & 0xFF));
}

}  // namespace

void CriaBancoDeDados(const std::string& nome, int dialeto, const std::string& usuario, const std::string& senha,
                      const std::string& conjunto) {
  const auto& fb = Cliente();
  std::string dpb(1, static_cast<char>(isc_dpb_version1));
  Item(dpb, isc_dpb_user_name, usuario);
  Item(dpb, isc_dpb_password, senha);
  ItemInteiro(dpb, isc_dpb_page_size, 8192);
  ItemInteiro(dpb, isc_dpb_sql_dialect, static_cast<std::uint32_t>(dialeto));
  Item(dpb, isc_dpb_set_db_charset, conjunto);
  Item(dpb, isc_dpb_utf8_filename, "");
  ISC_STATUS_ARRAY st{};
  isc_db_handle banco = 0;
  fb.create_database(st, static_cast<short>(nome.size()), nome.c_str(), &banco, static_cast<short>(dpb.size()),
                     dpb.data(), 0);
  // The block holds the password, so it is erased before Verifica can raise, and it is therefore
  // wiped on failure too.
  comum::Apaga(dpb);
  Verifica(st);
  fb.detach_database(st, &banco);
  Verifica(st);
}

}  // namespace banco
