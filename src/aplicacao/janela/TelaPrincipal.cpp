/*
 * Builds the main conversion window at fixed designed positions and drives it. The operator opens
 * the source and the Vestrel destination through the file dialog, a typed path or the recent-names
 * menu, then ticks tables and options, and Converter runs execucao::Executa synchronously.
 * Progress reaches RecebeEvento through mensageiro_, which feeds acompanhamento_ and draws Barra,
 * lblInfo and lblEtapa. convertendo_ marks a running conversion and blocks typed opening, the
 * recent menu and closing; fecharAoTerminar_ records a close asked for meanwhile, and
 * FechaSePedido carries it out afterwards. CriaControles must run before CriaOpcoes, which adds
 * actions to the path boxes and continues the tab chain from chkCidades.
 */
#include "aplicacao/janela/TelaPrincipal.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QStringListModel>
#include <QStyle>
#include <cstdio>
#include <limits>
#include <string>

#include "aplicacao/janela/Aplicacao.h"
#include "aplicacao/janela/ControlesProgresso.h"
#include "aplicacao/janela/Desenhos.h"
#include "aplicacao/janela/DialogoCredenciais.h"
#include "aplicacao/janela/EventosDaRodada.h"
#include "aplicacao/janela/VisaoResultado.h"
#include "aplicacao/nucleo/AberturaDeBanco.h"
#include "aplicacao/nucleo/Avisos.h"
#include "aplicacao/nucleo/ClassesConversaoController.h"
#include "aplicacao/nucleo/ConfiguracaoConexao.h"
#include "comum/CodePage.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "conversao/Interrupcao.h"

// Points at the window while it exists: set at the end of the constructor, and cleared by the
// destructor only if it still points at that window.
TFPrincipal* FPrincipal = nullptr;

namespace {

// The designed font: Tahoma with a character height of 11 pixels (8 points at 96 pixels per inch).
QFont FonteDaJanela() {
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  return f;
}

QFont Negrito(QFont f) {
  f.setBold(true);
  return f;
}

// A label sizes itself to its text from its designed place.
QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura, int altura) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(QString::fromLatin1(nome));
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(x, y, largura, altura);
  l->adjustSize();
  l->move(x, y);
  return l;
}

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto, const QIcon& icone, int x, int y) {
  auto* b = new QPushButton(icone, texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setIconSize(QSize(16, 16));
  b->setGeometry(x, y, 83, 25);
  return b;
}

// Shows the path picked with "Abrir"; a server's "servidor/porta:caminho"
// is typed into it.
QLineEdit* CaixaDeCaminho(QWidget* pai, const char* nome, int x, int y) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setGeometry(x, y, 516, 21);
  e->setPlaceholderText(QStringLiteral("arquivo local, ou servidor/porta:caminho e Enter"));
  return e;
}

// The window's height before and after the first run's result is shown.
constexpr int kAltura = 388;
constexpr int kAlturaComResultado = 678;

