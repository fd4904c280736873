// The Ogg Vorbis reader on pages built in code.
#include <gtest/gtest.h>

#include "AudioBuilders.h"
#include "platform/Env.h"
#include "readers/AudioResults.h"
#include "readers/Ogg.h"

namespace qm {
namespace {

using namespace test;

// The reader's result code together with whatever it filled in; both records start
// value-initialised.
struct OggResult {
  int result;
  TStreamDescription d;
  TAudioTagRecord tags;
};

// The reader runs only when Open succeeded, otherwise Open's code is returned. It gets tag mode 0,
// and the stream name "song" comes from the path.
OggResult ReadBytes(std::string bytes) {
  TExtractMachine source;
  OggResult r{source.Open(NewMemoryFile(std::move(bytes))), {}, {}};
  if (r.result == kAudioOk) r.result = ReadOggSource(source, "/music/song.ogg", 0, &r.d, &r.tags);
  return r;
}

// Empty input gives 0 because no initial value is applied.
TEST(OggChecksum, MatchesTheFormatsCrc) {
  EXPECT_EQ(OggChecksum(""), 0u);
  // CRC-32/MPEG-2 without its initial value and final inversion ("123456789").
  EXPECT_EQ(OggChecksum("123456789"), 0x89A1897Fu);
}

// Comment names match regardless of case (title, ARTIST, Album). PERFORMER fills OrigArtist and
// CONTACT fills Url. The duration is the last granule divided by the rate, rounded to nearest.
TEST(OggReader, StreamAndComments) {
  const std::string file = OggFile(VorbisIdentification(44100, 128000, 2),
                                   VorbisComments({"title=Salt", "ARTIST=Mira", "Album=Coast",
                                                   "TRACKNUMBER=3", "DATEX=2005", "GENRE=Folk",
                                                   "PERFORMER=Band", "COPYRIGHT=c", "CONTACT=u",
                                                   "ENCODER=libvorbis"}),
                                   10000000);
  OggResult r = ReadBytes(file);
  ASSERT_EQ(r.result, kAudioOk);
  EXPECT_EQ(r.d.Format, kFormatOgg);
  EXPECT_EQ(r.d.SampleRate, 44100);
  EXPECT_EQ(r.d.ChannelMode, 2);
  EXPECT_EQ(r.d.BitRate, 128);
  EXPECT_EQ(r.d.Duration, 227);  // 10,000,000 / 44,100 = 226.76
  EXPECT_EQ(r.d.FileSize, file.size());
  EXPECT_EQ(r.d.HeaderOffset, 0u);
  EXPECT_EQ(r.d.Name, "song");
  EXPECT_TRUE(r.d.HasCrc);
  const TAudioTagRecord& t = r.tags;
  EXPECT_TRUE(t.Exists);
  EXPECT_EQ(t.Title, "Salt");
  EXPECT_EQ(t.Artist, "Mira");
  EXPECT_EQ(t.Album, "Coast");
  EXPECT_EQ(t.Track, "3");
  EXPECT_EQ(t.Year, "=2005");  // "DATEX": the value starts after five characters
  EXPECT_EQ(t.Genre, "Folk");
  EXPECT_EQ(t.OrigArtist, "Band");
  EXPECT_EQ(t.Copyright, "c");
  EXPECT_EQ(t.Url, "u");
  EXPECT_EQ(t.Comment, "ENCODER=libvorbis");  // an unknown name: the whole comment
}

// The nominal rate is divided by 1000 with halves going to the even neighbour: 112500 becomes 112
// and 113500 becomes 114. 0xFFFFFFFF gives 4294967.295, shown as 4294967 with no overflow.
TEST(OggReader, NominalBitRateRounding) {
  const struct {
    uint32_t nominal;
    int32_t kbps;
  } cases[] = {{128000, 128}, {112500, 112}, {113500, 114}, {0, 0}, {0xFFFFFFFF, 4294967}};
  for (auto c : cases) {
    OggResult r = ReadBytes(OggFile(VorbisIdentification(44100, c.nominal), VorbisComments({}), 0));
    ASSERT_EQ(r.result, kAudioOk);
    EXPECT_EQ(r.d.BitRate, c.kbps) << c.nominal;
  }
}

// A comment page ahead of the identification page is still read. Each unrecognised comment
// overwrites Comment, so "y=2" replaces "COMMENT=real", and a final granule of 88200 gives 2
// seconds. An empty comment list leaves Exists false.
TEST(OggReader, HeadersInEitherOrderAndCommentsLaterWin) {
  const std::string comments = VorbisComments({"x=1", "COMMENT=real", "y=2"});
  OggResult r = ReadBytes(OggPage(comments) + OggPage(VorbisIdentification()) + OggPage("a", 88200));
  ASSERT_EQ(r.result, kAudioOk);
  EXPECT_EQ(r.tags.Comment, "y=2");
  EXPECT_EQ(r.d.Duration, 2);
  r = ReadBytes(OggFile(VorbisIdentification(), VorbisComments({}), 0));
  EXPECT_FALSE(r.tags.Exists);
}

// Each input must be rejected with kAudioNotAudio: empty or truncated bytes, no capture pattern, a
// bad checksum, a setup packet in place of comments, a missing or zero rate, zero channels, and a
// cut-off file.
TEST(OggReader, StructuralFaultsGiveSix) {
  std::string badCrc = OggFile(VorbisIdentification(), VorbisComments({"a=b"}), 1);
  // Flipping the low bit of byte 40 changes the page content without updating its stored checksum.
  badCrc[40] ^= 1;
  std::string setup = std::string("\x05vorbis") + "setup";
  const std::string cases[] = {
      "",
      "OggS",
      std::string(5000, '\xFF'),
      badCrc,
      OggPage(VorbisIdentification()) + OggPage(setup),
      OggPage(VorbisComments({})) + OggPage(VorbisComments({})) + OggPage("a", 1),  // no sampling rate
      OggFile(VorbisIdentification(0), VorbisComments({}), 1),                     // rate 0
      OggFile(VorbisIdentification(44100, 1, 0), VorbisComments({}), 1),           // no channels
      OggFile(VorbisIdentification(), VorbisComments({}, -1) + "", 1).substr(0, 100),
  };
  // The input size in the message tells which case failed.
  for (const std::string& bytes : cases) {
    EXPECT_EQ(ReadBytes(bytes).result, kAudioNotAudio) << bytes.size();
  }
}

// The comment count is bounded by the packet: an oversized positive count keeps what was read, a
// negative one is malformed, and a comment length past the packet still gives kAudioOk.
TEST(OggReader, CommentCountsPastThePacketStayInside) {
  // 2^31-1 comments announced, two present: the parse stops at the packet's
  // end and keeps what it read.
  OggResult r = ReadBytes(OggFile(VorbisIdentification(), VorbisComments({"TITLE=a", "ARTIST=b"}, 0x7FFFFFFF), 5));
  ASSERT_EQ(r.result, kAudioOk);
  EXPECT_EQ(r.tags.Title, "a");
  EXPECT_EQ(r.tags.Artist, "b");
  // A negative count is malformed.
  EXPECT_EQ(ReadBytes(OggFile(VorbisIdentification(), VorbisComments({}, -2), 5)).result, kAudioNotAudio);
  // A comment length past the packet.
  std::string longComment = std::string("\x03vorbis") + LittleEndian(0) + LittleEndian(1) + LittleEndian(0x7FFFFFF0) + "TITLE=x";
  EXPECT_EQ(ReadBytes(OggFile(VorbisIdentification(), longComment, 5)).result, kAudioOk);
}

// Filler pages push the file past 200000 bytes, so the last page is outside the first window and
// must be read from a tail window; a granule of 48000 x 600 at 48000 Hz gives 600 seconds.
TEST(OggReader, TailWindowOfALargeFile) {
  // The last page lies beyond the first window; between them, filler pages.
  std::string file = OggPage(VorbisIdentification(48000)) + OggPage(VorbisComments({"TITLE=Long"}));
  while (file.size() < 200000) file += OggPage(std::string(4000, 'z'), file.size(), 2);
  file += OggPage("end", 48000 * 600, 3);
  OggResult r = ReadBytes(file);
  ASSERT_EQ(r.result, kAudioOk);
  EXPECT_EQ(r.d.Duration, 600);
}

// Member pointers choose the field to check. "TITLE" without '=' stores an empty title, and
// DESCRIPTION is not in the table, so the whole comment goes to Comment.
TEST(VorbisComment, NameTable) {
  const struct {
    const char* comment;
    std::string TAudioTagRecord::*field;
    const char* value;
  } cases[] = {
      {"title=t", &TAudioTagRecord::Title, "t"},
      {"TiTlE=t2", &TAudioTagRecord::Title, "t2"},
      {"DATE=1999", &TAudioTagRecord::Year, "1999"},
      {"CONTACT=http://x", &TAudioTagRecord::Url, "http://x"},
      {"COMMENT=c", &TAudioTagRecord::Comment, "c"},
      {"TITLE", &TAudioTagRecord::Title, ""},
      {"DESCRIPTION=d", &TAudioTagRecord::Comment, "DESCRIPTION=d"},
  };
  for (auto c : cases) {
    TAudioTagRecord tags;
    StoreVorbisComment(c.comment, &tags);
    EXPECT_EQ(tags.*(c.field), c.value) << c.comment;
  }
  TAudioTagRecord tags;
  // An embedded NUL ends the value, so only "a" is kept.
  StoreVorbisComment(std::string("ARTIST=a\0b", 10), &tags);
  EXPECT_EQ(tags.Artist, "a");
}

}  // namespace
}  // namespace qm
