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
#include "conversao/AvisosDeQualidade.h"
#include "conversao/Municipios.h"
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

std::u16string BuscaOuCria(TIBQuery& q, relatorio::Gravacao& relatorio, const TabelaReferencia& t,
                           const std::u16string& descricao) {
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
  relatorio.Criou(t.tabela, novo, descricao);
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

namespace {

// A name or state as the engine holds and compares it in a single-byte
// column: the code page's bytes of it, with the trailing blanks it ignores
// removed. Nothing for a text with a NUL or one of the code page's five
// undefined bytes (only the engine can say what it makes of those), nor for
// one with a character the code page lacks (the column cannot hold it: the
// statements say so).
std::optional<std::u16string> FormaNoMotor(const std::u16string& valor) {
  std::string bytes;
  if (codepage::ParaAnsiSemTroca(valor, bytes) != std::u16string_view::npos) return std::nullopt;
  for (unsigned char b : bytes) {
    if (b == 0 || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) return std::nullopt;
  }
  std::u16string forma = codepage::DeAnsi(bytes);
  const std::size_t fim = forma.find_last_not_of(u' ');
  forma.erase(fim == std::u16string::npos ? 0 : fim + 1);
  return forma;
}

std::u16string Chave(const std::u16string& cidade, const std::u16string& estado) {
  return texto::IntParaTexto(static_cast<std::int64_t>(cidade.size())) + u':' + cidade + estado;
}

// The code first in the engine's order: as texts, or as numbers for a
// numeric CODCIDADE (whose codes read as decimal digits, "-" before a
// negative one).
bool VemAntes(const std::u16string& a, const std::u16string& b, bool numericos) {
  if (!numericos) return a < b;
  const bool negativoA = !a.empty() && a[0] == u'-';
  const bool negativoB = !b.empty() && b[0] == u'-';
  if (negativoA != negativoB) return negativoA;
  const bool menorEmModulo = a.size() != b.size() ? a.size() < b.size() : a < b;
  const bool maiorEmModulo = a.size() != b.size() ? a.size() > b.size() : a > b;
  return negativoA ? maiorEmModulo : menorEmModulo;
}

void GuardaMenor(std::u16string& menor, const std::u16string& codigo, bool numericos) {
  if (menor.empty() || VemAntes(codigo, menor, numericos)) menor = codigo;
}

// The catalogue's numeric types: SMALLINT, INTEGER, FLOAT, BIGINT, DOUBLE.
bool TipoNumerico(std::int32_t tipo) { return tipo == 7 || tipo == 8 || tipo == 10 || tipo == 16 || tipo == 27; }

// Whether a trigger of this type fires before an insert: the type, plus one,
// holds the phase in its lowest bit (0 before) and up to three actions of two
// bits each above it (1 insert, 2 update, 3 delete).
bool AntesDeIncluir(std::int64_t tipo) {
  const std::int64_t v = tipo + 1;
  if ((v & 1) != 0) return false;
  for (int posicao = 1; posicao <= 3; ++posicao) {
    if (((v >> (2 * posicao - 1)) & 3) == 1) return true;
  }
  return false;
}

}  // namespace

const std::optional<TConversao::TabelaCidades>& TConversao::TabelaDeCidades() {
  if (tabelaCidades_) return *tabelaCidades_;
  tabelaCidades_.emplace();
  TIBQuery q;
  q.SetDatabase(cnBanco);
  q.SetTransaction(QAuxiliar->Transaction());
  // Byte equality with trailing blanks ignored is the engine's comparison for
  // the single-byte character sets NONE (0) and WIN1252 (53) in their default
  // collation; any other (a case- or accent-insensitive one, say) is left to
  // the engine.
  q.SQL().SetText(
      u"SELECT RF.RDB$FIELD_NAME, F.RDB$CHARACTER_SET_ID, COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0), "
      u"F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
      u"WHERE RF.RDB$RELATION_NAME = 'CIDADES' AND RF.RDB$FIELD_NAME IN ('CIDADE', 'ESTADO', 'CODCIDADE')");
  q.Open();
  int comparaveis = 0;
  bool numericos = false;
  for (; !q.Eof(); q.Next()) {
    if (texto::Trim(q.Fields(0).AsString()) == u"CODCIDADE") {
      numericos = TipoNumerico(q.Fields(3).AsInteger());
      continue;
    }
    if (q.Fields(1).IsNull()) continue;
    const std::int32_t conjunto = q.Fields(1).AsInteger();
    if ((conjunto == 0 || conjunto == 53) && q.Fields(2).AsInteger() == 0) ++comparaveis;
  }
  q.Close();
  if (comparaveis != 2) return *tabelaCidades_;

  // Of several rows with the same name and state, the lowest code answers,
  // as the search's ORDER BY gives it, whatever order the rows are stored in.
  TabelaCidades t;
  t.codigosNumericos = numericos;
  q.SQL().SetText(u"SELECT CODCIDADE, CIDADE, ESTADO FROM CIDADES");
  q.SetUniDirectional(true);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    if (q.Fields(1).IsNull()) continue;
    const std::optional<std::u16string> cidade = FormaNoMotor(q.Fields(1).AsString());
    if (!cidade) continue;
    const std::u16string codigo = q.Fields(0).AsString();
    if (*cidade == u"BELO HORIZONTE") GuardaMenor(t.menorBeloHorizonte, codigo, numericos);
    if (q.Fields(2).IsNull()) continue;
    if (const auto estado = FormaNoMotor(q.Fields(2).AsString())) {
      GuardaMenor(t.codigos[Chave(*cidade, *estado)], codigo, numericos);
    }
  }
  q.Close();
  *tabelaCidades_ = std::move(t);
  return *tabelaCidades_;
}

