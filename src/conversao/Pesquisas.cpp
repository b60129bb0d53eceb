// The get-or-create lookups of the destination's reference tables: a name
// becomes the code of its row, and a missing row is created with the next
// code. Everything runs on QAuxiliar, so created rows belong to the run's
// transaction (except the manufacturer's, which commits at once).
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "comum/CodePage.h"
#include "comum/Erro.h"
#include "comum/InterfaceUsuario.h"
#include "comum/Texto.h"
#include "conversao/ComandoDaLinha.h"
#include "conversao/Relatorio.h"
#include "conversao/classConversao.h"

namespace {

// The code after the table's highest one, at its width; `primeiro` when the
// table has no code yet. A highest code that is not a number fails.
std::u16string ProximoCodigo(TIBQuery& q, const std::u16string& textoMaximo, const std::u16string& campo,
                             std::int32_t largura, const std::u16string& primeiro) {
  q.Close();
  q.SQL().SetText(textoMaximo);
  q.Open();
  if (q.FieldByName(campo).AsString().empty()) return primeiro;
  // Widened so that the largest code still counts one further.
  const std::int64_t maior = q.FieldByName(campo).AsInteger();
  return TConversao::StrZero(texto::IntParaTexto(maior + 1), largura);
}

// One code-and-description table whose code is computed by the lookup.
struct TabelaReferencia {
  const char16_t* tabela;
  const char16_t* busca;  // ends in "= ", the quoted description follows
  const char16_t* maximo;
  const char16_t* insercao;
  const char16_t* campoCodigo;  // also the code's parameter in the insert
  const char16_t* campoDescricao;
  std::int32_t largura;
};

std::u16string BuscaOuCria(TIBQuery& q, TRodada& rodada, const TabelaReferencia& t, const std::u16string& descricao) {
  q.Close();
  q.SQL().SetText(
      TValoresDoComando::TextoComLiterais(q, [&](TValoresDoComando& V) { return t.busca + V.Texto(descricao); }));
  q.Open();
  if (!q.IsEmpty()) return q.FieldByName(t.campoCodigo).AsString();

  const std::u16string novo =
      ProximoCodigo(q, t.maximo, t.campoCodigo, t.largura, TConversao::StrZero(u"1", t.largura));
  q.Close();
  q.SQL().SetText(t.insercao);
  q.ParamByName(t.campoCodigo).SetAsString(novo);
  q.ParamByName(t.campoDescricao).SetAsString(descricao);
  q.ExecSQL();
  rodada.Conta(eventos::ReferenciaCriada{t.tabela, novo, descricao, {}});
  return novo;
}

// The last three characters (all of a shorter text), zero-padded to three.
std::u16string TresUltimos(const std::u16string& codigo) {
  const std::u16string fim = codigo.size() > 3 ? codigo.substr(codigo.size() - 3) : codigo;
  return TConversao::StrZero(fim, 3);
}

const TabelaReferencia kGrupos{u"GRUPROD",
                               u" SELECT CODGRUPO FROM GRUPROD WHERE DESCRICAO = ",
                               u" SELECT MAX(CODGRUPO) AS CODGRUPO FROM GRUPROD ",
                               u" INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES (:CODGRUPO, :DESCRICAO) ",
                               u"CODGRUPO",
                               u"DESCRICAO",
                               3};

const TabelaReferencia kPaises{u"PAISES",
                               u" SELECT CODPAIS FROM PAISES WHERE NOMEPAIS = ",
                               u" SELECT MAX(CODPAIS) AS CODPAIS FROM PAISES ",
                               u" INSERT INTO PAISES (CODPAIS, NOMEPAIS) VALUES (:CODPAIS, :NOMEPAIS) ",
                               u"CODPAIS",
                               u"NOMEPAIS",
                               4};

const TabelaReferencia kClassesCliente{
    u"CLASCLI",
    u" SELECT CODCLASCLI FROM CLASCLI WHERE DESCRICAO = ",
    u" SELECT MAX(CODCLASCLI) AS CODCLASCLI FROM CLASCLI ",
    u" INSERT INTO CLASCLI (CODCLASCLI, DESCRICAO) VALUES (:CODCLASCLI, :DESCRICAO) ",
    u"CODCLASCLI",
    u"DESCRICAO",
    3};

const TabelaReferencia kLocais{u"LOCALPROD",
                               u" SELECT CODLOCAL FROM LOCALPROD WHERE DESCRICAO = ",
                               u" SELECT MAX(CODLOCAL) AS CODLOCAL FROM LOCALPROD ",
                               u" INSERT INTO LOCALPROD (CODLOCAL, DESCRICAO) VALUES (:CODLOCAL, :DESCRICAO) ",
                               u"CODLOCAL",
                               u"DESCRICAO",
                               8};

}  // namespace

