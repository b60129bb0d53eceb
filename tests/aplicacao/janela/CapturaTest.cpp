// Screenshots of the window, kept as test artefacts inside the build folder:
// at start, during a run, and the final box with its details open. On a real X server the picture is what the
// screen shows; elsewhere the window's own rendering.
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextEdit>
#include <QScreen>
#include <QTest>

#include "ApoioJanela.h"
#include "aplicacao/janela/Aplicacao.h"
#include "aplicacao/janela/ControlesProgresso.h"
#include "aplicacao/janela/DialogoCredenciais.h"
#include "aplicacao/janela/Mensagens.h"
#include "aplicacao/nucleo/TextoRelatorio.h"

#ifndef CONVERSOR_ARTEFATOS
// Without a definition from the build, pictures go to "artefatos" under the working directory.
#define CONVERSOR_ARTEFATOS "artefatos"
#endif

namespace {

// Pending events are processed first so the window has painted. On xcb the screen area is grabbed;
// if that grab is empty or its size differs from the widget's, the widget's own rendering is used,
// so the image size is always the window's.
QImage Captura(TFPrincipal& w) {
  QCoreApplication::processEvents();
  QPixmap tela;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) tela = w.screen()->grabWindow(w.winId());
  if (tela.isNull() || tela.size() != w.size()) tela = w.grab();
  return tela.toImage();
}

// The file name carries the platform name, so captures from different platforms do not overwrite
// each other. An empty result means the save failed, which each test checks.
QString Salva(const QImage& imagem, const QString& nome) {
  QDir().mkpath(QStringLiteral(CONVERSOR_ARTEFATOS));
  const QString arquivo =
      QStringLiteral(CONVERSOR_ARTEFATOS "/janela-%1-%2.png").arg(QGuiApplication::platformName(), nome);
  return imagem.save(arquivo) ? arquivo : QString();
}

class TesteCaptura : public QObject {
  Q_OBJECT

 private slots:
  // Each test starts with the default theme and removes it afterwards, so the pixel colours
  // checked below are the theme's.
  void init() { janela::SelecionaTema(janela::kTemaPadrao); }
  void cleanup() { janela::RemoveTema(); }

  void Inicio() {
    TFPrincipal w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage imagem = Captura(w);
    // 623x388 is the window's size at start, before any result view is added.
    QCOMPARE(imagem.size(), QSize(623, 388));
    QVERIFY(!Salva(imagem, QStringLiteral("inicio")).isEmpty());
    // The white header, the theme's grey below it, the empty gauge.
    QCOMPARE(QColor(imagem.pixel(300, 60)), QColor(Qt::white));
    // Pixel probes: white header, the theme's grey below it, the gauge's black border and its
    // empty white inside.
    QCOMPARE(QColor(imagem.pixel(100, 300)), QColor(0xdf, 0xe3, 0xe5));
    QCOMPARE(QColor(imagem.pixel(5, 272)), QColor(Qt::black));
    QCOMPARE(QColor(imagem.pixel(40, 268)), QColor(Qt::white));
  }