QLabel* Figura(QWidget* pai, const char* nome, const QPixmap& desenho, const QRect& area) {
  auto* l = new QLabel(pai);
  l->setObjectName(QString::fromLatin1(nome));
  l->setFont(pai->font());
  l->setGeometry(area);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setPixmap(desenho.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return l;
}

// A label with a background colour of its own, drawn only under the standard
// look: the theme draws labels without a background.
class RotuloComFundo : public QLabel {
 public:
  RotuloComFundo(const QString& texto, QWidget* pai, const QColor& fundo) : QLabel(texto, pai), fundo_(fundo) {}

 protected:
  void paintEvent(QPaintEvent* evento) override {
    if (janela::TemaAtivo().isEmpty()) QPainter(this).fillRect(rect(), fundo_);
    QLabel::paintEvent(evento);
  }

 private:
  QColor fundo_;
};

// The group box's bold, set on each box: under a style sheet, controls nested
// two levels deep do not inherit their parent's font.
QCheckBox* Marca(QWidget* pai, const char* nome, const QString& texto, int x) {
  auto* c = new QCheckBox(texto, pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->setFont(pai->font());
  c->setGeometry(x, 27, 97, 17);
  return c;
}

}  // namespace

TFPrincipal::TFPrincipal(QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint) {
  // The file dialog, the credentials dialog, the stop question and the recent menu are reached
  // through these four members, called by AbreBanco, PerguntaCredenciais, closeEvent and
  // MostraRecentes.
  DialogoAbrirArquivo = [this](const QString& pastaInicial, const QString& filtro) {
    return QFileDialog::getOpenFileName(this, QString(), pastaInicial, filtro);
  };
  DialogoCredenciais = [this](verificacao::Lado lado, const QString& caminho, const QString& recusa, QString& usuario,
                              QString& senha) {
    janela::TDialogoCredenciais dialogo(this, recusa, QString::fromStdU16String(verificacao::NomeDoLado(lado)), caminho,
                                        usuario);
    // Cancelling leaves usuario and senha as they were and returns false, which
    // PerguntaCredenciais passes on.
    if (dialogo.exec() != QDialog::Accepted) return false;
    usuario = dialogo.Usuario();
    senha = dialogo.Senha();
    return true;
  };
  PerguntaInterromper = [this] {
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Conversão em andamento"),
                      QStringLiteral("A conversão ainda está em andamento.\n\n"
                                     "Interromper: a conversão para agora, o que ela não confirmou é desfeito, e a "
                                     "janela fecha.\n"
                                     "Aguardar: a janela fecha quando a conversão terminar."),
                      QMessageBox::NoButton, this);
    QPushButton* interromper = caixa.addButton(QStringLiteral("Interromper"), QMessageBox::DestructiveRole);
    caixa.addButton(QStringLiteral("Aguardar"), QMessageBox::RejectRole);
    caixa.exec();
    // Any answer but the Interromper button means wait.
    return caixa.clickedButton() == interromper;
  };
  ExibeMenu = [](QMenu& menu, const QPoint& onde) { return menu.exec(onde); };
  // Resolve gets a lookup that answers null for every name it asks for. These two sets are the
  // base that each opening and each run copies.
  credenciais_ = {credenciais::Resolve(verificacao::Lado::Origem, [](const char*) { return nullptr; }),
                  credenciais::Resolve(verificacao::Lado::Destino, [](const char*) { return nullptr; })};
  CriaControles();
  CriaOpcoes();
  ConfiguraBancos();
  // Parented to the window, so it goes with it. MontaPedido hands it to the run as its listener.
  mensageiro_ = new janela::TMensageiroDaRodada(this);
  // Drawn at once while the run shares the window's thread; queued from
  // another thread.
  connect(mensageiro_, &janela::TMensageiroDaRodada::Aconteceu, this, &TFPrincipal::RecebeEvento, Qt::AutoConnection);
  FPrincipal = this;
}

TFPrincipal::~TFPrincipal() {
  if (FPrincipal == this) FPrincipal = nullptr;
}

