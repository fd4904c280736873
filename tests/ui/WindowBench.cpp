/*
 * Builds the main window on a fresh project whose file, folder and new search engine choosers
 * answer from the bench's queues and record each call. The choosers are set up before the form is
 * built, and the form is destroyed before the project is freed. Helpers write database files into
 * the temporary folder, open them, select rows and switch views through the form's actions.
 * OnDialogs polls for modal dialogs and runs one script on each, in order.
 */
#include "WindowBench.h"

#include <QApplication>
#include <QTimer>
#include <QTreeView>

#include "database/DatabaseFile.h"
#include "database/Addresses.h"
#include "driver/Templates.h"
#include "platform/Env.h"
#include "ui/FileCommands.h"
#include "ui/LinksTableModel.h"
#include "ui/dialogs/NewFrm.h"

namespace qm::test {
namespace {

// An empty queue gives the fallback, so an unscripted chooser call answers nothing instead of
// failing.
template <typename T>
T Next(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  T answer = std::move(queue.front());
  queue.pop_front();
  return answer;
}

}  // namespace

WindowBench::WindowBench() {
  InitProject(project, ui, Env::Default());
  project.DefaultRootFolder = temp.path();
  ui::Choosers choosers;
  choosers.openFile = [this](QWidget*, const QString&) { return Next(openAnswers, {}); };
  choosers.saveFile = [this](QWidget*, const QString&, const std::string&, bool confirm) {
    saveConfirmsOverwrite.push_back(confirm);
    return Next(saveAnswers, {});
  };
  choosers.browseForFolder = [this](QWidget*, const QString&, const std::string&) {
    return Next(folderAnswers, {});
  };
  // Each call is counted. A nullopt answer or an empty template list returns false without
  // creating anything; otherwise the first template listed is used with the project's
  // DatabaseName.
  choosers.newSearchEngine = [this](QWidget*, Project& project) {
    ++newDialogs;
    const std::optional<std::string> root = Next(newAnswers, {});
    if (!root) return false;
    const std::vector<std::string> templates = ListTemplates(*project.FileSystem, project.TemplatesFolder);
    if (templates.empty()) return false;
    CreateSearchEngine(project, *root, templates.front(), project.DatabaseName);
    return true;
  };
  choosers.openDocument = [this](const std::string& path) { opened.push_back(path); };
  form = std::make_unique<ui::TMainForm>(project, placement, choosers);
  form->show();
  QApplication::setActiveWindow(form.get());  // shortcuts reach the active window
}

// The window goes first, while the project it was built on still exists.
WindowBench::~WindowBench() {
  form.reset();
  FreeProject(project);
}

std::string WindowBench::WriteDatabase(const std::string& name,
                                       const std::vector<std::string>& categories,
                                       const std::vector<int>& linkCats) {
  // The save fills a file that already holds both markers. A failed save gives an empty path.
  const std::string path = temp.Write(name, kEmptyDatabaseFile);
  TCat cat;
  for (const std::string& category : categories) cat.Add(category);
  TBase base;
  for (size_t i = 0; i < linkCats.size(); ++i) {
    TBaseRecord link;
    link.Cat = linkCats[i];
    link.URL = EncodeURL("page" + std::to_string(i) + ".html");
    link.Caption = "Page " + std::to_string(i);
    link.Keys = KeyList{"key" + std::to_string(i)};
    base.Add(link);
  }
  SilentInteraction silent;
  if (!SaveDatabaseFile(path, project.Markers, cat, base, silent, Env::Default())) return {};
  return path;
}

std::string WindowBench::WriteDamagedDatabase(const std::string& name) {
  // Three links in category 0. Erasing the first empty description and its comma leaves the ds
  // array two elements long. An empty path comes back if either mark is missing.
  std::string file = ReadFile(WriteDatabase(name, {"All"}, {0, 0, 0}));
  const size_t ds = file.find("var ds=new Array(");
  const size_t firstElement = file.find("''", ds);
  if (ds == std::string::npos || firstElement == std::string::npos) return {};
  file.erase(firstElement, 3);  // '', and the comma after it
  return temp.Write(name, file);
}

void WindowBench::Open(const std::string& path) { ui::ShowOpenedDatabase(*form, path); }

// The selection is cleared first so that only these rows stay selected, each selected as a whole
// row.
void WindowBench::Select(const std::vector<int>& rows) {
  QItemSelectionModel* selection = form->LinksView()->selectionModel();
  selection->clearSelection();
  for (int row : rows) {
    selection->select(form->Model()->index(row, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
}

QString WindowBench::Cell(int row, int column) const {
  return form->Model()->index(row, column).data().toString();
}

std::vector<int> WindowBench::LinkNumbers() const {
  std::vector<int> numbers;
  // substr(5) skips "Page ", so "Page 12" gives 12; a caption of another form makes stoi throw.
  for (const TBaseRecord& link : project.Base.Items()) numbers.push_back(std::stoi(link.Caption.substr(5)));
  return numbers;
}

void WindowBench::ShowCategories() { form->Actions().ViewCat->trigger(); }

void WindowBench::ShowLinks() { form->Actions().ViewLinks->trigger(); }

void OnNextDialog(std::function<void(QDialog&)> script) {
  OnDialogs({std::move(script)});
}

// Every 5 ms the timer checks the active modal widget and scripts only a visible dialog other than
// the one last handled. The timer stops before the last script runs, since that script may block
// while it is still inside the slot. It is deleted later because its own slot is still running.
void OnDialogs(std::vector<std::function<void(QDialog&)>> scripts) {
  if (scripts.empty()) return;
  auto* poll = new QTimer;
  poll->setInterval(5);
  auto remaining = std::make_shared<std::vector<std::function<void(QDialog&)>>>(std::move(scripts));
  auto seen = std::make_shared<QDialog*>(nullptr);
  QObject::connect(poll, &QTimer::timeout, [poll, remaining, seen] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog == *seen || !dialog->isVisible()) return;
    *seen = dialog;
    auto script = remaining->front();
    remaining->erase(remaining->begin());
    if (remaining->empty()) poll->stop();
    script(*dialog);
    if (remaining->empty()) poll->deleteLater();
  });
  poll->start();
}

}  // namespace qm::test
