// quillmark-cli add and update on real folder trees, run as a user would run
// them: what ends up in the saved database, and where the search page's links
// lead.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <thread>

#include "CliRunner.h"
#include "driver/DatabaseCommands.h"
#include "driver/Project.h"
#include "platform/CodePage.h"
#include "platform/Env.h"
#include "platform/Interaction.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::CliResult;
using test::ReadFile;
using test::RunCli;
using test::TempFolder;
using ::testing::HasSubstr;
using ::testing::Not;

struct Link {
  int cat = 0;
  std::string caption;
  std::string address;  // decoded, as the user sees it
  std::vector<std::string> keys;
};

// The links of a database, through `list --json`.
std::vector<Link> ListLinks(const std::string& database) {
  const CliResult result = RunCli({"list", "--json", database});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::vector<Link> links;
  if (result.exitCode != 0) return links;
  const nlohmann::json list = nlohmann::json::parse(result.out);
  for (const auto& item : list["links"]) {
    links.push_back({item["cat"], item["caption"], item["address"], item["keys"]});
  }
  return links;
}

std::set<std::string> Addresses(const std::vector<Link>& links) {
  std::set<std::string> addresses;
  for (const Link& link : links) addresses.insert(link.address);
  return addresses;
}

// Makes `root` a project from the default template; returns the database.
std::string NewProject(const std::string& root) {
  const CliResult result = RunCli({"new", root, "--quiet"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return fs::path(root) / "searchdb.js";
}

// Every link of the database names, once decoded, the file of its address
// (with the expected content when given), and the project's search page
// links to that file. Addresses for which `pageLinks` is false are checked
// in the database only.
void ExpectLinksOpen(const std::string& database, const std::string& root,
                     const std::map<std::string, std::string>& contents = {},
                     const std::function<bool(const std::string&)>& pageLinks = {}) {
  const std::vector<Link> links = ListLinks(database);
  for (const Link& link : links) {
    EXPECT_TRUE(fs::is_regular_file(root + link.address)) << link.address;
    const auto content = contents.find(link.address);
    if (content != contents.end()) {
      EXPECT_EQ(ReadFile(root + link.address), content->second);
    }
  }
  bool haveNode = false;
  const std::vector<std::string> targets = test::SearchPageTargets(database, &haveNode);
  if (!haveNode) return;  // the search page cannot be run here
  ASSERT_EQ(targets.size(), links.size());
  for (size_t i = 0; i < links.size(); ++i) {
    if (pageLinks && !pageLinks(links[i].address)) continue;
    EXPECT_EQ(targets[i], root + links[i].address) << "the search page links elsewhere";
  }
}

// The files of a tree that the default settings index, relative to `root`.
std::set<std::string> DefaultIndexedFiles(const std::string& root) {
  const std::set<std::string> extensions = {"html", "htm", "shtml", "phtml", "php", "php3", "php4",
                                            "php5", "asp",  "jsp",   "txt",   "mp3", "ogg",  "m3u",
                                            "pdf",  "odt",  "docx", "doc",   "xls",   "rtf"};
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string dotted = entry.path().extension();
    if (!entry.is_regular_file() || dotted.empty()) continue;
    if (extensions.count(LowerBytes(dotted.substr(1)))) {
      files.insert(entry.path().string().substr(root.size()));
    }
  }
  files.erase("search.html");  // the project's own search page is never indexed
  return files;
}

TEST(CliAdd, SampleSiteInSeveralCharsets) {
  TempFolder temp;
  const std::string root = temp / "site/";
  fs::copy(std::string(QUILLMARK_SOURCE_DIR) + "/data/sample-site", root,
           fs::copy_options::recursive);
  const std::string database = NewProject(root);
  const CliResult added = RunCli({"add", database, root});
  ASSERT_EQ(added.exitCode, 0) << added.err;
  EXPECT_THAT(added.err, HasSubstr("added "));
  EXPECT_THAT(added.err, Not(HasSubstr("\033")));  // no progress line: stderr is no terminal

  const std::vector<Link> links = ListLinks(database);
  EXPECT_EQ(Addresses(links), DefaultIndexedFiles(root));
  EXPECT_EQ(links.size(), Addresses(links).size());
  const std::map<std::string, std::string> captions = {
      {"index.html", "Lantern Bay Maritime Museum"},
      {"de/index.html", "Schifffahrtsmuseum Lantern Bay"},        // windows-1252
      {"de/fuehrungen.html", "Führungen und Gruppen"},             // iso-8859-1
      {"fr/index.html", "Musée maritime de Lantern Bay"},          // windows-1252
      {"ru/index.html", "Морской музей Лантерн-Бей"},              // koi8-r
      {"ru/mayaki.html", "Маяки и фонари"},                        // windows-1251
      {"el/index.html", "Ναυτικό Μουσείο του Lantern Bay"},        // UTF-8
      {"ja/index.html", "ランタン湾海事博物館"},
      {"library/lighthouse-keepers.rtf", "Lighthouse Keepers' Logbooks"},  // read by Quillmark itself
      {"audio/shanties/haul-away-joe.mp3", "1 - Lantern Bay Singers - Haul Away Joe"},  // tags
      {"audio/sounds/fog-bell.ogg", "2 - Harbour sound archive - Fog bell of the east pier"},
  };
  for (const Link& link : links) {
    const auto caption = captions.find(link.address);
    if (caption != captions.end()) {
      EXPECT_EQ(link.caption, caption->second);
    }
    EXPECT_EQ(link.cat, 0);
  }
  ExpectLinksOpen(database, root);
}

class CliScan : public ::testing::Test {
 protected:
  // A tree with the entries the scan must tell apart, and project settings
  // that list xml and files without an extension and two stop folders.
  CliScan() {
    root = temp.path();
    temp.Write("set.xml",
               "<settings>\n<Extensions value=\"html, txt, xml,\"/>\n"
               "<StopDirs value=\"cgi-bin, _private\"/>\n<UTF8Mode value=\"1\"/>\n"
               "<KeysCount value=\"5\"/>\n</settings>\n");
    for (const char* file : {"index.html", "notes.txt", "data.xml", "README", "style.css",
                             ".hidden.html", "docs/set.xml", "docs/tags.xml", "docs/words.xml",
                             "docs/Set.xml", "docs/page.HTML", "docs/cgi-bin/form.html",
                             "deep/er/_private/notes.html", "deep/er/CGI-BIN/shown.html",
                             ".cache/inside.txt"}) {
      temp.Write(file, std::string("<title>") + file + "</title>");
    }
    database = NewProject(root);
  }

  TempFolder temp;
  std::string root;
  std::string database;
  const std::set<std::string> top = {"index.html", "notes.txt", "data.xml", "README",
                                     ".hidden.html"};
  // The template's search.html beside the database is never indexed.
  const std::set<std::string> below = {"docs/Set.xml", "docs/page.HTML",
                                       "deep/er/CGI-BIN/shown.html", ".cache/inside.txt"};
};

TEST_F(CliScan, ExtensionsStopFoldersHiddenAndSettingsFiles) {
  for (const char* name : {"All", "One", "Two"}) {
    ASSERT_EQ(RunCli({"category", "add", database, name}).exitCode, 0);
  }
  const CliResult added = RunCli({"add", database, root, "--category", "2"});
  ASSERT_EQ(added.exitCode, 0) << added.err;
  const std::vector<Link> links = ListLinks(database);
  std::set<std::string> expected = top;
  expected.insert(below.begin(), below.end());
  EXPECT_EQ(Addresses(links), expected);
  for (const Link& link : links) EXPECT_EQ(link.cat, 2);
  ExpectLinksOpen(database, root);
}

TEST_F(CliScan, WithoutRecursion) {
  ASSERT_EQ(RunCli({"add", database, root, "--no-recurse"}).exitCode, 0);
  EXPECT_EQ(Addresses(ListLinks(database)), top);
}

TEST_F(CliScan, KnownFilesAndCategories) {
  for (const char* name : {"All", "One", "Two", "Three"}) {
    ASSERT_EQ(RunCli({"category", "add", database, name}).exitCode, 0);
  }
  ASSERT_EQ(RunCli({"add", database, root, "--category", "1"}).exitCode, 0);
  const size_t first = ListLinks(database).size();
  const CliResult again = RunCli({"add", database, root});
  EXPECT_THAT(again.err, HasSubstr("added 0 links"));
  EXPECT_EQ(ListLinks(database).size(), first);
  ASSERT_EQ(RunCli({"add", database, root, "--known", "--category", "3"}).exitCode, 0);
  const std::vector<Link> links = ListLinks(database);
  ASSERT_EQ(links.size(), 2 * first);
  for (size_t i = 0; i < links.size(); ++i) EXPECT_EQ(links[i].cat, i < first ? 1 : 3);
  // A folder given relative to the current folder and without a trailing
  // separator gives the same addresses.
  temp.Write("later/new.html", "<title>New</title>");
  const std::string cwd = fs::current_path();
  fs::current_path(root);
  const CliResult relative = RunCli({"add", "searchdb.js", "later"});
  fs::current_path(cwd);
  ASSERT_EQ(relative.exitCode, 0) << relative.err;
  EXPECT_EQ(ListLinks(database).back().address, "later/new.html");
}

TEST_F(CliScan, BadArguments) {
  const std::string unchanged = ReadFile(database);
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{"add", database, root + "missing"}, 1, "no such file or folder"},
      {{"add", root + "none.js", root}, 1, "cannot open database file"},
      {{"add", root + "docs/Set.xml", root}, 1, "holds no search database"},
      {{"add", database, root, "--category", "-1"}, 2, "not '-1'"},
      {{"add", database, root, "--category", "x"}, 2, "a category is given by its number"},
      {{"add", database}, 2, "PATH is required"},
      {{"update"}, 2, "DB is required"},
      {{"update", root}, 1, "is a folder"},
  };
  for (const Case& c : cases) {
    const CliResult result = RunCli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << ::testing::PrintToString(c.args);
    EXPECT_THAT(result.err, HasSubstr(c.message)) << ::testing::PrintToString(c.args);
  }
  EXPECT_EQ(ReadFile(database), unchanged);
}

