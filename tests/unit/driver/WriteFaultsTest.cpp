// Every file the program writes, under injected faults: a write that fails
// after some bytes, a full disk, a failing flush or rename, a folder that
// vanishes. No file is ever left half written or replaced by a partial copy,
// no temporary file stays behind, and every failure is reported.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/DatabaseFile.h"
#include "driver/AppSettings.h"
#include "driver/DatabaseCommands.h"
#include "driver/Project.h"
#include "driver/Templates.h"
#include "support/FaultyEnv.h"
#include "support/ScriptedInteraction.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::FaultyEnv;
using test::ReadFile;
using test::TempFolder;

// The files below `folder` whose names hold a temporary suffix.
std::vector<std::string> Leftovers(const std::string& folder) {
  std::vector<std::string> found;
  if (!fs::exists(folder)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find("~copy~") != std::string::npos || name.find("~temp~") != std::string::npos) {
      found.push_back(entry.path().string());
    }
  }
  return found;
}

// A named way to break a write: `inject` sets fields of a fresh FaultyEnv and gets the folder the
// file is written into, which only the vanishing-folder fault uses.
struct Fault {
  const char* name;
  std::function<void(FaultyEnv&, const std::string& folder)> inject;
};

// The faults every written file is tried with. `folder` is the folder the
// file is written into.
const std::vector<Fault>& Faults() {
  // Built once on the first call and shared by every test; each test pairs each fault with a new
  // FaultyEnv, so no setting carries over from the fault before.
  static const std::vector<Fault> faults = {
      {"write fails after 3 bytes", [](FaultyEnv& e, const std::string&) { e.writeLimit = 3; }},
      {"disk full at once", [](FaultyEnv& e, const std::string&) { e.writeLimit = 0; }},
      {"flush fails", [](FaultyEnv& e, const std::string&) { e.failSync = true; }},
      {"close fails", [](FaultyEnv& e, const std::string&) { e.failClose = true; }},
      {"rename fails", [](FaultyEnv& e, const std::string&) { e.failRename = true; }},
      {"file cannot be made", [](FaultyEnv& e, const std::string&) { e.failCreate = true; }},
      {"folder vanishes before the rename",
       [](FaultyEnv& e, const std::string& folder) {
         // `folder` is copied into the hook because the hook is called later, after this lambda
         // has returned; removing the whole folder also takes any temporary file in it, so the
         // rename finds neither.
         e.beforeRename = [folder](const std::string&, const std::string&) { fs::remove_all(folder); };
       }},
  };
  return faults;
}

class WriteFaults : public testing::Test {
 protected:
  // `env` is the file system for the tests that use one setup; the looping tests call Use again
  // with a FaultyEnv made for each fault.
  WriteFaults() { Use(env); }
  // Makes `faulty` the project's file system.
  void Use(FaultyEnv& faulty) {
    InitProject(project, ui, faulty);
    // Set again after each InitProject, so templates are always looked up in `store`, whichever
    // env is in use.
    project.TemplatesFolder = store.path();
  }
  ~WriteFaults() override { FreeProject(project); }

  TempFolder store;
  TempFolder root;
  test::ScriptedInteraction ui;
  FaultyEnv env;
  Project project;
};

const std::string kDatabase =
    "head\r\n//Settings\r\n//v2format\r\nvar cg=new Array(\r\n'All'\r\n);\r\n"
    "var ln=new Array(\r\n'0^Old^a.html'\r\n);\r\nvar ds=new Array(\r\n'd'\r\n);\r\n"
    "var kw=new Array(\r\n'^k^'\r\n);\r\n//DatabaseEnd\r\ntail";

TEST_F(WriteFaults, TheTemplateCopyNeverLeavesAHalfCopiedFile) {
  store.Write("Plain/style.css", "template style, long enough to be cut");
  store.Write("Plain/img/logo.txt", "template logo");
  for (const Fault& fault : Faults()) {
    SCOPED_TRACE(fault.name);
    TempFolder site;
    site.Write("style.css", "the site's own style");
    site.Write("img/logo.txt", "the site's own logo");
    FaultyEnv faulty;
    Use(faulty);
    // The fault aims at the img subfolder, so style.css may be copied as usual while logo.txt
    // meets the fault.
    fault.inject(faulty, site / "img");
    // `ui` lives across iterations; without clearing, a report from an earlier fault could satisfy
    // the Contains check below.
    ui.messages.clear();
    CopyTemplateFolder(project, store / "Plain/", site.path());

    // Each file is either the template's whole or the site's own.
    for (const char* name : {"style.css", "img/logo.txt"}) {
      // When the folder vanished there is no file left to compare.
      if (!fs::exists(site / name)) continue;
      const std::string now = ReadFile(site / name);
      // rfind with position 0 is a prefix test: the site's own text is accepted as it stands.
      EXPECT_TRUE(now == ReadFile(store / "Plain/" + name) || now.rfind("the site's own", 0) == 0)
          << name << ": " << now;
    }
    EXPECT_THAT(Leftovers(site.path()), testing::IsEmpty());
    // At least the file in the folder that failed is reported.
    std::vector<std::string> texts;
    for (const auto& message : ui.messages) texts.push_back(message.text);
    EXPECT_THAT(texts, testing::Contains("Cannot copy file " + store / "Plain/img/logo.txt" +
                                         "\nto directory " + site / "img/"));
  }
}

