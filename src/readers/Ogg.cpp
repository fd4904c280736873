#include "readers/Ogg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/Ascii.h"
#include "platform/CodePage.h"
#include "platform/Unicode.h"
#include "readers/AudioResults.h"
#include "readers/ByteSource.h"

namespace qm {
namespace {

constexpr uint32_t kPageHeaderSize = 27;
constexpr uint32_t kTailWindowSize = 65563;  // the largest possible page, plus its search
constexpr std::string_view kCapture = "OggS";

struct CommentRule {
  std::string_view name;
  std::string TAudioTagRecord::*field;
};

constexpr std::array<CommentRule, 10> kComments = {{
    {"TITLE", &TAudioTagRecord::Title},
    {"ALBUM", &TAudioTagRecord::Album},
    {"TRACKNUMBER", &TAudioTagRecord::Track},
    {"ARTIST", &TAudioTagRecord::Artist},
    {"PERFORMER", &TAudioTagRecord::OrigArtist},
    {"COPYRIGHT", &TAudioTagRecord::Copyright},
    {"GENRE", &TAudioTagRecord::Genre},
    {"DATE", &TAudioTagRecord::Year},
    {"CONTACT", &TAudioTagRecord::Url},
    {"COMMENT", &TAudioTagRecord::Comment},
}};

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i << 24;
    for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
    table[i] = r;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t Little32(std::string_view b, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(b[at + i]);
  return value;
}

uint64_t Little64(std::string_view b, size_t at) {
  return uint64_t{Little32(b, at + 4)} << 32 | Little32(b, at);
}

// A comment text up to its first zero byte. Vorbis comments are UTF-8; the
// tag texts are in the system code page.
std::string CommentText(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  return SystemCodePageIsUTF8() ? std::string(text) : WideToSystem(UTF8ToWide(text));
}

// Reads exactly `count` bytes from the window; false when fewer are left.
bool ReadExact(TExtractMachine& source, char* to, uint32_t count) {
  uint32_t delivered = 0;
  source.ReadWindow(to, count, &delivered);
  return delivered == count;
}

// Slides forward one byte at a time until "OggS" has been read.
bool FindCapture(TExtractMachine& source) {
  char last[4];
  if (!ReadExact(source, last, 4)) return false;
  while (std::string_view(last, 4) != kCapture) {
    std::memmove(last, last + 1, 3);
    if (!ReadExact(source, last + 3, 1)) return false;
  }
  return true;
}

// Reads the page whose capture pattern was just read: its checksum must
// hold. *page gets the whole page, *bodyStart where its body begins.
bool ReadPage(TExtractMachine& source, std::string* page, size_t* bodyStart) {
  page->assign(kCapture);
  page->resize(kPageHeaderSize);
  if (!ReadExact(source, page->data() + 4, kPageHeaderSize - 4)) return false;
  const auto segments = static_cast<unsigned char>((*page)[26]);
  if (segments == 0) return false;
  page->resize(kPageHeaderSize + segments);
  if (!ReadExact(source, page->data() + kPageHeaderSize, segments)) return false;
  uint32_t bodySize = 0;
  for (size_t i = kPageHeaderSize; i < page->size(); ++i) bodySize += static_cast<unsigned char>((*page)[i]);
  *bodyStart = page->size();
  page->resize(*bodyStart + bodySize);
  if (!ReadExact(source, page->data() + *bodyStart, bodySize)) return false;
  const uint32_t stored = Little32(*page, 22);
  std::memset(page->data() + 22, 0, 4);
  return OggChecksum(*page) == stored;
}

// The identification header: sampling rate, channels, nominal bit rate.
bool ParseIdentification(std::string_view packet, TStreamDescription* d) {
  if (packet.size() < 30) return false;
  const uint32_t version = Little32(packet, 7);
  const auto channels = static_cast<uint8_t>(packet[11]);
  const auto rate = static_cast<int32_t>(Little32(packet, 12));
  if (version != 0 || channels < 1 || rate < 1 || packet[29] != 1) return false;
  d->Version = version;
  d->ChannelMode = channels;
  d->SampleRate = rate;
  d->BitRate = static_cast<int32_t>(std::nearbyint(Little32(packet, 20) / 1000.0));
  d->HasCrc = true;
  d->Duration = 0;
  d->Layer = 0;
  d->IsCopyright = d->IsOriginal = d->HasPadding = false;
  d->FrameLength = 0;
  return true;
}

// The comment header. Lengths are checked against the packet: a header cut
// short (its packet goes on in the next page) keeps the comments read so far.
bool ParseComments(std::string_view packet, TAudioTagRecord* tags) {
  *tags = TAudioTagRecord{};
  size_t at = 7;
  if (packet.size() < at + 4) return false;
  const auto vendor = static_cast<int32_t>(Little32(packet, at));
  if (vendor < 0) return false;
  at += 4 + uint64_t(vendor);
  if (packet.size() < at + 4) return true;
  const auto count = static_cast<int32_t>(Little32(packet, at));
  if (count < 0) return false;
  at += 4;
  tags->Exists = count > 0;
  for (int32_t i = 0; i < count; ++i) {
    if (packet.size() < at + 4) return true;
    const uint32_t length = Little32(packet, at);
    at += 4;
    if (packet.size() - at < length) return true;
    StoreVorbisComment(packet.substr(at, length), tags);
    at += length;
  }
  return at >= packet.size() || packet[at] == 1;
}

// One header packet: identification (type 1) or comments (type 3).
bool ParseHeaderPacket(std::string_view packet, TStreamDescription* d, TAudioTagRecord* tags,
                       bool* identified) {
  if (packet.size() < 7 || packet.substr(1, 6) != "vorbis") return false;
  if (packet[0] == 1) return *identified = ParseIdentification(packet, d);
  if (packet[0] == 3) return ParseComments(packet, tags);
  return false;
}

// The granule position of the last page in the tail window.
bool LastGranule(TExtractMachine& source, uint64_t* granule) {
  const uint32_t length = source.WindowLength();
  if (length < 4) return false;
  char bytes[4];
  for (int64_t q = length - 4; q >= 0; --q) {
    source.SeekWindow(q);
    if (!ReadExact(source, bytes, 4)) return false;
    if (std::string_view(bytes, 4) != kCapture) continue;
    char header[kPageHeaderSize - 4];
    if (!ReadExact(source, header, sizeof header)) return false;
    *granule = Little64(std::string_view(header, sizeof header), 2);
    return true;
  }
  return false;
}

}  // namespace

uint32_t OggChecksum(std::string_view bytes) {
  uint32_t crc = 0;
  for (char c : bytes) crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ static_cast<unsigned char>(c)) & 0xFF];
  return crc;
}

