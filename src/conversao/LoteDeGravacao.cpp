#include "conversao/LoteDeGravacao.h"

#include <algorithm>
#include <utility>

#include "banco/IBErro.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "conversao/Recusa.h"

namespace {

// The prepared blocks kept: each form of a row has one, and a table's rows
// take few forms.
constexpr std::size_t kBlocosGuardados = 16;

// Where a row starts that is not sent in a block.
constexpr const char16_t* kPontoDaLinha = u"CONVERSOR_LINHA";

// A statement may name at most 255 tables: a block of two statements per
// row holds fewer rows than that.
constexpr int kMaximoDeLinhasPorBloco = 100;

}  // namespace

TLoteDeGravacao::TLoteDeGravacao(TIBDatabase& destino, TRodada& rodada, int linhasPorBloco)
    : destino_(destino),
      rodada_(rodada),
      linhasPorBloco_(rodada.opcoes.valoresNoTexto ? 1 : std::clamp(linhasPorBloco, 1, kMaximoDeLinhasPorBloco)),
      continua_(rodada.ContinuaAposRecusas()) {
  sozinho_.SetDatabase(&destino_);
}

TLoteDeGravacao::~TLoteDeGravacao() { Descarta(); }

void TLoteDeGravacao::Descarta() noexcept {
  pendentes_.clear();
  linhasPendentes_ = 0;
  linhaContada_ = false;
  pontoDaLinha_ = false;
}

void TLoteDeGravacao::Conclui() {
  EnviaTudo();
  concluido_ = true;
}

void TLoteDeGravacao::NovaLinha() {
  ++linhas_;
  linhaContada_ = false;
  emLinha_ = true;
  pontoDaLinha_ = false;
  rodada_.NovaLinha();
}

void TLoteDeGravacao::FimDaLinha() {
  if (pontoDaLinha_) EnviaTudo();
  emLinha_ = false;
  pontoDaLinha_ = false;
}

void TLoteDeGravacao::Acrescenta(const std::u16string& tabela, TComandoDaLinha sozinho,
                                 std::optional<TComandoDaLinha> noBloco) {
  if (concluido_) throw comum::Erro(u"Linha gravada depois do fim da tabela.");
  if (!linhaContada_) {
    if (linhasPendentes_ >= static_cast<std::size_t>(linhasPorBloco_)) EnviaTudo();
    ++linhasPendentes_;
    linhaContada_ = true;
  }
  pendentes_.push_back(Item{tabela, std::move(sozinho), std::move(noBloco), rodada_.relatorio.MarcaAtual(), linhas_});
}

void TLoteDeGravacao::ExecutaPonto(const std::u16string& texto) {
  try {
    sozinho_.Close();
    sozinho_.SQL().SetText(texto);
    sozinho_.ExecSQL();
  } catch (...) {
    parou_ = true;
    throw;
  }
}

void TLoteDeGravacao::Executa(const TComandoDaLinha& comando) {
  if (concluido_) throw comum::Erro(u"Linha gravada depois do fim da tabela.");
  EnviaOQueGuarda();
  sozinho_.Close();
  if (rodada_.opcoes.valoresNoTexto && !comando.escritas.empty()) {
    comando.ExecutaComLiterais(sozinho_);
  } else {
    comando.Executa(sozinho_);
  }
}

void TLoteDeGravacao::EnviaOQueGuarda() {
  if (!continua_ || !emLinha_ || pontoDaLinha_) {
    EnviaTudo();
    return;
  }
  // The current row is about to run a statement of its own: the rows before
  // it go first, then the savepoint marks where it starts, before anything
  // of it reaches the destination.
  std::vector<Item> daLinha;
  while (!pendentes_.empty() && pendentes_.back().linha == linhas_) {
    daLinha.insert(daLinha.begin(), std::move(pendentes_.back()));
    pendentes_.pop_back();
  }
  if (!daLinha.empty() && linhasPendentes_ > 0) --linhasPendentes_;
  EnviaTudo();
  ExecutaPonto(u"SAVEPOINT " + std::u16string(kPontoDaLinha));
  pontoDaLinha_ = true;
  if (daLinha.empty()) return;
  pendentes_ = std::move(daLinha);
  linhasPendentes_ = 1;
  linhaContada_ = true;
  EnviaTudo();
}

