/*
 * Records a conversion run into a TRelatorio, table by table. Gravacao holds a pointer to the
 * report and does nothing while it is null. Row events (Gravou, Ignorou, Avisou, Criou) go to the
 * current table, the last one started and not yet ended. The expected order is IniciaTabela, then
 * IniciaLinha and events for each row, then TerminaTabela. A Marca taken by MarcaAtual lets VoltaA
 * undo what came after it. Refused rows are listed in source order, and their writes are taken
 * back out of the table's counts through descontos_.
 */
#include "conversao/Relatorio.h"

#include <iterator>

namespace relatorio {

std::int64_t Tabela::Gravadas(const std::u16string& tabelaDestino) const {
  // The first entry for the destination table wins; an absent table counts 0.
  for (const auto& [nomeDestino, n] : gravadas)
    if (nomeDestino == tabelaDestino) return n;
  return 0;
}

std::int64_t Tabela::Criadas(const std::u16string& tabelaDestino) const {
  std::int64_t n = 0;
  for (const ReferenciaCriada& c : criadas)
    if (c.tabela == tabelaDestino) ++n;
  return n;
}

Situacao Tabela::SituacaoFinal() const {
  // Confirmation outranks having been emptied.
  if (confirmada) return Situacao::Confirmada;
  return esvaziada ? Situacao::Esvaziada : Situacao::ComoEstava;
}

std::vector<std::pair<std::u16string, Situacao>> TRelatorio::Situacoes() const {
  std::vector<std::pair<std::u16string, Situacao>> s;
  for (const std::u16string& marcada : marcadas) {
    std::u16string nome = marcada;
    // Only an ASCII lowercase first letter is raised, so the marked name matches how tables are
    // named in the report.
    if (!nome.empty() && nome[0] >= u'a' && nome[0] <= u'z') nome[0] = static_cast<char16_t>(nome[0] - u'a' + u'A');
    Situacao situacao = Situacao::ComoEstava;
    for (const std::u16string& e : esvaziadasNoInicio)
      if (e == nome) situacao = Situacao::Esvaziada;
    // Checked after the emptied list, so a table that was converted overrides it with its own
    // final state.
    for (const Tabela& t : tabelas)
      if (t.nome == nome) situacao = t.SituacaoFinal();
    s.emplace_back(nome, situacao);
  }
  return s;
}

qualidade::TContagemDeAvisos Tabela::ContagemDeAvisos() const {
  qualidade::TContagemDeAvisos c;
  for (const AvisoDeQualidade& a : avisos) c.Conta(a.tipo);
  return c;
}

qualidade::TContagemDeAvisos TRelatorio::ContagemDeAvisos() const {
  qualidade::TContagemDeAvisos c;
  for (const Tabela& t : tabelas) c += t.ContagemDeAvisos();
  return c;
}

std::int64_t TRelatorio::TotalRecusadas() const {
  std::int64_t n = 0;
  for (const Tabela& t : tabelas) n += static_cast<std::int64_t>(t.recusadas.size());
  return n;
}

std::int64_t TRelatorio::TotalGravado(const std::u16string& tabelaDestino) const {
  std::int64_t n = 0;
  for (const Tabela& t : tabelas)
    if (!Desfeita(t)) n += t.Gravadas(tabelaDestino) + t.Criadas(tabelaDestino);
  return n;
}

Tabela* Gravacao::TabelaAtual() const {
  TRelatorio* r = relatorio_;
  // A concluded last table means no table is open, so every row event is dropped.
  if (r == nullptr || r->tabelas.empty() || r->tabelas.back().concluida) return nullptr;
  return &r->tabelas.back();
}

void Gravacao::IniciaTabela(const std::u16string& nome, const std::u16string& origem) {
  if (relatorio_ == nullptr) return;
  Tabela t;
  t.nome = nome;
  t.origem = origem;
  // A table emptied at the start is marked so from the moment it begins.
  for (const std::u16string& e : relatorio_->esvaziadasNoInicio) t.esvaziada = t.esvaziada || e == nome;
  relatorio_->tabelas.push_back(std::move(t));
  inicioTabela_ = std::chrono::steady_clock::now();
  linha_ = 0;
  codigo_.clear();
  descontos_.clear();
}

void Gravacao::TerminaTabela() {
  Tabela* t = TabelaAtual();
  if (t == nullptr) return;
  t->segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicioTabela_).count();
  t->concluida = true;
  linha_ = 0;
  codigo_.clear();
}

