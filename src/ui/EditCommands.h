// The editing commands of the main window. Each works on the list of the
// current view mode: links in the links view, categories in the category
// view (with the renumbering that keeps every link on its category). Those
// that need a selected row do nothing without one. Questions go through the
// project's Interaction.
#pragma once

namespace qm::ui {

class TMainForm;

enum class SortKey { Cat, URL, Caption, Description, Keys };

void EditAddExecute(TMainForm& form);
void EditModifyExecute(TMainForm& form);
void EditDeleteExecute(TMainForm& form);
void EditClearExecute(TMainForm& form);
void MoveToBeginExecute(TMainForm& form);
void MoveToEndExecute(TMainForm& form);
void MoveUpExecute(TMainForm& form);
void MoveDownExecute(TMainForm& form);
// Sorts the links (in either view); never marks the database changed.
void SortExecute(TMainForm& form, SortKey key);
// The add-folder dialog, the folder chooser and the scan with the progress
// window; marks the database changed only when a folder was scanned.
void AddSiteExecute(TMainForm& form);
// Indexes every local link again under the progress window.
void UpdateBaseExecute(TMainForm& form);

}  // namespace qm::ui