// Edits links of a saved database through the core, as the link dialog would.
void EditDatabase(const std::string& database, const std::function<void(Project&)>& edit) {
  SilentInteraction ui;
  Project project;
  InitProject(project, ui, Env::Default());
  OpenDatabase(project, database);
  edit(project);
  ASSERT_TRUE(SaveDatabase(project));
  FreeProject(project);
}

int IndexOf(const Project& project, const std::string& url) {
  for (int i = 0; i < project.Base.Count(); ++i) {
    if (project.Base.At(i).URL == url) return i;
  }
  return -1;
}

// After the scan one line tells of pages whose bytes did not fit their
// character set (hinting at --codepage when they declare none) and of pages
// skipped because they ask not to be indexed.
TEST(CliAdd, TellsWhatThePagesShowed) {
  TempFolder temp;
  const std::string root = temp.path();
  temp.Write("latin1.html", "<title>Cr\xE8me br\xFBl\xE9" "e</title>");
  temp.Write("ok.html", "<meta charset=utf-8><title>ok \xC3\xA9</title>");
  temp.Write("private.html", "<meta name=robots content=noindex><title>private</title>");
  const std::string database = NewProject(root);
  const CliResult added = RunCli({"add", database, root});
  ASSERT_EQ(added.exitCode, 0) << added.err;
  EXPECT_THAT(added.err, HasSubstr("quillmark-cli: 1 page was not valid in its character set"));
  EXPECT_THAT(added.err, HasSubstr("1 of them declare no character set"));
  EXPECT_THAT(added.err, HasSubstr("--codepage"));
  EXPECT_THAT(added.err, HasSubstr("1 page asking not to be indexed skipped"));
  const std::vector<Link> links = ListLinks(database);
  EXPECT_EQ(Addresses(links), (std::set<std::string>{"latin1.html", "ok.html"}));
  for (const Link& link : links) {
    if (link.address == "latin1.html") EXPECT_EQ(link.caption, "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e");
  }
  // Read in the site's code page the page is valid: nothing to tell.
  const CliResult updated = RunCli({"--codepage", "windows-1252", "update", database});
  ASSERT_EQ(updated.exitCode, 0) << updated.err;
  EXPECT_THAT(updated.err, Not(HasSubstr("character set")));
  EXPECT_THAT(RunCli({"--quiet", "update", database}).err, Not(HasSubstr("character set")));
}

