/*
 * Implements the parameter, field and statement objects of the query layer. Each change to the SQL
 * text, or to SetParamCheck, calls TextoMudou, which unprepares and rebuilds params_ from the
 * text's markers, keeping values by name. Open and ExecSQL go through PreparaExecucao. That
 * connects and starts the transaction on demand, then takes a prepared Comando from the
 * connection's cache or builds one, then binds params_. Open makes one TField per output column,
 * and BuscaProxima fetches rows into linhas_ only as Next or Last needs them. Fields read the
 * current row's raw bytes through ValorAtual and ColunaDe, and Unprepare hands the statement back
 * to the connection's cache.
 */
#include "banco/IBQuery.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "banco/CacheDeComandos.h"
#include "banco/ColunaDoMarcador.h"
#include "banco/Comando.h"
#include "banco/ConjuntoDeCaracteres.h"
#include "banco/Datas.h"
#include "banco/IBDatabase.h"
#include "banco/IBErro.h"
#include "banco/IBTransaction.h"
#include "comum/CodePage.h"
#include "comum/Texto.h"
#include "comum/TrechoSql.h"

namespace {

// Replaces every parameter marker outside quoted text and comments by "?" and
// collects the markers' names in order.
std::u16string SubstituiMarcadores(const std::u16string& sql, std::vector<std::u16string>* nomes) {
  // The position is ignored. Each name is recorded only when nomes is given, so Prepara passes
  // null when it needs just the rewritten text.
  return sql::TrocaMarcadores(sql, [nomes](std::size_t, std::u16string_view nome) {
    if (nomes) nomes->emplace_back(nome);
    return std::u16string(u"?");
  });
}

template <typename T>
T Le(const std::string& bytes) {
  // v is zero-initialised and at most sizeof v bytes are copied, so a short or empty byte string
  // reads with its missing bytes as zero.
  T v{};
  std::memcpy(&v, bytes.data(), std::min(sizeof v, bytes.size()));
  return v;
}

// Writes valor times ten to the power escala. For -12345 at scale -2: digits "12345", integer
// "123", fraction "45", giving "-123" plus the separator plus "45". For 1500 at -2 the fraction
// "00" is trimmed, giving "15". For 7 at scale 2 the result is "700", and 0 stays "0".
std::u16string FormataEscalado(std::int64_t valor, int escala) {
  if (escala >= 0) {
    std::u16string s = texto::IntParaTexto(valor);
    if (valor != 0) s.append(static_cast<std::size_t>(escala), u'0');
    return s;
  }
  bool negativo = valor < 0;
  // Negating in unsigned arithmetic keeps the most negative int64 from overflowing.
  std::uint64_t absoluto = negativo ? 0 - static_cast<std::uint64_t>(valor) : static_cast<std::uint64_t>(valor);
  std::string digitos = std::to_string(absoluto);
  auto casas = static_cast<std::size_t>(-escala);
  // Pads so at least one integer digit remains. For 5 at scale -3, "5" becomes "0005", which
  // splits into "0" and "005".
  if (digitos.size() <= casas) digitos.insert(0, casas - digitos.size() + 1, '0');
  std::string inteira = digitos.substr(0, digitos.size() - casas);
  std::string fracao = digitos.substr(digitos.size() - casas);
  while (!fracao.empty() && fracao.back() == '0') fracao.pop_back();
  std::u16string s = negativo ? u"-" : u"";
  s += texto::DeUtf8(inteira);
  if (!fracao.empty()) {
    s.push_back(regional::SeparadorDecimal);
    s += texto::DeUtf8(fracao);
  }
  return s;
}

// A character for a message: itself in quotes, when it can be shown, and its
// code point.
std::u16string CaractereNaMensagem(char32_t c) {
  char b[16];
  std::snprintf(b, sizeof b, "U+%04X", static_cast<unsigned>(c));
  const std::u16string codigo = texto::DeUtf8(b);
  // Control characters, lone surrogate values and code points beyond Unicode are given by their
  // code point alone.
  if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return codigo;
  std::u16string mostrado;
  // Code points above the BMP become a UTF-16 pair. For U+1F600, 0xF600 >> 10 is 0x3D, giving
  // 0xD83D, and 0xF600 & 0x3FF is 0x200, giving 0xDE00.
  if (c >= 0x10000) {
    mostrado.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    mostrado.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  } else {
    mostrado.push_back(static_cast<char16_t>(c));
  }
  return u"\"" + mostrado + u"\" (" + codigo + u")";
}

// Two uppercase digits per byte, high nibble first: byte 0xC3 gives "C3".
std::u16string Hexadecimal(std::string_view bytes) {
  static const char16_t digitos[] = u"0123456789ABCDEF";
  std::u16string s;
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    s += digitos[u >> 4];
    s += digitos[u & 0xF];
  }
  return s;
}