void StoreVorbisComment(std::string_view comment, TAudioTagRecord* tags) {
  for (const CommentRule& rule : kComments) {
    if (comment.size() < rule.name.size() || !EqualsIgnoringAsciiCase(comment.substr(0, rule.name.size()), rule.name)) {
      continue;
    }
    const size_t valueStart = std::min(rule.name.size() + 1, comment.size());
    tags->*(rule.field) = CommentText(comment.substr(valueStart));
    return;
  }
  tags->Comment = CommentText(comment);
}

int ReadOggSource(TExtractMachine& source, std::string_view location, uint32_t start,
                  TStreamDescription* d, TAudioTagRecord* tags) {
  TStreamDescription found;
  TAudioTagRecord comments;
  bool identified = false;
  if (source.SeekWindow(start) < 0) return kAudioNotAudio;
  for (int pageIndex = 0; pageIndex < 2; ++pageIndex) {
    if (!FindCapture(source)) return kAudioNotAudio;
    if (pageIndex == 0) found.HeaderOffset = source.WindowStart() + source.Cursor() - 4;
    std::string page;
    size_t bodyStart = 0;
    if (!ReadPage(source, &page, &bodyStart)) return kAudioNotAudio;
    if (!ParseHeaderPacket(std::string_view(page).substr(bodyStart), &found, &comments, &identified)) {
      return kAudioNotAudio;
    }
  }
  // Two comment headers give no sampling rate to time the stream by.
  if (!identified) return kAudioNotAudio;

  const uint64_t size = source.FileSize();
  if (size == 0) return kAudioNotAudio;  // a server that did not tell the size
  const uint64_t tailStart = size < kTailWindowSize ? 0 : size - kTailWindowSize;
  const int loaded = source.LoadWindow(tailStart, static_cast<uint32_t>(size - tailStart));
  if (loaded != kAudioOk) return loaded;
  uint64_t granule = 0;
  if (!LastGranule(source, &granule)) return kAudioNotAudio;

  found.FileSize = size;
  found.Name = StreamName(location);
  found.Format = kFormatOgg;
  // A granule position of -1 (no packet ends on the page) counts as none.
  const double seconds = static_cast<int64_t>(granule) < 0 ? 0.0 : double(granule) / found.SampleRate;
  found.Duration = static_cast<uint16_t>(std::clamp(std::nearbyint(seconds), 0.0, 65535.0));
  *d = found;
  *tags = comments;
  return kAudioOk;
}

int ReadOggInfo(const std::string& location, const std::string& user,
                const std::string& password, uint32_t start, TStreamDescription* d,
                TAudioTagRecord* tags, Env& env) {
  std::unique_ptr<TExtractMachine> source;
  const int opened = OpenByteSource(location, user, password, &source, env);
  if (opened != kAudioOk) return opened;
  return ReadOggSource(*source, location, start, d, tags);
}

}  // namespace qm
