/*
 * Implements the value checks and the tally of their warnings. Each Verifica function scans the
 * value and returns the first failing reason as a string literal, or an empty Verificacao when the
 * value is fine. VerificaCpfCnpj gathers the digits and tests both check digits through
 * DigitoVerificador's modulo-11 rule, while VerificaEstado leans on UnidadeFederativa and its list
 * of UFs. TContagemDeAvisos keeps one counter per Aviso. ResumoDosAvisos walks those counters in
 * enum order, and Contagem picks singular or plural words from kPalavras, which must keep Aviso's
 * order.
 */
#include "conversao/Qualidade.h"

#include "comum/Texto.h"

namespace qualidade {

namespace {

bool Digito(char16_t c) { return c >= u'0' && c <= u'9'; }

// Blank in the sense of the converter's trim: code 32 or less.
bool Branco(char16_t c) { return c <= u' '; }

// An empty value counts as blanks only.
bool SoBrancos(std::u16string_view valor) {
  for (char16_t c : valor) {
    if (!Branco(c)) return false;
  }
  return true;
}

// The check digit of the first n digits, each weighed by pesos[i].
int DigitoVerificador(const int* digitos, const int* pesos, int n) {
  int soma = 0;
  for (int i = 0; i < n; ++i) soma += digitos[i] * pesos[i];
  // Remainders 0 and 1 give digit 0; any other gives 11 minus the remainder. For CPF
  // 111.444.777-35 the nine digits with weights 10 to 2 sum to 162, 162 % 11 = 8, so the digit is
  // 3. Weights 11 to 2 over those nine plus the 3 sum to 204, remainder 6, so the second digit is
  // 5.
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

bool CpfConfere(const int* d) {
  static constexpr int kPesos1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kPesos2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  // The second check digit is weighed over the first ten digits, the first check digit included.
  return DigitoVerificador(d, kPesos1, 9) == d[9] && DigitoVerificador(d, kPesos2, 10) == d[10];
}

bool CnpjConfere(const int* d) {
  static constexpr int kPesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kPesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  return DigitoVerificador(d, kPesos1, 12) == d[12] && DigitoVerificador(d, kPesos2, 13) == d[13];
}

constexpr std::u16string_view kUfs[] = {u"AC", u"AL", u"AP", u"AM", u"BA", u"CE", u"DF", u"ES", u"GO",
                                        u"MA", u"MT", u"MS", u"MG", u"PA", u"PB", u"PR", u"PE", u"PI",
                                        u"RJ", u"RN", u"RS", u"RO", u"RR", u"SC", u"SP", u"SE", u"TO"};

struct Palavras {
  std::u16string_view um, varios;
};

// Indexed by Aviso.
constexpr Palavras kPalavras[kTiposDeAviso] = {
    {u"CPF/CNPJ inválido", u"CPF/CNPJ inválidos"},
    {u"CEP inválido", u"CEPs inválidos"},
    {u"estado inválido", u"estados inválidos"},
    {u"e-mail inválido", u"e-mails inválidos"},
    {u"cidade sem código IBGE", u"cidades sem código IBGE"},
};

}  // namespace

Verificacao VerificaCpfCnpj(std::u16string_view valor) {
  // One more than a CNPJ is enough to tell any other count.
  int d[15];
  // n counts every digit but only the first 15 are stored; the count alone decides the kind, and d
  // is read only when n is 11 or 14.
  int n = 0;
  for (char16_t c : valor) {
    if (!Digito(c)) continue;
    if (n < 15) d[n] = c - u'0';
    ++n;
  }
  if (n == 0) return {};
  if (n != 11 && n != 14) return {u"CPF/CNPJ sem 11 nem 14 dígitos"};
  bool iguais = true;
  // Runs only up to n, which is 11 or 14 here, so every element read was stored.
  for (int i = 1; i < n; ++i) iguais = iguais && d[i] == d[0];
  if (n == 11) {
    if (iguais) return {u"CPF com todos os dígitos iguais"};
    if (!CpfConfere(d)) return {u"CPF com dígitos verificadores errados"};
    return {};
  }
  if (iguais) return {u"CNPJ com todos os dígitos iguais"};
  if (!CnpjConfere(d)) return {u"CNPJ com dígitos verificadores errados"};
  return {};
}

Verificacao VerificaCep(std::u16string_view valor) {
  // A blank-only value passes before the digit test, while blanks mixed with digits fail as
  // non-digits.
  if (SoBrancos(valor)) return {};
  for (char16_t c : valor) {
    // The character test comes first, so "30130-000" is reported for its hyphen, not for its
    // length.
    if (!Digito(c)) return {u"CEP com caracteres que não são dígitos"};
  }
  if (valor.size() < 8) return {u"CEP com menos de 8 dígitos"};
  if (valor.size() > 8) return {u"CEP com mais de 8 dígitos"};
  return {};
}

bool UnidadeFederativa(std::u16string_view valor) {
  for (std::u16string_view uf : kUfs) {
    if (valor == uf) return true;
  }
  return false;
}

Verificacao VerificaEstado(std::u16string_view valor) {
  if (SoBrancos(valor) || UnidadeFederativa(valor)) return {};
  // A two-character value that matches once its ASCII letters are upper-cased, such as "mg" or
  // "Mg", gets its own reason.
  if (valor.size() == 2) {
    char16_t maiusculas[2];
    for (std::size_t i = 0; i < 2; ++i) {
      maiusculas[i] = valor[i] >= u'a' && valor[i] <= u'z' ? static_cast<char16_t>(valor[i] - 32) : valor[i];
    }
    if (UnidadeFederativa(std::u16string_view(maiusculas, 2))) return {u"estado em letras minúsculas"};
  }
  // Nothing is trimmed, so a padded " MG" ends here too.
  return {u"estado que não é uma das 27 UFs"};
}

Verificacao VerificaEmail(std::u16string_view valor) {
  if (SoBrancos(valor)) return {};
  std::size_t arrobas = 0;
  bool brancos = false;
  bool separadores = false;
  for (char16_t c : valor) {
    arrobas += c == u'@';
    // Blanks here also take in DEL and the no-break space.
    brancos = brancos || Branco(c) || c == 0x7F || c == 0xA0;
    separadores = separadores || c == u',' || c == u';';
  }
  if (separadores || (brancos && arrobas > 1)) return {u"e-mail com mais de um endereço"};
  if (brancos) return {u"e-mail com espaço ou caractere de controle"};
  if (arrobas == 0) return {u"e-mail sem @"};
  if (arrobas > 1) return {u"e-mail com mais de um @"};
  // Exactly one '@' exists by now, so find gives its only position.
  const std::size_t arroba = valor.find(u'@');
  if (arroba == 0) return {u"e-mail sem nada antes do @"};
  const std::u16string_view dominio = valor.substr(arroba + 1);
  if (dominio.empty()) return {u"e-mail sem domínio depois do @"};
  if (dominio.find(u'.') == std::u16string_view::npos) return {u"e-mail com domínio sem ponto"};
  if (dominio.front() == u'.' || dominio.back() == u'.' || dominio.find(u"..") != std::u16string_view::npos) {
    return {u"e-mail com ponto fora de lugar no domínio"};
  }
  return {};
}

std::u16string_view Contagem(Aviso aviso, std::int64_t n) {
  const Palavras& p = kPalavras[static_cast<std::size_t>(aviso)];
  // Only exactly 1 takes the singular; 0 and any other count take the plural.
  return n == 1 ? p.um : p.varios;
}

std::int64_t TContagemDeAvisos::Total() const {
  std::int64_t total = 0;
  for (std::int64_t n : n_) total += n;
  return total;
}

TContagemDeAvisos& TContagemDeAvisos::operator+=(const TContagemDeAvisos& outra) {
  for (std::size_t i = 0; i < kTiposDeAviso; ++i) n_[i] += outra.n_[i];
  return *this;
}

std::u16string ResumoDosAvisos(const TContagemDeAvisos& contagem) {
  std::u16string linha = u"Avisos:";
  bool algum = false;
  for (std::size_t i = 0; i < kTiposDeAviso; ++i) {
    const auto aviso = static_cast<Aviso>(i);
    const std::int64_t n = contagem[aviso];
    if (n == 0) continue;
    // The first kind follows "Avisos:" after a space and later ones after a comma: Cep 1 and Email
    // 7 give "Avisos: 1 CEP inválido, 7 e-mails inválidos".
    linha += algum ? u", " : u" ";
    linha += texto::IntParaTexto(n);
    linha += u' ';
    linha += Contagem(aviso, n);
    algum = true;
  }
  return algum ? linha : u"Avisos: nenhum";
}

}  // namespace qualidade
