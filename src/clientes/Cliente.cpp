#include "clientes/Cliente.h"

#include <cmath>
#include <string>
#include <utility>

#include "comum/ConfiguracaoRegional.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "conversao/LoteDeGravacao.h"

namespace {

using texto::Primeiros;
using texto::Trim;

// Drops the double quotes one at a time; after each removal the setter's own
// steps run on the joined text, so a cut there can lose what followed a later
// quote. A value without quotes passes untouched.
template <typename Passos>
std::u16string SemAspas(std::u16string Val, Passos&& passos) {
  for (auto p = Val.find(u'"'); p != std::u16string::npos; p = Val.find(u'"')) {
    Val.erase(p, 1);
    Val = passos(std::move(Val));
  }
  return Val;
}

// Optional trim, then at most tamanho characters (no cut when tamanho < 0).
struct Corte {
  bool apara;
  int tamanho;
};
constexpr Corte kIntacto{false, -1};

std::u16string Aplica(std::u16string v, Corte c) {
  if (c.apara) v = Trim(v);
  if (c.tamanho >= 0) v = Primeiros(v, c.tamanho);
  return v;
}

// The plain text setters: quotes out, then trim and cut.
std::u16string TextoCortado(const std::u16string& Value, Corte noLaco, Corte noFim) {
  return Aplica(SemAspas(Value, [noLaco](std::u16string v) { return Aplica(std::move(v), noLaco); }), noFim);
}

std::u16string CodigoCidade(const std::u16string& Value) {
  const std::u16string Val = SemAspas(Value, [](std::u16string v) { return v; });
  if (Val.empty()) return {};
  return TConversao::StrZero(Primeiros(Val, 5), 5);
}

std::u16string Uf(const std::u16string& Value, Corte noLaco, bool aparaNoFim) {
  const std::u16string Val = SemAspas(Value, [noLaco](std::u16string v) { return Aplica(std::move(v), noLaco); });
  return texto::UpperCase(Aplica(Val, {aparaNoFim, 2}));
}

// Postal codes, tax numbers and state registration: digits only (or ISENTO).
std::u16string Documento(const std::u16string& Value, int tamanho) {
  const std::u16string Val =
      SemAspas(Value, [tamanho](std::u16string v) { return Primeiros(TConversao::TiraMascara(v), tamanho); });
  return TConversao::FRemoveCaracter(Primeiros(TConversao::TiraMascara(Val), tamanho));
}

// The date kept as text with "." separators; a text that is no date is kept
// as given (with its "/" replaced) when guardaInvalida is set.
std::u16string Data(const std::u16string& Value, bool guardaInvalida) {
  std::u16string copia = Value;
  std::u16string resultado = texto::Substitui(TConversao::FValidaData(copia), u'/', u'.');
  if (guardaInvalida && resultado.empty() && !Value.empty()) resultado = texto::Substitui(Value, u'/', u'.');
  return resultado;
}

}  // namespace

TConverteCliente::TConverteCliente(TIBDatabase* cBanco, TRodada* rodada) : TConversao(cBanco, rodada) {
  LimpaVariavel();
}

TConverteCliente::~TConverteCliente() { QDestino.reset(); }

void TConverteCliente::SetCodCliente(const std::u16string& Value) {
  // The zeros go in before the mask is removed, so "12-34" ends with 7 digits.
  const std::u16string Val = SemAspas(Value, [](std::u16string v) { return TiraMascara(StrZero(v, 8)); });
  FCodCliente = TiraMascara(StrZero(Primeiros(Val, 8), 8));
}

void TConverteCliente::SetCodFornec(const std::u16string& Value) {
  FCodFornec = TextoCortado(Value, kIntacto, kIntacto);
}

void TConverteCliente::SetNome(const std::u16string& Value) { FNome = TextoCortado(Value, {true, 60}, {true, 60}); }

void TConverteCliente::SetContato(const std::u16string& Value) {
  FContato = TextoCortado(Value, {true, -1}, {true, 50});
}

void TConverteCliente::SetNomeFantasia(const std::u16string& Value) {
  FNomeFantasia = TextoCortado(Value, {false, 50}, {true, 50});
}