TEST_F(WriteFaults, ATemplateThatCannotBeListedCopiesNothing) {
  store.Write("Plain/search.html", "template search");
  // With listing failing, nothing can be copied; `listed` below shows the listing was still tried
  // through the env.
  env.failReadFolder = true;
  CopyTemplateFolder(project, store / "Plain/", root.path());
  EXPECT_FALSE(fs::exists(root / "search.html"));
  EXPECT_THAT(env.listed, testing::Contains(store / "Plain/"));
}

TEST_F(WriteFaults, TheDatabaseSaveNeverLeavesAHalfWrittenFile) {
  for (const Fault& fault : Faults()) {
    SCOPED_TRACE(fault.name);
    TempFolder site;
    const std::string path = site.Write("db/searchdb.js", kDatabase);
    FaultyEnv faulty;
    Use(faulty);
    // Opened before the fault is set, so the read succeeds; adding a category gives the save
    // something new to write.
    OpenDatabase(project, path);
    project.Cat.Add("New");
    fault.inject(faulty, site / "db");
    ui.messages.clear();
    EXPECT_FALSE(SaveDatabase(project));
    // Exactly one report per failed save, whichever step failed.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_THAT(ui.messages[0].text, testing::StartsWith(std::string(kCannotSaveMessage)));
    // If the folder vanished the file is gone; otherwise it must still hold the original bytes.
    if (fs::exists(path)) EXPECT_EQ(ReadFile(path), kDatabase);
    EXPECT_THAT(Leftovers(site.path()), testing::IsEmpty());
  }
}

TEST_F(WriteFaults, ThePerUserSettingsFileIsNeverLeftHalfWritten) {
  const std::string old = "[Other]\nkey=value\n";
  for (const Fault& fault : Faults()) {
    SCOPED_TRACE(fault.name);
    TempFolder site;
    const std::string path = site.Write("config/quillmark.ini", old);
    FaultyEnv faulty;
    // No Use here: SaveAppSettings takes the env directly, not through the project.
    fault.inject(faulty, site / "config");
    EXPECT_FALSE(SaveAppSettings(faulty, path, AppSettings{}));
    if (fs::exists(path)) EXPECT_EQ(ReadFile(path), old);
    EXPECT_THAT(Leftovers(site.path()), testing::IsEmpty());
  }
}

TEST_F(WriteFaults, AFailedCopyOfSaveAsNeverSavesIntoTheFileItMeantToReplace) {
  const std::string path = root.Write("searchdb.js", kDatabase);
  const std::string other = "other head\r\n//Settings\r\n//DatabaseEnd\r\nother tail";
  const std::string target = root.Write("copy/other.js", other);
  OpenDatabase(project, path);
  // Only the copy's rename fails; the save's own would succeed.
  env.beforeRename = [&](const std::string& from, const std::string&) {
    // Called before every rename, this sets failRename for that one rename only: true when moving
    // a file whose name holds "~copy~", false for any other, so only the copy step of SaveAs
    // fails.
    env.failRename = from.find("~copy~") != std::string::npos;
  };
  EXPECT_FALSE(SaveDatabaseAs(project, target));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_THAT(ui.messages[0].text, testing::StartsWith(std::string(kCannotSaveMessage)));
  // Both the target and the open database keep their bytes.
  EXPECT_EQ(ReadFile(target), other);
  EXPECT_EQ(ReadFile(path), kDatabase);
  EXPECT_THAT(Leftovers(root.path()), testing::IsEmpty());
}

TEST_F(WriteFaults, AnUnreadableDatabaseOpensEmptyThroughTheEnv) {
  const std::string path = root.Write("searchdb.js", kDatabase);
  env.failRead = true;
  OpenDatabase(project, path);
  // A failed read leaves both the links and the categories at zero entries.
  EXPECT_EQ(project.Base.Count(), 0);
  EXPECT_EQ(project.Cat.Count(), 0);
  // Shows that OpenDatabase read the file through the project's env.
  EXPECT_THAT(env.read, testing::Contains(path));
}

}  // namespace
}  // namespace qm
