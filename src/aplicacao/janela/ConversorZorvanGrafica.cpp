// The program's entry: the main window of the converter.
#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>

#include "aplicacao/janela/Aplicacao.h"
#include "aplicacao/nucleo/Credenciais.h"
#include "conversao/Interrupcao.h"

int main(int argc, char** argv) {
  // Outside a run a signal closes the program as the window's close would;
  // during a run the run stops first (the window then closes itself).
  interrupcao::Instala([](int sinal) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) _exit(interrupcao::StatusDeSaida(sinal));
    QMetaObject::invokeMethod(
        app, [sinal] { QCoreApplication::exit(interrupcao::StatusDeSaida(sinal)); }, Qt::QueuedConnection);
  });
  // The servers' passwords leave the environment before Qt starts threads
  // that could read it; a program holding one keeps its memory out of core
  // dumps and from other processes of the same user.
  if (credenciais::HaSenhaNoAmbiente()) prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  const credenciais::DosDoisLados cred = credenciais::LeDoAmbiente();
  janela::TAplicacao aplicacao(argc, argv);
  return janela::ExecutaPrograma(janela::kTemaPadrao, &cred);
}
