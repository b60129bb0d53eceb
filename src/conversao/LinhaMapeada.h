#pragma once
// What a table's mapper makes of one source row, for the writer: the
// destination rows it gives (CLIENTE and COMPCLIE, FORNECE, CIDADES), the
// cities it needs by name and state and where their codes go, the warnings of
// its values, or why it is left out. Mapping reaches no database: the rows
// are plain values, and a table's conversion is described by plain values
// too (ConversaoDeTabela), so the run can read and map on one side and write
// on the other.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversao/AvisosDeQualidade.h"
#include "conversao/RegraDeCorte.h"
#include "conversao/TabelaDeColunas.h"

namespace mapeamento {

// A city a row needs, as the source names it; its code goes into each of
// `destinos` (a row of the mapped row, a column of it) through `regra`, the
// rule of the code's column.
struct CidadePedida {
  struct Destino {
    std::size_t linha = 0;
    std::size_t coluna = 0;
  };
  std::u16string cidade;
  std::u16string estado;
  std::vector<Destino> destinos;
  TRegraDeCorte regra = regra::Intacto();
};

struct LinhaMapeada {
  // Looked up first, in order, even for a row left out.
  std::vector<CidadePedida> cidades;
  // Why the row is left out (nothing of it is written); nullptr when it is not.
  const char16_t* ignorada = nullptr;
  // Told to the report before the rows are written, and after.
  qualidade::AvisosDaLinha avisos;
  qualidade::AvisosDaLinha avisosDepois;
  // Written in order, after the cities.
  std::vector<colunas::LinhaDoDestino> linhas;

  void Limpa() {
    cidades.clear();
    ignorada = nullptr;
    avisos.clear();
    avisosDepois.clear();
    linhas.clear();
  }
};

// What a mapper is told of the run.
struct OpcoesDoMapeamento {
  // CIDADES.CODMUNICIPIO is filled from the IBGE table, and clients whose city
  // it does not know are warned of.
  bool codigosIbge = false;
  // Today, for the dates the rules give a row that has none: the run's.
  regional::DataHora hoje;
};

// Maps the rows of one table, one after the other; it may keep what one row
// leaves to the next (the converters' values, as the rules keep some).
class IMapeador {
 public:
  virtual ~IMapeador() = default;
  // origem: the row's values, in the order of the table's source columns.
  virtual void Mapeia(const std::vector<std::u16string>& origem, LinhaMapeada& mapeada) = 0;
};

// A destination table a conversion empties before its rows, with the text
// that empties it.
struct Esvaziamento {
  const char16_t* tabela;
  const char16_t* textoDelete;
};

// One table's conversion as the run carries it out.
struct ConversaoDeTabela {
  // As the progress and the report name it ("Clientes"), and the source table.
  const char16_t* nome;
  const char16_t* origem;
  // The source statement; it reads `colunas`, in this order.
  std::u16string_view select;
  std::span<const char16_t* const> colunas;
  // The column whose value is the row's code in the report.
  std::size_t colunaDoCodigo;
  // Emptied in this order, each emptying committed.
  std::span<const Esvaziamento> esvaziar;
  // The rows are held and sent many at a time (else each as it comes).
  bool emBlocos;
  std::function<std::unique_ptr<IMapeador>(const OpcoesDoMapeamento&)> criaMapeador;
};

}  // namespace mapeamento