std::u16string TConversao::FCidade(const std::u16string& Cidade, const std::u16string& Estado) {
  TIBQuery& q = *QAuxiliar;
  const std::u16string cidade = texto::UpperCase(Cidade);
  const std::u16string estado = texto::UpperCase(Estado);
  // The same search text always gets the same answer while this object
  // lives: a row found stays the lowest code of its name, since rows are only
  // added for names not found. The Belo Horizonte stand-in is not kept: a
  // Belo Horizonte created later in the client's state takes its place.
  const bool LembraCidades = rodada_->opcoes.lembraCidades;
  std::u16string chave;
  if (LembraCidades) {
    chave = cidade + u'\0' + estado;
    auto achada = cidadesConhecidas_.find(chave);
    if (achada != cidadesConhecidas_.end()) return achada->second;
  }
  auto lembra = [&](const std::u16string& codigo) {
    if (LembraCidades) cidadesConhecidas_.emplace(chave, codigo);
    return codigo;
  };

  // The table in memory answers when both texts are ones it can compare.
  const std::optional<std::u16string> cidadeNoMotor = FormaNoMotor(cidade);
  const std::optional<std::u16string> estadoNoMotor = FormaNoMotor(estado);
  const TabelaCidades* tabela = nullptr;
  if (LembraCidades && cidadeNoMotor && estadoNoMotor && TabelaDeCidades()) tabela = &*TabelaDeCidades();

  if (tabela) {
    auto achada = tabela->codigos.find(Chave(*cidadeNoMotor, *estadoNoMotor));
    if (achada != tabela->codigos.end()) return lembra(achada->second);
  } else {
    q.Close();
    // Of several rows of the name and state, the lowest code, so that the
    // answer does not depend on where the engine keeps them.
    q.SQL().SetText(TValoresDoComando::TextoComLiterais(q, [&](TValoresDoComando& V) {
      return u" SELECT CODCIDADE FROM CIDADES WHERE CIDADE = " + V.Texto(cidade) + u" AND ESTADO = " + V.Texto(estado) +
             u" ORDER BY CODCIDADE ";
    }));
    q.Open();
    if (!q.IsEmpty()) return lembra(q.FieldByName(u"CODCIDADE").AsString());
  }

  // The legacy abbreviation of Belo Horizonte, exactly as the legacy rows
  // spell it: the Belo Horizonte of the client's own state when there is one,
  // otherwise the one with the lowest code, whatever its state.
  if (Cidade == u"BHTE") {
    if (tabela) {
      auto propria = tabela->codigos.find(Chave(u"BELO HORIZONTE", *estadoNoMotor));
      if (propria != tabela->codigos.end()) return propria->second;
      if (!tabela->menorBeloHorizonte.empty()) return tabela->menorBeloHorizonte;
    } else {
      q.Close();
      q.SQL().SetText(TValoresDoComando::TextoComLiterais(q, [&](TValoresDoComando& V) {
        return u" SELECT CODCIDADE FROM CIDADES WHERE CIDADE = 'BELO HORIZONTE' ORDER BY CASE WHEN ESTADO = " +
               V.Texto(estado) + u" THEN 0 ELSE 1 END, CODCIDADE ";
      }));
      q.Open();
      if (!q.IsEmpty()) return q.FieldByName(u"CODCIDADE").AsString();
    }
  }

  const std::u16string novo =
      ProximoCodigo(q, u" SELECT MAX(CODCIDADE) AS CODCIDADE FROM CIDADES ", u"CODCIDADE", 5, u"00001");
  // A trigger of CIDADES may store the row otherwise than it was sent (its
  // name upper-cased, its accents or blanks taken away): the row is read back
  // as stored, and when a row of that stored name and state was there
  // already, the insert is undone and that row answers, so that each stored
  // name has one city.
  const bool reescritas = CidadesReescritas();
  TIBQuery ponto;
  ponto.SetDatabase(cnBanco);
  ponto.SetTransaction(q.Transaction());
  auto executa = [&ponto](const char16_t* sql) {
    ponto.SQL().SetText(sql);
    ponto.ExecSQL();
  };
  if (reescritas) executa(u"SAVEPOINT CONVERSOR_CIDADE");
  const CidadeGravada gravada = InsereCidade(novo, cidade, estado);
  const std::optional<std::u16string> cidadeGravada = FormaNoMotor(gravada.cidade);
  const std::optional<std::u16string> estadoGravado = FormaNoMotor(gravada.estado);
  const bool comoEnviada = !gravada.nula && texto::TrimDireita(gravada.cidade) == texto::TrimDireita(cidade) &&
                           texto::TrimDireita(gravada.estado) == texto::TrimDireita(estado);
  if (reescritas && !comoEnviada && !gravada.nula) {
    std::u16string outra;
    if (tabelaCidades_ && *tabelaCidades_ && cidadeGravada && estadoGravado) {
      const auto achada = (**tabelaCidades_).codigos.find(Chave(*cidadeGravada, *estadoGravado));
      if (achada != (**tabelaCidades_).codigos.end()) outra = achada->second;
    } else {
      outra = OutraComOMesmoNome(gravada);
    }
    if (!outra.empty()) {
      executa(u"ROLLBACK TO SAVEPOINT CONVERSOR_CIDADE");
      executa(u"RELEASE SAVEPOINT CONVERSOR_CIDADE");
      return lembra(outra);
    }
  }
  if (reescritas) executa(u"RELEASE SAVEPOINT CONVERSOR_CIDADE");
  rodada_->relatorio.Criou(u"CIDADES", gravada.codigo, gravada.cidade, gravada.estado);
  if (rodada_->opcoes.codigosIbge) qualidade::CidadeSemIbge(rodada_->relatorio, gravada.codigo, cidade, estado);
  // The new row joins the table in memory as the engine holds it; a row it
  // cannot compare leaves every later search to the statements.
  std::optional<std::u16string> chaveNaTabela;
  std::optional<std::u16string> beloHorizonteAntes;
  if (tabelaCidades_ && *tabelaCidades_) {
    TabelaCidades& t = **tabelaCidades_;
    if (cidadeGravada && estadoGravado && !gravada.nula) {
      chaveNaTabela = Chave(*cidadeGravada, *estadoGravado);
      GuardaMenor(t.codigos[*chaveNaTabela], gravada.codigo, t.codigosNumericos);
      if (*cidadeGravada == u"BELO HORIZONTE") {
        beloHorizonteAntes = t.menorBeloHorizonte;
        GuardaMenor(t.menorBeloHorizonte, gravada.codigo, t.codigosNumericos);
      }
    } else {
      tabelaCidades_->reset();
    }
  }
  EsqueceSeRecusada(LembraCidades ? chave : std::u16string(), chaveNaTabela, beloHorizonteAntes);
  return lembra(gravada.codigo);
}