void TConverteCliente::SetEndereco(const std::u16string& Value) {
  FEndereco = TextoCortado(Value, {true, 60}, {true, 60});
}

void TConverteCliente::SetEnderecoEntr(const std::u16string& Value) {
  FEnderecoEntr = TextoCortado(Value, {true, 60}, {true, 60});
}

void TConverteCliente::SetEnderecoCob(const std::u16string& Value) {
  FEnderecoCob = TextoCortado(Value, {true, 60}, {true, 60});
}

void TConverteCliente::SetBairro(const std::u16string& Value) {
  FBairro = TextoCortado(Value, {false, 30}, {false, 30});
}

void TConverteCliente::SetBairroEntr(const std::u16string& Value) {
  FBairroEntr = TextoCortado(Value, {false, 30}, {false, 30});
}

void TConverteCliente::SetBairroCob(const std::u16string& Value) {
  FBairroCob = TextoCortado(Value, {true, 60}, {true, 30});
}

void TConverteCliente::SetCodCidade(const std::u16string& Value) { FCodCidade = CodigoCidade(Value); }

void TConverteCliente::SetNomeCidade(const std::u16string& Value) {
  FNomeCidade = TextoCortado(Value, {false, 30}, {false, 30});
}

void TConverteCliente::SetCodCidadeEntr(const std::u16string& Value) { FCodCidadeEntr = CodigoCidade(Value); }

void TConverteCliente::SetNomeCidadeEntr(const std::u16string& Value) {
  FNomeCidadeEntr = TextoCortado(Value, {false, 30}, {false, 30});
}

void TConverteCliente::SetCodCidadeCob(const std::u16string& Value) { FCodCidadeCob = CodigoCidade(Value); }

void TConverteCliente::SetNomeCidadeCob(const std::u16string& Value) {
  FNomeCidadeCob = TextoCortado(Value, {false, 30}, {false, 30});
}

void TConverteCliente::SetEstado(const std::u16string& Value) { FEstado = Uf(Value, {false, 2}, false); }

void TConverteCliente::SetEstadoEntr(const std::u16string& Value) { FEstadoEntr = Uf(Value, {true, 60}, true); }

void TConverteCliente::SetEstadoCob(const std::u16string& Value) { FEstadoCob = Uf(Value, {false, 20}, false); }

void TConverteCliente::SetCep(const std::u16string& Value) { FCep = Documento(Value, 8); }

void TConverteCliente::SetCepEntr(const std::u16string& Value) { FCepEntr = Documento(Value, 8); }

void TConverteCliente::SetCepCob(const std::u16string& Value) { FCepCob = Documento(Value, 8); }

void TConverteCliente::SetCgcCpf(const std::u16string& Value) { FCgcCpf = Documento(Value, 18); }

void TConverteCliente::SetInscEst(const std::u16string& Value) { FInscEst = Documento(Value, 15); }

void TConverteCliente::SetInscMunicipal(const std::u16string& Value) {
  const std::u16string Val = SemAspas(Value, [](std::u16string v) { return Primeiros(TiraMascara(v), 15); });
  FInscMunicipal = Primeiros(TiraMascara(Val), 15);
}

void TConverteCliente::SetPessoa_FJ(const std::u16string& Value) {
  FPessoa_FJ = TextoCortado(Value, kIntacto, {false, 1});
}

void TConverteCliente::SetFone(const std::u16string& Value) {
  const std::u16string Val = SemAspas(Value, [](std::u16string v) { return Primeiros(TiraMascara(Trim(v)), 15); });
  FFone = FSoNumero(Primeiros(Val, 16));
}

void TConverteCliente::SetFax(const std::u16string& Value) {
  const std::u16string Val = SemAspas(Value, [](std::u16string v) { return Primeiros(TiraMascara(Trim(v)), 15); });
  FFax = FSoNumero(Primeiros(TiraMascara(Trim(Val)), 16));
}

