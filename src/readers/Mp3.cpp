#include "readers/Mp3.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "readers/AudioResults.h"
#include "readers/ByteSource.h"
#include "readers/Id3Tags.h"

namespace qm {
namespace {

// Sampling rates by [version - 1][index]; index 3 is reserved.
constexpr int32_t kSampleRates[3][4] = {
    {44100, 48000, 32000, 0},  // MPEG-1
    {22050, 24000, 16000, 0},  // MPEG-2
    {11025, 12000, 8000, 0},   // MPEG 2.5
};

// Bit rates in kbit/s by [MPEG-1 or not][layer - 1][index]; index 0 (free
// format) and 15 (reserved) give 0. MPEG 2.5 uses the MPEG-2 rates.
constexpr int32_t kBitRates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
};

uint16_t Clamp16(double value) {
  return static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0));
}

uint32_t BigEndian32(const unsigned char* b) {
  return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
}

// Samples in one frame: 384 for layer I, 1152 for layer II and for layer III
// of MPEG-1, 576 for layer III of MPEG-2 and 2.5.
int SamplesPerFrame(const TStreamDescription& d) {
  if (d.Layer == 1) return 384;
  if (d.Layer == 3 && d.Version != 1) return 576;
  return 1152;
}

// The frame length in bytes of a decoded header.
uint16_t FrameLengthOf(const TStreamDescription& d) {
  if (d.SampleRate < 1) return 0;
  const int padding = d.HasPadding ? 1 : 0;
  if (d.Layer == 1) return Clamp16(4 * std::trunc(12000.0 * d.BitRate / d.SampleRate) + 4 * padding);
  const double bytesPerKbit = SamplesPerFrame(d) / 8 * 1000.0;
  return Clamp16(std::trunc(bytesPerKbit * d.BitRate / d.SampleRate) + padding);
}

// Reads 4 bytes at window position `at` as a header; false when the window
// has no 4 bytes there.
bool HeaderAt(TExtractMachine& source, int64_t at, uint32_t* header) {
  if (source.SeekWindow(at) < 0) return false;
  unsigned char bytes[4];
  uint32_t delivered = 0;
  source.ReadWindow(bytes, 4, &delivered);
  if (delivered < 4) return false;
  *header = BigEndian32(bytes);
  return true;
}

// The Xing header of the first frame, at `at` in the window: a variable bit
// rate stream's frame count gives its play time.
void ReadXing(TExtractMachine& source, int64_t at, TStreamDescription* d) {
  unsigned char tag[4];
  uint32_t delivered = 0;
  if (source.SeekWindow(at) < 0) return;
  source.ReadWindow(tag, 4, &delivered);
  if (delivered < 4 || std::memcmp(tag, "Xing", 4) != 0) return;
  d->BitRate = -1;
  unsigned char data[116] = {};
  source.ReadWindow(data, sizeof data, &delivered);  // fewer at the window's end
  const unsigned char* field = data;
  const unsigned char* end = data + delivered;
  auto next = [&](uint32_t* value) {
    if (field + 4 <= end) *value = BigEndian32(field);
    field += 4;
  };
  next(&d->XingFlags);
  if (d->XingFlags & 1) next(&d->XingFrames);
  if (d->XingFlags & 2) next(&d->XingBytes);
  if (d->XingFlags & 4) field += 100;
  if (d->XingFlags & 8) next(&d->XingQuality);
  // Without a frame count the play time and frame length stay those of the
  // first frame's bit rate.
  if (d->XingFrames == 0 || d->SampleRate < 1) return;
  d->Duration = Clamp16(std::nearbyint(double(SamplesPerFrame(*d)) / d->SampleRate * d->XingFrames));
  d->FrameLength = Clamp16(static_cast<double>(d->FileSize / d->XingFrames));
}

// Where the Xing header stands after the frame header at P.
int64_t XingOffset(const TStreamDescription& d) {
  const bool mono = d.ChannelMode == 3;
  if (d.Version == 1) return mono ? 21 : 36;
  return mono ? 13 : 21;
}

}  // namespace

