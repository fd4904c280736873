// quillmark-cli on the paths a new user takes in the first hour: a site with
// its own search page, dead links, single files, categories, removing links,
// mistyped commands and options.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "platform/Folders.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::CliResult;
using test::ReadFile;
using test::RunCli;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

const std::string kTemplates = std::string(QUILLMARK_BIN_DIR) + "/Templates/";

// Parsed output of `list --json`. `addresses` and `cats` are parallel: entry i of each comes from
// the same link, so a test can pair an address with its category number by index.
struct Listed {
  std::vector<std::string> categories;
  std::vector<std::string> addresses;
  std::vector<int> cats;
};

// Runs `list --json` and collects the category names, then each link's address and cat, in output
// order. On a nonzero exit it records a failure through EXPECT_EQ and returns empty vectors, so
// the JSON parser never sees error text and the caller's checks fail on contents instead.
Listed List(const std::string& database) {
  const CliResult result = RunCli({"list", "--json", database});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  Listed listed;
  if (result.exitCode != 0) return listed;
  const nlohmann::json list = nlohmann::json::parse(result.out);
  for (const auto& name : list["categories"]) listed.categories.push_back(name);
  for (const auto& link : list["links"]) {
    listed.addresses.push_back(link["address"]);
    listed.cats.push_back(link["cat"]);
  }
  return listed;
}

// A site with three pages and a search engine in its root.
struct Site {
  TempFolder temp;
  // `root` is built from `temp`, so `temp` must stay declared first, because members are
  // initialized in declaration order. The trailing separator lets `db` and the pages be named by
  // plain concatenation.
  std::string root = temp / "site/";
  std::string db = root + "searchdb.js";
  // The pages are written before `new` runs, so the project's files land in a folder that is
  // already a site. `--quiet` keeps the hints of `new` out of the test output.
  Site() {
    temp.Write("site/a.html", "<title>A</title>");
    temp.Write("site/b.html", "<title>B</title>");
    temp.Write("site/sub/c.html", "<title>C</title>");
    EXPECT_EQ(RunCli({"new", root, "--quiet"}).exitCode, 0);
  }
};

TEST(CliNewOnASite, ASiteOwnSearchPageIsNeverHiddenNorDestroyed) {
  Site site;
  fs::remove(site.db);
  // Each name gets a fresh folder holding only that one file, so one refusal cannot leave anything
  // behind for the next name.
  for (const char* file : {"search.html", "qmktp.js", "searchdb.js"}) {
    SCOPED_TRACE(file);
    TempFolder temp;
    const std::string own = temp.Write(file, "the site's own " + std::string(file));
    const CliResult result = RunCli({"new", temp.path()});
    EXPECT_EQ(result.exitCode, 1);
    // One line: the file and both ways out.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_THAT(result.err, HasSubstr(temp / file + " belongs to the site"));
    // One of the two ways out is making the project in a `find` subfolder of the site, the layout
    // the next test runs.
    EXPECT_THAT(result.err, HasSubstr("quillmark-cli new " + temp / "find"));
    EXPECT_THAT(result.err, HasSubstr("--force"));
    EXPECT_EQ(ReadFile(own), "the site's own " + std::string(file));
    // Comparing a directory iterator with the end iterator tests for an empty folder. The site's
    // file must still be there.
    EXPECT_EQ(fs::directory_iterator(temp.path()) == fs::directory_iterator(), false);
    EXPECT_FALSE(FileExists(temp / "classic.css")) << "nothing is copied";
  }
}

// Here the project lives in `site/find` and the pages sit one level up. Addresses are stored
// relative to the database's folder, which is why they begin with `../`.
TEST(CliNewOnASite, TheSubfolderLayoutWorks) {
  TempFolder temp;
  temp.Write("site/search.html", "the site's own search");
  temp.Write("site/guide/intro.html", "<title>Intro</title>");
  const std::string find = temp / "site/find";
  ASSERT_EQ(RunCli({"new", find}).exitCode, 0);
  const CliResult added = RunCli({"add", find + "/searchdb.js", temp / "site"});
  EXPECT_EQ(added.exitCode, 0) << added.err;
  EXPECT_THAT(added.err, Not(HasSubstr("outside")));  // the usual layout: no warning
  // The site's own search page is a page of the site like any other; the
  // engine's own page beside the database is not indexed.
  EXPECT_THAT(List(find + "/searchdb.js").addresses,
              UnorderedElementsAre("../guide/intro.html", "../search.html"));
  EXPECT_EQ(ReadFile(temp / "site/search.html"), "the site's own search");
}

