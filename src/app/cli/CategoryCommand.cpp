/*
 * Implements the category subcommand with list, add, rename and delete actions that share one
 * CategoryOptions. Each action's CLI11 callback stores its runner in one shared slot, and the
 * command's run closure calls whichever runner was stored. require_subcommand(1) makes sure
 * exactly one action is chosen. The changing actions open through OpenForChange, convert names to
 * stored text and save with SaveChanges, while list only reads.
 */
#include <cstdio>
#include <memory>

#include "app/cli/Commands.h"
#include "app/cli/DatabaseAccess.h"
#include "app/cli/Output.h"
#include "database/TextForms.h"
#include "driver/DatabaseCommands.h"
#include "driver/EditCommands.h"

namespace qm::cli {
namespace {

struct CategoryOptions {
  std::string database;
  std::string number;
  std::string name;
  bool withLinks = false;
  bool repair = false;
};

bool CheckName(const std::string& name) {
  if (!name.empty()) return true;
  PrintError("a category needs a name");
  return false;
}

// Opens the database for a change of category `number` (when given).
bool OpenCategory(Context& context, const CategoryOptions& options, int* number) {
  // With a null number (add), nothing is parsed or checked. Otherwise a bad number fails before
  // the database opens, and a parsed number must then be valid in the opened database.
  if (number != nullptr && !ParseCategoryNumber(options.number, *number)) return false;
  if (!OpenForChange(context, options.database, options.repair)) return false;
  if (number == nullptr || context.project.Cat.Valid(*number)) return true;
  PrintError("category " + options.number + " does not exist in " + context.project.DatabaseFile +
             " (see quillmark-cli category list DB)");
  return false;
}

std::string StoredName(const Context& context, const std::string& name) {
  // Names arrive as UTF-8 and are converted by the database's UTF-8 mode. That mode is set only
  // once the database is open, which is why every caller opens first.
  return UTF8ToStoredText(name, context.project.Settings.UTF8ModeFlag);
}

int RunList(Context& context, const CategoryOptions& options) {
  Project& project = context.project;
  // List does not go through OpenForChange: a damaged database is still listed after a warning,
  // and nothing is saved.
  if (!CheckDatabaseFile(*project.FileSystem, options.database)) return kExitFailed;
  OpenDatabase(project, options.database);
  WarnWhenDamaged(context);
  for (int k = 0; k < project.Cat.Count(); ++k) {
    // Each line holds the number, a tab, the name converted back to UTF-8, a tab, and the
    // category's link count.
    PrintLine(std::to_string(k) + "\t" + ListField(DatabaseTextToUTF8(project.Cat.At(k), project.Settings.UTF8ModeFlag)) +
              "\t" + std::to_string(LinksInCategory(project, k)));
  }
  return kExitOk;
}

int RunAdd(Context& context, const CategoryOptions& options) {
  if (!CheckName(options.name) || !OpenCategory(context, options, nullptr)) return kExitFailed;
  const int number = AddCategory(context.project, StoredName(context, options.name));
  if (SaveChanges(context) != kExitOk) return kExitFailed;
  // The new number goes to stdout only after the save succeeds, so a script capturing it never
  // gets a number that was not saved.
  std::printf("%d\n", number);
  return kExitOk;
}

int RunRename(Context& context, const CategoryOptions& options) {
  int number = 0;
  if (!CheckName(options.name) || !OpenCategory(context, options, &number)) return kExitFailed;
  RenameCategory(context.project, number, StoredName(context, options.name));
  return SaveChanges(context);
}

int RunDelete(Context& context, const CategoryOptions& options) {
  int number = 0;
  if (!OpenCategory(context, options, &number)) return kExitFailed;
  const int links = LinksInCategory(context.project, number);
  // A category holding links is deleted only with --with-links. An empty category needs no flag.
  if (links > 0 && !options.withLinks) {
    PrintError("category " + options.number + " holds " + CountOf(links, "link") +
               "; --with-links deletes them too");
    return kExitFailed;
  }
  DeleteCategory(context.project, number);
  if (SaveChanges(context) != kExitOk) return kExitFailed;
  if (!context.quiet) {
    // The count of deleted links was taken before DeleteCategory, so the message still reports it.
    PrintError("deleted category " + options.number + " and its " + CountOf(links, "link") +
               "; the later categories moved down one number");
  }
  return kExitOk;
}

using Runner = int (*)(Context&, const CategoryOptions&);

// Adds one action with its DB argument. The callback captures chosen by reference, which stays
// valid because it refers to the Runner owned by the shared_ptr in RegisterCategory.
CLI::App* Action(CLI::App& parent, const char* name, const char* what,
                 std::shared_ptr<CategoryOptions> options, Runner run, Runner& chosen) {
  CLI::App* sub = parent.add_subcommand(name, what);
  sub->add_option("DB", options->database, "search database file")->required();
  sub->callback([&chosen, run] { chosen = run; });
  return sub;
}

}  // namespace

Command RegisterCategory(CLI::App& app) {
  auto options = std::make_shared<CategoryOptions>();
  // Starts null. CLI11 runs the chosen action's callback during parsing, and that callback fills
  // this slot before run is called.
  auto chosen = std::make_shared<Runner>(nullptr);
  CLI::App* sub = app.add_subcommand("category", "list, add, rename or delete categories");
  sub->require_subcommand(1);
  Action(*sub, "list", "print number, name and link count of each category", options, RunList,
         *chosen);
  Action(*sub, "add", "add a category; prints its number", options, RunAdd, *chosen)
      ->add_option("NAME", options->name, "name of the category")
      ->required();
  CLI::App* rename = Action(*sub, "rename", "rename a category", options, RunRename, *chosen);
  rename->add_option("N", options->number, "category number")->required();
  rename->add_option("NAME", options->name, "new name")->required();
  CLI::App* remove = Action(*sub, "delete",
                            "delete a category; later categories move down one number", options,
                            RunDelete, *chosen);
  remove->add_option("N", options->number, "category number")->required();
  remove->add_flag("--with-links", options->withLinks, "delete the category's links too");
  // Every action except list gets --repair, and all of them bind to the one shared flag.
  for (CLI::App* action : sub->get_subcommands()) {
    if (action->get_name() != "list") AddRepairFlag(*action, options->repair);
  }
  // The closure captures both shared pointers, keeping the options and the chosen runner alive
  // after registration returns.
  return {sub, [options, chosen](Context& context) { return (*chosen)(context, *options); }};
}

}  // namespace qm::cli
