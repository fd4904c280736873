/*
 * Bridges the core's byte-string paths and Qt's folder chooser, converting names through Qt's
 * local file-name encoding both ways.
 */
#include "ui/dialogs/SysDialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QString>

#include "platform/Paths.h"

namespace qm {

bool BrowseForFolder(QWidget* parent, const QString& title, std::string& path, bool addSeparator) {
  // The chooser starts at the folder given without its trailing separator.
  const QString start = PathToQString(WithoutTrailingSeparator(path));
  const QString chosen = QFileDialog::getExistingDirectory(
      parent, title, start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
  // An empty answer is the chooser's Cancel, so `path` keeps its old value.
  if (chosen.isEmpty()) return false;
  path = QStringToPath(chosen);
  if (addSeparator) path = WithTrailingSeparator(path);
  return true;
}

QString PathToQString(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string QStringToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace qm
