#include "readers/Id3Tags.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Unicode.h"
#include "readers/AudioResults.h"

namespace qm {
namespace {

constexpr uint32_t kId3v2HeaderSize = 10;
constexpr uint32_t kId3v1Size = 128;

enum TextEncoding : uint8_t { kLatin1 = 0, kUtf16Bom = 1, kUtf16BE = 2, kUtf8 = 3 };

struct FrameRule {
  std::string_view id;
  std::string TAudioTagRecord::*field;
  size_t start;  // where an ISO-8859-1 text begins in the content
};

constexpr std::array<FrameRule, 13> kFrames = {{
    {"TIT2", &TAudioTagRecord::Title, 1},      {"TPE1", &TAudioTagRecord::Artist, 1},
    {"TALB", &TAudioTagRecord::Album, 1},      {"TYER", &TAudioTagRecord::Year, 1},
    {"TDRC", &TAudioTagRecord::Year, 1},       {"COMM", &TAudioTagRecord::Comment, 5},
    {"TRCK", &TAudioTagRecord::Track, 1},      {"TCON", &TAudioTagRecord::Genre, 1},
    {"TCOM", &TAudioTagRecord::Composer, 1},   {"TOPE", &TAudioTagRecord::OrigArtist, 1},
    {"TCOP", &TAudioTagRecord::Copyright, 1},  {"WXXX", &TAudioTagRecord::Url, 2},
    {"TENC", &TAudioTagRecord::EncodedBy, 1},
}};

const FrameRule* FindFrame(std::string_view id) {
  for (const FrameRule& rule : kFrames) {
    if (rule.id == id) return &rule;
  }
  return nullptr;
}

// b3 | b2 << 7 | b1 << 14 | b0 << 21, the bytes combined unmasked.
uint32_t Synchsafe(const unsigned char* b) {
  return uint32_t{b[3]} | uint32_t{b[2]} << 7 | uint32_t{b[1]} << 14 | uint32_t{b[0]} << 21;
}

// The bytes up to the first zero byte.
std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

// The length of a text in `encoding` up to its terminator (a zero unit), and
// the length with the terminator, from the start of `text`.
size_t EncodedLength(std::string_view text, uint8_t encoding, size_t* withTerminator) {
  const bool wide = encoding == kUtf16Bom || encoding == kUtf16BE;
  if (!wide) {
    const size_t end = std::min(text.find('\0'), text.size());
    *withTerminator = std::min(end + 1, text.size());
    return end;
  }
  size_t i = 0;
  while (i + 1 < text.size() && (text[i] != '\0' || text[i + 1] != '\0')) i += 2;
  const size_t end = std::min(i, text.size());
  *withTerminator = std::min(end + 2, text.size());
  return end;
}

// Decodes one text of the given encoding (without terminator) to the
// system code page.
std::string DecodeText(std::string_view text, uint8_t encoding) {
  if (encoding == kUtf8) return WideToSystem(UTF8ToWide(text));
  bool bigEndian = encoding == kUtf16BE;
  if (encoding == kUtf16Bom && text.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(text[0]);
    const auto b1 = static_cast<unsigned char>(text[1]);
    if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE)) {
      bigEndian = b0 == 0xFE;
      text.remove_prefix(2);
    }
  }
  WideString wide;
  wide.reserve(text.size() / 2);
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const auto hi = static_cast<unsigned char>(text[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(text[bigEndian ? i + 1 : i]);
    wide.push_back(static_cast<char16_t>(hi << 8 | lo));
  }
  return WideToSystem(wide);
}

// Passes the encoded description that opens a "COMM" (after its language)
// or "WXXX" content.
std::string_view SkipDescription(std::string_view text, uint8_t encoding) {
  size_t withTerminator = 0;
  EncodedLength(text, encoding, &withTerminator);
  return text.substr(withTerminator);
}

// Copies a frame's content out of the window: at most `size` bytes and never
// past the window's end.
std::string ReadFrameContent(TExtractMachine& source, uint32_t size) {
  const uint32_t left = source.WindowLength() - source.Cursor();
  std::string content(std::min(size, left), '\0');
  uint32_t delivered = 0;
  source.ReadWindow(content.data(), static_cast<uint32_t>(content.size()), &delivered);
  content.resize(delivered);
  return content;
}

// The frame walk: frames up to the tag's end `tagEnd`, stopping at the end
// of the window. An unknown identifier moves on by one byte.
void WalkFrames(TExtractMachine& source, uint64_t tagEnd, TAudioTagRecord* record) {
  while (tagEnd >= source.Cursor()) {
    char id[4];
    uint32_t delivered = 0;
    source.ReadWindow(id, 4, &delivered);
    if (delivered < 4) return;
    const FrameRule* rule = FindFrame(std::string_view(id, 4));
    if (rule == nullptr) {
      source.SeekWindow(source.Cursor() - 3);
      continue;
    }
    unsigned char header[6];
    source.ReadWindow(header, 6, &delivered);
    if (delivered < 6) return;
    const uint32_t size = Synchsafe(header);
    const uint32_t left = source.WindowLength() - source.Cursor();
    const std::string content = ReadFrameContent(source, size);
    Id3v2FrameText(rule->id, content, &(record->*(rule->field)));
    if (size > left) return;  // the frame runs past the window: nothing follows in it
  }
}

}  // namespace

