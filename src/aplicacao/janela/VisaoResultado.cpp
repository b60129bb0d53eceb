/*
 * Fills the result group box under the main window's options from one run's execucao::Resultado.
 * The constructor builds the controls once: a plain-text outcome label, a fixed three-row table of
 * per-table counts, four detail tabs made by the shared Tabela helper, and a report line whose two
 * buttons open the file or its folder through the replaceable AbreNoSistema. Mostra can be called
 * after each run; it sets every table's row count before writing, so no row of an earlier run
 * stays. It keeps the report's path in arquivo_, which the buttons read when clicked. Tables the
 * report counts as undone are kept out of the warning summary and the Avisos tab.
 */
#include "aplicacao/janela/VisaoResultado.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "aplicacao/nucleo/TextoRelatorio.h"
#include "comum/Texto.h"

namespace janela {

namespace {

// Builds the QString from the view's UTF-16 units and its explicit length, so the view need not
// end in a null.
QString Q(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }
QString N(std::int64_t n) { return QString::number(n); }

// Creates a read-only table with the given headers and no rows; the caller sets the row count
// later. Whole rows select and there are no row numbers. Rows are 18 pixels high, which the
// constructor's height arithmetic relies on. The last column stretches over the width left. Cells
// and header take the parent's font made non-bold.
QTableWidget* Tabela(QWidget* pai, const char* nome, const QStringList& colunas) {
  auto* t = new QTableWidget(0, static_cast<int>(colunas.size()), pai);
  t->setObjectName(QString::fromLatin1(nome));
  t->setHorizontalHeaderLabels(colunas);
  t->verticalHeader()->setVisible(false);
  t->verticalHeader()->setDefaultSectionSize(18);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setWordWrap(false);
  t->horizontalHeader()->setStretchLastSection(true);
  t->horizontalHeader()->setHighlightSections(false);
  QFont normal = pai->font();
  normal.setBold(false);
  t->setFont(normal);
  t->horizontalHeader()->setFont(normal);
  return t;
}

// Writes one row from column 0 onward; the row must already exist through setRowCount. A value
// that parses whole as a 64-bit integer is right-aligned, so "12" goes right while "12 CLIENTE" or
// "-" stays left.
void Poe(QTableWidget* t, int linha, const QStringList& valores) {
  for (int c = 0; c < valores.size(); ++c) {
    auto* item = new QTableWidgetItem(valores[c]);
    // Texts too long for their cell are read whole under the pointer.
    item->setToolTip(valores[c]);
    bool numero = false;
    valores[c].toLongLong(&numero);
    if (numero) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(linha, c, item);
  }
}

// What a table wrote, per destination table; a failure's undone rows are
// not in the destination and say so.
QString Gravadas(const relatorio::TRelatorio& r, const relatorio::Tabela& t) {
  QString s;
  // Joins each destination's count as "N NAME" with ", " between. For example, 10 rows in CLIENTE
  // and 10 in COMPCLIE give "10 CLIENTE, 10 COMPCLIE", in the order the gravadas container yields.
  for (const auto& [destino, n] : t.gravadas) s += (s.isEmpty() ? QString() : QStringLiteral(", ")) + N(n) + QLatin1Char(' ') + Q(destino);
  // Nothing written gives a plain "0", also for an undone table.
  if (s.isEmpty()) return QStringLiteral("0");
  // An undone table shows 0 and keeps what it had written in parentheses, e.g. "0 (desfeitas: 10
  // CLIENTE)".
  if (r.Desfeita(t)) return QStringLiteral("0 (desfeitas: ") + s + QLatin1Char(')');
  return s;
}

// Control characters of a legacy value would break its cell's line.
QString Visivel(const std::u16string& valor) {
  QString s = Q(valor);
  for (QChar& c : s)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QChar(0x2423);
  return s;
}

}  // namespace

// The first word is "Simulação" or "Conversão", after the report's simulation flag. Refusals are
// counted over all tables by TotalRecusadas; only a real conversion points to the Recusados tab.
// An interrupted or failed run adds textorelatorio::OQueFicou's account. NaoIniciada, and any
// value outside the cases listed, falls out of the switch to the closing sentence.
QString TextoDoDesfecho(const execucao::Resultado& resultado) {
  const relatorio::TRelatorio& r = resultado.relatorio;
  const QString simulacao = r.simulacao ? QStringLiteral("Simulação") : QStringLiteral("Conversão");
  const std::int64_t recusadas = r.TotalRecusadas();
  switch (resultado.desfecho) {
    case execucao::Desfecho::Concluida:
      return simulacao + QStringLiteral(" concluída com sucesso") +
             (r.simulacao ? QStringLiteral(": nada foi gravado no banco de dados Vestrel.") : QStringLiteral("."));
    case execucao::Desfecho::ConcluidaComRecusas:
      return simulacao + QStringLiteral(" concluída com ") + N(recusadas) +
             (r.simulacao ? QStringLiteral(" registros que o destino recusaria; nada foi gravado no banco de dados "
                                           "Vestrel.")
                          : QStringLiteral(" registros recusados pelo destino (veja a aba Recusados)."));
    case execucao::Desfecho::Interrompida:
      return simulacao + QStringLiteral(" interrompida. ") + Q(textorelatorio::OQueFicou(r));
    case execucao::Desfecho::Falhou:
      return simulacao + QStringLiteral(" com erro. ") + Q(textorelatorio::OQueFicou(r));
    case execucao::Desfecho::NaoIniciada:
      break;
  }
  return QStringLiteral("A conversão não começou: nada foi alterado.");
}

TVisaoResultado::TVisaoResultado(QWidget* pai) : QGroupBox(QStringLiteral("Resultado da última conversão"), pai) {
  setObjectName(QStringLiteral("gbxResultado"));
  // The default opens through QDesktopServices::openUrl. Both buttons call the member, not the
  // function, so replacing it changes what they do.
  AbreNoSistema = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  QFont normal = font();
  normal.setBold(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 14, 8, 6);
  layout->setSpacing(5);

  lblDesfecho = new QLabel(this);
  lblDesfecho->setObjectName(QStringLiteral("lblDesfecho"));
  // Plain text, so characters in a run's message are shown as typed and never read as markup.
  lblDesfecho->setTextFormat(Qt::PlainText);
  lblDesfecho->setWordWrap(true);
  layout->addWidget(lblDesfecho);

  tblTabelas = Tabela(this, "tblTabelas",
                      {QStringLiteral("Tabela"), QStringLiteral("Lidas"), QStringLiteral("Gravadas"),
                       QStringLiteral("Ignoradas"), QStringLiteral("Recusadas"), QStringLiteral("Criadas"),
                       QStringLiteral("Situação")});
  tblTabelas->setFont(normal);
  // Header items 5 and 6 are the "Criadas" and "Situação" columns named just above.
  tblTabelas->horizontalHeaderItem(5)->setToolTip(QStringLiteral("Cidades criadas pelas pesquisas da tabela"));
  tblTabelas->horizontalHeaderItem(6)->setToolTip(QStringLiteral("O que a tabela do banco de dados Vestrel tem agora"));
  // Three tables, always in sight: no scrolling.
  tblTabelas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tblTabelas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tblTabelas->horizontalHeader()->setFixedHeight(20);
  // The header's 20 pixels plus three 18-pixel rows plus the frame on both sides; with a 1-pixel
  // frame that is 20 + 54 + 2 = 76. With the scroll bars off, a fourth row would be cut off.
  tblTabelas->setFixedHeight(20 + 18 * 3 + 2 * tblTabelas->frameWidth());
  // Widths for the first six columns only; the seventh, Situação, takes the rest as the stretched
  // last section.
  const int larguras[] = {78, 44, 136, 64, 68, 50};
  for (int c = 0; c < 6; ++c) tblTabelas->setColumnWidth(c, larguras[c]);
  layout->addWidget(tblTabelas);

  abas = new QTabWidget(this);
  abas->setObjectName(QStringLiteral("abasResultado"));
  abas->setFont(normal);
  tblRecusados = Tabela(abas, "tblRecusados",
                        {QStringLiteral("Tabela"), QStringLiteral("Registro"), QStringLiteral("Código"),
                         QStringLiteral("Gravação em"), QStringLiteral("Motivo")});
  tblIgnorados = Tabela(abas, "tblIgnorados",
                        {QStringLiteral("Tabela"), QStringLiteral("Registro"), QStringLiteral("Código"),
                         QStringLiteral("Motivo")});
  tblCriadas = Tabela(abas, "tblCriadas",
                      {QStringLiteral("Tabela"), QStringLiteral("Em"), QStringLiteral("Código"),
                       QStringLiteral("Descrição"), QStringLiteral("Estado")});
  tblAvisos = Tabela(abas, "tblAvisos",
                     {QStringLiteral("Tabela"), QStringLiteral("Registro"), QStringLiteral("Código"),
                      QStringLiteral("Coluna"), QStringLiteral("Valor"), QStringLiteral("Motivo")});
  // The tabs are added in the order Recusados 0, Ignorados 1, Cidades criadas 2, Avisos 3, the
  // indices Mostra uses for their texts and for the tab it opens. Their labels start empty because
  // Mostra writes each one with its count.
  for (QTableWidget* t : {tblRecusados, tblIgnorados, tblCriadas, tblAvisos}) {
    t->setColumnWidth(0, 78);
    t->setColumnWidth(1, 58);
    t->setColumnWidth(2, 70);
    t->horizontalHeader()->setFixedHeight(20);
    abas->addTab(t, QString());
  }
  tblRecusados->setColumnWidth(3, 86);
  tblAvisos->setColumnWidth(3, 120);
  tblAvisos->setColumnWidth(4, 120);
  tblCriadas->setColumnWidth(3, 220);
  // Stretch factor 1: the tabs take any height the group box gains.
  layout->addWidget(abas, 1);

  auto* linhaRelatorio = new QHBoxLayout;
  lblRelatorio = new QLabel(this);
  lblRelatorio->setObjectName(QStringLiteral("lblRelatorio"));
  lblRelatorio->setFont(normal);
  lblRelatorio->setTextFormat(Qt::PlainText);
  lblRelatorio->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblRelatorio->setMinimumWidth(100);
  // Because the horizontal size is Ignored, a long path shrinks the label, down to 100 pixels,
  // instead of widening the window. Mostra's tooltip shows the path whole.
  lblRelatorio->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  btnAbrirRelatorio = new QPushButton(QStringLiteral("Abrir relatório"), this);
  btnAbrirRelatorio->setObjectName(QStringLiteral("btnAbrirRelatorio"));
  btnAbrirRelatorio->setFont(normal);
  btnAbrirPasta = new QPushButton(QStringLiteral("Abrir pasta"), this);
  btnAbrirPasta->setObjectName(QStringLiteral("btnAbrirPasta"));
  btnAbrirPasta->setFont(normal);
  linhaRelatorio->addWidget(lblRelatorio, 1);
  linhaRelatorio->addWidget(btnAbrirRelatorio);
  linhaRelatorio->addWidget(btnAbrirPasta);
  layout->addLayout(linhaRelatorio);

  // The handlers read arquivo_ at click time, so they follow the latest Mostra. With no file they
  // do nothing, and Mostra also disables the buttons then.
  connect(btnAbrirRelatorio, &QPushButton::clicked, this, [this] {
    if (!arquivo_.isEmpty()) AbreNoSistema(QUrl::fromLocalFile(arquivo_));
  });
  connect(btnAbrirPasta, &QPushButton::clicked, this, [this] {
    // Opens the folder that holds the report, as QFileInfo's absolute path of the file.
    if (!arquivo_.isEmpty()) AbreNoSistema(QUrl::fromLocalFile(QFileInfo(arquivo_).absolutePath()));
  });
}

void TVisaoResultado::Mostra(const execucao::Resultado& resultado) {
  const relatorio::TRelatorio& r = resultado.relatorio;
  // How the run ended, then the warnings about the values written, counted.
  QString desfecho = TextoDoDesfecho(resultado);
  qualidade::TContagemDeAvisos contagem;
  // Tables the report counts as undone are left out, as they are from the Avisos tab below.
  for (const auto& t : r.tabelas)
    if (!r.Desfeita(t)) contagem += t.ContagemDeAvisos();
  // The warning summary is appended only when at least one warning is counted.
  if (contagem.Total() > 0) desfecho += QLatin1Char(' ') + Q(qualidade::ResumoDosAvisos(contagem)) + QLatin1Char('.');
  lblDesfecho->setText(desfecho);

  // A row per ticked table, those the run never reached as they were.
  const auto situacoes = r.Situacoes();
  // The row count follows the report's situations, so a run that reached fewer tables still lists
  // every ticked one.
  tblTabelas->setRowCount(static_cast<int>(situacoes.size()));
  int linha = 0;
  for (const auto& [nome, situacao] : situacoes) {
    const relatorio::Tabela* t = nullptr;
    // Looks the situation's name up among the tables the run reached; if several share the name,
    // the last one wins. A table never reached has no entry and shows "-" in every count.
    for (const auto& candidata : r.tabelas)
      if (candidata.nome == nome) t = &candidata;
    const QString estado = Q(textorelatorio::TextoDaSituacao(situacao));
    if (t == nullptr) {
      Poe(tblTabelas, linha++, {Q(nome), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                                QStringLiteral("-"), QStringLiteral("-"), estado});
      continue;
    }
    // The cities that this table's lookups created in CIDADES; marked "(desfeitas)" when the table
    // was undone.
    const std::int64_t criadas = t->Criadas(u"CIDADES");
    Poe(tblTabelas, linha++,
        {Q(nome), N(t->lidas), Gravadas(r, *t), N(static_cast<std::int64_t>(t->ignoradas.size())),
         N(static_cast<std::int64_t>(t->recusadas.size())),
         r.Desfeita(*t) && criadas > 0 ? N(criadas) + QStringLiteral(" (desfeitas)") : N(criadas),
         estado + (t->concluida ? QString() : QStringLiteral(" (não terminou)"))});
  }

  // Each tab's row count is set from these totals before the rows are filled. The warning total
  // skips undone tables, as the filling loop does, so the count and the rows written match.
  int recusados = 0, ignorados = 0, criadas = 0, avisos = 0;
  for (const auto& t : r.tabelas) {
    recusados += static_cast<int>(t.recusadas.size());
    ignorados += static_cast<int>(t.ignoradas.size());
    criadas += static_cast<int>(t.criadas.size());
    // The warnings of rows a failure undid are of rows not in the destination.
    if (!r.Desfeita(t)) avisos += static_cast<int>(t.avisos.size());
  }
  tblRecusados->setRowCount(recusados);
  tblIgnorados->setRowCount(ignorados);
  tblCriadas->setRowCount(criadas);
  tblAvisos->setRowCount(avisos);
  int lr = 0, li = 0, lc = 0, la = 0;
  for (const auto& t : r.tabelas) {
    for (const auto& x : t.recusadas)
      Poe(tblRecusados, lr++, {Q(t.nome), N(x.linha), Visivel(x.codigo), Q(x.tabela), Visivel(x.motivo)});
    for (const auto& i : t.ignoradas)
      Poe(tblIgnorados, li++, {Q(t.nome), N(i.linha), Visivel(i.codigo), Q(i.motivo)});
    for (const auto& c : t.criadas)
      Poe(tblCriadas, lc++, {Q(t.nome), Q(c.tabela), Visivel(c.codigo), Visivel(c.descricao), Visivel(c.estado)});
    // Refused, skipped and created rows are listed even for an undone table; only its warnings are
    // skipped.
    if (r.Desfeita(t)) continue;
    for (const auto& a : t.avisos)
      Poe(tblAvisos, la++, {Q(t.nome), N(a.linha), Visivel(a.codigo), Q(a.coluna), Visivel(a.valor), Q(a.motivo)});
  }
  abas->setTabText(0, QStringLiteral("Recusados (%1)").arg(recusados));
  abas->setTabText(1, QStringLiteral("Ignorados (%1)").arg(ignorados));
  abas->setTabText(2, QStringLiteral("Cidades criadas (%1)").arg(criadas));
  abas->setTabText(3, QStringLiteral("Avisos (%1)").arg(avisos));
  // The list the operator most needs first: refused, then skipped rows.
  abas->setCurrentIndex(recusados > 0 ? 0 : avisos > 0 ? 3 : ignorados > 0 ? 1 : criadas > 0 ? 2 : 0);

  // The path is read as UTF-8.
  arquivo_ = QString::fromStdString(resultado.arquivoRelatorio);
  // A written file shows its path; otherwise the report's error, if there is one; otherwise a note
  // that no report was written. Only the first case enables the buttons.
  if (!arquivo_.isEmpty()) {
    lblRelatorio->setText(QStringLiteral("Relatório: ") + arquivo_);
    lblRelatorio->setToolTip(arquivo_);
  } else if (!resultado.erroDoRelatorio.empty()) {
    lblRelatorio->setText(QStringLiteral("O relatório não pôde ser gravado: ") + Q(resultado.erroDoRelatorio));
    lblRelatorio->setToolTip(lblRelatorio->text());
  } else {
    lblRelatorio->setText(QStringLiteral("Nenhum relatório foi gravado."));
    lblRelatorio->setToolTip(QString());
  }
  btnAbrirRelatorio->setEnabled(!arquivo_.isEmpty());
  btnAbrirPasta->setEnabled(!arquivo_.isEmpty());
}

}  // namespace janela
