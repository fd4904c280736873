// The window's commands whose windows live in the dialogs library: the
// project's and the default settings, the help menu's manual and web pages,
// and the about box.
#pragma once

namespace qm::ui {

class TMainForm;

void RunProjectSettings(TMainForm& form);
void RunDefaultSettings(TMainForm& form);
void ShowUsersManual(TMainForm& form);
void ShowUpdatesPage(TMainForm& form);
void ShowMakerWebSite(TMainForm& form);
void ShowAbout(TMainForm& form);

}  // namespace qm::ui