void Gravacao::IniciaLinha(std::int64_t numero, const std::u16string& codigo) {
  Tabela* t = TabelaAtual();
  if (t == nullptr) return;
  ++t->lidas;
  linha_ = numero;
  codigo_ = codigo;
  // Sizes before the row, so RecusouALinhaAtual can drop exactly what this row added.
  ignoradasAntes_ = t->ignoradas.size();
  criadasAntes_ = t->criadas.size();
  avisosAntes_ = t->avisos.size();
  gravadasDaLinha_.clear();
}

namespace {

// n may be negative to subtract. A table not yet listed is appended with n as it stands.
void Soma(std::vector<std::pair<std::u16string, std::int64_t>>& contas, const std::u16string& tabela, std::int64_t n) {
  for (auto& [nome, total] : contas) {
    if (nome == tabela) {
      total += n;
      return;
    }
  }
  contas.emplace_back(tabela, n);
}

}  // namespace

void Gravacao::Gravou(const std::u16string& tabelaDestino) {
  Tabela* t = TabelaAtual();
  if (t == nullptr) return;
  Soma(t->gravadas, tabelaDestino, 1);
  Soma(gravadasDaLinha_, tabelaDestino, 1);
}

void Gravacao::Ignorou(const std::u16string& motivo) {
  Tabela* t = TabelaAtual();
  if (t == nullptr) return;
  t->ignoradas.push_back({linha_, codigo_, motivo});
}

void Gravacao::Avisou(qualidade::Aviso tipo, std::u16string_view coluna, const std::u16string& valor,
                      std::u16string_view motivo) {
  Tabela* t = TabelaAtual();
  if (t == nullptr) return;
  t->avisos.push_back({linha_, codigo_, tipo, coluna, valor, motivo});
}

void Gravacao::Criou(const std::u16string& tabela, const std::u16string& codigo, const std::u16string& descricao,
                     const std::u16string& estadoUf) {
  Tabela* t = TabelaAtual();
  if (t == nullptr) return;
  t->criadas.push_back({tabela, codigo, descricao, estadoUf});
}

void Gravacao::EsvaziamentoConfirmado() {
  if (Tabela* t = TabelaAtual()) t->esvaziada = true;
}

void Gravacao::EsvaziadasNoInicio(std::vector<std::u16string> tabelas) {
  if (relatorio_ != nullptr) relatorio_->esvaziadasNoInicio = std::move(tabelas);
}

void Gravacao::Confirmou() {
  if (relatorio_ == nullptr) return;
  for (Tabela& t : relatorio_->tabelas)
    if (t.concluida) t.confirmada = true;
}

void Gravacao::ConfirmouTudo() {
  if (relatorio_ == nullptr) return;
  for (Tabela& t : relatorio_->tabelas) t.confirmada = true;
}

void Gravacao::Falhou(const std::u16string& motivo) {
  if (relatorio_ == nullptr) return;
  Falha f;
  f.motivo = motivo;
  if (Tabela* t = TabelaAtual()) {
    f.tabela = t->nome;
    // Records the open table's elapsed time. With no table open, linha stays 0, which
    // MotivoDaFalhaNaLinha reads as no row.
    t->segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicioTabela_).count();
    f.linha = linha_;
    f.codigo = codigo_;
  }
  relatorio_->falha = std::move(f);
}

void Gravacao::Conjuntos(ConjuntosDeCaracteres origem, ConjuntosDeCaracteres destino) {
  if (relatorio_ == nullptr) return;
  relatorio_->conjuntosOrigem = std::move(origem);
  relatorio_->conjuntosDestino = std::move(destino);
}

