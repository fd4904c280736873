// The new search engine dialog: the project's root folder, the database file
// name and the search page template, whose page is shown live (with a sample
// database) as the user steps through the list. OK creates the project from
// the template and opens its new database.
#pragma once

#include <QDialog>
#include <string>

#include "ui/dialogs/SysDialogs.h"
#include "ui/dialogs/TemplatePreview.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;
class QWebEngineView;

namespace qm {

struct Project;

inline constexpr const char* kNoTemplateMessage = "No search engine template is installed in %1";

// What confirming the dialog does: copies the template `templateName` into
// `root` (CreateProject; a separator is appended when `root` has none) and
// opens `root` + `databaseName` as the current database.
void CreateSearchEngine(Project& project, const std::string& root, const std::string& templateName,
                        const std::string& databaseName);

class TNewForm : public QDialog {
  Q_OBJECT

 public:
  // Lists the templates of project.TemplatesFolder, selects the first and
  // shows its page. `project` must outlive the dialog.
  explicit TNewForm(Project& project, QWidget* parent = nullptr);

  // The folder chooser the "..." button uses; BrowseForFolder by default.
  FolderChooser ChooseFolder;

  QLabel* Icon;
  QLabel* PathLabel;
  QLineEdit* PathEdit;
  QToolButton* SelBtn;
  QLabel* Label1;
  QLineEdit* DBNameEdit;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QFrame* Bevel1;
  QLabel* TemplateLabel;
  QComboBox* TemplateComboBox;
  QWebEngineView* WebBrowser;
  QStatusBar* StatusBar;

  // The handlers, public so that the window's behaviour can be driven.
  void TemplateComboBoxChange();
  void PathBtnClick();
  void OkButtonClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FormCreate();
  // Places the components for the current client size.
  void FormResize();
  void WebBrowserDocumentComplete();
  void WebBrowserStatusTextChange(const QString& text);
  // OK needs a template, a root folder and a file name: an empty root would
  // make the project in whatever the current folder happens to be.
  void UpdateOkButton();
  // Says that there is no template to choose and keeps OK disabled.
  void ShowNoTemplate();

  Project& project_;
  TemplatePreview preview_;
};

}  // namespace qm
