/*
 * Turns a run's relatorio::TRelatorio into three texts: a summary, a complete report, and a CSV
 * export. Resumo writes the character-set lines, one LinhaDaTabela per table, any failure and the
 * final result. Completo adds a header before that summary and, after it, each table's ignored,
 * refused, warned and created rows. Csv gives the same facts as typed records built by
 * RegistroCsv. In all three, r.Desfeita(t) decides whether a table's rows read as written or
 * undone, and whether its warnings appear at all.
 */
#include "aplicacao/nucleo/TextoRelatorio.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "comum/Texto.h"

namespace textorelatorio {

namespace {

using relatorio::Resultado;
using relatorio::Tabela;
using relatorio::TRelatorio;

std::u16string N(std::int64_t n) { return texto::IntParaTexto(n); }

// What a failed run left in each ticked table; "nada desta rodada foi
// gravado" only when no emptying and no row of it was committed.
std::u16string Restou(const TRelatorio& r) {
  // Each entry is written with a leading "; ". In the nothing-committed case the list then follows
  // the fixed sentence directly. Otherwise substr(2) drops the first separator.
  std::u16string s;
  bool algoGravado = false;
  for (const auto& [nome, situacao] : r.Situacoes()) {
    algoGravado = algoGravado || situacao != relatorio::Situacao::ComoEstava;
    s += u"; " + nome + u": " + TextoDaSituacao(situacao);
  }
  // With no situations at all, this returns the bare sentence.
  if (!algoGravado) return u"nada desta rodada foi gravado" + s;
  // Example: A Confirmada and B ComoEstava give "A: convertida e confirmada; B: deixada como
  // estava".
  return s.substr(2);
}

std::u16string TextoDoResultado(const TRelatorio& r) {
  switch (r.resultado) {
    case Resultado::Sucesso: {
      // Example: a simulation with 3 refused rows reads "simulação concluída com 3 registros
      // recusados (nada foi gravado no destino)".
      const std::int64_t recusadas = r.TotalRecusadas();
      if (recusadas > 0) {
        return (r.simulacao ? u"simulação concluída com " : u"conversão concluída com ") + N(recusadas) +
               u" registros recusados" + (r.simulacao ? u" (nada foi gravado no destino)" : u"");
      }
      return r.simulacao ? u"simulação concluída com sucesso (nada foi gravado no destino)"
                         : u"conversão concluída com sucesso";
    }
    case Resultado::Interrompida:
      return u"interrompida pelo operador; " + Restou(r);
    // Erro, and any value not listed here, leaves the switch and reaches the error text below.
    case Resultado::Erro:
      break;
  }
  return u"erro; " + Restou(r);
}

// A table whose rows the run's failure undid says so: they are not in the
// destination.
std::u16string Destinos(const Tabela& t, bool desfeita) {
  std::u16string s;
  const char16_t* verbo = desfeita ? u" desfeitas em " : u" gravadas em ";
  // Only the first destination carries the verb. Example: CLIENTE 10 and COMPCLIE 8 give "10
  // gravadas em CLIENTE, 8 em COMPCLIE".
  for (const auto& [nome, n] : t.gravadas) s += (s.empty() ? N(n) + verbo : u", " + N(n) + u" em ") + nome;
  // An undone table leads with "nenhuma gravada" because nothing remains. The undone counts follow
  // in parentheses.
  if (desfeita) return s.empty() ? u"nenhuma gravada" : u"nenhuma gravada (" + s + u")";
  return s.empty() ? u"nenhuma gravada" : s;
}

// The reference tables a table's lookups created rows in, with their counts.
std::u16string Criadas(const Tabela& t, bool desfeita) {
  std::u16string s;
  std::vector<std::u16string> vistas;
  // Each reference table is named once, in order of first appearance. Its count comes from
  // t.Criadas, not from this loop. Each part starts with ", " because it is appended after the
  // ignored and refused counts.
  for (const auto& c : t.criadas) {
    bool nova = true;
    for (const auto& v : vistas) nova = nova && v != c.tabela;
    if (!nova) continue;
    vistas.push_back(c.tabela);
    s += u", " + N(t.Criadas(c.tabela)) + (desfeita ? u" criadas e desfeitas em " : u" criadas em ") + c.tabela;
  }
  return s;
}

std::u16string LinhaDaTabela(const TRelatorio& r, const Tabela& t) {
  const bool fracassou = r.resultado != Resultado::Sucesso;
  // The refused count appears only when the run allowed refusals.
  const bool recusas = r.recusasPermitidas.has_value();
  const bool desfeita = r.Desfeita(t);
  // After a failure each table says what it holds now.
  return t.nome + u" (" + t.origem + u"): " + N(t.lidas) + u" lidas, " + Destinos(t, desfeita) + u", " +
         N(static_cast<std::int64_t>(t.ignoradas.size())) + u" ignoradas" +
         (recusas ? u", " + N(static_cast<std::int64_t>(t.recusadas.size())) + u" recusadas" : u"") +
         Criadas(t, desfeita) +
         u"; " + Segundos(t.segundos) + u" s, " + PorSegundo(t.lidas, t.segundos) + u" registros/s" +
         (t.concluida ? u"" : u" (não terminou)") +
         (fracassou ? u" (" + TextoDaSituacao(t.SituacaoFinal()) + u")" : u"");
}

std::u16string Linha(const std::u16string& codigo, std::int64_t linha) {
  return u"registro " + N(linha) + u" (código " + codigo + u")";
}

// Control characters of a value would break the line it is shown on.
std::u16string Visivel(const std::u16string& valor) {
  std::u16string s;
  for (char16_t c : valor) {
    if (c == u'\n') {
      s += u"\\n";
    } else if (c == u'\r') {
      s += u"\\r";
    } else if (c == u'\t') {
      s += u"\\t";
    } else if (c < 0x20 || c == 0x7F) {
      static const char16_t hex[] = u"0123456789ABCDEF";
      s += u"\\x";
      s += hex[c >> 4];
      s += hex[c & 0xF];
    } else {
      s += c;
    }
  }
  return s;
}

// A spreadsheet takes a field that starts with one of these as a formula
// (or, for the blanks, strips them and takes what follows): a leading
// apostrophe makes it show the field as text.
bool PareceFormula(const std::u16string& valor) {
  // An empty field is never taken as a formula.
  if (valor.empty()) return false;
  const char16_t c = valor.front();
  return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

std::u16string CampoCsv(const std::u16string& original) {
  // The apostrophe goes in before the quoting test, so "=1;2" becomes "\"'=1;2\"".
  const std::u16string valor = PareceFormula(original) ? u"'" + original : original;
  bool aspas = false;
  for (char16_t c : valor) aspas = aspas || c == u';' || c == u'"' || c == u'\n' || c == u'\r';
  if (!aspas) return valor;
  // Quoting doubles each inner quote: a"b becomes "a""b".
  std::u16string s = u"\"";
  for (char16_t c : valor) {
    if (c == u'"') s += u'"';
    s += c;
  }
  return s + u"\"";
}

std::u16string RegistroCsv(std::initializer_list<std::u16string> campos) {
  std::u16string s;
  bool primeiro = true;
  for (const auto& c : campos) {
    // The separator goes before every field but the first, and each record ends in one line feed.
    if (!primeiro) s += u';';
    s += CampoCsv(c);
    primeiro = false;
  }
  return s + u"\n";
}

// Character sets are told only when some text column declares one.
bool SoNone(const relatorio::ConjuntosDeCaracteres& conjuntos) {
  // An empty list also counts as only NONE, so it produces no line.
  for (const auto& [nome, n] : conjuntos) {
    if (nome != u"NONE") return false;
  }
  return true;
}

// "Colunas de texto da origem: 40 em UTF8, 5 em NONE."
std::u16string LinhaDosConjuntos(const std::u16string& lado, const relatorio::ConjuntosDeCaracteres& conjuntos) {
  if (SoNone(conjuntos)) return {};
  std::u16string s;
  for (const auto& [nome, n] : conjuntos) s += (s.empty() ? u"" : u", ") + N(n) + u" em " + nome;
  return u"Colunas de texto " + lado + u": " + s + u".\n";
}

}  // namespace

// ComoEstava, and any value not listed, fall through to "deixada como estava".
std::u16string TextoDaSituacao(relatorio::Situacao situacao) {
  switch (situacao) {
    case relatorio::Situacao::Confirmada:
      return u"convertida e confirmada";
    case relatorio::Situacao::Esvaziada:
      return u"esvaziada e deixada vazia";
    case relatorio::Situacao::ComoEstava:
      break;
  }
  return u"deixada como estava";
}

std::u16string OQueFicou(const TRelatorio& r) {
  std::u16string s;
  bool algoMudou = false;
  for (const auto& [nome, situacao] : r.Situacoes()) {
    // Unlike Restou, the table name and its situation are joined by a space, not a colon.
    algoMudou = algoMudou || situacao != relatorio::Situacao::ComoEstava;
    s += (s.empty() ? u"" : u"; ") + nome + u" " + TextoDaSituacao(situacao);
  }
  if (!algoMudou) return u"Nada foi alterado no banco de dados Vestrel.";
  return u"Tabelas do banco de dados Vestrel: " + s + u".";
}

std::u16string Segundos(double s) {
  char b[32];
  // Negative times print as 0. The point that printf writes is replaced by
  // regional::SeparadorDecimal.
  std::snprintf(b, sizeof b, "%.2f", s < 0 ? 0.0 : s);
  return texto::Substitui(texto::DeUtf8(b), u'.', regional::SeparadorDecimal);
}

std::u16string PorSegundo(std::int64_t linhas, double s) {
  // Under a millisecond the rate is "-", which also avoids dividing by zero. Example: 1000 rows in
  // 0.4 s gives 2500.
  if (s < 0.001) return u"-";
  return N(std::llround(static_cast<double>(linhas) / s));
}

std::u16string Resumo(const TRelatorio& r) {
  std::u16string s;
  if (r.simulacao) s += u"Simulação: nada foi gravado no banco de dados de destino.\n";
  s += LinhaDosConjuntos(u"da origem", r.conjuntosOrigem);
  s += LinhaDosConjuntos(u"do destino", r.conjuntosDestino);
  for (const Tabela& t : r.tabelas) {
    s += LinhaDaTabela(r, t) + u"\n";
    // The warnings of the rows written (none of a table a failure undid).
    if (!t.avisos.empty() && !r.Desfeita(t)) s += u"  " + qualidade::ResumoDosAvisos(t.ContagemDeAvisos()) + u"\n";
  }
  if (r.falha) {
    const auto& f = *r.falha;
    s += u"Falha";
    if (!f.tabela.empty()) s += u" em " + f.tabela;
    // A failure tied to a row names it only when linha is positive.
    if (f.linha > 0) s += u", " + Linha(Visivel(f.codigo), f.linha);
    // Carriage returns in the reason become spaces.
    s += u": " + texto::Substitui(f.motivo, u'\r', u' ') + u"\n";
  }
  // The result and the total time always close the summary, whether or not the run failed.
  s += u"Resultado: " + TextoDoResultado(r) + u"; " + Segundos(r.segundos) + u" s no total.\n";
  return s;
}

std::u16string Completo(const TRelatorio& r) {
  std::u16string s = u"Relatório da conversão - Conversor Zorvan - Gráfica\n\n";
  s += u"Data: " + regional::FormataDataCurta(r.inicio) + u" " + regional::FormataHoraLonga(r.inicio) + u"\n";
  s += u"Origem: " + Visivel(r.origem) + u"\n";
  s += u"Destino: " + Visivel(r.destino) + u"\n";
  s += std::u16string(u"Modo: ") + (r.simulacao ? u"simulação" : u"conversão");
  if (r.recusasPermitidas) {
    s += u", seguindo após registros recusados pelo destino";
    // The largest int64 stands for no per-table limit, so no limit is printed.
    if (*r.recusasPermitidas < std::numeric_limits<std::int64_t>::max()) {
      s += u" (até " + N(*r.recusasPermitidas) + u" por tabela)";
    }
  }
  s += u"\n\n";
  s += Resumo(r);
  for (const Tabela& t : r.tabelas) {
    if (!t.ignoradas.empty()) {
      s += u"\n" + t.nome + u": registros ignorados (" + N(static_cast<std::int64_t>(t.ignoradas.size())) + u")\n";
      for (const auto& i : t.ignoradas) s += u"  " + Linha(Visivel(i.codigo), i.linha) + u": " + i.motivo + u"\n";
    }
    if (!t.recusadas.empty()) {
      s += u"\n" + t.nome + u": registros recusados pelo destino (" + N(static_cast<std::int64_t>(t.recusadas.size())) +
           u")\n";
      for (const auto& x : t.recusadas) {
        s += u"  " + Linha(Visivel(x.codigo), x.linha) + u", " + x.tabela + u": " + Visivel(x.motivo) + u"\n";
      }
    }
    // Warnings are listed only for tables not undone, as in Resumo.
    if (!t.avisos.empty() && !r.Desfeita(t)) {
      s += u"\n" + t.nome + u": avisos sobre os valores gravados (" + N(static_cast<std::int64_t>(t.avisos.size())) +
           u")\n";
      for (const auto& a : t.avisos) {
        s.append(u"  ").append(Linha(Visivel(a.codigo), a.linha)).append(u", ").append(a.coluna).append(u" \"");
        s.append(Visivel(a.valor)).append(u"\": ").append(a.motivo).append(u"\n");
      }
    }
    if (!t.criadas.empty()) {
      s += u"\n" + t.nome + u": registros criados pelas pesquisas (" + N(static_cast<std::int64_t>(t.criadas.size())) +
           u")\n";
      for (const auto& c : t.criadas) {
        s += u"  " + c.tabela + u" " + Visivel(c.codigo) + u" " + Visivel(c.descricao);
        // The state part appears only when the created row has one.
        if (!c.estado.empty()) s += u" / " + Visivel(c.estado);
        s += u"\n";
      }
    }
  }
  return s;
}

std::u16string Csv(const TRelatorio& r) {
  // Every record has these nine fields in this order. The first field names the record's kind.
  std::u16string s = RegistroCsv(
      {u"registro", u"tabela", u"destino", u"quantidade", u"linha", u"codigo", u"descricao", u"estado", u"detalhe"});
  const std::u16string data = regional::FormataDataCurta(r.inicio) + u" " + regional::FormataHoraLonga(r.inicio);
  s += RegistroCsv({u"execucao", u"", r.destino, u"", u"", u"", r.origem, u"",
                    std::u16string(r.simulacao ? u"simulação" : u"conversão") + u" " + data});
  // Comparing addresses tells which database's name labels that side's character-set records.
  for (const auto* conjuntos : {&r.conjuntosOrigem, &r.conjuntosDestino}) {
    if (SoNone(*conjuntos)) continue;
    const std::u16string& banco = conjuntos == &r.conjuntosOrigem ? r.origem : r.destino;
    for (const auto& [nome, n] : *conjuntos)
      s += RegistroCsv({u"conjunto", u"", banco, N(n), u"", u"", nome, u"", u""});
  }
  for (const Tabela& t : r.tabelas) {
    s += RegistroCsv({u"lidas", t.nome, t.origem, N(t.lidas), u"", u"", u"", u"", u""});
    for (const auto& [destino, n] : t.gravadas)
      s += RegistroCsv({r.Desfeita(t) ? u"desfeitas" : u"gravadas", t.nome, destino, N(n), u"", u"", u"", u"", u""});
    s += RegistroCsv(
        {u"ignoradas", t.nome, u"", N(static_cast<std::int64_t>(t.ignoradas.size())), u"", u"", u"", u"", u""});
    // As in the text, the refused count is written only when refusals were allowed.
    if (r.recusasPermitidas) {
      s += RegistroCsv(
          {u"recusadas", t.nome, u"", N(static_cast<std::int64_t>(t.recusadas.size())), u"", u"", u"", u"", u""});
    }
    s += RegistroCsv({u"tempo", t.nome, u"", u"", u"", u"", u"", u"", Segundos(t.segundos)});
    for (const auto& i : t.ignoradas)
      s += RegistroCsv({u"ignorada", t.nome, u"", u"", N(i.linha), i.codigo, u"", u"", i.motivo});
    for (const auto& x : t.recusadas)
      s += RegistroCsv({u"recusada", t.nome, x.tabela, u"", N(x.linha), x.codigo, u"", u"", x.motivo});
    for (const auto& c : t.criadas)
      s += RegistroCsv({u"criada", t.nome, c.tabela, u"", u"", c.codigo, c.descricao, c.estado, u""});
    // Undone tables get no warning records, not even a zero count.
    if (!r.Desfeita(t)) {
      s += RegistroCsv({u"avisos", t.nome, u"", N(static_cast<std::int64_t>(t.avisos.size())), u"", u"", u"", u"",
                        qualidade::ResumoDosAvisos(t.ContagemDeAvisos())});
      for (const auto& a : t.avisos)
        s += RegistroCsv({u"aviso", t.nome, std::u16string(a.coluna), u"", N(a.linha), a.codigo, a.valor, u"",
                          std::u16string(a.motivo)});
    }
  }
  // One situation record is written for each entry of r.Situacoes().
  for (const auto& [nome, situacao] : r.Situacoes())
    s += RegistroCsv({u"situacao", nome, u"", u"", u"", u"", u"", u"", TextoDaSituacao(situacao)});
  if (r.falha) {
    const auto& f = *r.falha;
    // The row field stays empty unless the failure names a positive row.
    s += RegistroCsv({u"falha", f.tabela, u"", u"", f.linha > 0 ? N(f.linha) : u"", f.codigo, u"", u"", f.motivo});
  }
  s += RegistroCsv({u"resultado", u"", u"", u"", u"", u"", u"", u"", TextoDoResultado(r)});
  // The run's total time shares the kind "tempo" with the per-table records but leaves the table
  // field empty.
  s += RegistroCsv({u"tempo", u"", u"", u"", u"", u"", u"", u"", Segundos(r.segundos)});
  return s;
}

}  // namespace textorelatorio
