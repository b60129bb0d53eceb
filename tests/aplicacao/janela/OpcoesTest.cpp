// The window's own additions driven as an operator would, on real database
// files: the dry run and going past refused rows, the result view, the
// dialect of each file opened, a run with no table ticked, a name typed or
// picked from the recent ones, a server that refuses the login, and closing
// the window while a run works.
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <fstream>
#include <memory>

#include "ApoioJanela.h"
#include "aplicacao/janela/ControlesProgresso.h"
#include "aplicacao/janela/VisaoResultado.h"
#include "apoio/Amostra.h"
#include "apoio/BancosTeste.h"
#include "servidor/ServidorFirebird.h"

namespace {

namespace fs = std::filesystem;
using apoio_janela::Caminho;
using Linhas = std::vector<std::vector<std::u16string>>;

const char16_t* const kTabelasDestino[] = {u"CIDADES", u"CLIENTE", u"COMPCLIE", u"FORNECE"};

class TesteOpcoes : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<apoio::PastaTemporaria> pasta;
  std::unique_ptr<apoio_janela::CaixasGravadas> caixas;
  std::unique_ptr<TFPrincipal> w;
  std::unique_ptr<apoio_janela::DialogoGravado> dialogo;
  fs::path origem;
  fs::path destino;

  // One generated sample for every test; each test works on copies.
  std::unique_ptr<apoio::PastaTemporaria> modelos;
  amostra::Resultado modelo;

  void Clica(QAbstractButton* botao) { QTest::mouseClick(botao, Qt::LeftButton); }

  void Abre(const fs::path& o, const fs::path& d) {
    dialogo->respostas.push_back(Caminho(o));
    Clica(w->btnAbrirOrigem);
    dialogo->respostas.push_back(Caminho(d));
    Clica(w->btnAbrirVestrel);
  }

  // A client the ERP refuses: a trigger of the destination raises an
  // exception for its name.
  void ClienteRecusadoPorGatilho() {
    apoio::Executa(origem, u"INSERT INTO RECDB004 (CODIGO, PESSOA, RAZAO_SOCIAL, UF, CIDADE) VALUES "
                           u"('999999', 'F', 'CLIENTE BLOQUEADO', 'MG', 'UBERLANDIA')");
    apoio::Executa(destino, u"CREATE EXCEPTION E_RECUSA 'cliente bloqueado pelo financeiro'");
    apoio::Executa(destino, u"CREATE TRIGGER CLIENTE_RECUSA FOR CLIENTE BEFORE INSERT AS BEGIN "
                            u"IF (NEW.NOME = 'CLIENTE BLOQUEADO') THEN EXCEPTION E_RECUSA; END");
  }

  std::vector<Linhas> LeDestino() const {
    std::vector<Linhas> r;
    for (const char16_t* t : kTabelasDestino)
      r.push_back(apoio::Consulta(destino, u"SELECT * FROM " + std::u16string(t) + u" ORDER BY 1"));
    return r;
  }

  // A column of the result view's table of tables, by table name.
  QString Celula(const QString& tabela, int coluna) const {
    const QTableWidget* t = w->pnlResultado->tblTabelas;
    for (int l = 0; l < t->rowCount(); ++l)
      if (t->item(l, 0)->text() == tabela) return t->item(l, coluna)->text();
    return QStringLiteral("(sem linha)");
  }

 private slots:
  void initTestCase() {
    modelos = std::make_unique<apoio::PastaTemporaria>();
    modelo = apoio::GeraAmostra(modelos->Caminho(), 12, 80, 10, 7);
  }
  void cleanupTestCase() { modelos.reset(); }