bool TLoteDeGravacao::RecusaALinhaAtual(const std::exception& erro) {
  if (!continua_ || parou_ || !emLinha_ || rodada_.Interrompida()) return false;
  std::optional<recusa::Recusa> recusada = recusa::DaLinha(erro);
  if (!recusada || linhasRecusadas_ >= *rodada_.opcoes.recusasPermitidas) return false;
  ++linhasRecusadas_;
  // What the row holds is dropped; what it ran is undone to its savepoint.
  std::u16string tabela;
  const std::size_t antes = pendentes_.size();
  while (!pendentes_.empty() && pendentes_.back().linha == linhas_) {
    tabela = pendentes_.back().tabela;
    pendentes_.pop_back();
  }
  if (pendentes_.size() != antes && linhaContada_) {
    --linhasPendentes_;
    linhaContada_ = false;
  }
  if (pontoDaLinha_) {
    ExecutaPonto(u"ROLLBACK TO SAVEPOINT " + std::u16string(kPontoDaLinha));
    pontoDaLinha_ = false;
  }
  rodada_.DesfazLinha();
  rodada_.Conta(eventos::LinhaAtualRecusada{recusada->tabela.empty() ? tabela : recusada->tabela, recusada->motivo});
  emLinha_ = false;
  return true;
}

void TLoteDeGravacao::EnviaAntesDoErro() {
  if (rodada_.Interrompida() || parou_) {
    Descarta();
    return;
  }
  EnviaTudo();
}

const std::vector<std::u16string>& TLoteDeGravacao::ColunasSemPadrao(const std::u16string& tabela) {
  auto achada = semPadrao_.find(tabela);
  if (achada != semPadrao_.end()) return achada->second;
  std::vector<std::u16string> colunas;
  try {
    TIBQuery q;
    q.SetDatabase(&destino_);
    q.SQL().SetText(
        u"SELECT RF.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
        u"ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :TABELA "
        u"AND RF.RDB$DEFAULT_VALUE IS NULL AND F.RDB$DEFAULT_VALUE IS NULL");
    q.ParamByName(u"TABELA").SetAsString(texto::UpperCase(tabela));
    q.Open();
    for (; !q.Eof(); q.Next()) colunas.push_back(texto::Trim(q.Fields(0).AsString()));
    q.Close();
  } catch (const EIBError&) {
    // A catalogue that cannot be read: every empty value leaves its column
    // out, as on its own; the rows just take more shapes.
    colunas.clear();
  }
  return semPadrao_.emplace(tabela, std::move(colunas)).first->second;
}

bool TLoteDeGravacao::MesmaForma(const std::vector<Item>& itens, const Lugar& a, const Lugar& b) const {
  if (a.fim - a.inicio != b.fim - b.inicio) return false;
  for (std::size_t i = 0; i < a.fim - a.inicio; ++i) {
    if (itens[a.inicio + i].NoBloco().texto != itens[b.inicio + i].NoBloco().texto) return false;
  }
  return true;
}

TLoteDeGravacao::Bloco* TLoteDeGravacao::BlocoPara(const std::vector<Item>& itens, const Lugar& lugar, bool criar) {
  std::vector<std::u16string> forma;
  for (std::size_t i = lugar.inicio; i < lugar.fim; ++i) forma.push_back(itens[i].NoBloco().texto);
  auto achado = blocos_.find(forma);
  if (achado != blocos_.end()) return &achado->second;
  if (!criar || recusadas_.count(forma)) return nullptr;
  try {
    auto bloco = std::make_unique<TIBBloco>(&destino_, forma, linhasPorBloco_);
    if (blocos_.size() >= kBlocosGuardados) blocos_.clear();
    return &blocos_.emplace(std::move(forma), Bloco{std::move(bloco), 0}).first->second;
  } catch (const EIBClientError&) {
  } catch (const EIBError&) {
    // A block the server will not prepare (a statement or type it does not
    // take there): these rows go one at a time, as they would alone.
  }
  recusadas_.insert(std::move(forma));
  return nullptr;
}

