#pragma once
// The dialog that asks for the user and the password of a database on a
// server that refused the login: what was refused, the user (filled with the
// one tried) and the password, which is never shown.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace janela {

class TDialogoCredenciais : public QDialog {
  Q_OBJECT

 public:
  // recusa: what the server refused, in words; lado: "banco de dados de
  // destino"; caminho: the database's name.
  TDialogoCredenciais(QWidget* pai, const QString& recusa, const QString& lado, const QString& caminho,
                      const QString& usuario);
  // The password typed is wiped from the box when the dialog goes.
  ~TDialogoCredenciais() override;

  QString Usuario() const;
  QString Senha() const;

  QLabel* lblRecusa = nullptr;
  QLineEdit* edtUsuario = nullptr;
  QLineEdit* edtSenha = nullptr;
};

}  // namespace janela