  void init() {
    pasta = std::make_unique<apoio::PastaTemporaria>();
    qputenv("XDG_DATA_HOME", QFile::encodeName(Caminho(pasta->Caminho() / "dados")));
    origem = pasta->Caminho() / "LEGADO.FDB";
    destino = pasta->Caminho() / "VESTREL.FB";
    fs::copy_file(modelo.origem, origem);
    fs::copy_file(modelo.destino, destino);
    caixas = std::make_unique<apoio_janela::CaixasGravadas>();
    w = std::make_unique<TFPrincipal>();
    dialogo = std::make_unique<apoio_janela::DialogoGravado>(*w);
    w->PerguntaInterromper = [] { return false; };
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }

  void cleanup() {
    w.reset();
    dialogo.reset();
    caixas.reset();
    pasta.reset();
  }

  // A row the ERP refuses fails the client table without the option; with
  // it, the row is undone and listed with its code and reason, and the
  // others are converted.
  void ContinuarAposRecusadosPorGatilho() {
    ClienteRecusadoPorGatilho();
    Abre(origem, destino);
    w->chkCLientes->setChecked(true);
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{1});
    QVERIFY2(caixas->caixas[0].texto.contains(QStringLiteral("cliente bloqueado pelo financeiro")),
             qPrintable(caixas->caixas[0].texto));
    QVERIFY2(caixas->caixas[0].texto.endsWith(
                 QStringLiteral("\rTabelas do banco de dados Vestrel: Clientes esvaziada e deixada vazia.")),
             qPrintable(caixas->caixas[0].texto));
    QCOMPARE(apoio::ContaLinhas(destino, u"CLIENTE"), 0);
    // The failed table's rows were undone: none is counted as written.
    QVERIFY2(Celula(QStringLiteral("Clientes"), 2).startsWith(QStringLiteral("0 (desfeitas: ")),
             qPrintable(Celula(QStringLiteral("Clientes"), 2)));
    QCOMPARE(Celula(QStringLiteral("Clientes"), 6), QStringLiteral("esvaziada e deixada vazia (não terminou)"));