void TConverteCliente::SetPrefixCelular(const std::u16string& Value) {
  // Without a double quote in the value the mask stays: "(31)" is kept.
  const std::u16string Val = SemAspas(Value, [](std::u16string v) { return Primeiros(TiraMascara(v), 4); });
  FPrefixCelular = Primeiros(Val, 4);
}

void TConverteCliente::SetCelular(const std::u16string& Value) {
  const std::u16string Val = SemAspas(Value, [](std::u16string v) { return Primeiros(TiraMascara(v), 15); });
  FCelular = Primeiros(FSoNumero(Val), 20);
}

void TConverteCliente::SetEmail(const std::u16string& Value) { FEmail = TextoCortado(Value, {true, 60}, {true, 60}); }

void TConverteCliente::SetHomePage(const std::u16string& Value) {
  FHomePage = TextoCortado(Value, {true, 30}, {true, 30});
}

void TConverteCliente::SetAtivo(const std::u16string& Value) { FAtivo = TextoCortado(Value, kIntacto, {false, 1}); }

void TConverteCliente::SetNomeMae(const std::u16string& Value) { FNomeMae = TextoCortado(Value, kIntacto, kIntacto); }

void TConverteCliente::SetNomePai(const std::u16string& Value) { FNomePai = TextoCortado(Value, kIntacto, kIntacto); }

void TConverteCliente::SetCliBloqueado(const std::u16string& Value) {
  FCliBloqueado = TextoCortado(Value, kIntacto, {false, 1});
}

void TConverteCliente::SetMalaDiretaEletr(const std::u16string& Value) {
  FMalaDiretaEletr = TextoCortado(Value, kIntacto, kIntacto);
}

void TConverteCliente::SetProtestarCliente(const std::u16string& Value) {
  FProtestarCliente = TextoCortado(Value, kIntacto, kIntacto);
}

void TConverteCliente::SetDT_Nascimento(const std::u16string& Value) {
  // No birth date stays no date: the column is left out of the insert.
  FDT_Nascimento = Value.empty() ? std::u16string() : Data(Value, true);
}

void TConverteCliente::SetDT_Cadastro(const std::u16string& Value) { FDT_Cadastro = Data(Value, true); }

void TConverteCliente::SetDt_Ult_Venda(const std::u16string& Value) { FDT_Ult_Venda = Data(Value, false); }

void TConverteCliente::SetDT_ValCad(const std::u16string& Value) { FDT_Valcad = Data(Value, false); }

void TConverteCliente::SetObservacao(const std::u16string& Value) {
  FObservacao = TextoCortado(Value, {false, 100}, {false, 100});
}

void TConverteCliente::SetCampoLivre1(const std::u16string& Value) {
  FCampoLivre1 = TextoCortado(Value, {false, 20}, {false, 20});
}

void TConverteCliente::SetCampoLivre2(const std::u16string& Value) {
  FCampoLivre2 = TextoCortado(Value, {false, 20}, {false, 20});
}

void TConverteCliente::SetCampoLivre3(const std::u16string& Value) {
  FCampoLivre3 = TextoCortado(Value, {false, 60}, {false, 60});
}

void TConverteCliente::SetCampoLivre4(const std::u16string& Value) {
  FCampoLivre4 = TextoCortado(Value, {false, 60}, {false, 60});
}

void TConverteCliente::SetCampoLivre5(const std::u16string& Value) {
  FCampoLivre5 = TextoCortado(Value, {false, 40}, {false, 40});
}

void TConverteCliente::SetCampoLivre6(const std::u16string& Value) {
  FCampoLivre6 = TextoCortado(Value, {false, 40}, {false, 40});
}

void TConverteCliente::SetCampoLivre7(const std::u16string& Value) {
  FCampoLivre7 = TextoCortado(Value, {false, 40}, {false, 40});
}

void TConverteCliente::SetCampoLivre8(const std::u16string& Value) {
  FCampoLivre8 = TextoCortado(Value, {false, 40}, {false, 40});
}

void TConverteCliente::SetCampoLivre9(const std::u16string& Value) {
  FCampoLivre9 = TextoCortado(Value, {false, 40}, {false, 40});
}

void TConverteCliente::SetCampoLivre10(const std::u16string& Value) {
  FCampoLivre10 = TextoCortado(Value, {false, 40}, {false, 40});
}

