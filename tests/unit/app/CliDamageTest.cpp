// Damaged databases on the command line: a file that reads only in part is
// never saved over without the user asking. Each damage of the matrix is
// applied to a sound database made from a template; list warns, add and
// update refuse and leave the file as it was, and --repair keeps the
// original as <file>.bak before saving what could be read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "database/DatabaseFormat.h"
#include "database/LinkModel.h"
#include "platform/Folders.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

using test::ReadFile;
using test::RunCli;
using test::TempFolder;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kTemplate = std::string(QUILLMARK_BIN_DIR) + "/Templates/Classic/searchdb.js";

// The Classic template's file with two categories and three links.
std::string SoundDatabase() {
  TCat categories;
  categories.Add("All");
  categories.Add("Docs");
  TBase links;
  for (int i = 1; i <= 3; ++i) {
    TBaseRecord link;
    link.Cat = i == 3 ? 1 : 0;
    link.Caption = "Page " + std::to_string(i);
    link.URL = "page" + std::to_string(i) + ".html";
    link.Desc = "About page " + std::to_string(i);
    link.Keys = {"page", "word" + std::to_string(i)};
    links.Add(link);
  }
  const std::string model = ReadFile(kTemplate);
  const size_t begin = model.find("//Settings\r\n") + 12;
  const size_t end = model.find("//DatabaseEnd");
  return model.substr(0, begin) + WriteCategories(categories) + WriteLinks(links) +
         model.substr(end);
}

// The file up to (not including) the first occurrence of `mark`, or up to
// just after it.
std::string CutAt(const std::string& file, const std::string& mark, bool after) {
  const size_t at = file.find(mark);
  EXPECT_NE(at, std::string::npos) << mark;
  return file.substr(0, after ? at + mark.size() : at);
}

std::string Replaced(std::string file, const std::string& from, const std::string& to) {
  const size_t at = file.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return file.replace(at, from.size(), to);
}

struct Damage {
  std::string what;
  std::function<std::string(const std::string&)> apply;
};

std::vector<Damage> Matrix() {
  std::vector<Damage> matrix = {
      {"stray quote in cg", [](auto f) { return Replaced(f, "'Docs'", "'Do'cs'"); }},
      {"stray quote in ln", [](auto f) { return Replaced(f, "'0^Page 1^", "'0^Pa'ge 1^"); }},
      {"stray quote in ds", [](auto f) { return Replaced(f, "'About page 2'", "'About' page 2'"); }},
      {"stray quote in kw", [](auto f) { return Replaced(f, "'^page^word1^'", "'^page'^word1^'"); }},
      {"cut in an ln element", [](auto f) { return CutAt(f, "^Page 2^", false); }},
      {"missing end marker", [](auto f) { return Replaced(f, "//DatabaseEnd", "//"); }},
      {"ds one short", [](auto f) { return Replaced(f, "'About page 2',\r\n", ""); }},
      {"kw one more", [](auto f) { return Replaced(f, "'^page^word1^',", "'^page^word1^','^x^',"); }},
      {"ln one more", [](auto f) { return Replaced(f, "'0^Page 1^page1.html',", "'0^Page 1^page1.html','0^X^x.html',"); }},
  };
  // A file cut at every array boundary: after each opening and after each
  // closing of the four arrays.
  for (const char* array : {"cg", "ln", "ds", "kw"}) {
    const std::string opening = std::string("var ") + array + "=new Array(";
    matrix.push_back({"cut after the opening of " + std::string(array),
                      [opening](auto f) { return CutAt(f, opening, true); }});
    matrix.push_back({"cut after the end of " + std::string(array), [opening](auto f) {
                        const size_t at = f.find(");", f.find(opening));
                        return f.substr(0, at + 2);
                      }});
  }
  return matrix;
}

TEST(CliDamage, TheSoundDatabaseIsNotDamaged) {
  TempFolder temp;
  const std::string db = temp.Write("searchdb.js", SoundDatabase());
  const auto list = RunCli({"list", db});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.err, "");
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 3);
  EXPECT_EQ(RunCli({"update", db}).exitCode, 0);
}

TEST(CliDamage, NothingIsLostWithoutTheUserAsking) {
  const std::string sound = SoundDatabase();
  for (const Damage& damage : Matrix()) {
    SCOPED_TRACE(damage.what);
    TempFolder temp;
    const std::string damaged = damage.apply(sound);
    const std::string db = temp.Write("site/searchdb.js", damaged);
    temp.Write("site/page1.html", "<title>Page one again</title>");

    const auto list = RunCli({"list", db});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_THAT(list.err, HasSubstr("warning: The database file " + db + " is damaged (line "));

    // add and update refuse before indexing anything, and say how to go on.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"update", db}, {"update", db, "--prune"},
          {"add", db, temp / "site"}, {"remove", db, "page1.html"}, {"category", "add", db, "New"}}) {
      SCOPED_TRACE(args[0]);
      const auto refused = RunCli(args);
      EXPECT_EQ(refused.exitCode, 1);
      EXPECT_THAT(refused.err, HasSubstr(db + " is damaged"));
      EXPECT_THAT(refused.err, HasSubstr("--repair"));
      EXPECT_EQ(ReadFile(db), damaged);
      EXPECT_FALSE(FileExists(db + ".bak"));
    }

    // --repair keeps the original, then saves what was read, whole.
    const auto repaired = RunCli({"update", db, "--repair"});
    EXPECT_EQ(repaired.exitCode, 0) << repaired.err;
    EXPECT_EQ(ReadFile(db + ".bak"), damaged);
    const auto after = RunCli({"list", db});
    EXPECT_EQ(after.exitCode, 0);
    EXPECT_EQ(after.err, "") << "still damaged after the repair";
    const std::string saved = ReadFile(db);
    // The template's text around the block survives, also where the cut
    // took it.
    EXPECT_EQ(saved.substr(0, 200), sound.substr(0, 200));
    const std::string tail = sound.substr(sound.find("//DatabaseEnd"));
    EXPECT_EQ(saved.substr(saved.size() - tail.size()), tail);
  }
}

TEST(CliDamage, ARepairThatCannotKeepTheOriginalSavesNothing) {
  TempFolder temp;
  const std::string damaged = Replaced(SoundDatabase(), "'About page 2',\r\n", "");
  const std::string db = temp.Write("searchdb.js", damaged);
  ASSERT_TRUE(ForceFolder(db + ".bak"));  // a folder where the copy should go
  const auto result = RunCli({"update", db, "--repair"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Cannot keep a copy of the damaged database file as " + db + ".bak"));
  EXPECT_EQ(ReadFile(db), damaged);
}

}  // namespace
}  // namespace qm
