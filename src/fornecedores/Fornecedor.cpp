#include "fornecedores/Fornecedor.h"

#include <initializer_list>

#include "comum/Texto.h"
#include "conversao/LoteDeGravacao.h"

namespace {

// An apostrophe would break the quoted statement text, so it is dropped rather
// than escaped.
std::u16string SemApostrofo(const std::u16string& valor) { return texto::RemoveTodos(valor, u'\''); }

std::u16string AparaECorta(const std::u16string& valor, int n) {
  return texto::Primeiros(texto::Trim(SemApostrofo(valor)), n);
}

std::u16string Corta(const std::u16string& valor, int n) { return texto::Primeiros(SemApostrofo(valor), n); }

std::u16string SoDigitosCortados(const std::u16string& valor, int n) { return TConversao::FSoNumero(Corta(valor, n)); }

}  // namespace

TConverteFornece::TConverteFornece(TIBDatabase* cBanco, TRodada* rodada) : TConversao(cBanco, rodada) {
  LimpaVariavel();
}

void TConverteFornece::SetCodFornec(const std::u16string& Value) { FCodFornec = StrZero(Corta(Value, 6), 6); }

void TConverteFornece::SetCodCliente(const std::u16string& Value) { FCodCliente = StrZero(Corta(Value, 8), 8); }

void TConverteFornece::SetNome(const std::u16string& Value) { FNome = AparaECorta(Value, 50); }

void TConverteFornece::SetNomeFantasia(const std::u16string& Value) { FNomeFantasia = AparaECorta(Value, 40); }

void TConverteFornece::SetContato(const std::u16string& Value) { FContato = AparaECorta(Value, 30); }

void TConverteFornece::SetEndereco(const std::u16string& Value) { FEndereco = Corta(Value, 50); }

void TConverteFornece::SetBairro(const std::u16string& Value) { FBairro = AparaECorta(Value, 30); }

void TConverteFornece::SetCep(const std::u16string& Value) { FCep = FRemoveCaracter(Corta(Value, 9)); }

void TConverteFornece::SetCodCidade(const std::u16string& Value) {
  // A supplier without a city gets no code, not a code of zeros.
  std::u16string v = SemApostrofo(Value);
  FCodCidade = v.empty() ? v : StrZero(texto::Primeiros(v, 5), 5);
}

void TConverteFornece::SetNomeCidade(const std::u16string& Value) { FNomeCidade = AparaECorta(Value, 30); }

void TConverteFornece::SetNumero(const std::u16string& Value) { FNumero = Corta(Value, 10); }

void TConverteFornece::SetComplemento(const std::u16string& Value) {
  // Cut before trimming: leading blanks use up part of the 60.
  FComplemento = texto::Trim(Corta(Value, 60));
}

void TConverteFornece::SetEstado(const std::u16string& Value) { FEstado = Corta(Value, 2); }

void TConverteFornece::SetInscMunicipal(const std::u16string& Value) {
  FInscMunicipal = texto::Primeiros(TiraMascara(SemApostrofo(Value)), 15);
}

void TConverteFornece::SetPessoa_FJ(const std::u16string& Value) { FPessoa_FJ = Corta(Value, 1); }

void TConverteFornece::SetCgcCpf(const std::u16string& Value) {
  FCgcCpf = FRemoveCaracter(texto::Primeiros(TiraMascara(SemApostrofo(Value)), 14));
}

void TConverteFornece::SetInscEst(const std::u16string& Value) {
  FInscEst = FRemoveCaracter(texto::Primeiros(TiraMascara(SemApostrofo(Value)), 15));
}

void TConverteFornece::SetFone(const std::u16string& Value) { FFone = SoDigitosCortados(Value, 16); }

void TConverteFornece::SetFax(const std::u16string& Value) { FFax = SoDigitosCortados(Value, 16); }

void TConverteFornece::SetCelular(const std::u16string& Value) { FCelular = SoDigitosCortados(Value, 16); }

void TConverteFornece::SetEmail(const std::u16string& Value) { FEmail = texto::Trim(SemApostrofo(Value)); }

void TConverteFornece::SetHomePage(const std::u16string& Value) { FHomePage = Corta(Value, 30); }

void TConverteFornece::SetCampoLivre1(const std::u16string& Value) { FCampoLivre1 = AparaECorta(Value, 20); }

void TConverteFornece::SetCampoLivre2(const std::u16string& Value) { FCampoLivre2 = AparaECorta(Value, 20); }

void TConverteFornece::SetObservacao(const std::u16string& Value) { FObservacao = Corta(Value, 100); }

void TConverteFornece::SetAtivo(const std::u16string& Value) {
  // The one setter that keeps apostrophes; MontaSql's quoting doubles them.
  FAtivo = texto::UpperCase(texto::Primeiros(Value, 1));
}

