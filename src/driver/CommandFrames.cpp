/*
 * Runs the folder scan, single-file indexing and database update inside one shared frame and keeps
 * the project's SavedFlag in step with the window through optional hooks. Each Run function
 * captures its result in a lambda that InScanFrame runs between showing and closing the progress
 * window. Afterwards the main list is refreshed and the database marked changed, whatever the work
 * returned.
 */
#include "driver/CommandFrames.h"

#include "driver/DatabaseCommands.h"
#include "driver/FolderScan.h"
#include "driver/Project.h"
#include "platform/Interaction.h"

namespace qm {
namespace {

// Any hook may be empty, and calling an empty std::function would throw bad_function_call.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

template <typename Work>
void InScanFrame(Project& project, bool fullRefresh, const WindowHooks& hooks, Work work) {
  // Cleared before the work so that a stop request left over from an earlier command does not end
  // this one.
  project.StopRequested = false;
  Call(hooks.showProgress);
  // Lets the progress window paint before the work occupies the thread; skipped when the project
  // has no UI.
  if (project.UI != nullptr) project.UI->processEvents();
  work();
  project.StopRequested = true;
  Call(hooks.closeProgress);
  if (hooks.refreshView) hooks.refreshView(fullRefresh);
  // The database is marked changed even when the work added nothing.
  FileChanged(project, hooks);
}

}  // namespace

void FileChanged(Project& project, const WindowHooks& hooks) {
  project.SavedFlag = false;
  Call(hooks.savedStateChanged);
}

void FileSaved(Project& project, const WindowHooks& hooks) {
  project.SavedFlag = true;
  Call(hooks.savedStateChanged);
}

bool FileSave(Project& project, const WindowHooks& hooks) {
  if (!SaveDatabase(project)) return false;
  FileSaved(project, hooks);
  return true;
}

int RunFolderScan(Project& project, const ScanArguments& scan, bool fullRefresh,
                  const WindowHooks& hooks) {
  int added = 0;
  InScanFrame(project, fullRefresh, hooks, [&] {
    added = AddFolder(project, scan.folder, scan.category, scan.recurse, scan.known);
  });
  return added;
}

bool RunFileScan(Project& project, const std::string& path, int32_t category,
                 const WindowHooks& hooks) {
  bool added = false;
  InScanFrame(project, false, hooks, [&] { added = IndexFile(project, path, category); });
  return added;
}

UpdateResult RunDatabaseUpdate(Project& project, const WindowHooks& hooks) {
  UpdateResult result;
  InScanFrame(project, false, hooks, [&] { result = UpdateDatabase(project); });
  return result;
}

}  // namespace qm
