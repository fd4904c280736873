// The commands whose windows live in the dialogs library (settings, help and
// about), and the new search engine command, which still runs a plain
// stand-in (folder chooser, first template) until its dialog is wired in.
#pragma once

namespace qm::ui {

class TMainForm;

// Creates a project (root folder chosen with the folder chooser, the first
// template) and opens its database; true when one was created.
bool RunNewSearchEngineDialog(TMainForm& form);
void RunProjectSettings(TMainForm& form);
void RunDefaultSettings(TMainForm& form);
void ShowUsersManual(TMainForm& form);
void ShowUpdatesPage(TMainForm& form);
void ShowMakerWebSite(TMainForm& form);
void ShowAbout(TMainForm& form);

}  // namespace qm::ui