void TFPrincipal::CriaControles() {
  setObjectName(QStringLiteral("FPrincipal"));
  setWindowTitle(QStringLiteral("Conversor Zorvan - Gráfica"));
  // The caption stays as designed; the version shows under the pointer.
  setToolTip(janela::LinhaDaVersao());
  // Needed for a style sheet to paint the background of this plain QWidget.
  setAttribute(Qt::WA_StyledBackground);
  resize(623, kAltura);
  setFont(FonteDaJanela());
  QPalette fundo = palette();
  fundo.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
  setPalette(fundo);
  const QFont negrito = Negrito(FonteDaJanela());

  lblInfo = new janela::TRotulo(this);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lblInfo->setFont(negrito);
  lblInfo->setGeometry(8, 248, 3, 13);

  Label3 = Rotulo(this, "Label3", QStringLiteral("Caminho do Banco de Dados do Cliente:"), 3, 79, 220, 13);
  // Rotulo sized the label with the normal font, so adjustSize runs again after the bold is set,
  // so the wider text is not cut.
  Label3->setFont(negrito);
  Label3->adjustSize();
  Label1 = Rotulo(this, "Label1", QStringLiteral("Caminho do Banco de Dados Vestrel: "), 3, 131, 210, 13);
  Label1->setFont(negrito);
  Label1->adjustSize();

  Barra = new janela::TBarra(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setGeometry(5, 265, 611, 15);

  // The header is 10 pixels wider than the window; the window's edge cuts it.
  pnlCabecalho = new QFrame(this);
  pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
  pnlCabecalho->setGeometry(0, 0, 633, 73);
  // Without auto-fill the frame is transparent, and the white palette would not show.
  pnlCabecalho->setAutoFillBackground(true);
  QPalette branco = pnlCabecalho->palette();
  branco.setColor(QPalette::Window, Qt::white);
  pnlCabecalho->setPalette(branco);

  imgLogo = Figura(pnlCabecalho, "imgLogo", janela::DesenhoLogo(), QRect(1, 10, 137, 64));
  imgComp = Figura(pnlCabecalho, "imgComp", janela::DesenhoComp(), QRect(503, 1, 132, 71));

  // Its own background is red; under the theme the maroon text stands on the white header.
  Label2 = new RotuloComFundo(QStringLiteral("Conversor de Dados - ZORVAN SISTEMAS - GRÁFICA"), pnlCabecalho, Qt::red);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setTextFormat(Qt::PlainText);
  QFont titulo(QStringLiteral("Tahoma"));
  titulo.setPixelSize(15);
  titulo.setBold(true);
  Label2->setFont(titulo);
  QPalette cores = Label2->palette();
  cores.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
  Label2->setPalette(cores);
  Label2->setGeometry(146, 25, 344, 18);
  // Sized to its bold 15-pixel text, then put back at its designed corner.
  Label2->adjustSize();
  Label2->move(146, 25);

  edtCaminhoBDOrigem = CaixaDeCaminho(this, "edtCaminhoBDOrigem", 3, 94);
  btnAbrirOrigem = Botao(this, "btnAbrirOrigem", QStringLiteral("Abrir"), janela::IconePasta(), 533, 91);
  btnAbrirVestrel = Botao(this, "btnAbrirVestrel", QStringLiteral("Abrir"), janela::IconePasta(), 534, 142);
  edtCaminhoBDDestino = CaixaDeCaminho(this, "edtCaminhoBDDestino", 3, 145);
  btnConverter = Botao(this, "btnConverter", QStringLiteral("Converter"), janela::IconeConfirma(), 445, 286);
  btnSair = Botao(this, "btnSair", QStringLiteral("Sair"), janela::IconeSaida(), 533, 286);

  gbxTabelasConverter = new QGroupBox(QStringLiteral("Tabelas à converter"), this);
  gbxTabelasConverter->setObjectName(QStringLiteral("gbxTabelasConverter"));
  gbxTabelasConverter->setGeometry(4, 178, 612, 67);
  gbxTabelasConverter->setFont(negrito);
  chkCLientes = Marca(gbxTabelasConverter, "chkCLientes", QStringLiteral("Clientes"), 220);
  chkFornecedores = Marca(gbxTabelasConverter, "chkFornecedores", QStringLiteral("Fornecedores"), 414);
  chkCidades = Marca(gbxTabelasConverter, "chkCidades", QStringLiteral("Cidades"), 24);

  QWidget::setTabOrder(edtCaminhoBDOrigem, btnAbrirOrigem);
  QWidget::setTabOrder(btnAbrirOrigem, btnAbrirVestrel);
  QWidget::setTabOrder(btnAbrirVestrel, edtCaminhoBDDestino);
  QWidget::setTabOrder(edtCaminhoBDDestino, btnConverter);
  QWidget::setTabOrder(btnConverter, btnSair);
  QWidget::setTabOrder(btnSair, chkCLientes);
  // Within the group: "Clientes", "Fornecedores", "Cidades", not left to right.
  QWidget::setTabOrder(chkCLientes, chkFornecedores);
  QWidget::setTabOrder(chkFornecedores, chkCidades);

  // AbreCaminho throws comum::Erro when a side cannot be opened, and btnConverterClick rethrows a
  // failed run; every handler runs its work inside janela::Protegido.
  connect(btnAbrirOrigem, &QPushButton::clicked, this,
          [this] { janela::Protegido([this] { btnAbrirOrigemClick(); }); });
  connect(btnAbrirVestrel, &QPushButton::clicked, this,
          [this] { janela::Protegido([this] { btnAbrirVestrelClick(); }); });
  // FechaSePedido runs only after btnConverterClick has returned, so a close asked for during the
  // run (see closeEvent) happens here, not inside the run.
  connect(btnConverter, &QPushButton::clicked, this, [this] {
    janela::Protegido([this] { btnConverterClick(); });
    FechaSePedido();
  });
  connect(btnSair, &QPushButton::clicked, this, [this] { janela::Protegido([this] { btnSairClick(); }); });
}

void TFPrincipal::CriaOpcoes() {
  const QFont negrito = Negrito(FonteDaJanela());
  // Which table of how many the run is at, so that the pause while a table
  // is emptied and its rows counted does not look like the run's end.
  lblEtapa = new QLabel(this);
  lblEtapa->setObjectName(QStringLiteral("lblEtapa"));
  lblEtapa->setTextFormat(Qt::PlainText);
  lblEtapa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Shares lblInfo's row, right-aligned in its right half, and is cleared when the run ends.
  lblEtapa->setGeometry(300, 248, 316, 13);

  gbxOpcoes = new QGroupBox(QStringLiteral("Opções"), this);
  gbxOpcoes->setObjectName(QStringLiteral("gbxOpcoes"));
  // Sits below the Converter row, outside the designed height of 388 that ends just above it.
  gbxOpcoes->setGeometry(4, 316, 612, 66);
  gbxOpcoes->setFont(negrito);
  // The option boxes get the normal font explicitly, so the group's bold does not reach them.
  QFont normal = FonteDaJanela();
  chkSimular = new QCheckBox(QStringLiteral("Simular (não grava nada)"), gbxOpcoes);
  chkSimular->setObjectName(QStringLiteral("chkSimular"));
  chkSimular->setFont(normal);
  chkSimular->setGeometry(24, 21, 170, 17);
  chkSimular->setToolTip(
      QStringLiteral("Faz toda a conversão, com verificações, pesquisas e inclusões, e desfaz tudo no fim: o banco "
                     "de dados Vestrel fica exatamente como estava."));
  chkContinuarAposRecusas = new QCheckBox(QStringLiteral("Continuar após registros recusados"), gbxOpcoes);
  chkContinuarAposRecusas->setObjectName(QStringLiteral("chkContinuarAposRecusas"));
  chkContinuarAposRecusas->setFont(normal);
  chkContinuarAposRecusas->setGeometry(220, 21, 215, 17);
  chkContinuarAposRecusas->setToolTip(
      QStringLiteral("Um registro que o banco de dados Vestrel recusa (data inválida, código repetido, texto longo "
                     "demais, exceção de um gatilho) é desfeito, com as cidades criadas para ele, e a conversão "
                     "segue; o resultado lista cada registro recusado e o motivo."));
  lblLimiteRecusas = new QLabel(QStringLiteral("até"), gbxOpcoes);
  lblLimiteRecusas->setObjectName(QStringLiteral("lblLimiteRecusas"));
  lblLimiteRecusas->setFont(normal);
  lblLimiteRecusas->setGeometry(440, 21, 20, 17);
  spnLimiteRecusas = new QSpinBox(gbxOpcoes);
  spnLimiteRecusas->setObjectName(QStringLiteral("spnLimiteRecusas"));
  spnLimiteRecusas->setFont(normal);
  spnLimiteRecusas->setGeometry(462, 18, 140, 21);
  // With 3, a table fails at its fourth refused row; MontaPedido turns 0 into the largest 64-bit
  // count.
  spnLimiteRecusas->setRange(0, 999999);
  // 0 is "no limit": a table fails once more rows than this were refused.
  spnLimiteRecusas->setSpecialValueText(QStringLiteral("sem limite"));
  spnLimiteRecusas->setSuffix(QStringLiteral(" por tabela"));
  spnLimiteRecusas->setToolTip(
      QStringLiteral("Quantos registros de uma tabela podem ser recusados antes de a tabela falhar como sem a opção."));
  chkCodigosIbge = new QCheckBox(QStringLiteral("Códigos IBGE das cidades"), gbxOpcoes);
  chkCodigosIbge->setObjectName(QStringLiteral("chkCodigosIbge"));
  chkCodigosIbge->setFont(normal);
  chkCodigosIbge->setGeometry(24, 42, 190, 17);
  chkCodigosIbge->setToolTip(
      QStringLiteral("Preenche o código IBGE (CODMUNICIPIO) de cada cidade gravada ou criada com o do município de "
                     "mesmo nome no estado dela; o resultado lista as cidades sem código."));
  // The limit is editable only while refused rows are allowed. The call right after sets the
  // starting state, because toggled fires only on a change.
  auto limiteConformeOpcao = [this] {
    lblLimiteRecusas->setEnabled(chkContinuarAposRecusas->isChecked());
    spnLimiteRecusas->setEnabled(chkContinuarAposRecusas->isChecked());
  };
  connect(chkContinuarAposRecusas, &QCheckBox::toggled, this, limiteConformeOpcao);
  limiteConformeOpcao();

  pnlResultado = new janela::TVisaoResultado(this);
  pnlResultado->setFont(negrito);
  // Fills the extra height: 678 - 386 - 6 = 286 pixels, leaving 6 below it.
  pnlResultado->setGeometry(4, 386, 612, kAlturaComResultado - 386 - 6);
  // Hidden until MostraResultado shows the first result and grows the window.
  pnlResultado->hide();

  // The recent databases of each side: a button inside its box, and the
  // names offered as the operator types.
  const QIcon seta = style()->standardIcon(QStyle::SP_ArrowDown);
  acaoRecentesOrigem = edtCaminhoBDOrigem->addAction(seta, QLineEdit::TrailingPosition);
  acaoRecentesOrigem->setObjectName(QStringLiteral("acaoRecentesOrigem"));
  acaoRecentesOrigem->setToolTip(QStringLiteral("Bancos de dados de origem usados recentemente"));
  acaoRecentesVestrel = edtCaminhoBDDestino->addAction(seta, QLineEdit::TrailingPosition);
  acaoRecentesVestrel->setObjectName(QStringLiteral("acaoRecentesVestrel"));
  acaoRecentesVestrel->setToolTip(QStringLiteral("Bancos de dados Vestrel usados recentemente"));
  for (auto [edt, lado] : {std::pair{edtCaminhoBDOrigem, verificacao::Lado::Origem},
                           std::pair{edtCaminhoBDDestino, verificacao::Lado::Destino}}) {
    // The model is filled from the saved names once here, and AbreCaminho refreshes it after each
    // successful opening. The model and the completer are both owned by the edit box.
    auto* completar = new QCompleter(new QStringListModel(recentes_.Nomes(lado), edt), edt);
    completar->setCaseSensitivity(Qt::CaseInsensitive);
    edt->setCompleter(completar);
    // A lambda cannot capture a structured binding before C++20, hence the copy.
    const verificacao::Lado l = lado;
    // textEdited fires only on the operator's own typing, not on setText. So the flag marks a path
    // typed but not yet opened, and AbreCaminho clears it.
    connect(edt, &QLineEdit::textEdited, this,
            [this, l] { (l == verificacao::Lado::Destino ? digitadoDestino_ : digitadoOrigem_) = true; });
    connect(edt, &QLineEdit::returnPressed, this, [this, l] { janela::Protegido([this, l] { CaminhoDigitado(l); }); });
  }
  connect(acaoRecentesOrigem, &QAction::triggered, this,
          [this] { janela::Protegido([this] { MostraRecentes(verificacao::Lado::Origem); }); });
  connect(acaoRecentesVestrel, &QAction::triggered, this,
          [this] { janela::Protegido([this] { MostraRecentes(verificacao::Lado::Destino); }); });

  // Continues the chain that CriaControles ended at chkCidades.
  QWidget::setTabOrder(chkCidades, chkSimular);
  QWidget::setTabOrder(chkSimular, chkContinuarAposRecusas);
  QWidget::setTabOrder(chkContinuarAposRecusas, spnLimiteRecusas);
  QWidget::setTabOrder(spnLimiteRecusas, chkCodigosIbge);
}

void TFPrincipal::ConfiguraBancos() {
  ConfiguraConexao(ibdVestrel, ibtTransacaoVestrel);
  ConfiguraConexao(ibdOrigem, ibtTransacaoOrigem);
}

bool TFPrincipal::PerguntaCredenciais(verificacao::Lado lado, const std::u16string& caminho,
                                      credenciais::Credenciais& c) {
  // Without a dialog nobody can be asked, so it answers false, the same as a cancelled dialog.
  if (!DialogoCredenciais) return false;
  // The known user is offered in the dialog; the password field always starts empty.
  QString usuario = QString::fromStdString(c.usuario);
  QString senha;
  const bool ok = DialogoCredenciais(lado, QString::fromStdU16String(caminho),
                                     QString::fromStdU16String(credenciais::Recusa(lado, c)), usuario, senha);
  if (ok) {
    // The server gets the bytes as the batch runner sends what is typed at a terminal.
    std::string bytes = usuario.toStdString();
    // An empty or unchanged user keeps the old one and its source. An accepted dialog replaces the
    // password even when the typed one is empty.
    if (!bytes.empty() && bytes != c.usuario) {
      c.usuario = bytes;
      c.fonteUsuario = credenciais::Fonte::Janela;
    }
    bytes = senha.toStdString();
    c.senha = comum::Segredo(bytes);
    c.fonteSenha = credenciais::Fonte::Janela;
    // The byte copy and, below, the QString copy of the password are overwritten before they are
    // dropped; the QString is overwritten whether or not the dialog was accepted.
    comum::Apaga(bytes);
  }
  senha.fill(QChar(u' '));
  senha.clear();
  return ok;
}

void TFPrincipal::AbreCaminho(verificacao::Lado lado, const QString& caminho) {
  const bool destino = lado == verificacao::Lado::Destino;
  TIBDatabase& banco = destino ? ibdVestrel : ibdOrigem;
  TIBTransaction& transacao = destino ? ibtTransacaoVestrel : ibtTransacaoOrigem;
  QLineEdit& edtCaminho = destino ? *edtCaminhoBDDestino : *edtCaminhoBDOrigem;
  // The box shows the path as given, while the opening and the recent list use it trimmed. The
  // typed flag is cleared so Converter does not open the path a second time.
  edtCaminho.setText(caminho);
  (destino ? digitadoDestino_ : digitadoOrigem_) = false;
  const std::u16string nome = caminho.trimmed().toStdU16String();
  // The environment's user and password are kept for the next opening; a
  // password typed in the dialog serves this one only.
  credenciais::Credenciais cred = destino ? credenciais_.destino : credenciais_.origem;
  const abertura::Resultado r =
      abertura::Abre(banco, transacao, nome, lado, cred,
                     [this](verificacao::Lado l, const std::u16string& c, credenciais::Credenciais& cr) {
                       return PerguntaCredenciais(l, c, cr);
                     });
  // Only a successful opening is remembered, and the completer's model is refreshed with the new
  // order.
  if (r.aberto) {
    recentes_.Usou(lado, QString::fromStdU16String(nome));
    if (auto* modelo = qobject_cast<QStringListModel*>(edtCaminho.completer()->model()))
      modelo->setStringList(recentes_.Nomes(lado));
    return;
  }
  // A file no engine here opens gets the message that says what to do; the
  // side stays closed, so "Converter" stops at it.
  if (!r.problemaDoArquivo.empty()) {
    interface_.MostraMensagem(ui::TipoMensagem::Aviso, r.problemaDoArquivo);
    return;
  }
  // The message reads "O " + side name + " (" + nome + ") não pôde ser aberto: " + cause; any
  // advice follows after "\r".
  std::u16string mensagem = u"O " + verificacao::NomeDoLado(lado) + u" (" + nome + u") não pôde ser aberto: " + r.causa;
  const std::u16string conselho = abertura::Conselho(r, lado, nome);
  if (!conselho.empty()) mensagem += u"\r" + conselho;
  throw comum::Erro(mensagem);
}

void TFPrincipal::AbreBanco(TIBDatabase& banco, TIBTransaction& transacao, QLineEdit& /*edtCaminho*/,
                            const QString& filtro, verificacao::Lado lado) {
  // The side is closed first, transaction before connection, so a cancelled dialog or a failed
  // opening leaves it disconnected, and VerificaConexaoBD then stops Converter.
  transacao.SetActive(false);
  banco.SetConnected(false);
  const QString caminho = DialogoAbrirArquivo(recentes_.PastaInicial(), filtro);
  if (caminho.isEmpty()) return;
  // The folder is remembered even if the opening below fails.
  recentes_.EscolheuArquivo(caminho);
  AbreCaminho(lado, caminho);
}

void TFPrincipal::CaminhoDigitado(verificacao::Lado lado) {
  // Enter opens nothing during a run, and a blank box is ignored too.
  if (convertendo_) return;
  QLineEdit& edt = lado == verificacao::Lado::Destino ? *edtCaminhoBDDestino : *edtCaminhoBDOrigem;
  if (edt.text().trimmed().isEmpty()) return;
  AbreCaminho(lado, edt.text().trimmed());
}

void TFPrincipal::AbreSeDigitado(verificacao::Lado lado) {
  const bool destino = lado == verificacao::Lado::Destino;
  const QLineEdit& edt = destino ? *edtCaminhoBDDestino : *edtCaminhoBDOrigem;
  const QString texto = edt.text().trimmed();
  // Only a path typed since the last opening is opened, so Converter does not reconnect a side
  // that is already open.
  if ((destino ? digitadoDestino_ : digitadoOrigem_) && !texto.isEmpty()) AbreCaminho(lado, texto);
}

void TFPrincipal::MostraRecentes(verificacao::Lado lado) {
  if (convertendo_) return;
  QLineEdit& edt = lado == verificacao::Lado::Destino ? *edtCaminhoBDDestino : *edtCaminhoBDOrigem;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("mnuRecentes"));
  const QStringList nomes = recentes_.Nomes(lado);
  for (const QString& nome : nomes) menu.addAction(nome);
  if (nomes.isEmpty()) menu.addAction(QStringLiteral("(nenhum banco de dados usado ainda)"))->setEnabled(false);
  // The menu opens just below the box's left edge.
  QAction* escolhida = ExibeMenu(menu, edt.mapToGlobal(QPoint(0, edt.height())));
  // The disabled placeholder, or a click outside the menu, opens nothing, since only listed names
  // pass.
  if (escolhida == nullptr || !nomes.contains(escolhida->text())) return;
  AbreCaminho(lado, escolhida->text());
}

