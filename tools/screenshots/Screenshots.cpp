// Takes the screenshots of the desktop program's windows on a search
// database: the main window in both views, the link, category and add-folder
// dialogs, and the progress window during a real scan of the database's
// folder. Each window is grabbed as Qt draws it (no window manager frame).
//
//   quillmark-screenshots DATABASE OUTPUT_FOLDER
//
// Links get the category of their top folder (categories named after the
// folders are added in memory), so that the list shows its row colours; the
// database file is not changed.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <map>
#include <string>

#include "database/TextForms.h"
#include "driver/AppSettings.h"
#include "driver/CommandFrames.h"
#include "driver/Project.h"
#include "platform/Env.h"
#include "ui/AddSiteForm.h"
#include "ui/AddUpdateSiteForm.h"
#include "ui/CatForm.h"
#include "ui/FileCommands.h"
#include "ui/LinkForm.h"
#include "ui/LinksTableModel.h"
#include "ui/MainForm.h"
#include "ui/QtInteraction.h"

namespace {

QString outputFolder;

void Save(QWidget& widget, const QString& name) {
  QApplication::processEvents();
  const QString path = outputFolder + "/" + name + ".png";
  if (!widget.grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  std::printf("%s\n", qPrintable(path));
}

// Grabs the progress window once a few files have been indexed.
class GrabbingInteraction : public qm::ui::QtInteraction {
 public:
  qm::ui::TMainForm* form = nullptr;
  bool taken = false;
  int files = 0;
  void progress(const qm::Progress&) override { ++files; }
  void processEvents() override {
    QtInteraction::processEvents();
    qm::ui::TAddUpdateSiteForm* progress = form ? form->ProgressForm() : nullptr;
    if (taken || progress == nullptr || files < 5) return;
    taken = true;
    Save(*progress, "progress-window");
  }
};

void GiveCategoriesByFolder(qm::Project& project) {
  std::map<std::string, int> byFolder;
  project.Cat.Clear();
  project.Cat.Add("All Categories");
  for (int i = 0; i < project.Base.Count(); ++i) {
    qm::TBaseRecord link = project.Base.Get(i);
    const std::string address = qm::DisplayAddress(link.URL, true);
    const size_t slash = address.find('/');
    if (slash == std::string::npos) continue;
    const std::string folder = address.substr(0, slash);
    auto [at, added] = byFolder.emplace(folder, project.Cat.Count());
    if (added) project.Cat.Add(folder);
    link.Cat = at->second;
    project.Base.Put(i, link);
  }
}

void TakeDialogs(qm::ui::TMainForm& form) {
  qm::Project& project = form.project();
  qm::ui::TLinkForm link(project, form.choosers(), "Edit link", &form);
  link.SetLinkRecord(project.Base.At(std::min(3, project.Base.Count() - 1)));
  link.show();
  Save(link, "link-dialog");
  link.hide();
  qm::ui::TCatForm cat("Add new category", &form);
  cat.NameEdit()->setText("Exhibitions");
  cat.show();
  Save(cat, "category-dialog");
  cat.hide();
  qm::ui::TAddSiteForm site(project, {}, &form);
  site.CatComboBox()->setCurrentIndex(std::min(1, site.CatComboBox()->count() - 1));
  site.show();
  Save(site, "add-folder-dialog");
  site.hide();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: quillmark-screenshots DATABASE OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string database = argv[1];
  outputFolder = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(outputFolder);

  GrabbingInteraction interaction;
  qm::Project project;
  qm::InitProject(project, interaction, qm::Env::Default());
  qm::AppSettings placement{40, 40, 900, 520, false};
  qm::ui::TMainForm form(project, placement);
  interaction.form = &form;
  form.show();
  qm::ui::ShowOpenedDatabase(form, database);
  GiveCategoriesByFolder(project);
  form.RefreshView(true);
  form.LinksView()->setCurrentIndex(form.Model()->index(2, 0));
  Save(form, "main-window-links");
  form.Actions().ViewCat->trigger();
  Save(form, "main-window-categories");
  form.Actions().ViewLinks->trigger();
  TakeDialogs(form);

  // A real scan of the database's folder, the known files indexed again.
  qm::ScanArguments scan;
  scan.folder = database.substr(0, database.rfind('/') + 1);
  scan.recurse = true;
  scan.known = true;
  qm::RunFolderScan(project, scan, false, form.Hooks());
  qm::FreeProject(project);
  return interaction.taken ? 0 : 1;
}
