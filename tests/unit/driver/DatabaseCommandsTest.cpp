/*
 * Tests the commands that open, import, save, save-as and export a Project's search database. Each
 * test writes files into a temporary folder, built by DatabaseFile around a //Settings ...
 * //DatabaseEnd block, and checks both the project's lists and the bytes on disk. The fixture
 * initialises the project with a ScriptedInteraction, which records messages and the busy depth,
 * and with a FaultyEnv, through which a test can make file syncs fail. FreeProject releases the
 * project after each test.
 */
#include "driver/DatabaseCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "database/DatabaseFile.h"
#include "driver/Project.h"
#include "platform/Folders.h"
#include "support/FaultyEnv.h"
#include "support/ScriptedInteraction.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

using test::ReadFile;
using test::TempFolder;
using ::testing::StartsWith;

// Held as std::string so that "\n\n" can be appended when matching the start of a message.
const std::string kCannotSave(kCannotSaveMessage);
const std::string kNoDatabase(kNoDatabaseMessage);

// The head before //Settings and the tail after //DatabaseEnd stand for page text that every save
// must leave in place.
std::string DatabaseFile(const std::string& head, const std::string& block, const std::string& tail) {
  return head + "//Settings\r\n" + block + "//DatabaseEnd\r\n" + tail;
}

const std::string kBlock =
    "//v2format\r\nvar cg=new Array(\r\n'All',\r\n'News'\r\n);\r\n"
    "var ln=new Array(\r\n'1^First^a.html',\r\n'0^Second^b.html'\r\n);\r\n"
    "var ds=new Array(\r\n'd1',\r\n'd2'\r\n);\r\nvar kw=new Array(\r\n'^k1^',\r\n'^k2^'\r\n);\r\n";
// One link with category 7, which is outside the categories of the database it is imported into.
const std::string kImportBlock =
    "//v2format\r\nvar cg=new Array(\r\n'Other'\r\n);\r\n"
    "var ln=new Array(\r\n'7^Imported^c.html'\r\n);\r\nvar ds=new Array(\r\n'd3'\r\n);\r\n"
    "var kw=new Array(\r\n'^k3^'\r\n);\r\n";

class DatabaseCommands : public testing::Test {
 protected:
  DatabaseCommands() { InitProject(project, ui, env); }
  ~DatabaseCommands() override { FreeProject(project); }

  TempFolder temp;
  test::ScriptedInteraction ui;
  test::FaultyEnv env;
  Project project;
};

