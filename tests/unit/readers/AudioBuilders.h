// Audio file bytes built in code: MPEG frames, ID3 tags, Ogg pages and
// Vorbis headers, so a test shows exactly the bytes a case is about.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "readers/Ogg.h"

namespace qm::test {

// MPEG-1 Layer III, 128 kbit/s, 44,100 Hz, no CRC, no padding, stereo:
// frames of 417 bytes.
inline constexpr uint32_t kMpeg1Layer3Header = 0xFFFB9000;
inline constexpr uint32_t kMpeg1Layer3Frame = 417;

inline std::string BigEndian(uint32_t value) {
  return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

inline std::string LittleEndian(uint32_t value) {
  return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

inline std::string Synchsafe(uint32_t value) {
  return {char((value >> 21) & 0x7F), char((value >> 14) & 0x7F), char((value >> 7) & 0x7F),
          char(value & 0x7F)};
}

// `count` frames, each a header followed by zero bytes; `first` replaces the
// start of the first frame's data (after its header), as a Xing header does.
inline std::string MpegFrames(int count, std::string_view first = {},
                              uint32_t header = kMpeg1Layer3Header,
                              uint32_t length = kMpeg1Layer3Frame) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    std::string frame = BigEndian(header) + std::string(length - 4, '\0');
    if (i == 0) frame.replace(4, first.size(), first);
    out += frame;
  }
  return out;
}

// A Xing header as it stands in the first frame of an MPEG-1 stereo stream
// (32 bytes of side information first).
inline std::string XingData(uint32_t flags, uint32_t frames, uint32_t bytes = 0) {
  std::string out = std::string(32, '\0') + "Xing" + BigEndian(flags);
  if (flags & 1) out += BigEndian(frames);
  if (flags & 2) out += BigEndian(bytes);
  return out;
}

// A 128-byte ID3v1 tag. Texts longer than their field are cut.
struct Id3v1Fields {
  std::string title, artist, album, year, comment;
  int track = 0;
  int genre = 255;
};
inline std::string Id3v1(const Id3v1Fields& f) {
  std::string tag = "TAG" + std::string(125, '\0');
  auto put = [&](size_t at, size_t width, const std::string& text) {
    tag.replace(at, std::min(width, text.size()), text.substr(0, width));
  };
  put(3, 30, f.title);
  put(33, 30, f.artist);
  put(63, 30, f.album);
  put(93, 4, f.year);
  put(97, 30, f.comment);
  if (f.track != 0) tag[126] = char(f.track);
  tag[127] = char(f.genre);
  return tag;
}

// One ID3v2 frame with a synchsafe size and two zero flag bytes.
inline std::string Id3Frame(std::string_view id, std::string_view content) {
  return std::string(id) + Synchsafe(uint32_t(content.size())) + std::string(2, '\0') +
         std::string(content);
}
// A text frame in ISO-8859-1 (encoding byte 0).
inline std::string Id3Text(std::string_view id, std::string_view text) {
  return Id3Frame(id, std::string(1, '\0') + std::string(text));
}

// An ID3v2.3 tag around `frames`; `flags` is the header's flag byte and
// `size` overrides the size it declares.
inline std::string Id3v2(std::string_view frames, uint8_t flags = 0, int64_t size = -1) {
  return std::string("ID3\x03\x00", 5) + char(flags) +
         Synchsafe(size < 0 ? uint32_t(frames.size()) : uint32_t(size)) + std::string(frames);
}

// An Ogg page carrying one packet, with its checksum.
inline std::string OggPage(std::string_view packet, uint64_t granule = 0, uint32_t sequence = 0) {
  std::string page = std::string("OggS\0\x02", 6);
  for (int i = 0; i < 8; ++i) page += char(granule >> (8 * i));
  page += LittleEndian(0x1234) + LittleEndian(sequence) + LittleEndian(0);
  std::string lacing;
  size_t left = packet.size();
  while (left >= 255) {
    lacing += char(255);
    left -= 255;
  }
  lacing += char(left);
  page += char(lacing.size()) + lacing + std::string(packet);
  const std::string crc = LittleEndian(OggChecksum(page));
  page.replace(22, 4, crc);
  return page;
}

inline std::string VorbisIdentification(uint32_t rate = 44100, uint32_t nominal = 128000,
                                        uint8_t channels = 2) {
  return std::string("\x01vorbis") + LittleEndian(0) + char(channels) + LittleEndian(rate) +
         LittleEndian(0) + LittleEndian(nominal) + LittleEndian(0) + "\xb8\x01";
}

// A comment header. `count` -1 writes the number of comments given; another
// value is written as the count (negative ones as their 32-bit pattern).
inline std::string VorbisComments(std::initializer_list<std::string_view> comments,
                                  int64_t count = -1) {
  std::string out = std::string("\x03vorbis") + LittleEndian(4) + "test" +
                    LittleEndian(count == -1 ? uint32_t(comments.size()) : uint32_t(count));
  for (std::string_view c : comments) out += LittleEndian(uint32_t(c.size())) + std::string(c);
  return out + "\x01";
}

// A whole small Ogg Vorbis file: the two header pages and a last page.
inline std::string OggFile(std::string_view identification, std::string_view comments,
                           uint64_t lastGranule) {
  return OggPage(identification, 0, 0) + OggPage(comments, 0, 1) +
         OggPage(std::string(200, 'a'), lastGranule, 2);
}

}  // namespace qm::test