// Bytes of a column that are no text of its set.
std::u16string MensagemBytesInvalidos(const std::u16string& campo, const banco::BytesInvalidos& e,
                                      std::string_view bytes) {
  const std::u16string nome = banco::NomeDoConjunto(e.conjunto);
  // A set the conversion cannot read at all is reported as such, with no bytes shown.
  if (!banco::ConjuntoConvertido(e.conjunto)) {
    return u"A coluna " + campo + u" declara o conjunto de caracteres " + nome + u", que a conversão não lê";
  }
  std::u16string mostrados;
  // Shows at most four bytes starting at the failing one; the position is then reported counting
  // from 1.
  for (std::size_t i = e.posicao; i < bytes.size() && i < e.posicao + 4; ++i) {
    mostrados += (mostrados.empty() ? u"" : u" ") + Hexadecimal(bytes.substr(i, 1));
  }
  return u"O valor da coluna " + campo + u" não é " + nome + u" válido (bytes " + mostrados + u" na posição " +
         texto::IntParaTexto(static_cast<std::int64_t>(e.posicao + 1)) + u")";
}

}  // namespace

bool ValorLigadoRecusado(const EIBError& erro) {
  // The server's own wording of it: "Dynamic SQL Error", SQL error code -303.
  return erro.IBErrorCode() == isc_dsql_error && erro.SQLCode() == -303;
}

// ---- TParam ----

void TParam::SetAsString(const std::u16string& valor) {
  tipo_ = Tipo::Texto;
  texto_ = valor;
}

void TParam::SetAsDate(const regional::DataHora& valor) {
  tipo_ = Tipo::Data;
  data_ = valor;
}

void TParam::SetAsLiteral(const std::u16string& valor) {
  tipo_ = Tipo::Literal;
  texto_ = valor;
}

// Copies kind, text and date, but not nome_.
void TParam::AssignValue(const TParam& outro) {
  tipo_ = outro.tipo_;
  texto_ = outro.texto_;
  data_ = outro.data_;
}

void TParam::Clear() {
  tipo_ = Tipo::Nenhum;
  texto_.clear();
}

// A parameter with no value also gives empty text here, so only IsNull tells it from an empty
// Texto value.
std::u16string TParam::AsString() const {
  switch (tipo_) {
    case Tipo::Texto:
    case Tipo::Literal:
      return texto_;
    case Tipo::Data:
      return regional::FormataDataHora(data_);
    default:
      return {};
  }
}

// ---- TField ----

bool TField::IsNull() const { return query_->ValorAtual(indice_).nulo; }

