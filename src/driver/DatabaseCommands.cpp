#include "driver/DatabaseCommands.h"

#include "database/ByteScan.h"
#include "database/DatabaseFile.h"
#include "database/FullTextIndex.h"
#include "database/DatabaseFormat.h"
#include "driver/Project.h"
#include "driver/Templates.h"
#include "indexing/RatingSettings.h"
#include "platform/Env.h"
#include "platform/Interaction.h"
#include "platform/Paths.h"

namespace qm {

namespace {

// The text after the end marker of the template whose file begins as
// `file` does (through the settings marker): what a cut file lost. A file no
// template made gets the end marker alone.
std::string LostSuffix(const Project& project, const std::string& file) {
  size_t settingsEnd = 0;
  const std::string fallback = project.Markers.end + std::string(kLineEnd);
  if (!FindText(file, project.Markers.settings, settingsEnd)) return fallback;
  for (const std::string& name : ListTemplates(*project.FileSystem, project.TemplatesFolder)) {
    std::string model;
    if (!project.FileSystem->ReadFile(project.TemplatesFolder + name + "/" + kDefaultDatabaseName,
                                      &model)) {
      continue;
    }
    size_t modelSettingsEnd = 0;
    size_t modelEnd = 0;
    if (!FindText(model, project.Markers.settings, modelSettingsEnd) ||
        model.compare(0, modelSettingsEnd, file, 0, settingsEnd) != 0) {
      continue;
    }
    modelEnd = modelSettingsEnd;
    if (FindText(model, project.Markers.end, modelEnd)) {
      return model.substr(modelEnd - project.Markers.end.size());
    }
  }
  return fallback;
}

// Saves what was read over the damaged file DatabaseFile; `lostSuffix`
// stands in for the end of the file when the damage took the end marker.
bool SaveOverDamage(Project& project, const std::string& lostSuffix) {
  if (!SaveDatabaseFile(project.DatabaseFile, project.Markers, project.Cat, project.Base,
                        *project.UI, *project.FileSystem, lostSuffix)) {
    return false;
  }
  project.Damage = DatabaseDamage{};
  return true;
}

// Keeps the damaged original as "<file>.bak" and saves over it.
bool RepairAndSave(Project& project) {
  const std::string& path = project.DatabaseFile;
  std::string original;
  if (!project.FileSystem->ReadFile(path, &original) ||
      !project.FileSystem->CopyFile(path, path + kBackupSuffix)) {
    ShowError(*project.UI, "Cannot keep a copy of the damaged database file as " + path +
                               kBackupSuffix + ". Saving has not completed.");
    return false;
  }
  const std::string suffix = LostSuffix(project, original);
  original = std::string();
  return SaveOverDamage(project, suffix);
}

}  // namespace

void OpenDatabase(Project& project, const std::string& path) {
  project.DatabaseFile = path;
  ReloadSettings(project.Settings, FolderOfPath(path));
  project.Base.Clear();
  project.Cat.Clear();
  project.Damage = DatabaseDamage{};
  project.RepairAllowed = false;
  // One read serves the categories, the links and the damage check.
  std::string file;
  if (!project.FileSystem->ReadFile(path, &file)) return;
  ReadCategories(file, project.Cat);
  ReadLinks(file, project.Base, project.UI);
  project.Damage = CheckDatabaseBlock(file);
  project.Words.Load(WordStore::PathFor(path), *project.FileSystem);
}

std::string DamageText(const Project& project) {
  return "The database file " + project.DatabaseFile + " is damaged (line " +
         std::to_string(project.Damage.line) + ": " + project.Damage.what + ").";
}

void ImportLinks(Project& project, const std::string& path) {
  project.Base.LoadFromFile(path, *project.FileSystem, project.UI);
}

bool SaveDatabase(Project& project) {
  if (project.Damage.damaged) {
    // Only part of the file was read: saving it would lose the rest.
    if (!project.RepairAllowed) {
      ShowError(*project.UI, DamageText(project) + " Saving has not completed.");
      return false;
    }
    if (!RepairAndSave(project)) return false;
  } else if (!SaveDatabaseFile(project.DatabaseFile, project.Markers, project.Cat, project.Base,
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
  options.keptTextBytes = project.Settings.FullTextTextSize;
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
  const bool elsewhere = path != project.DatabaseFile;
  const bool copied = !elsewhere || project.FileSystem->CopyFile(project.DatabaseFile, path);
  // The copy of a damaged file is damaged the same way: what was read is
  // saved over it as a repair would, while the damaged file itself stays as
  // it is and needs no backup.
  std::string lostSuffix;
  const bool damagedCopy = elsewhere && copied && project.Damage.damaged;
  if (damagedCopy) {
    std::string copy;
    if (project.FileSystem->ReadFile(path, &copy)) lostSuffix = LostSuffix(project, copy);
  }
  if (elsewhere) project.Damage = DatabaseDamage{};
  project.DatabaseFile = path;
  // Saving after a failed copy would write the links into whatever file
  // already stands at `path`, under another template's frame.
  if (!copied) {
    ShowError(*project.UI, std::string(kCannotSaveMessage) + "\n\n" + path +
                               ": the database file could not be copied here");
    return false;
  }
  if (damagedCopy) return SaveOverDamage(project, lostSuffix) && SaveFullText(project);
  return SaveDatabase(project);
}

bool ExportDatabase(Project& project, const std::string& path) {
  if (path != project.DatabaseFile) project.Damage = DatabaseDamage{};
  project.DatabaseFile = path;
  return SaveDatabase(project);
}

}  // namespace qm
