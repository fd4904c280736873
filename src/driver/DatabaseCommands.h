// The file operations on the project's database: open, import, save, save as
// and export. The saved/changed mark is the caller's: it marks the project
// saved only when a save returned true.
#pragma once

#include <string>
#include <string_view>

namespace qm {

struct Project;

// Makes `path` the current database file and loads it; a missing or foreign
// file gives an empty database without a message. A damaged file gives what
// could be read, and Project::Damage says what is wrong (RepairAllowed is
// cleared).
void OpenDatabase(Project& project, const std::string& path);

// Appends the links of another database file; categories are not read and
// each link keeps its category number.
void ImportLinks(Project& project, const std::string& path);

// Saves into the current database file; false after a failure, which has been
// reported. A damaged file is saved over only with RepairAllowed: the
// original is first copied to "<file>.bak" (no save without that copy), and
// an end marker that the damage took is written again with the text a
// template puts after it. Damage is cleared by a successful save.
bool SaveDatabase(Project& project);

inline constexpr std::string_view kCannotWriteIndexMessage = "Cannot write the full-text index: ";

// Writes the word store and the full-text index beside the current database
// file (SaveDatabase does so after the database itself), or removes the
// index when the project's settings switch it off. Words of links that no
// longer exist are dropped. False after a failure, which has been reported;
// an index that could not be written completely is left unused.
bool SaveFullText(Project& project);

// "The database file <path> is damaged (line L: what)."
std::string DamageText(const Project& project);

inline constexpr const char* kBackupSuffix = ".bak";

// Copies the current database file to `path`, makes it current and saves.
// When the copy fails, the failure is reported as a failed save and a file
// already at `path` is left as it was. A damaged current file stays as it
// is; its copy gets what could be read, with an end marker the damage took
// written again.
bool SaveDatabaseAs(Project& project, const std::string& path);

// Makes an existing database file `path` current and saves into it.
bool ExportDatabase(Project& project, const std::string& path);

}  // namespace qm
