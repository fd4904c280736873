/*
 * Puts a Project into its starting state and empties its model.
 */
#include "driver/Project.h"

#include "platform/Folders.h"

namespace qm {

void InitProject(Project& project, Interaction& ui, Env& env) {
  project.DefaultRootFolder = PersonalFolder();
  project.DatabaseName = kDefaultDatabaseName;
  // Needs both fields above to be set first.
  project.DatabaseFile = project.DefaultRootFolder + project.DatabaseName;
  project.TemplatesFolder = ProgramFolder() + "Templates/";
  project.Markers = DatabaseMarkers{};
  project.Settings = ProgramSettings{};
  // Set after the settings are reset, because the reset would otherwise overwrite the pointer.
  project.Settings.FileSystem = &env;
  project.SavedFlag = true;
  project.CatView = false;
  project.StopRequested = false;
  project.Cat.Clear();
  project.Base.Clear();
  project.Damage = DatabaseDamage{};
  project.RepairAllowed = false;
  project.UI = &ui;
  project.FileSystem = &env;
}

void FreeProject(Project& project) {
  // Assigns new empty objects to the model fields, including Words, which InitProject leaves
  // untouched.
  project.Base = TBase{};
  project.Cat = TCat{};
  project.Words = WordStore{};
}

}  // namespace qm
