// The commands whose windows are built separately (the new search engine
// dialog, the settings dialogs, help and about). Until those windows are
// wired in, each runs a plain stand-in with the same effect on the project.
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