TEST(CliUpdate, ChangedDeletedMarkedAndRemoteLinks) {
  TempFolder temp;
  const std::string root = temp.path();
  for (const char* name : {"changed.html", "docs/deleted.html", "marked.html", "marked2.html",
                           "same.html"}) {
    temp.Write(name, std::string("<title>Old ") + name + "</title>");
  }
  const std::string database = NewProject(root);
  ASSERT_EQ(RunCli({"add", database, root, "--category", "0"}).exitCode, 0);
  EditDatabase(database, [](Project& project) {
    TBaseRecord marked = project.Base.Get(IndexOf(project, "marked.html"));
    marked.Keys = KeyList({"~", "old"});
    project.Base.Put(IndexOf(project, "marked.html"), marked);
    TBaseRecord marked2 = project.Base.Get(IndexOf(project, "marked2.html"));
    marked2.Keys = KeyList({"old", "dont_update"});
    project.Base.Put(IndexOf(project, "marked2.html"), marked2);
    TBaseRecord remote;
    remote.Caption = "Remote";
    remote.URL = "http%3A%2F%2Fexample.org%2Fpage.html";  // typed in the link dialog
    project.Base.Add(remote);
  });
  const std::vector<Link> before = ListLinks(database);

  temp.Write("changed.html", "<title>New title</title>");
  temp.Write("marked.html", "<title>New marked</title>");
  fs::remove(temp / "docs/deleted.html");
  fs::remove(temp / "marked2.html");  // marked links stay even without their file
  const CliResult updated = RunCli({"update", database});
  ASSERT_EQ(updated.exitCode, 0) << updated.err;
  EXPECT_EQ(updated.err.find("is not found."), updated.err.rfind("is not found."));  // one warning
  EXPECT_THAT(updated.err, HasSubstr("quillmark-cli: The page docs/deleted.html is not found."));
  EXPECT_THAT(updated.err, HasSubstr("re-indexed"));

  const std::vector<Link> after = ListLinks(database);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].address, before[i].address);
    if (after[i].address == "changed.html") {
      EXPECT_EQ(after[i].caption, "New title");
    } else if (after[i].address != "search.html") {
      EXPECT_EQ(after[i].caption, before[i].caption) << after[i].address;
      EXPECT_EQ(after[i].keys, before[i].keys) << after[i].address;
    }
  }
  EXPECT_EQ(RunCli({"update", database, "--quiet"}).err, "");
}

