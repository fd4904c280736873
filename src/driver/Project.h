// The project state: the one set of program-wide values that every command
// works on, with the category list and the links database of the open
// search database file.
#pragma once

#include <string>

#include "database/DatabaseFile.h"
#include "database/DatabaseFormat.h"
#include "database/LinkModel.h"
#include "database/WordStore.h"
#include "indexing/ProgramSettings.h"

namespace qm {

class Env;
class Interaction;

inline constexpr const char* kProgramTitle = "Dorvel Quillmark Zuvu";
inline constexpr const char* kDefaultDatabaseName = "searchdb.js";

// What the last folder scan or update noticed about the pages it read.
struct PageTally {
  int invalidPages = 0;       // not well-formed in their character set
  int undeclaredInvalid = 0;  // of those, the pages that name no character set
  int notIndexed = 0;         // skipped: they ask not to be indexed
};

struct Project {
  std::string DatabaseFile;       // full path of the current database file
  std::string TemplatesFolder;    // one subfolder per search page template
  std::string DefaultRootFolder;  // proposed root folder of a new project
  std::string DatabaseName;       // proposed name of a new database file
  DatabaseMarkers Markers;        // "//Settings" and "//DatabaseEnd"
  ProgramSettings Settings;       // set by the project's indexing settings
  bool SavedFlag = true;          // no unsaved changes
  bool CatView = false;           // the main list shows categories
  bool StopRequested = false;     // a running scan or update should stop
  TCat Cat;
  TBase Base;
  WordStore Words;  // every word of the indexed pages, for the full-text index

  // What the reader found wrong with DatabaseFile when it was opened. A save
  // over a damaged file needs RepairAllowed, and then keeps the original as
  // "<file>.bak" first.
  DatabaseDamage Damage;
  bool RepairAllowed = false;
  PageTally Tally;                // reset when a scan or an update starts

  Interaction* UI = nullptr;  // how the core talks to the user
  Env* FileSystem = nullptr;  // where files are read and written
};

// Sets every value to its initial state, with empty TCat and TBase. `ui` and
// `env` must outlive the project.
void InitProject(Project& project, Interaction& ui, Env& env);

// Frees the model's memory.
void FreeProject(Project& project);

// Lets `ui` talk to the user for the project while the guard lives (a
// progress window or line during a scan, fixed answers during a copy) and
// puts the Interaction it replaced back when it ends, on every way out.
class ScopedInteraction {
 public:
  ScopedInteraction(Project& project, Interaction& ui) : project_(project), previous_(project.UI) {
    project_.UI = &ui;
  }
  ~ScopedInteraction() { project_.UI = previous_; }
  ScopedInteraction(const ScopedInteraction&) = delete;
  ScopedInteraction& operator=(const ScopedInteraction&) = delete;

 private:
  Project& project_;
  Interaction* previous_;
};

}  // namespace qm