void TFPrincipal::btnAbrirOrigemClick() {
  AbreBanco(ibdOrigem, ibtTransacaoOrigem, *edtCaminhoBDOrigem, QStringLiteral("*.FDB"), verificacao::Lado::Origem);
}

void TFPrincipal::btnAbrirVestrelClick() {
  AbreBanco(ibdVestrel, ibtTransacaoVestrel, *edtCaminhoBDDestino, QStringLiteral("*.FB"), verificacao::Lado::Destino);
}

execucao::Pedido TFPrincipal::MontaPedido(credenciais::DosDoisLados& cred) {
  execucao::Pedido p;
  p.origem = edtCaminhoBDOrigem->text().trimmed().toStdU16String();
  p.destino = edtCaminhoBDDestino->text().trimmed().toStdU16String();
  // The table flags go in the order cities, clients, suppliers, whatever the boxes' positions on
  // screen.
  p.tabelas = {chkCidades->isChecked(), chkCLientes->isChecked(), chkFornecedores->isChecked()};
  p.simular = chkSimular->isChecked();
  p.codigosIbge = chkCodigosIbge->isChecked();
  // When the box is unticked, recusasPermitidas keeps the Pedido's own default. When ticked, 0
  // means no limit and 250 allows 250.
  if (chkContinuarAposRecusas->isChecked()) {
    p.recusasPermitidas =
        spnLimiteRecusas->value() == 0 ? std::numeric_limits<std::int64_t>::max() : spnLimiteRecusas->value();
  }
  // The whole report goes to a file of its own, named in the final box's
  // details and in the result view; the run is added to the log of runs.
  p.relatorio = execucao::DestinoDoRelatorio::AoLadoDoDestino;
  // Points at the local copy in btnConverterClick, which outlives the Executa call that uses it.
  p.credenciais = &cred;
  p.perguntaCredenciais = [this](verificacao::Lado l, const std::u16string& c, credenciais::Credenciais& cr) {
    return PerguntaCredenciais(l, c, cr);
  };
  p.interface = &interface_;
  p.ouvinte = mensageiro_;
  return p;
}

