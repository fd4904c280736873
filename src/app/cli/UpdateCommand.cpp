/*
 * Implements the update command. It opens the database for a change, then runs RunDatabaseUpdate
 * inside IndexAndSave, which supplies the progress line, the Ctrl+C handling and the save. With
 * --prune it removes the links of missing pages. The work returns the one-line summary.
 */
#include <cstdio>
#include <memory>

#include "app/cli/Commands.h"
#include "app/cli/DatabaseAccess.h"
#include "driver/CommandFrames.h"
#include "driver/EditCommands.h"

namespace qm::cli {
namespace {

struct UpdateOptions {
  std::string database;
  bool prune = false;
  bool repair = false;
};

int RunUpdate(Context& context, const UpdateOptions& options) {
  if (!OpenForChange(context, options.database, options.repair)) return kExitFailed;
  return IndexAndSave(context, [&](ScanProgress& progress) {
    const UpdateResult result = RunDatabaseUpdate(context.project, {});
    // Removed after the update, so every missing page has been named first.
    const int pruned = options.prune ? RemoveLinks(context.project, result.missingLinks) : 0;
    char summary[200];
    // Adding pruned back gives the link count before pruning: 50 links with 3 pruned leave 47, and
    // the summary still says "of 50".
    std::snprintf(summary, sizeof summary, "re-indexed %d of %d links in %.1f s; missing pages: %d",
                  result.reindexed, context.project.Base.Count() + pruned, progress.seconds(),
                  result.missing);
    std::string text = summary;
    if (options.prune) {
      text += "; removed " + CountOf(pruned, "link") + " of missing pages";
    } else if (!result.missingLinks.empty()) {
      text += " (--prune removes their links)";
    }
    return text;
  });
}

}  // namespace

Command RegisterUpdate(CLI::App& app) {
  auto options = std::make_shared<UpdateOptions>();
  CLI::App* sub = app.add_subcommand(
      "update", "index every local link of a database again and save it");
  sub->add_option("DB", options->database, "search database file")->required();
  sub->add_flag("--prune", options->prune, "remove the links of local pages that no longer exist");
  AddRepairFlag(*sub, options->repair);
  return {sub, [options](Context& context) { return RunUpdate(context, *options); }};
}

}  // namespace qm::cli
