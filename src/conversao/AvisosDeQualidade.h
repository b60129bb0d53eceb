#pragma once
// The data-quality checks told to the run's report: for each client or
// supplier written, the tax number, postal code, state and e-mail the ERP will
// likely refuse on its first invoices; with the IBGE codes asked for, each
// city written or created without its municipality, and each client whose
// city the IBGE table does not know in its state. Nothing is changed: the
// rows are written as the rules make them.
#include <string>

#include "conversao/Relatorio.h"

namespace qualidade {

// The current row's values as written into tabela ("CLIENTE", "FORNECE").
void AvisaDoCadastro(relatorio::Gravacao& r, const std::u16string& tabela, const std::u16string& cgcCpf,
                     const std::u16string& cep, const std::u16string& estado, const std::u16string& email);

// A city written or created as codigo: listed when the IBGE table has not
// exactly one municipality of its name in its state.
void CidadeSemIbge(relatorio::Gravacao& r, const std::u16string& codigo, const std::u16string& cidade,
                   const std::u16string& estado);

// The current row's city (as the source gives it) in coluna
// ("CLIENTE.CODCIDADE"): told when the IBGE table does not know it in the
// row's state.
void CidadeDoCadastro(relatorio::Gravacao& r, const std::u16string& coluna, const std::u16string& cidade,
                      const std::u16string& estado);

}  // namespace qualidade
