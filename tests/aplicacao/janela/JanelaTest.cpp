// The main window: its controls, the picks, the checks before a run, a run
// end to end on generated databases, a failed run, leaving and closing.
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <fstream>
#include <memory>

#include "ApoioJanela.h"
#include "aplicacao/janela/Aplicacao.h"
#include "aplicacao/janela/ControlesProgresso.h"
#include "aplicacao/janela/VisaoResultado.h"
#include "apoio/BancosTeste.h"
#include "banco/IBQuery.h"
#include "comum/Versao.h"

namespace {

namespace fs = std::filesystem;
using apoio_janela::Caminho;

const QString kVazio = QStringLiteral("O caminho do banco de dados está vazio!");
const QString kOrigemVazia = QStringLiteral("O caminho do banco de dados de origem está vazio!");
const QString kSemConexao = QStringLiteral(
    "Não foi possível se conectar ao Banco de Dados! Verifique sua conexão ou se o arquivo selecionado é válido! ");

// The state of the five controls a run disables.
QString Estados(const TFPrincipal& w) {
  QString s;
  // Characters come in a fixed order: open source, open destination, convert, exit, table group.
  // Each is '1' when that control is enabled. So all enabled reads "11111" and all disabled during
  // a run reads "00000", which lets one string comparison check the five together.
  for (const QWidget* c : {static_cast<const QWidget*>(w.btnAbrirOrigem),
                           static_cast<const QWidget*>(w.btnAbrirVestrel), static_cast<const QWidget*>(w.btnConverter),
                           static_cast<const QWidget*>(w.btnSair), static_cast<const QWidget*>(w.gbxTabelasConverter)})
    s += c->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
  return s;
}

// Runs the statement on the window's own connection instead of a fresh one. The tests rely on the
// row staying tied to the window's transaction, so a later row count shows whether the window
// rolled that transaction back (count unchanged) or committed it (count plus one).
void ExecutaNaConexao(TIBDatabase& banco, const std::u16string& sql) {
  TIBQuery q;
  q.SetDatabase(&banco);
  q.SQL().SetText(sql);
  q.ExecSQL();
}

// Qt Test runs each private slot in declaration order, calling init before and cleanup after every
// one; a slot named X_data feeds rows to the slot X, which runs once per row.
class TesteJanela : public QObject {
  Q_OBJECT

 private:
  // Made again for each test in init, so every test gets its own folder for databases, reports and
  // the data directory.
  std::unique_ptr<apoio::PastaTemporaria> pasta;
  // Records each message box the window would show, with texto, titulo, icone, botao and detalhes,
  // and calls aoExibir as one appears; tests read the list to see what the user was told.
  std::unique_ptr<apoio_janela::CaixasGravadas> caixas;
  std::unique_ptr<TFPrincipal> w;
  // Answers the window's file dialogs from respostas in order and logs each call in chamadas as a
  // pair of start folder and filter; an empty answer behaves as a cancelled dialog.
  std::unique_ptr<apoio_janela::DialogoGravado> dialogo;
  fs::path origem;
  fs::path destino;

  // Empty databases made once; each test works on its own copies.
  std::unique_ptr<apoio::PastaTemporaria> modelos;
  // Filled once in initTestCase and only read afterwards, as the source of every copy made in
  // CriaBancos.
  fs::path modeloOrigem;
  fs::path modeloDestino;