void TFPrincipal::btnConverterClick() {
  // A path typed but not confirmed with Enter is opened here. A failed opening throws and ends the
  // click before any check.
  AbreSeDigitado(verificacao::Lado::Destino);
  if (!VerificaCaminhoBDVazio(*edtCaminhoBDDestino)) return;
  if (!VerificaConexaoBD(ibdVestrel)) return;
  // The source is checked the same way before anything changes: a run that
  // cannot read it would still empty and commit every ticked destination table.
  AbreSeDigitado(verificacao::Lado::Origem);
  if (!VerificaCaminhoBDVazio(*edtCaminhoBDOrigem, avisos::CaminhoOrigemVazio)) return;
  if (!VerificaConexaoBD(ibdOrigem)) return;
  // At least one table must be ticked, or the run does not start.
  if (!chkCidades->isChecked() && !chkCLientes->isChecked() && !chkFornecedores->isChecked()) {
    interface_.MostraMensagem(ui::TipoMensagem::Aviso, execucao::NenhumaTabela);
    return;
  }

  // From here convertendo_ stays true until the normal end or the catch below sets it back and
  // enables the window again.
  DesabilitaBotoes();
  convertendo_ = true;
  // The run works on a copy, so passwords asked for during it are not kept in credenciais_.
  credenciais::DosDoisLados cred = credenciais_;
  execucao::Resultado r;
  try {
    const execucao::Pedido pedido = MontaPedido(cred);
    r = execucao::Executa(pedido, {ibdOrigem, ibtTransacaoOrigem, ibdVestrel, ibtTransacaoVestrel});
    // The events still on their way are drawn before the window goes on.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  } catch (...) {
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    convertendo_ = false;
    lblEtapa->clear();
    HabilitaBotoes();
    throw;
  }
  // A run whose log could not be written is still shown; the problem goes only to standard error.
  if (!r.erroDoRegistro.empty())
    std::fprintf(stderr, "O registro de execuções não pôde ser gravado: %s\n", r.erroDoRegistro.c_str());
  convertendo_ = false;
  lblEtapa->clear();
  HabilitaBotoes();
  MostraResultado(r);
  // The run was stopped by a signal: the program ends once the run is undone.
  if (r.sinal != 0) QCoreApplication::exit(interrupcao::StatusDeSaida(r.sinal));
}

