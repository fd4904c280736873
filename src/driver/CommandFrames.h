// The command frames the window and the command line share: the saved/changed
// mark, a save that marks the database saved only when it succeeded, and the
// frame around a folder scan or an update (stop request, progress window,
// refresh of the main list). What the window does around them comes in as
// hooks, each of which may be left empty.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "driver/DatabaseUpdate.h"

namespace qm {

struct Project;

struct WindowHooks {
  std::function<void()> databaseOpened;      // enable the commands, show the file in the title
  std::function<void()> showProgress;        // create and show the progress window "Scanning..."
  std::function<void()> closeProgress;       // close it again
  std::function<void(bool full)> refreshView;  // rebuild (full) or refresh the main list
  std::function<void()> savedStateChanged;   // SavedFlag changed: status bar
  std::function<void()> addSite;             // the add-folder command with its dialog
};

// What a folder scan takes. `folder` ends with a separator.
struct ScanArguments {
  std::string folder;
  int32_t category = 0;
  bool recurse = false;
  bool known = false;  // index files already in the database again
};

// SavedFlag := false / true, with the hook.
void FileChanged(Project& project, const WindowHooks& hooks);
void FileSaved(Project& project, const WindowHooks& hooks);

// SaveDatabase; marks the project saved only when the save succeeded.
bool FileSave(Project& project, const WindowHooks& hooks);

// The frame of a folder scan: clears StopRequested, shows the progress window
// and lets it paint, runs AddFolder, sets StopRequested, closes the progress
// window, refreshes the main list (`fullRefresh` or quick) and marks the
// database changed. Returns the number of links added.
int RunFolderScan(Project& project, const ScanArguments& scan, bool fullRefresh,
                  const WindowHooks& hooks);

// The same frame around IndexFile for one file (quick refresh). True when a
// link was added.
bool RunFileScan(Project& project, const std::string& path, int32_t category,
                 const WindowHooks& hooks);

// The same frame around UpdateDatabase (quick refresh).
UpdateResult RunDatabaseUpdate(Project& project, const WindowHooks& hooks);

}  // namespace qm