// Running `new` over a folder that already holds a project with links, even naming another
// template, must leave the database byte-identical.
TEST(CliNewOnASite, AProjectOfQuillmarkIsKeptAsBefore) {
  Site site;
  ASSERT_EQ(RunCli({"add", site.db, site.root}).exitCode, 0);
  const std::string withLinks = ReadFile(site.db);
  const CliResult again = RunCli({"new", site.root, "--template", "Compact"});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(ReadFile(site.db), withLinks);
}

// A plain update keeps the links of deleted pages and only hints at `--prune`. With `--prune`,
// exactly those links go.
TEST(CliUpdate, PruneRemovesTheLinksOfDeletedPagesOnly) {
  Site site;
  ASSERT_EQ(RunCli({"add", site.db, site.root}).exitCode, 0);
  fs::remove(site.root + "b.html");
  fs::remove(site.root + "sub/c.html");

  const CliResult kept = RunCli({"update", site.db});
  EXPECT_EQ(kept.exitCode, 0);
  EXPECT_THAT(kept.err, HasSubstr("--prune removes their links"));
  // The 3 links are a.html, b.html and sub/c.html. The two deleted pages keep their links until
  // pruned.
  EXPECT_EQ(List(site.db).addresses.size(), 3u);  // the template's search.html is not indexed

  const CliResult pruned = RunCli({"update", site.db, "--prune"});
  EXPECT_EQ(pruned.exitCode, 0) << pruned.err;
  EXPECT_THAT(pruned.err, HasSubstr("removed 2 links of missing pages"));
  // Trace: of the 3 links, b.html and sub/c.html lost their files, so 2 are removed and only
  // a.html is left.
  EXPECT_THAT(List(site.db).addresses, UnorderedElementsAre("a.html"));
}

// Removal is all or nothing. One unknown address fails the whole command with exit 1, even though
// a.html was valid. The file must then be byte-identical to the snapshot taken before.
TEST(CliRemove, RemovesByAddressOrPathAndNothingOnATypingError) {
  Site site;
  ASSERT_EQ(RunCli({"add", site.db, site.root}).exitCode, 0);
  const std::string before = ReadFile(site.db);
  const CliResult typo = RunCli({"remove", site.db, "a.html", "nosuch.html"});
  EXPECT_EQ(typo.exitCode, 1);
  EXPECT_THAT(typo.err, HasSubstr("no link with the address nosuch.html in " + site.db));
  EXPECT_EQ(ReadFile(site.db), before);

  // A link may be named by its stored address (a.html) or by the page's file path (root +
  // sub/c.html). Both forms are accepted in one call.
  const CliResult removed = RunCli({"remove", site.db, "a.html", site.root + "sub/c.html"});
  EXPECT_EQ(removed.exitCode, 0) << removed.err;
  EXPECT_THAT(removed.err, HasSubstr("removed 2 links (1 in the database)"));
  EXPECT_THAT(List(site.db).addresses, UnorderedElementsAre("b.html"));
}