void TFPrincipal::MostraResultado(const execucao::Resultado& r) {
  // The result is kept in ultimo_. The view is filled every time, but the window grows only the
  // first time, while the view is still hidden.
  ultimo_ = r;
  pnlResultado->Mostra(r);
  if (!pnlResultado->isVisible()) {
    pnlResultado->show();
    resize(width(), kAlturaComResultado);
  }
}

void TFPrincipal::btnSairClick() {
  // An active Vestrel transaction is rolled back before closing; close then goes through
  // closeEvent.
  if (ibtTransacaoVestrel.Active()) ibtTransacaoVestrel.Rollback();
  close();
}

// HabilitaBotoes enables exactly this set again, so a control added to one must also go in the
// other.
void TFPrincipal::DesabilitaBotoes() {
  btnAbrirOrigem->setEnabled(false);
  btnAbrirVestrel->setEnabled(false);
  btnConverter->setEnabled(false);
  btnSair->setEnabled(false);
  gbxTabelasConverter->setEnabled(false);
  // What the window added goes with them: nothing changes the run's request
  // while it runs.
  for (QWidget* c : {static_cast<QWidget*>(gbxOpcoes), static_cast<QWidget*>(edtCaminhoBDOrigem),
                     static_cast<QWidget*>(edtCaminhoBDDestino), static_cast<QWidget*>(pnlResultado)})
    c->setEnabled(false);
}

