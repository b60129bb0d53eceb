#include "conversao/Recusa.h"

#include <ibase.h>

#include "banco/ColunaDoMarcador.h"
#include "banco/IBErro.h"
#include "comum/Texto.h"

namespace recusa {

namespace {

// The engine's errors about a row's values; any of them in the status
// vector makes the error a refusal of the row.
constexpr std::int64_t kDaLinha[] = {
    isc_convert_error,
    isc_arith_except,
    isc_string_truncation,
    isc_numeric_out_of_range,
    isc_unique_key_violation,
    isc_no_dup,
    isc_foreign_key,
    isc_primary_key_ref,
    isc_primary_key_notnull,
    isc_not_valid,
    isc_not_valid_for_var,
    isc_not_valid_for,
    isc_check_constraint,
    isc_except,
    isc_except2,
    isc_malformed_string,
    isc_transliteration_failed,
    isc_date_range_exceeded,
    isc_invalid_date_val,
};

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

bool Comeca(std::u16string_view linha, std::u16string_view inicio) { return linha.substr(0, inicio.size()) == inicio; }

// The text between the first pair of delim after the start, or nothing.
std::optional<std::u16string> Entre(std::u16string_view linha, char16_t delim, std::size_t de = 0) {
  const std::size_t a = linha.find(delim, de);
  if (a == std::u16string_view::npos) return std::nullopt;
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
  for (; i < linha.size() && linha[i] >= u'0' && linha[i] <= u'9'; ++i) n = n * 10 + (linha[i] - u'0');
  if (i == inicio) return std::nullopt;
  return n;
}

std::int64_t Caracteres(std::u16string_view valor) {
  std::int64_t n = 0;
  for (char16_t c : valor) n += !(c >= 0xDC00 && c <= 0xDFFF);
  return n;
}

// The column the marker of the first value that matches meets: "CLIENTE.NOME".
template <typename Casa>
std::u16string ColunaDoValor(std::u16string_view texto, const std::vector<std::u16string>& valores, Casa&& casa) {
  for (std::size_t i = 0; i < valores.size(); ++i) {
    if (!casa(valores[i])) continue;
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
  return separadores == 2 && digitos >= 3;
}

std::u16string EmUmaLinha(const std::u16string& mensagem) {
  std::u16string s;
  for (const std::u16string& l : Linhas(mensagem)) s += (s.empty() ? u"" : u"; ") + l;
  return s;
}

std::u16string Motivo(const EIBError& e, std::u16string_view texto, const std::vector<std::u16string>& valores,
                      const std::u16string& tabela) {
  const std::vector<std::u16string> linhas = Linhas(e.Mensagem());
  const std::u16string doDestino = u" (" + EmUmaLinha(e.Mensagem()) + u")";

  if (e.Contem(isc_except) || e.Contem(isc_except2)) {
    // "exception N", its name, its message, then where it was raised.
    std::u16string nome = linhas.size() > 1 ? linhas[1] : u"";
    std::u16string mensagem;
    std::u16string gatilho;
    for (std::size_t i = 2; i < linhas.size(); ++i) {
      if (Comeca(linhas[i], u"At ")) {
        if (gatilho.empty() && Comeca(linhas[i], u"At trigger ")) gatilho = Entre(linhas[i], u'\'').value_or(u"");
        continue;
      }
      mensagem += (mensagem.empty() ? u"" : u" ") + linhas[i];
    }
    std::u16string s = u"recusado pelo destino";
    if (!gatilho.empty()) s += u", gatilho " + gatilho;
    if (!nome.empty()) s += u", exceção " + nome;
    return s + u": " + (mensagem.empty() ? EmUmaLinha(e.Mensagem()) : mensagem);
  }
  if (e.Contem(isc_unique_key_violation) || e.Contem(isc_no_dup)) {
    for (const std::u16string& l : linhas) {
      if (Comeca(l, u"Problematic key value is ")) {
        return u"chave repetida em " + tabela + u": " + l.substr(25) + u" já está gravada";
      }
    }
    return u"chave repetida em " + tabela + doDestino;
  }
  if (e.Contem(isc_foreign_key) || e.Contem(isc_primary_key_ref)) {
    for (const std::u16string& l : linhas) {
      if (Comeca(l, u"Problematic key value is ")) {
        return u"referência a um registro que não existe: " + l.substr(25) + doDestino;
      }
    }
    return u"referência a um registro que não existe" + doDestino;
  }
  if (e.Contem(isc_string_truncation) || (e.Contem(isc_arith_except) && texto::Contem(e.Mensagem(), u"truncation"))) {
    for (const std::u16string& l : linhas) {
      const auto coube = NumeroApos(l, u"expected length ");
      const auto veio = NumeroApos(l, u"actual ");
      if (!coube || !veio) continue;
      const std::u16string coluna =
          ColunaDoValor(texto, valores, [&](const std::u16string& v) { return Caracteres(v) == *veio; });
      return u"texto longo demais" + (coluna.empty() ? std::u16string() : u" para " + coluna) + u": " +
             texto::IntParaTexto(*veio) + u" caracteres, a coluna comporta " + texto::IntParaTexto(*coube);
    }
    return u"texto longo demais para a coluna" + doDestino;
  }
  if (e.Contem(isc_convert_error) || e.Contem(isc_date_range_exceeded) || e.Contem(isc_invalid_date_val)) {
    for (const std::u16string& l : linhas) {
      if (!Comeca(l, u"conversion error from string ")) continue;
      const std::u16string valor = Entre(l, u'"').value_or(u"");
      const std::u16string coluna = ColunaDoValor(texto, valores, [&](const std::u16string& v) { return v == valor; });
      return std::u16string(PareceData(valor) ? u"data inválida" : u"valor inválido") +
             (coluna.empty() ? std::u16string() : u" em " + coluna) + u": \"" + valor + u"\"";
    }
    return u"valor inválido" + doDestino;
  }
  if (e.Contem(isc_not_valid) || e.Contem(isc_not_valid_for_var) || e.Contem(isc_not_valid_for)) {
    return u"valor recusado pela validação da coluna" + doDestino;
  }
  if (e.Contem(isc_check_constraint)) return u"registro recusado por uma restrição CHECK" + doDestino;
  if (e.Contem(isc_malformed_string) || e.Contem(isc_transliteration_failed)) {
    return u"texto que o conjunto de caracteres da coluna não comporta" + doDestino;
  }
  return EmUmaLinha(e.Mensagem());
}

}  // namespace

std::optional<Recusa> DaLinha(const std::exception& erro, std::u16string_view texto,
                              const std::vector<std::u16string>& valores) {
  if (const auto* valor = dynamic_cast<const EIBValorRecusado*>(&erro)) {
    // "A coluna CLIENTE.NOME (conjunto ...) não comporta ..."
    std::u16string tabela;
    const std::u16string& m = valor->Mensagem();
    if (Comeca(m, u"A coluna ")) {
      const std::size_t ponto = m.find(u'.');
      const std::size_t espaco = m.find(u' ', 9);
      if (ponto != std::u16string::npos && ponto < espaco) tabela = m.substr(9, ponto - 9);
    }
    if (tabela.empty()) tabela = banco::TabelaDoComando(texto);
    return Recusa{tabela, m};
  }
  const auto* e = dynamic_cast<const EIBError*>(&erro);
  if (e == nullptr) return std::nullopt;
  bool daLinha = false;
  for (std::int64_t codigo : kDaLinha) daLinha = daLinha || e->Contem(codigo);
  if (!daLinha) return std::nullopt;
  const std::u16string tabela = banco::TabelaDoComando(texto);
  return Recusa{tabela, Motivo(*e, texto, valores, tabela)};
}

std::optional<Recusa> DaLinha(const std::exception& erro) {
  if (const auto* e = dynamic_cast<const EIBError*>(&erro)) return DaLinha(erro, e->Comando(), e->Valores());
  return DaLinha(erro, {}, {});
}

}  // namespace recusa
