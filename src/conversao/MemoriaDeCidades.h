#pragma once
// TMemoriaDeCidades: the city lookup of a table's conversion and what it
// remembers of CIDADES. A city's name and state become its CODCIDADE, found
// in the table or created with the next code. It remembers the answers it
// gave, the table read once (when the engine compares CIDADE and ESTADO
// byte for byte) and the highest code read once; a city it creates is
// remembered as CIDADES stored it (triggers and all), and forgotten again if
// the destination refuses the row that created it.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "banco/IBQuery.h"
#include "conversao/Rodada.h"

class TLoteDeGravacao;

class TMemoriaDeCidades {
 public:
  // Runs its statements on q, which stays borrowed, for rodada.
  TMemoriaDeCidades(TIBQuery& q, TRodada& rodada) : q_(q), rodada_(rodada) {}
  TMemoriaDeCidades(const TMemoriaDeCidades&) = delete;
  TMemoriaDeCidades& operator=(const TMemoriaDeCidades&) = delete;

  // While the table's rows go through lote, a search that needs the
  // database first has lote send the rows it holds (nullptr: none).
  void UsaLote(TLoteDeGravacao* lote) { lote_ = lote; }

  // The code of the city Cidade in the state Estado, created when CIDADES has
  // none. Raises the destination's errors.
  std::u16string Codigo(const std::u16string& Cidade, const std::u16string& Estado);

 private:
  // CIDADES held in memory: name and state as the engine compares them, then
  // the lowest code of such rows.
  struct TabelaCidades {
    std::unordered_map<std::u16string, std::u16string> codigos;
    // The lowest code of the rows named BELO HORIZONTE, whatever their state
    // (empty when there is none).
    std::u16string menorBeloHorizonte;
  };
  // What the catalogue says of CIDADES, read once.
  struct Catalogo {
    // CIDADE and ESTADO compare as bytes with trailing blanks ignored
    // (character set NONE or WIN1252, default collation).
    bool comparaveis = false;
    // CODCIDADE is a number: codes are ordered as numbers, not as texts.
    bool codigosNumericos = false;
    // An active BEFORE INSERT trigger of the database's own may rewrite the
    // row the lookup inserts.
    bool reescritas = false;
  };
  // A city as CIDADES holds it once inserted, triggers and all.
  struct CidadeGravada {
    std::u16string codigo;
    std::u16string cidade;
    std::u16string estado;
    bool nula = false;  // its name or state is NULL
  };
  // The highest code of CIDADES, as the engine orders them; empty when the
  // table has none. numero is its value, when known.
  struct Maior {
    std::u16string codigo;
    std::optional<std::int64_t> numero;
  };

  const Catalogo& LeCatalogo();
  const std::optional<TabelaCidades>& TabelaDeCidades();
  // Asks the writer to send what it holds, before a statement of the lookup.
  void AntesDoBanco();
  // The code after the highest one, at five digits.
  std::u16string ProximoCodigo();
  // The stored code joins the highest code.
  void Segue(const std::u16string& codigo);
  CidadeGravada InsereCidade(const std::u16string& novo, const std::u16string& cidade, const std::u16string& estado);
  // The lowest code of another row than the stored one with its name and
  // state as the engine compares them; empty when there is none.
  std::u16string OutraComOMesmoNome(const CidadeGravada& gravada);
  // A city created for the current row is forgotten if the destination
  // refuses the row (its creation is undone with it).
  void EsqueceSeRecusada(const std::u16string& chave, const std::optional<std::u16string>& chaveNaTabela,
                         const std::optional<std::u16string>& beloHorizonteAntes, const Maior& maiorAntes);

  TIBQuery& q_;
  TRodada& rodada_;
  TLoteDeGravacao* lote_ = nullptr;
  // The answers given so far: the searched name and state, then the code.
  std::unordered_map<std::u16string, std::u16string> conhecidas_;
  std::optional<Catalogo> catalogo_;
  // Empty until the first search; then the table, or nothing when its
  // comparison rules are not those (the statements answer every search).
  std::optional<std::optional<TabelaCidades>> tabela_;
  std::optional<Maior> maior_;
};
