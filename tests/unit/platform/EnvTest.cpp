/*
 * Tests the default file-system layer on POSIX. It covers whole-file reads limited to regular
 * files, writable files with append, sync and close, and renaming, copying and deleting. It also
 * checks that streamed writes replace a file only on success and that nothing is written through a
 * symbolic link. Each test works inside a TempFolder and checks results by reading files back with
 * a separate helper.
 */
#include "platform/Env.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/Folders.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

using test::ReadFile;
using test::TempFolder;

TEST(Env, ReadFileReadsRegularFilesOnly) {
  TempFolder temp;
  Env& env = Env::Default();
  // contents starts non-empty, showing that a successful read replaces it rather than appending.
  std::string contents = "stale";
  // The explicit length keeps the embedded NUL, and the bytes must come back exactly as written.
  const std::string binary("a\0b\xFF\r\n", 6);
  EXPECT_TRUE(env.ReadFile(temp.Write("f", binary), &contents));
  EXPECT_EQ(contents, binary);

  EXPECT_TRUE(env.ReadFile(temp.Write("empty", ""), &contents));
  EXPECT_EQ(contents, "");

  // A failed read still empties the output, so no stale text is left behind.
  contents = "stale";
  EXPECT_FALSE(env.ReadFile(temp / "missing", &contents));
  EXPECT_EQ(contents, "");
  contents = "stale";
  EXPECT_FALSE(env.ReadFile(temp.path(), &contents));  // a folder
  EXPECT_EQ(contents, "");
  EXPECT_FALSE(env.ReadFile("/dev/null", &contents));   // not a regular file

  // Files whose size the system does not know in advance are read whole.
  EXPECT_TRUE(env.ReadFile("/proc/self/status", &contents));
  // The status file reports size 0 to stat, so finding this field shows it was read to its end.
  EXPECT_NE(contents.find("VmRSS"), std::string::npos);
}

TEST(Env, WritesRenamesAndDeletes) {
  TempFolder temp;
  Env& env = Env::Default();
  auto file = env.NewWritableFile(temp / "new");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->Append("hello "));
  EXPECT_TRUE(file->Append("world"));
  EXPECT_TRUE(file->Sync());
  EXPECT_TRUE(file->Close());
  // A second Close and an Append after closing both report false.
  EXPECT_FALSE(file->Close());
  EXPECT_FALSE(file->Append("late"));
  EXPECT_EQ(ReadFile(temp / "new"), "hello world");

  // NewWritableFile empties an existing file.
  temp.Write("old", "old content");
  file = env.NewWritableFile(temp / "old");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->Close());
  EXPECT_EQ(ReadFile(temp / "old"), "");

  // Rename replaces an existing target.
  EXPECT_TRUE(env.RenameFile(temp / "new", temp / "old"));
  EXPECT_EQ(ReadFile(temp / "old"), "hello world");
  EXPECT_FALSE(env.FileExists(temp / "new"));
  // Renaming a source that no longer exists fails.
  EXPECT_FALSE(env.RenameFile(temp / "new", temp / "x"));
  EXPECT_TRUE(env.SyncFolder(temp.path()));
  // FileExists is false for a folder, even one that exists.
  EXPECT_FALSE(env.FileExists(temp.path()));
  EXPECT_TRUE(env.DeleteFile(temp / "old"));
  EXPECT_FALSE(env.DeleteFile(temp / "old"));
  // Missing parent folders are not created.
  EXPECT_FALSE(env.NewWritableFile(temp / "no/such/folder/file"));
}

TEST(Env, ARenamedFileKeepsTheAccessRightsOfTheFileItReplaces) {
  TempFolder temp;
  Env& env = Env::Default();
  // The target is made owner-only and the new file readable by all. After the rename the target is
  // still 0600, so the replacement took on the old file's mode.
  const std::string target = temp.Write("private.js", "old");
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  const std::string fresh = temp.Write("fresh", "new");
  ASSERT_EQ(::chmod(fresh.c_str(), 0644), 0);
  EXPECT_TRUE(env.RenameFile(fresh, target));
  struct stat st{};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(ReadFile(target), "new");
}

TEST(Env, CopyFileReplacesTheTargetAndLeavesNoTemporaryFile) {
  TempFolder temp;
  Env& env = Env::Default();
  const std::string from = temp.Write("from.js", "new content");
  const std::string to = temp.Write("to.js", "old content");
  EXPECT_TRUE(env.CopyFile(from, to));
  EXPECT_EQ(ReadFile(to), "new content");
  EXPECT_EQ(ReadFile(from), "new content");
  // CopyFile's temporary file is the target name with ~copy~ appended, and it must be gone once
  // the copy succeeds.
  EXPECT_FALSE(FileExists(to + "~copy~"));

  // A failed copy leaves the existing target as it was.
  EXPECT_FALSE(env.CopyFile(temp / "missing", to));
  EXPECT_EQ(ReadFile(to), "new content");
  EXPECT_FALSE(env.CopyFile(from, temp / "no/folder/to.js"));
  EXPECT_TRUE(env.CopyFile(from, temp / "fresh.js"));
  EXPECT_EQ(ReadFile(temp / "fresh.js"), "new content");
}

TEST(Env, AStreamedWriteReplacesTheFileOnlyWhenEveryPieceWasWritten) {
  TempFolder temp;
  Env& env = Env::Default();
  const std::string target = temp.Write("store.words", "old content");
  // Builds a writer that appends three lines and then reports failure or success, so both outcomes
  // run with the same content.
  auto pieces = [](bool failAtTheEnd) {
    return [failAtTheEnd](WritableFile& file) {
      for (int i = 0; i < 3; ++i) {
        if (!file.Append("piece " + std::to_string(i) + "\n")) return false;
      }
      return !failAtTheEnd;
    };
  };
  // A writer returning false keeps the old content and leaves no temporary file.
  EXPECT_FALSE(env.WriteFileStreamed(target, pieces(true)));
  EXPECT_EQ(ReadFile(target), "old content");
  EXPECT_FALSE(FileExists(target + "~copy~"));
  EXPECT_TRUE(env.WriteFileStreamed(target, pieces(false)));
  EXPECT_EQ(ReadFile(target), "piece 0\npiece 1\npiece 2\n");
  EXPECT_FALSE(FileExists(target + "~copy~"));
}

TEST(Env, NeverWritesThroughASymbolicLink) {
  TempFolder temp;
  Env& env = Env::Default();
  const std::string victim = temp.Write("victim", "untouched");
  ASSERT_EQ(::symlink(victim.c_str(), (temp / "link").c_str()), 0);
  // With a link at the target name, NewWritableFile fails instead of opening the file the link
  // points to.
  EXPECT_FALSE(env.NewWritableFile(temp / "link"));
  EXPECT_EQ(ReadFile(victim), "untouched");

  // A link planted as CopyFile's temporary file is removed, not followed.
  const std::string from = temp.Write("from", "copied");
  ASSERT_EQ(::symlink(victim.c_str(), (temp / "to~copy~").c_str()), 0);
  EXPECT_TRUE(env.CopyFile(from, temp / "to"));
  EXPECT_EQ(ReadFile(temp / "to"), "copied");
  EXPECT_EQ(ReadFile(victim), "untouched");
}

}  // namespace
}  // namespace qm
