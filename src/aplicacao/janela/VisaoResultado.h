#pragma once
// The result of the last run, in the main window under the options: a line
// on how it ended, a row per ticked table (read, written, skipped, refused,
// cities created, what the table holds now), the refused rows, the skipped
// rows and the created cities, and the report's file with buttons to open it
// and its folder.
#include <QGroupBox>
#include <QUrl>
#include <functional>

#include "aplicacao/nucleo/Execucao.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace janela {

class TVisaoResultado : public QGroupBox {
  Q_OBJECT

 public:
  explicit TVisaoResultado(QWidget* pai);

  // Shows what the run did.
  void Mostra(const execucao::Resultado& resultado);

  // Opens a file or folder with the desktop's program for it; the tests
  // replace it.
  std::function<bool(const QUrl&)> AbreNoSistema;

  QLabel* lblDesfecho = nullptr;
  QTableWidget* tblTabelas = nullptr;
  QTabWidget* abas = nullptr;
  QTableWidget* tblRecusados = nullptr;
  QTableWidget* tblIgnorados = nullptr;
  QTableWidget* tblCriadas = nullptr;
  QTableWidget* tblAvisos = nullptr;
  QLabel* lblRelatorio = nullptr;
  QPushButton* btnAbrirRelatorio = nullptr;
  QPushButton* btnAbrirPasta = nullptr;

  // The report's file shown, empty when the run wrote none.
  const QString& ArquivoRelatorio() const { return arquivo_; }

 private:
  QString arquivo_;
};

// The line on how a run ended, as the result view shows it.
QString TextoDoDesfecho(const execucao::Resultado& resultado);

}  // namespace janela