bool DecodeFrameHeader(uint32_t h, TStreamDescription* d) {
  d->Version = 0;
  d->Layer = 0;
  d->SampleRate = 0;
  d->BitRate = 0;
  d->ChannelMode = 0;
  d->IsCopyright = d->IsOriginal = d->HasCrc = d->HasPadding = false;
  d->FrameLength = 0;
  if ((h & 0xFFE00000u) != 0xFFE00000u) return false;
  constexpr uint32_t kVersions[4] = {3, 0, 2, 1};
  d->Version = kVersions[(h >> 19) & 3];
  if (d->Version == 0) return false;
  d->Layer = static_cast<uint8_t>((4 - ((h >> 17) & 3)) & 3);
  d->SampleRate = kSampleRates[d->Version - 1][(h >> 10) & 3];
  d->HasCrc = ((h >> 16) & 1) == 0;
  d->IsCopyright = (h >> 3) & 1;
  d->IsOriginal = (h >> 2) & 1;
  d->ChannelMode = static_cast<uint8_t>((h >> 6) & 3);
  d->HasPadding = (h >> 9) & 1;
  if (d->Layer != 0) d->BitRate = kBitRates[d->Version == 1 ? 0 : 1][d->Layer - 1][(h >> 12) & 15];
  d->Duration = d->BitRate > 0 ? Clamp16(static_cast<double>(d->FileSize * 8 / (uint64_t(d->BitRate) * 1000))) : 0;
  d->FrameLength = FrameLengthOf(*d);
  return d->FileSize > 5 && d->Version > 0 && d->Layer > 0 && (d->BitRate == -1 || d->BitRate > 0) &&
         d->SampleRate > 0;
}

int ScanMpegStream(TExtractMachine& source, uint32_t start, TStreamDescription* d) {
  d->FileSize = source.FileSize();
  int64_t candidate = start;  // window position of the header being tried
  while (true) {
    uint32_t header = 0;
    if (!HeaderAt(source, candidate, &header)) return kAudioNotAudio;
    // Slide a 4-byte window over the data until a header decodes.
    while (!DecodeFrameHeader(header, d)) {
      unsigned char next = 0;
      uint32_t delivered = 0;
      source.ReadWindow(&next, 1, &delivered);
      if (delivered == 0) return kAudioNotAudio;
      header = header << 8 | next;
    }
    candidate = int64_t{source.Cursor()} - 4;
    const uint64_t offset = source.WindowStart() + candidate;
    d->HeaderOffset = offset;
    const int64_t rest = int64_t(d->FileSize) - int64_t(offset) - d->FrameLength + (d->HasCrc ? 2 : 0);
    uint32_t second = 0;
    if (rest > 0 && HeaderAt(source, candidate + d->FrameLength, &second) && DecodeFrameHeader(second, d)) {
      return kAudioOk;
    }
    ++candidate;
  }
}

int ReadMp3Source(TExtractMachine& source, std::string_view location, int mode,
                  TStreamDescription* d, TAudioTagRecord* tags) {
  if (mode < kTagModeId3v1 || mode > kTagModeId3v2First) return kAudioNoWindow;
  TStreamDescription found;
  if (const int scanned = ScanMpegStream(source, 0, &found); scanned != kAudioOk) return scanned;
  ReadXing(source, int64_t(found.HeaderOffset - source.WindowStart()) + XingOffset(found), &found);
  found.Format = kFormatMpeg;
  found.Name = StreamName(location);

  TAudioTagRecord scratch1, scratch2;
  TAudioTagRecord* id3v1 = mode == kTagModeId3v1 ? tags : &scratch1;
  TAudioTagRecord* id3v2 = mode == kTagModeId3v2 ? tags : &scratch2;
  if (!id3v2->Exists) {
    if (const int result = ReadId3v2(source, id3v2); result != kAudioOk) return result;
  }
  if (!id3v1->Exists) {
    if (const int result = ReadId3v1(source, id3v1); result != kAudioOk) return result;
  }
  if (mode >= kTagModeRicher) MergeTags(scratch1, scratch2, mode, tags);
  *d = found;
  return kAudioOk;
}

int ReadMp3Info(const std::string& location, const std::string& user,
                const std::string& password, int mode, TStreamDescription* d,
                TAudioTagRecord* tags, Env& env) {
  if (mode < kTagModeId3v1 || mode > kTagModeId3v2First) return kAudioNoWindow;
  std::unique_ptr<TExtractMachine> source;
  const int opened = OpenByteSource(location, user, password, &source, env);
  if (opened != kAudioOk) return opened;
  return ReadMp3Source(*source, location, mode, d, tags);
}

}  // namespace qm
