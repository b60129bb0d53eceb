/*
 * Loads and saves the recent-database lists of TRecentes in a small line-based file under the
 * folder returned by registro::PastaDeDados. The constructor reads the file once. Usou and
 * EscolheuArquivo change the lists in memory and then call Grava, which rewrites the whole file
 * from the current state. With no data folder nothing is read or written, and the lists live only
 * in memory.
 */
#include "aplicacao/janela/Recentes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "aplicacao/nucleo/RegistroExecucoes.h"

namespace janela {

namespace {

// One line per name: "origem", "destino" or "pasta", a tab, the name.
QString Arquivo() {
  // An empty data folder gives an empty name, which both the constructor and Grava take as having
  // no file.
  const std::string pasta = registro::PastaDeDados();
  return pasta.empty() ? QString() : QFile::decodeName(pasta.c_str()) + QStringLiteral("/recentes");
}

}  // namespace

TRecentes::TRecentes() {
  const QString nome = Arquivo();
  QFile f(nome);
  if (nome.isEmpty() || !f.open(QIODevice::ReadOnly)) return;
  // A damaged or hostile file gives at most its first lines, each a name.
  for (const QByteArray& bruta : f.read(64 * 1024).split('\n')) {
    const QString linha = QString::fromUtf8(bruta);
    const qsizetype tab = linha.indexOf(QLatin1Char('\t'));
    // Skips a line with no tab (index -1), with the tab first (empty kind) or with nothing after
    // the tab; "origem\t" alone is dropped.
    if (tab <= 0 || linha.size() == tab + 1) continue;
    const QString tipo = linha.left(tab);
    const QString valor = linha.mid(tab + 1);
    // Lines past kMaximo for a side are ignored, keeping the file's order, which Grava wrote
    // latest first; for "pasta" the last line read wins.
    if (tipo == QLatin1String("origem") && origem_.size() < kMaximo) origem_ << valor;
    if (tipo == QLatin1String("destino") && destino_.size() < kMaximo) destino_ << valor;
    if (tipo == QLatin1String("pasta")) pasta_ = valor;
  }
}

QStringList TRecentes::Nomes(verificacao::Lado lado) const {
  return lado == verificacao::Lado::Origem ? origem_ : destino_;
}

void TRecentes::Usou(verificacao::Lado lado, const QString& nome) {
  // A line break would split the name across lines of the file, so such a name is not recorded.
  if (nome.isEmpty() || nome.contains(QLatin1Char('\n')) || nome.contains(QLatin1Char('\r'))) return;
  QStringList& lista = lado == verificacao::Lado::Origem ? origem_ : destino_;
  // removeAll before prepend keeps each name once: with a,b,c,d,e,f, using c gives c,a,b,d,e,f,
  // and using g gives g,a,b,c,d,e, with f dropped by the loop below.
  lista.removeAll(nome);
  lista.prepend(nome);
  while (lista.size() > kMaximo) lista.removeLast();
  Grava();
}

QString TRecentes::PastaInicial() const {
  if (!pasta_.isEmpty() && QFileInfo(pasta_).isDir()) return pasta_;
  return QDir::homePath();
}

void TRecentes::EscolheuArquivo(const QString& arquivo) {
  const QString pasta = QFileInfo(arquivo).absolutePath();
  if (pasta.contains(QLatin1Char('\n')) || pasta.contains(QLatin1Char('\r'))) return;
  pasta_ = pasta;
  Grava();
}

void TRecentes::Grava() const {
  const QString nome = Arquivo();
  if (nome.isEmpty()) return;
  // The data folder may not exist yet at the first save.
  QDir().mkpath(QFileInfo(nome).absolutePath());
  // QSaveFile writes to a temporary file and replaces the old one only at commit, so a failed
  // write leaves the previous list on disk.
  QSaveFile f(nome);
  if (!f.open(QIODevice::WriteOnly)) return;
  QByteArray conteudo;
  for (const QString& n : origem_) conteudo += "origem\t" + n.toUtf8() + '\n';
  for (const QString& n : destino_) conteudo += "destino\t" + n.toUtf8() + '\n';
  if (!pasta_.isEmpty()) conteudo += "pasta\t" + pasta_.toUtf8() + '\n';
  f.write(conteudo);
  f.commit();
}

}  // namespace janela
