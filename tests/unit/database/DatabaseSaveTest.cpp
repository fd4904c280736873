/*
 * Tests SaveDatabaseFile, which replaces the part of an existing file between a settings marker
 * and an end marker with newly written categories and links. The fixture holds a model with a
 * UTF-8 category containing quotes and a link whose caption has a backslash and whose description
 * has a line break. It also holds a ScriptedInteraction that records messages and busy-cursor
 * calls, and a FaultyEnv through which file operations can be made to fail. Tests check the
 * byte-exact result, preserved access rights and marker matching. They also check that every
 * failure leaves the original file as it was, with no temporary file, including real system
 * failures produced in child processes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "database/DatabaseFile.h"
#include "database/DatabaseFormat.h"
#include "database/LinkModel.h"
#include "platform/Env.h"
#include "platform/Folders.h"
#include "support/ChildProcess.h"
#include "support/FaultyEnv.h"
#include "support/ScriptedInteraction.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

using test::FaultyEnv;
using test::ReadFile;
using test::ScriptedInteraction;
using test::TempFolder;
using ::testing::StartsWith;

// Message texts kept as std::string so they can be matched with StartsWith and joined with further
// text.
const std::string kCannotSave(kCannotSaveMessage);
const std::string kNoDatabase(kNoDatabaseMessage);

std::string Fixture(const std::string& name) { return ReadFile(std::string(QUILLMARK_FIXTURES) + "/database/" + name); }

class DatabaseSave : public testing::Test {
 protected:
  DatabaseSave() {
    cat.Add("All Categories");
    cat.Add("Caf\xC3\xA9 'quoted'");
    TBaseRecord link;
    link.Cat = 1;
    link.Caption = "Page \\ one";
    link.URL = "docs%2Fone.html";
    link.Desc = "Line one\r\nline two";
    link.Keys = {"one", "page"};
    base.Add(link);
  }

  // Saves through the fixture's FaultyEnv, which has no fault set here.
  bool Save(const std::string& path, DatabaseMarkers markers = {}) {
    return SaveDatabaseFile(path, markers, cat, base, ui, env);
  }
  // Saves through another environment, such as a FaultyEnv set up to fail.
  bool SaveWith(Env& fileSystem, const std::string& path) {
    return SaveDatabaseFile(path, DatabaseMarkers{}, cat, base, ui, fileSystem);
  }

  // The save failed with `message`, left `path` as `before` and no
  // temporary file, and restored the cursor.
  void ExpectFailed(bool saved, const std::string& message, const std::string& path,
                    const std::string& before) {
    EXPECT_FALSE(saved);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_THAT(ui.messages[0].text, StartsWith(message));
    EXPECT_EQ(ui.messages[0].caption, "Error");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(ReadFile(path), before);
    // Neither temporary name, "~temp~" or "~temp1~", may be left behind.
    EXPECT_FALSE(FileExists(path + "~temp~"));
    EXPECT_FALSE(FileExists(path + "~temp1~"));
    // A depth of 0 means every busy-cursor start was matched by an end.
    EXPECT_EQ(ui.busyDepth, 0);
  }

  // A block of valid UTF-8 texts is marked as such.
  std::string Block() const { return WriteCategories(cat, BlockIsUTF8(cat, base)) + WriteLinks(base); }

  TempFolder temp;
  ScriptedInteraction ui;
  FaultyEnv env;
  TCat cat;
  TBase base;
};

TEST_F(DatabaseSave, ReplacesOnlyTheBlockAndKeepsPrefixAndSuffixByteForByte) {
  const std::string original = Fixture("template.js");
  ASSERT_FALSE(original.empty());
  const std::string path = temp.Write("searchdb.js", original);
  // The prefix runs 12 bytes past the start of "//Settings": 10 for the marker and 2 more. The
  // suffix starts at the end marker itself, so the marker is kept.
  const size_t settings = original.find("//Settings") + 10 + 2;
  const size_t end = original.find("//DatabaseEnd");
  const std::string prefix = original.substr(0, settings);
  const std::string suffix = original.substr(end);

  ASSERT_TRUE(Save(path));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.busyDepth, 0);
  // The busy cursor was shown at least once during the save.
  EXPECT_GT(ui.busyCalls, 0);
  const std::string saved = ReadFile(path);
  EXPECT_EQ(saved, prefix + Block() + suffix);
  EXPECT_FALSE(FileExists(path + "~temp~"));

  // Saving again changes nothing; the model reads back as it was.
  ASSERT_TRUE(Save(path));
  EXPECT_EQ(ReadFile(path), saved);
  TCat catRead;
  TBase baseRead;
  catRead.LoadFromFile(path, Env::Default());
  baseRead.LoadFromFile(path, Env::Default());
  EXPECT_EQ(catRead.Items(), cat.Items());
  ASSERT_EQ(baseRead.Count(), 1);
  // The CR LF written in the description reads back as a single blank.
  EXPECT_EQ(baseRead.Get(0).Desc, "Line one line two");
}

TEST_F(DatabaseSave, KeepsTheFilesAccessRights) {
  const std::string path = temp.Write("searchdb.js", Fixture("template.js"));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(Save(path));
  struct stat st{};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mode bits, including setuid, setgid and sticky, must be exactly those set before the save.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

struct MarkerCase {
  const char* what;
  std::string file;
  // A case with an empty expected result must fail with the no-database message and leave the file
  // as it was.
  std::string saved;  // empty: the save reports that no database is found
};

// In "//Settings//DatabaseEnd", the prefix takes the two bytes after the marker, "//". The end
// marker is then found at those same bytes, so they appear in both prefix and suffix.
// "x//Settings" fails because no end marker follows the settings marker.
TEST_F(DatabaseSave, FindsTheMarkersIgnoringCase) {
  const std::string block = Block();
  const MarkerCase cases[] = {
      {"markers in other case", "a//SETTINGS\r\nold//databaseEND z", "a//SETTINGS\r\n" + block + "//databaseEND z"},
      {"the two bytes after the marker belong to the prefix", "//Settings//DatabaseEnd",
       "//Settings//" + block + "//DatabaseEnd"},
      {"only the first settings marker counts", "//Settings\r\nX//Settings\r\n//DatabaseEnd",
       "//Settings\r\n" + block + "//DatabaseEnd"},
      {"the end marker is looked for after the settings marker",
       "//DatabaseEnd//Settings\r\nold//DatabaseEnd!", "//DatabaseEnd//Settings\r\n" + block + "//DatabaseEnd!"},
      {"end marker but no settings marker", "var x;\r\n//DatabaseEnd\r\n", ""},
      {"settings marker but no end marker", "//Settings\r\nvar cg=new Array('a');\r\n", ""},
      {"end marker only before the settings marker", "//DatabaseEnd\r\n//Settings\r\n", ""},
      {"settings marker at the very end", "x//Settings", ""},
      {"a 0-byte file", "", ""},
      {"random bytes", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xFE", 18), ""},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.what);
    // ExpectFailed requires exactly one message, so earlier cases' messages are cleared.
    ui.messages.clear();
    const std::string path = temp.Write("searchdb.js", c.file);
    const bool saved = Save(path);
    if (c.saved.empty()) {
      ExpectFailed(saved, kNoDatabase, path, c.file);
    } else {
      EXPECT_TRUE(saved);
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(ReadFile(path), c.saved);
    }
  }
}

TEST_F(DatabaseSave, UsesTheProjectsMarkers) {
  const std::string path = temp.Write("db.js", "head\r\n/*BEGIN*/\r\nold/*END*/tail");
  DatabaseMarkers markers;
  markers.settings = "/*begin*/";
  markers.end = "/*end*/";
  ASSERT_TRUE(Save(path, markers));
  EXPECT_EQ(ReadFile(path), "head\r\n/*BEGIN*/\r\n" + Block() + "/*END*/tail");
}

