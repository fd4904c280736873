/*
 * Turns the argument list into a mode and runs it through the command frames. Every mode except
 * None first opens args[0] and marks it saved. The Update, AddSite and ScanAndAddSite modes then
 * do their work and save. In every mode, None included, the indexing settings of the database's
 * folder are reloaded at the end.
 */
#include "driver/CommandLine.h"

#include <charconv>

#include "driver/DatabaseCommands.h"
#include "driver/Project.h"
#include "indexing/RatingSettings.h"
#include "platform/CodePage.h"
#include "platform/Interaction.h"
#include "platform/Paths.h"

namespace qm {
namespace {

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

CommandLineMode CommandLineModeOf(const std::vector<std::string>& args) {
  if (args.empty()) return CommandLineMode::None;
  const std::string second = args.size() > 1 ? LowerBytes(args[1]) : std::string();
  // Example: {"db.js", "Update"} lowers to "update" with two arguments, giving Update; {"db.js",
  // "addsite", "x"} has three arguments and falls through to Open.
  if (args.size() == 2 && second == "update") return CommandLineMode::Update;
  if (args.size() == 2 && second == "addsite") return CommandLineMode::AddSite;
  if (args.size() == 6 && second == "addsite") return CommandLineMode::ScanAndAddSite;
  return CommandLineMode::Open;
}

std::optional<ScanArguments> ParseScanArguments(const std::vector<std::string>& args) {
  if (args.size() != 6) return std::nullopt;
  ScanArguments scan;
  const std::string& category = args[3];
  const char* end = category.data() + category.size();
  const auto [stop, error] = std::from_chars(category.data(), end, scan.category);
  // from_chars already rejects an empty string or an overflow through `error`; the `stop != end`
  // test rejects trailing text such as "12a".
  if (category.empty() || error != std::errc() || stop != end) return std::nullopt;
  scan.folder = FolderOfPath(args[2]);
  scan.recurse = args[4] == "y";
  // Only a lower-case "y" counts; "Y" or "yes" mean no.
  scan.known = args[5] == "y";
  return scan;
}

CommandLineMode RunCommandLine(Project& project, const std::vector<std::string>& args,
                               const WindowHooks& hooks) {
  const CommandLineMode mode = CommandLineModeOf(args);
  if (mode != CommandLineMode::None) {
    OpenDatabase(project, args[0]);
    Call(hooks.databaseOpened);
    // Marked saved right after opening, so the file shows as unchanged until the work marks it
    // changed.
    FileSaved(project, hooks);
  }
  switch (mode) {
    case CommandLineMode::None:
    case CommandLineMode::Open:
      break;
    case CommandLineMode::Update:
      RunDatabaseUpdate(project, hooks);
      // The update result is ignored; the save runs whatever the update did.
      FileSave(project, hooks);
      break;
    case CommandLineMode::AddSite:
      Call(hooks.addSite);
      FileSave(project, hooks);
      break;
    case CommandLineMode::ScanAndAddSite: {
      const std::optional<ScanArguments> scan = ParseScanArguments(args);
      // In this case nothing is scanned and nothing is saved.
      if (!scan) {
        // Checked before the progress window opens, so none is left behind.
        if (project.UI != nullptr) {
          ShowError(*project.UI, "Category number is not a whole number: " + args[3]);
        }
        break;
      }
      RunFolderScan(project, *scan, true, hooks);
      Call(hooks.addSite);
      FileSave(project, hooks);
      break;
    }
  }
  // Uses DatabaseFile as it stands now, which is args[0] in every mode except None.
  ReloadSettings(project.Settings, FolderOfPath(project.DatabaseFile));
  return mode;
}

}  // namespace qm
