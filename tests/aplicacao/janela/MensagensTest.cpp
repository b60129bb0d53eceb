// The real modal boxes and the real open-file dialog, answered by timers, and
// the window's processing of pending events.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ApoioJanela.h"
#include "aplicacao/janela/Aplicacao.h"
#include "comum/InterfaceUsuario.h"

namespace {

// Something that counts the events it gets.
class Contador : public QObject {
 public:
  // Number of QEvent::User events delivered so far; it starts at zero so the test can compare it
  // with the number it posted.
  int eventos = 0;
  bool event(QEvent* e) override {
    // Only User events are counted, but every event still goes on to QObject::event, so the
    // object's normal handling is kept.
    if (e->type() == QEvent::User) ++eventos;
    return QObject::event(e);
  }
};

// QTest runs each private slot as one test, and it runs Caixa once for each row that Caixa_data
// adds.
class TesteMensagens : public QObject {
  Q_OBJECT

 private slots:
  void Caixa_data() {
    // Each row pairs a message type with the icon and caption the window must give it. Types and
    // icons are stored as int so QFETCH can read them as plain columns.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("icone");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("aviso") << int(ui::TipoMensagem::Aviso) << int(QMessageBox::Warning) << "Warning";
    QTest::newRow("erro") << int(ui::TipoMensagem::Erro) << int(QMessageBox::Critical) << "Error";
    QTest::newRow("informacao") << int(ui::TipoMensagem::Informacao) << int(QMessageBox::Information) << "Information";
  }
  void Caixa() {
    QFETCH(int, tipo);
    QFETCH(int, icone);
    QFETCH(QString, titulo);
    const auto t = static_cast<ui::TipoMensagem>(tipo);
    QCOMPARE(janela::LegendaDoTipo(t), titulo);
    QCOMPARE(int(janela::IconeDoTipo(t)), icone);
    // The text mixes a lone \r with a \r\n, and the "<b>" must come through as literal text
    // because the box's format is plain.
    auto box = janela::CriaCaixa({janela::IconeDoTipo(t), titulo, QStringLiteral("um\rdois\r\ntrês <b>"),
                                  QMessageBox::Ok, QStringLiteral("rodapé")},
                                 nullptr);
    QCOMPARE(int(box->icon()), icone);
    QCOMPARE(box->windowTitle(), titulo);
    // "um\rdois\r\ntrês <b>" becomes "um\ndois\ntrês <b>": both kinds of line break turn into a
    // single \n, and the tag is left as it is.
    QCOMPARE(box->text(), QStringLiteral("um\ndois\ntrês <b>"));
    QCOMPARE(box->informativeText(), QStringLiteral("rodapé"));
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->buttons().size(), 1);
    // Ampersands are removed because Qt may add a mnemonic marker to a button's text.
    QCOMPARE(box->buttons()[0]->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
  }

  void BotaoFechar() {
    auto box = janela::CriaCaixa(
        {QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("Style 'X' not found"), QMessageBox::Close},
        nullptr);
    // A box asked for Close gets exactly one button, labelled Close, and no default OK.
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->buttons()[0]->text().remove(QLatin1Char('&')), QStringLiteral("Close"));
  }