// Adding one file stores its address relative to the database. Adding it again still exits 0,
// reports "already in" and leaves a single link. A file whose type is not indexed fails with exit
// 1.
TEST(CliAdd, OneFile) {
  Site site;
  const CliResult added = RunCli({"add", site.db, site.root + "sub/c.html"});
  EXPECT_EQ(added.exitCode, 0) << added.err;
  EXPECT_THAT(List(site.db).addresses, ElementsAre("sub/c.html"));
  const CliResult again = RunCli({"add", site.db, site.root + "sub/c.html"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_THAT(again.err, HasSubstr("already in"));
  EXPECT_EQ(List(site.db).addresses.size(), 1u);

  site.temp.Write("site/picture.png", "png");
  const CliResult other = RunCli({"add", site.db, site.root + "picture.png"});
  EXPECT_EQ(other.exitCode, 1);
  EXPECT_THAT(other.err, HasSubstr("picture.png is not of a file type"));
}

// The next step after new and the search page after add are told on a
// terminal only: a script reading stderr gets the summary lines alone, and
// --quiet silences the hints on a terminal too.
TEST(CliHints, OnlyOnATerminalAndNotWhenQuiet) {
  Site site;
  // `fresh` is the folder `new` makes in the first run. It is removed before each `new` run so
  // each of the three runs creates the project from nothing.
  const std::string fresh = site.temp / "fresh/";
  // Each pair holds the hint expected on a terminal and the arguments of the run that should print
  // it.
  const std::vector<std::pair<std::string, std::vector<std::string>>> runs = {
      {"next: quillmark-cli add " + fresh + "searchdb.js SITE_FOLDER", {"new", fresh}},
      {"the search page: " + site.root + "search.html", {"add", site.db, site.root}},
  };
  // Each command runs three ways: on a terminal with `--quiet`, piped, and on a terminal without
  // `--quiet`. Only the last may show the hint.
  for (const auto& [hint, args] : runs) {
    SCOPED_TRACE(args[0]);
    std::vector<std::string> quiet = args;
    quiet.push_back("--quiet");
    if (args[0] == "new") fs::remove_all(fresh);
    test::TerminalCli quietTerminal(quiet);
    EXPECT_EQ(quietTerminal.Wait(), 0) << quietTerminal.output();
    EXPECT_THAT(quietTerminal.output(), Not(HasSubstr(hint)));

    if (args[0] == "new") fs::remove_all(fresh);
    // RunCli captures stderr through a pipe, not a terminal, so the hint must be absent here even
    // without `--quiet`.
    const CliResult piped = RunCli(args);
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_THAT(piped.err, Not(HasSubstr(hint)));

    if (args[0] == "new") fs::remove_all(fresh);
    test::TerminalCli terminal(args);
    EXPECT_EQ(terminal.Wait(), 0) << terminal.output();
    EXPECT_THAT(terminal.output(), HasSubstr(hint));
  }
}

TEST(CliAdd, TheSameFolderThroughASymbolicLinkIsNotAddedTwice) {
  Site site;
  const std::string link = site.temp / "link";
  // The symbolic link names the site folder itself. The first add below goes through the real path
  // and the second only through the link.
  ASSERT_EQ(::symlink(site.root.c_str(), link.c_str()), 0);
  ASSERT_EQ(RunCli({"add", site.db, site.root}).exitCode, 0);
  // The database is also named through the link, so the program must see both the database and the
  // scanned folder as the ones already indexed. The result is "added 0 links" and the count stays
  // at 3.
  const CliResult again = RunCli({"add", link + "/searchdb.js", link});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_THAT(again.err, HasSubstr("added 0 links"));
  EXPECT_EQ(List(site.db).addresses.size(), 3u);
}

TEST(CliAdd, AFolderOutsideTheDatabaseFolderIsWarnedAbout) {
  Site site;
  site.temp.Write("elsewhere/d.html", "<title>D</title>");
  // The scanned folder is a sibling of the database's folder. It is still indexed, with exit 0,
  // but warned about, and its address climbs out with `../`.
  const CliResult added = RunCli({"add", site.db, site.temp / "elsewhere"});
  EXPECT_EQ(added.exitCode, 0) << added.err;
  EXPECT_THAT(added.err, HasSubstr("warning: " + site.temp / "elsewhere/ is outside the database's folder"));
  EXPECT_THAT(List(site.db).addresses, ElementsAre("../elsewhere/d.html"));
}

// `category add` prints the new category's number, counting from 0. `category list` prints number,
// name and link count, separated by tabs. Deleting a category shifts every later category down by
// one, and their links follow.
TEST(CliCategory, MakeRenameDeleteWithRenumbering) {
  Site site;
  const auto run = [&](std::vector<std::string> args) {
    const CliResult result = RunCli(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
  };
  EXPECT_EQ(run({"category", "add", site.db, "All"}), "0\n");
  EXPECT_EQ(run({"category", "add", site.db, "Guides"}), "1\n");
  // The name contains a tab, to check that `category list` escapes it and the category stays on
  // one line.
  EXPECT_EQ(run({"category", "add", site.db, "Caf\xC3\xA9\tbar"}), "2\n");
  run({"add", site.db, site.root + "sub", "--category", "2"});
  run({"add", site.db, site.root + "a.html", "--category", "1"});
  // Trace: All holds 0 links, Guides holds a.html, and the third category holds sub/c.html from
  // the `sub` folder. The tab in the name is printed as a backslash and t.
  EXPECT_EQ(run({"category", "list", site.db}), "0\tAll\t0\n1\tGuides\t1\n2\tCaf\xC3\xA9\\tbar\t1\n");

  run({"category", "rename", site.db, "1", "Manuals"});
  // A category that still holds links is not deleted without `--with-links`. The message gives the
  // count and the option.
  const CliResult refused = RunCli({"category", "delete", site.db, "1"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_THAT(refused.err, HasSubstr("category 1 holds 1 link; --with-links deletes them too"));
  run({"category", "delete", site.db, "1", "--with-links"});
  const Listed listed = List(site.db);
  EXPECT_THAT(listed.categories, ElementsAre("All", "Caf\xC3\xA9\tbar"));
  // a.html went with category 1. b.html was never added, so only sub/c.html is left.
  EXPECT_THAT(listed.addresses, ElementsAre("sub/c.html"));
  // sub/c.html was in category 2. After category 1 is deleted, that category is number 1, and the
  // link's cat is 1 too.
  EXPECT_THAT(listed.cats, ElementsAre(1));  // moved down with its category
}

// Exit 1 covers well-formed numbers that name no category and an empty name. Exit 2 covers a
// category argument that is not a non-negative number. No case may change the database.
TEST(CliCategory, AMissingCategoryIsRefused) {
  Site site;
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{"add", site.db, site.root, "--category", "7"}, 1,
       "category 7 does not exist in " },
      {{"add", site.db, site.root, "--category", "abc"}, 2,
       "a category is given by its number (0, 1, ...; see quillmark-cli category list DB), not 'abc'"},
      {{"add", site.db, site.root, "--category", "-1"}, 2, "not '-1'"},
      {{"category", "rename", site.db, "3", "X"}, 1, "category 3 does not exist in "},
      {{"category", "delete", site.db, "0"}, 1, "category 0 does not exist in "},
      {{"category", "add", site.db, ""}, 1, "a category needs a name"},
  };
  // One snapshot for all cases: each failed run must leave the file exactly as it was.
  const std::string before = ReadFile(site.db);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const CliResult result = RunCli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_THAT(result.err, HasSubstr(c.message));
    EXPECT_EQ(ReadFile(site.db), before);
  }
  // Category 0 of a database without categories stays usable.
  EXPECT_EQ(RunCli({"add", site.db, site.root, "--category", "0"}).exitCode, 0);
}

// A mistyped command gets the nearest command suggested, even after global options such as
// `--quiet` or `--codepage utf-8`. A word close to none lists the commands instead.
TEST(CliWords, MistypedCommandsAndMissingDatabases) {
  TempFolder temp;
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{"ad", "db", "site"}, 2, "unknown command 'ad'; did you mean add?"},
      {{"--quiet", "updte", "db"}, 2, "unknown command 'updte'; did you mean update?"},
      {{"--codepage", "utf-8", "lst", "db"}, 2, "did you mean list?"},
      {{"frobnicate"}, 2, "unknown command 'frobnicate' (commands: "},
      {{"add", temp / "searchdb.js", temp.path()}, 1,
       "No such file or directory (make one first: quillmark-cli new SITE_FOLDER)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const CliResult result = RunCli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_THAT(result.err, HasSubstr(c.message));
  }
}

TEST(CliList, NamesWithTabsAndLineBreaksStayOneLine) {
  Site site;
  // The title contains a tab and the page has five keywords. Plain `list` must still print the
  // link on one line and not break after a ", ".
  site.temp.Write("site/a.html", "<title>Tab\there</title><meta name=keywords content=\"x,y,z,w,v\">");
  ASSERT_EQ(RunCli({"add", site.db, site.root + "a.html"}).exitCode, 0);
  const CliResult list = RunCli({"list", site.db});
  ASSERT_EQ(list.exitCode, 0);
  // Only one link was added, so exactly one newline is allowed in the whole output.
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 1) << list.out;
  EXPECT_THAT(list.out, Not(HasSubstr(", \n")));
}

TEST(CliSave, AFailedSaveNamesTheFileAndTheReason) {
  Site site;
  // A folder the program may read but not write; as root, where permissions
  // do not apply, it runs as another user.
  ::chmod(site.temp.path().c_str(), 0755);
  ::chmod(site.root.c_str(), 0555);
  // When the test runs as root, the second argument runs the program under another user id.
  // Otherwise -1 is passed.
  const CliResult result = RunCli({"add", site.db, site.root}, ::geteuid() == 0 ? 65534 : -1);
  ::chmod(site.root.c_str(), 0755);
  EXPECT_EQ(result.exitCode, 1);
  // Saving writes the database name plus `~temp~` first. In the read-only folder that fails, and
  // stderr must name that file and the system's reason.
  EXPECT_THAT(result.err, HasSubstr("quillmark-cli: Cannot rename file. Saving has not completed.\n"
                                    "quillmark-cli: " + site.db + "~temp~: Permission denied\n"));
}

}  // namespace
}  // namespace qm
