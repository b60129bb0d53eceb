#pragma once
// The databases picked or typed lately, for each side (local files and
// "servidor/porta:caminho" names alike, never a user or a password), and the
// folder of the last file picked: kept in the program's data folder, so
// that the next session offers them.
#include <QString>
#include <QStringList>

#include "aplicacao/nucleo/ArquivoLocal.h"

namespace janela {

class TRecentes {
 public:
  // How many names each side keeps.
  static constexpr int kMaximo = 6;

  // Reads the list from the data folder's file (none when there is none).
  TRecentes();

  // The side's names, the latest first.
  QStringList Nomes(verificacao::Lado lado) const;
  // Puts the name first in the side's list and writes the list back; a
  // list that cannot be written is kept for this session only.
  void Usou(verificacao::Lado lado, const QString& nome);

  // The folder the open-file dialogs start in: the last file's folder, else
  // the home folder.
  QString PastaInicial() const;
  void EscolheuArquivo(const QString& arquivo);

 private:
  void Grava() const;

  QStringList origem_;
  QStringList destino_;
  QString pasta_;
};

}  // namespace janela