std::u16string TConversao::FGrupo(const std::u16string& Grupo) {
  return BuscaOuCria(*QAuxiliar, *rodada_, kGrupos, texto::UpperCase(Grupo));
}

// The caller's code is bound, never pasted into the text: a code that is not
// digits then only ever names a row of its own.
std::u16string TConversao::FGrupoComCodigoPredefinido(const std::u16string& CodGrupo, const std::u16string& Descricao) {
  TIBQuery& q = *QAuxiliar;
  const std::u16string grupo = StrZero(CodGrupo, 3);

  q.Close();
  q.SQL().SetText(u" SELECT DESCRICAO FROM GRUPROD WHERE CODGRUPO = :CODGRUPO ");
  q.ParamByName(u"CODGRUPO").SetAsString(grupo);
  q.Open();
  if (q.IsEmpty()) {
    q.Close();
    q.SQL().SetText(u" INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES (:CODGRUPO, :DESCRICAO) ");
    q.ParamByName(u"CODGRUPO").SetAsString(grupo);
    q.ParamByName(u"DESCRICAO").SetAsString(texto::Primeiros(texto::UpperCase(Descricao), 30));
    q.ExecSQL();
  }
  return CodGrupo;
}

std::u16string TConversao::FSubGrupoComCodigoPredefinido(const std::u16string& CodGrupo,
                                                         const std::u16string& CodSubgrupo,
                                                         const std::u16string& Descricao) {
  TIBQuery& q = *QAuxiliar;

  q.Close();
  q.SQL().SetText(u" SELECT DESCRICAO FROM SUBGRUP WHERE CODGRUPO = :CODGRUPO AND CODSUBGRUPO = :CODSUBGRUPO ");
  q.ParamByName(u"CODGRUPO").SetAsString(StrZero(CodGrupo, 3));
  q.ParamByName(u"CODSUBGRUPO").SetAsString(StrZero(CodSubgrupo, 3));
  q.Open();
  if (q.IsEmpty()) {
    q.Close();
    q.SQL().SetText(
        u" INSERT INTO SUBGRUP (CODGRUPO, CODSUBGRUPO, DESCRICAO) VALUES (:CODGRUPO, :CODSUBGRUPO, :DESCRICAO) ");
    q.ParamByName(u"CODGRUPO").SetAsString(TresUltimos(CodGrupo));
    q.ParamByName(u"CODSUBGRUPO").SetAsString(TresUltimos(CodSubgrupo));
    q.ParamByName(u"DESCRICAO").SetAsString(texto::Primeiros(texto::UpperCase(Descricao), 30));
    q.ExecSQL();
  }
  return CodSubgrupo;
}

