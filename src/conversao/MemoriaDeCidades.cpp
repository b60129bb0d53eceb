#include "conversao/MemoriaDeCidades.h"

#include "comum/CodePage.h"
#include "comum/Texto.h"
#include "conversao/AvisosDeQualidade.h"
#include "conversao/ComandoDaLinha.h"
#include "conversao/LoteDeGravacao.h"
#include "conversao/Municipios.h"
#include "conversao/Relatorio.h"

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

// A code of decimal digits ("-" before a negative one) as a number.
std::optional<std::int64_t> Numero(const std::u16string& codigo) {
  const std::u16string t = texto::Trim(codigo);
  const bool negativo = !t.empty() && t[0] == u'-';
  const std::size_t inicio = negativo ? 1 : 0;
  if (t.size() == inicio || t.size() - inicio > 18) return std::nullopt;
  std::int64_t n = 0;
  for (std::size_t i = inicio; i < t.size(); ++i) {
    if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
    n = n * 10 + (t[i] - u'0');
  }
  return negativo ? -n : n;
}

}  // namespace

void TMemoriaDeCidades::AntesDoBanco() {
  if (lote_) lote_->EnviaOQueGuarda();
}

const TMemoriaDeCidades::Catalogo& TMemoriaDeCidades::LeCatalogo() {
  if (catalogo_) return *catalogo_;
  Catalogo c;
  TIBQuery q;
  q.SetDatabase(q_.Database());
  q.SetTransaction(q_.Transaction());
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
  for (; !q.Eof(); q.Next()) {
    if (texto::Trim(q.Fields(0).AsString()) == u"CODCIDADE") {
      c.codigosNumericos = TipoNumerico(q.Fields(3).AsInteger());
      continue;
    }
    if (q.Fields(1).IsNull()) continue;
    const std::int32_t conjunto = q.Fields(1).AsInteger();
    if ((conjunto == 0 || conjunto == 53) && q.Fields(2).AsInteger() == 0) ++comparaveis;
  }
  q.Close();
  c.comparaveis = comparaveis == 2;
  // The database's own triggers: the engine's (CHECK constraints) write nothing.
  q.SQL().SetText(
      u"SELECT RDB$TRIGGER_TYPE FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'CIDADES' "
      u"AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
  q.Open();
  for (; !q.Eof(); q.Next()) c.reescritas = c.reescritas || AntesDeIncluir(q.Fields(0).AsInteger());
  q.Close();
  catalogo_ = c;
  return *catalogo_;
}

const std::optional<TMemoriaDeCidades::TabelaCidades>& TMemoriaDeCidades::TabelaDeCidades() {
  if (tabela_) return *tabela_;
  tabela_.emplace();
  const Catalogo& c = LeCatalogo();
  if (!c.comparaveis) return *tabela_;

  // Of several rows with the same name and state, the lowest code answers,
  // as the search's ORDER BY gives it, whatever order the rows are stored in.
  TabelaCidades t;
  TIBQuery q;
  q.SetDatabase(q_.Database());
  q.SetTransaction(q_.Transaction());
  q.SQL().SetText(u"SELECT CODCIDADE, CIDADE, ESTADO FROM CIDADES");
  q.SetUniDirectional(true);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    if (q.Fields(1).IsNull()) continue;
    const std::optional<std::u16string> cidade = FormaNoMotor(q.Fields(1).AsString());
    if (!cidade) continue;
    const std::u16string codigo = q.Fields(0).AsString();
    if (*cidade == u"BELO HORIZONTE") GuardaMenor(t.menorBeloHorizonte, codigo, c.codigosNumericos);
    if (q.Fields(2).IsNull()) continue;
    if (const auto estado = FormaNoMotor(q.Fields(2).AsString())) {
      GuardaMenor(t.codigos[Chave(*cidade, *estado)], codigo, c.codigosNumericos);
    }
  }
  q.Close();
  *tabela_ = std::move(t);
  return *tabela_;
}

std::u16string TMemoriaDeCidades::ProximoCodigo() {
  if (!maior_ || (!maior_->codigo.empty() && !maior_->numero)) {
    // Read once; again only after a code that is not a number was stored,
    // so that the highest code fails as it is read.
    q_.Close();
    q_.SQL().SetText(u" SELECT MAX(CODCIDADE) AS CODCIDADE FROM CIDADES ");
    q_.Open();
    Maior m;
    m.codigo = q_.FieldByName(u"CODCIDADE").AsString();
    // Widened so that the largest code still counts one further; a highest
    // code that is not a number fails.
    if (!m.codigo.empty()) m.numero = q_.FieldByName(u"CODCIDADE").AsInteger();
    maior_ = std::move(m);
  }
  if (maior_->codigo.empty()) return u"00001";
  return texto::StrZero(texto::IntParaTexto(*maior_->numero + 1), 5);
}

void TMemoriaDeCidades::Segue(const std::u16string& codigo) {
  if (!maior_) return;
  if (!maior_->codigo.empty() && !VemAntes(maior_->codigo, codigo, LeCatalogo().codigosNumericos)) return;
  maior_ = Maior{codigo, Numero(codigo)};
}

