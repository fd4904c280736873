// The file and folder choosers of the window and its dialogs, the new search
// engine dialog (which chooses a root folder, a file name and a template),
// and the desktop's opener. They are held as replaceable functions so that
// tests can answer them without a dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

class QWidget;

namespace qm {
struct Project;
}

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
  // Runs the new search engine dialog over `project`: true when the user
  // confirmed it, and by then the project has been created and its database
  // opened; false (cancelled) leaves the project as it was.
  std::function<bool(QWidget* owner, Project& project)> newSearchEngine;
  // Opens a document, folder or web address with the desktop's program for it.
  std::function<void(const std::string& pathOrAddress)> openDocument;
};

// Choosers that show Qt's file dialogs and the dialogs library's
// TNewForm.
Choosers DefaultChoosers();

// A filter of "label|patterns|label|patterns..." pairs (patterns separated
// by ";") in the form of Qt's file dialogs: "label (patterns)" lines.
QString QtFilter(std::string_view pipeFilter);

}  // namespace qm::ui