void TFPrincipal::HabilitaBotoes() {
  btnAbrirOrigem->setEnabled(true);
  btnAbrirVestrel->setEnabled(true);
  btnConverter->setEnabled(true);
  btnSair->setEnabled(true);
  gbxTabelasConverter->setEnabled(true);
  for (QWidget* c : {static_cast<QWidget*>(gbxOpcoes), static_cast<QWidget*>(edtCaminhoBDOrigem),
                     static_cast<QWidget*>(edtCaminhoBDDestino), static_cast<QWidget*>(pnlResultado)})
    c->setEnabled(true);
}

void TFPrincipal::RecebeEvento(const eventos::Evento& evento) {
  if (const auto* t = std::get_if<eventos::TabelaIniciada>(&evento)) {
    // After a close was asked, lblEtapa keeps the closing message that closeEvent set.
    if (!fecharAoTerminar_) {
      lblEtapa->setText(
          QStringLiteral("Tabela %1 de %2: %3").arg(t->numero).arg(t->total).arg(QString::fromStdU16String(t->nome)));
    }
  }
  // When Aplica returns false the gauge and the caption are left untouched.
  if (!acompanhamento_.Aplica(evento)) return;
  // The gauge first: a row's text is shown with the rows before it done.
  Barra->SetMaxValue(static_cast<int>(acompanhamento_.Total()));
  // The order matters because SetProgress clamps to the range: with a maximum of 100 and a new
  // total of 500 with 300 done, setting the progress first would clamp it to 100.
  Barra->SetProgress(static_cast<int>(acompanhamento_.Feitas()));
  // The caption is set only when it differs, so an unchanged legend sends no change notice.
  if (lblInfo->Caption() != acompanhamento_.Legenda()) lblInfo->SetCaption(acompanhamento_.Legenda());
}