// Commits its own insert, and with it everything pending in the destination's
// default transaction. Errors are shown, never raised.
std::u16string TConversao::FFabricante(const std::u16string& Fabricante) {
  TIBQuery& q = *QAuxiliar;
  const std::u16string descricao = texto::Primeiros(Fabricante, 30);
  std::u16string codigo;
  try {
    q.Close();
    q.SQL().SetText(u" SELECT CODFABRIC FROM CADFABR WHERE DESCRICAO = :PFABRIC ");
    q.ParamByName(u"PFABRIC").SetAsString(descricao);
    q.Open();
    if (!q.FieldByName(u"CODFABRIC").IsNull()) {
      codigo = q.FieldByName(u"CODFABRIC").AsString();
    } else if (!Fabricante.empty()) {
      q.Close();
      q.SQL().SetText(u"SELECT MAX(CODFABRIC) AS CODFABRIC FROM CADFABR ");
      q.Open();
      if (q.FieldByName(u"CODFABRIC").IsNull()) {
        codigo = u"00001";
      } else {
        const std::int64_t maior = q.FieldByName(u"CODFABRIC").AsInteger();
        codigo = StrZero(texto::IntParaTexto(maior + 1), 5);
      }
      q.Close();
      q.SQL().SetText(u"INSERT INTO CADFABR ( CODFABRIC, DESCRICAO) VALUES( :PCODFABRIC, :PFABRIC) ");
      q.ParamByName(u"PCODFABRIC").SetAsString(codigo);
      q.ParamByName(u"PFABRIC").SetAsString(descricao);
      q.ExecSQL();
      q.SQL().SetText(u"COMMIT");
      q.ExecSQL();
    }
  } catch (const std::exception& e) {
    rodada_->MostraMensagem(ui::TipoMensagem::Aviso,
                            u"Erro ao converter Fabricante. Motivo: " + std::u16string(u"\r") + comum::MensagemDe(e));
  }
  return codigo;
}

std::u16string TConversao::FPais(const std::u16string& Pais) {
  return BuscaOuCria(*QAuxiliar, *rodada_, kPaises, texto::Primeiros(texto::UpperCase(Pais), 60));
}

std::u16string TConversao::FClasCli(const std::u16string& ClasCli) {
  return BuscaOuCria(*QAuxiliar, *rodada_, kClassesCliente, texto::Primeiros(texto::UpperCase(ClasCli), 20));
}

std::u16string TConversao::FLocalProd(const std::u16string& LocalProd) {
  return BuscaOuCria(*QAuxiliar, *rodada_, kLocais, texto::Primeiros(texto::UpperCase(LocalProd), 20));
}

// The unit is its own key, so the answer never depends on the database; an
// error is only shown.
std::u16string TConversao::FUnidade(const std::u16string& VFUNID) {
  TIBQuery& q = *QAuxiliar;
  const std::u16string unidade = texto::Primeiros(texto::UpperCase(VFUNID), 2);
  try {
    q.SQL().SetText(u"Select UNIDADE from UNIDADES Where UNIDADE = :PUNIDADE");
    q.ParamByName(u"PUNIDADE").SetAsString(unidade);
    q.Open();
    if (q.IsEmpty()) {
      q.Close();
      q.SQL().SetText(u"Insert Into UNIDADES (UNIDADE) Values(:PUNIDADE)");
      q.ParamByName(u"PUNIDADE").SetAsString(unidade);
      q.ExecSQL();
    }
  } catch (const std::exception&) {
    rodada_->MostraMensagem(ui::TipoMensagem::Aviso, u"Erro ao converter Unidade.");
  }
  return unidade;
}

std::u16string TConversao::FRetornaCodClasFis(const std::u16string& ClasFis) {
  TIBQuery& q = *QAuxiliar;

  q.Close();
  q.SQL().SetText(TValoresDoComando::TextoComLiterais(q, [&](TValoresDoComando& V) {
    return u" SELECT CODCLASFIS FROM CLASFISC WHERE CODIGONCM = " + V.Texto(ClasFis);
  }));
  q.Open();
  if (!q.IsEmpty()) return q.FieldByName(u"CODCLASFIS").AsString();

  const std::u16string novo =
      ProximoCodigo(q, u" Select Max(CODCLASFIS) as CodClasFis From CLASFISC ", u"CodClasFis", 4, u"0001");
  const std::u16string ncm = texto::Primeiros(texto::Trim(ClasFis), 8);
  q.Close();
  q.SQL().SetText(
      u" Insert Into CLASFISC (CodClasFis, CodigoNCM, CodNBM, CODNATRECEITA ) VALUES (:CodClasFis, :CodigoNCM, "
      u":CodNBM, :CODNATRECEITA )");
  // The stored key keeps four characters even once the codes need five.
  q.ParamByName(u"CodClasFis").SetAsString(StrZero(texto::Primeiros(novo, 4), 4));
  q.ParamByName(u"CodigoNCM").SetAsString(ncm);
  q.ParamByName(u"CodNBM").SetAsString(ncm);
  q.ParamByName(u"CODNATRECEITA").SetAsString(u"999");
  q.ExecSQL();
  return novo;
}
