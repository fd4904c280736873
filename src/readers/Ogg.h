// Ogg Vorbis files: the stream description from the identification header
// and the last page's granule position, the tags from the comment header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "readers/AudioFormats.h"
#include "readers/ExtractMachine.h"

namespace qm {

// The Ogg page checksum (CRC-32, polynomial 0x04C11DB7, initial value 0,
// not reflected, no final inversion) of `bytes`.
uint32_t OggChecksum(std::string_view bytes);

// Stores one Vorbis comment ("NAME=value") in the tag field its name
// selects, compared without regard to case; an unknown name puts the whole
// comment in Comment. A value ends at its first zero byte and is converted
// from UTF-8 to the system code page.
void StoreVorbisComment(std::string_view comment, TAudioTagRecord* tags);

// Reads an Ogg Vorbis file: the first two pages (searched from `start` in
// the first window) must carry the identification and comment headers with
// valid checksums; the last page, in a tail window of at most 65,563 bytes,
// gives the play time. Returns 0, 6 (not a readable Ogg Vorbis stream) or a
// byte source result; *d and *tags are filled only on success. A local file
// is read through `env`.
int ReadOggInfo(const std::string& location, const std::string& user,
                const std::string& password, uint32_t start, TStreamDescription* d,
                TAudioTagRecord* tags, Env& env);

// The same on an open source with its first window loaded; `location` gives
// the stream's Name.
int ReadOggSource(TExtractMachine& source, std::string_view location, uint32_t start,
                  TStreamDescription* d, TAudioTagRecord* tags);

}  // namespace qm
