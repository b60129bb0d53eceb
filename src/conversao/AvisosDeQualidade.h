#pragma once
// The data-quality checks of a row, gathered as the row is mapped and told to
// the run's report as it is written: for each client or
// supplier written, the tax number, postal code, state and e-mail the ERP will
// likely refuse on its first invoices; with the IBGE codes asked for, each
// city written or created without its municipality, and each client whose
// city the IBGE table does not know in its state. Nothing is changed: the
// rows are written as the rules make them.
#include <string>
#include <string_view>
#include <vector>

#include "conversao/Relatorio.h"

namespace qualidade {

// The columns a register's values are checked in, as the warnings name them.
// A warning keeps the name, not a copy: literals only.
struct ColunasDoCadastro {
  std::u16string_view cgcCpf;
  std::u16string_view cep;
  std::u16string_view estado;
  std::u16string_view email;
};
inline constexpr ColunasDoCadastro kColunasDeCliente{u"CLIENTE.CGCCPF", u"CLIENTE.CEP", u"CLIENTE.ESTADO",
                                                     u"CLIENTE.EMAIL"};
inline constexpr ColunasDoCadastro kColunasDeFornecedor{u"FORNECE.CGCCPF", u"FORNECE.CEP", u"FORNECE.ESTADO",
                                                        u"FORNECE.EMAIL"};

// A warning of one row, not yet in the report. coluna and motivo are literals.
struct AvisoDaLinha {
  Aviso tipo = Aviso::CpfCnpj;
  std::u16string_view coluna;
  std::u16string valor;
  std::u16string_view motivo;
};
using AvisosDaLinha = std::vector<AvisoDaLinha>;

// The current row's values as written into the columns of colunas.
void AvisaDoCadastro(AvisosDaLinha& r, const ColunasDoCadastro& colunas, const std::u16string& cgcCpf,
                     const std::u16string& cep, const std::u16string& estado, const std::u16string& email);

// A city written or created as codigo: listed when the IBGE table has not
// exactly one municipality of its name in its state.
void CidadeSemIbge(AvisosDaLinha& r, const std::u16string& codigo, const std::u16string& cidade,
                   const std::u16string& estado);

// The current row's city (as the source gives it) in coluna (a literal,
// "CLIENTE.CODCIDADE"): told when the IBGE table does not know it in the
// row's state.
void CidadeDoCadastro(AvisosDaLinha& r, std::u16string_view coluna, const std::u16string& cidade,
                      const std::u16string& estado);

}  // namespace qualidade
