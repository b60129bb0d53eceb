#include "conversao/LoteDeGravacao.h"

#include <algorithm>
#include <utility>

#include "banco/IBErro.h"
#include "comum/Texto.h"
#include "conversao/Interrupcao.h"

namespace {

// The prepared blocks kept: each form of a row has one, and a table's rows
// take few forms.
constexpr std::size_t kBlocosGuardados = 16;

// A statement may name at most 255 tables: a block of two statements per
// row holds fewer rows than that.
constexpr int kMaximoDeLinhasPorBloco = 100;

}  // namespace

TLoteDeGravacao::TLoteDeGravacao(TIBDatabase& destino, int linhasPorBloco)
    : destino_(destino),
      anterior_(destino.EscritaAdiada()),
      linhasPorBloco_(std::clamp(linhasPorBloco, 1, kMaximoDeLinhasPorBloco)) {
  sozinho_.SetDatabase(&destino_);
  destino_.SetEscritaAdiada(this);
}

TLoteDeGravacao::~TLoteDeGravacao() {
  Descarta();
  if (destino_.EscritaAdiada() == this) destino_.SetEscritaAdiada(anterior_);
}

void TLoteDeGravacao::Descarta() noexcept {
  pendentes_.clear();
  linhasPendentes_ = 0;
  novaLinha_ = true;
}

void TLoteDeGravacao::Acrescenta(TComandoDaLinha sozinho, std::optional<TComandoDaLinha> noBloco) {
  if (novaLinha_ || pendentes_.empty()) {
    if (linhasPendentes_ >= static_cast<std::size_t>(linhasPorBloco_)) Envia();
    ++linhasPendentes_;
    ++linhas_;
    novaLinha_ = false;
  }
  pendentes_.push_back(Item{std::move(sozinho), std::move(noBloco), relatorio::MarcaAtual(), linhas_});
}

void TLoteDeGravacao::EnviaAntesDoErro() {
  if (interrupcao::SinalRecebido() != 0) {
    Descarta();
    return;
  }
  Envia();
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

void TLoteDeGravacao::Envia() {
  if (enviando_ || pendentes_.empty()) return;
  // Whatever happens, what was held is sent once at most.
  const std::vector<Item> itens = std::move(pendentes_);
  Descarta();
  enviando_ = true;
  struct Fim {
    bool& enviando;
    ~Fim() { enviando = false; }
  } fim{enviando_};

  std::vector<Lugar> lugares;
  for (std::size_t i = 0; i < itens.size(); ++i) {
    if (i == 0 || itens[i].linha != itens[i - 1].linha) lugares.push_back(Lugar{i, i});
    lugares.back().fim = i + 1;
  }
  // Rows of one form, in order, at most a block's worth at a time.
  for (std::size_t i = 0; i < lugares.size();) {
    std::size_t j = i + 1;
    while (j < lugares.size() && j - i < static_cast<std::size_t>(linhasPorBloco_) &&
           MesmaForma(itens, lugares[i], lugares[j])) {
      ++j;
    }
    if (Bloco* bloco = BlocoPara(itens, lugares[i], j - i > 1)) {
      const bool foi = EnviaEmBloco(*bloco->bloco, itens,
                                    std::vector<Lugar>(lugares.begin() + static_cast<std::ptrdiff_t>(i),
                                                       lugares.begin() + static_cast<std::ptrdiff_t>(j)));
      bloco->recusas = foi ? 0 : bloco->recusas + 1;
      if (bloco->recusas >= 3) Recusa(itens, lugares[i]);
    } else {
      EnviaUmAUm(itens, lugares[i].inicio, lugares[j - 1].fim);
    }
    i = j;
  }
}

void TLoteDeGravacao::Recusa(const std::vector<Item>& itens, const Lugar& lugar) {
  std::vector<std::u16string> forma;
  for (std::size_t i = lugar.inicio; i < lugar.fim; ++i) forma.push_back(itens[i].NoBloco().texto);
  blocos_.erase(forma);
  recusadas_.insert(std::move(forma));
}

bool TLoteDeGravacao::EnviaEmBloco(TIBBloco& bloco, const std::vector<Item>& itens, const std::vector<Lugar>& lugares) {
  std::vector<const std::vector<TParam>*> valores;
  for (const Lugar& l : lugares) {
    for (std::size_t i = l.inicio; i < l.fim; ++i) valores.push_back(&itens[i].NoBloco().valores);
  }
  ++contagem.blocos;
  try {
    bloco.Executa(valores);
    contagem.emBlocos += static_cast<std::int64_t>(valores.size());
    return true;
  } catch (const EIBError& e) {
    if (interrupcao::SinalRecebido() != 0) throw;
    if (const auto onde = bloco.Onde(e)) {
      if (static_cast<std::size_t>(onde->lugar) >= lugares.size()) throw;
      // The engine ran the rows before it and this statement failed as it
      // would have alone.
      const Item& item = itens[lugares[static_cast<std::size_t>(onde->lugar)].inicio + onde->comando];
      relatorio::VoltaA(item.marca);
      if (voltaALinha_) voltaALinha_(item.marca.linha);
      throw e.ForaDoBloco();
    }
  } catch (const EIBClientError&) {
    if (interrupcao::SinalRecebido() != 0) throw;
  }
  // Nothing of the block ran: its rows go one at a time, as they would alone.
  // When none of them fails, the block itself is what the server refused.
  EnviaUmAUm(itens, lugares.front().inicio, lugares.back().fim);
  return false;
}

void TLoteDeGravacao::EnviaUmAUm(const std::vector<Item>& itens, std::size_t inicio, std::size_t fim) {
  for (std::size_t i = inicio; i < fim; ++i) {
    try {
      sozinho_.Close();
      itens[i].sozinho.Executa(sozinho_);
      ++contagem.sozinhos;
    } catch (...) {
      FalhaEm(itens[i]);
    }
  }
}

void TLoteDeGravacao::FalhaEm(const Item& item) {
  relatorio::VoltaA(item.marca);
  if (voltaALinha_) voltaALinha_(item.marca.linha);
  throw;
}