Marca Gravacao::MarcaAtual() const {
  Marca m;
  m.linha = linha_;
  m.codigo = codigo_;
  if (const Tabela* t = TabelaAtual()) {
    m.lidas = t->lidas;
    m.ignoradas = t->ignoradas.size();
    // The mark counts entries of descontos_, not listed rows, so VoltaA can tell which
    // subtractions came later.
    m.recusadas = descontos_.size();
    m.criadas = t->criadas.size();
    m.avisos = t->avisos.size();
    m.gravadas = t->gravadas;
  }
  return m;
}

namespace {

template <typename T>
void Corta(std::vector<T>& v, std::size_t tamanho) {
  if (v.size() > tamanho) v.erase(v.begin() + static_cast<std::ptrdiff_t>(tamanho), v.end());
}

}  // namespace

void Gravacao::VoltaA(const Marca& marca) {
  if (relatorio_ == nullptr) return;
  linha_ = marca.linha;
  codigo_ = marca.codigo;
  if (Tabela* t = TabelaAtual()) {
    t->lidas = marca.lidas;
    Corta(t->ignoradas, marca.ignoradas);
    Corta(t->criadas, marca.criadas);
    Corta(t->avisos, marca.avisos);
    // gravadas goes back to the mark's copy, which predates any subtraction made since.
    t->gravadas = marca.gravadas;
    // Rows refused since the mark that came before it stay refused, and
    // uncounted; those from its row on are forgotten with the rest.
    std::vector<LinhaRecusada> recusadas;
    for (LinhaRecusada& r : t->recusadas)
      if (r.linha < marca.linha) recusadas.push_back(std::move(r));
    t->recusadas = std::move(recusadas);
    // Rows before the mark that were refused after it stay listed, so their subtraction is made
    // again. With CLIENTE 9 at a mark on row 10, a later refusal of row 7 that took off 1 restores
    // to 9 and then to 8.
    for (std::size_t i = marca.recusadas; i < descontos_.size(); ++i) {
      if (descontos_[i].linha >= marca.linha) continue;
      for (const auto& [destino, n] : descontos_[i].gravadas) Soma(t->gravadas, destino, -n);
    }
    Corta(descontos_, marca.recusadas);
  }
}

void Gravacao::Lista(LinhaRecusada r, std::vector<std::pair<std::u16string, std::int64_t>> descontadas) {
  Tabela* t = TabelaAtual();
  if (t == nullptr) return;
  for (const auto& [destino, n] : descontadas) Soma(t->gravadas, destino, -n);
  descontos_.push_back({r.linha, std::move(descontadas)});
  // Rows refused when they are sent may be listed after later rows refused
  // as they were converted; the list stays in the source's order.
  auto depois = t->recusadas.end();
  while (depois != t->recusadas.begin() && std::prev(depois)->linha > r.linha) --depois;
  t->recusadas.insert(depois, std::move(r));
}

void Gravacao::Recusou(const Marca& marca, const std::vector<std::pair<std::u16string, std::int64_t>>& gravadas,
                       const std::u16string& tabela, const std::u16string& motivo) {
  // The refused row's warnings were of a row no longer written.
  if (Tabela* t = TabelaAtual()) {
    // Every warning carrying the refused row's number is dropped.
    std::erase_if(t->avisos, [&](const AvisoDeQualidade& a) { return a.linha == marca.linha; });
  }
  Lista(LinhaRecusada{marca.linha, marca.codigo, tabela, motivo}, gravadas);
}

void Gravacao::RecusouALinhaAtual(const std::u16string& tabela, const std::u16string& motivo) {
  Tabela* t = TabelaAtual();
  if (t == nullptr) return;
  Corta(t->ignoradas, ignoradasAntes_);
  Corta(t->criadas, criadasAntes_);
  Corta(t->avisos, avisosAntes_);
  // gravadasDaLinha_ is moved out, then cleared, so the next row starts from an empty list.
  Lista(LinhaRecusada{linha_, codigo_, tabela, motivo}, std::move(gravadasDaLinha_));
  gravadasDaLinha_.clear();
}

}  // namespace relatorio