void TLoteDeGravacao::EnviaTudo() {
  if (pendentes_.empty()) return;
  // Whatever happens, what was held is sent once at most.
  std::vector<Item> itens = std::move(pendentes_);
  pendentes_.clear();
  linhasPendentes_ = 0;
  linhaContada_ = false;
  EnviaItens(std::move(itens));
}

void TLoteDeGravacao::EnviaItens(std::vector<Item> itens) {
  // The refusal of the row being converted, raised once the rows before it
  // are written, for its conversion to undo it.
  std::exception_ptr daLinhaAtual;
  while (!itens.empty()) {
    std::vector<Lugar> lugares;
    for (std::size_t i = 0; i < itens.size(); ++i) {
      if (i == 0 || itens[i].linha != itens[i - 1].linha) lugares.push_back(Lugar{i, i});
      lugares.back().fim = i + 1;
    }
    // Rows of one form, in order, at most a block's worth at a time.
    std::optional<Recusada> recusada;
    std::size_t i = 0;
    while (i < lugares.size()) {
      std::size_t j = i + 1;
      while (j < lugares.size() && j - i < static_cast<std::size_t>(linhasPorBloco_) &&
             MesmaForma(itens, lugares[i], lugares[j])) {
        ++j;
      }
      const std::vector<Lugar> trecho(lugares.begin() + static_cast<std::ptrdiff_t>(i),
                                      lugares.begin() + static_cast<std::ptrdiff_t>(j));
      if (Bloco* bloco = BlocoPara(itens, lugares[i], j - i > 1)) {
        const bool foi = EnviaEmBloco(*bloco->bloco, itens, trecho, recusada);
        bloco->recusas = foi ? 0 : bloco->recusas + 1;
        if (bloco->recusas >= 3) Recusa(itens, lugares[i]);
      } else {
        recusada = EnviaUmAUm(itens, trecho);
      }
      if (recusada) break;
      i = j;
    }
    if (!recusada) break;

    // The refused row is left out; the rows of the run not written and
    // those after it are sent again.
    const std::size_t refugo = i + recusada->recusada;
    std::vector<Item> resto;
    for (std::size_t k = i + recusada->feitas; k < lugares.size(); ++k) {
      if (k == refugo) continue;
      for (std::size_t m = lugares[k].inicio; m < lugares[k].fim; ++m) resto.push_back(std::move(itens[m]));
    }
    if (EhDaLinhaAtual(itens[lugares[refugo].inicio])) {
      daLinhaAtual = recusada->erro;
    } else {
      TrataRecusa(itens, lugares[refugo], recusada->item, recusada->erro);
    }
    itens = std::move(resto);
  }
  if (daLinhaAtual) std::rethrow_exception(daLinhaAtual);
}

void TLoteDeGravacao::Recusa(const std::vector<Item>& itens, const Lugar& lugar) {
  std::vector<std::u16string> forma;
  for (std::size_t i = lugar.inicio; i < lugar.fim; ++i) forma.push_back(itens[i].NoBloco().texto);
  blocos_.erase(forma);
  recusadas_.insert(std::move(forma));
}