  void DuranteAExecucao() {
    TFPrincipal w;
    w.edtCaminhoBDOrigem->setText(QStringLiteral("/dados/LEGADO.FDB"));
    w.edtCaminhoBDDestino->setText(QStringLiteral("/dados/VESTREL.FB"));
    w.chkCidades->setChecked(true);
    w.chkCLientes->setChecked(true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The buttons are disabled as during a run, and the gauge and labels are then set by hand. No
    // conversion runs.
    w.DesabilitaBotoes();
    w.Barra->SetMaxValue(250);
    w.Barra->SetProgress(105);
    w.lblInfo->SetCaption(u"Convertendo Clientes - Registro 105 de 250");
    w.lblEtapa->setText(QStringLiteral("Tabela 2 de 3: Clientes"));
    const QImage imagem = Captura(w);
    QVERIFY(!Salva(imagem, QStringLiteral("execucao")).isEmpty());
    // Worked number: 105 of 250 is 42%. So x=40 falls in the filled, black part of the gauge and
    // x=580 in the empty, white part.
    QCOMPARE(w.Barra->Texto(), QStringLiteral("42%"));
    QCOMPARE(QColor(imagem.pixel(40, 268)), QColor(Qt::black));
    QCOMPARE(QColor(imagem.pixel(580, 268)), QColor(Qt::white));
  }

  // After a run that went past refused rows: the options as they were
  // ticked and the result view under them.
  void ResultadoComRecusados() {
    TFPrincipal w;
    w.edtCaminhoBDOrigem->setText(QStringLiteral("/dados/LEGADO.FDB"));
    w.edtCaminhoBDDestino->setText(QStringLiteral("/dados/VESTREL.FB"));
    w.chkCidades->setChecked(true);
    w.chkCLientes->setChecked(true);
    w.chkFornecedores->setChecked(true);
    w.chkContinuarAposRecusas->setChecked(true);
    // The result is built by hand with one ignored row, two refused rows, two created cities and
    // two warnings for clients, so the result view has every kind of entry to show.
    execucao::Resultado r;
    r.desfecho = execucao::Desfecho::ConcluidaComRecusas;
    r.arquivoRelatorio = "/dados/VESTREL.FB.2026-12-13_10-12-31.relatorio.txt";
    relatorio::TRelatorio& rel = r.relatorio;
    rel.resultado = relatorio::Resultado::Sucesso;
    rel.recusasPermitidas = 1000000;
    rel.marcadas = {u"cidades", u"clientes", u"fornecedores"};
    relatorio::Tabela cidades{u"Cidades", u"RECDB001", 250, {{u"CIDADES", 250}}, {}, {}, 0.04, true, true, true};
    relatorio::Tabela clientes{u"Clientes", u"RECDB004", 2000, {{u"CLIENTE", 1929}, {u"COMPCLIE", 1929}},
                               {},          {},          3.41, true,          true,          true};
    clientes.ignoradas = {{17, u"000017", u"sem nome: RAZAO_SOCIAL vazia depois da normalização"}};
    clientes.recusadas = {
        {412, u"000412", u"CLIENTE", u"data inválida em CLIENTE.DT_NASCIMENTO: \"31.02.1980\""},
        {973, u"000973", u"CLIENTE",
         u"recusado pelo destino, gatilho CLIENTE_RECUSA, exceção E_RECUSA: cliente bloqueado pelo financeiro"}};
    clientes.criadas = {{u"CIDADES", u"00251", u"CURITIBA", u"PR"}, {u"CIDADES", u"00252", u"JOINVILLE", u"SC"}};
    clientes.avisos = {{2, u"000002", qualidade::Aviso::CpfCnpj, u"CLIENTE.CGCCPF", u"11111111111",
                        u"CPF com todos os dígitos iguais"},
                       {9, u"000009", qualidade::Aviso::Cep, u"CLIENTE.CEP", u"38400", u"CEP com menos de 8 dígitos"}};
    relatorio::Tabela fornecedores{u"Fornecedores", u"PAGDB003", 300, {{u"FORNECE", 293}}, {}, {}, 0.25, true, true,
                                   true};
    rel.tabelas = {cidades, clientes, fornecedores};
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.MostraResultado(r);
    QCoreApplication::processEvents();
    const QImage imagem = Captura(w);
    // Showing the result view makes the window 678 high instead of 388.
    QCOMPARE(imagem.size(), QSize(623, 678));
    QVERIFY(!Salva(imagem, QStringLiteral("resultado")).isEmpty());
  }

  // A failed run: the reason, then what each table holds now.
  void CaixaDeErro() {
    // "\r" separates the reason's lines from the list of what each table holds now.
    janela::Caixa caixa{QMessageBox::Critical, QStringLiteral("Error"),
                        QStringLiteral("Ocorreu um erro durante a conversão! Motivo: exception 1\rE_RECUSA\rcliente "
                                       "bloqueado pelo financeiro\rAt trigger 'CLIENTE_RECUSA' line: 4, col: 41\r"
                                       "Tabelas do banco de dados Vestrel: Cidades convertida e confirmada; Clientes "
                                       "esvaziada e deixada vazia; Fornecedores deixada como estava."),
                        QMessageBox::Ok};
    auto box = janela::CriaCaixa(caixa, nullptr);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QCoreApplication::processEvents();
    QPixmap tela;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) tela = box->screen()->grabWindow(box->winId());
    if (tela.isNull() || tela.size() != box->size()) tela = box->grab();
    QVERIFY(!Salva(tela.toImage(), QStringLiteral("caixa-erro")).isEmpty());
  }

