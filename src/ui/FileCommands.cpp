/*
 * Carries out the main window's file commands by joining the window (its project, choosers, hooks
 * and view refresh) to the driver's database calls. New and Open first go through
 * MaySetAsideChanges. A new or opened database then goes through ShowOpenedDatabase, which opens
 * it, redraws the view, asks about damage and marks it saved. Questions go through the project's
 * Interaction. When there is none, a question counts as Cancel, or as No in the damage question,
 * so a command that needs an answer stops.
 */
#include "ui/FileCommands.h"

#include <QApplication>

#include "driver/CommandFrames.h"
#include "driver/DatabaseCommands.h"
#include "driver/Project.h"
#include "driver/Templates.h"
#include "platform/Interaction.h"
#include "ui/MainForm.h"
#include "ui/DialogCommands.h"

namespace qm::ui {
namespace {

// Yes/No/Cancel question; without an Interaction the answer is Cancel, which the callers treat as
// stopping.
MessageAnswer Ask(TMainForm& form, const char* caption, const char* text) {
  Interaction* ui = form.project().UI;
  if (ui == nullptr) return MessageAnswer::Cancel;
  return ui->messageBox(MessageIcon::Question, caption, text, MessageButtons::YesNoCancel);
}

void LetWindowRepaint(TMainForm& form) {
  if (form.project().UI != nullptr) form.project().UI->processEvents();
}

}  // namespace

// Without an Interaction the answer is Cancel, so the caller is told not to go on and the changes
// stay. Yes returns the save's own result, so a failed save also stops the caller.
bool MaySetAsideChanges(TMainForm& form) {
  Project& project = form.project();
  if (project.SavedFlag) return true;
  Interaction* ui = project.UI;
  const MessageAnswer answer =
      ui == nullptr ? MessageAnswer::Cancel
                    : ui->messageBox(MessageIcon::Warning, "Warning",
                                     "Search engine file is not saved. Save?",
                                     MessageButtons::YesNoCancel);
  if (answer == MessageAnswer::No) return true;
  if (answer == MessageAnswer::Yes) return FileSave(project, form.Hooks());
  return false;
}

void ShowOpenedDatabase(TMainForm& form, const std::string& path) {
  Project& project = form.project();
  // Unlock comes first and the event loop gets one turn, so the window is drawn again before
  // OpenDatabase, a plain blocking call, runs.
  form.Unlock();
  LetWindowRepaint(form);
  OpenDatabase(project, path);
  form.RefreshView(true);
  // The damage question comes after the view shows the database, and FileSaved comes last, so a
  // newly opened database starts marked saved whatever the answer.
  AnnounceDamage(form);
  form.FileSaved();
}

void AnnounceDamage(TMainForm& form) {
  Project& project = form.project();
  if (project.Damage.damaged) {
    const std::string backup = project.DatabaseFile + kBackupSuffix;
    const std::string text =
        DamageText(project) +
        "\n\nOnly part of it could be read: saving it as it was read would lose the links that "
        "could not be read.\n\nRepair it?\n\nYes: saving writes what could be read, after keeping "
        "the original as " + backup + ".\nNo: the database is opened read-only and is not saved over.";
    Interaction* ui = project.UI;
    // Only an explicit Yes allows repair; a missing Interaction leaves RepairAllowed false, as No
    // does.
    project.RepairAllowed =
        ui != nullptr && ui->messageBox(MessageIcon::Warning, "Warning", text, MessageButtons::YesNo) ==
                             MessageAnswer::Yes;
  }
  // Runs for undamaged databases too, so the shown write state always follows the project.
  form.ShowWriteAccess();
}

void FileNewExecute(TMainForm& form) {
  if (!MaySetAsideChanges(form)) return;
  // The dialog creates the project and opens its database when confirmed;
  // the window then opens it once more, as it does any database it shows.
  const auto& newSearchEngine = form.choosers().newSearchEngine;
  // A missing chooser or a cancelled dialog leaves the current database shown.
  if (!newSearchEngine || !newSearchEngine(&form, form.project())) return;
  ShowOpenedDatabase(form, form.project().DatabaseFile);
}

void FileOpenExecute(TMainForm& form) {
  if (!MaySetAsideChanges(form)) return;
  const std::optional<std::string> file = form.choosers().openFile(&form, QtFilter(kEngineFileFilter));
  if (!file) return;
  ShowOpenedDatabase(form, *file);
}

void FileSaveExecute(TMainForm& form) { FileSave(form.project(), form.Hooks()); }

void FileSaveAsExecute(TMainForm& form) {
  Project& project = form.project();
  const std::optional<std::string> file =
      form.choosers().saveFile(&form, QtFilter(kEngineFileFilter), project.DatabaseFile, true);
  if (!file) return;
  const bool saved = SaveDatabaseAs(project, *file);
  // The write-access display is refreshed even when saving failed; only a successful save marks
  // the database saved.
  form.ShowWriteAccess();
  if (saved) form.FileSaved();
}

void FileImportExecute(TMainForm& form) {
  const std::optional<std::string> file = form.choosers().openFile(&form, QtFilter(kEngineFileFilter));
  if (!file) return;
  form.Unlock();
  ImportLinks(form.project(), *file);
  form.RefreshView(false);
}

void FileBuildInExecute(TMainForm& form) {
  Project& project = form.project();
  const std::optional<std::string> file =
      form.choosers().saveFile(&form, QtFilter(kEngineFileFilter), project.DatabaseFile, false);
  if (!file) return;
  const bool saved = ExportDatabase(project, *file);
  form.ShowWriteAccess();
  if (saved) form.FileSaved();
}

void FilePreviewExecute(TMainForm& form) {
  Project& project = form.project();
  if (!project.SavedFlag) {
    switch (Ask(form, "Question", "You must save the search engine to show. Save it before showing?")) {
      case MessageAnswer::Yes:
        // A failed save cancels the preview; No previews without saving.
        if (!FileSave(project, form.Hooks())) return;
        break;
      case MessageAnswer::No:
        break;
      default:
        return;
    }
  }
  PreviewPage(project, form.choosers().openDocument);
}

void FileExitExecute(TMainForm& form) { form.close(); }

}  // namespace qm::ui
