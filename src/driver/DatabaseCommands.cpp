#include "driver/DatabaseCommands.h"

#include "database/DatabaseFile.h"
#include "database/FullTextIndex.h"
#include "driver/Project.h"
#include "indexing/RatingSettings.h"
#include "platform/Env.h"
#include "platform/Interaction.h"
#include "platform/Paths.h"

namespace qm {

void OpenDatabase(Project& project, const std::string& path) {
  project.DatabaseFile = path;
  ReloadSettings(project.Settings, FolderOfPath(path));
  project.Base.Clear();
  project.Cat.Clear();
  project.Cat.LoadFromFile(path);
  project.Base.LoadFromFile(path, project.UI);
  project.Words.Load(WordStore::PathFor(path), *project.FileSystem);
}

void ImportLinks(Project& project, const std::string& path) {
  project.Base.LoadFromFile(path, project.UI);
}

bool SaveDatabase(Project& project) {
  if (!SaveDatabaseFile(project.DatabaseFile, project.Markers, project.Cat, project.Base,
                        *project.UI, *project.FileSystem)) {
    return false;
  }
  return SaveFullText(project);
}

bool SaveFullText(Project& project) {
  Env& env = *project.FileSystem;
  const std::string& database = project.DatabaseFile;
  if (!project.Settings.FullTextIndex) {
    if (RemoveFullTextIndex(database, env)) return true;
    ShowError(*project.UI, std::string(kCannotWriteIndexMessage) + FullTextFolderFor(database));
    return false;
  }
  project.Words.KeepOnly(project.Base);
  FullTextOptions options;
  options.utf8Mode = project.Settings.UTF8ModeFlag;
  options.excerptLength = project.Settings.ExcerptLength;
  const std::string store = WordStore::PathFor(database);
  if (!project.Words.Save(store, env)) {
    ShowError(*project.UI, std::string(kCannotWriteIndexMessage) + store);
    return false;
  }
  if (!WriteFullTextIndex(database, project.Base, project.Words, options, env)) {
    // What was written is not used: the page searches the keywords.
    RemoveFullTextIndex(database, env);
    ShowError(*project.UI, std::string(kCannotWriteIndexMessage) + FullTextFolderFor(database));
    return false;
  }
  return true;
}

bool SaveDatabaseAs(Project& project, const std::string& path) {
  // A copy that fails leaves no file at `path`; the save then reports it.
  if (path != project.DatabaseFile) project.FileSystem->CopyFile(project.DatabaseFile, path);
  project.DatabaseFile = path;
  return SaveDatabase(project);
}

bool ExportDatabase(Project& project, const std::string& path) {
  project.DatabaseFile = path;
  return SaveDatabase(project);
}

}  // namespace qm
