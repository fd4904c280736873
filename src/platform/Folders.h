// The special folders of the program and its user, and folder creation.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// The folder of the running program's executable, with a trailing separator.
// When the executable is installed (<prefix>/bin/) and its data lives in
// <prefix>/share/quillmark/, that data folder is returned instead, so that
// templates and default settings are found in a build tree and an install alike.
std::string ProgramFolder();

// Overrides ProgramFolder for tests that need a program folder of their own; an
// empty folder restores the real one.
void SetProgramFolderOverride(std::string_view folder);

// The user's documents folder (XDG_DOCUMENTS_DIR, else $HOME) with a trailing
// separator; "/" when neither is known.
std::string PersonalFolder();

// The folder under which installed programs live ("/usr/").
std::string ProgramFilesFolder();

// True when ProgramFolder, compared ignoring case, does not contain
// ProgramFilesFolder.
bool IsOutsideProgramFiles();

// Where per-user settings live: for an installed program the per-user
// configuration folder ($XDG_CONFIG_HOME, else ~/.config) followed by
// subPath, else ProgramFolder.
std::string UserSettingsFolder(std::string_view subPath);

// The per-user configuration folder ($XDG_CONFIG_HOME, else ~/.config)
// followed by subPath, whatever kind of copy of the program runs; empty when
// neither names an absolute folder.
std::string PerUserConfigFolder(std::string_view subPath);

// The sub-path of the per-user folders that belong to this program.
inline constexpr const char* kUserSettingsSubPath = "Dorvel/Quillmark/";

// Where the default indexing settings are saved: ProgramFolder for a portable
// copy (outside the system's program folders and writable), else the per-user
// configuration folder kUserSettingsSubPath, because the program folder of an
// installed program is not the user's to change. ProgramFolder when no
// per-user folder is known.
std::string DefaultSettingsFolder();

// Creates the folder and any missing parents. True when the folder exists
// afterwards.
bool ForceFolder(std::string_view path);

// True when the path names an existing folder / regular file.
bool FolderExists(std::string_view path);
bool FileExists(std::string_view path);

}  // namespace qm
