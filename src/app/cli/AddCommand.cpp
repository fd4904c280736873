/*
 * Implements the add subcommand. RunAdd resolves the path, opens the database for change, checks
 * the category, and passes a file to AddFile or a folder to AddFolder. Both give IndexAndSave a
 * closure that runs the scan and returns the summary line, so the progress display, interrupt
 * handling and saving are shared between them. The options sit in a shared AddOptions that CLI11
 * fills while parsing and the run closure reads later.
 */
#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/cli/Commands.h"
#include "app/cli/DatabaseAccess.h"
#include "driver/CommandFrames.h"
#include "driver/FolderScan.h"
#include "driver/Templates.h"
#include "platform/Env.h"
#include "platform/Folders.h"
#include "platform/Paths.h"

namespace qm::cli {
namespace {

// The category is kept as text so that ParseCategoryNumber can report a bad value itself. It
// defaults to "0".
struct AddOptions {
  std::string database;
  std::string path;
  std::string category = "0";
  bool noRecurse = false;
  bool known = false;
  bool repair = false;
};

// An empty start always matches, and a start longer than the text never does.
bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// A category the database has; a database without categories takes 0 only.
bool CheckCategory(const Project& project, int category) {
  const int count = project.Cat.Count();
  // Example: with 3 categories, numbers 0 to 2 pass and 3 fails. With no categories, only 0
  // passes.
  if (category < count || (count == 0 && category == 0)) return true;
  PrintError("category " + std::to_string(category) + " does not exist in " +
             project.DatabaseFile + " (it has " + std::to_string(count) +
             (count == 1 ? " category" : " categories") +
             "); make it first with: quillmark-cli category add DB NAME");
  return false;
}

// Links to pages outside the database's folder begin with "../" and work only
// while the site and the search engine keep their places to each other. A
// search engine in a subfolder of the site (the folder holds the database) is
// the usual layout and needs no warning.
void WarnWhenOutside(const Context& context, const std::string& folder) {
  const std::string databaseFolder = FolderOfPath(context.project.DatabaseFile);
  // A plain prefix test in both directions: the scanned folder inside the database's folder, or
  // the database's folder inside the scanned one. Quiet mode skips the warning entirely.
  if (context.quiet || StartsWith(folder, databaseFolder) || StartsWith(databaseFolder, folder)) {
    return;
  }
  PrintError("warning: " + folder + " is outside the database's folder " + databaseFolder +
             ": its links start with ../ and work only while both folders keep their places");
}

std::string AddedSummary(const Project& project, int added, double seconds) {
  // The 120-byte buffer holds only the database count and the seconds; snprintf truncates anything
  // longer.
  char rest[120];
  std::snprintf(rest, sizeof rest, " (%d in the database) in %.1f s", project.Base.Count(), seconds);
  return "added " + CountOf(added, "link") + rest;
}

int AddFile(Context& context, const AddOptions& options, const std::string& file, int category) {
  Project& project = context.project;
  // The scan lists are made ready in the settings before the file-type test uses them.
  EnsureScanLists(project.Settings);
  if (!IsIndexedFileName(project.Settings, FileNameOfPath(file))) {
    PrintError(file + " is not of a file type that the indexing settings list (see set.xml)");
    return kExitFailed;
  }
  // A file already present is reported but still exits 0, so adding it twice is no failure. The
  // --known flag skips this test.
  if (!options.known && IsKnownFile(project, KnownAddresses(project.Base), file)) {
    PrintError(file + " is already in " + project.DatabaseFile + " (--known adds it again)");
    return kExitOk;
  }
  // RunFileScan gives a bool, which becomes a count of 0 or 1 for the summary.
  return IndexAndSave(context, [&](ScanProgress& progress) {
    const bool added = RunFileScan(project, file, category, {});
    return AddedSummary(project, added ? 1 : 0, progress.seconds());
  });
}

int AddFolder(Context& context, const AddOptions& options, const std::string& folder,
              int category) {
  Project& project = context.project;
  ScanArguments scan;
  scan.folder = folder;
  scan.category = category;
  scan.recurse = !options.noRecurse;
  scan.known = options.known;
  return IndexAndSave(context, [&](ScanProgress& progress) {
    // Files are counted for the total only when a progress line is shown, which avoids an extra
    // walk of the tree otherwise.
    if (progress.shown()) progress.setTotal(CountIndexedFiles(project, folder, scan.recurse));
    const int added = RunFolderScan(project, scan, false, {});
    return AddedSummary(project, added, progress.seconds());
  });
}

int RunAdd(Context& context, const AddOptions& options) {
  int category = 0;
  // A bad category number is a usage error (exit 2), found before any file is touched.
  if (!ParseCategoryNumber(options.category, category)) return kExitUsage;
  // Canonical, so that a folder reached through a symbolic link gives the
  // same addresses as the folder itself and is not added twice.
  const std::string target = CanonicalPath(options.path);
  // The kind comes from StatusOf on the canonical path. Anything that is neither a file nor a
  // folder fails here.
  const FileKind kind = context.project.FileSystem->StatusOf(target).kind;
  const bool folder = kind == FileKind::Folder;
  if (!folder && kind != FileKind::File) {
    PrintError("no such file or folder: " + options.path);
    return kExitFailed;
  }
  // The database opens only after the path is known to exist. The category is checked after
  // opening because its count comes from the opened database.
  if (!OpenForChange(context, options.database, options.repair)) return kExitFailed;
  if (!CheckCategory(context.project, category)) return kExitFailed;
  // A folder becomes the scan root with a trailing separator. For a single file, the
  // outside-folder check uses the folder that holds it.
  const std::string where = folder ? WithTrailingSeparator(target) : FolderOfPath(target);
  WarnWhenOutside(context, where);
  const int status = folder ? AddFolder(context, options, where, category)
                            : AddFile(context, options, target, category);
  // The search page hint is shown only when the add succeeded.
  if (status == kExitOk) PrintHint(context, "the search page: " + SearchPagePath(context.project));
  return status;
}

}  // namespace

// The options live in a shared_ptr captured by the run closure, so they outlive this function
// while CLI11 writes into them during parsing.
Command RegisterAdd(CLI::App& app) {
  auto options = std::make_shared<AddOptions>();
  CLI::App* sub = app.add_subcommand(
      "add", "index the files of a folder tree, or one file, into a database and save it");
  sub->add_option("DB", options->database, "search database file")->required();
  sub->add_option("PATH", options->path, "folder to scan, or one file to add")->required();
  sub->add_option("--category", options->category,
                  "category number of the new links (default 0; see category list)");
  sub->add_flag("--no-recurse", options->noRecurse, "do not scan subfolders");
  sub->add_flag("--known", options->known,
                "index files already in the database again, as further links");
  AddRepairFlag(*sub, options->repair);
  return {sub, [options](Context& context) { return RunAdd(context, *options); }};
}

}  // namespace qm::cli