  // The login a server refused, asked for again.
  void DialogoDeLogin() {
    // The dialog gets the refusal text, the side, the server path and the user to ask again.
    janela::TDialogoCredenciais d(nullptr,
                                  QStringLiteral("O servidor recusou o login no banco de dados de destino: usuário "
                                                 "SYSDBA (padrão do programa), senha padrão do programa."),
                                  QStringLiteral("banco de dados de destino"),
                                  QStringLiteral("erp.local/3050:/dados/VESTREL.FB"), QStringLiteral("SYSDBA"));
    d.edtSenha->setText(QStringLiteral("segredo"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The typed password must not appear in the field's displayed text.
    QCOMPARE(d.edtSenha->displayText().contains(QStringLiteral("segredo")), false);
    QCoreApplication::processEvents();
    QPixmap tela;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) tela = d.screen()->grabWindow(d.winId());
    if (tela.isNull() || tela.size() != d.size()) tela = d.grab();
    QVERIFY(!Salva(tela.toImage(), QStringLiteral("login")).isEmpty());
  }

  // The success box keeps its text; the summary of the run and the report's
  // file are under "Show Details...".
  void CaixaFinalComDetalhes() {
    relatorio::TRelatorio r;
    r.resultado = relatorio::Resultado::Sucesso;
    r.segundos = 3.77;
    relatorio::Tabela cidades{u"Cidades", u"RECDB001", 250, {{u"CIDADES", 250}}, {}, {}, 0.04, true, true};
    relatorio::Tabela clientes{u"Clientes", u"RECDB004", 2000, {{u"CLIENTE", 1931}, {u"COMPCLIE", 1931}},
                               {},          {},          3.41, true,          true};
    clientes.ignoradas.resize(69);
    // 69 ignored rows and 128 created cities for clients are what the details text has to report.
    clientes.criadas.resize(128, {u"CIDADES", u"00251", u"CURITIBA", u"PR"});
    relatorio::Tabela fornecedores{u"Fornecedores", u"PAGDB003", 300, {{u"FORNECE", 293}}, {}, {}, 0.25, true, true};
    fornecedores.ignoradas.resize(7);
    fornecedores.criadas.resize(5, {u"CIDADES", u"00379", u"ITABIRA", u"MG"});
    r.tabelas = {cidades, clientes, fornecedores};
    janela::Caixa caixa{QMessageBox::Information, QStringLiteral("Information"),
                        QStringLiteral("Conversão concluída com sucesso!"), QMessageBox::Ok};
    caixa.detalhes = QString::fromStdU16String(textorelatorio::Resumo(r)) +
                     QStringLiteral("Relatório completo: /dados/VESTREL.FB.2026-12-09_21-37-25.relatorio.txt");
    auto box = janela::CriaCaixa(caixa, nullptr);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QAbstractButton* mostra = nullptr;
    // "Show Details..." is found as the button with ActionRole; clicking it makes the QTextEdit
    // visible.
    for (QAbstractButton* b : box->buttons())
      if (box->buttonRole(b) == QMessageBox::ActionRole) mostra = b;
    QVERIFY(mostra != nullptr);
    mostra->click();
    QCoreApplication::processEvents();
    auto* area = box->findChild<QTextEdit*>();
    QVERIFY(area != nullptr && area->isVisible());
    QVERIFY(area->toPlainText().contains(QStringLiteral("69 ignoradas, 128 criadas em CIDADES")));
    // The box's own text is still only the success line; the summary went into the details.
    QCOMPARE(box->text(), QStringLiteral("Conversão concluída com sucesso!"));
    // adjustSize lets the box grow to the opened details before it is grabbed.
    box->adjustSize();
    QCoreApplication::processEvents();
    QPixmap tela;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) tela = box->screen()->grabWindow(box->winId());
    if (tela.isNull() || tela.size() != box->size()) tela = box->grab();
    QVERIFY(!Salva(tela.toImage(), QStringLiteral("caixa-final-detalhes")).isEmpty());
  }
};

}  // namespace

// The shared runner calls this to run every slot of TesteCaptura with the program's arguments and
// returns QTest's exit code.
int apoio_janela::RodaTestesCaptura(int argc, char** argv) {
  TesteCaptura t;
  return QTest::qExec(&t, argc, argv);
}

#include "CapturaTest.moc"