TEST_F(DatabaseCommands, OpenDatabaseMakesTheFileCurrentAndLoadsIt) {
  const std::string path = temp.Write("site/searchdb.js", DatabaseFile("var a;\r\n", kBlock, ""));
  // Entries added before opening must be gone afterwards, which shows that open replaces the lists
  // rather than merging into them.
  project.Cat.Add("stale");
  project.Base.Add(TBaseRecord{});
  OpenDatabase(project, path);
  EXPECT_EQ(project.DatabaseFile, path);
  EXPECT_EQ(project.Cat.Items(), (std::vector<std::string>{"All", "News"}));
  ASSERT_EQ(project.Base.Count(), 2);
  EXPECT_EQ(project.Base.Get(0).Caption, "First");
  EXPECT_EQ(project.Base.Get(1).Keys, KeyList{"k2"});
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DatabaseCommands, OpeningAMissingOrForeignFileGivesAnEmptyDatabaseQuietly) {
  const std::string foreign = temp.Write("notes.txt", "just some text, no arrays");
  // There are three cases: no file, a text file without the arrays, and a folder. Each must leave
  // both lists empty and the path current, with no message.
  for (const std::string& path : {temp / "missing.js", foreign, temp.path()}) {
    project.Cat.Add("stale");
    project.Base.Add(TBaseRecord{});
    OpenDatabase(project, path);
    EXPECT_EQ(project.DatabaseFile, path);
    EXPECT_EQ(project.Cat.Count(), 0) << path;
    EXPECT_EQ(project.Base.Count(), 0) << path;
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DatabaseCommands, ImportLinksAppendsLinksWithTheirOwnCategoryNumbers) {
  const std::string path = temp.Write("searchdb.js", DatabaseFile("", kBlock, ""));
  const std::string other = temp.Write("other.js", DatabaseFile("", kImportBlock, ""));
  OpenDatabase(project, path);
  project.Cat.Add("Third");
  // Import appends the other file's link with its category 7 unchanged, along with its description
  // and keys. The categories and the current file stay as they were.
  ImportLinks(project, other);
  EXPECT_EQ(project.DatabaseFile, path);
  EXPECT_EQ(project.Cat.Items(), (std::vector<std::string>{"All", "News", "Third"}));
  ASSERT_EQ(project.Base.Count(), 3);
  EXPECT_EQ(project.Base.Get(2).Cat, 7);
  EXPECT_EQ(project.Base.Get(2).Desc, "d3");
  EXPECT_EQ(project.Base.Get(2).Keys, KeyList{"k3"});
  EXPECT_EQ(project.Base.Get(0).Desc, "d1");
}

TEST_F(DatabaseCommands, SaveDatabaseWritesTheCurrentFileAndReportsFailures) {
  const std::string path = temp.Write("searchdb.js", DatabaseFile("head\r\n", kBlock, "tail"));
  OpenDatabase(project, path);
  project.Cat.Put(1, "Renamed");
  EXPECT_TRUE(SaveDatabase(project));
  EXPECT_TRUE(ui.messages.empty());
  // 18 is the length of "head\r\n//Settings\r\n". The head before the block and the tail after it
  // survive the save.
  EXPECT_EQ(ReadFile(path).substr(0, 18), "head\r\n//Settings\r\n");
  EXPECT_NE(ReadFile(path).find("'Renamed'"), std::string::npos);
  EXPECT_EQ(ReadFile(path).substr(ReadFile(path).size() - 4), "tail");

  const std::string before = ReadFile(path);
  // With syncs failing, the save returns false and shows one message that starts with the
  // cannot-save text and a blank line. The file stays byte for byte as before, and the busy depth
  // is back at zero.
  env.failSync = true;
  project.Cat.Put(1, "Lost");
  EXPECT_FALSE(SaveDatabase(project));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_THAT(ui.messages[0].text, StartsWith(kCannotSave + "\n\n"));
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(DatabaseCommands, SaveDatabaseAsCopiesTheCurrentFileAndSavesIntoTheCopy) {
  const std::string path = temp.Write("searchdb.js", DatabaseFile("current head\r\n", kBlock, "current tail"));
  // The target already holds unrelated text. The save overwrites it with the current file's head
  // and tail plus the changed block, while the source stays unchanged and no "~copy~" file is left
  // beside the target.
  const std::string target = temp.Write("copy/new.js", "an older file of that name");
  OpenDatabase(project, path);
  const std::string original = ReadFile(path);
  project.Cat.Add("Added");
  EXPECT_TRUE(SaveDatabaseAs(project, target));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(project.DatabaseFile, target);
  const std::string saved = ReadFile(target);
  EXPECT_EQ(saved.rfind("current head\r\n//Settings\r\n", 0), 0u);
  EXPECT_NE(saved.find("'Added'"), std::string::npos);
  EXPECT_EQ(saved.substr(saved.size() - 12), "current tail");
  EXPECT_EQ(ReadFile(path), original);  // the old file is left as it was
  EXPECT_FALSE(FileExists(target + "~copy~"));

  // Save as the current file itself is a plain save.
  EXPECT_TRUE(SaveDatabaseAs(project, target));
  EXPECT_EQ(ReadFile(target), saved);
}

TEST_F(DatabaseCommands, SaveDatabaseAsWithoutACurrentFileReportsTheFailure) {
  // The current file was never created, so there is nothing to copy. The call fails with the
  // cannot-save message, DatabaseFile already names the new path, and that file is not created.
  project.DatabaseFile = temp / "never-created.js";
  EXPECT_FALSE(SaveDatabaseAs(project, temp / "new.js"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_THAT(ui.messages[0].text, StartsWith(kCannotSave + "\n\n"));
  EXPECT_EQ(project.DatabaseFile, temp / "new.js");
  EXPECT_FALSE(FileExists(temp / "new.js"));
}

TEST_F(DatabaseCommands, ExportDatabaseReplacesTheBlockOfAnotherDatabaseFile) {
  const std::string path = temp.Write("searchdb.js", DatabaseFile("", kBlock, ""));
  const std::string other = temp.Write("other.js", DatabaseFile("other head\r\n", kImportBlock, "other tail"));
  OpenDatabase(project, path);
  // Export keeps the other file's head and tail, replaces its block with the current links and
  // makes that file current.
  EXPECT_TRUE(ExportDatabase(project, other));
  EXPECT_EQ(project.DatabaseFile, other);
  const std::string exported = ReadFile(other);
  EXPECT_EQ(exported.rfind("other head\r\n//Settings\r\n", 0), 0u);
  EXPECT_NE(exported.find("'1^First^a.html'"), std::string::npos);
  EXPECT_EQ(exported.find("Imported"), std::string::npos);
  EXPECT_EQ(exported.substr(exported.size() - 10), "other tail");
}

TEST_F(DatabaseCommands, ExportingToAMissingFileFailsNowAndOnLaterSaves) {
  const std::string path = temp.Write("searchdb.js", DatabaseFile("", kBlock, ""));
  OpenDatabase(project, path);
  // The export target becomes current even though it doesn't exist, so the next SaveDatabase fails
  // too. The result is two cannot-save messages and still no file.
  EXPECT_FALSE(ExportDatabase(project, temp / "missing.js"));
  EXPECT_EQ(project.DatabaseFile, temp / "missing.js");
  EXPECT_FALSE(SaveDatabase(project));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_THAT(ui.messages[0].text, StartsWith(kCannotSave + "\n\n"));
  EXPECT_THAT(ui.messages[1].text, StartsWith(kCannotSave + "\n\n"));
  EXPECT_FALSE(FileExists(temp / "missing.js"));
}

TEST_F(DatabaseCommands, ExportingToAFileWithoutADatabaseLeavesItAlone) {
  const std::string path = temp.Write("searchdb.js", DatabaseFile("", kBlock, ""));
  // The file has //DatabaseEnd but no //Settings, so export refuses with the no-database message
  // and leaves the page text as it was.
  const std::string page = temp.Write("page.js", "var x=1;\r\n//DatabaseEnd\r\n");
  OpenDatabase(project, path);
  EXPECT_FALSE(ExportDatabase(project, page));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, kNoDatabase);
  EXPECT_EQ(ReadFile(page), "var x=1;\r\n//DatabaseEnd\r\n");
}

}  // namespace
}  // namespace qm
