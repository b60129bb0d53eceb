#pragma once
// TFPrincipal: the program's only window. The operator picks the source and
// the destination database files, or types a server's
// "servidor/porta:caminho" (each connected right after it is picked or
// typed), ticks the tables and the options and starts a run with
// "Converter"; the window owns both connections with their transactions and
// the progress controls, fills the run's request, draws the run's events as
// they come and shows its result under the options.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "aplicacao/janela/Mensagens.h"
#include "aplicacao/janela/Recentes.h"
#include "aplicacao/nucleo/Acompanhamento.h"
#include "aplicacao/nucleo/ArquivoLocal.h"
#include "aplicacao/nucleo/Avisos.h"
#include "aplicacao/nucleo/Credenciais.h"
#include "aplicacao/nucleo/Execucao.h"
#include "banco/IBDatabase.h"
#include "banco/IBTransaction.h"
#include "comum/InterfaceUsuario.h"
#include "comum/ListaTexto.h"

class QCheckBox;
class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QAction;
class QMenu;

namespace janela {
class TBarra;
class TMensageiroDaRodada;
class TRotulo;
class TVisaoResultado;
}  // namespace janela

class TFPrincipal : public QWidget {
  Q_OBJECT

 public:
  // Loads the database client library (through the connections' ServerType):
  // a missing library fails here with comum::Erro.
  explicit TFPrincipal(QWidget* pai = nullptr);
  // The connections and transactions go in the order ibdOrigem,
  // ibtTransacaoOrigem, ibtTransacaoVestrel, ibdVestrel: open connections are
  // closed and active transactions end with commit.
  ~TFPrincipal() override;

  // The open-file dialog: initial folder and filter in, the chosen path out,
  // empty when the operator cancels.
  std::function<QString(const QString& pastaInicial, const QString& filtro)> DialogoAbrirArquivo;
  // A server refused a side's login: the operator's user and password (the
  // user tried comes in), false when he cancels.
  std::function<bool(verificacao::Lado lado, const QString& caminho, const QString& recusa, QString& usuario,
                     QString& senha)>
      DialogoCredenciais;
  // The window is closed while a run works: true stops the run at once
  // (what was not committed is undone), false lets it finish; the window
  // closes after either.
  std::function<bool()> PerguntaInterromper;
  // Shows the menu of recent databases at the point and returns the entry
  // chosen, nullptr for none.
  std::function<QAction*(QMenu& menu, const QPoint& onde)> ExibeMenu;

  // Members in the window's declared order; C++ destroys the non-visual ones
  // in the reverse order, which is the order of the program's end. The
  // controls belong to the window as their Qt parent.
  TIBDatabase ibdVestrel;
  TIBTransaction ibtTransacaoVestrel;
  QFrame* pnlCabecalho = nullptr;
  QLabel* imgLogo = nullptr;
  QLabel* imgComp = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* edtCaminhoBDOrigem = nullptr;
  QPushButton* btnAbrirOrigem = nullptr;
  TIBTransaction ibtTransacaoOrigem;
  TIBDatabase ibdOrigem;
  janela::TRotulo* lblInfo = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* btnAbrirVestrel = nullptr;
  QLineEdit* edtCaminhoBDDestino = nullptr;
  janela::TBarra* Barra = nullptr;
  QPushButton* btnConverter = nullptr;
  QPushButton* btnSair = nullptr;
  QGroupBox* gbxTabelasConverter = nullptr;
  QCheckBox* chkCLientes = nullptr;
  QCheckBox* chkFornecedores = nullptr;
  QCheckBox* chkCidades = nullptr;

  // Beside the designed controls: which table of how many the run is at,
  // the run's options, the recent databases of each side and the last
  // run's result.
  QLabel* lblEtapa = nullptr;
  QGroupBox* gbxOpcoes = nullptr;
  QCheckBox* chkSimular = nullptr;
  QCheckBox* chkContinuarAposRecusas = nullptr;
  QLabel* lblLimiteRecusas = nullptr;
  QSpinBox* spnLimiteRecusas = nullptr;
  QCheckBox* chkCodigosIbge = nullptr;
  QAction* acaoRecentesOrigem = nullptr;
  QAction* acaoRecentesVestrel = nullptr;
  janela::TVisaoResultado* pnlResultado = nullptr;

  // The user and password of each side on a server: the program's pair
  // unless the environment gave others (read once, at the program's start).
  void SetCredenciais(const credenciais::DosDoisLados& c) { credenciais_ = c; }

  // The last run's result; nullptr before the first.
  const execucao::Resultado* UltimoResultado() const { return ultimo_ ? &*ultimo_ : nullptr; }
  janela::TRecentes& Recentes() { return recentes_; }
  // Shows the run's result under the options (the window grows to hold it
  // after the first run).
  void MostraResultado(const execucao::Resultado& r);

  // The click handlers. Their errors go to the caller; the buttons route
  // them to the default error report.
  void btnAbrirOrigemClick();
  void btnAbrirVestrelClick();
  void btnConverterClick();
  void btnSairClick();
  // The name typed into a side's box is opened (Enter in the box).
  void CaminhoDigitado(verificacao::Lado lado);
  // The menu of the side's recent databases; the entry chosen is opened.
  void MostraRecentes(verificacao::Lado lado);

  void DesabilitaBotoes();
  void HabilitaBotoes();
  // true when the path box holds a path; otherwise warns and gives false.
  // The destination's warning by default; the source has its own.
  bool VerificaCaminhoBDVazio(const QLineEdit& edtCaminho, const char16_t* aviso = avisos::CaminhoDestinoVazio);
  // true when the connection answers; otherwise warns and gives false.
  bool VerificaConexaoBD(TIBDatabase& banco);

  // A run is going on (the controls are disabled).
  bool Convertendo() const { return convertendo_; }

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CriaControles();
  void ConfiguraBancos();
  void CriaOpcoes();
  void AbreBanco(TIBDatabase& banco, TIBTransaction& transacao, QLineEdit& edtCaminho, const QString& filtro,
                 verificacao::Lado lado);
  // Opens the name on the side and remembers it; a failure is told.
  void AbreCaminho(verificacao::Lado lado, const QString& caminho);
  // A name typed but not yet opened is opened before the run.
  void AbreSeDigitado(verificacao::Lado lado);
  bool PerguntaCredenciais(verificacao::Lado lado, const std::u16string& caminho, credenciais::Credenciais& c);
  execucao::Pedido MontaPedido(credenciais::DosDoisLados& cred);
  void FechaSePedido();
  // One of the run's events, taken in on the window's thread: the progress
  // label and gauge, and which table of how many the run is at.
  void RecebeEvento(const eventos::Evento& evento);

  janela::TInterfaceQt interface_;
  // Hands the run's events on to RecebeEvento; a child of the window.
  janela::TMensageiroDaRodada* mensageiro_ = nullptr;
  acompanhamento::TAcompanhamento acompanhamento_;
  janela::TRecentes recentes_;
  credenciais::DosDoisLados credenciais_;
  std::optional<execucao::Resultado> ultimo_;
  // A side's box was typed into since its last opening.
  bool digitadoOrigem_ = false;
  bool digitadoDestino_ = false;
  bool convertendo_ = false;
  bool fecharAoTerminar_ = false;
};

// The one instance of the window while it exists.
extern TFPrincipal* FPrincipal;
