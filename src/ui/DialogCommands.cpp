/*
 * Thin adapters from main window commands to the dialogs library. The help pages open through the
 * window's replaceable openDocument chooser.
 */
#include "ui/DialogCommands.h"

#include "driver/Project.h"
#include "ui/MainForm.h"
#include "ui/dialogs/HelpCommands.h"
#include "ui/dialogs/SettingsCommands.h"

namespace qm::ui {

void RunProjectSettings(TMainForm& form) {
  // The UTF-8 mode status is refreshed only when the settings command returns true.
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
