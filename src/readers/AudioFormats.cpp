/*
 * Maps stream codes and ID3v1 genre bytes to display names, reads and writes a tag record's twelve
 * texts by index, and combines an MPEG file's two tag records. MergeTags chooses by mode. Modes 5
 * and 6 fill one record's blank fields from the other. When both tags exist, modes 3 and 4 take
 * the richer record or the longer texts. When only one tag exists, that record is copied. The
 * merge loops walk the fields in TagField's index order, which ends with Genre.
 */
#include "readers/AudioFormats.h"

#include <array>

namespace qm {
namespace {

// The ID3v1 genres with the first extension, spelled as published, except
// entry 92.
constexpr std::array<std::string_view, 126> kGenres = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz",
    "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno",
    "Industrial", "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno",
    "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental",
    "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "AlternRock", "Bass", "Soul",
    "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic",
    "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream",
    "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk",
    "Jungle", "Native American", "Cabaret", "New Wave", "Psychadelic", "Rave", "Showtunes",
    "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical",
    "Rock & Roll", "Hard Rock", "Folk", "Folk-Rock", "National Folk", "Swing", "Fast Fusion",
    "Bebob", "Latin", "Revival", "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock",
    "Progessive Rock", "Psychedelic Rock", "Symphonic Rock", "Slow Rock", "Big Band", "Chorus",
    "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera", "Chamber Music",
    "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam", "Club",
    "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet",
    "Punk Rock", "Drum Solo", "A capella", "Euro-House", "Dance Hall"};

// Indexed by the raw code, with entry 0 for the invalid code: VersionName(2) gives "2.0" and
// LayerName(3) gives "III".
constexpr std::array<std::string_view, 4> kVersions = {"Unknown", "1.0", "2.0", "2.5"};
constexpr std::array<std::string_view, 4> kLayers = {"Unknown", "I", "II", "III"};
constexpr std::array<std::string_view, 4> kChannelModes = {"Stereo", "Joint-Stereo",
                                                           "Dual-Channel", "Single-Channel"};

// Counts the fields, Genre included, that hold anything but spaces, so the result runs from 0 to
// 12.
int NonBlankCount(const TAudioTagRecord& record) {
  int count = 0;
  for (int i = 0; i < kTagFieldCount; ++i) count += IsBlank(TagField(record, i)) ? 0 : 1;
  return count;
}

// Sums raw byte lengths, so blanks count too: a Title of three spaces adds 3.
size_t TotalLength(const TAudioTagRecord& record) {
  size_t total = 0;
  for (int i = 0; i < kTagFieldCount; ++i) total += TagField(record, i).size();
  return total;
}

// Mode 3: the whole record with more non-blank fields, then the one with
// more text; ID3v2 on a tie.
void MergeRicher(const TAudioTagRecord& v1, const TAudioTagRecord& v2, TAudioTagRecord* result) {
  const int count1 = NonBlankCount(v1);
  const int count2 = NonBlankCount(v2);
  // Example: v1 with Title, Artist and Year (3) against v2 with Title and Artist (2) gives all of
  // v1, even when v2's texts are longer. On equal counts, v1 wins only when its texts are strictly
  // longer in total, so a full tie gives v2.
  if (count1 != count2) {
    *result = count1 > count2 ? v1 : v2;
  } else {
    *result = TotalLength(v1) > TotalLength(v2) ? v1 : v2;
  }
}

// Mode 4: each text from the tag where it is not blank, the longer of two
// (ID3v1 on equal lengths); the genre from ID3v2 unless it is blank there.
void MergeLonger(const TAudioTagRecord& v1, const TAudioTagRecord& v2, TAudioTagRecord* result) {
  // Genre is the last index, so the loop covers the eleven other texts and the genre gets its own
  // rule below.
  constexpr int kGenreIndex = kTagFieldCount - 1;
  for (int i = 0; i < kGenreIndex; ++i) {
    const std::string& a = TagField(v1, i);
    const std::string& b = TagField(v2, i);
    // When both are blank, v2's blank text is taken.
    if (IsBlank(a)) {
      TagField(*result, i) = b;
    } else if (IsBlank(b)) {
      TagField(*result, i) = a;
    } else {
      // Example: "Abc" and "Abcd" give v2's "Abcd"; "Abc" and "Xyz" give v1's "Abc".
      TagField(*result, i) = b.size() > a.size() ? b : a;
    }
  }
  result->Genre = IsBlank(v2.Genre) ? v1.Genre : v2.Genre;
  // Every text is written, so none of *result's earlier contents remains.
  result->Exists = true;
}

// Modes 5 and 6: the primary record with its blank fields from the other.
void MergeFilled(const TAudioTagRecord& primary, const TAudioTagRecord& secondary,
                 TAudioTagRecord* result) {
  // The texts in *result are left as the caller had them.
  if (!primary.Exists) {
    result->Exists = false;
    return;
  }
  if (!secondary.Exists) {
    *result = primary;
    return;
  }
  // A blank primary text takes the secondary's, even when that one is blank too.
  for (int i = 0; i < kTagFieldCount; ++i) {
    const std::string& own = TagField(primary, i);
    TagField(*result, i) = IsBlank(own) ? TagField(secondary, i) : own;
  }
  result->Exists = primary.Exists;
}

}  // namespace

