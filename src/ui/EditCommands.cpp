/*
 * Carries out the main window's edit, move, sort, add-folder and update commands. Each acts on the
 * category list (Cat) when the category view shows, and on the link list (Base) otherwise. The
 * edit and move commands finish by marking the file changed and refreshing the view.
 */
#include "ui/EditCommands.h"

#include "database/TextForms.h"
#include "driver/CommandFrames.h"
#include "driver/Project.h"
#include "platform/Interaction.h"
#include "platform/Paths.h"
#include "ui/AddSiteForm.h"
#include "ui/CatForm.h"
#include "ui/LinkForm.h"
#include "ui/MainForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <optional>

namespace qm::ui {
namespace {

// A question of this command set: caption "Warning", Yes and No; true on Yes.
bool Confirm(TMainForm& form, const char* text) {
  // Without an Interaction no question can be asked. The answer then counts as No, and the command
  // does nothing.
  Interaction* ui = form.project().UI;
  return ui != nullptr &&
         ui->messageBox(MessageIcon::Warning, "Warning", text, MessageButtons::YesNo) ==
             MessageAnswer::Yes;
}

void Changed(TMainForm& form) {
  form.FileChanged();
  form.RefreshView(false);
}

bool CatView(TMainForm& form) { return form.project().CatView; }

// Qt text is taken as UTF-8 and converted to the form the database stores under the current UTF-8
// mode.
std::string StoredName(TMainForm& form, const QString& name) {
  return UTF8ToStoredText(name.toStdString(), form.project().Settings.UTF8ModeFlag);
}

}  // namespace

void EditAddExecute(TMainForm& form) {
  Project& project = form.project();
  if (CatView(form)) {
    TCatForm dialog("Add new category", &form);
    if (dialog.exec() != QDialog::Accepted) return;
    project.Cat.Add(StoredName(form, dialog.Name()));
  } else {
    TLinkForm dialog(project, form.choosers(), "Add new link", &form);
    if (dialog.exec() != QDialog::Accepted) return;
    project.Base.Add(dialog.GetLinkRecord());
  }
  form.RefreshView(false);
  form.FileChanged();
}

void EditModifyExecute(TMainForm& form) {
  Project& project = form.project();
  const int row = form.SelectedRow();
  if (row < 0) return;
  if (CatView(form)) {
    TCatForm dialog("Edit category", &form);
    // The stored name is turned back into UTF-8 for display. Setting it also enables OK through
    // the dialog's textChanged connection.
    dialog.NameEdit()->setText(
        QString::fromStdString(DatabaseTextToUTF8(project.Cat.At(row), project.Settings.UTF8ModeFlag)));
    if (dialog.exec() != QDialog::Accepted) return;
    project.Cat.Put(row, StoredName(form, dialog.Name()));
  } else {
    TLinkForm dialog(project, form.choosers(), "Edit link", &form);
    dialog.SetLinkRecord(project.Base.At(row));
    if (dialog.exec() != QDialog::Accepted) return;
    project.Base.Put(row, dialog.GetLinkRecord());
  }
  Changed(form);
}

void EditDeleteExecute(TMainForm& form) {
  Project& project = form.project();
  const std::vector<int> rows = form.SelectedRows();
  if (rows.empty()) return;
  if (CatView(form)) {
    if (!Confirm(form,
                 "Deleting of the category will delete all referenced links, too.\n\n"
                 "Are you sure to delete this category and referenced links?")) {
      return;
    }
    // Only the first selected category is deleted. It is followed by the Base call that drops
    // links of that category, as the question warns.
    project.Cat.Delete(rows.front());
    project.Base.DeleteCat(rows.front());
  } else {
    if (!Confirm(form, "Are you sure to delete links?")) return;
    // Deleting from the last row back keeps the indices still to be deleted valid, provided the
    // rows come in ascending order.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) project.Base.Delete(*row);
  }
  Changed(form);
}

void EditClearExecute(TMainForm& form) {
  Project& project = form.project();
  if (CatView(form)) {
    if (!Confirm(form,
                 "Deleting of all categories will delete all links, too.\n\n"
                 "Are you sure to clear search engine database?")) {
      return;
    }
    project.Base.Clear();
    project.Cat.Clear();
    // A cleared category list is left with exactly one entry, "All Categories".
    project.Cat.Add("All Categories");
  } else {
    if (!Confirm(form, "Are you sure to delete all links?")) return;
    project.Base.Clear();
  }
  Changed(form);
}

void MoveToBeginExecute(TMainForm& form) {
  Project& project = form.project();
  const std::vector<int> rows = form.SelectedRows();
  if (rows.empty()) return;
  if (CatView(form)) {
    project.Cat.MoveToBegin(rows.front());
    project.Base.CatMovedToBegin(rows.front());
  } else {
    int moved = 0;
    // Each move to the front shifts the earlier rows down by one, hence the offset. With rows
    // {2,5}, row 5 moves to 0. Old row 2 is now at 3 and moves to 0. The result is old 2, then old
    // 5, in their former order.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) project.Base.MoveToBegin(*row + moved++);
  }
  Changed(form);
}

void MoveToEndExecute(TMainForm& form) {
  Project& project = form.project();
  const std::vector<int> rows = form.SelectedRows();
  if (rows.empty()) return;
  if (CatView(form)) {
    project.Cat.MoveToEnd(rows.front());
    project.Base.CatMovedToEnd(rows.front(), project.Cat.Count());
  } else {
    int moved = 0;
    // With rows {2,5}, row 2 goes to the end. Old row 5 slides to 4 and follows it, so the moved
    // rows keep their order at the end.
    for (int row : rows) project.Base.MoveToEnd(row - moved++);
  }
  Changed(form);
}

void MoveUpExecute(TMainForm& form) {
  Project& project = form.project();
  const std::vector<int> rows = form.SelectedRows();
  if (rows.empty()) return;
  if (CatView(form)) {
    project.Cat.MoveUp(rows.front());
    project.Base.CatMovedUp(rows.front());
  } else {
    // Works front to back. With rows {2,3}, row 2 steps up first and row 3 takes its place, so the
    // block moves up together.
    for (int row : rows) project.Base.MoveUp(row);
  }
  Changed(form);
}

void MoveDownExecute(TMainForm& form) {
  Project& project = form.project();
  const std::vector<int> rows = form.SelectedRows();
  if (rows.empty()) return;
  if (CatView(form)) {
    project.Cat.MoveDown(rows.front());
    project.Base.CatMovedDown(rows.front(), project.Cat.Count());
  } else {
    // Works back to front for the same reason. With rows {2,3}, row 3 moves down before row 2
    // follows it.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) project.Base.MoveDown(*row);
  }
  Changed(form);
}

void SortExecute(TMainForm& form, SortKey key) {
  Project& project = form.project();
  switch (key) {
    case SortKey::Cat:
      project.Base.SortByCat();
      break;
    case SortKey::URL:
      project.Base.SortByURL(project.Settings.UTF8ModeFlag);
      break;
    case SortKey::Caption:
      project.Base.SortByCaption();
      break;
    case SortKey::Description:
      project.Base.SortByDescription();
      break;
    case SortKey::Keys: {
      // Only the keys sort shows a busy cursor, and it is skipped without an Interaction. The
      // braces limit the cursor's life to the sort.
      std::optional<BusyCursor> busy;
      if (project.UI != nullptr) busy.emplace(*project.UI);
      project.Base.SortByKeys();
      break;
    }
  }
  form.RefreshView(false);
}

void AddSiteExecute(TMainForm& form) {
  Project& project = form.project();
  TAddSiteForm dialog(
      project, [&form] { if (form.project().CatView) form.RedrawViewAsCat(); }, &form);
  if (dialog.exec() != QDialog::Accepted) return;
  // The folder chooser starts at the folder of the database file. Cancelling either the dialog or
  // the chooser ends the command without a scan.
  const std::optional<std::string> folder = form.choosers().browseForFolder(
      &form, "Select site directory", FolderOfPath(project.DatabaseFile));
  if (!folder) return;
  ScanArguments scan;
  scan.folder = *folder;
  // With no category to choose from, the links go to category 0.
  scan.category = std::max(0, dialog.CatComboBox()->currentIndex());
  scan.recurse = dialog.RecurseCheckBox()->isChecked();
  scan.known = dialog.AlreadyCheckBox()->isChecked();
  RunFolderScan(project, scan, false, form.Hooks());
}

void UpdateBaseExecute(TMainForm& form) { RunDatabaseUpdate(form.project(), form.Hooks()); }

}  // namespace qm::ui
