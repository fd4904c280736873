/*
 * Wires the main window's new-project, settings and help commands to their implementations. Each
 * function passes the form's project, its choosers or the form itself as the dialog parent. The
 * new search engine command lists the templates, asks for a root folder with the folder chooser,
 * then creates the project from the first template and sets the database path.
 */
#include "ui/PendingDialogs.h"

#include "driver/Project.h"
#include "driver/Templates.h"
#include "platform/Folders.h"
#include "platform/Interaction.h"
#include "ui/MainForm.h"
#include "ui/dialogs/HelpCommands.h"
#include "ui/dialogs/SettingsCommands.h"

namespace qm::ui {

bool RunNewSearchEngineDialog(TMainForm& form) {
  Project& project = form.project();
  const std::vector<std::string> templates = ListTemplates(*project.FileSystem, project.TemplatesFolder);
  // Templates are listed before the folder is asked for, so the user is never asked to choose a
  // folder when nothing could be created.
  if (templates.empty()) {
    ShowError(*project.UI, "No search engine template found in " + project.TemplatesFolder);
    return false;
  }
  const std::optional<std::string> root =
      form.choosers().browseForFolder(&form, "Root directory", project.DefaultRootFolder);
  // A cancelled chooser returns false, and nothing is created or changed.
  if (!root) return false;
  CreateProject(project, *root, templates.front());
  // The chosen folder and the database name are joined exactly as they are.
  project.DatabaseFile = *root + project.DatabaseName;
  return true;
}

void RunProjectSettings(TMainForm& form) {
  // The mode shown in the status bar is refreshed only after a save and reload, because the
  // settings may have changed it.
  if (RunSettingsCommand(form.project(), SettingsScope::Project, &form)) form.UTF8ModeStatus();
}

void RunDefaultSettings(TMainForm& form) {
  if (RunSettingsCommand(form.project(), SettingsScope::Defaults, &form)) form.UTF8ModeStatus();
}

void ShowUsersManual(TMainForm& form) { HelpIndexExecute(form.choosers().openDocument); }

void ShowUpdatesPage(TMainForm& form) { HelpCheckForUpdatesExecute(form.choosers().openDocument); }

void ShowMakerWebSite(TMainForm& form) { HelpKesmoorExecute(form.choosers().openDocument); }

void ShowAbout(TMainForm& form) { HelpAboutExecute(&form); }

}  // namespace qm::ui