  // Copies the templates into this test's folder; copy_file fails when the target exists, so this
  // runs at most once per test. The extra city '00099' marks the destination: a count of 1
  // afterwards means the table was left as it was, while a finished conversion replaces it with
  // the converted rows.
  void CriaBancos() {
    origem = pasta->Caminho() / "LEGADO.FDB";
    destino = pasta->Caminho() / "VESTREL.FB";
    fs::copy_file(modeloOrigem, origem);
    fs::copy_file(modeloDestino, destino);
    apoio::Executa(destino, u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES ('00099', 'VELHA')");
  }

  // A real mouse click, so the button's clicked signal and the window's handler run synchronously
  // before this returns.
  void Clica(QPushButton* botao) { QTest::mouseClick(botao, Qt::LeftButton); }

  // The answer is queued before the click because the dialog opens inside the click handler and
  // takes the next queued reply at once.
  void AbreOrigem(const fs::path& arquivo) {
    dialogo->respostas.push_back(Caminho(arquivo));
    Clica(w->btnAbrirOrigem);
  }
  void AbreDestino(const fs::path& arquivo) {
    dialogo->respostas.push_back(Caminho(arquivo));
    Clica(w->btnAbrirVestrel);
  }

 private slots:
  // Building databases is slow, so the empty source and destination are made once for the whole
  // case and each test copies them.
  void initTestCase() {
    modelos = std::make_unique<apoio::PastaTemporaria>();
    modeloOrigem = modelos->Caminho() / "MODELO.FDB";
    modeloDestino = modelos->Caminho() / "MODELO.FB";
    apoio::CriaBancoOrigem(modeloOrigem);
    apoio::CriaBancoDestino(modeloDestino);
  }

  void cleanupTestCase() { modelos.reset(); }

  // The fixture window is rebuilt for every test, so no connection, tick or recent list carries
  // over between tests.
  void init() {
    pasta = std::make_unique<apoio::PastaTemporaria>();
    // The recent databases of each test are its own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(Caminho(pasta->Caminho() / "dados")));
    // The box recorder exists before the window so that no box the window shows escapes it; the
    // dialog recorder takes the window, so it can only come after.
    caixas = std::make_unique<apoio_janela::CaixasGravadas>();
    w = std::make_unique<TFPrincipal>();
    dialogo = std::make_unique<apoio_janela::DialogoGravado>(*w);
    w->show();
    // Geometry, focus and visibility checks below need the window mapped on screen, not merely
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }

  void cleanup() {
    // The window goes first so its connections to databases inside the folder are closed before
    // the folder itself is released last.
    w.reset();
    dialogo.reset();
    caixas.reset();
    pasta.reset();
  }

  // Checks the state right after construction: nothing picked, nothing ticked, nothing connected
  // and no run going.
  void NoInicio() {
    QCOMPARE(FPrincipal, w.get());
    QCOMPARE(w->windowTitle(), QStringLiteral("Conversor Zorvan - Gráfica"));
    QCOMPARE(w->toolTip(), QStringLiteral("Versão ") + QLatin1String(comum::kVersao));
    // The designed window with the options under it; the result view comes with the first run.
    QCOMPARE(w->size(), QSize(623, 388));
    QVERIFY(!w->pnlResultado->isVisible());
    QVERIFY(!w->chkSimular->isChecked());
    QVERIFY(!w->chkContinuarAposRecusas->isChecked());
    QVERIFY(!w->spnLimiteRecusas->isEnabled());
    // The window can be minimized and resized but offers no maximize button; unequal minimum and
    // maximum sizes mean it is not fixed in size.
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w->minimumSize() != w->maximumSize());
    QCOMPARE(w->edtCaminhoBDOrigem->text(), QString());
    QCOMPARE(w->edtCaminhoBDDestino->text(), QString());
    // A server's name is typed into them.
    QVERIFY(w->edtCaminhoBDOrigem->isEnabled());
    QVERIFY(w->edtCaminhoBDDestino->isEnabled());
    // All five controls that a run disables start enabled.
    QCOMPARE(Estados(*w), QStringLiteral("11111"));
    for (QCheckBox* c : {w->chkCidades, w->chkCLientes, w->chkFornecedores}) {
      QVERIFY(c->isEnabled());
      QVERIFY(!c->isChecked());
    }
    // A bar at 0 of 100 shows "0%"; ConversaoComFalha later checks the maximum it is left with
    // after a failed run.
    QCOMPARE(w->Barra->Progress(), 0);
    QCOMPARE(w->Barra->MaxValue(), 100);
    QCOMPARE(w->Barra->Texto(), QStringLiteral("0%"));
    QCOMPARE(w->lblInfo->text(), QString());
    QVERIFY(w->lblInfo->Caption().empty());
    // Connections and transactions open only when a file is picked, never at start.
    QVERIFY(!w->ibdOrigem.Connected());
    QVERIFY(!w->ibdVestrel.Connected());
    QVERIFY(!w->ibtTransacaoOrigem.Active());
    QVERIFY(!w->ibtTransacaoVestrel.Active());
    QVERIFY(!w->Convertendo());
  }

  // Each row names a child by objectName with its geometry relative to its parent; the check boxes
  // sit inside the table group, which is why their coordinates are small.
  void Controles_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("negrito");
    QTest::newRow("Barra") << "Barra" << QRect(5, 265, 611, 15) << "" << false;
    QTest::newRow("pnlCabecalho") << "pnlCabecalho" << QRect(0, 0, 633, 73) << "" << false;
    QTest::newRow("imgLogo") << "imgLogo" << QRect(1, 10, 137, 64) << "" << false;
    QTest::newRow("imgComp") << "imgComp" << QRect(503, 1, 132, 71) << "" << false;
    QTest::newRow("edtCaminhoBDOrigem") << "edtCaminhoBDOrigem" << QRect(3, 94, 516, 21) << "" << false;
    QTest::newRow("btnAbrirOrigem") << "btnAbrirOrigem" << QRect(533, 91, 83, 25) << "Abrir" << false;
    QTest::newRow("btnAbrirVestrel") << "btnAbrirVestrel" << QRect(534, 142, 83, 25) << "Abrir" << false;
    QTest::newRow("edtCaminhoBDDestino") << "edtCaminhoBDDestino" << QRect(3, 145, 516, 21) << "" << false;
    QTest::newRow("btnConverter") << "btnConverter" << QRect(445, 286, 83, 25) << "Converter" << false;
    QTest::newRow("btnSair") << "btnSair" << QRect(533, 286, 83, 25) << "Sair" << false;
    QTest::newRow("gbxTabelasConverter") << "gbxTabelasConverter" << QRect(4, 178, 612, 67) << "Tabelas à converter"
                                         << true;
    QTest::newRow("chkCLientes") << "chkCLientes" << QRect(220, 27, 97, 17) << "Clientes" << true;
    QTest::newRow("chkFornecedores") << "chkFornecedores" << QRect(414, 27, 97, 17) << "Fornecedores" << true;
    QTest::newRow("chkCidades") << "chkCidades" << QRect(24, 27, 97, 17) << "Cidades" << true;
  }
  void Controles() {
    QFETCH(QString, nome);
    QFETCH(QRect, area);
    QFETCH(QString, texto);
    QFETCH(bool, negrito);
    auto* c = w->findChild<QWidget*>(nome);
    QVERIFY(c);
    QCOMPARE(c->geometry(), area);
    // Only buttons (text) and group boxes (title) have their caption checked; for other widgets
    // the texto column is not used.
    if (auto* b = qobject_cast<QAbstractButton*>(c)) QCOMPARE(b->text(), texto);
    if (auto* g = qobject_cast<QGroupBox*>(c)) QCOMPARE(g->title(), texto);
    QCOMPARE(c->font().bold(), negrito);
    // The font is fixed in pixels, not points, so the layout does not depend on the screen's
    // resolution.
    QCOMPARE(c->font().pixelSize(), 11);
    QCOMPARE(c->font().family(), QStringLiteral("Tahoma"));
  }

