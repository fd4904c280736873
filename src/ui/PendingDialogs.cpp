#include "ui/PendingDialogs.h"

#include <QMessageBox>

#include "driver/Project.h"
#include "driver/Templates.h"
#include "platform/Folders.h"
#include "platform/Interaction.h"
#include "ui/MainForm.h"
#include "ui/MakerPages.h"

namespace qm::ui {
namespace {

void Inform(TMainForm& form, const std::string& text) {
  if (form.project().UI == nullptr) return;
  form.project().UI->messageBox(MessageIcon::Information, kProgramTitle, text, MessageButtons::Ok);
}

}  // namespace

bool RunNewSearchEngineDialog(TMainForm& form) {
  Project& project = form.project();
  const std::vector<std::string> templates = ListTemplates(*project.FileSystem, project.TemplatesFolder);
  if (templates.empty()) {
    ShowError(*project.UI, "No search engine template found in " + project.TemplatesFolder);
    return false;
  }
  const std::optional<std::string> root =
      form.choosers().browseForFolder(&form, "Root directory", project.DefaultRootFolder);
  if (!root) return false;
  CreateProject(project, *root, templates.front());
  project.DatabaseFile = *root + project.DatabaseName;
  return true;
}

void RunProjectSettings(TMainForm& form) {
  Inform(form, "The indexing settings of this project are the files set.xml, tags.xml and "
               "words.xml in its folder.");
}

void RunDefaultSettings(TMainForm& form) {
  Inform(form, "The default indexing settings are the files set.xml, tags.xml and words.xml in " +
                   ProgramFolder());
}

void ShowUsersManual(TMainForm& form) {
  form.choosers().openDocument(ProgramFolder() + kManualFileName);
}

void ShowUpdatesPage(TMainForm& form) {
  form.choosers().openDocument(std::string(kDownloadPage) + kProductQuery);
}

void ShowMakerWebSite(TMainForm& form) {
  form.choosers().openDocument(std::string(kMakerHomePage) + kProductQuery);
}

void ShowAbout(TMainForm& form) {
  QMessageBox::about(&form, "About the program",
                     QString("<b>%1</b><br>%2").arg(kProgramTitle, kProgramVersion));
}

}  // namespace qm::ui
