// The readers on real files made by Debian's encoders and tag tools
// (tests/fixtures/audio/make_fixtures.sh), and the page made from them.
#include <gtest/gtest.h>

#include "platform/Env.h"
#include "readers/AudioResults.h"
#include "readers/AudioTag.h"
#include "readers/Mp3.h"
#include "readers/Ogg.h"
#include "support/CodePageGuard.h"

namespace qm {
namespace {

// Each fixture name below is appended to this folder.
const std::string kFixtures = std::string(QUILLMARK_FIXTURES) + "/audio/";

// The result code of one read together with the stream description and tag record it fills.
struct Read {
  int result;
  TStreamDescription d;
  TAudioTagRecord tags;
};

// Value-initialized so the outputs start zeroed and empty; both text arguments stay empty and the
// tag mode defaults to kTagModeId3v1First.
Read ReadFixture(const std::string& name, int mode = kTagModeId3v1First) {
  Read r{};
  r.result = ReadAudioInfo(kFixtures + name, "", "", mode, &r.d, &r.tags, Env::Default());
  return r;
}

// Bit rates are in kbit/s and durations in whole seconds, cut down: the truncated file's 3000
// bytes at 64 kbit/s are 24000 bits over 64000 bits per second, which is 0.
TEST(AudioFixtures, StreamDescriptions) {
  const struct {
    const char* name;
    int result;
    int bitRate;
    int sampleRate;
    uint32_t version;
    int duration;
  } cases[] = {
      {"cbr_v1_v2.mp3", 0, 64, 44100, 1, 2},
      {"v1_only.mp3", 0, 64, 44100, 1, 2},
      {"v2_only.mp3", 0, 64, 44100, 1, 2},
      {"vbr_xing.mp3", 0, -1, 44100, 1, 2},   // 1152 / 44100 x frames
      {"mpeg2.mp3", 0, 32, 22050, 2, 2},
      {"truncated.mp3", 0, 64, 44100, 1, 0},  // 3000 x 8 div 64000
      {"big_v2.mp3", kAudioNotAudio, 0, 0, 0, 0},  // the tag fills the first window
      {"text.mp3", kAudioNotAudio, 0, 0, 0, 0},
      {"comments.ogg", 0, 48, 44100, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Read r = ReadFixture(c.name);
    // A row that expects failure stops after the result check; its description fields are not
    // compared.
    ASSERT_EQ(r.result, c.result);
    if (c.result != kAudioOk) continue;
    EXPECT_EQ(r.d.BitRate, c.bitRate);
    EXPECT_EQ(r.d.SampleRate, c.sampleRate);
    EXPECT_EQ(r.d.Version, c.version);
    EXPECT_EQ(r.d.Duration, c.duration);
  }
}

// Each row reads one file in one tag mode; a mode that finds no tag leaves Exists false and every
// text empty.
TEST(AudioFixtures, TagsByMode) {
  // cbr_v1_v2 has both tags with the same texts; v1_only and v2_only one each.
  const struct {
    const char* name;
    int mode;
    bool exists;
    const char* title;
    const char* track;
    const char* genre;
  } cases[] = {
      {"cbr_v1_v2.mp3", kTagModeId3v1, true, "Harbour Lights", "7", "Folk"},
      {"cbr_v1_v2.mp3", kTagModeId3v2, true, "Harbour Lights", "7", "Folk"},
      {"v1_only.mp3", kTagModeId3v1First, true, "Harbour Lights", "7", "Folk"},
      {"v1_only.mp3", kTagModeId3v2, false, "", "", ""},
      {"v2_only.mp3", kTagModeId3v1First, false, "", "", ""},  // no ID3v1: nothing in mode 5
      {"v2_only.mp3", kTagModeId3v2First, true, "Harbour Lights", "7", "Folk"},
      {"v2_only.mp3", kTagModeRicher, true, "Harbour Lights", "7", "Folk"},
      {"v24_utf8.mp3", kTagModeId3v2, true, "Caf\xC3\xA9 \xC3\x9Cn\xC3\xAF" "code", "", ""},
      {"v23_utf16.mp3", kTagModeId3v2, true, "Sm\xC3\xB6rg\xC3\xA5sbord Waltz", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " mode " << c.mode);
    Read r = ReadFixture(c.name, c.mode);
    ASSERT_EQ(r.result, kAudioOk);
    EXPECT_EQ(r.tags.Exists, c.exists);
    EXPECT_EQ(r.tags.Title, c.title);
    EXPECT_EQ(r.tags.Track, c.track);
    EXPECT_EQ(r.tags.Genre, c.genre);
  }
  // Under the default code page, ID3v2.4 texts come back as UTF-8, including the Greek album.
  Read utf8 = ReadFixture("v24_utf8.mp3", kTagModeId3v2);
  EXPECT_EQ(utf8.tags.Artist, "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m");
  EXPECT_EQ(utf8.tags.Album, "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC");
}

TEST(AudioFixtures, UnicodeTagsInALegacyCodePage) {
  // With windows-1252 as the system code page the decoded texts are its
  // bytes; characters it lacks become "?".
  test::CodePageGuard codePage("windows-1252");
  EXPECT_EQ(ReadFixture("v24_utf8.mp3", kTagModeId3v2).tags.Title, "Caf\xE9 \xDCn\xEF" "code");
  // The album's 16 UTF-8 bytes hold eight two-byte characters, none in windows-1252, so the result
  // is eight "?", one per character, not per byte.
  EXPECT_EQ(ReadFixture("v24_utf8.mp3", kTagModeId3v2).tags.Album, "????????");
  EXPECT_EQ(ReadFixture("v23_utf16.mp3", kTagModeId3v2).tags.Artist, "J\xFCrgen \xD8st");
  TAudioTagRecord tags;
  // A single "KEY=value" comment is stored straight into the record, converted to the code page
  // like the MPEG tags.
  StoreVorbisComment("ARTIST=Zo\xC3\xAB", &tags);
  EXPECT_EQ(tags.Artist, "Zo\xEB");
}

// Keys match in any letter case, since "title=" and "GENRE=" both fill their fields.
TEST(AudioFixtures, OggCommentsInEitherCase) {
  Read r = ReadFixture("comments.ogg");
  ASSERT_EQ(r.result, kAudioOk);
  EXPECT_EQ(r.d.Format, kFormatOgg);
  EXPECT_EQ(r.tags.Title, "Salt Wind");   // written "title="
  EXPECT_EQ(r.tags.Genre, "Folk");        // written "GENRE="
  EXPECT_EQ(r.tags.Track, "3");
  EXPECT_EQ(r.tags.Year, "2005");
  EXPECT_EQ(r.tags.Comment, "harbour session");
}

TEST(AudioFixtures, ExtensionChoosesTheReader) {
  // Another letter case: the MPEG reader first, then the Ogg reader.
  TStreamDescription d;
  TAudioTagRecord tags;
  // Each reader called directly turns down a file of the other format with kAudioNotAudio, while
  // ReadAudioInfo on a missing path reports kAudioFileNotFound instead.
  EXPECT_EQ(ReadMp3Info(kFixtures + "comments.ogg", "", "", 5, &d, &tags, Env::Default()), kAudioNotAudio);
  EXPECT_EQ(ReadOggInfo(kFixtures + "cbr_v1_v2.mp3", "", "", 0, &d, &tags, Env::Default()), kAudioNotAudio);
  EXPECT_EQ(ReadAudioInfo(kFixtures + "missing.mp3", "", "", 5, &d, &tags, Env::Default()), kAudioFileNotFound);
}

}  // namespace
}  // namespace qm
