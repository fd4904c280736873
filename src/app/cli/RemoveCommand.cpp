/*
 * Implements the remove command. It opens the database for a change and gathers the indexes of
 * every link that matches each address. It removes them in one RemoveLinks call and saves. On
 * success it reports the count on stderr unless --quiet is set.
 */
#include <memory>

#include "app/cli/Commands.h"
#include "app/cli/DatabaseAccess.h"
#include "driver/EditCommands.h"

namespace qm::cli {
namespace {

struct RemoveOptions {
  std::string database;
  std::vector<std::string> addresses;
  bool repair = false;
};

// Removes nothing unless every address names a link, so a typing error
// never leaves a half-done removal behind.
int RunRemove(Context& context, const RemoveOptions& options) {
  if (!OpenForChange(context, options.database, options.repair)) return kExitFailed;
  Project& project = context.project;
  std::vector<int> links;
  bool allFound = true;
  for (const std::string& address : options.addresses) {
    // One address can match several links, and each of them is collected.
    const std::vector<int> found = FindLinksByAddress(project, address);
    // The loop goes on through the remaining addresses, so one run reports every unknown address,
    // not only the first.
    if (found.empty()) {
      PrintError("no link with the address " + address + " in " + project.DatabaseFile);
      allFound = false;
    }
    links.insert(links.end(), found.begin(), found.end());
  }
  if (!allFound) return kExitFailed;
  const int removed = RemoveLinks(project, links);
  // When the save fails, SaveChanges has already said why; nothing is reported as removed.
  if (SaveChanges(context) != kExitOk) return kExitFailed;
  if (!context.quiet) {
    // The total shown is the number of links left after the removal.
    PrintError("removed " + CountOf(removed, "link") + " (" +
               std::to_string(project.Base.Count()) + " in the database)");
  }
  return kExitOk;
}

}  // namespace

Command RegisterRemove(CLI::App& app) {
  auto options = std::make_shared<RemoveOptions>();
  CLI::App* sub = app.add_subcommand("remove", "remove links from a database and save it");
  sub->add_option("DB", options->database, "search database file")->required();
  sub->add_option("ADDRESS", options->addresses,
                  "address of a link as list shows it (or the file's path); every link with it "
                  "goes")
      ->required();
  AddRepairFlag(*sub, options->repair);
  return {sub, [options](Context& context) { return RunRemove(context, *options); }};
}

}  // namespace qm::cli
