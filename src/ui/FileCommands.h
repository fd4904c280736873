// The file commands of the main window: new, open, save, save as, import,
// export, show the search, exit. Opening or creating another database while
// the current one has unsaved changes asks first (Yes saves, No discards,
// Cancel keeps everything); a save that failed never marks the database
// saved.
#pragma once

#include <string>

namespace qm::ui {

class TMainForm;

void FileNewExecute(TMainForm& form);
void FileOpenExecute(TMainForm& form);
void FileSaveExecute(TMainForm& form);
void FileSaveAsExecute(TMainForm& form);
void FileImportExecute(TMainForm& form);
void FileBuildInExecute(TMainForm& form);
void FilePreviewExecute(TMainForm& form);
void FileExitExecute(TMainForm& form);

// Opens `path` as the current database and shows it: Unlock, a full redraw,
// the title and the saved mark. A database found damaged is announced once
// (AnnounceDamage).
void ShowOpenedDatabase(TMainForm& form, const std::string& path);

// When the database just opened was found damaged, says so once, naming what
// is damaged and that saving would lose the links that could not be read,
// and asks whether to repair it. Yes lets the next save write what could be
// read after keeping the original as "<file>.bak"; No (or no answer) keeps
// the database read-only, so that it is never saved over. Then the window's
// commands and title follow the choice.
void AnnounceDamage(TMainForm& form);

// "Search engine file is not saved. Save?" when the database is changed:
// true when the caller may go on (saved, or the changes given up).
bool MaySetAsideChanges(TMainForm& form);

}  // namespace qm::ui