TEST_F(DatabaseSave, AFileThatCannotBeReadIsReportedAndLeftAlone) {
  ExpectFailed(Save(temp / "missing.js"), kCannotSave, temp / "missing.js", "");
  EXPECT_FALSE(FileExists(temp / "missing.js"));

  ui.messages.clear();
  ASSERT_TRUE(ForceFolder(temp / "folder.js"));
  EXPECT_FALSE(Save(temp / "folder.js"));
  ASSERT_EQ(ui.messages.size(), 1u);
  // For the folder, the message continues after a blank line with further detail.
  EXPECT_THAT(ui.messages[0].text, StartsWith(kCannotSave + "\n\n"));
  EXPECT_TRUE(FolderExists(temp / "folder.js"));
  EXPECT_FALSE(FileExists(temp / "folder.js~temp~"));
}

struct FaultCase {
  const char* what;
  void (*inject)(FaultyEnv&, size_t fileSize);
};

// Faults are placed relative to the size of a successful save: at once, 5 bytes in, halfway, and
// one byte short of the whole file. Further cases fail the sync, close, rename, creation of the
// temporary file, or the read of the database file.
TEST_F(DatabaseSave, AFailureAnywhereLeavesTheFileUntouched) {
  const FaultCase cases[] = {
      {"disk full at once", [](FaultyEnv& e, size_t) { e.writeLimit = 0; }},
      {"disk full in the prefix", [](FaultyEnv& e, size_t) { e.writeLimit = 5; }},
      {"disk full in the block", [](FaultyEnv& e, size_t size) { e.writeLimit = size / 2; }},
      {"disk full in the suffix", [](FaultyEnv& e, size_t size) { e.writeLimit = size - 1; }},
      {"flush fails", [](FaultyEnv& e, size_t) { e.failSync = true; }},
      {"close fails", [](FaultyEnv& e, size_t) { e.failClose = true; }},
      {"rename fails", [](FaultyEnv& e, size_t) { e.failRename = true; }},
      {"temporary file cannot be made", [](FaultyEnv& e, size_t) { e.failCreate = true; }},
      {"database file cannot be read", [](FaultyEnv& e, size_t) { e.failRead = true; }},
  };
  const std::string original = Fixture("template.js");
  // The size the new file would have.
  const std::string path = temp.Write("searchdb.js", original);
  ASSERT_TRUE(Save(path));
  const size_t newSize = ReadFile(path).size();

  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts again from the original file, since the first save above replaced it.
    temp.Write("searchdb.js", original);
    // A fresh FaultyEnv per case keeps one case's fault from carrying into the next.
    FaultyEnv faulty;
    ui.messages.clear();
    c.inject(faulty, newSize);
    ExpectFailed(SaveWith(faulty, path), kCannotSave, path, original);
  }
}

