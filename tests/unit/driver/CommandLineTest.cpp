/*
 * Checks how the arguments pick a command-line mode, and what running each mode does to the
 * project. CommandLineModeOf and ParseScanArguments are tested as plain functions over argument
 * lists. The CommandLine fixture then runs RunCommandLine on a ScanTestProject and records each
 * window hook it calls as a string in calls, so the order of open, progress, refresh and add-site
 * steps is compared as one list. Database() rereads the database file from the temporary folder to
 * check what was written.
 */
#include "driver/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ScanTestProject.h"

namespace qm {
namespace {

using test::ScanTestProject;
using Args = std::vector<std::string>;

// Mode words match in any letter case. "update" needs exactly two arguments, and "addsite" needs
// either two or exactly six. Any other count or word gives Open, and no arguments at all give
// None.
TEST(CommandLineModes, ChosenByTheArguments) {
  struct Case {
    Args args;
    CommandLineMode mode;
  } cases[] = {
      {{}, CommandLineMode::None},
      {{"db.js"}, CommandLineMode::Open},
      {{"db.js", "update"}, CommandLineMode::Update},
      {{"db.js", "UPDATE"}, CommandLineMode::Update},
      {{"db.js", "AddSite"}, CommandLineMode::AddSite},
      {{"db.js", "addsite", "/site/", "2", "y", "y"}, CommandLineMode::ScanAndAddSite},
      {{"db.js", "ADDSITE", "/site/", "2", "y", "y"}, CommandLineMode::ScanAndAddSite},
      {{"db.js", "update", "x"}, CommandLineMode::Open},
      {{"db.js", "addsite", "/site/"}, CommandLineMode::Open},
      {{"db.js", "addsite", "/site/", "2"}, CommandLineMode::Open},
      {{"db.js", "addsite", "/site/", "2", "y"}, CommandLineMode::Open},
      {{"db.js", "addsite", "/site/", "2", "y", "y", "y"}, CommandLineMode::Open},
      {{"db.js", "update", "/site/", "2", "y", "y"}, CommandLineMode::Open},
      {{"db.js", "other"}, CommandLineMode::Open},
  };
  for (const Case& c : cases) {
    // PrintToString names the argument list of a failing case.
    EXPECT_EQ(CommandLineModeOf(c.args), c.mode) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLineModes, ScanArguments) {
  auto scan = ParseScanArguments({"db.js", "addsite", "/site/docs/", "2", "Y", "y"});
  ASSERT_TRUE(scan);
  EXPECT_EQ(scan->folder, "/site/docs/");
  EXPECT_EQ(scan->category, 2);
  // "Y" sets recurse to false, since only a lowercase "y" counts; the sixth argument "y" sets
  // known.
  EXPECT_FALSE(scan->recurse);  // not exactly "y"
  EXPECT_TRUE(scan->known);
  // Only the folder part of the third argument counts.
  EXPECT_EQ(ParseScanArguments({"db.js", "addsite", "/site/page.html", "0", "y", "n"})->folder,
            "/site/");
  // "/site" has no trailing slash, so its folder part is the root "/".
  EXPECT_EQ(ParseScanArguments({"db.js", "addsite", "/site", "0", "y", "n"})->folder, "/");
  EXPECT_EQ(ParseScanArguments({"db.js", "addsite", "/s/", "-1", "y", "n"})->category, -1);
  // The category must be a whole decimal int and nothing else. An empty text, letters, a trailing
  // or leading character, a decimal point and a value too large for an int all make parsing fail.
  for (const char* bad : {"", "x", "2x", " 2", "2.0", "99999999999"}) {
    EXPECT_FALSE(ParseScanArguments({"db.js", "addsite", "/s/", bad, "y", "y"})) << bad;
  }
}

class CommandLine : public ScanTestProject {
 protected:
  CommandLine() {
    hooks.databaseOpened = [&] { calls.push_back("opened"); };
    hooks.showProgress = [&] { calls.push_back("show progress"); };
    hooks.closeProgress = [&] { calls.push_back("close progress"); };
    hooks.refreshView = [&](bool full) { calls.push_back(full ? "refresh full" : "refresh"); };
    // The add-site hook records the link count at the moment it runs, so a test can tell whether a
    // scan added links before the command.
    hooks.addSite = [&] { calls.push_back("add site " + std::to_string(project.Base.Count())); };
  }
  std::string Database() const { return test::ReadFile(temp / "searchdb.js"); }

  WindowHooks hooks;
  std::vector<std::string> calls;
};

// With only the database path, page.html is not indexed. The project opens, marks itself saved,
// and the file then holds the empty database.
TEST_F(CommandLine, DatabaseAloneIsOpenedOnly) {
  temp.Write("page.html", "page");
  EXPECT_EQ(RunCommandLine(project, {temp / "searchdb.js"}, hooks), CommandLineMode::Open);
  EXPECT_EQ(calls, Args{"opened"});
  EXPECT_EQ(project.DatabaseFile, temp / "searchdb.js");
  EXPECT_TRUE(project.SavedFlag);
  EXPECT_EQ(Database(), test::kEmptyDatabase);
}

// The stored database has a stale entry for page.html and one for gone.html, which has no file.
// Update re-extracts page.html, so "stale" disappears, while gone.html is reported once and stays
// in the saved file.
TEST_F(CommandLine, UpdateReindexesAndSaves) {
  temp.Write("page.html", "<title>Page</title>");
  temp.Write("searchdb.js",
             "//Settings\n//v2format\nvar cg=new Array(\n'All'\n);\nvar ln=new Array(\n'0^stale^page.html',\n"
             "'0^gone^gone.html'\n);\nvar ds=new Array(\n'stale',\n'gone'\n);\n"
             "var kw=new Array(\n'^^',\n'^^'\n);\n//DatabaseEnd\n");
  RunCommandLine(project, {temp / "searchdb.js", "Update"}, hooks);
  EXPECT_EQ(calls, (Args{"opened", "show progress", "close progress", "refresh"}));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "The page gone.html is not found.");
  EXPECT_TRUE(project.SavedFlag);
  EXPECT_TRUE(project.StopRequested);  // set by the frame when the update ended
  const std::string saved = Database();
  EXPECT_EQ(saved.find("stale"), std::string::npos);
  EXPECT_NE(saved.find("gone.html"), std::string::npos);
}

TEST_F(CommandLine, AddSiteRunsTheCommandAndSaves) {
  RunCommandLine(project, {temp / "searchdb.js", "addsite"}, hooks);
  EXPECT_EQ(calls, (Args{"opened", "add site 0"}));
  EXPECT_TRUE(project.SavedFlag);
}

// The hooks give the order: progress opens and closes around the scan, a full refresh follows, and
// then add site sees one link. Only a.html is added, with category 2, because "Y" turns off
// recursion into sub.
TEST_F(CommandLine, SixArgumentsScanThenRunTheCommandAndSave) {
  temp.Write("site/a.html", "a");
  temp.Write("site/sub/b.html", "b");
  RunCommandLine(project, {temp / "searchdb.js", "addsite", temp / "site/", "2", "Y", "y"}, hooks);
  EXPECT_EQ(calls, (Args{"opened", "show progress", "close progress", "refresh full",
                         "add site 1"}));  // no recursion: the fifth argument is not "y"
  EXPECT_EQ(Urls(), Args{"site%2Fa.html"});
  EXPECT_EQ(project.Base.At(0).Cat, 2);
  EXPECT_TRUE(project.SavedFlag);
  EXPECT_NE(Database().find("site%2Fa.html"), std::string::npos);
}

// "two" fails ParseScanArguments, so only the open hook runs, one error message is shown and the
// database stays empty.
TEST_F(CommandLine, CategoryThatIsNoNumberScansNothingAndSavesNothing) {
  temp.Write("site/a.html", "a");
  RunCommandLine(project, {temp / "searchdb.js", "addsite", temp / "site/", "two", "y", "y"}, hooks);
  EXPECT_EQ(calls, Args{"opened"});  // no progress window left behind
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Error");
  EXPECT_EQ(project.Base.Count(), 0);
  EXPECT_EQ(Database(), test::kEmptyDatabase);
}

// The database lies in a folder that doesn't exist, so the save fails after the scan has added its
// one link. SavedFlag stays false and the last message is an error.
TEST_F(CommandLine, FailedSaveLeavesTheDatabaseUnsaved) {
  temp.Write("site/a.html", "a");
  const std::string missing = temp / "missing/searchdb.js";
  RunCommandLine(project, {missing, "addsite", temp / "site/", "0", "y", "y"}, hooks);
  EXPECT_EQ(project.Base.Count(), 1);
  EXPECT_FALSE(project.SavedFlag);
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().caption, "Error");
}

}  // namespace
}  // namespace qm