// The twelve texts in their order.
constexpr std::string TAudioTagRecord::*kTagFields[kTagFieldCount] = {
    &TAudioTagRecord::Track,     &TAudioTagRecord::Title,     &TAudioTagRecord::Artist,
    &TAudioTagRecord::Album,     &TAudioTagRecord::Year,      &TAudioTagRecord::Comment,
    &TAudioTagRecord::Composer,  &TAudioTagRecord::OrigArtist, &TAudioTagRecord::Copyright,
    &TAudioTagRecord::Url,       &TAudioTagRecord::EncodedBy, &TAudioTagRecord::Genre};

// index must be 0 to 11 in the kTagFields order, Track first and Genre last.
std::string& TagField(TAudioTagRecord& record, int index) { return record.*kTagFields[index]; }

const std::string& TagField(const TAudioTagRecord& record, int index) {
  return record.*kTagFields[index];
}

// Codes of 4 or above fall outside the tables: VersionName(7) and LayerName(9) give "Unknown", and
// ChannelModeName(4) gives an empty view.
std::string_view VersionName(uint32_t version) { return version < 4 ? kVersions[version] : "Unknown"; }
std::string_view LayerName(uint8_t layer) { return layer < 4 ? kLayers[layer] : "Unknown"; }
std::string_view ChannelModeName(uint8_t mode) { return mode < 4 ? kChannelModes[mode] : ""; }

// The table has 126 entries, so bytes 0 to 125 name a genre, and 126 to 255 give empty.
std::string_view GenreName(uint8_t index) { return index < kGenres.size() ? kGenres[index] : ""; }

// An empty text has no non-space, so it counts as blank; a tab is not a space, so a text with a
// tab is not blank.
bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Example: "C:\music\live.set.mp3" becomes "live.set". A dot in a folder name is cut off with the
// folder first, and ".mp3" becomes empty.
std::string StreamName(std::string_view location) {
  const size_t separator = location.find_last_of("/\\");
  std::string_view name = separator == std::string_view::npos ? location : location.substr(separator + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

void MergeTags(const TAudioTagRecord& v1, const TAudioTagRecord& v2, int mode,
               TAudioTagRecord* result) {
  // Modes 5 and 6 handle absent tags themselves.
  if (mode == kTagModeId3v1First) return MergeFilled(v1, v2, result);
  if (mode == kTagModeId3v2First) return MergeFilled(v2, v1, result);
  // With both tags present, only modes 3 and 4 write *result; any other mode leaves it untouched.
  if (v1.Exists && v2.Exists) {
    if (mode == kTagModeRicher) MergeRicher(v1, v2, result);
    if (mode == kTagModeLonger) MergeLonger(v1, v2, result);
    return;
  }
  // With one tag, that one is copied. With none, mode 3 copies v1 (Exists false, texts as they
  // are), and other modes only clear Exists.
  if (v2.Exists) {
    *result = v2;
  } else if (v1.Exists || mode == kTagModeRicher) {
    *result = v1;
  } else {
    result->Exists = false;
  }
}

}  // namespace qm