void TConverteFornece::SetTipoFornece(const std::u16string& Value) { FTipoFornece = SemApostrofo(Value); }

void TConverteFornece::SetContaCx(const std::u16string& Value) { FContaCx = AparaECorta(Value, 7); }

void TConverteFornece::SetCTCTbred(const std::u16string& Value) { FCTCTbred = AparaECorta(Value, 7); }

const std::vector<TConverteFornece::Coluna>& TConverteFornece::Colunas() {
  using C = TConverteFornece;
  static const std::vector<Coluna> colunas = {
      {u"fornece.CodFornec", &C::FCodFornec, &C::SetCodFornec, false},
      {u"fornece.Nome", &C::FNome, &C::SetNome, false},
      {u"fornece.NomeFantasia", &C::FNomeFantasia, &C::SetNomeFantasia, false},
      {u"fornece.Contato", &C::FContato, &C::SetContato, false},
      {u"fornece.Endereco", &C::FEndereco, &C::SetEndereco, false},
      {u"fornece.Bairro", &C::FBairro, &C::SetBairro, false},
      {u"fornece.Cep", &C::FCep, &C::SetCep, false},
      {u"fornece.CodCidade", &C::FCodCidade, &C::SetCodCidade, false},
      {u"fornece.Numero", &C::FNumero, &C::SetNumero, false},
      {u"fornece.Complemento", &C::FComplemento, &C::SetComplemento, false},
      {u"fornece.Estado", &C::FEstado, &C::SetEstado, false},
      {u"fornece.InscMunicipal", &C::FInscMunicipal, &C::SetInscMunicipal, false},
      {u"fornece.Pessoa_FJ", &C::FPessoa_FJ, &C::SetPessoa_FJ, false},
      {u"fornece.CgcCpf", &C::FCgcCpf, &C::SetCgcCpf, false},
      {u"fornece.InscEst", &C::FInscEst, &C::SetInscEst, false},
      {u"fornece.observacao", &C::FObservacao, &C::SetObservacao, false},
      {u"fornece.Fone", &C::FFone, &C::SetFone, false},
      {u"fornece.Fax", &C::FFax, &C::SetFax, false},
      {u"fornece.Celular", &C::FCelular, &C::SetCelular, false},
      {u"fornece.Email", &C::FEmail, &C::SetEmail, false},
      {u"fornece.HomePage", &C::FHomePage, &C::SetHomePage, false},
      {u"fornece.CampoLivre1", &C::FCampoLivre1, &C::SetCampoLivre1, false},
      {u"fornece.CampoLivre2", &C::FCampoLivre2, &C::SetCampoLivre2, false},
      {u"fornece.codcliente", &C::FCodCliente, &C::SetCodCliente, true},
      {u"fornece.ativo", &C::FAtivo, &C::SetAtivo, true},
      {u"fornece.TipoFornece", &C::FTipoFornece, &C::SetTipoFornece, false},
      {u"fornece.contacx", &C::FContaCx, &C::SetContaCx, true},
      {u"fornece.ctctbred", &C::FCTCTbred, &C::SetCTCTbred, true},
  };
  return colunas;
}

void TConverteFornece::LimpaVariavel() {
  const std::u16string vazio;
  for (const Coluna& c : Colunas()) {
    if (!c.mantida) (this->*c.set)(vazio);
  }
  // Not a column: the name the city lookup searches.
  SetNomeCidade(vazio);
}

std::u16string TConverteFornece::MontaSql() const {
  TValoresDoComando valores(false);
  return Insere(valores);
}

std::u16string TConverteFornece::Insere(TValoresDoComando& V) const {
  std::u16string sql = u" Insert Into fornece ( ";
  std::u16string valores = u" ) Values (";
  bool primeiro = true;
  for (const Coluna& c : Colunas()) {
    if (!primeiro) {
      sql += u", ";
      valores += u", ";
    }
    sql += c.nome;
    valores += V.Texto(this->*c.membro);
    primeiro = false;
  }
  return sql + valores + u") ";
}

void TConverteFornece::GravaFornecedor() {
  if (lote_ && Rodada().opcoes.valoresVinculados) {
    // Held and sent with other rows'.
    TValoresDoComando V(true);
    std::u16string texto = Insere(V);
    lote_->Acrescenta(u"FORNECE", std::move(V).Comando(std::move(texto)));
  } else {
    TValoresDoComando::Executa(*QDestino, Rodada().opcoes.valoresVinculados,
                               [this](TValoresDoComando& V) { return Insere(V); });
  }
  // Only after a successful insert, so a rejected supplier can still be inspected.
  LimpaVariavel();
}

void TConverteFornece::LimpaTabela() { EsvaziaTabela(u"Delete from FORNECE", u"Commit;"); }