std::u16string TField::AsString() const {
  const auto& valor = query_->ValorAtual(indice_);
  if (valor.nulo) return {};
  const banco::Coluna& c = query_->ColunaDe(indice_);
  const std::string& b = valor.bytes;
  // Decodes by the set the subtype names, and turns undecodable bytes into an EIBValorRecusado
  // naming this field.
  auto texto = [&](std::string_view bytes, int subtipo) {
    try {
      return banco::DoConjunto(bytes, banco::ConjuntoDoSubtipo(subtipo));
    } catch (const banco::BytesInvalidos& e) {
      throw EIBValorRecusado(MensagemBytesInvalidos(nome_, e, bytes));
    }
  };
  switch (c.tipo) {
    case SQL_TEXT: {
      // CHAR values come space-padded to the column width: "AB  " reads as "AB".
      std::size_t fim = b.size();
      while (fim > 0 && b[fim - 1] == ' ') --fim;
      return texto(std::string_view(b).substr(0, fim), c.subtipo);
    }
    case SQL_VARYING:
      return texto(b, c.subtipo);
    case SQL_BLOB:
      // A text blob's set is in its scale.
      return c.subtipo == isc_blob_text ? texto(b, c.escala) : codepage::DeAnsi(b);
    case SQL_SHORT:
      return FormataEscalado(Le<std::int16_t>(b), c.escala);
    case SQL_LONG:
      return FormataEscalado(Le<std::int32_t>(b), c.escala);
    case SQL_INT64:
      return FormataEscalado(Le<std::int64_t>(b), c.escala);
    case SQL_FLOAT:
      return regional::FormataReal(Le<float>(b));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return regional::FormataReal(Le<double>(b));
    case SQL_TYPE_DATE:
      return regional::FormataDataCurta(banco::DecodificaData(Le<ISC_DATE>(b)));
    case SQL_TYPE_TIME: {
      regional::DataHora d;
      banco::DecodificaHora(Le<ISC_TIME>(b), d);
      return regional::FormataHoraLonga(d);
    }
    case SQL_TIMESTAMP: {
      auto ts = Le<ISC_TIMESTAMP>(b);
      regional::DataHora d = banco::DecodificaData(ts.timestamp_date);
      banco::DecodificaHora(ts.timestamp_time, d);
      return regional::FormataDataHora(d);
    }
#ifdef SQL_BOOLEAN
    case SQL_BOOLEAN:
      // An empty value or a zero first byte reads as False; any other byte reads as True.
      return b.empty() || b[0] == 0 ? u"False" : u"True";
#endif
    default:
      // Any other type is read as code-page text.
      return codepage::DeAnsi(b);
  }
}