TConversao::CidadeGravada TConversao::InsereCidade(const std::u16string& novo, const std::u16string& cidade,
                                                   const std::u16string& estado) {
  TIBQuery& q = *QAuxiliar;
  q.Close();
  // With the IBGE codes asked for, the city's municipality, when the IBGE
  // table knows exactly one of its name in its state; otherwise the column
  // is left as without them, and the report lists the city.
  municipios::CodigoIbge ibge;
  if (rodada_->opcoes.codigosIbge) ibge = municipios::TMunicipios::Tabela().Busca(estado, cidade);
  if (ibge.Encontrado()) {
    q.SQL().SetText(
        u" INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES (:CODCIDADE, :CIDADE, :ESTADO, "
        u":CODMUNICIPIO) RETURNING CODCIDADE, CIDADE, ESTADO ");
    q.ParamByName(u"CODMUNICIPIO").SetAsString(std::u16string(ibge.codigo));
  } else {
    q.SQL().SetText(
        u" INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES (:CODCIDADE, :CIDADE, :ESTADO) "
        u"RETURNING CODCIDADE, CIDADE, ESTADO ");
  }
  q.ParamByName(u"CODCIDADE").SetAsString(novo);
  q.ParamByName(u"CIDADE").SetAsString(cidade);
  q.ParamByName(u"ESTADO").SetAsString(estado);
  q.Open();
  CidadeGravada gravada{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                        q.Fields(1).IsNull() || q.Fields(2).IsNull()};
  q.Close();
  return gravada;
}

