#pragma once
// The checks of the values the ERP will refuse on its first invoices: tax
// numbers, postal codes, states and e-mails of clients and suppliers, taken as
// the converter writes them. They change nothing; each says whether a value is
// fine and, when it is not, why, in a few Portuguese words for the report.
//
// A value that is not there (empty, or blanks only; for a tax number, one
// without any digit, such as ISENTO) is no warning: the source simply does not
// have it, and the ERP asks for it where it needs it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qualidade {

// The kinds of warning, in the order the summary gives them.
enum class Aviso {
  CpfCnpj,        // a CPF or CNPJ that cannot be right
  Cep,            // a CEP that is not 8 digits
  Estado,         // a state that is none of the 27 UFs
  Email,          // an e-mail that is not one address
  CidadeSemIbge,  // a city without its one municipality in the IBGE table
};
inline constexpr std::size_t kTiposDeAviso = 5;

// The outcome of one check: empty motivo when the value is fine.
struct Verificacao {
  std::u16string_view motivo;  // a literal: lives for the whole program

  bool Ok() const { return motivo.empty(); }
};

// Only the ASCII digits of the value count. 11 digits are a CPF and 14 a CNPJ,
// each with its two check digits; all digits equal is no number either.
// Another count of digits is a warning; none at all (empty, ISENTO) is not.
Verificacao VerificaCpfCnpj(std::u16string_view valor);

// Exactly 8 ASCII digits, as written (the supplier's CEP keeps other
// characters). Empty or blanks only: no warning.
Verificacao VerificaCep(std::u16string_view valor);

// One of the 27 UFs, in upper case, as written. Empty or blanks only: no
// warning.
Verificacao VerificaEstado(std::u16string_view valor);

// One address: no ',' or ';' (which separate several), no blank or control
// character, exactly one '@', something before it, and after it a domain with
// a dot whose parts are not empty ("a@b.c", not "a@b", "a@.b", "a@b." or
// "a@b..c"). Anything else about addresses is left to the mail server.
// Empty or blanks only: no warning.
Verificacao VerificaEmail(std::u16string_view valor);

// Whether valor is one of the 27 UFs ("MG"), exactly.
bool UnidadeFederativa(std::u16string_view valor);

// The words that count a kind: "CPF/CNPJ inválido" for 1, "CEPs inválidos"
// for more.
std::u16string_view Contagem(Aviso aviso, std::int64_t n);

// How many warnings of each kind.
class TContagemDeAvisos {
 public:
  void Conta(Aviso aviso, std::int64_t n = 1) { n_[static_cast<std::size_t>(aviso)] += n; }
  std::int64_t operator[](Aviso aviso) const { return n_[static_cast<std::size_t>(aviso)]; }
  std::int64_t Total() const;
  TContagemDeAvisos& operator+=(const TContagemDeAvisos& outra);

 private:
  std::array<std::int64_t, kTiposDeAviso> n_{};
};

// The summary line: "Avisos: 312 CPF/CNPJ inválidos, 45 CEPs inválidos,
// 1 estado inválido, 7 e-mails inválidos, 12 cidades sem código IBGE";
// kinds without warnings are left out, and with none at all it is
// "Avisos: nenhum".
std::u16string ResumoDosAvisos(const TContagemDeAvisos& contagem);

}  // namespace qualidade