void TConverteCliente::SetCodPais(const std::u16string& Value) {
  const std::u16string Val = SemAspas(Value, [](std::u16string v) { return TiraMascara(StrZero(v, 4)); });
  // A blank country keeps the one already there.
  if (!Trim(Value).empty()) FCodPais = TiraMascara(StrZero(Primeiros(Val, 4), 4));
}

void TConverteCliente::SetNomeSocio(const std::u16string& Value) {
  FNomeSocio = TextoCortado(Value, {false, 50}, {false, 50});
}

void TConverteCliente::SetLimiteCredito(double Value) { FLimiteCredito = Value; }

void TConverteCliente::SetCodSegmento(const std::u16string& Value) {
  FCodSegmento = TextoCortado(Value, kIntacto, kIntacto);
}

void TConverteCliente::SetCodClasCli(const std::u16string& Value) {
  const std::u16string Val = TextoCortado(Value, kIntacto, kIntacto);
  if (!Val.empty()) FCodClasCli = Val;
}

void TConverteCliente::SetCodVendend1(const std::u16string& Value) {
  FCodVendend1 = TextoCortado(Value, kIntacto, kIntacto);
}

const std::vector<TConverteCliente::Coluna>& TConverteCliente::Colunas() {
  using T = Coluna::Tipo;
  using C = TConverteCliente;
  static const std::vector<Coluna> colunas = {
      // nome, in the update, kind, member, number member, setter, initial value, constant, key
      {u"cliente.codCliente", u"cliente.codcliente", T::Texto, &C::FCodCliente, nullptr, &C::SetCodCliente, u"",
       nullptr, true},
      {u"cliente.nome", u"cliente.Nome", T::Texto, &C::FNome, nullptr, &C::SetNome, u"", nullptr, false},
      // Written with a blank before its comma in the insert.
      {u"cliente.nomefantasia ", u"cliente.nomefantasia", T::Texto, &C::FNomeFantasia, nullptr, &C::SetNomeFantasia,
       u"", nullptr, false},
      {u"cliente.endereco", nullptr, T::Texto, &C::FEndereco, nullptr, &C::SetEndereco, u"", nullptr, false},
      {u"cliente.bairro", nullptr, T::Texto, &C::FBairro, nullptr, &C::SetBairro, u"", nullptr, false},
      {u"cliente.codcidade", nullptr, T::Texto, &C::FCodCidade, nullptr, &C::SetCodCidade, u"", nullptr, false},
      {u"cliente.estado", nullptr, T::Texto, &C::FEstado, nullptr, &C::SetEstado, u"", nullptr, false},
      {u"cliente.cep", nullptr, T::Texto, &C::FCep, nullptr, &C::SetCep, u"", nullptr, false},
      {u"cliente.cgccpf", nullptr, T::Texto, &C::FCgcCpf, nullptr, &C::SetCgcCpf, u"", nullptr, false},
      {u"cliente.inscest", nullptr, T::Texto, &C::FInscEst, nullptr, &C::SetInscEst, u"", nullptr, false},
      {u"cliente.pessoa_fj", nullptr, T::Texto, &C::FPessoa_FJ, nullptr, &C::SetPessoa_FJ, u"F", nullptr, false},
      {u"cliente.fone", nullptr, T::Texto, &C::FFone, nullptr, &C::SetFone, u"", nullptr, false},
      {u"cliente.fax", nullptr, T::Texto, &C::FFax, nullptr, &C::SetFax, u"", nullptr, false},
      {u"cliente.prefixcelular", nullptr, T::Texto, &C::FPrefixCelular, nullptr, &C::SetPrefixCelular, u"", nullptr,
       false},
      {u"cliente.celular", nullptr, T::Texto, &C::FCelular, nullptr, &C::SetCelular, u"", nullptr, false},
      {u"cliente.campolivre1", nullptr, T::Texto, &C::FCampoLivre1, nullptr, &C::SetCampoLivre1, u"", nullptr, false},
      {u"cliente.campolivre2", nullptr, T::Texto, &C::FCampoLivre2, nullptr, &C::SetCampoLivre2, u"", nullptr, false},
      {u"cliente.campolivre3", nullptr, T::Texto, &C::FCampoLivre3, nullptr, &C::SetCampoLivre3, u"", nullptr, false},
      {u"cliente.campolivre4", nullptr, T::Texto, &C::FCampoLivre4, nullptr, &C::SetCampoLivre4, u"", nullptr, false},
      {u"cliente.campolivre5", nullptr, T::Texto, &C::FCampoLivre5, nullptr, &C::SetCampoLivre5, u"", nullptr, false},
      {u"cliente.campolivre6", nullptr, T::Texto, &C::FCampoLivre6, nullptr, &C::SetCampoLivre6, u"", nullptr, false},
      {u"cliente.campolivre7", nullptr, T::Texto, &C::FCampoLivre7, nullptr, &C::SetCampoLivre7, u"", nullptr, false},
      {u"cliente.campolivre8", nullptr, T::Texto, &C::FCampoLivre8, nullptr, &C::SetCampoLivre8, u"", nullptr, false},
      {u"cliente.campolivre9", nullptr, T::Texto, &C::FCampoLivre9, nullptr, &C::SetCampoLivre9, u"", nullptr, false},
      {u"cliente.campolivre10", nullptr, T::Texto, &C::FCampoLivre10, nullptr, &C::SetCampoLivre10, u"", nullptr,
       false},
      {u"cliente.observacao", nullptr, T::Texto, &C::FObservacao, nullptr, &C::SetObservacao, u"", nullptr, false},
      {u"cliente.email", nullptr, T::Texto, &C::FEmail, nullptr, &C::SetEmail, u"", nullptr, false},
      {u"cliente.homepage", nullptr, T::Texto, &C::FHomePage, nullptr, &C::SetHomePage, u"", nullptr, false},
      {u"cliente.enderecocob", nullptr, T::Texto, &C::FEnderecoCob, nullptr, &C::SetEnderecoCob, u"", nullptr, false},
      {u"cliente.bairrocob", nullptr, T::Texto, &C::FBairroCob, nullptr, &C::SetBairroCob, u"", nullptr, false},
      {u"cliente.cepcob", nullptr, T::Texto, &C::FCepCob, nullptr, &C::SetCepCob, u"", nullptr, false},
      {u"cliente.codcidadecob", nullptr, T::Texto, &C::FCodCidadeCob, nullptr, &C::SetCodCidadeCob, u"", nullptr,
       false},
      {u"cliente.estadocob", nullptr, T::Texto, &C::FEstadoCob, nullptr, &C::SetEstadoCob, u"", nullptr, false},
      {u"cliente.enderecoent", nullptr, T::Texto, &C::FEnderecoEntr, nullptr, &C::SetEnderecoEntr, u"", nullptr, false},
      {u"cliente.bairroent", nullptr, T::Texto, &C::FBairroEntr, nullptr, &C::SetBairroEntr, u"", nullptr, false},
      {u"cliente.cepent", nullptr, T::Texto, &C::FCepEntr, nullptr, &C::SetCepEntr, u"", nullptr, false},
      {u"cliente.codcidadeent", nullptr, T::Texto, &C::FCodCidadeEntr, nullptr, &C::SetCodCidadeEntr, u"", nullptr,
       false},
      {u"cliente.estadoent", nullptr, T::Texto, &C::FEstadoEntr, nullptr, &C::SetEstadoEntr, u"", nullptr, false},
      // Values a run assigns once, or never: the reset keeps them.
      {u"cliente.codfornec", nullptr, T::Texto, &C::FCodFornec, nullptr, &C::SetCodFornec, nullptr, nullptr, false},
      {u"Cliente.contato", nullptr, T::Texto, &C::FContato, nullptr, &C::SetContato, nullptr, nullptr, false},
      {u"Cliente.CodSegmento", nullptr, T::Texto, &C::FCodSegmento, nullptr, &C::SetCodSegmento, nullptr, nullptr,
       false},
      {u"Cliente.CodClasCli", nullptr, T::Texto, &C::FCodClasCli, nullptr, &C::SetCodClasCli, nullptr, nullptr, false},
      {u"Cliente.CodVendend1", nullptr, T::Texto, &C::FCodVendend1, nullptr, &C::SetCodVendend1, nullptr, nullptr,
       false},
      {u"Cliente.LimiteCredito", nullptr, T::Numero, nullptr, &C::FLimiteCredito, nullptr, nullptr, nullptr, false},
      // Reset through its setter, which keeps the country a blank text gives.
      {u"Cliente.CodPais", nullptr, T::Texto, &C::FCodPais, nullptr, &C::SetCodPais, u"", nullptr, false},
      {u"cliente.nomesocio", nullptr, T::Texto, &C::FNomeSocio, nullptr, &C::SetNomeSocio, nullptr, nullptr, false},
      {u"cliente.dt_nascimento", nullptr, T::Data, &C::FDT_Nascimento, nullptr, &C::SetDT_Nascimento, u"", nullptr,
       false},
      {u"cliente.dt_ultvenda", nullptr, T::Data, &C::FDT_Ult_Venda, nullptr, &C::SetDt_Ult_Venda, nullptr, nullptr,
       false},
      // Reset to today through its setter.
      {u"cliente.dt_cadastro", nullptr, T::Data, &C::FDT_Cadastro, nullptr, &C::SetDT_Cadastro, u"", nullptr, false},
      {u"cliente.DT_ValCad", nullptr, T::Data, &C::FDT_Valcad, nullptr, &C::SetDT_ValCad, nullptr, nullptr, false},
      {u"cliente.Ativo", nullptr, T::Marca, &C::FAtivo, nullptr, &C::SetAtivo, u"S", nullptr, false},
      // An update always unblocks the client.
      {u"cliente.CliBloqueado", nullptr, T::Marca, &C::FCliBloqueado, nullptr, &C::SetCliBloqueado, u"N", u"\"N\"",
       false},
      // The double-quoted N is a text constant only in dialect 1.
      {u"cliente.maladiretaeletr", nullptr, T::Constante, &C::FMalaDiretaEletr, nullptr, &C::SetMalaDiretaEletr, u"N",
       u"\"N\"", false},
      {u"cliente.protestarcliente", nullptr, T::Constante, &C::FProtestarCliente, nullptr, &C::SetProtestarCliente,
       u"N", u"\"N\"", false},
  };
  return colunas;
}