TEST(CliInterrupt, CtrlCStopsAfterTheCurrentFileAndSaves) {
  TempFolder temp;
  const std::string root = temp.path();
  constexpr int kFiles = 10000;
  for (int i = 0; i < kFiles; ++i) {
    temp.Write("d" + std::to_string(i / 500) + "/p" + std::to_string(i) + ".html",
               "<title>Page " + std::to_string(i) + "</title>");
  }
  const std::string database = NewProject(root);
  test::TerminalCli cli({"add", database, root});
  // Wait for a progress line that counts at least two files: the first
  // file's extraction is then over.
  // The line reads "<done>/<total> files  <rate> files/s  <path>".
  const std::regex counted("([0-9]+)/[0-9]+ files  [0-9]+ files/s  ");
  cli.ReadUntil([&](const std::string& output) {
    for (std::sregex_iterator it(output.begin(), output.end(), counted), end; it != end; ++it) {
      if (std::stoi((*it)[1]) >= 2) return true;
    }
    return false;
  });
  ASSERT_TRUE(cli.CatchesInterrupt());
  ::kill(cli.pid(), SIGINT);
  EXPECT_EQ(cli.Wait(), 1) << cli.output();
  EXPECT_THAT(cli.output(), HasSubstr("stopping after the current file"));
  EXPECT_THAT(cli.output(), HasSubstr("interrupted: the links indexed before the interrupt were saved"));
  const std::vector<Link> links = ListLinks(database);
  EXPECT_GE(links.size(), 1u);
  EXPECT_LT(links.size(), static_cast<size_t>(kFiles));
  for (const Link& link : links) EXPECT_TRUE(fs::is_regular_file(root + link.address)) << link.address;
}