TEST_F(DatabaseSave, ALeftoverTemporaryFileIsReplaced) {
  const std::string path = temp.Write("searchdb.js", Fixture("template.js"));
  temp.Write("searchdb.js~temp~", std::string(100000, 'x'));
  ASSERT_TRUE(Save(path));
  // A run of 51 'x' bytes could only come from the leftover file, so none of its content may reach
  // the saved file.
  EXPECT_EQ(ReadFile(path).find('x' + std::string(50, 'x')), std::string::npos);
  EXPECT_FALSE(FileExists(path + "~temp~"));
}

TEST_F(DatabaseSave, NeverWritesThroughALinkPlantedAsTheTemporaryFile) {
  const std::string path = temp.Write("searchdb.js", Fixture("template.js"));
  const std::string victim = temp.Write("victim.txt", "someone else's file");
  // The temporary file's name is made a symbolic link to another file before the save.
  ASSERT_EQ(::symlink(victim.c_str(), (path + "~temp~").c_str()), 0);
  ASSERT_TRUE(Save(path));
  EXPECT_EQ(ReadFile(victim), "someone else's file");
  // The caption's backslash is written doubled, which shows the new block reached the database
  // file.
  EXPECT_NE(ReadFile(path).find("Page \\\\ one"), std::string::npos);
}

// A folder the saving process may read but not write: as root, where
// permissions do not apply, the save runs in a child that has given up root.
TEST_F(DatabaseSave, AReadOnlyFolderIsReportedAndLeavesTheFileUntouched) {
  const std::string original = Fixture("template.js");
  const std::string path = temp.Write("site/searchdb.js", original);
  // Root ignores the folder's permissions, so in that case the child gives up root before saving.
  const bool root = ::geteuid() == 0;
  ::chmod(temp.path().c_str(), 0755);
  ::chmod((temp / "site").c_str(), 0555);
  ::chmod(path.c_str(), 0644);
  // The save runs in a child process so that giving up root cannot affect the test process; the
  // child's result comes back as a report string.
  const test::ChildResult child = test::RunInChild([&] {
    // The group is changed before the user, since after setuid the process could no longer change
    // its group.
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return std::string("cannot drop root");
    ScriptedInteraction childUi;
    const bool saved = SaveDatabaseFile(path, DatabaseMarkers{}, cat, base, childUi, Env::Default());
    std::string report = saved ? "saved" : "failed";
    for (const auto& message : childUi.messages) report += "|" + message.text;
    return report;
  });
  ::chmod((temp / "site").c_str(), 0755);
  ASSERT_TRUE(child.exited);
  // The save's own message, then the file and the system's reason.
  EXPECT_EQ(child.report, "failed|" + kCannotSave + "\n\n" + path + "~temp~: Permission denied");
  EXPECT_EQ(ReadFile(path), original);
  EXPECT_FALSE(FileExists(path + "~temp~"));
}

// A real write failure from the system: a file size limit makes every write
// past it fail as on a full disk.
TEST_F(DatabaseSave, ARealWriteFailureIsReportedAndLeavesTheFileUntouched) {
  // 20000 copies of the link make the written file far larger than the 64 KiB limit set in the
  // child.
  for (int i = 0; i < 20000; ++i) base.Add(base.Get(0));
  const std::string original = Fixture("template.js");
  const std::string path = temp.Write("searchdb.js", original);
  const test::ChildResult child = test::RunInChild([&] {
    // With SIGXFSZ ignored, a write past the size limit fails with an error ("File too large")
    // instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // The soft and hard limits are both 65536 bytes.
    struct rlimit limit = {64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit");
    ScriptedInteraction childUi;
    const bool saved = SaveDatabaseFile(path, DatabaseMarkers{}, cat, base, childUi, Env::Default());
    std::string report = saved ? "saved" : "failed";
    for (const auto& message : childUi.messages) report += "|" + message.text;
    return report;
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.report, "failed|" + kCannotSave + "\n\n" + path + "~temp~: File too large");
  EXPECT_EQ(ReadFile(path), original);
  EXPECT_FALSE(FileExists(path + "~temp~"));
}

}  // namespace
}  // namespace qm
