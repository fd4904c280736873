#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/cli/Commands.h"
#include "app/cli/DatabaseAccess.h"
#include "database/ByteScan.h"
#include "database/DatabaseFormat.h"
#include "driver/DatabaseCommands.h"
#include "driver/Templates.h"
#include "platform/Env.h"
#include "platform/Folders.h"
#include "platform/Paths.h"

namespace qm::cli {
namespace {

struct NewOptions {
  std::string root;
  std::string templateName;
  std::string database = kDefaultDatabaseName;
  bool force = false;
};

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// True when the existing key file `name` in `root` is Quillmark's own (a
// database, or a page or script of a template), which `new` may keep; a
// site's own search page of that name is not.
bool IsOwnKeyFile(const Project& project, const std::string& root, const std::string& name,
                  bool database) {
  std::string file;
  if (!project.FileSystem->ReadFile(root + name, &file)) return true;  // nothing to keep
  size_t at = 0;
  if (database) return FindText(file, kLinksOpening, at) || FindText(file, kCategoriesOpening, at);
  // The template's page loads qmktp.js; the script reads qmkDatabase.
  return file.find(name == "qmktp.js" ? "qmkDatabase" : "qmktp.js") != std::string::npos;
}

// Refuses (one line, naming the file and the ways out) when a key file of
// the site would stay foreign: the visitor would never see the search engine.
bool CheckKeyFiles(const Project& project, const std::string& root, const NewOptions& options) {
  for (const std::string& name : {options.database, std::string("search.html"),
                                  std::string("qmktp.js")}) {
    if (IsOwnKeyFile(project, root, name, name == options.database)) continue;
    const std::string site = WithoutTrailingSeparator(root);
    PrintError(root + name + " belongs to the site, not to a Quillmark search engine; to keep it, "
               "make the search engine in a subfolder (quillmark-cli new " + site +
               "/find, then quillmark-cli add " + site + "/find/" + options.database + " " + site +
               "), or replace it with --force");
    return false;
  }
  return true;
}

int RunNew(Context& context, const NewOptions& options) {
  Project& project = context.project;
  const std::vector<std::string> templates = ListTemplates(*project.FileSystem, project.TemplatesFolder);
  if (templates.empty()) {
    PrintError("no templates in " + project.TemplatesFolder);
    return kExitFailed;
  }
  // Without a choice, the first in alphabetical order, as the new search
  // engine dialog preselects it.
  const std::string chosen = options.templateName.empty() ? templates.front() : options.templateName;
  if (std::find(templates.begin(), templates.end(), chosen) == templates.end()) {
    PrintError("no template named " + chosen + " (templates: " + Joined(templates) + ")");
    return kExitFailed;
  }
  const std::string root = WithTrailingSeparator(AbsolutePath(options.root));
  Env& env = *project.FileSystem;
  if (!options.force && env.StatusOf(root).kind == FileKind::Folder &&
      !CheckKeyFiles(project, root, options)) {
    return kExitFailed;
  }
  if (!env.CreateFolders(root)) {
    PrintError("cannot create folder " + root);
    return kExitFailed;
  }

  // Key files already in the project are kept unless --force answers the
  // "Replace?" questions with Yes.
  CliInteraction questions(context.quiet, options.force);
  {
    ScopedInteraction asking(project, questions);
    CreateProject(project, root, chosen);
  }
  if (questions.errorShown()) return kExitFailed;

  const std::string database = root + options.database;
  if (!project.FileSystem->FileExists(database)) {
    PrintError("template " + chosen + " has no database file " + options.database);
    return kExitFailed;
  }
  if (!CheckDatabaseFile(*project.FileSystem, database)) return kExitFailed;
  OpenDatabase(project, database);
  std::printf("%s\n", database.c_str());
  PrintHint(context, "next: quillmark-cli add " + database + " SITE_FOLDER");
  return kExitOk;
}

}  // namespace

Command RegisterNew(CLI::App& app) {
  auto options = std::make_shared<NewOptions>();
  CLI::App* sub = app.add_subcommand(
      "new", "make a search engine in a project folder from a template; prints the database path");
  sub->add_option("ROOT", options->root, "root folder of the site (created when missing)")
      ->required();
  sub->add_option("--template", options->templateName,
                  "template name (default: the first in alphabetical order; see templates)");
  sub->add_option("--db", options->database, "database file name (default searchdb.js)");
  sub->add_flag("--force", options->force,
                "replace the database file, search.html and qmktp.js when the folder has them");
  return {sub, [options](Context& context) { return RunNew(context, *options); }};
}

}  // namespace qm::cli