bool Id3v2FrameText(std::string_view frameId, std::string_view content, std::string* text) {
  if (content.empty() || static_cast<uint8_t>(content[0]) > kUtf8) return false;
  const auto encoding = static_cast<uint8_t>(content[0]);
  const FrameRule* rule = FindFrame(frameId);
  const size_t start = rule != nullptr ? rule->start : 1;
  if (encoding == kLatin1) {
    *text = content.size() > start ? std::string(UpToZero(content.substr(start))) : std::string();
    return true;
  }
  std::string_view encoded = content.substr(1);
  if (frameId == "COMM") {
    encoded = SkipDescription(encoded.substr(std::min<size_t>(3, encoded.size())), encoding);
  }
  if (frameId == "WXXX") {
    *text = std::string(UpToZero(SkipDescription(encoded, encoding)));
    return true;
  }
  size_t withTerminator = 0;
  *text = DecodeText(encoded.substr(0, EncodedLength(encoded, encoding, &withTerminator)), encoding);
  return true;
}

int ReadId3v2(TExtractMachine& source, TAudioTagRecord* record) {
  unsigned char header[kId3v2HeaderSize];
  uint32_t delivered = 0;
  source.SeekWindow(0);
  source.ReadWindow(header, kId3v2HeaderSize, &delivered);
  if (delivered < kId3v2HeaderSize) return kAudioNotAudio;
  const bool present = std::memcmp(header, "ID3", 3) == 0 && header[3] != 0xFF && header[4] != 0xFF &&
                       (header[5] & 0x0F) == 0 && header[6] < 0x80 && header[7] < 0x80 &&
                       header[8] < 0x80 && header[9] < 0x80;
  if (!present) {
    record->Exists = false;
    return kAudioOk;
  }
  const uint64_t tagEnd = uint64_t{Synchsafe(header + 6)} + kId3v2HeaderSize;
  bool framesInWindow = true;
  if (header[5] & 0x40) {
    unsigned char extended[6];
    source.ReadWindow(extended, 6, &delivered);
    const uint32_t size = delivered == 6 ? Synchsafe(extended) : 0;
    if (size < 6) return kAudioNotAudio;
    // A header larger than the window leaves no frame to read in it.
    framesInWindow = source.SeekWindow(int64_t{kId3v2HeaderSize} + size) >= 0;
  }
  if (framesInWindow) WalkFrames(source, tagEnd, record);
  record->Exists = true;
  return kAudioOk;
}

int ReadId3v1(TExtractMachine& source, TAudioTagRecord* record) {
  record->Exists = false;
  if (source.FileSize() < kId3v1Size) return kAudioOk;
  const int loaded = source.LoadWindow(source.FileSize() - kId3v1Size, kId3v1Size);
  if (loaded != kAudioOk) return loaded;
  char tag[kId3v1Size];
  uint32_t delivered = 0;
  source.ReadWindow(tag, kId3v1Size, &delivered);
  if (delivered < kId3v1Size || std::memcmp(tag, "TAG", 3) != 0) return kAudioOk;
  const std::string_view bytes(tag, kId3v1Size);
  auto field = [&](size_t offset, size_t width) { return std::string(UpToZero(bytes.substr(offset, width))); };
  record->Title = field(3, 30);
  record->Artist = field(33, 30);
  record->Album = field(63, 30);
  record->Year = field(93, 4);
  record->Comment = field(97, 30);
  const auto track = static_cast<unsigned char>(tag[126]);
  record->Track = record->Comment.size() < 29 && track != 0 ? std::to_string(track) : std::string();
  record->Genre = std::string(GenreName(static_cast<unsigned char>(tag[127])));
  record->Exists = true;
  return kAudioOk;
}

}  // namespace qm