std::u16string TConversao::OutraComOMesmoNome(const CidadeGravada& gravada) {
  TIBQuery& q = *QAuxiliar;
  q.Close();
  q.SQL().SetText(TValoresDoComando::TextoComLiterais(q, [&](TValoresDoComando& V) {
    return u" SELECT CODCIDADE FROM CIDADES WHERE CIDADE = " + V.Texto(gravada.cidade) + u" AND ESTADO = " +
           V.Texto(gravada.estado) + u" AND CODCIDADE <> " + V.Texto(gravada.codigo) + u" ORDER BY CODCIDADE ";
  }));
  q.Open();
  std::u16string codigo = q.IsEmpty() ? std::u16string() : q.Fields(0).AsString();
  q.Close();
  return codigo;
}

bool TConversao::CidadesReescritas() {
  if (cidadesReescritas_) return *cidadesReescritas_;
  TIBQuery q;
  q.SetDatabase(cnBanco);
  q.SetTransaction(QAuxiliar->Transaction());
  // The database's own triggers: the engine's (CHECK constraints) write nothing.
  q.SQL().SetText(
      u"SELECT RDB$TRIGGER_TYPE FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'CIDADES' "
      u"AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
  q.Open();
  bool reescritas = false;
  for (; !q.Eof(); q.Next()) reescritas = reescritas || AntesDeIncluir(q.Fields(0).AsInteger());
  q.Close();
  cidadesReescritas_ = reescritas;
  return reescritas;
}

void TConversao::EsqueceSeRecusada(const std::u16string& chave, const std::optional<std::u16string>& chaveNaTabela,
                                   const std::optional<std::u16string>& beloHorizonteAntes) {
  // The row was created only because no row of its name and state was there,
  // so forgetting it leaves memory as it was before.
  rodada_->AoRecusarALinha([this, chave, chaveNaTabela, beloHorizonteAntes] {
    if (!chave.empty()) cidadesConhecidas_.erase(chave);
    if (!tabelaCidades_ || !*tabelaCidades_) return;
    TabelaCidades& t = **tabelaCidades_;
    if (chaveNaTabela) t.codigos.erase(*chaveNaTabela);
    if (beloHorizonteAntes) t.menorBeloHorizonte = *beloHorizonteAntes;
  });
}

std::u16string TConversao::FGrupo(const std::u16string& Grupo) {
  return BuscaOuCria(*QAuxiliar, rodada_->relatorio, kGrupos, texto::UpperCase(Grupo));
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
  return BuscaOuCria(*QAuxiliar, rodada_->relatorio, kPaises, texto::Primeiros(texto::UpperCase(Pais), 60));
}

std::u16string TConversao::FClasCli(const std::u16string& ClasCli) {
  return BuscaOuCria(*QAuxiliar, rodada_->relatorio, kClassesCliente, texto::Primeiros(texto::UpperCase(ClasCli), 20));
}

std::u16string TConversao::FLocalProd(const std::u16string& LocalProd) {
  return BuscaOuCria(*QAuxiliar, rodada_->relatorio, kLocais, texto::Primeiros(texto::UpperCase(LocalProd), 20));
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
