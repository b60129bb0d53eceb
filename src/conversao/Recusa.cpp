/*
 * Turns an exception raised while a row was written into a Recusa, a destination table plus a
 * reason in the operator's words, or into nothing when the error is no refusal of the row itself.
 * DaLinha sorts the error by kind. A value the layer itself turned away goes to DoValor. An engine
 * error whose kind counts as a row's refusal goes to Motivo, which splits the engine's message
 * into lines and picks the lines that kind needs. Where the message names a value, the statement's
 * markers map it back to a column. MotivoDaFalha and MotivoDaFalhaNaLinha reuse that result for a
 * run's stopping message.
 */
#include "conversao/Recusa.h"

#include "banco/ColunaDoMarcador.h"
#include "banco/IBErro.h"
#include "comum/Erro.h"
#include "comum/Texto.h"

namespace recusa {

namespace {

// Splits on "\n" and drops every "\r". Blank lines in the middle are kept, so each line keeps its
// index. Only a trailing empty piece is dropped: "a\r\n\r\nb" gives ["a", "", "b"].
std::vector<std::u16string> Linhas(const std::u16string& mensagem) {
  std::vector<std::u16string> linhas;
  std::u16string atual;
  for (char16_t c : mensagem) {
    if (c == u'\r') continue;
    if (c == u'\n') {
      linhas.push_back(atual);
      atual.clear();
      continue;
    }
    atual += c;
  }
  if (!atual.empty()) linhas.push_back(atual);
  return linhas;
}

// substr clamps to the line's length, so a line shorter than inicio just compares unequal.
bool Comeca(std::u16string_view linha, std::u16string_view inicio) { return linha.substr(0, inicio.size()) == inicio; }

// The text between the first pair of delim after the start, or nothing.
std::optional<std::u16string> Entre(std::u16string_view linha, char16_t delim, std::size_t de = 0) {
  const std::size_t a = linha.find(delim, de);
  if (a == std::u16string_view::npos) return std::nullopt;
  // The closing delimiter is the last one in the whole line, not the next one. With "At trigger
  // 'TRG_A' line: 3" this gives TRG_A.
  const std::size_t b = linha.rfind(delim);
  if (b == std::u16string_view::npos || b <= a) return std::nullopt;
  return std::u16string(linha.substr(a + 1, b - a - 1));
}

// The whole number right after prefixo in linha.
std::optional<std::int64_t> NumeroApos(std::u16string_view linha, std::u16string_view prefixo) {
  const std::size_t p = linha.find(prefixo);
  if (p == std::u16string_view::npos) return std::nullopt;
  std::int64_t n = 0;
  std::size_t i = p + prefixo.size();
  const std::size_t inicio = i;
  // Reads digits only up to the first non-digit: "actual 45, x" gives 45.
  for (; i < linha.size() && linha[i] >= u'0' && linha[i] <= u'9'; ++i) n = n * 10 + (linha[i] - u'0');
  if (i == inicio) return std::nullopt;
  return n;
}

std::int64_t Caracteres(std::u16string_view valor) {
  std::int64_t n = 0;
  // Low surrogates are not counted, so a surrogate pair counts as one character. "a" followed by
  // an emoji is 3 units but 2 characters, matching the engine's character lengths.
  for (char16_t c : valor) n += !(c >= 0xDC00 && c <= 0xDFFF);
  return n;
}

// The column the marker of the first value that matches meets: "CLIENTE.NOME".
template <typename Casa>
std::u16string ColunaDoValor(std::u16string_view texto, const std::vector<std::u16string>& valores, Casa&& casa) {
  for (std::size_t i = 0; i < valores.size(); ++i) {
    if (!casa(valores[i])) continue;
    // i is the marker's index in the statement. A matching value whose marker names no column lets
    // the search go on to the next match.
    std::u16string coluna = banco::ColunaDoMarcador(texto, static_cast<int>(i));
    if (!coluna.empty()) return coluna;
  }
  return {};
}

bool PareceData(std::u16string_view v) {
  int separadores = 0;
  int digitos = 0;
  for (char16_t c : v) {
    if (c >= u'0' && c <= u'9') {
      ++digitos;
    } else if (c == u'.' || c == u'/' || c == u'-') {
      ++separadores;
    } else if (c != u' ') {
      return false;
    }
  }
  // Spaces are ignored and any other character rules the text out. "31.02.2020" passes (2
  // separators, 8 digits), while "1-2" (one separator) and "12.5" fail.
  return separadores == 2 && digitos >= 3;
}

// A date whose year is zero ("00/00/0000", "31.12.0000"): the engine reads
// it as a date out of its range and names no value.
bool AnoZero(std::u16string_view v) {
  if (!PareceData(v)) return false;
  std::size_t digitos = 0;
  bool zeros = true;
  // The loop runs one step past the end so that a run of digits ending the text is closed and
  // checked like the others. "00/00/0000" ends on "0000", which is true; "01/01/2000" never has a
  // run of three or more zeros.
  for (std::size_t i = 0; i <= v.size(); ++i) {
    if (i < v.size() && v[i] >= u'0' && v[i] <= u'9') {
      ++digitos;
      zeros = zeros && v[i] == u'0';
      continue;
    }
    if (digitos >= 3 && zeros) return true;
    digitos = 0;
    zeros = true;
  }
  return false;
}

std::u16string EmUmaLinha(const std::u16string& mensagem) {
  std::u16string s;
  // Lines are joined with "; ", so the engine's multi-line message fits in one reason.
  for (const std::u16string& l : Linhas(mensagem)) s += (s.empty() ? u"" : u"; ") + l;
  return s;
}

// "exception N", its name, its message, then where it was raised.
std::u16string Excecao(const EIBError& e, const std::vector<std::u16string>& linhas) {
  std::u16string nome = linhas.size() > 1 ? linhas[1] : u"";
  std::u16string mensagem;
  std::u16string gatilho;
  for (std::size_t i = 2; i < linhas.size(); ++i) {
    if (Comeca(linhas[i], u"At ")) {
      // Only the first "At trigger" line is kept: the trigger that raised the exception, not the
      // ones that called it.
      if (gatilho.empty() && Comeca(linhas[i], u"At trigger ")) gatilho = Entre(linhas[i], u'\'').value_or(u"");
      continue;
    }
    mensagem += (mensagem.empty() ? u"" : u" ") + linhas[i];
  }
  std::u16string s = u"recusado pelo destino";
  if (!gatilho.empty()) s += u", gatilho " + gatilho;
  if (!nome.empty()) s += u", exceção " + nome;
  // A message-less exception falls back to the whole engine text on one line.
  return s + u": " + (mensagem.empty() ? EmUmaLinha(e.Mensagem()) : mensagem);
}

// The key's columns and values as the engine names them: ("CODCLIENTE" = '00000030').
std::optional<std::u16string> ValorDaChave(const std::vector<std::u16string>& linhas) {
  for (const std::u16string& l : linhas) {
    // 25 is the length of the prefix, so what remains is the parenthesised key and value.
    if (Comeca(l, u"Problematic key value is ")) return l.substr(25);
  }
  return std::nullopt;
}

std::u16string Referencia(TipoDeErro tipo, const std::vector<std::u16string>& linhas, const std::u16string& doDestino) {
  const std::u16string oQue = tipo == TipoDeErro::AindaReferenciado ? u"registro ainda referenciado por outra tabela"
                                                                    : u"referência a um registro que não existe";
  const auto chave = ValorDaChave(linhas);
  // doDestino is appended even when the key was found.
  return oQue + (chave ? u": " + *chave : std::u16string()) + doDestino;
}

std::u16string TextoLongo(const std::vector<std::u16string>& linhas, std::u16string_view texto,
                          const std::vector<std::u16string>& valores, const std::u16string& doDestino) {
  for (const std::u16string& l : linhas) {
    const auto coube = NumeroApos(l, u"expected length ");
    const auto veio = NumeroApos(l, u"actual ");
    if (!coube || !veio) continue;
    const std::u16string coluna =
        ColunaDoValor(texto, valores, [&](const std::u16string& v) { return Caracteres(v) == *veio; });
    return u"texto longo demais" + (coluna.empty() ? std::u16string() : u" para " + coluna) + u": " +
           texto::IntParaTexto(*veio) + u" caracteres, a coluna comporta " + texto::IntParaTexto(*coube);
  }
  // Without both lengths the reason falls back to the engine's full text in brackets.
  return u"texto longo demais para a coluna" + doDestino;
}

std::u16string ValorInvalido(const std::vector<std::u16string>& linhas, std::u16string_view texto,
                             const std::vector<std::u16string>& valores, const std::u16string& doDestino) {
  for (const std::u16string& l : linhas) {
    if (!Comeca(l, u"conversion error from string ")) continue;
    const std::u16string valor = Entre(l, u'"').value_or(u"");
    // The quoted text from the engine is looked up among the values by exact equality.
    const std::u16string coluna = ColunaDoValor(texto, valores, [&](const std::u16string& v) { return v == valor; });
    // PareceData only picks the wording: "31.02.2020" gives "data inválida", "abc" gives "valor
    // inválido".
    return std::u16string(PareceData(valor) ? u"data inválida" : u"valor inválido") +
           (coluna.empty() ? std::u16string() : u" em " + coluna) + u": \"" + valor + u"\"";
  }
  // "value exceeds the range for valid timestamps" (or dates, or times):
  // the value is the row's date whose year is zero.
  for (const std::u16string& l : linhas) {
    if (!Comeca(l, u"value exceeds the range for valid ")) continue;
    // The engine names no value here, so the first value of the row whose year is zero is taken as
    // the culprit.
    for (std::size_t i = 0; i < valores.size(); ++i) {
      if (!AnoZero(valores[i])) continue;
      const std::u16string coluna = banco::ColunaDoMarcador(texto, static_cast<int>(i));
      return u"data inválida" + (coluna.empty() ? std::u16string() : u" em " + coluna) + u": \"" + valores[i] + u"\"";
    }
  }
  // This is reached when no conversion line names a value and no value has a zero year.
  return u"valor inválido" + doDestino;
}

std::u16string Motivo(const EIBError& e, std::u16string_view texto, const std::vector<std::u16string>& valores,
                      const std::u16string& tabela) {
  const std::vector<std::u16string> linhas = Linhas(e.Mensagem());
  // The engine's whole message in brackets, added to reasons that found no detail of their own.
  const std::u16string doDestino = u" (" + EmUmaLinha(e.Mensagem()) + u")";
  switch (e.Tipo()) {
    case TipoDeErro::ExcecaoDoGatilho:
      return Excecao(e, linhas);
    case TipoDeErro::ChaveRepetida: {
      const auto chave = ValorDaChave(linhas);
      // Without the key line, the reason carries the engine's text instead.
      return u"chave repetida em " + tabela + (chave ? u": " + *chave + u" já está gravada" : doDestino);
    }
    case TipoDeErro::ReferenciaInexistente:
    case TipoDeErro::AindaReferenciado:
      return Referencia(e.Tipo(), linhas, doDestino);
    case TipoDeErro::TextoLongo:
      return TextoLongo(linhas, texto, valores, doDestino);
    case TipoDeErro::ValorInvalido:
      return ValorInvalido(linhas, texto, valores, doDestino);
    case TipoDeErro::Validacao:
      return u"valor recusado pela validação da coluna" + doDestino;
    case TipoDeErro::Restricao:
      return u"registro recusado por uma restrição CHECK" + doDestino;
    case TipoDeErro::TextoForaDoConjunto:
      return u"texto que o conjunto de caracteres da coluna não comporta" + doDestino;
    default:
      // Other kinds are told by the engine's own text on one line.
      return EmUmaLinha(e.Mensagem());
  }
}

// A value the layer would not pass on: a character its column's set lacks
// ("A coluna CLIENTE.NOME (conjunto ...) não comporta ..."), a text longer
// than its column, a text that is no date.
Recusa DoValor(const EIBValorRecusado& valor, std::u16string_view texto) {
  const std::u16string& m = valor.Mensagem();
  std::u16string coluna = valor.Coluna();
  // When the error carries no column, it is read from the message's "A coluna X ..." form. Nine is
  // the prefix's length, and the name runs to the next space, or to the end when there is none.
  if (coluna.empty() && Comeca(m, u"A coluna ")) coluna = m.substr(9, m.find(u' ', 9) - 9);
  const std::size_t ponto = coluna.find(u'.');
  // A qualified "CLIENTE.NOME" gives its table. An unqualified or empty column falls back to the
  // statement's table.
  std::u16string tabela = ponto == std::u16string::npos ? banco::TabelaDoComando(texto) : coluna.substr(0, ponto);
  const std::u16string emColuna = coluna.empty() ? std::u16string() : u" para " + coluna;
  const auto veio = NumeroApos(m, u"string of length ");
  const auto coube = NumeroApos(m, u"can only contain ");
  // Both lengths must be present, or the message is not of the length kind.
  if (veio && coube) {
    return Recusa{tabela, u"texto longo demais" + emColuna + u": " + texto::IntParaTexto(*veio) +
                              u" caracteres, a coluna comporta " + texto::IntParaTexto(*coube)};
  }
  // "''31/02/2020'' is not a valid date and time"
  const std::size_t fimDaData = m.find(u"'' is not a valid date");
  // Strips the leading two apostrophes: "''31/02/2020'' is not a valid date and time" gives
  // 31/02/2020.
  if (Comeca(m, u"''") && fimDaData != std::u16string::npos) {
    return Recusa{tabela, u"data inválida" + (coluna.empty() ? std::u16string() : u" em " + coluna) + u": \"" +
                              m.substr(2, fimDaData - 2) + u"\""};
  }
  // Any other refused value keeps the layer's own message unchanged.
  return Recusa{tabela, m};
}

}  // namespace

std::optional<Recusa> DaLinha(const std::exception& erro, std::u16string_view texto,
                              const std::vector<std::u16string>& valores) {
  // A value the layer refused is handled before any engine error and needs no check of its kind.
  if (const auto* valor = dynamic_cast<const EIBValorRecusado*>(&erro)) return DoValor(*valor, texto);
  const auto* e = dynamic_cast<const EIBError*>(&erro);
  if (e == nullptr) return std::nullopt;
  // Engine errors of kinds not counted as a row's refusal give nothing, so the caller treats them
  // as a failure of the run.
  if (!RecusaDaLinha(e->Tipo())) return std::nullopt;
  const std::u16string tabela = banco::TabelaDoComando(texto);
  return Recusa{tabela, Motivo(*e, texto, valores, tabela)};
}

std::optional<Recusa> DaLinha(const std::exception& erro) {
  // An engine error supplies its own statement and values. Any other exception is checked with
  // empty ones, so a refused value then gets its table only from its column.
  if (const auto* e = dynamic_cast<const EIBError*>(&erro)) return DaLinha(erro, e->Comando(), e->Valores());
  return DaLinha(erro, {}, {});
}

std::u16string MotivoDaFalha(const std::exception& erro) {
  const std::optional<Recusa> recusada = DaLinha(erro);
  // Errors that are no refusal keep their own message.
  return recusada ? recusada->motivo : comum::MensagemDe(erro);
}

std::u16string MotivoDaFalhaNaLinha(const std::exception& erro, const relatorio::Falha& falha) {
  const std::optional<Recusa> recusada = DaLinha(erro);
  // A row number of zero or less means the run stopped outside any row, so the shorter reason is
  // used.
  if (!recusada || falha.linha <= 0) return MotivoDaFalha(erro);
  // Without a source table name the text starts at "registro 5 (código 5), ...".
  std::u16string s = falha.tabela.empty() ? std::u16string() : falha.tabela + u", ";
  s += u"registro " + texto::IntParaTexto(falha.linha) + u" (código " + falha.codigo + u")";
  if (!recusada->tabela.empty()) s += u", " + recusada->tabela;
  return s + u": " + recusada->motivo;
}

}  // namespace recusa
