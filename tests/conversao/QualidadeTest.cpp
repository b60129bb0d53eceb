// The checks of tax numbers, postal codes, states and e-mails, and the summary
// line of their warnings.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "comum/Texto.h"
#include "conversao/Qualidade.h"

namespace {

using qualidade::Aviso;
using qualidade::Verificacao;

// Converts to UTF-8 for failure messages.
std::string U8(std::u16string_view s) { return texto::ParaUtf8(s); }

// One value with the reason expected for it.
struct Caso {
  std::u16string valor;
  std::u16string_view motivo;  // empty: fine
};

// The reason must match exactly, and Ok() must be true exactly when the expected reason is empty.
void Confere(Verificacao (*verifica)(std::u16string_view), std::initializer_list<Caso> casos) {
  for (const Caso& c : casos) {
    const Verificacao v = verifica(c.valor);
    EXPECT_EQ(v.motivo, c.motivo) << U8(c.valor);
    EXPECT_EQ(v.Ok(), c.motivo.empty()) << U8(c.valor);
  }
}

// Reason texts compared verbatim by the tests below.
constexpr std::u16string_view kTamanho = u"CPF/CNPJ sem 11 nem 14 dígitos";
constexpr std::u16string_view kCpfErrado = u"CPF com dígitos verificadores errados";
constexpr std::u16string_view kCnpjErrado = u"CNPJ com dígitos verificadores errados";

TEST(QualidadeCpfCnpj, DigitosVerificadoresTamanhoEIguais) {
  // Valid CPFs and CNPJs pass with or without punctuation, and so do empty text and ISENTO, even
  // with surrounding blanks. Other digit counts fail on length, and "ISENTO 1", no longer exempt,
  // fails there too.
  Confere(qualidade::VerificaCpfCnpj, {
                                          {u"52998224725", u""},
                                          {u"11144477735", u""},
                                          {u"12345678909", u""},
                                          {u"00000000191", u""},
                                          {u"18887423300", u""},  // both check digits from a remainder of 1
                                          {u"529.982.247-25", u""},
                                          {u"11222333000181", u""},
                                          {u"12345678000195", u""},
                                          {u"78043905921800", u""},  // remainders 1 and 0
                                          {u"11.222.333/0001-81", u""},
                                          {u"", u""},
                                          {u"ISENTO", u""},
                                          {u" ISENTO ", u""},
                                          {u"52998224735", kCpfErrado},  // first check digit wrong
                                          {u"52998224726", kCpfErrado},  // second check digit wrong
                                          {u"11222333000191", kCnpjErrado},
                                          {u"11222333000182", kCnpjErrado},
                                          {u"1234567890", kTamanho},
                                          {u"123456789012", kTamanho},
                                          {u"1234567890123", kTamanho},
                                          {u"123456789012345", kTamanho},
                                          {u"123456789012345678", kTamanho},
                                          {u"7", kTamanho},
                                          {u"ISENTO 1", kTamanho},
                                      });
  // All equal digits pass the check digits for some of them: never a number.
  for (char16_t d = u'0'; d <= u'9'; ++d) {
    // The all-equal case has a reason of its own for each digit and for both lengths, checked
    // apart from the check digits.
    EXPECT_EQ(qualidade::VerificaCpfCnpj(std::u16string(11, d)).motivo, u"CPF com todos os dígitos iguais");
    EXPECT_EQ(qualidade::VerificaCpfCnpj(std::u16string(14, d)).motivo, u"CNPJ com todos os dígitos iguais");
  }
  // Any other last two digits of a valid number are wrong.
  for (const std::u16string valido : {u"52998224725", u"18887423300", u"11222333000181", u"78043905921800"}) {
    for (std::size_t lugar : {valido.size() - 2, valido.size() - 1}) {
      for (char16_t d = u'0'; d <= u'9'; ++d) {
        std::u16string v = valido;
        if (v[lugar] == d) continue;
        v[lugar] = d;
        EXPECT_FALSE(qualidade::VerificaCpfCnpj(v).Ok()) << U8(v);
      }
    }
  }
}

TEST(QualidadeCep, OitoDigitosComoGravado) {
  // Only exactly eight ASCII digits, or empty or blank text, pass; a leading blank in a filled
  // value is not trimmed, and full-width digits fail.
  Confere(qualidade::VerificaCep,
          {
              {u"30140071", u""},
              {u"00000000", u""},  // only the form is checked
              {u"", u""},
              {u"   ", u""},
              {u"3014007", u"CEP com menos de 8 dígitos"},
              {u"30140", u"CEP com menos de 8 dígitos"},
              {u"301400710", u"CEP com mais de 8 dígitos"},
              {u"30140 071", u"CEP com caracteres que não são dígitos"},
              {u" 30140071", u"CEP com caracteres que não são dígitos"},
              {u"30140-07", u"CEP com caracteres que não são dígitos"},
              {u"\uFF13\uFF10\uFF11\uFF14\uFF10\uFF10\uFF17\uFF11", u"CEP com caracteres que não são dígitos"},
          });
}

TEST(QualidadeEstado, AsVinteESeteUfs) {
  for (std::u16string_view uf :
       {u"AC", u"AL", u"AP", u"AM", u"BA", u"CE", u"DF", u"ES", u"GO", u"MA", u"MT", u"MS", u"MG", u"PA",
        u"PB", u"PR", u"PE", u"PI", u"RJ", u"RN", u"RS", u"RO", u"RR", u"SC", u"SP", u"SE", u"TO"}) {
    // Each of the 27 upper-case codes passes both VerificaEstado and UnidadeFederativa.
    EXPECT_TRUE(qualidade::VerificaEstado(uf).Ok()) << U8(uf);
    EXPECT_TRUE(qualidade::UnidadeFederativa(uf)) << U8(uf);
  }
  const std::u16string_view kNao = u"estado que não é uma das 27 UFs";
  // Empty or blank passes. Lower case has a reason of its own, apart from an unknown state;
  // padded, one-letter, three-letter or accented values are unknown, with no trimming.
  Confere(qualidade::VerificaEstado, {
                                         {u"", u""},
                                         {u"  ", u""},
                                         {u"mg", u"estado em letras minúsculas"},
                                         {u"Sp", u"estado em letras minúsculas"},
                                         {u"XX", kNao},
                                         {u"EX", kNao},
                                         {u"M", kNao},
                                         {u"M ", kNao},
                                         {u"MGX", kNao},
                                         {u" MG", kNao},
                                         {u"\u00C9S", kNao},
                                     });
}

TEST(QualidadeEmail, UmEndereco) {
  // Comma, semicolon or a blank between two complete addresses count as more than one address,
  // while a blank or a control character inside one address has its own reason, as do the cases of
  // @ and the domain's dots.
  Confere(qualidade::VerificaEmail, {
                                        {u"a@b.c", u""},
                                        {u"joao.silva@empresa.com.br", u""},
                                        {u"x+etiqueta@sub.dominio.org", u""},
                                        {u"joão@empresa.com.br", u""},
                                        {u"", u""},
                                        {u"  ", u""},
                                        {u"a@b.com,c@d.com", u"e-mail com mais de um endereço"},
                                        {u"a@b.com; c@d.com", u"e-mail com mais de um endereço"},
                                        {u"a@b.com c@d.com", u"e-mail com mais de um endereço"},
                                        {u"a @b.com", u"e-mail com espaço ou caractere de controle"},
                                        {u"a@b.com\x01", u"e-mail com espaço ou caractere de controle"},
                                        {u"a\u00A0@b.com", u"e-mail com espaço ou caractere de controle"},
                                        {u"empresa.com.br", u"e-mail sem @"},
                                        {u"a@@b.com", u"e-mail com mais de um @"},
                                        {u"a@b@c.com", u"e-mail com mais de um @"},
                                        {u"@b.com", u"e-mail sem nada antes do @"},
                                        {u"a@", u"e-mail sem domínio depois do @"},
                                        {u"a@localhost", u"e-mail com domínio sem ponto"},
                                        {u"a@.b", u"e-mail com ponto fora de lugar no domínio"},
                                        {u"a@b.", u"e-mail com ponto fora de lugar no domínio"},
                                        {u"a@b..c", u"e-mail com ponto fora de lugar no domínio"},
                                    });
}

TEST(QualidadeResumo, ContagensEPalavras) {
  qualidade::TContagemDeAvisos c;
  // With no counts the summary says none.
  EXPECT_EQ(qualidade::ResumoDosAvisos(c), u"Avisos: nenhum");
  c.Conta(Aviso::Estado);
  EXPECT_EQ(qualidade::ResumoDosAvisos(c), u"Avisos: 1 estado inválido");
  c.Conta(Aviso::CpfCnpj, 312);
  c.Conta(Aviso::Cep, 45);
  // Conta without a count adds 1, so Estado reaches 1 + 2 = 3 and its word turns plural.
  c.Conta(Aviso::Estado, 2);
  c.Conta(Aviso::Email, 7);
  c.Conta(Aviso::CidadeSemIbge, 12);
  // Only non-zero kinds appear, in a fixed order, singular or plural by count.
  EXPECT_EQ(qualidade::ResumoDosAvisos(c),
            u"Avisos: 312 CPF/CNPJ inválidos, 45 CEPs inválidos, 3 estados inválidos, 7 e-mails inválidos, "
            u"12 cidades sem código IBGE");
  // 312 + 45 + 3 + 7 + 12 = 379.
  EXPECT_EQ(c.Total(), 379);
  qualidade::TContagemDeAvisos um;
  // Casting 0 to kTiposDeAviso - 1 to Aviso counts each kind once, which relies on the enum values
  // running from 0 without gaps.
  for (std::size_t i = 0; i < qualidade::kTiposDeAviso; ++i) um.Conta(static_cast<Aviso>(i));
  EXPECT_EQ(qualidade::ResumoDosAvisos(um),
            u"Avisos: 1 CPF/CNPJ inválido, 1 CEP inválido, 1 estado inválido, 1 e-mail inválido, "
            u"1 cidade sem código IBGE");
  // += adds count by count: one more for each kind gives Cep 46 and a total of 379 + 5 = 384.
  c += um;
  EXPECT_EQ(c[Aviso::Cep], 46);
  EXPECT_EQ(c.Total(), 384);
}

}  // namespace