std::u16string TMemoriaDeCidades::Codigo(const std::u16string& Cidade, const std::u16string& Estado) {
  TIBQuery& q = q_;
  const std::u16string cidade = texto::UpperCase(Cidade);
  const std::u16string estado = texto::UpperCase(Estado);
  // The same search text always gets the same answer while this object
  // lives: a row found stays the lowest code of its name, since rows are only
  // added for names not found. The Belo Horizonte stand-in is not kept: a
  // Belo Horizonte created later in the client's state takes its place.
  const std::u16string chave = cidade + u'\0' + estado;
  if (auto achada = conhecidas_.find(chave); achada != conhecidas_.end()) return achada->second;
  auto lembra = [&](const std::u16string& codigo) {
    conhecidas_.emplace(chave, codigo);
    return codigo;
  };

  // The table in memory answers when both texts are ones it can compare.
  const std::optional<std::u16string> cidadeNoMotor = FormaNoMotor(cidade);
  const std::optional<std::u16string> estadoNoMotor = FormaNoMotor(estado);
  const bool comTabela = cidadeNoMotor && estadoNoMotor;
  // The table is read (once) after the rows the writer holds are sent, as
  // every statement of the lookup is.
  if (comTabela && !tabela_) AntesDoBanco();
  const TabelaCidades* tabela = nullptr;
  if (comTabela && TabelaDeCidades()) tabela = &*TabelaDeCidades();

  if (tabela) {
    auto achada = tabela->codigos.find(Chave(*cidadeNoMotor, *estadoNoMotor));
    if (achada != tabela->codigos.end()) return lembra(achada->second);
  } else {
    AntesDoBanco();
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

  // The city is created: the writer sends the rows it holds first and marks
  // where the current row starts, so the city is the row's first statement
  // and undoing the row undoes it.
  AntesDoBanco();
  const std::u16string novo = ProximoCodigo();
  const Maior maiorAntes = *maior_;
  // A trigger of CIDADES may store the row otherwise than it was sent (its
  // name upper-cased, its accents or blanks taken away): the row is read back
  // as stored, and when a row of that stored name and state was there
  // already, the insert is undone and that row answers, so that each stored
  // name has one city.
  const bool reescritas = LeCatalogo().reescritas;
  TIBQuery ponto;
  ponto.SetDatabase(q.Database());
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
    if (tabela_ && *tabela_ && cidadeGravada && estadoGravado) {
      const auto achada = (**tabela_).codigos.find(Chave(*cidadeGravada, *estadoGravado));
      if (achada != (**tabela_).codigos.end()) outra = achada->second;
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
  Segue(gravada.codigo);
  rodada_.Conta(eventos::ReferenciaCriada{u"CIDADES", gravada.codigo, gravada.cidade, gravada.estado});
  if (rodada_.opcoes.codigosIbge) {
    qualidade::AvisosDaLinha avisos;
    qualidade::CidadeSemIbge(avisos, gravada.codigo, cidade, estado);
    rodada_.ContaAvisos(avisos);
  }
  // The new row joins the table in memory as the engine holds it; a row it
  // cannot compare leaves every later search to the statements.
  std::optional<std::u16string> chaveNaTabela;
  std::optional<std::u16string> beloHorizonteAntes;
  if (tabela_ && *tabela_) {
    TabelaCidades& t = **tabela_;
    if (cidadeGravada && estadoGravado && !gravada.nula) {
      const bool numericos = LeCatalogo().codigosNumericos;
      chaveNaTabela = Chave(*cidadeGravada, *estadoGravado);
      GuardaMenor(t.codigos[*chaveNaTabela], gravada.codigo, numericos);
      if (*cidadeGravada == u"BELO HORIZONTE") {
        beloHorizonteAntes = t.menorBeloHorizonte;
        GuardaMenor(t.menorBeloHorizonte, gravada.codigo, numericos);
      }
    } else {
      tabela_->reset();
    }
  }
  EsqueceSeRecusada(chave, chaveNaTabela, beloHorizonteAntes, maiorAntes);
  return lembra(gravada.codigo);
}

TMemoriaDeCidades::CidadeGravada TMemoriaDeCidades::InsereCidade(const std::u16string& novo,
                                                                 const std::u16string& cidade,
                                                                 const std::u16string& estado) {
  TIBQuery& q = q_;
  q.Close();
  // With the IBGE codes asked for, the city's municipality, when the IBGE
  // table knows exactly one of its name in its state; otherwise the column
  // is left as without them, and the report lists the city.
  municipios::CodigoIbge ibge;
  if (rodada_.opcoes.codigosIbge) ibge = municipios::TMunicipios::Tabela().Busca(estado, cidade);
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

std::u16string TMemoriaDeCidades::OutraComOMesmoNome(const CidadeGravada& gravada) {
  TIBQuery& q = q_;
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

void TMemoriaDeCidades::EsqueceSeRecusada(const std::u16string& chave,
                                          const std::optional<std::u16string>& chaveNaTabela,
                                          const std::optional<std::u16string>& beloHorizonteAntes,
                                          const Maior& maiorAntes) {
  // The row was created only because no row of its name and state was there,
  // so forgetting it leaves memory as it was before; its code is free again.
  rodada_.AoRecusarALinha([this, chave, chaveNaTabela, beloHorizonteAntes, maiorAntes] {
    conhecidas_.erase(chave);
    maior_ = maiorAntes;
    if (!tabela_ || !*tabela_) return;
    TabelaCidades& t = **tabela_;
    if (chaveNaTabela) t.codigos.erase(*chaveNaTabela);
    if (beloHorizonteAntes) t.menorBeloHorizonte = *beloHorizonteAntes;
  });
}