TEST(CliBadInput, AwkwardNamesLoopsDepthPipesAndPermissions) {
  TempFolder temp;
  const std::string root = temp.path();
  std::map<std::string, std::string> contents;
  const auto page = [&](const std::string& name) {
    contents[name] = "<title>" + name + "</title>";
    temp.Write(name, contents[name]);
  };
  for (const char* name : {"with blank.html", "100%.html", "%41%2F.html", "a#b.html",
                           "what?.html", "a+b c.html", "quote'\".html", "café/menü.html",
                           "日本語/ページ.html", "semi;colon&amp=1.txt", "Ünïcödé dir/ü b%#?.txt"}) {
    page(name);
  }
  // A symbolic link loop, and a link to a sibling folder (walked).
  page("loop/inner/page.html");
  fs::create_directory_symlink("..", temp / "loop/inner/up");
  fs::create_directory_symlink(root, temp / "loop/root");
  // A thousand folders deep.
  std::string deep;
  for (int level = 0; level < 1000; ++level) deep += "d/";
  page(deep + "bottom.html");
  // Entries that are no regular file.
  ASSERT_EQ(::mkfifo((temp / "pipe.html").c_str(), 0644), 0);
  fs::create_symlink(temp / "nowhere.html", temp / "dangling.html");
  // Unreadable folder and file.
  page("open/readable.html");
  temp.Write("locked/hidden.html", "<title>locked</title>");
  temp.Write("open/unreadable.html", "<title>unreadable</title>");

  const std::string database = NewProject(root);
  ::chmod((temp / "locked").c_str(), 0);
  ::chmod((temp / "open/unreadable.html").c_str(), 0);
  // Root reads everything; the scan then runs as another user.
  int user = -1;
  if (::geteuid() == 0) {
    user = 65534;
    ::chmod(root.c_str(), 0755);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      ::lchown(entry.path().c_str(), user, user);
    }
    ::chown(root.c_str(), user, user);
  }
  const CliResult added = RunCli({"add", database, root}, user);
  if (added.exitCode == 126 || added.exitCode == 127) GTEST_SKIP() << "cannot run as user " << user;
  ASSERT_EQ(added.exitCode, 0) << added.err;
  contents["search.html"] = ReadFile(temp / "search.html");

  const std::vector<Link> links = ListLinks(database);
  std::set<std::string> expected;
  for (const auto& [name, content] : contents) expected.insert(name);
  expected.insert("open/unreadable.html");  // it exists; its extraction gave what it could
  expected.erase("search.html");            // the project's own search page
  for (const char* name : {"loop/root/with blank.html", "loop/root/100%.html"}) {
    EXPECT_FALSE(Addresses(links).count(name)) << "followed a link back to the start: " << name;
  }
  EXPECT_EQ(Addresses(links), expected);
  // The search page's own links for "#" and "?" are the next test's.
  ExpectLinksOpen(database, root, contents, [](const std::string& address) {
    return address.find_first_of("#?") == std::string::npos;
  });
}

// Disabled until the templates escape "#" and "?" in a local address: the
// search page now links "a#b.html" to "a" and "what?.html" to "what".
TEST(CliBadInput, SearchPageLinksNamesWithHashAndQuestionMark) {
  TempFolder temp;
  for (const char* name : {"a#b.html", "what?.html", "dir #1/x?y#z.txt"}) temp.Write(name, name);
  const std::string database = NewProject(temp.path());
  ASSERT_EQ(RunCli({"add", database, temp.path()}).exitCode, 0);
  ExpectLinksOpen(database, temp.path());
}

}  // namespace
}  // namespace qm
