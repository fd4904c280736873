/*
 * Supplies the real chooser functions and turns pipe-separated filter strings into the form Qt
 * expects. Each file chooser treats the empty string that Qt returns on cancel as nullopt.
 */
#include "ui/Choosers.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/Shell.h"
#include "ui/dialogs/NewFrm.h"
#include "ui/dialogs/SysDialogs.h"

namespace qm::ui {

const char* const kEngineFileFilter = "Engine File (*db.js)|*db.js|Any other type File (*.*)|*.*";

QString QtFilter(std::string_view pipeFilter) {
  const QStringList parts = QString::fromUtf8(pipeFilter.data(), pipeFilter.size()).split('|');
  QStringList lines;
  // Reads label and pattern pairs. A trailing label with no pattern is dropped, and an empty input
  // yields an empty filter.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString label = parts[i];
    const int bracket = label.indexOf(" (");
    // A label that already carries " (...)" is cut at that point, because the patterns are
    // appended again below.
    if (bracket >= 0) label.truncate(bracket);
    // Example: kEngineFileFilter becomes "Engine File (*db.js);;Any other type File (*.*)".
    // Patterns joined by ";" become space-separated.
    lines << label + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  }
  return lines.join(";;");
}

Choosers DefaultChoosers() {
  Choosers choosers;
  choosers.openFile = [](QWidget* owner, const QString& filter) -> std::optional<std::string> {
    const QString file = QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
    if (file.isEmpty()) return std::nullopt;
    return QStringToPath(file);
  };
  choosers.saveFile = [](QWidget* owner, const QString& filter, const std::string& initial,
                         bool confirmOverwrite) -> std::optional<std::string> {
    // Qt confirms overwrites by default, so only the false case passes an option, and that option
    // turns confirmation off.
    const QFileDialog::Options options =
        confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    const QString file = QFileDialog::getSaveFileName(owner, QString(), PathToQString(initial),
                                                      filter, nullptr, options);
    if (file.isEmpty()) return std::nullopt;
    return QStringToPath(file);
  };
  choosers.browseForFolder = [](QWidget* owner, const QString& title,
                                const std::string& initial) -> std::optional<std::string> {
    std::string path = initial;
    // BrowseForFolder edits path in place, starting from initial, and reports whether a folder was
    // chosen.
    if (!BrowseForFolder(owner, title, path, true)) return std::nullopt;
    return path;
  };
  choosers.newSearchEngine = [](QWidget* owner, Project& project) {
    TNewForm dialog(project, owner);
    return dialog.exec() == QDialog::Accepted;
  };
  choosers.openDocument = [](const std::string& pathOrAddress) { OpenDocument(pathOrAddress); };
  return choosers;
}

}  // namespace qm::ui
