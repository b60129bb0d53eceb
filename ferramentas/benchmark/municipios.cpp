// benchmark-municipios: how long the IBGE table takes to build, how many city
// lookups and data checks run per second. The names are the table's own in
// the form the city rules store them (ASCII letters upper-cased, accents
// kept), with one in four made unknown. Meant for a build without sanitizers.
#include "conversao/Municipios.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "comum/Texto.h"
#include "conversao/Qualidade.h"

namespace {
// Counts every allocation that goes through the replaced global operator new; main samples it
// before and after each timed loop and prints the difference.
std::uint64_t alocacoes = 0;
}  // namespace

// A zero-byte request still asks malloc for one byte, so a usable non-null pointer comes back; a
// failed malloc throws bad_alloc rather than returning null.
void* operator new(std::size_t n) {
  ++alocacoes;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Both delete forms must release with free because the new above takes memory from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Relogio = std::chrono::steady_clock;

double Segundos(Relogio::time_point desde) { return std::chrono::duration<double>(Relogio::now() - desde).count(); }

struct Cidade {
  std::u16string uf, nome;
};

// Each non-empty line not starting with '#' gives its first tab field as the state and its
// upper-cased second field as the name; the size check runs before the push, so cities 3, 7, 11
// and so on get the suffix.
std::vector<Cidade> CidadesDaTabela() {
  std::vector<Cidade> cidades;
  const std::u16string texto = texto::DeUtf8(municipios::TextoDaTabela());
  std::size_t i = 0;
  while (i < texto.size()) {
    std::size_t fim = texto.find(u'\n', i);
    if (fim == std::u16string::npos) fim = texto.size();
    const std::u16string_view l = std::u16string_view(texto).substr(i, fim - i);
    // When the last line lacks a newline, fim equals the size and i lands one past it, ending the
    // loop.
    i = fim + 1;
    if (l.empty() || l[0] == u'#') continue;
    const std::size_t a = l.find(u'\t'), b = l.find(u'\t', a + 1);
    std::u16string nome = texto::UpperCase(l.substr(a + 1, b - a - 1));
    if (cidades.size() % 4 == 3) nome += u" DO NORTE";
    cidades.push_back({std::u16string(l.substr(0, a)), std::move(nome)});
  }
  return cidades;
}

}  // namespace

int main() {
  const Relogio::time_point inicio = Relogio::now();
  const municipios::TMunicipios& tabela = municipios::TMunicipios::Tabela();
  std::printf("Tabela: %zu municípios, montada em %.2f ms\n", tabela.Quantidade(), Segundos(inicio) * 1000);

  // The list is parsed before the timer restarts, so its parsing and allocations stay out of the
  // lookup figures.
  const std::vector<Cidade> cidades = CidadesDaTabela();
  constexpr int kVoltas = 200;
  std::uint64_t achadas = 0;
  std::uint64_t antes = alocacoes;
  Relogio::time_point t = Relogio::now();
  for (int v = 0; v < kVoltas; ++v) {
    // Summing Encontrado keeps the lookups from being optimized away.
    for (const Cidade& c : cidades) achadas += tabela.Busca(c.uf, c.nome).Encontrado();
  }
  double s = Segundos(t);
  const double buscas = static_cast<double>(cidades.size()) * kVoltas;
  // Nanoseconds each are seconds over lookups times 1e9, e.g. 0.5 s over 1,000,000 lookups gives
  // 500 ns.
  std::printf("Buscas: %.0f em %.3f s: %.1f milhões por segundo, %.0f ns cada (%llu achadas, %llu alocações)\n", buscas,
              s, buscas / s / 1e6, s / buscas * 1e9, static_cast<unsigned long long>(achadas),
              static_cast<unsigned long long>(alocacoes - antes));

  // The lists have 5, 3, 4 and 3 entries, so the modulo indexes below cycle through them
  // independently.
  const std::vector<std::u16string> documentos = {u"52998224725", u"11222333000181", u"52998224726", u"",
                                                  u"123456789012"};
  const std::vector<std::u16string> ceps = {u"30140071", u"3014007", u""};
  const std::vector<std::u16string> ufs = {u"MG", u"SP", u"XX", u"TO"};
  const std::vector<std::u16string> emails = {u"joao.silva@empresa.com.br", u"a@b.com; c@d.com", u""};
  constexpr int kVerificacoes = 1'000'000;
  std::uint64_t avisos = 0;
  antes = alocacoes;
  t = Relogio::now();
  for (int i = 0; i < kVerificacoes; ++i) {
    // Each pass runs four checks, so the printed time is per record of four checks, not per check.
    avisos += !qualidade::VerificaCpfCnpj(documentos[i % documentos.size()]).Ok();
    avisos += !qualidade::VerificaCep(ceps[i % ceps.size()]).Ok();
    avisos += !qualidade::VerificaEstado(ufs[i % ufs.size()]).Ok();
    avisos += !qualidade::VerificaEmail(emails[i % emails.size()]).Ok();
  }
  s = Segundos(t);
  std::printf(
      "Verificações de um registro (CPF/CNPJ, CEP, estado, e-mail): %.0f ns cada (%llu avisos, %llu alocações)\n",
      s / kVerificacoes * 1e9, static_cast<unsigned long long>(avisos),
      static_cast<unsigned long long>(alocacoes - antes));
  return 0;
}
