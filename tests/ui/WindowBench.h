// The main window on a project in a temporary folder, for the window tests:
// questions go to a ScriptedInteraction, the file and folder choosers answer
// from queues, documents to open are recorded, and modal dialogs are driven
// by scripts that run once the dialog is up.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "driver/AppSettings.h"
#include "driver/Project.h"
#include "support/ScriptedInteraction.h"
#include "support/TempFolder.h"
#include "ui/MainForm.h"

namespace qm::test {

// A database file with the two markers and an empty database between them.
inline constexpr const char* kEmptyDatabaseFile =
    "var qmkVersion=1;\n//Settings\n//DatabaseEnd\n// after the block\n";

class WindowBench {
 public:
  WindowBench();
  ~WindowBench();

  // Writes a database file `name` with these categories and links (link i has
  // the URL "page<i>.html", caption "Page <i>" and the category cats[i]) and
  // returns its path.
  std::string WriteDatabase(const std::string& name, const std::vector<std::string>& categories,
                            const std::vector<int>& linkCats);
  // Writes a database file of three links whose descriptions array lost an
  // element, as a hand edit may leave it: the reader gives the links, but
  // saving what it gave would change the file. Returns its path.
  std::string WriteDamagedDatabase(const std::string& name);
  // Opens a database in the window as the Open command does.
  void Open(const std::string& path);
  // Selects exactly these rows of the list.
  void Select(const std::vector<int>& rows);
  // The text of a cell of the list.
  QString Cell(int row, int column) const;
  // The captions of the links in order ("Page 3", ...) as their numbers.
  std::vector<int> LinkNumbers() const;
  // Switches the view as the View menu does.
  void ShowCategories();
  void ShowLinks();

  TempFolder temp;
  ScriptedInteraction ui;
  Project project;
  AppSettings placement;
  std::deque<std::optional<std::string>> openAnswers;    // openFile
  std::deque<std::optional<std::string>> saveAnswers;    // saveFile
  std::deque<std::optional<std::string>> folderAnswers;  // browseForFolder
  // The new search engine dialog: the root folder confirmed with the first
  // template and the proposed file name, as its OK does, or nullopt for
  // Cancel. Each call is counted.
  std::deque<std::optional<std::string>> newAnswers;
  int newDialogs = 0;
  std::vector<bool> saveConfirmsOverwrite;               // per saveFile call
  std::vector<std::string> opened;                       // openDocument calls
  std::unique_ptr<ui::TMainForm> form;
};

// Runs `script` on the next modal dialog once it is shown, so that a command
// that opens it can be driven from a test. A script that opens a dialog of
// its own arranges for that one with another OnNextDialog first.
void OnNextDialog(std::function<void(QDialog&)> script);

// Runs a list of scripts on the dialogs that open one after the other.
void OnDialogs(std::vector<std::function<void(QDialog&)>> scripts);

}  // namespace qm::test