  // Under the theme every control keeps the designed font.
  void FontesSobOTema() {
    // The theme is selected before a second window is built, so the fixture window made without it
    // is left as it was; RemoveTema at the end puts the default back for the tests that follow.
    QVERIFY(janela::SelecionaTema(janela::kTemaPadrao));
    std::unique_ptr<TFPrincipal> outra = std::make_unique<TFPrincipal>();
    outra->show();
    QVERIFY(QTest::qWaitForWindowExposed(outra.get()));
    const QStringList negritos{"lblInfo",     "Label3",          "Label1",    "gbxTabelasConverter",
                               "chkCLientes", "chkFornecedores", "chkCidades"};
    const QStringList normais{"Barra",           "edtCaminhoBDOrigem",  "btnAbrirOrigem",
                              "btnAbrirVestrel", "edtCaminhoBDDestino", "btnConverter",
                              "btnSair"};
    for (const QStringList* grupo : {&negritos, &normais}) {
      for (const QString& nome : *grupo) {
        auto* c = outra->findChild<QWidget*>(nome);
        QVERIFY2(c, qPrintable(nome));
        QVERIFY2(c->font().family() == QStringLiteral("Tahoma"), qPrintable(nome));
        QVERIFY2(c->font().pixelSize() == 11, qPrintable(nome));
        // A pointer comparison picks the expectation: bold only for names in the negritos list,
        // normal for the rest.
        QVERIFY2(c->font().bold() == (grupo == &negritos), qPrintable(nome));
      }
    }
    outra.reset();
    janela::RemoveTema();
  }

