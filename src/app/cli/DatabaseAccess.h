// What the commands that change a database share: opening it for a change
// (refusing a damaged file unless --repair), running a scan with a progress
// line and Ctrl+C handling, and saving.
#pragma once

#include <functional>
#include <string>

#include "app/cli/Commands.h"
#include "app/cli/ScanProgress.h"
#include "driver/Project.h"

namespace qm::cli {

// Checks and opens the database file (made canonical, so that link addresses
// are relative to its real folder). False, with the reason on stderr, when it
// is not a usable database file, or when it is damaged and `repair` is not
// set; with `repair`, a warning says that the original will be kept as
// "<file>.bak". The one empty link that an empty database reads as is
// dropped.
bool OpenForChange(Context& context, const std::string& database, bool repair);

// After a read-only open: warns on stderr (even with --quiet) when the file
// is damaged, since what is shown then is only part of it.
void WarnWhenDamaged(const Context& context);

// Saves the database with interrupts held back, so that a Ctrl+C never cuts
// the save short and never leaves its temporary file behind. kExitOk, or
// kExitFailed when the save failed (it said why).
int SaveChanges(Context& context);

// The line that tells what a scan or an update noticed about the pages it
// read (invalid text, with a hint at --codepage when undeclared pages were
// invalid under the UTF-8 code page; pages that ask not to be indexed);
// empty when there is nothing to tell.
std::string PageTallyLine(const PageTally& tally, bool utf8CodePage);

// Runs `work` (which returns a one-line summary) with the progress line and
// the Ctrl+C handling in place, then saves the database. A Ctrl+C stops the
// work after the current file; what was indexed is still saved, and the
// status is kExitFailed. A failed save gives kExitFailed too.
int IndexAndSave(Context& context, const std::function<std::string(ScanProgress&)>& work);

// Prints a hint line on stderr, only for a person at a terminal (not with
// --quiet, not into a pipe or a log).
void PrintHint(const Context& context, const std::string& text);

}  // namespace qm::cli