void TConverteCliente::LimpaVariavel() {
  for (const Coluna& c : Colunas()) {
    if (c.inicial && c.set) (this->*c.set)(c.inicial);
  }
}

namespace {

// The credit limit unquoted, always with "." as decimal separator.
std::u16string Numero(double valor) { return regional::FormataReal(valor, u'.'); }

// The column's name without the table, in upper case, as the block's list of
// columns without DEFAULT names it.
std::u16string NomeSemTabela(const char16_t* nome) {
  const std::u16string n(nome);
  return texto::UpperCase(n.substr(n.find(u'.') + 1));
}

}  // namespace

std::u16string TConverteCliente::MontaSqlInsere() {
  TValoresDoComando valores(false);
  return Insere(valores);
}

std::u16string TConverteCliente::AtualizaCliente() {
  TValoresDoComando valores(false);
  return Atualiza(valores);
}

std::u16string TConverteCliente::Insere(TValoresDoComando& V) const {
  using T = Coluna::Tipo;
  std::u16string MCampoSql = u" Insert Into Cliente ( ";
  std::u16string MCampoParam = u" Values ( ";
  const std::vector<Coluna>& colunas = Colunas();
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    const Coluna& c = colunas[i];
    const bool ultima = i + 1 == colunas.size();
    switch (c.tipo) {
      case T::Texto:
        MCampoSql += std::u16string(c.nome) + u", ";
        MCampoParam += V.Texto(this->*c.membro) + u", ";
        continue;
      case T::Numero:
        MCampoSql += std::u16string(c.nome) + u", ";
        MCampoParam += V.Numero(Numero(this->*c.membroNumero)) + u", ";
        continue;
      case T::Data: {
        // An empty date leaves its column out, so the column takes its
        // DEFAULT or stays NULL; in a block's form a column without DEFAULT
        // gets NULL.
        const std::u16string& valor = this->*c.membro;
        if (valor.empty() && !V.NuloPorVazio(NomeSemTabela(c.nome))) continue;
        MCampoParam += (valor.empty() ? V.Nulo() : V.Texto(valor)) + u", ";
        break;
      }
      case T::Marca:
        MCampoParam += V.Texto(this->*c.membro) + u",";
        break;
      case T::Constante:
        MCampoParam += std::u16string(c.constante) + (ultima ? u") " : u", ");
        break;
    }
    MCampoSql += u" " + std::u16string(c.nome) + (ultima ? u") " : u", ");
  }
  return MCampoSql + MCampoParam;
}

