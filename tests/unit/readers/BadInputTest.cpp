// The audio readers on bytes that are not what they claim: random data,
// damaged fixtures, a huge sparse file. Each read ends with a result code.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <random>

#include "AudioBuilders.h"
#include "platform/Env.h"
#include "readers/AudioResults.h"
#include "readers/AudioTag.h"
#include "readers/Mp3.h"
#include "readers/Ogg.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

using namespace test;

const std::string kFixtures = std::string(QUILLMARK_FIXTURES) + "/audio/";

// Runs both readers on the bytes and returns their two results.
std::pair<int, int> ReadBoth(const std::string& bytes) {
  TStreamDescription d;
  TAudioTagRecord tags;
  TExtractMachine mp3;
  mp3.Open(NewMemoryFile(bytes));
  const int mp3Result = ReadMp3Source(mp3, "x.mp3", kTagModeLonger, &d, &tags);
  TExtractMachine ogg;
  ogg.Open(NewMemoryFile(bytes));
  const int oggResult = ReadOggSource(ogg, "x.ogg", 0, &d, &tags);
  return {mp3Result, oggResult};
}

TEST(AudioBadInput, RandomAndConstantBytes) {
  std::mt19937 random(11);
  for (size_t size : {0, 1, 3, 4, 10, 127, 128, 129, 4096, 40960, 100000}) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(random());
    auto [mp3, ogg] = ReadBoth(bytes);
    EXPECT_TRUE(mp3 == kAudioOk || mp3 == kAudioNotAudio) << size;
    EXPECT_EQ(ogg, kAudioNotAudio) << size;
    EXPECT_EQ(ReadBoth(std::string(size, '\xFF')), std::make_pair(int(kAudioNotAudio), int(kAudioNotAudio)));
    EXPECT_EQ(ReadBoth(std::string(size, '\0')), std::make_pair(int(kAudioNotAudio), int(kAudioNotAudio)));
  }
}

TEST(AudioBadInput, DamagedFixtures) {
  std::mt19937 random(7);
  for (const char* name : {"cbr_v1_v2.mp3", "v24_utf8.mp3", "vbr_xing.mp3", "comments.ogg"}) {
    const std::string original = ReadFile(kFixtures + name);
    ASSERT_FALSE(original.empty());
    for (int round = 0; round < 300; ++round) {
      std::string bytes = original;
      // Damage the headers most: the first 600 bytes and the last 128.
      for (int i = 0; i < 8; ++i) {
        const size_t at = random() % 2 ? random() % 600 : bytes.size() - 1 - random() % 128;
        bytes[at] = char(random());
      }
      if (round % 10 == 0) bytes.resize(random() % bytes.size());
      auto [mp3, ogg] = ReadBoth(bytes);
      EXPECT_TRUE(mp3 == kAudioOk || mp3 == kAudioNotAudio);
      EXPECT_TRUE(ogg == kAudioOk || ogg == kAudioNotAudio);
    }
  }
}

TEST(AudioBadInput, TagSizesPointingPastTheData) {
  // An ID3v2 tag and frame claiming 256 MiB, an extended header past the
  // window, a Xing header cut at the end of the data.
  const std::string huge = Synchsafe(0x0FFFFFFF);
  const std::string cases[] = {
      Id3v2("TIT2" + huge + std::string(2, '\0') + "\0x", 0, 0x0FFFFFFF),
      Id3v2(huge + std::string(2, '\0'), 0x40, 0x0FFFFFFF) + MpegFrames(3),
      MpegFrames(2) + BigEndian(kMpeg1Layer3Header) + std::string(32, '\0') + "Xing" + std::string(3, '\xFF'),
  };
  for (const std::string& bytes : cases) {
    auto [mp3, ogg] = ReadBoth(bytes);
    EXPECT_TRUE(mp3 == kAudioOk || mp3 == kAudioNotAudio);
    EXPECT_EQ(ogg, kAudioNotAudio);
  }
}

TEST(AudioBadInput, SparseFileOfFourGibibytes) {
  TempFolder folder;
  const std::string path = folder / "huge.mp3";
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  const std::string start = MpegFrames(4);
  const std::string tag = Id3v1({"Far Away", "Someone", "", "", "", 0, 12});
  const off_t size = (off_t{1} << 32) + 1000;
  const bool written = ::pwrite(fd, start.data(), start.size(), 0) == ssize_t(start.size()) &&
                       ::pwrite(fd, tag.data(), tag.size(), size - 128) == 128;
  ::close(fd);
  if (!written) GTEST_SKIP() << "no sparse file of 4 GiB here";
  TStreamDescription d;
  TAudioTagRecord tags;
  ASSERT_EQ(ReadAudioInfo(path, "", "", kTagModeId3v1, &d, &tags, Env::Default()), kAudioOk);
  EXPECT_EQ(d.FileSize, uint64_t(size));
  EXPECT_EQ(d.Duration, 65535);  // more than 16 bits of seconds: the largest value
  EXPECT_EQ(tags.Title, "Far Away");  // from the real end of the file
  EXPECT_EQ(tags.Genre, "Other");
  EXPECT_EQ(ReadOggInfo(path, "", "", 0, &d, &tags, Env::Default()), kAudioNotAudio);
}

}  // namespace
}  // namespace qm
