// ID3 tags of MPEG audio files: the ID3v2 tag at the start of the file and
// the ID3v1 tag in its last 128 bytes.
#pragma once

#include <string>
#include <string_view>

#include "readers/AudioFormats.h"
#include "readers/ExtractMachine.h"

namespace qm {

// Reads the ID3v2 tag at the start of the first window (which must be the
// current window) into *record. Returns 0, also when there is no tag
// (record->Exists false), or 6 when fewer than 10 bytes exist or the extended
// header is malformed. Only frames inside the window are read.
int ReadId3v2(TExtractMachine& source, TAudioTagRecord* record);

// Loads the last 128 bytes of the file and reads an ID3v1 tag from them.
// Returns 0 (record->Exists says whether a tag was found; a file shorter than
// 128 bytes has none) or the load's result.
int ReadId3v1(TExtractMachine& source, TAudioTagRecord* record);

// The text of one ID3v2 frame's content (encoding byte first). `start` is
// where the text begins for a text in ISO-8859-1 (byte 1 of a text frame, 5
// of "COMM", 2 of "WXXX"): such texts are taken as bytes, up to the first zero
// byte. Texts in UTF-16 (with byte order mark, or big-endian) or UTF-8 are
// decoded, after the language and the description of "COMM" and the
// description of "WXXX" (whose address is always ISO-8859-1), and converted
// to the system code page. The first value of a list ends the text. False,
// and *text unchanged, for an empty content or an unknown encoding byte.
bool Id3v2FrameText(std::string_view frameId, std::string_view content, std::string* text);

}  // namespace qm