bool TFPrincipal::VerificaCaminhoBDVazio(const QLineEdit& edtCaminho, const char16_t* aviso) {
  // A box holding only spaces counts as empty.
  if (!edtCaminho.text().trimmed().isEmpty()) return true;
  interface_.MostraMensagem(ui::TipoMensagem::Aviso, aviso);
  return false;
}

bool TFPrincipal::VerificaConexaoBD(TIBDatabase& banco) {
  // A side whose opening failed or was cancelled was left disconnected and fails here.
  if (banco.TestConnected()) return true;
  interface_.MostraMensagem(ui::TipoMensagem::Aviso, avisos::SemConexao);
  return false;
}

void TFPrincipal::closeEvent(QCloseEvent* evento) {
  // A run cannot be left half way: the operator chooses to stop it now (it
  // is undone as far as it was not committed) or to let it finish; the
  // window closes once it has ended either way.
  if (convertendo_) {
    evento->ignore();
    // A second close during the same run is ignored without a word; the question is asked only
    // once.
    if (fecharAoTerminar_) return;
    fecharAoTerminar_ = true;
    // With no question set, the answer is to wait.
    const bool interromper = PerguntaInterromper && PerguntaInterromper();
    if (interromper) {
      interrupcao::PedeParada();
      lblEtapa->setText(QStringLiteral("Interrompendo a conversão; a janela fecha em seguida."));
    } else {
      lblEtapa->setText(QStringLiteral("A janela fecha quando a conversão terminar."));
    }
    return;
  }
  evento->accept();
}

void TFPrincipal::FechaSePedido() {
  if (!fecharAoTerminar_ || convertendo_) return;
  // The flag is reset before close, so closeEvent, now with convertendo_ false, accepts the close.
  fecharAoTerminar_ = false;
  close();
}