std::u16string TConverteCliente::Atualiza(TValoresDoComando& V) const {
  using T = Coluna::Tipo;
  std::u16string MCampoSql = u" Update Cliente set";
  const Coluna* chave = nullptr;
  const std::vector<Coluna>& colunas = Colunas();
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    const Coluna& c = colunas[i];
    if (c.chave) {
      chave = &c;
      continue;
    }
    const bool ultima = i + 1 == colunas.size();
    MCampoSql += u" " + std::u16string(c.NomeNaAtualizacao()) + u" = ";
    if (c.constante) {
      MCampoSql += std::u16string(c.constante) + (ultima ? u" " : u", ");
      continue;
    }
    switch (c.tipo) {
      case T::Texto:
        MCampoSql += V.Texto(this->*c.membro) + u", ";
        break;
      case T::Numero:
        MCampoSql += V.Numero(Numero(this->*c.membroNumero)) + u", ";
        break;
      case T::Data:
        // An empty date empties its column.
        MCampoSql += (this->*c.membro).empty() ? std::u16string(u"NULL , ") : V.Texto(this->*c.membro) + u", ";
        break;
      case T::Marca:
        MCampoSql += V.Texto(this->*c.membro) + u",";
        break;
      case T::Constante:
        break;
    }
  }
  MCampoSql += u" where " + std::u16string(chave->NomeNaAtualizacao()) + u" = " + V.Texto(this->*chave->membro);
  return MCampoSql;
}