std::int32_t TField::AsInteger() const {
  const auto& valor = query_->ValorAtual(indice_);
  const banco::Coluna& c = query_->ColunaDe(indice_);
  // Applies the column's scale and rounds half away from zero. Stored 12345 at scale -2 is 123.45
  // and gives 123; 12350 is 123.5 and gives 124.
  auto escalado = [&](std::int64_t v) -> std::int32_t {
    double d = static_cast<double>(v) * std::pow(10.0, c.escala);
    return static_cast<std::int32_t>(std::llround(d));
  };
  switch (c.tipo) {
    case SQL_SHORT:
      return valor.nulo ? 0 : escalado(Le<std::int16_t>(valor.bytes));
    case SQL_LONG:
      return valor.nulo ? 0 : escalado(Le<std::int32_t>(valor.bytes));
    case SQL_INT64:
      return valor.nulo ? 0 : escalado(Le<std::int64_t>(valor.bytes));
    case SQL_FLOAT:
      return valor.nulo ? 0 : static_cast<std::int32_t>(std::lround(Le<float>(valor.bytes)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return valor.nulo ? 0 : static_cast<std::int32_t>(std::llround(Le<double>(valor.bytes)));
    default: {
      // Other column types go through AsString and must parse as a decimal integer.
      std::u16string t = AsString();
      std::int32_t n = 0;
      if (!texto::LeInteiro(t, n)) throw EIBClientError(u"''" + t + u"'' is not a valid integer value");
      return n;
    }
  }
}

// ---- TIBQuery ----

TIBQuery::TIBQuery() {
  // Every edit of the text list reaches TextoMudou, so no stale statement or parameter list can
  // survive it.
  sql_.AoMudar = [this] { TextoMudou(); };
}

TIBQuery::~TIBQuery() {
  // Close is guarded because a destructor must not throw. The object is then taken off its owners'
  // lists so they never call back into it.
  try {
    Close();
  } catch (...) {
  }
  Unprepare();
  if (database_) database_->queries_.Retira(this);
  if (transaction_) transaction_->queries_.Retira(this);
}

void TIBQuery::SetDatabase(TIBDatabase* banco) {
  if (banco == database_) return;
  // The statement was prepared against the old connection, so it is released first.
  Unprepare();
  banco::TrocaDono(this, database_, banco, &TIBDatabase::queries_);
  // Adopts the connection's default transaction only when none is bound yet.
  if (database_ && !transaction_ && database_->DefaultTransaction()) SetTransaction(database_->DefaultTransaction());
}

void TIBQuery::SetTransaction(TIBTransaction* transacao) {
  if (transacao == transaction_) return;
  // The prepared statement belongs to the old transaction's handle, so it goes before the switch.
  Unprepare();
  banco::TrocaDono(this, transaction_, transacao, &TIBTransaction::queries_);
}

void TIBQuery::DesligaDoBanco() {
  // Unprepare runs while database_ is still set, so the statement can still be handed back to the
  // cache.
  Unprepare();
  database_ = nullptr;
}

void TIBQuery::DesligaDaTransacao() {
  Unprepare();
  transaction_ = nullptr;
}

void TIBQuery::SetParamCheck(bool valor) {
  if (valor == paramCheck_) return;
  paramCheck_ = valor;
  // Turning checking on or off changes what the markers mean, so the text is read again.
  TextoMudou();
}

void TIBQuery::TextoMudou() {
  Unprepare();
  if (!paramCheck_) {
    // With checking off, Prepara sizes params_ later from the server's description of the inputs.
    params_.clear();
    return;
  }
  std::vector<std::u16string> nomes;
  SubstituiMarcadores(sql_.Text(), &nomes);
  std::vector<TParam> novos;
  novos.reserve(nomes.size());
  // There is one TParam per marker occurrence, so a name used twice gives two entries. Each entry
  // takes the old value of the same name regardless of case, and ParamByName reaches only the
  // first of them.
  for (const auto& nome : nomes) {
    TParam p(nome);
    for (const auto& antigo : params_) {
      if (texto::IgualSemCaixa(antigo.Name(), nome)) {
        // The value carries over; the name is the new text's.
        p = antigo;
        p.nome_ = nome;
        break;
      }
    }
    novos.push_back(std::move(p));
  }
  params_ = std::move(novos);
}

TParam& TIBQuery::ParamByName(std::u16string_view nome) {
  for (auto& p : params_) {
    if (texto::IgualSemCaixa(p.Name(), nome)) return p;
  }
  throw EIBClientError(u"Parameter '" + std::u16string(nome) + u"' not found");
}

void TIBQuery::Unprepare() {
  // The fields read the prepared statement's columns: no field may outlive it.
  Close();
  // The connection keeps the statement for the next object that runs its text.
  if (comando_ && database_ && database_->Connected() && transaction_) {
    database_->comandos_->Guarda(std::move(textoPreparado_), transaction_, std::move(comando_));
  }
  comando_.reset();
  textoPreparado_.clear();
}

void TIBQuery::UnprepareTodas(const banco::ListaObjetos<TIBQuery>& queries) {
  // Works on a copy of the list rather than the list itself.
  for (auto* q : queries.Copia()) q->Unprepare();
}

void TIBQuery::Prepara() {
  // Already prepared: TextoMudou and Unprepare clear comando_, so a changed text always prepares
  // again.
  if (comando_) return;
  // With checking on, the ":NAME" markers become "?"; with checking off, the text goes as written.
  std::u16string texto = paramCheck_ ? SubstituiMarcadores(sql_.Text(), nullptr) : sql_.Text();
  // A right-trimmed text shorter than two characters, such as "x ", is refused.
  if (texto::TrimDireita(texto).size() < 2) throw EIBClientError(u"Empty SQL Statement");
  std::string ansi = codepage::ParaAnsi(texto);
  // Reuses a statement cached for the same code-page text and transaction; otherwise a new one is
  // prepared with the connection's dialect.
  comando_ = database_->comandos_->Toma(ansi, transaction_);
  if (!comando_) {
    comando_ =
        std::make_unique<banco::Comando>(&database_->handle_, &transaction_->handle_, ansi, database_->SQLDialect());
  }
  textoPreparado_ = std::move(ansi);
  // Existing entries are kept; the added entries are unnamed and NULL, one for each input the
  // server describes.
  if (!paramCheck_) params_.resize(comando_->Entradas().size(), TParam(u""));
}

void TIBQuery::PreparaSemVincular(bool paraAbrir) {
  // Open passes true and skips this check; Prepara's length check still applies.
  if (!paraAbrir && sql_.Count() == 0) throw EIBClientError(u"Empty SQL Statement");
  if (!database_) throw EIBClientError(u"Database not assigned");
  if (!transaction_) throw EIBClientError(u"Transaction not assigned");
  try {
    // Connects and starts the transaction only if needed; an error then gets the connection's
    // name.
    if (!database_->Connected()) database_->SetConnected(true);
    if (!transaction_->Active()) transaction_->StartTransaction();
    Prepara();
  } catch (EIBError& e) {
    AnotaConexao(e);
    throw;
  }
}

void TIBQuery::RecusaTexto(int marcador, int conjunto, char32_t caractere) const {
  // Names the column from where the marker stands in the text, falling back to the parameter's
  // name.
  std::u16string coluna = banco::ColunaDoMarcador(sql_.Text(), marcador);
  if (coluna.empty() && marcador >= 0 && static_cast<std::size_t>(marcador) < params_.size()) {
    coluna = u"do parâmetro " + params_[static_cast<std::size_t>(marcador)].Name();
  }
  const std::u16string nome = banco::NomeDoConjunto(conjunto);
  // A zero character means the set itself cannot be written by the conversion, not that one
  // character failed.
  if (caractere == 0) {
    throw EIBValorRecusado(u"A coluna " + coluna + u" declara o conjunto de caracteres " + nome +
                           u", que a conversão não grava");
  }
  throw EIBValorRecusado(u"A coluna " + coluna + u" (conjunto de caracteres " + nome + u") não comporta o caractere " +
                         CaractereNaMensagem(caractere));
}

std::vector<std::u16string> TIBQuery::ParamsComoLiterais() {
  PreparaSemVincular(true);
  const auto& entradas = comando_->Entradas();
  std::vector<std::u16string> literais;
  // Stops at the shorter of the parameter list and the server's inputs.
  for (std::size_t i = 0; i < params_.size() && i < entradas.size(); ++i) {
    const TParam& p = params_[i];
    if (p.IsNull()) {
      literais.push_back(u"NULL");
      continue;
    }
    const std::u16string valor = p.AsString();
    const banco::Coluna& c = entradas[i];
    int conjunto = banco::conjunto::kNone;
    // Text columns take their set from the subtype and text blobs from the scale; other types use
    // kNone.
    if (c.tipo == SQL_TEXT || c.tipo == SQL_VARYING) conjunto = banco::ConjuntoDoSubtipo(c.subtipo);
    if (c.tipo == SQL_BLOB && c.subtipo == isc_blob_text) conjunto = banco::ConjuntoDoSubtipo(c.escala);
    std::string bytes;
    try {
      bytes = banco::ParaConjunto(valor, conjunto);
    } catch (const banco::ForaDoConjunto& e) {
      // RecusaTexto never returns, so bytes is always filled past this block.
      RecusaTexto(static_cast<int>(i), e.conjunto, e.caractere);
    }
    bool ascii = true;
    for (char16_t ch : valor) ascii = ascii && ch < 0x80;
    // A non-ASCII value for a UTF-8 set goes as hexadecimal: "é" encodes as bytes C3 A9 and is
    // written x'C3A9' after the set's introducer.
    if (banco::EhUtf8(conjunto) && !ascii) {
      literais.push_back(u"_" + banco::NomeDoConjunto(conjunto) + u" x'" + Hexadecimal(bytes) + u"'");
      continue;
    }
    // Quotes are doubled: O'Brien becomes 'O''Brien'.
    std::u16string citado = u"'";
    for (char16_t ch : valor) {
      citado.push_back(ch);
      if (ch == u'\'') citado.push_back(ch);
    }
    literais.push_back(citado + u"'");
  }
  return literais;
}

void TIBQuery::AnotaComando(EIBError& erro) const {
  std::vector<std::u16string> valores;
  valores.reserve(params_.size());
  // NULL values are recorded as empty text.
  for (const TParam& p : params_) valores.push_back(p.IsNull() ? std::u16string() : p.AsString());
  erro.SetComando(sql_.Text(), std::move(valores));
  AnotaConexao(erro);
}

void TIBQuery::AnotaConexao(EIBError& erro) const {
  // A connection name already on the error is kept.
  if (database_ && erro.Banco().empty()) erro.SetBanco(database_->DatabaseName());
}

void TIBQuery::PreparaExecucao(bool paraAbrir) {
  PreparaSemVincular(paraAbrir);
  try {
    // A character outside its column's set is reported with the column's name. A refused value
    // with a known marker gets its column attached before it is rethrown.
    comando_->Vincula(params_, database_->SQLDialect());
  } catch (const banco::ForaDoConjunto& e) {
    RecusaTexto(e.marcador, e.conjunto, e.caractere);
  } catch (EIBValorRecusado& e) {
    if (e.Marcador() >= 0) e.SetColuna(banco::ColunaDoMarcador(sql_.Text(), e.Marcador()));
    throw;
  }
}

const std::vector<banco::Coluna>& TIBQuery::MarcadoresDescritos() {
  PreparaSemVincular(false);
  return comando_->Entradas();
}

void TIBQuery::ExecSQL() {
  if (aberto_) throw EIBClientError(u"Cannot perform this operation on an open dataset");
  PreparaExecucao(false);
  // The statement's kind is known only once it is prepared, so this check follows preparing and
  // binding.
  if (comando_->EhSelect()) throw EIBClientError(u"use Open for a Select Statement");
  try {
    comando_->Executa(&transaction_->handle_, database_->SQLDialect(), database_->AvisoDeEspera());
  } catch (EIBError& e) {
    AnotaComando(e);
    throw;
  }
  // The statement ended the transaction (a COMMIT text). Zeroing the handle makes the transaction
  // read as not active.
  if (comando_->EncerraTransacao()) {
    // The client library clears the handle itself; guard against one that does not.
    transaction_->handle_ = 0;
  }
}

void TIBQuery::Open() {
  // An open object is not run again.
  if (aberto_) return;
  PreparaExecucao(true);
  try {
    comando_->Executa(&transaction_->handle_, database_->SQLDialect(), database_->AvisoDeEspera());
  } catch (EIBError& e) {
    AnotaComando(e);
    throw;
  }
  // A statement with neither a cursor nor a returned row has run; the object stays closed and has
  // no fields.
  if (!comando_->EhSelect() && !comando_->DevolveUmaLinha()) return;
  campos_.clear();
  const auto& saidas = comando_->Saidas();
  for (std::size_t i = 0; i < saidas.size(); ++i) {
    // Each field keeps its output index and a pointer to this object; Close destroys them all.
    campos_.push_back(std::make_unique<TField>(*this, static_cast<int>(i), saidas[i].nome));
  }
  aberto_ = true;
  fimDoCursor_ = false;
  linhas_.clear();
  atual_ = -1;
  if (comando_->DevolveUmaLinha()) {
    // Its one row came back as it ran: there is no cursor to fetch from.
    linhas_.emplace_back();
    try {
      comando_->LinhaDevolvida(&database_->handle_, &transaction_->handle_, linhas_.back());
    } catch (EIBError& e) {
      AnotaConexao(e);
      throw;
    }
    fimDoCursor_ = true;
  } else {
    // Fetches only the first row; Next and Last fetch the rest as needed.
    BuscaProxima();
  }
  // The object stands on row 0, or is at Eof when the result is empty.
  atual_ = linhas_.empty() ? -1 : 0;
  eof_ = linhas_.empty();
}

void TIBQuery::BuscaProxima() {
  if (fimDoCursor_) return;
  std::vector<banco::ValorBruto> linha;
  bool achou = false;
  try {
    achou = comando_->Busca(&database_->handle_, &transaction_->handle_, database_->SQLDialect(), linha);
  } catch (EIBError& e) {
    // The cursor is gone: the object closes with it, so no read finds stale rows.
    AnotaConexao(e);
    Close();
    throw;
  } catch (...) {
    Close();
    throw;
  }
  // With no row left, the server cursor is closed at once, and fimDoCursor_ stops any further
  // Busca.
  if (!achou) {
    fimDoCursor_ = true;
    comando_->FechaCursor();
    return;
  }
  // One way only: of the rows before it, only the current one is kept.
  if (uniDirecional_ && linhas_.size() > 1) {
    // With rows [r5, r6] and atual_ 1, r5 is dropped and atual_ becomes 0. Pushing r7 gives [r6,
    // r7], and Next then moves to 1, so at most two rows are held.
    linhas_.erase(linhas_.begin(), linhas_.begin() + (static_cast<std::ptrdiff_t>(linhas_.size()) - 1));
    atual_ = 0;
  }
  linhas_.push_back(std::move(linha));
}

void TIBQuery::Close() {
  // Unprepare and the destructor call this on objects that may already be closed.
  if (!aberto_) return;
  aberto_ = false;
  if (comando_) comando_->FechaCursor();
  linhas_.clear();
  // Releases the storage of a large result, not only its rows.
  linhas_.shrink_to_fit();
  // Field pointers from FindField or Fields are no longer valid after this.
  campos_.clear();
  atual_ = -1;
  eof_ = true;
}

bool TIBQuery::IsEmpty() const { return linhas_.empty(); }

void TIBQuery::VerificaAberto() const {
  if (!aberto_) throw EIBClientError(u"Cannot perform this operation on a closed dataset");
}

void TIBQuery::First() {
  VerificaAberto();
  // Nothing is fetched again: this goes back to the first cached row, which in one-way mode is not
  // the result's first.
  atual_ = linhas_.empty() ? -1 : 0;
  eof_ = linhas_.empty();
}

void TIBQuery::Next() {
  VerificaAberto();
  if (eof_) return;
  // At the last cached row, one more row is fetched. If none arrives, the position stays and Eof
  // is set.
  if (static_cast<std::size_t>(atual_ + 1) >= linhas_.size()) BuscaProxima();
  if (static_cast<std::size_t>(atual_ + 1) < linhas_.size()) {
    ++atual_;
  } else {
    eof_ = true;
  }
}

void TIBQuery::Last() {
  VerificaAberto();
  while (!fimDoCursor_) BuscaProxima();
  atual_ = static_cast<int>(linhas_.size()) - 1;
  eof_ = linhas_.empty();
}

TField* TIBQuery::FindField(std::u16string_view nome) {
  for (auto& c : campos_) {
    if (texto::IgualSemCaixa(c->FieldName(), nome)) return c.get();
  }
  return nullptr;
}

TField& TIBQuery::FieldByName(std::u16string_view nome) {
  if (TField* f = FindField(nome)) return *f;
  throw EIBClientError(u"Field '" + std::u16string(nome) + u"' not found");
}

const TIBQuery::Valor& TIBQuery::ValorAtual(int indice) const {
  // The shared NULL value is returned when the object is closed, there is no current row or the
  // index is out of range, so every field then reads as NULL.
  static const Valor nulo;
  if (!aberto_ || atual_ < 0 || static_cast<std::size_t>(atual_) >= linhas_.size()) return nulo;
  const Linha& l = linhas_[static_cast<std::size_t>(atual_)];
  if (indice < 0 || static_cast<std::size_t>(indice) >= l.size()) return nulo;
  return l[static_cast<std::size_t>(indice)];
}

const banco::Coluna& TIBQuery::ColunaDe(int indice) const {
  // comando_ must be prepared; an index outside the output columns throws std::out_of_range.
  return comando_->Saidas().at(static_cast<std::size_t>(indice));
}
