// The MPEG reader on bytes built in code: frame headers, the stream scan,
// the Xing header, ID3v2 and ID3v1, the tag modes.
#include <gtest/gtest.h>

#include "AudioBuilders.h"
#include "platform/Env.h"
#include "readers/AudioResults.h"
#include "readers/Id3Tags.h"
#include "readers/Mp3.h"

namespace qm {
namespace {

using namespace test;

struct Mp3Result {
  int result;
  TStreamDescription d;
  TAudioTagRecord tags;
};

Mp3Result ReadBytes(std::string bytes, int mode = kTagModeId3v2First) {
  TExtractMachine source;
  Mp3Result r{source.Open(NewMemoryFile(std::move(bytes))), {}, {}};
  if (r.result == kAudioOk) r.result = ReadMp3Source(source, "/music/a-track.mp3", mode, &r.d, &r.tags);
  return r;
}

TEST(FrameHeader, DecodesTheStandardTables) {
  struct Case {
    uint32_t header;
    uint32_t version;
    uint8_t layer;
    int32_t rate, bitRate;
    uint16_t frameLength;
    uint8_t channels;
    bool crc;
  } cases[] = {
      {0xFFFB9000, 1, 3, 44100, 128, 417, 0, false},  // MPEG-1 L3
      {0xFFFB9200, 1, 3, 44100, 128, 418, 0, false},  // padding
      {0xFFFA94C4, 1, 3, 48000, 128, 384, 3, true},   // CRC, 48 kHz, mono
      {0xFFFDA000, 1, 2, 44100, 192, 626, 0, false},  // MPEG-1 L2
      {0xFFFF1000, 1, 1, 44100, 32, 32, 0, false},    // MPEG-1 L1: 4 x 8
      {0xFFF35000, 2, 3, 22050, 40, 130, 0, false},   // MPEG-2 L3: 576 samples a frame
      {0xFFE38000, 3, 3, 11025, 64, 417, 0, false},   // MPEG 2.5 L3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.header);
    TStreamDescription d;
    d.FileSize = 4000000;
    EXPECT_TRUE(DecodeFrameHeader(c.header, &d));
    EXPECT_EQ(d.Version, c.version);
    EXPECT_EQ(d.Layer, c.layer);
    EXPECT_EQ(d.SampleRate, c.rate);
    EXPECT_EQ(d.BitRate, c.bitRate);
    EXPECT_EQ(d.FrameLength, c.frameLength);
    EXPECT_EQ(d.ChannelMode, c.channels);
    EXPECT_EQ(d.HasCrc, c.crc);
  }
}

TEST(FrameHeader, RejectsReservedAndFreeFormatValues) {
  const uint32_t invalid[] = {
      0x00000000, 0xFFC00000,  // no sync
      0xFFEB9000,              // version bits 01
      0xFFF99000,              // layer bits 00
      0xFFFB0000,              // free format
      0xFFFBF000,              // bit-rate index 15
      0xFFFB9C00,              // sampling index 3
  };
  for (uint32_t header : invalid) {
    TStreamDescription d;
    d.FileSize = 4000000;
    EXPECT_FALSE(DecodeFrameHeader(header, &d)) << std::hex << header;
  }
  TStreamDescription tiny;
  tiny.FileSize = 5;
  EXPECT_FALSE(DecodeFrameHeader(kMpeg1Layer3Header, &tiny));
}

TEST(FrameHeader, DurationFromTheFileSize) {
  TStreamDescription d;
  d.FileSize = 4000000;
  DecodeFrameHeader(kMpeg1Layer3Header, &d);
  EXPECT_EQ(d.Duration, 250);
  // Files past 512 MiB keep their play time (no 32-bit wrap of size x 8).
  d.FileSize = 1000000000;
  DecodeFrameHeader(kMpeg1Layer3Header, &d);
  EXPECT_EQ(d.Duration, 62500);
}

TEST(StreamScan, NeedsTwoHeadersOneFrameApart) {
  // A lone header-like word in junk, then a real stream at 1000.
  std::string bytes = std::string(100, '\0') + BigEndian(kMpeg1Layer3Header) + std::string(896, 'x');
  bytes += MpegFrames(3);
  Mp3Result r = ReadBytes(bytes);
  ASSERT_EQ(r.result, kAudioOk);
  EXPECT_EQ(r.d.HeaderOffset, 1000u);
  EXPECT_EQ(r.d.Format, kFormatMpeg);
  EXPECT_EQ(r.d.Name, "a-track");
  EXPECT_EQ(r.d.BitRate, 128);

  EXPECT_EQ(ReadBytes(BigEndian(kMpeg1Layer3Header) + std::string(2000, '\0')).result, kAudioNotAudio);
  EXPECT_EQ(ReadBytes("abc").result, kAudioNotAudio);
  EXPECT_EQ(ReadBytes("").result, kAudioNotAudio);
}

TEST(StreamScan, SlidesThroughAnId3v2Tag) {
  const std::string tag = Id3v2(Id3Text("TIT2", "Tide"));
  Mp3Result r = ReadBytes(tag + MpegFrames(4));
  ASSERT_EQ(r.result, kAudioOk);
  EXPECT_EQ(r.d.HeaderOffset, tag.size());
  EXPECT_EQ(r.tags.Title, "Tide");
}

TEST(Xing, FrameCountGivesThePlayTime) {
  const std::string file = MpegFrames(20, XingData(1 | 2, 10000, 5000000));
  Mp3Result r = ReadBytes(file);
  ASSERT_EQ(r.result, kAudioOk);
  EXPECT_EQ(r.d.BitRate, -1);
  EXPECT_EQ(r.d.XingFlags, 3u);
  EXPECT_EQ(r.d.XingFrames, 10000u);
  EXPECT_EQ(r.d.XingBytes, 5000000u);
  EXPECT_EQ(r.d.Duration, 261);  // 1152 / 44100 x 10000 = 261.2
  EXPECT_EQ(r.d.FrameLength, file.size() / 10000);
}

TEST(Xing, WithoutAFrameCountKeepsTheHeaderValues) {
  for (const std::string& xing : {XingData(0, 0), XingData(1, 0), XingData(2, 0, 1)}) {
    Mp3Result r = ReadBytes(MpegFrames(20, xing));
    ASSERT_EQ(r.result, kAudioOk);
    EXPECT_EQ(r.d.BitRate, -1);
    EXPECT_EQ(r.d.FrameLength, kMpeg1Layer3Frame);
  }
}

TEST(Id3v2, ReadsTheFrameTable) {
  const std::string frames =
      Id3Text("TRCK", "4/12") + Id3Text("TIT2", "Title") + Id3Text("TPE1", "Artist") +
      Id3Text("TALB", "Album") + Id3Text("TYER", "1999") + Id3Text("TDRC", "2001") +
      Id3Frame("COMM", std::string("\0eng\0A comment", 14)) + Id3Text("TCON", "(13)") +
      Id3Text("TCOM", "Composer") + Id3Text("TOPE", "Orig") + Id3Text("TCOP", "(c) me") +
      Id3Frame("WXXX", std::string("\0\0http://example.org/", 21)) + Id3Text("TENC", "Enc") +
      Id3Text("tit2", "lower case is no frame");
  Mp3Result r = ReadBytes(Id3v2(frames) + MpegFrames(3), kTagModeId3v2);
  ASSERT_EQ(r.result, kAudioOk);
  const TAudioTagRecord& t = r.tags;
  EXPECT_TRUE(t.Exists);
  EXPECT_EQ(t.Track, "4/12");
  EXPECT_EQ(t.Title, "Title");
  EXPECT_EQ(t.Artist, "Artist");
  EXPECT_EQ(t.Album, "Album");
  EXPECT_EQ(t.Year, "2001");  // the later of TYER and TDRC
  EXPECT_EQ(t.Comment, "A comment");
  EXPECT_EQ(t.Genre, "(13)");  // not translated
  EXPECT_EQ(t.Composer, "Composer");
  EXPECT_EQ(t.OrigArtist, "Orig");
  EXPECT_EQ(t.Copyright, "(c) me");
  EXPECT_EQ(t.Url, "http://example.org/");
  EXPECT_EQ(t.EncodedBy, "Enc");
}

TEST(Id3v2, HeaderTestAndExtendedHeader) {
  const std::string frames = Id3Text("TIT2", "Kept");
  // A flag in the low four bits, or a size byte of 0x80 and above: no tag.
  EXPECT_FALSE(ReadBytes(Id3v2(frames, 0x01) + MpegFrames(3), kTagModeId3v2).tags.Exists);
  std::string badSize = Id3v2(frames);
  badSize[6] = char(0x80);
  EXPECT_FALSE(ReadBytes(badSize + MpegFrames(3), kTagModeId3v2).tags.Exists);
  // An extended header of 10 bytes is passed over.
  const std::string extended = Synchsafe(10) + std::string(6, '\0');
  Mp3Result r = ReadBytes(Id3v2(extended + frames, 0x40) + MpegFrames(3), kTagModeId3v2);
  ASSERT_EQ(r.result, kAudioOk);
  EXPECT_EQ(r.tags.Title, "Kept");
  // One that claims fewer than 6 bytes makes the tag malformed.
  const std::string tooSmall = Synchsafe(5) + std::string(6, '\0');
  EXPECT_EQ(ReadBytes(Id3v2(tooSmall + frames, 0x40) + MpegFrames(3)).result, kAudioNotAudio);
}

TEST(Id3v2, SizesPointingPastTheDataStayInside) {
  // A frame and a tag claiming far more than there is: the walk stops at the
  // window's end and takes only the bytes delivered.
  const std::string hugeFrame = "TIT2" + Synchsafe(0x0FFFFFFF) + std::string(2, '\0') + std::string("\0Cut", 4);
  const std::string file = Id3v2(hugeFrame, 0, 0x0FFFFFFF) + std::string(1, '\0');
  Mp3Result r = ReadBytes(MpegFrames(3) + file, kTagModeId3v2);
  ASSERT_EQ(r.result, kAudioOk);
  // The tag must be at offset 0 to count; the frames come first here.
  EXPECT_FALSE(r.tags.Exists);
  TExtractMachine source;
  source.Open(NewMemoryFile(Id3v2(hugeFrame, 0, 0x0FFFFFFF)));
  TAudioTagRecord tags;
  EXPECT_EQ(ReadId3v2(source, &tags), kAudioOk);
  EXPECT_EQ(tags.Title, std::string("Cut", 3));
}

TEST(Id3v2, EncodedTexts) {
  struct Case {
    std::string id, content, expected;
  } cases[] = {
      {"TIT2", std::string("\0Latin", 6), "Latin"},
      {"TIT2", std::string("\x01\xFF\xFEH\0\xE9\0", 7), "H\xC3\xA9"},           // UTF-16 LE with BOM
      {"TIT2", std::string("\x01\xFE\xFF\0H\0\xE9", 7), "H\xC3\xA9"},           // UTF-16 BE with BOM
      {"TIT2", std::string("\x02\0H\0\xE9\0\0\0X", 10), "H\xC3\xA9"},           // UTF-16 BE, ends at 0 0
      {"TIT2", std::string("\x03" "Caf\xC3\xA9\0second", 13), "Caf\xC3\xA9"},   // UTF-8, first value
      {"COMM", std::string("\x01" "eng\xFF\xFE\0\0\xFF\xFEO\0k\0", 14), "Ok"},   // empty description
      {"COMM", std::string("\x03" "engdesc\0Text", 13), "Text"},
      {"COMM", std::string("\0engdesc\0Text", 13), "esc"},  // encoding 0: text at the fixed byte 5
      {"WXXX", std::string("\x01\xFF\xFEx\0\0\0http://a/", 16), "http://a/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::string text = "unchanged";
    EXPECT_TRUE(Id3v2FrameText(c.id, c.content, &text));
    EXPECT_EQ(text, c.expected);
  }
  std::string text = "unchanged";
  EXPECT_FALSE(Id3v2FrameText("TIT2", std::string("\x04text", 5), &text));
  EXPECT_FALSE(Id3v2FrameText("TIT2", "", &text));
  EXPECT_EQ(text, "unchanged");
}

TEST(Id3v1, FieldsTrackAndGenre) {
  Id3v1Fields f{"Title", "Artist", "Album", "1998", std::string(28, 'c'), 7, 125};
  Mp3Result r = ReadBytes(MpegFrames(3) + Id3v1(f), kTagModeId3v1);
  ASSERT_EQ(r.result, kAudioOk);
  EXPECT_TRUE(r.tags.Exists);
  EXPECT_EQ(r.tags.Title, "Title");
  EXPECT_EQ(r.tags.Year, "1998");
  EXPECT_EQ(r.tags.Track, "7");
  EXPECT_EQ(r.tags.Genre, "Dance Hall");

  f.comment = std::string(30, 'c');  // fills the field: no track byte
  f.genre = 126;
  r = ReadBytes(MpegFrames(3) + Id3v1(f), kTagModeId3v1);
  EXPECT_EQ(r.tags.Track, "");
  EXPECT_EQ(r.tags.Genre, "");
  EXPECT_EQ(r.tags.Comment.size(), 30u);
  EXPECT_EQ(GenreName(0), "Blues");
  EXPECT_EQ(GenreName(92), "Progessive Rock");
  EXPECT_EQ(GenreName(40), "AlternRock");
}

TEST(TagModes, MergeTable) {
  TAudioTagRecord v1, v2;
  v1.Exists = v2.Exists = true;
  v1.Title = "Four";
  v2.Title = "Eleven long";
  v1.Artist = "One";
  v2.Genre = "Rock";
  v1.Genre = "Pop";
  TAudioTagRecord out;
  MergeTags(v1, v2, kTagModeLonger, &out);
  EXPECT_EQ(out.Title, "Eleven long");
  EXPECT_EQ(out.Artist, "One");
  EXPECT_EQ(out.Genre, "Rock");
  v2.Title = "    ";
  MergeTags(v1, v2, kTagModeLonger, &out);
  EXPECT_EQ(out.Title, "Four");
  v2.Title = "Same";
  MergeTags(v1, v2, kTagModeLonger, &out);
  EXPECT_EQ(out.Title, "Four");

  // Mode 3: v1 has three non-blank fields, v2 two.
  MergeTags(v1, v2, kTagModeRicher, &out);
  EXPECT_EQ(out.Artist, "One");
  EXPECT_EQ(out.Title, "Four");

  MergeTags(v1, v2, kTagModeId3v1First, &out);
  EXPECT_EQ(out.Genre, "Pop");
  v1.Genre = " ";
  MergeTags(v1, v2, kTagModeId3v1First, &out);
  EXPECT_EQ(out.Genre, "Rock");
  MergeTags(v1, v2, kTagModeId3v2First, &out);
  EXPECT_EQ(out.Artist, "One");
  EXPECT_EQ(out.Title, "Same");

  // Only the secondary tag: modes 5 and 6 give nothing.
  TAudioTagRecord none;
  TAudioTagRecord fresh;
  MergeTags(none, v2, kTagModeId3v1First, &fresh);
  EXPECT_FALSE(fresh.Exists);
  EXPECT_EQ(fresh.Title, "");
  MergeTags(v1, none, kTagModeId3v2First, &fresh);
  EXPECT_FALSE(fresh.Exists);
  MergeTags(none, v2, kTagModeRicher, &fresh);
  EXPECT_EQ(fresh.Title, "Same");
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank("   "));
  EXPECT_FALSE(IsBlank(" \t"));
}

TEST(TagModes, OutOfRangeModeAndMode5WithoutId3v1) {
  const std::string file = Id3v2(Id3Text("TIT2", "Only v2")) + MpegFrames(3);
  EXPECT_EQ(ReadBytes(file, 0).result, kAudioNoWindow);
  EXPECT_EQ(ReadBytes(file, 7).result, kAudioNoWindow);
  Mp3Result r = ReadBytes(file, kTagModeId3v1First);
  ASSERT_EQ(r.result, kAudioOk);
  EXPECT_FALSE(r.tags.Exists);
  EXPECT_EQ(r.tags.Title, "");
}

}  // namespace
}  // namespace qm