bool TConverteCliente::ExecutaSql(std::int32_t Acao) {
  if (Acao != 1 && Acao != 2) {
    throw comum::Erro(u"Ação de gravação de cliente inválida: " + texto::IntParaTexto(Acao) +
                      u" (1 inclui, 2 altera).");
  }
  // A credit limit that is no number ("NAN", "INF") is written as it always
  // was, so it fails as it always did.
  QDestino->Close();
  const bool vinculados = Rodada().opcoes.valoresVinculados && std::isfinite(FLimiteCredito);
  if (lote_ && vinculados && Acao == 1) {
    // Held with the row's other statements and sent with other rows'.
    TValoresDoComando sozinho(true);
    std::u16string texto = Insere(sozinho);
    TValoresDoComando noBloco(true, &lote_->ColunasSemPadrao(u"CLIENTE"));
    std::u16string textoNoBloco = Insere(noBloco);
    lote_->Acrescenta(u"CLIENTE", std::move(sozinho).Comando(std::move(texto)),
                      std::move(noBloco).Comando(std::move(textoNoBloco)));
  } else {
    TValoresDoComando::Executa(*QDestino, vinculados,
                               [&](TValoresDoComando& V) { return Acao == 1 ? Insere(V) : Atualiza(V); });
  }
  // Reached only when the row was accepted: a failed client keeps its values.
  LimpaVariavel();
  return true;
}

void TConverteCliente::GravaNCliente(std::int32_t Quant) {
  QDestino->Close();
  QDestino->SQL().SetText(u" insert into ncliente ( ncliente.codempresa, ncliente.numeroclientes ) Values (\"00\"," +
                          texto::IntParaTexto(Quant) + u") ");
  QDestino->ExecSQL();
}

void TConverteCliente::LimpaTabela() { EsvaziaTabela(u"Delete from CLIENTE", u"Commit;"); }
