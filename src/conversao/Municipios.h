#pragma once
// The Brazilian municipalities with their seven-digit IBGE codes, and the
// search of a city's code by its state and name. The table ships inside the
// program (dados/municipios-ibge.tsv, built in at configure time).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace municipios {

// How a city's name met the table in its state.
enum class Correspondencia {
  Unica,    // one municipality: its code is the city's
  Nenhuma,  // no municipality of that name in that state (or no such state)
  Ambigua,  // several municipalities of that state share the name once folded
};

struct CodigoIbge {
  Correspondencia correspondencia = Correspondencia::Nenhuma;
  // The seven digits when the match is unique, empty otherwise. Points into
  // the table: valid as long as the table lives.
  std::u16string_view codigo;

  bool Encontrado() const { return correspondencia == Correspondencia::Unica; }
};

// Why a city got no code, for the report: "sem correspondência", "ambígua".
std::u16string_view Descricao(Correspondencia c);

// The longest name, once folded, that the table can hold; a longer one meets
// no municipality.
inline constexpr std::size_t kMaiorNome = 120;

// The form in which names are compared: ASCII letters in upper case,
// Portuguese accented letters (á à â ã ä é è ê ë í ì î ï ó ò ô õ ö ú ù û ü ç ñ,
// either case) as their bare upper-case letter, combining accents
// (U+0300 to U+036F) dropped, blanks (code 32 or less, and the no-break space)
// dropped at both ends and each run of them inside made one blank. Apostrophes,
// hyphens and every other character stay as they are, lone surrogates too.
std::u16string Dobra(std::u16string_view nome);

class TMunicipios {
 public:
  // The table shipped with the program, read on first use (a few
  // milliseconds); it lives until the program ends. Safe from any thread.
  static const TMunicipios& Tabela();

  // A table from its text: UTF-8 lines "UF<tab>name<tab>code", '\n' or "\r\n"
  // between them; empty lines and lines starting with '#' are skipped. The UF
  // is two upper-case ASCII letters, the code seven ASCII digits. Throws
  // comum::Erro naming the line when a line is not so.
  explicit TMunicipios(std::string_view texto);

  TMunicipios(const TMunicipios&) = delete;
  TMunicipios& operator=(const TMunicipios&) = delete;

  // The code of the one municipality of estado whose name equals cidade once
  // both are folded (Dobra). estado is compared after trimming and in upper
  // case ("mg", " MG" are MG). Any text is accepted; nothing is allocated and
  // nothing throws; safe from several threads at once.
  CodigoIbge Busca(std::u16string_view estado, std::u16string_view cidade) const noexcept;

  // Rows read from the text (not counting comments and empty lines).
  std::size_t Quantidade() const { return quantidade_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view s) const noexcept { return std::hash<std::u16string_view>{}(s); }
  };
  // The place of the code in codigos_, or kAmbigua.
  static constexpr std::uint32_t kAmbigua = UINT32_MAX;

  void AcrescentaLinha(std::string_view linha, std::size_t numero);

  // Key: the two letters of the UF followed by the folded name.
  std::unordered_map<std::u16string, std::uint32_t, Hash, std::equal_to<>> indice_;
  // Seven characters per code, one after the other; never changes once built.
  std::u16string codigos_;
  std::size_t quantidade_ = 0;
  // The longest folded name of the table: a longer one is not looked up.
  std::size_t maiorNome_ = 0;
};

// The bytes of dados/municipios-ibge.tsv as the program carries them.
std::string_view TextoDaTabela();

}  // namespace municipios