  // Through the window's interface, a real modal box that the operator closes.
  void CaixaModalReal() {
    janela::TInterfaceQt interface;
    QString vista;
    QString titulo;
    // The zero-delay timer fires inside the modal loop that MostraMensagem starts, so the box is
    // the active modal widget at that point. Clicking its first button ends the loop and lets the
    // call return.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      vista = box->text();
      titulo = box->windowTitle();
      box->buttons().first()->click();
    });
    interface.MostraMensagem(ui::TipoMensagem::Informacao, u"Conversão concluída com sucesso!");
    QCOMPARE(vista, QStringLiteral("Conversão concluída com sucesso!"));
    QCOMPARE(titulo, QStringLiteral("Information"));
  }

  void ProcessaEventosPendentes() {
    janela::TInterfaceQt interface;
    Contador c;
    // Two events are posted but not delivered. The count reaches 2 only if
    // ProcessaEventosPendentes dispatches the whole queue.
    QCoreApplication::postEvent(&c, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&c, new QEvent(QEvent::User));
    interface.ProcessaEventosPendentes();
    QCOMPARE(c.eventos, 2);
  }

  // The window's own dialog: with no file picked before, the home folder
  // (not the program's, /usr/bin once installed), and the side's filter.
  void DialogoRealDaJanela() {
    QTemporaryDir dados;
    // XDG_DATA_HOME points at an empty temporary folder, so the window finds no recent names and
    // its dialog starts with no file picked before.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dados.path()));
    TFPrincipal w;
    QString pasta;
    QStringList filtros;
    QTimer::singleShot(0, [&] {
      auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialogo) return;
      pasta = dialogo->directory().absolutePath();
      filtros = dialogo->nameFilters();
      // Rejecting takes the cancel path: afterwards the destination box stays empty and no
      // connection is opened.
      dialogo->reject();
    });
    w.btnAbrirVestrelClick();
    QCOMPARE(pasta, QDir::homePath());
    QCOMPARE(filtros, QStringList{QStringLiteral("*.FB")});
    QCOMPARE(w.edtCaminhoBDDestino->text(), QString());
    QVERIFY(!w.ibdVestrel.Connected());
  }

  // Qt's own texts read in Portuguese; the box's caption, text and its one
  // button keep the program's words.
  void TextosDoQtEmPortugues() {
    // The test process runs under the TAplicacao built in main, so this cast has to succeed.
    auto* aplicacao = dynamic_cast<janela::TAplicacao*>(QCoreApplication::instance());
    QVERIFY(aplicacao);
    QVERIFY2(aplicacao->QtEmPortugues(), "Qt's pt_BR translation (qt6-translations-l10n) was not loaded");

    janela::Caixa caixa{QMessageBox::Information, QStringLiteral("Information"),
                        QStringLiteral("Conversão concluída com sucesso!"), QMessageBox::Ok};
    // Setting detalhes makes QMessageBox add its own details button, whose text comes from Qt's
    // translation, unlike the program's OK and Close texts checked below.
    caixa.detalhes = QStringLiteral("CIDADES: 3 lidos");
    auto box = janela::CriaCaixa(caixa, nullptr);
    QStringList textos;
    for (QAbstractButton* botao : box->findChildren<QAbstractButton*>()) {
      textos << botao->text().remove(QLatin1Char('&'));
    }
    QVERIFY2(!textos.contains(QStringLiteral("Show Details...")), qPrintable(textos.join(u'|')));
    QVERIFY2(textos.contains(QStringLiteral("Mostrar detalhes...")), qPrintable(textos.join(u'|')));
    QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Information"));

    auto fechar = janela::CriaCaixa(
        {QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("Style 'X' not found"), QMessageBox::Close},
        nullptr);
    QCOMPARE(fechar->button(QMessageBox::Close)->text(), QStringLiteral("Close"));

    // The window's open-file dialog: its labels are Qt's.
    TFPrincipal w;
    QStringList rotulos;
    QTimer::singleShot(0, [&] {
      auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialogo) return;
      // Every label text is collected as it is, mnemonic ampersands included, which is why the
      // English texts below keep their "&".
      for (QLabel* rotulo : dialogo->findChildren<QLabel*>()) rotulos << rotulo->text();
      dialogo->reject();
    });
    w.btnAbrirOrigemClick();
    QVERIFY(!rotulos.isEmpty());
    for (const char* ingles : {"Look in:", "File &name:", "Files of type:"}) {
      QVERIFY2(!rotulos.contains(QLatin1String(ingles)), qPrintable(rotulos.join(u'|')));
    }
  }
};

}  // namespace

// Runs every test slot of TesteMensagens and returns QTest::qExec's count of failed tests, which
// main adds to its total.
int apoio_janela::RodaTestesMensagens(int argc, char** argv) {
  TesteMensagens t;
  return QTest::qExec(&t, argc, argv);
}

#include "MensagensTest.moc"
