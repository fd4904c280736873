// The system's choosers that several dialogs share.
#pragma once

#include <functional>
#include <string>

class QString;
class QWidget;

namespace qm {

// Shows the folder chooser owned by `parent`, titled `title` and starting at
// `path`. On OK stores the chosen folder in `path`, with a trailing separator
// when `addSeparator`, and returns true; Cancel returns false and leaves
// `path` as it was.
bool BrowseForFolder(QWidget* parent, const QString& title, std::string& path, bool addSeparator);

// The folder chooser as a dialog calls it (title, in-out path), so that tests
// can answer in its place.
using FolderChooser = std::function<bool(const QString& title, std::string& path)>;

// Paths are bytes in the core and QString in Qt; file names go through the
// locale's file-name encoding both ways.
QString PathToQString(const std::string& path);
std::string QStringToPath(const QString& path);

}  // namespace qm
