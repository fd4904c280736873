// MPEG audio files: the stream description from the frame headers (and a
// Xing header) and the tags from ID3v2 and ID3v1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "readers/AudioFormats.h"
#include "readers/ExtractMachine.h"

namespace qm {

// Decodes one big-endian frame header into *d (whose FileSize is set) and
// says whether it describes a valid stream. Clears the header fields first;
// a header without the eleven sync bits changes nothing else.
bool DecodeFrameHeader(uint32_t header, TStreamDescription* d);

// Finds the stream in the current window from window position `start`: the
// first valid header followed, one frame length later, by another valid
// header. *d then holds the second header's decoding and HeaderOffset the
// first's file offset. Returns 0 or 6 (no such pair in the window).
int ScanMpegStream(TExtractMachine& source, uint32_t start, TStreamDescription* d);

// Reads an MPEG file: stream, then tags by `mode` (TagMode, 1 to 6).
// Returns 0, 6 (no stream, or a malformed ID3v2 tag), 11 (mode out of
// range) or a byte source result; *d and *tags are filled only on success.
// At most two windows are loaded: the first, and the last 128 bytes. A
// local file is read through `env`.
int ReadMp3Info(const std::string& location, const std::string& user,
                const std::string& password, int mode, TStreamDescription* d,
                TAudioTagRecord* tags, Env& env);

// The same on an open source (its first window loaded); `location` gives
// the stream's Name. The entry for sources other than files, such as bytes
// in memory.
int ReadMp3Source(TExtractMachine& source, std::string_view location, int mode,
                  TStreamDescription* d, TAudioTagRecord* tags);

}  // namespace qm
