/*
 * Tests the template commands against two temporary folders: a store holding a template named
 * Plain, and a project root to copy into. CopyTemplateFolder copies a template's whole tree into
 * the root. Before replacing searchdb.js, search.html or qmktp.js it asks through the project's
 * interaction, while other files are replaced silently. Each failed copy is reported as an Error
 * message and the copy carries on. CreateProject copies a named template into the given root and
 * empties the categories and links, and PreviewPage opens a search page from the database file's
 * folder.
 */
#include "driver/Templates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "driver/Project.h"
#include "platform/Env.h"
#include "support/ScriptedInteraction.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::ScriptedInteraction;
using test::TempFolder;

// Each test gets a fresh project whose templates folder is the store, so Plain is present in every
// test; the destructor frees the project.
class Templates : public ::testing::Test {
 protected:
  Templates() {
    InitProject(project, ui, Env::Default());
    project.TemplatesFolder = store.path();
    store.Write("Plain/search.html", "template search");
    store.Write("Plain/searchdb.js", "template db");
    store.Write("Plain/qmktp.js", "template script");
    store.Write("Plain/style.css", "template style");
    store.Write("Plain/img/logo.txt", "template logo");
    // A nested folder with no files checks that the copy creates folders even when they hold
    // nothing.
    fs::create_directories(store / "Plain/empty/inner");
  }
  ~Templates() override { FreeProject(project); }

  TempFolder store;  // the templates folder
  TempFolder root;   // the project's root folder
  ScriptedInteraction ui;
  Project project;
};

TEST_F(Templates, ListsSubfoldersSortedIgnoringCase) {
  store.Write("beta/search.html", "");
  store.Write("Alpha/search.html", "");
  // A plain file in the store is not a template and must not be listed.
  store.Write("README.txt", "not a template");
  // A folder whose name begins with a dot is left out as well.
  fs::create_directories(store / ".hidden");
  // Ignoring case puts lowercase beta between Alpha and Plain, where a case-sensitive order would
  // put it last.
  EXPECT_EQ(ListTemplates(Env::Default(), store.path()), (std::vector<std::string>{"Alpha", "beta", "Plain"}));
  EXPECT_TRUE(ListTemplates(Env::Default(), store / "missing").empty());
}

TEST_F(Templates, CopiesTheWholeTree) {
  CopyTemplateFolder(project, store / "Plain/", root.path());
  EXPECT_EQ(ReadFile(root / "search.html"), "template search");
  EXPECT_EQ(ReadFile(root / "searchdb.js"), "template db");
  EXPECT_EQ(ReadFile(root / "img/logo.txt"), "template logo");
  EXPECT_TRUE(fs::is_directory(root / "empty/inner"));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Templates, AsksBeforeReplacingKeyFiles) {
  root.Write("searchdb.js", "my links");
  root.Write("search.html", "my search");
  root.Write("qmktp.js", "my script");
  root.Write("style.css", "my style");
  // Every question is answered Yes, so each key file asked about is replaced.
  ui.defaultAnswer = MessageAnswer::Yes;
  std::vector<std::string> asked;
  CopyTemplateFolder(project, store / "Plain/", root.path());
  // Four files already exist, but only the three key files raise a question.
  ASSERT_EQ(ui.messages.size(), 3u);
  for (const auto& message : ui.messages) {
    EXPECT_EQ(message.caption, "Question");
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    EXPECT_EQ(message.buttons, MessageButtons::YesNo);
    asked.push_back(message.text);
  }
  EXPECT_THAT(asked, ::testing::UnorderedElementsAre(
                         "File " + root / "searchdb.js" + "\nis exists.\n\nReplace?",
                         "File " + root / "search.html" + "\nis exists.\n\nReplace?",
                         "File " + root / "qmktp.js" + "\nis exists.\n\nReplace?"));
  EXPECT_EQ(ReadFile(root / "searchdb.js"), "template db");
  EXPECT_EQ(ReadFile(root / "style.css"), "template style");  // replaced without asking
}

// One existing key file gives one question, and No keeps it while the rest of the tree is still
// copied.
TEST_F(Templates, AnsweringNoKeepsTheProjectsFile) {
  root.Write("searchdb.js", "my links");
  root.Write("style.css", "my style");
  ui.defaultAnswer = MessageAnswer::No;
  CopyTemplateFolder(project, store / "Plain/", root.path());
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ReadFile(root / "searchdb.js"), "my links");
  EXPECT_EQ(ReadFile(root / "search.html"), "template search");
  EXPECT_EQ(ReadFile(root / "style.css"), "template style");
}

TEST_F(Templates, CopyFailuresAreReportedAndTheCopyGoesOn) {
  // A file named img stands where the template has a folder, so logo.txt cannot land there, and a
  // FIFO in the template cannot be copied as a file either.
  root.Write("img", "a file where the template has a folder");
  ASSERT_EQ(::mkfifo((store / "Plain/pipe.txt").c_str(), 0600), 0);
  CopyTemplateFolder(project, store / "Plain/", root.path());
  std::vector<std::string> errors;
  for (const auto& message : ui.messages) {
    EXPECT_EQ(message.caption, "Error");
    errors.push_back(message.text);
  }
  // Each error names the source file and the target folder; for the top level that folder is the
  // root path as given.
  EXPECT_THAT(errors, ::testing::UnorderedElementsAre(
                          "Cannot copy file " + store / "Plain/img/logo.txt" +
                              "\nto directory " + root / "img/",
                          "Cannot copy file " + store / "Plain/pipe.txt" + "\nto directory " +
                              root.path()));
  // Files untouched by the failures are still copied.
  EXPECT_EQ(ReadFile(root / "search.html"), "template search");
}

// Besides copying, CreateProject clears the existing category and link.
TEST_F(Templates, CreateProjectCopiesIntoTheRootAndEmptiesTheModel) {
  project.Cat.Add("Old");
  project.Base.Add(TBaseRecord{});
  // Typed without a trailing separator: the root itself, not its parent.
  CreateProject(project, root / "site", "Plain");
  EXPECT_EQ(ReadFile(root / "site/searchdb.js"), "template db");
  EXPECT_FALSE(fs::exists(root / "searchdb.js"));
  EXPECT_EQ(project.Cat.Count(), 0);
  EXPECT_EQ(project.Base.Count(), 0);
}

// The first creation into an empty root asks nothing; the second finds the three key files it left
// and asks once for each.
TEST_F(Templates, CreatingTwiceAsksOnceForEachKeyFile) {
  fs::create_directories(root / "site");
  CreateProject(project, root / "site/", "Plain");
  EXPECT_TRUE(ui.messages.empty());
  CreateProject(project, root / "site/", "Plain");
  EXPECT_EQ(ui.messages.size(), 3u);
}

// PreviewPage prefers qmk.html, then search.html, then index.html in the database file's folder;
// with none of them present it opens the folder itself.
TEST_F(Templates, SearchPageChoice) {
  struct Case {
    std::vector<const char*> present;
    const char* opened;  // empty: the folder
  } cases[] = {
      {{"qmk.html", "search.html", "index.html"}, "qmk.html"},
      {{"search.html", "index.html"}, "search.html"},
      {{"index.html"}, "index.html"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    for (const char* name : c.present) folder.Write(name, "");
    project.DatabaseFile = folder / "searchdb.js";
    std::vector<std::string> opened;
    PreviewPage(project, [&](const std::string& page) { opened.push_back(page); });
    // An empty name in opened joins to the folder path, which covers the case with no page.
    EXPECT_EQ(opened, std::vector<std::string>{folder / c.opened});
  }
}

}  // namespace
}  // namespace qm
