// The local byte source: windows, reading and seeking in them, the result
// codes of failed opens, and the choice of source by the location.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "readers/AudioResults.h"
#include "readers/ByteSource.h"
#include "support/FaultyEnv.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

using test::TempFolder;

TEST(ExtractMachine, ReadAndSeekInsideTheWindow) {
  TExtractMachine source;
  ASSERT_EQ(source.Open(NewMemoryFile("abcdefg")), kAudioOk);
  EXPECT_EQ(source.WindowLength(), 7u);
  EXPECT_EQ(source.FileSize(), 7u);
  char out[8] = {};
  uint32_t delivered = 99;
  // The 7-byte memory file fits in one window, so the window length and the file size above are
  // both 7.
  EXPECT_EQ(source.SeekWindow(4), 0);
  EXPECT_EQ(source.ReadWindow(out, 4, &delivered), kAudioOk);  // 3 left: copies 3, stays
  EXPECT_EQ(delivered, 3u);
  EXPECT_EQ(std::string(out, 3), "efg");
  // The short read of 4 with only 3 bytes left copied what was there but left the cursor at 4. The
  // exact read of 3 below moves it to 7.
  EXPECT_EQ(source.Cursor(), 4u);
  EXPECT_EQ(source.ReadWindow(out, 3, &delivered), kAudioOk);
  EXPECT_EQ(source.Cursor(), 7u);
  // At the end of the window a read still returns kAudioOk and reports 0 bytes delivered.
  EXPECT_EQ(source.ReadWindow(out, 1, &delivered), kAudioOk);
  EXPECT_EQ(delivered, 0u);
  EXPECT_EQ(source.SeekWindow(7), 7);   // to the end: allowed
  EXPECT_EQ(source.SeekWindow(8), -1);  // past it: refused, cursor kept
  EXPECT_EQ(source.Cursor(), 7u);
  // A null buffer gives kAudioNoWindow, the same code as reading from a machine that was never
  // opened.
  EXPECT_EQ(source.ReadWindow(nullptr, 1, &delivered), kAudioNoWindow);

  TExtractMachine unopened;
  EXPECT_EQ(unopened.ReadWindow(out, 1, &delivered), kAudioNoWindow);
}

TEST(ExtractMachine, WindowsOfALocalFile) {
  TempFolder folder;
  std::string bytes(50000, '\0');
  // Byte i holds i*7, so any offset has a known value, and the byte read at 49900 can be checked
  // against the source string.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
  const std::string path = folder.Write("big.bin", bytes);
  const std::string small = folder.Write("small.bin", "tiny");
  TExtractMachine source;
  ASSERT_EQ(source.Open(Env::Default(), path), kAudioOk);
  EXPECT_EQ(source.WindowLength(), kFirstWindowSize);
  EXPECT_EQ(source.FileSize(), 50000u);
  // 49900 + 200 runs past the 50000-byte file, so the loaded window is cut to the 100 bytes that
  // exist.
  ASSERT_EQ(source.LoadWindow(49900, 200), kAudioOk);  // near the end: fewer bytes
  EXPECT_EQ(source.WindowLength(), 100u);
  EXPECT_EQ(source.WindowStart(), 49900u);
  char c = 0;
  uint32_t delivered = 0;
  source.ReadWindow(&c, 1, &delivered);
  EXPECT_EQ(c, bytes[49900]);
  // The load made by Open counts as one, and the LoadWindow call above is the second.
  EXPECT_EQ(source.LoadCount(), 2);

  TExtractMachine tiny;
  ASSERT_EQ(tiny.Open(Env::Default(), small), kAudioOk);
  // A file shorter than the first window gives a window exactly as long as the file.
  EXPECT_EQ(tiny.WindowLength(), 4u);
}

TEST(ExtractMachine, OpenFailuresAreMapped) {
  TempFolder folder;
  const std::string file = folder.Write("a.mp3", "x");
  TExtractMachine source;
  EXPECT_EQ(source.Open(Env::Default(), folder / "missing.mp3"), kAudioFileNotFound);
  // A path that goes through a regular file, as if it were a folder, is told apart from a missing
  // file in an existing folder.
  EXPECT_EQ(source.Open(Env::Default(), file + "/below.mp3"), kAudioPathNotFound);
  EXPECT_EQ(source.Open(Env::Default(), folder.path()), kAudioSystemError);  // a folder

  const struct {
    int error;
    int result;
  } mapped[] = {{ENOENT, 2}, {ENOTDIR, 5}, {EACCES, 4}, {EPERM, 4}, {EWOULDBLOCK, 3}, {EIO, -1}};
  for (auto m : mapped) {
    test::FaultyEnv env;
    env.failOpenError = m.error;
    EXPECT_EQ(source.Open(env, file), m.result) << m.error;
  }
}

TEST(ExtractMachine, AFileBeingWrittenIsInUse) {
  TempFolder folder;
  const std::string file = folder.Write("busy.mp3", "data");
  const int writer = ::open(file.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  // An exclusive flock held on another descriptor makes Open report a sharing violation. Once that
  // descriptor is closed, the same file opens normally.
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  TExtractMachine source;
  EXPECT_EQ(source.Open(Env::Default(), file), kAudioSharingViolation);
  ::close(writer);
  EXPECT_EQ(source.Open(Env::Default(), file), kAudioOk);
}

TEST(ExtractMachine, APipeIsNotWaitedFor) {
  TempFolder folder;
  const std::string fifo = folder / "pipe.mp3";
  // A FIFO with no writer must make Open return kAudioSystemError instead of blocking while it
  // waits for a writer.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  TExtractMachine source;
  EXPECT_EQ(source.Open(Env::Default(), fifo), kAudioSystemError);
}

TEST(OpenByteSource, ChoosesTheSourceByScheme) {
  TempFolder folder;
  const std::string file = folder.Write("song.mp3", "bytes");
  const struct {
    std::string location;
    int result;
    bool local;
  } cases[] = {
      {file, kAudioOk, true},
      {"file://" + file, kAudioFileNotFound, true},  // opened unchanged as a path
      {"unknownscheme:" + file, kAudioFileNotFound, true},
      {"ftp://example.org/a.mp3", kAudioFtpLocation, false},
      {"mailto:someone@example.org", kAudioUnknownScheme, false},
      {"news:comp.lang", kAudioUnknownScheme, false},
      {"http://[bad", kAudioBadLocation, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TExtractMachine> machine;
    EXPECT_EQ(OpenByteSource(c.location, "", "", &machine, Env::Default()), c.result) << c.location;
    if (c.result != kAudioBadLocation) {
      ASSERT_NE(machine, nullptr) << c.location;
      EXPECT_EQ(dynamic_cast<TInternetMachine*>(machine.get()) == nullptr, c.local) << c.location;
    }
  }
}

}  // namespace
}  // namespace qm
