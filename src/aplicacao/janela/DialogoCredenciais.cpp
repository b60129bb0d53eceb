/*
 * Builds the login dialog: the refusal with the side and the database name under it as plain text,
 * a user field filled with the user tried, a masked password field and two buttons tied to accept
 * and reject. Usuario and Senha give the fields' current text; the destructor overwrites the
 * password box with as many spaces as it holds, then clears it.
 */
#include "aplicacao/janela/DialogoCredenciais.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace janela {

TDialogoCredenciais::TDialogoCredenciais(QWidget* pai, const QString& recusa, const QString& lado,
                                         const QString& caminho, const QString& usuario)
    : QDialog(pai) {
  setObjectName(QStringLiteral("dlgCredenciais"));
  if (pai) setFont(pai->font());
  setWindowTitle(QStringLiteral("Login no servidor"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  lblRecusa = new QLabel(recusa + QStringLiteral("\n\nInforme o usuário e a senha do ") + lado + QStringLiteral(" (") +
                             caminho + QStringLiteral(")."),
                         this);
  lblRecusa->setObjectName(QStringLiteral("lblRecusa"));
  // Plain text, so whatever the server's refusal contains is shown as typed rather than read as
  // markup.
  lblRecusa->setTextFormat(Qt::PlainText);
  lblRecusa->setWordWrap(true);
  lblRecusa->setMinimumWidth(380);
  layout->addWidget(lblRecusa);

  auto* campos = new QFormLayout;
  edtUsuario = new QLineEdit(usuario, this);
  edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
  edtSenha = new QLineEdit(this);
  edtSenha->setObjectName(QStringLiteral("edtSenha"));
  edtSenha->setEchoMode(QLineEdit::Password);
  // Nothing typed here goes to the clipboard or to an input method's memory.
  edtSenha->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  edtSenha->setContextMenuPolicy(Qt::NoContextMenu);
  campos->addRow(QStringLiteral("Usuário:"), edtUsuario);
  campos->addRow(QStringLiteral("Senha:"), edtSenha);
  layout->addLayout(campos);

  // The standard buttons keep their roles, so Enter still accepts and Escape rejects; only their
  // captions change.
  auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Conectar"));
  botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(botoes);
  // The user is already filled in, so typing starts in the password.
  edtSenha->setFocus();
}

TDialogoCredenciais::~TDialogoCredenciais() {
  QString vazia(edtSenha->text().size(), QChar(u' '));
  edtSenha->setText(vazia);
  edtSenha->clear();
}

QString TDialogoCredenciais::Usuario() const { return edtUsuario->text(); }
QString TDialogoCredenciais::Senha() const { return edtSenha->text(); }

}  // namespace janela