    QVERIFY(!w->spnLimiteRecusas->isEnabled());
    w->chkContinuarAposRecusas->setChecked(true);
    QVERIFY(w->spnLimiteRecusas->isEnabled());
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{2});
    QCOMPARE(caixas->caixas[1].texto, QStringLiteral("Conversão concluída com 1 registros recusados; veja o relatório."));
    const int clientes = apoio::ContaLinhas(destino, u"CLIENTE");
    QVERIFY(clientes > 0);
    QCOMPARE(Celula(QStringLiteral("Clientes"), 4), QStringLiteral("1"));
    QCOMPARE(Celula(QStringLiteral("Clientes"), 6), QStringLiteral("convertida e confirmada"));
    const QTableWidget* recusados = w->pnlResultado->tblRecusados;
    QCOMPARE(recusados->rowCount(), 1);
    QCOMPARE(recusados->item(0, 2)->text(), QStringLiteral("999999"));
    QCOMPARE(recusados->item(0, 3)->text(), QStringLiteral("CLIENTE"));
    QVERIFY2(recusados->item(0, 4)->text().contains(QStringLiteral("cliente bloqueado pelo financeiro")),
             qPrintable(recusados->item(0, 4)->text()));
    QCOMPARE(w->pnlResultado->abas->currentIndex(), 0);
    QCOMPARE(w->pnlResultado->abas->tabText(0), QStringLiteral("Recusados (1)"));
    QVERIFY(w->pnlResultado->lblDesfecho->text().contains(QStringLiteral("1 registros recusados")));
    QVERIFY(QFile::exists(w->pnlResultado->ArquivoRelatorio()));
  }

  // A dry run with going past refused rows over a used destination lists
  // what a real run would refuse and leaves every row as it was.
  void SimulacaoListaOQueSeriaRecusado() {
    Abre(origem, destino);
    w->chkCidades->setChecked(true);
    w->chkCLientes->setChecked(true);
    w->chkFornecedores->setChecked(true);
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{1});
    QCOMPARE(caixas->caixas[0].texto, QStringLiteral("Conversão concluída com sucesso!"));
    w.reset();  // the embedded engine lets go of the files
    ClienteRecusadoPorGatilho();
    apoio::Executa(destino, u"INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('77777', 'DE ANTES', 'SP')");
    const std::vector<Linhas> antes = LeDestino();

    w = std::make_unique<TFPrincipal>();
    dialogo = std::make_unique<apoio_janela::DialogoGravado>(*w);
    w->show();
    Abre(origem, destino);
    w->chkCidades->setChecked(true);
    w->chkCLientes->setChecked(true);
    w->chkFornecedores->setChecked(true);
    w->chkSimular->setChecked(true);
    w->chkContinuarAposRecusas->setChecked(true);
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{2});
    QCOMPARE(caixas->caixas[1].texto,
             QStringLiteral("Simulação concluída com 1 registros recusados; veja o relatório. Nada foi gravado no "
                            "banco de dados de destino."));
    QCOMPARE(w->pnlResultado->tblRecusados->rowCount(), 1);
    QCOMPARE(w->pnlResultado->tblRecusados->item(0, 2)->text(), QStringLiteral("999999"));
    QVERIFY(w->pnlResultado->lblDesfecho->text().contains(QStringLiteral("nada foi gravado")));
    w.reset();
    QVERIFY(LeDestino() == antes);
  }

  // The dialect is checked on each destination as it is: a dialect-1 file
  // opened before does not let a dialect-3 one through.
  void DialetoDeCadaArquivo() {
    Abre(origem, destino);
    w->chkCidades->setChecked(true);
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{1});
    QCOMPARE(caixas->caixas[0].texto, QStringLiteral("Conversão concluída com sucesso!"));

    const fs::path dialeto3 = pasta->Caminho() / "DIALETO3.FB";
    apoio::CriaBanco(dialeto3, 3);
    apoio::Executa(dialeto3, u"CREATE TABLE CIDADES (CODCIDADE VARCHAR(6), CIDADE VARCHAR(30), ESTADO VARCHAR(2))");
    dialogo->respostas.push_back(Caminho(dialeto3));
    Clica(w->btnAbrirVestrel);
    QVERIFY(w->ibdVestrel.Connected());
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{2});
    QVERIFY2(caixas->caixas[1].texto.contains(QStringLiteral("O banco de dados Vestrel precisa ser de dialeto 1.")),
             qPrintable(caixas->caixas[1].texto));
    QCOMPARE(w->UltimoResultado()->desfecho, execucao::Desfecho::Falhou);

    // And back to the dialect-1 file: it converts again.
    dialogo->respostas.push_back(Caminho(destino));
    Clica(w->btnAbrirVestrel);
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{3});
    QCOMPARE(caixas->caixas[2].texto, QStringLiteral("Conversão concluída com sucesso!"));
  }

  // No table ticked: said so, nothing runs, nothing is written.
  void NenhumaTabelaMarcada() {
    apoio::Executa(destino, u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES ('00099', 'VELHA')");
    Abre(origem, destino);
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{1});
    QCOMPARE(caixas->caixas[0].texto,
             QStringLiteral("Nenhuma tabela foi marcada para converter. Marque Cidades, Clientes ou Fornecedores."));
    QCOMPARE(caixas->caixas[0].icone, QMessageBox::Warning);
    QCOMPARE(w->UltimoResultado(), nullptr);
    QVERIFY(!w->pnlResultado->isVisible());
    w->ibtTransacaoVestrel.Rollback();
    QCOMPARE(apoio::ContaLinhas(destino, u"CIDADES"), 1);
  }

  // A name typed into the box opens on Enter; picked again from the recent
  // ones, it opens again.
  void NomeDigitadoERecentes() {
    w->edtCaminhoBDDestino->setFocus();
    QTest::keyClicks(w->edtCaminhoBDDestino, Caminho(destino));
    QTest::keyClick(w->edtCaminhoBDDestino, Qt::Key_Return);
    QVERIFY(w->ibdVestrel.Connected());
    QCOMPARE(QString::fromStdU16String(w->ibdVestrel.DatabaseName()), Caminho(destino));
    QCOMPARE(w->Recentes().Nomes(verificacao::Lado::Destino), QStringList{Caminho(destino)});

    // A typed name not yet opened is opened by "Converter".
    w->edtCaminhoBDOrigem->setFocus();
    QTest::keyClicks(w->edtCaminhoBDOrigem, Caminho(origem));
    w->chkCidades->setChecked(true);
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{1});
    QCOMPARE(caixas->caixas[0].texto, QStringLiteral("Conversão concluída com sucesso!"));

    w->ibtTransacaoVestrel.SetActive(false);
    w->ibdVestrel.SetConnected(false);
    QStringList oferecidos;
    w->ExibeMenu = [&](QMenu& menu, const QPoint&) -> QAction* {
      for (QAction* a : menu.actions()) oferecidos << a->text();
      return menu.actions().value(0);
    };
    w->acaoRecentesVestrel->trigger();
    QCOMPARE(oferecidos, QStringList{Caminho(destino)});
    QVERIFY(w->ibdVestrel.Connected());

    // A mistyped name says which and why; the side stays closed.
    w->edtCaminhoBDDestino->selectAll();
    QTest::keyClicks(w->edtCaminhoBDDestino, Caminho(pasta->Caminho() / "NAO EXISTE.FB"));
    QTest::keyClick(w->edtCaminhoBDDestino, Qt::Key_Return);
    QCOMPARE(caixas->caixas.size(), size_t{2});
    QVERIFY2(caixas->caixas[1].texto.startsWith(QStringLiteral("O banco de dados de destino (") +
                                                Caminho(pasta->Caminho() / "NAO EXISTE.FB") +
                                                QStringLiteral(") não pôde ser aberto: ")),
             qPrintable(caixas->caixas[1].texto));
    QVERIFY(!w->ibdVestrel.Connected());
    QCOMPARE(w->Recentes().Nomes(verificacao::Lado::Destino), QStringList{Caminho(destino)});
  }

  // Closed mid-run and told to stop: the run is undone as far as it was not
  // committed, and the window closes.
  void FecharEInterromper() {
    apoio::Executa(destino, u"INSERT INTO CIDADES (CODCIDADE, CIDADE) VALUES ('00099', 'VELHA')");
    const std::vector<Linhas> antes = LeDestino();
    Abre(origem, destino);
    w->chkCLientes->setChecked(true);
    int perguntas = 0;
    w->PerguntaInterromper = [&] {
      ++perguntas;
      return true;
    };
    bool pedido = false;
    QStringList etapas;
    w->lblInfo->AoMudar = [&] {
      if (w->lblInfo->Caption().empty() || pedido) return;
      etapas << w->lblEtapa->text();
      pedido = true;
      w->close();
    };
    Clica(w->btnConverter);
    QCOMPARE(perguntas, 1);
    QCOMPARE(etapas, QStringList{QStringLiteral("Tabela 1 de 1: Clientes")});
    QCOMPARE(caixas->caixas.size(), size_t{1});
    QVERIFY2(caixas->caixas[0].texto.startsWith(
                 QStringLiteral("Ocorreu um erro durante a conversão! Motivo: Conversão interrompida pelo operador.")),
             qPrintable(caixas->caixas[0].texto));
    QVERIFY(!w->isVisible());
    QCOMPARE(w->UltimoResultado()->desfecho, execucao::Desfecho::Interrompida);
    w.reset();
    // The clients' emptying is undone with the rest.
    QVERIFY(LeDestino() == antes);
  }

  // A destination on a server whose SYSDBA password is not the program's:
  // the window asks for the user and password, says what was refused, asks
  // again after a wrong one, and converts once the right one is given.
  void ServidorRecusaELogin() {
    if (!apoio::ServidorFirebird::Instalado()) QSKIP(apoio::ServidorFirebird::Falta().c_str());
    const std::string senha = "Adm#7-servidor";
    std::vector<std::pair<QString, QString>> perguntas;
    w->DialogoCredenciais = [&](verificacao::Lado lado, const QString& caminho, const QString& recusa,
                                QString& usuario, QString& senhaDigitada) {
      perguntas.emplace_back(caminho, recusa);
      if (lado != verificacao::Lado::Destino) return false;
      usuario = QStringLiteral("SYSDBA");
      senhaDigitada = perguntas.size() == 1 ? QStringLiteral("errada") : QString::fromStdString(senha);
      return true;
    };
    {
      apoio::ServidorFirebird servidor(senha);
      const QString nome = QString::fromStdString(servidor.NomeConexao(destino));
      dialogo->respostas.push_back(Caminho(origem));
      Clica(w->btnAbrirOrigem);
      w->edtCaminhoBDDestino->setFocus();
      QTest::keyClicks(w->edtCaminhoBDDestino, nome);
      QTest::keyClick(w->edtCaminhoBDDestino, Qt::Key_Return);
      QCOMPARE(perguntas.size(), size_t{2});
      QCOMPARE(perguntas[0].first, nome);
      QCOMPARE(perguntas[0].second,
               QStringLiteral("O servidor recusou o login no banco de dados de destino: usuário SYSDBA (padrão do "
                              "programa), senha padrão do programa."));
      QCOMPARE(perguntas[1].second,
               QStringLiteral("O servidor recusou o login no banco de dados de destino: usuário SYSDBA (padrão do "
                              "programa), senha digitada na janela."));
      QVERIFY(w->ibdVestrel.Connected());
      QVERIFY(caixas->caixas.empty());
      // The password is not kept in the connection's parameters.
      QCOMPARE(w->ibdVestrel.Params().Values(u"password"), std::u16string());
      w->chkCidades->setChecked(true);
      Clica(w->btnConverter);
      QCOMPARE(caixas->caixas.size(), size_t{1});
      QCOMPARE(caixas->caixas[0].texto, QStringLiteral("Conversão concluída com sucesso!"));
      // The recent names keep the server's name, never a password.
      QCOMPARE(w->Recentes().Nomes(verificacao::Lado::Destino), QStringList{nome});
      QFile recentes(Caminho(pasta->Caminho() / "dados" / "conversor-zorvan-grafica" / "recentes"));
      QVERIFY(recentes.open(QIODevice::ReadOnly));
      QVERIFY(!recentes.readAll().contains("Adm#7"));
      w.reset();
    }
    QVERIFY(apoio::ContaLinhas(destino, u"CIDADES") > 0);
  }

  // The IBGE codes ticked: the cities get their municipality's code; not
  // ticked, the column stays empty. The warnings reach the result view.
  void CodigosIbgeEAvisos() {
    Abre(origem, destino);
    w->chkCidades->setChecked(true);
    w->chkCLientes->setChecked(true);
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{1});
    const std::u16string comCodigo = u"SELECT COUNT(*) FROM CIDADES WHERE CODMUNICIPIO IS NOT NULL AND CODMUNICIPIO <> ''";
    QCOMPARE(apoio::Consulta(destino, comCodigo).at(0).at(0), std::u16string(u"0"));
    const execucao::Resultado* r = w->UltimoResultado();
    QVERIFY(!r->relatorio.codigosIbge);
    const int avisos = static_cast<int>(r->relatorio.ContagemDeAvisos().Total());
    QCOMPARE(w->pnlResultado->tblAvisos->rowCount(), avisos);
    QCOMPARE(w->pnlResultado->abas->tabText(3), QStringLiteral("Avisos (%1)").arg(avisos));

    w->chkCodigosIbge->setChecked(true);
    Clica(w->btnConverter);
    QCOMPARE(caixas->caixas.size(), size_t{2});
    QCOMPARE(caixas->caixas[1].texto, QStringLiteral("Conversão concluída com sucesso!"));
    QVERIFY(w->UltimoResultado()->relatorio.codigosIbge);
    w.reset();
    QVERIFY(apoio::Consulta(destino, comCodigo).at(0).at(0) != u"0");
    const auto uberlandia =
        apoio::Consulta(destino, u"SELECT CODMUNICIPIO FROM CIDADES WHERE UPPER(CIDADE) = 'UBERLÂNDIA' AND ESTADO = 'MG'");
    QVERIFY(!uberlandia.empty());
    for (const auto& l : uberlandia) QCOMPARE(l.at(0), std::u16string(u"3170206"));
  }

  // A damaged list of recent names gives at most its first names, each one
  // line, and is written back whole and clean.
  void RecentesDanificados() {
    const fs::path arquivo = pasta->Caminho() / "dados" / "conversor-zorvan-grafica" / "recentes";
    fs::create_directories(arquivo.parent_path());
    {
      std::ofstream f(arquivo, std::ios::binary);
      f << std::string("\0\xff\xfe lixo\tsem tipo\n", 18);
      for (int i = 0; i < 5000; ++i) f << "destino\t/dados/" << i << ".FB\n";
      f << "origem\t\n\tnada\npasta\t" << pasta->Caminho().string() << "\n";
      f << std::string(200000, 'x');
    }
    janela::TRecentes recentes;
    QCOMPARE(recentes.Nomes(verificacao::Lado::Destino).size(), qsizetype{janela::TRecentes::kMaximo});
    QCOMPARE(recentes.Nomes(verificacao::Lado::Destino).front(), QStringLiteral("/dados/0.FB"));
    QVERIFY(recentes.Nomes(verificacao::Lado::Origem).isEmpty());
    // A name with a line break would become two names: it is not kept.
    recentes.Usou(verificacao::Lado::Origem, QStringLiteral("/dados/A.FDB\ndestino\t/falso.FB"));
    QVERIFY(recentes.Nomes(verificacao::Lado::Origem).isEmpty());
    recentes.Usou(verificacao::Lado::Origem, Caminho(origem));
    janela::TRecentes relida;
    QCOMPARE(relida.Nomes(verificacao::Lado::Origem), QStringList{Caminho(origem)});
    QCOMPARE(relida.Nomes(verificacao::Lado::Destino), recentes.Nomes(verificacao::Lado::Destino));
  }

  // A local file that a server holds open: the message says so and how to
  // reach it through the server.
  void ArquivoAbertoPorUmServidor() {
    if (!apoio::ServidorFirebird::Instalado()) QSKIP(apoio::ServidorFirebird::Falta().c_str());
    apoio::ServidorFirebird servidor;
    apoio::Conexao peloServidor;
    peloServidor.banco.SetDatabaseName(QString::fromStdString(servidor.NomeConexao(destino)).toStdU16String());
    peloServidor.banco.SetConnected(true);
    dialogo->respostas.push_back(Caminho(destino));
    Clica(w->btnAbrirVestrel);
    QCOMPARE(caixas->caixas.size(), size_t{1});
    const QString texto = caixas->caixas[0].texto;
    QVERIFY2(texto.contains(QStringLiteral("\rO arquivo está aberto por um servidor Firebird")), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("\rPelo servidor Firebird desta máquina, o banco de dados de destino é "
                                           "localhost/3050:") +
                            Caminho(destino)),
             qPrintable(texto));
    QVERIFY(!w->ibdVestrel.Connected());
    peloServidor.banco.SetConnected(false);
  }
};

}  // namespace

int apoio_janela::RodaTestesOpcoes(int argc, char** argv) {
  TesteOpcoes t;
  return QTest::qExec(&t, argc, argv);
}

#include "OpcoesTest.moc"
