// The file and folder choosers of the window and its dialogs, and the
// desktop's opener. They are held
// as replaceable functions so that tests can answer them without a dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

class QWidget;

namespace qm::ui {

// The filter of the database choosers: "Engine File (*db.js)|*db.js|Any other
// type File (*.*)|*.*".
extern const char* const kEngineFileFilter;

struct Choosers {
  // An existing file (nullopt when cancelled).
  std::function<std::optional<std::string>(QWidget* owner, const QString& filter)> openFile;
  // A file to save into, starting at `initial`; `confirmOverwrite` asks before
  // an existing file is taken.
  std::function<std::optional<std::string>(QWidget* owner, const QString& filter,
                                           const std::string& initial, bool confirmOverwrite)>
      saveFile;
  // A folder, starting at `initial`; returned with a trailing separator.
  std::function<std::optional<std::string>(QWidget* owner, const QString& title,
                                           const std::string& initial)>
      browseForFolder;
  // Opens a document, folder or web address with the desktop's program for it.
  std::function<void(const std::string& pathOrAddress)> openDocument;
};

// Choosers that show Qt's file dialogs.
Choosers DefaultChoosers();

// A filter of "label|patterns|label|patterns..." pairs (patterns separated
// by ";") in the form of Qt's file dialogs: "label (patterns)" lines.
QString QtFilter(std::string_view pipeFilter);

// Lets the user choose a folder, starting at `path` (its trailing separator
// left out); on success stores the folder in `path`, with a trailing separator
// when `addSeparator`, and returns true; cancelling leaves `path` unchanged.
bool BrowseForFolder(QWidget* owner, const QString& title, std::string& path, bool addSeparator);

}  // namespace qm::ui