  void Rotulos_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QPoint>("posicao");
    QTest::addColumn<QString>("texto");
    QTest::newRow("lblInfo") << "lblInfo" << QPoint(8, 248) << "";
    QTest::newRow("Label3") << "Label3" << QPoint(3, 79) << "Caminho do Banco de Dados do Cliente:";
    QTest::newRow("Label1") << "Label1" << QPoint(3, 131) << "Caminho do Banco de Dados Vestrel: ";
    QTest::newRow("Label2") << "Label2" << QPoint(146, 25) << "Conversor de Dados - ZORVAN SISTEMAS - GRÁFICA";
  }
  // Every label is expected bold, the empty lblInfo included.
  void Rotulos() {
    QFETCH(QString, nome);
    QFETCH(QPoint, posicao);
    QFETCH(QString, texto);
    auto* l = w->findChild<QLabel*>(nome);
    QVERIFY(l);
    QCOMPARE(l->pos(), posicao);
    QCOMPARE(l->text(), texto);
    QVERIFY(l->font().bold());
  }

  // The title and logo must be children of the header panel, so they move and clip with it.
  void Cabecalho() {
    QCOMPARE(w->Label2->parentWidget(), static_cast<QWidget*>(w->pnlCabecalho));
    QCOMPARE(w->imgLogo->parentWidget(), static_cast<QWidget*>(w->pnlCabecalho));
    QCOMPARE(w->Label2->font().pixelSize(), 15);
    QVERIFY(w->Label2->font().bold());
    QCOMPARE(w->Label2->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x00));
    QVERIFY(!w->imgLogo->pixmap().isNull());
    QVERIFY(!w->imgComp->pixmap().isNull());
    // The side picture must fit inside its 132 by 71 area.
    QVERIFY(w->imgComp->pixmap().width() <= 132 && w->imgComp->pixmap().height() <= 71);
    for (QPushButton* b : {w->btnAbrirOrigem, w->btnAbrirVestrel, w->btnConverter, w->btnSair}) {
      QVERIFY(!b->icon().isNull());
      QCOMPARE(b->iconSize(), QSize(16, 16));
      // The grey variant while disabled differs from the picture.
      QImage normal = b->icon().pixmap(16, 16, QIcon::Normal).toImage();
      QImage cinza = b->icon().pixmap(16, 16, QIcon::Disabled).toImage();
      QVERIFY(normal != cinza);
    }
  }

  // Tab goes path box, "Abrir", "Abrir", path box, "Converter", "Sair", then
  // in the group "Clientes", "Fornecedores", "Cidades", then the options (the
  // limit only while its option is ticked).
  void OrdemDeTabulacao() {
    // Key presses only move focus in the active window, so the test waits until the window manager
    // has activated it.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->edtCaminhoBDOrigem->setFocus();
    const QList<QWidget*> esperado{
        w->btnAbrirOrigem, w->btnAbrirVestrel,   w->edtCaminhoBDDestino, w->btnConverter, w->btnSair,
        w->chkCLientes,    w->chkFornecedores,   w->chkCidades,          w->chkSimular,   w->chkContinuarAposRecusas,
        w->chkCodigosIbge, w->edtCaminhoBDOrigem};
    // Twelve Tab presses starting from the source path box come back to it, which proves the cycle
    // holds exactly these widgets. The limit spin box is missing because its option starts
    // unticked.
    for (QWidget* proximo : esperado) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), proximo);
    }
  }

  // With a table ticked but no path, Converter must stop at the empty-path warning before any
  // dialog or run.
  void ConverterAntesDeEscolher() {
    w->chkCidades->setChecked(true);
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{1});
    const janela::Caixa& c = caixas->caixas[0];
    QCOMPARE(c.texto, kVazio);
    QCOMPARE(c.titulo, QStringLiteral("Warning"));
    QCOMPARE(c.icone, QMessageBox::Warning);
    QCOMPARE(c.botao, QMessageBox::Ok);
    QVERIFY(dialogo->chamadas.empty());
    QCOMPARE(Estados(*w), QStringLiteral("11111"));
    // The maximum stays 100 because the run never started and so never reset the bar.
    QCOMPARE(w->Barra->MaxValue(), 100);
  }

  void EscolheArquivos() {
    CriaBancos();
    AbreOrigem(origem);
    AbreDestino(destino);
    QCOMPARE(dialogo->chamadas.size(), size_t{2});
    // The first dialog opens in the home folder, the next where the last file was picked.
    QCOMPARE(dialogo->chamadas[0].first, QDir::homePath());
    QCOMPARE(dialogo->chamadas[0].second, QStringLiteral("*.FDB"));
    // Both files live in the test folder, so the second dialog opening there shows the folder of
    // the previous pick was carried over.
    QCOMPARE(dialogo->chamadas[1].first, Caminho(pasta->Caminho()));
    QCOMPARE(dialogo->chamadas[1].second, QStringLiteral("*.FB"));
    // A new window, as in the next session, starts where the last file was picked.
    TFPrincipal outra;
    apoio_janela::DialogoGravado outroDialogo(outra);
    // The second window is never shown; the click still runs its handler and opens its dialog.
    QTest::mouseClick(outra.btnAbrirVestrel, Qt::LeftButton);
    QCOMPARE(outroDialogo.chamadas.at(0).first, Caminho(pasta->Caminho()));
    QCOMPARE(outra.Recentes().Nomes(verificacao::Lado::Destino), QStringList{Caminho(destino)});
    QCOMPARE(w->edtCaminhoBDOrigem->text(), Caminho(origem));
    QCOMPARE(w->edtCaminhoBDDestino->text(), Caminho(destino));
    QCOMPARE(QString::fromStdU16String(w->ibdOrigem.DatabaseName()), Caminho(origem));
    // A pick both connects the side and starts its transaction.
    QVERIFY(w->ibdOrigem.Connected());
    QVERIFY(w->ibdVestrel.Connected());
    QVERIFY(w->ibtTransacaoOrigem.Active());
    QVERIFY(w->ibtTransacaoVestrel.Active());
    QVERIFY(caixas->caixas.empty());
  }

  // A second pick rolls the side's transaction back before it disconnects.
  void NovaEscolhaDesfazTransacao() {
    CriaBancos();
    AbreDestino(destino);
    // An uncommitted row on the destination connection, made just before picking the same file
    // again.
    ExecutaNaConexao(w->ibdVestrel, u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES ('00100', 'NOVA')");
    AbreDestino(destino);
    QVERIFY(w->ibtTransacaoVestrel.Active());
    // One row means only '00099' is left, so the insert was rolled back; the new pick opened a
    // fresh transaction.
    QCOMPARE(apoio::ContaLinhas(destino, u"CIDADES"), 1);
  }

  void EscolhaCanceladaDeixaLadoFechado() {
    CriaBancos();
    AbreDestino(destino);
    // An empty answer cancels the second pick: the path box keeps the old path, but the side is
    // left disconnected, so Converter reports no connection.
    dialogo->respostas.push_back(QString());
    Clica(w->btnAbrirVestrel);
    QCOMPARE(w->edtCaminhoBDDestino->text(), Caminho(destino));
    QVERIFY(!w->ibdVestrel.Connected());
    QVERIFY(!w->ibtTransacaoVestrel.Active());
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{1});
    QCOMPARE(caixas->caixas[0].texto, kSemConexao);
    QCOMPARE(caixas->caixas[0].icone, QMessageBox::Warning);
  }

  // A Firebird 2.5 file picked as the source is named with what to do, before
  // any engine sees it; the side stays closed and "Converter" stops at it.
  void OrigemDeOutraVersaoDizOQueFazer() {
    CriaBancos();
    AbreDestino(destino);
    const fs::path antigo = pasta->Caminho() / "FB25.FDB";
    // A header-only file built byte by byte; what these bytes mean is not spelled out here, and
    // the assertions below fix how the window must describe the file.
    std::string pagina(2048, '\0');
    pagina[0] = 1;
    pagina[17] = 0x10;
    pagina[18] = 11;
    pagina[19] = static_cast<char>(0x80);
    pagina[62] = 2;
    std::ofstream(antigo, std::ios::binary) << pagina;
    AbreOrigem(antigo);
    // The warning comes at the pick itself, before any run is asked for.
    QCOMPARE(caixas->caixas.size(), size_t{1});
    QVERIFY2(caixas->caixas[0].texto.startsWith(QStringLiteral("O banco de dados de origem (") + Caminho(antigo) +
                                                QStringLiteral(") foi gravado pelo Firebird 2.5 (ODS 11.2)")),
             qPrintable(caixas->caixas[0].texto));
    QVERIFY(caixas->caixas[0].texto.contains(QStringLiteral("servidor/porta:caminho")));
    QCOMPARE(caixas->caixas[0].icone, QMessageBox::Warning);
    QVERIFY(!w->ibdOrigem.Connected());
    w->chkCidades->setChecked(true);
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{2});
    QCOMPARE(caixas->caixas[1].texto, kSemConexao);
    // Ends the transaction the destination pick opened; one row left means the destination was
    // never touched.
    w->ibtTransacaoVestrel.Rollback();
    QCOMPARE(apoio::ContaLinhas(destino, u"CIDADES"), 1);
  }

  // Without a source picked the run does not start: the ticked destination
  // table keeps its rows.
  void SoDestinoEscolhidoAvisaDaOrigem() {
    CriaBancos();
    AbreDestino(destino);
    w->chkCidades->setChecked(true);
    w->chkCLientes->setChecked(true);
    QStringList legendas;
    // AoMudar collects every caption set on the label; an empty list afterwards proves no row was
    // ever converted.
    w->lblInfo->AoMudar = [&] { legendas << w->lblInfo->text(); };
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{1});
    QCOMPARE(caixas->caixas[0].texto, kOrigemVazia);
    QCOMPARE(caixas->caixas[0].titulo, QStringLiteral("Warning"));
    QVERIFY(legendas.isEmpty());
    QCOMPARE(Estados(*w), QStringLiteral("11111"));
    // The warning leaves the destination connected, with its transaction still open.
    QVERIFY(w->ibtTransacaoVestrel.Active());
    w->ibtTransacaoVestrel.Rollback();
    QCOMPARE(apoio::ContaLinhas(destino, u"CIDADES"), 1);
  }

  // A source that could not be connected stops at the connection warning.
  void OrigemSemConexaoAvisa() {
    CriaBancos();
    const fs::path lixo = pasta->Caminho() / "LIXO.FDB";
    std::ofstream(lixo) << "not a database";
    AbreDestino(destino);
    AbreOrigem(lixo);
    // The header page tells before any engine sees the file.
    QCOMPARE(caixas->caixas.size(), size_t{1});
    QCOMPARE(caixas->caixas[0].icone, QMessageBox::Warning);
    QCOMPARE(caixas->caixas[0].texto, QStringLiteral("O banco de dados de origem (") + Caminho(lixo) +
                                          QStringLiteral(") não é um banco de dados Firebird: o arquivo está vazio, "
                                                         "truncado ou é de outro tipo."));
    // The path box keeps the rejected path even though the side stays closed.
    QCOMPARE(w->edtCaminhoBDOrigem->text(), Caminho(lixo));
    QVERIFY(!w->ibdOrigem.Connected());
    QVERIFY(!w->ibtTransacaoOrigem.Active());
    w->chkCidades->setChecked(true);
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{2});
    QCOMPARE(caixas->caixas[1].texto, kSemConexao);
    w->ibtTransacaoVestrel.Rollback();
    QCOMPARE(apoio::ContaLinhas(destino, u"CIDADES"), 1);
  }

  void DesabilitaEHabilitaEmOrdem() {
    QStringList ordem;
    for (QWidget* c : {static_cast<QWidget*>(w->btnAbrirOrigem), static_cast<QWidget*>(w->btnAbrirVestrel),
                       static_cast<QWidget*>(w->btnConverter), static_cast<QWidget*>(w->btnSair),
                       static_cast<QWidget*>(w->gbxTabelasConverter)}) {
      // The filter only records names and returns false, so every event still reaches its widget.
      c->installEventFilter(this);
    }
    // The list is reachable only between these calls, so enable changes made elsewhere in the test
    // are not recorded.
    ordemMudancas_ = &ordem;
    w->DesabilitaBotoes();
    // Disabling the group box also disables its check boxes.
    QVERIFY(!w->chkCidades->isEnabled());
    w->HabilitaBotoes();
    ordemMudancas_ = nullptr;
    QVERIFY(w->chkCidades->isEnabled());
    const QStringList nomes{"btnAbrirOrigem", "btnAbrirVestrel", "btnConverter", "btnSair", "gbxTabelasConverter"};
    // Disabling and enabling both go through the five controls in the same order, hence the names
    // twice.
    QCOMPARE(ordem, nomes + nomes);
  }

  // Every table through the window: dialogs and boxes answered here.
  void ConversaoCompleta() {
    CriaBancos();
    // Two cities, two clients (one with a CPF, one with a CGC) and one supplier, so every table
    // has rows to convert.
    apoio::Executa(origem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('1', 'UBERLANDIA')");
    apoio::Executa(origem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('2', 'ARAGUARI')");
    apoio::Executa(origem,
                   u"INSERT INTO RECDB004 (CODIGO, PESSOA, RAZAO_SOCIAL, CPF, FONE, UF, CIDADE) VALUES "
                   u"('1', 'F', 'JOAO DA SILVA', '123.456.789-01', '(34) 3232-1010', 'MG', 'UBERLANDIA')");
    apoio::Executa(origem,
                   u"INSERT INTO RECDB004 (CODIGO, PESSOA, RAZAO_SOCIAL, CGC, UF, CIDADE) VALUES "
                   u"('2', 'J', 'ACME LTDA', '12.345.678/0001-90', 'MG', 'ARAGUARI')");
    apoio::Executa(origem,
                   u"INSERT INTO PAGDB003 (CODIGO, RAZAO_SOCIAL, CGC, UF, CIDADE) VALUES "
                   u"('7', 'FORNECEDOR DE PAPEL', '98.765.432/0001-10', 'MG', 'ARAGUARI')");
    AbreOrigem(origem);
    AbreDestino(destino);
    w->chkCidades->setChecked(true);
    w->chkCLientes->setChecked(true);
    w->chkFornecedores->setChecked(true);

    QStringList legendas;
    QStringList estadosDuranteExecucao;
    QStringList barras;
    // Runs on each caption change and snapshots the caption, the five states and the bar text at
    // that moment.
    w->lblInfo->AoMudar = [&] {
      legendas << w->lblInfo->text();
      estadosDuranteExecucao << Estados(*w);
      barras << w->Barra->Texto();
    };
    QString estadosNaCaixa;
    // Snapshots the states when the final box appears; "00000" shows the controls stay disabled
    // until the user dismisses it.
    caixas->aoExibir = [&](const janela::Caixa&) { estadosNaCaixa = Estados(*w); };
    Clica(w->btnConverter);

    QCOMPARE(caixas->caixas.size(), size_t{1});
    QCOMPARE(caixas->caixas[0].texto, QStringLiteral("Conversão concluída com sucesso!"));
    QCOMPARE(caixas->caixas[0].titulo, QStringLiteral("Information"));
    QCOMPARE(caixas->caixas[0].icone, QMessageBox::Information);
    QCOMPARE(estadosNaCaixa, QStringLiteral("00000"));
    // The details: a line per table, then the report's file beside the
    // destination, which holds the whole report.
    const QString detalhes = caixas->caixas[0].detalhes;
    QVERIFY2(detalhes.contains(QStringLiteral("Clientes (RECDB004): 2 lidas, 2 gravadas em CLIENTE, 2 em COMPCLIE, "
                                              "0 ignoradas;")),
             qPrintable(detalhes));
    const qsizetype onde = detalhes.indexOf(QStringLiteral("Relatório completo: "));
    QVERIFY2(onde >= 0, qPrintable(detalhes));
    // 20 is the length of "Relatório completo: ", so mid starts at the path; trimmed drops the
    // line end after it.
    const QString arquivo = detalhes.mid(onde + 20).trimmed();
    // The report sits beside the destination: the destination's path, a dot, then a name that ends
    // in ".relatorio.txt".
    QVERIFY2(arquivo.startsWith(QString::fromStdString(destino.string()) + QLatin1Char('.')), qPrintable(arquivo));
    QVERIFY2(arquivo.endsWith(QStringLiteral(".relatorio.txt")), qPrintable(arquivo));
    QFile relatorio(arquivo);
    QVERIFY(relatorio.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(relatorio.readAll()).contains(QStringLiteral("Fornecedores (PAGDB003): 1 lidas")));
    for (const QString& e : estadosDuranteExecucao) QCOMPARE(e, QStringLiteral("00000"));
    // The label shows each caption as it is set; the bar follows the rows.
    QCOMPARE(legendas.mid(0, 3), (QStringList{QStringLiteral("Convertendo Cidades - Registro 1 de 2"),
                                              QStringLiteral("Convertendo Cidades - Registro 2 de 2"), QString()}));
    // With two cities the bar shows 0% while row 1 is captioned and 50% at row 2: it is updated
    // before the row is counted. The empty caption between tables comes third.
    QCOMPARE(barras.mid(0, 2), (QStringList{QStringLiteral("0%"), QStringLiteral("50%")}));
    QVERIFY(legendas.contains(QStringLiteral("Convertendo Cidades - Registro 1 de 2")));
    QVERIFY(legendas.contains(QStringLiteral("Convertendo Cidades - Registro 2 de 2")));
    QVERIFY(legendas.contains(QStringLiteral("Convertendo Clientes - Registro 2 de 2")));
    QVERIFY(legendas.contains(QStringLiteral("Convertendo Fornecedores - Registro 1 de 1")));
    // Tables run in the order cities, clients, suppliers, whatever order the boxes were ticked in.
    QVERIFY(legendas.indexOf(QStringLiteral("Convertendo Cidades - Registro 2 de 2")) <
            legendas.indexOf(QStringLiteral("Convertendo Clientes - Registro 1 de 2")));
    QVERIFY(legendas.indexOf(QStringLiteral("Convertendo Clientes - Registro 2 de 2")) <
            legendas.indexOf(QStringLiteral("Convertendo Fornecedores - Registro 1 de 1")));

    // After the run the window is back to its idle state, and the destination transaction has
    // ended.
    QCOMPARE(Estados(*w), QStringLiteral("11111"));
    QVERIFY(w->chkCidades->isEnabled());
    QVERIFY(!w->Convertendo());
    QCOMPARE(w->lblInfo->text(), QString());
    QCOMPARE(w->Barra->Progress(), 0);
    QVERIFY(!w->ibtTransacaoVestrel.Active());
    QVERIFY(w->isVisible());

    // Codes come out padded to five digits ('1' becomes "00001"), and the old '00099' row is gone.
    auto cidades = apoio::Consulta(destino, u"SELECT CODCIDADE, CIDADE FROM CIDADES ORDER BY 1");
    QCOMPARE(cidades.size(), size_t{2});
    QVERIFY(cidades[0] == (std::vector<std::u16string>{u"00001", u"UBERLANDIA"}));
    QVERIFY(cidades[1] == (std::vector<std::u16string>{u"00002", u"ARAGUARI"}));
    QCOMPARE(apoio::ContaLinhas(destino, u"CLIENTE"), 2);
    QCOMPARE(apoio::ContaLinhas(destino, u"COMPCLIE"), 2);
    QCOMPARE(apoio::ContaLinhas(destino, u"FORNECE"), 1);

    // The result under the options: a row per table, the report's file and
    // the buttons that open it and its folder.
    QVERIFY(w->pnlResultado->isVisible());
    // The window grows from 388 to 678 pixels high to show the result panel under the options.
    QCOMPARE(w->size(), QSize(623, 678));
    // The made-up tax numbers of the rows are warned about after the outcome.
    QCOMPARE(w->pnlResultado->lblDesfecho->text(),
             QStringLiteral("Conversão concluída com sucesso. Avisos: 3 CPF/CNPJ inválidos."));
    // Row 1 is clients because rows follow the run order; the columns are the name, read rows,
    // written rows per target table, three counts and the status.
    const QTableWidget* t = w->pnlResultado->tblTabelas;
    QCOMPARE(t->rowCount(), 3);
    const QStringList clientes{"Clientes", "2", "2 CLIENTE, 2 COMPCLIE", "0", "0", "0", "convertida e confirmada"};
    for (int c = 0; c < clientes.size(); ++c) QCOMPARE(t->item(1, c)->text(), clientes[c]);
    QCOMPARE(w->pnlResultado->ArquivoRelatorio(), arquivo);
    QList<QUrl> abertos;
    // Replaced so nothing opens on the desktop; the list records each address asked for, and
    // returning true reports success.
    w->pnlResultado->AbreNoSistema = [&](const QUrl& url) {
      abertos << url;
      return true;
    };
    Clica(w->pnlResultado->btnAbrirRelatorio);
    Clica(w->pnlResultado->btnAbrirPasta);
    // The folder opened is the one that holds the destination and its report.
    QCOMPARE(abertos, (QList<QUrl>{QUrl::fromLocalFile(arquivo), QUrl::fromLocalFile(Caminho(pasta->Caminho()))}));
  }

  void ConversaoComFalha() {
    CriaBancos();
    // A database without the legacy tables picked as the source.
    const fs::path errado = pasta->Caminho() / "OUTRO.FDB";
    apoio::CriaBanco(errado, 3);
    AbreOrigem(errado);
    AbreDestino(destino);
    w->chkCidades->setChecked(true);
    Clica(w->btnConverter);

    QCOMPARE(caixas->caixas.size(), size_t{1});
    const janela::Caixa& c = caixas->caixas[0];
    QCOMPARE(c.titulo, QStringLiteral("Error"));
    QCOMPARE(c.icone, QMessageBox::Critical);
    QVERIFY2(c.texto.startsWith(QStringLiteral("Ocorreu um erro durante a conversão! Motivo: ")), qPrintable(c.texto));
    QVERIFY2(c.texto.contains(QStringLiteral("RECDB001")), qPrintable(c.texto));
    // The reason and the closing sentence are separated by "\r".
    QVERIFY2(c.texto.endsWith(QStringLiteral("\rNada foi alterado no banco de dados Vestrel.")), qPrintable(c.texto));
    QCOMPARE(w->Barra->Progress(), 0);
    // After a failure the bar's maximum is 0, unlike the 100 it starts with.
    QCOMPARE(w->Barra->MaxValue(), 0);
    QCOMPARE(w->Barra->Texto(), QStringLiteral("0%"));
    QCOMPARE(Estados(*w), QStringLiteral("11111"));
    QVERIFY(!w->Convertendo());
    QVERIFY(!w->ibtTransacaoVestrel.Active());
    // The source was found unreadable before anything was emptied.
    QCOMPARE(apoio::ContaLinhas(destino, u"CIDADES"), 1);
  }

  // A close request while the run works asks whether to stop it; let finish,
  // the run commits and the window closes after it.
  void FecharDuranteAExecucao() {
    CriaBancos();
    apoio::Executa(origem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('1', 'UBERLANDIA')");
    apoio::Executa(origem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('2', 'ARAGUARI')");
    AbreOrigem(origem);
    AbreDestino(destino);
    w->chkCidades->setChecked(true);
    int perguntas = 0;
    // Returning false answers "let it finish"; the counter shows the question was asked exactly
    // once.
    w->PerguntaInterromper = [&] {
      ++perguntas;
      return false;
    };
    QWindow* janelaDoSistema = w->windowHandle();
    QVERIFY(janelaDoSistema);
    bool pedido = false;
    bool visivelDepoisDoPedido = false;
    w->lblInfo->AoMudar = [&] {
      // Empty captions, which clear the label between tables and at the end, are skipped.
      if (w->lblInfo->Caption().empty()) return;
      if (!pedido) {
        // As the title-bar button asks: delivered by the event processing of the run.
        QCoreApplication::postEvent(janelaDoSistema, new QCloseEvent);
        pedido = true;
      } else {
        // A caption after the request records whether the window was still open while the run went
        // on.
        visivelDepoisDoPedido = w->isVisible();
      }
    };
    Clica(w->btnConverter);
    QVERIFY(pedido);
    QCOMPARE(perguntas, 1);
    QVERIFY(visivelDepoisDoPedido);
    QCOMPARE(caixas->caixas.size(), size_t{1});
    QCOMPARE(caixas->caixas[0].texto, QStringLiteral("Conversão concluída com sucesso!"));
    // The window closes only once the run has finished and its box has been shown.
    QVERIFY(!w->isVisible());
    // Two rows means the run committed despite the close request.
    QCOMPARE(apoio::ContaLinhas(destino, u"CIDADES"), 2);
  }

  void SairDesfazTransacaoDoDestino() {
    CriaBancos();
    AbreDestino(destino);
    ExecutaNaConexao(w->ibdVestrel, u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES ('00100', 'NOVA')");
    // Sair closes the window and rolls back the destination, so the uncommitted city is gone and
    // one row is left.
    Clica(w->btnSair);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->ibtTransacaoVestrel.Active());
    QCOMPARE(apoio::ContaLinhas(destino, u"CIDADES"), 1);
  }

  // The program's end closes both sides; what is still active is committed.
  void FimConfirmaTransacoesAtivas() {
    CriaBancos();
    AbreOrigem(origem);
    AbreDestino(destino);
    ExecutaNaConexao(w->ibdOrigem, u"INSERT INTO RECDB001 (CODIGO, DESCRICAO) VALUES ('5', 'CINCO')");
    ExecutaNaConexao(w->ibdVestrel, u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES ('00100', 'NOVA')");
    // Closing hides the window; destroying it ends the program's use of both sides.
    w->close();
    w.reset();
    // Destroying the window clears the global pointer that NoInicio found set to it.
    QCOMPARE(FPrincipal, nullptr);
    // The source template has no rows, so 1 and 2 show both uncommitted inserts were committed at
    // the end.
    QCOMPARE(apoio::ContaLinhas(origem, u"RECDB001"), 1);
    QCOMPARE(apoio::ContaLinhas(destino, u"CIDADES"), 2);
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    // Records only while a list is set, and only enable changes, in the order the widgets receive
    // them.
    if (ordemMudancas_ && evento->type() == QEvent::EnabledChange) *ordemMudancas_ << objeto->objectName();
    return false;
  }

 private:
  // Set only inside DesabilitaEHabilitaEmOrdem; null at all other times, so the filter records
  // nothing.
  QStringList* ordemMudancas_ = nullptr;
};

}  // namespace

int apoio_janela::RodaTestesJanela(int argc, char** argv) {
  TesteJanela t;
  // Runs every slot of the case and returns 0 when all pass, otherwise a nonzero count of
  // failures.
  return QTest::qExec(&t, argc, argv);
}

#include "JanelaTest.moc"
