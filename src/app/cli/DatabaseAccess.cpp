/*
 * Opens, checks and saves databases for the commands that change them. OpenForChange refuses a
 * damaged database unless repair was asked for. IndexAndSave runs a scan under progress reporting
 * and interrupt catching, saves, then prints the summary and page tally. An interrupt still leads
 * to the save, but the command then exits 1.
 */
#include "app/cli/DatabaseAccess.h"

#include <unistd.h>

#include <cstdio>

#include "app/cli/Interrupt.h"
#include "driver/DatabaseCommands.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

namespace qm::cli {

bool OpenForChange(Context& context, const std::string& database, bool repair) {
  Project& project = context.project;
  if (!CheckDatabaseFile(*project.FileSystem, database)) return false;
  // Opened by canonical path, so DatabaseFile and the backup name are both built from that path.
  OpenDatabase(project, CanonicalPath(database));
  if (project.Damage.damaged) {
    const std::string backup = project.DatabaseFile + kBackupSuffix;
    if (!repair) {
      PrintError(DamageText(project) +
                 " Nothing was changed: only part of it could be read. Run again with --repair "
                 "to save what was read (the original is kept as " + backup + ").");
      return false;
    }
    // Repair is allowed only after the check, and only for a database that was found damaged.
    project.RepairAllowed = true;
    if (!context.quiet) {
      PrintError("warning: " + DamageText(project) + " Saving what could be read; the original is kept as " + backup);
    }
  }
  // A database without links is written with one empty element, which reads
  // back as one link with every field empty; it is no link of the site.
  if (project.Base.Count() == 1 && project.Base.At(0) == TBaseRecord{}) project.Base.Clear();
  return true;
}

void WarnWhenDamaged(const Context& context) {
  if (!context.project.Damage.damaged) return;
  PrintError("warning: " + DamageText(context.project) +
             " What follows is the part that could be read.");
}

int SaveChanges(Context& context) {
  InterruptsHeld held;
  // SavedFlag is set only when the save succeeds.
  if (!SaveDatabase(context.project)) return kExitFailed;  // the save said why
  context.project.SavedFlag = true;
  return kExitOk;
}

std::string PageTallyLine(const PageTally& tally, bool utf8CodePage) {
  std::string line;
  // Parts are joined with "; " and no separator leads the line. An empty result means there is
  // nothing to report.
  auto add = [&](const std::string& part) { line += (line.empty() ? "" : "; ") + part; };
  if (tally.invalidPages > 0) {
    add(CountOf(tally.invalidPages, "page") +
        (tally.invalidPages == 1 ? " was not valid in its" : " were not valid in their") +
        " character set (stray bytes stored as windows-1252 characters)");
    // Undeclared pages are read as UTF-8: a site written in a legacy code
    // page then shows as many invalid pages.
    if (utf8CodePage && tally.undeclaredInvalid > 0) {
      // Example: 5 invalid pages, 3 of them undeclared, under a UTF-8 system code page give the
      // invalid-page part followed by the --codepage hint.
      add(std::to_string(tally.undeclaredInvalid) +
          " of them declare no character set: if the site is written in a legacy code page, "
          "index it again with --codepage NAME (e.g. --codepage windows-1251)");
    }
  }
  if (tally.notIndexed > 0) add(CountOf(tally.notIndexed, "page") + " asking not to be indexed skipped");
  return line;
}

int IndexAndSave(Context& context, const std::function<std::string(ScanProgress&)>& work) {
  Project& project = context.project;
  // Caught until the save is over, so an interrupt never cuts it short.
  InterruptCatcher catcher;
  ScanProgress progress(context.ui, project, context.quiet);
  std::string summary;
  {
    // The project's interaction goes to progress only while work runs. The block ends it before
    // progress.finish and the save.
    ScopedInteraction scanning(project, progress);
    summary = work(progress);
  }
  progress.finish();

  // The save runs even after an interrupt so the links indexed so far are kept. The interrupt is
  // reported afterwards.
  if (SaveChanges(context) != kExitOk) return kExitFailed;
  if (!context.quiet) {
    std::fprintf(stderr, "quillmark-cli: %s\n", summary.c_str());
    const std::string tally = PageTallyLine(project.Tally, SystemCodePageIsUTF8());
    if (!tally.empty()) std::fprintf(stderr, "quillmark-cli: %s\n", tally.c_str());
  }
  if (progress.interrupted()) {
    PrintError("interrupted: the links indexed before the interrupt were saved");
    return kExitFailed;
  }
  return kExitOk;
}

void PrintHint(const Context& context, const std::string& text) {
  // Hints appear only when not quiet and stderr is a terminal, so piped output stays free of them.
  if (context.quiet || ::isatty(STDERR_FILENO) != 1) return;
  std::fprintf(stderr, "quillmark-cli: %s\n", text.c_str());
}

}  // namespace qm::cli
