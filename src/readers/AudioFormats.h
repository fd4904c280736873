// The records the audio readers fill: the tag texts of a file and the
// technical description of its stream, with the ID3v1 genre table and the
// display names of the stream codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// Tag texts of an audio file, as bytes in the system code page.
struct TAudioTagRecord {
  std::string Track;
  std::string Title;
  std::string Artist;
  std::string Album;
  std::string Year;
  std::string Comment;
  std::string Composer;
  std::string OrigArtist;
  std::string Copyright;
  std::string Url;
  std::string EncodedBy;
  std::string Genre;
  bool Exists = false;  // the tag was found (Ogg: at least one comment was read)
};

// The twelve texts of a record in their order, for the loops over all fields.
inline constexpr int kTagFieldCount = 12;
std::string& TagField(TAudioTagRecord& record, int index);
const std::string& TagField(const TAudioTagRecord& record, int index);

enum StreamFormat : uint8_t { kFormatNone = 0, kFormatMpeg = 1, kFormatOgg = 2 };

// The technical data of one stream. For Ogg, Version is the Vorbis version,
// ChannelMode the number of channels, and Layer 0.
struct TStreamDescription {
  uint16_t Duration = 0;  // play time in whole seconds
  uint64_t FileSize = 0;
  uint64_t HeaderOffset = 0;  // of the first accepted frame header (Ogg: first page)
  uint32_t Version = 0;  // 1 MPEG-1, 2 MPEG-2, 3 MPEG 2.5, 0 not valid
  uint8_t Layer = 0;     // 1, 2, 3; 0 not valid
  int32_t SampleRate = 0;  // Hz
  int32_t BitRate = 0;     // kbit/s; -1 when the first frame carries a Xing header
  uint8_t ChannelMode = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
  bool IsCopyright = false;
  bool IsOriginal = false;
  bool HasCrc = false;
  bool HasPadding = false;
  uint16_t FrameLength = 0;  // bytes (Xing streams: file size / frame count)
  std::string Name;  // file name without folder and extension
  uint8_t Format = kFormatNone;
  uint32_t XingFlags = 0;
  uint32_t XingFrames = 0;
  uint32_t XingBytes = 0;
  uint32_t XingQuality = 0;
};

// Display names of the codes: versions 0-3, layers 0-3, channel modes 0-3;
// "Unknown" (or empty for a channel mode) outside the tables.
std::string_view VersionName(uint32_t version);
std::string_view LayerName(uint8_t layer);
std::string_view ChannelModeName(uint8_t mode);

// The ID3v1 genre for a genre byte: entries 0 ("Blues") to 125 ("Dance
// Hall"); empty above 125.
std::string_view GenreName(uint8_t index);

// True for an empty text and for one of spaces only.
bool IsBlank(std::string_view text);

// The part of `location` after its last slash or backslash, without the
// extension (from the last dot on).
std::string StreamName(std::string_view location);

// Tag modes: which of the two MPEG tags the caller receives, or how they are
// combined.
enum TagMode : int {
  kTagModeId3v1 = 1,         // ID3v1 only
  kTagModeId3v2 = 2,         // ID3v2 only
  kTagModeRicher = 3,        // the whole record with more non-blank fields
  kTagModeLonger = 4,        // field by field, the longer text
  kTagModeId3v1First = 5,    // ID3v1 with blank fields filled from ID3v2
  kTagModeId3v2First = 6,    // ID3v2 with blank fields filled from ID3v1
};

// Combines the two tags of an MPEG file into *result by `mode` (3 to 6).
// Modes 5 and 6 with their primary tag absent set result->Exists false and
// leave its texts as they were.
void MergeTags(const TAudioTagRecord& id3v1, const TAudioTagRecord& id3v2, int mode,
               TAudioTagRecord* result);

}  // namespace qm