bool TLoteDeGravacao::EnviaEmBloco(TIBBloco& bloco, const std::vector<Item>& itens, const std::vector<Lugar>& lugares,
                                   std::optional<Recusada>& recusada) {
  std::vector<const std::vector<TParam>*> valores;
  for (const Lugar& l : lugares) {
    for (std::size_t i = l.inicio; i < l.fim; ++i) valores.push_back(&itens[i].NoBloco().valores);
  }
  ++rodada_.contagem.blocos;
  try {
    bloco.Executa(valores);
    rodada_.contagem.emBlocos += static_cast<std::int64_t>(valores.size());
    return true;
  } catch (const EIBError& e) {
    if (rodada_.Interrompida()) throw;
    if (const auto onde = bloco.Onde(e)) {
      if (static_cast<std::size_t>(onde->lugar) >= lugares.size()) throw;
      // The engine ran the rows before it, and this statement failed as it
      // would have alone; the block as a whole was undone.
      const std::size_t item = lugares[static_cast<std::size_t>(onde->lugar)].inicio + onde->comando;
      EIBError fora = e.ForaDoBloco();
      std::vector<std::u16string> textos;
      for (const TParam& p : itens[item].sozinho.valores)
        textos.push_back(p.IsNull() ? std::u16string() : p.AsString());
      fora.SetComando(itens[item].sozinho.texto, std::move(textos));
      std::exception_ptr erro = std::make_exception_ptr(std::move(fora));
      if (!continua_) FalhaEm(itens[item], erro);
      recusada = Recusada{0, static_cast<std::size_t>(onde->lugar), item, erro};
      return true;
    }
  } catch (const EIBClientError&) {
    if (rodada_.Interrompida()) throw;
  }
  // Nothing of the block ran: its rows go one at a time, as they would alone.
  // When none of them fails, the block itself is what the server refused.
  recusada = EnviaUmAUm(itens, lugares);
  return recusada.has_value();
}

std::optional<TLoteDeGravacao::Recusada> TLoteDeGravacao::EnviaUmAUm(const std::vector<Item>& itens,
                                                                     const std::vector<Lugar>& lugares) {
  for (std::size_t l = 0; l < lugares.size(); ++l) {
    // A row of several statements is undone as a whole if one is refused:
    // to its savepoint, taken here unless it has one already (then it is the
    // current row, and its refusal undoes it).
    const bool ponto = continua_ && !pontoDaLinha_ && lugares[l].fim - lugares[l].inicio > 1;
    if (ponto) ExecutaPonto(u"SAVEPOINT " + std::u16string(kPontoDaLinha));
    for (std::size_t i = lugares[l].inicio; i < lugares[l].fim; ++i) {
      try {
        sozinho_.Close();
        itens[i].sozinho.Executa(sozinho_);
        ++rodada_.contagem.sozinhos;
      } catch (...) {
        std::exception_ptr erro = std::current_exception();
        if (!continua_ || rodada_.Interrompida()) FalhaEm(itens[i], erro);
        if (ponto) ExecutaPonto(u"ROLLBACK TO SAVEPOINT " + std::u16string(kPontoDaLinha));
        return Recusada{l, l, i, erro};
      }
    }
  }
  return std::nullopt;
}

void TLoteDeGravacao::TrataRecusa(const std::vector<Item>& itens, const Lugar& lugar, std::size_t indice,
                                  std::exception_ptr erro) {
  const Item& item = itens[indice];
  std::optional<recusa::Recusa> recusada;
  try {
    std::rethrow_exception(erro);
  } catch (const std::exception& e) {
    std::vector<std::u16string> valores;
    for (const TParam& p : item.sozinho.valores) valores.push_back(p.IsNull() ? std::u16string() : p.AsString());
    if (!rodada_.Interrompida()) recusada = recusa::DaLinha(e, item.sozinho.texto, valores);
  } catch (...) {
  }
  if (!recusada || linhasRecusadas_ >= *rodada_.opcoes.recusasPermitidas) FalhaEm(item, erro);
  ++linhasRecusadas_;
  // Every statement held wrote one row of its table.
  std::vector<std::pair<std::u16string, std::int64_t>> gravadas;
  for (std::size_t i = lugar.inicio; i < lugar.fim; ++i) {
    bool somou = false;
    for (auto& [tabela, n] : gravadas) {
      if (tabela == itens[i].tabela) {
        ++n;
        somou = true;
      }
    }
    if (!somou) gravadas.emplace_back(itens[i].tabela, 1);
  }
  rodada_.Conta(eventos::LinhaRecusada{itens[lugar.inicio].marca, std::move(gravadas),
                                       recusada->tabela.empty() ? item.tabela : recusada->tabela, recusada->motivo});
}

void TLoteDeGravacao::FalhaEm(const Item& item, std::exception_ptr erro) {
  parou_ = true;
  rodada_.Conta(eventos::VoltaALinha{item.marca.linha, totalDeLinhas_, item.marca});
  std::rethrow_exception(erro);
}
