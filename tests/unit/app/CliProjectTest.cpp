// quillmark-cli new and templates, run as a user would run them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "CliRunner.h"
#include "driver/Templates.h"
#include "platform/Env.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::RunCli;
using test::TempFolder;
using ::testing::HasSubstr;

const std::string kTemplates = std::string(QUILLMARK_BIN_DIR) + "/Templates/";

// Counts occurrences of `part` in `text`. Each search restarts one byte after the last match, so
// overlapping matches count. For example, "aa" in "aaa" gives 2.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(CliTemplates, ListsTheInstalledTemplatesDefaultFirst) {
  const auto result = RunCli({"templates"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string expected;
  // The expected output is built from ListTemplates over the same template folder the program
  // reads, one name per line, in the same order.
  for (const std::string& name : ListTemplates(Env::Default(), kTemplates)) expected += name + "\n";
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(result.out, expected);
}

TEST(CliNew, MakesTheProjectAndPrintsTheDatabasePath) {
  TempFolder temp;
  // The blank and the missing parent folder check that `new` creates the whole path and copes with
  // spaces.
  const std::string root = temp / "site/with blank";  // created, parents too
  const auto result = RunCli({"new", root});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, root + "/searchdb.js\n");
  // `new` without `--template` must copy every file of the first listed template byte for byte.
  const std::string first = ListTemplates(Env::Default(), kTemplates).front();
  for (const auto& entry : fs::directory_iterator(kTemplates + first)) {
    const std::string name = entry.path().filename();
    EXPECT_EQ(ReadFile(root + "/" + name), ReadFile(entry.path())) << name;
  }
  EXPECT_EQ(RunCli({"list", root + "/searchdb.js"}).exitCode, 0);
}

TEST(CliNew, KeepsTheKeyFilesOfAProjectUnlessForced) {
  TempFolder temp;
  ASSERT_EQ(RunCli({"new", temp.path(), "--template", "Compact"}).exitCode, 0);
  temp.Write("page.html", "<title>Kept</title>");
  ASSERT_EQ(RunCli({"add", temp / "searchdb.js", temp.path()}).exitCode, 0);
  const std::string withLinks = ReadFile(temp / "searchdb.js");
  // A search.html that loads qmktp.js is treated as this project's page: kept without a question
  // and without failing.
  temp.Write("search.html", "<script src=\"qmktp.js\"></script> my own Quillmark page");

  auto again = RunCli({"new", temp.path(), "--template", "Compact"});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  // Three of the template's files already exist, and each is reported as kept with "Replace? No.".
  // The database keeps its links.
  EXPECT_EQ(Count(again.err, "is exists. Replace? No."), 3) << again.err;
  EXPECT_THAT(again.err, HasSubstr("File " + temp / "searchdb.js" + " is exists."));
  EXPECT_EQ(ReadFile(temp / "searchdb.js"), withLinks);
  EXPECT_EQ(ReadFile(temp / "search.html"), "<script src=\"qmktp.js\"></script> my own Quillmark page");

  EXPECT_TRUE(RunCli({"new", temp.path(), "--template", "Compact", "--quiet"}).err.empty());

  // A page of the site's own under that name is neither kept silently nor
  // replaced without --force.
  temp.Write("search.html", "my own search page");
  // A search.html that does not load qmktp.js makes `new` fail with exit 1 and stay untouched.
  EXPECT_EQ(RunCli({"new", temp.path(), "--template", "Compact"}).exitCode, 1);
  EXPECT_EQ(ReadFile(temp / "search.html"), "my own search page");

  auto forced = RunCli({"new", temp.path(), "--template", "Compact", "--force"});
  EXPECT_EQ(forced.exitCode, 0) << forced.err;
  // With `--force`, the existing files, database included, become copies of the template's, so the
  // added link is gone.
  EXPECT_EQ(ReadFile(temp / "searchdb.js"), ReadFile(kTemplates + "Compact/searchdb.js"));
  EXPECT_EQ(ReadFile(temp / "search.html"), ReadFile(kTemplates + "Compact/search.html"));
}

// Exit 1 covers failures while running; exit 2 covers command-line errors, including no arguments
// at all.
TEST(CliNew, Failures) {
  TempFolder temp;
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{"new", temp / "a", "--template", "NoSuchTemplate"}, 1, "no template named NoSuchTemplate"},
      {{"new", temp / "b", "--db", "other.js"}, 1, "has no database file other.js"},
      {{"new", temp.Write("file", "") + "/sub"}, 1, "cannot create folder"},
      {{"new"}, 2, "ROOT is required"},
      {{"new", temp / "c", "--colour"}, 2, "--colour"},
      {{"frobnicate"}, 2, "unknown command 'frobnicate'"},
      {{}, 2, "subcommand"},
  };
  for (const Case& c : cases) {
    const auto result = RunCli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << ::testing::PrintToString(c.args);
    EXPECT_THAT(result.err, HasSubstr(c.message)) << ::testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace qm
