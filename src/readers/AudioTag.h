// The page that stands for an audio file in the index: its stream data and
// tags written as a small HTML page.
#pragma once

#include <string>

#include "readers/AudioFormats.h"

namespace qm {

class Env;

// Reads an audio file's stream description and tags, choosing the reader by
// the extension (from the last dot of the file name, exact case): ".mp3" the
// MPEG reader with `mode`, ".ogg" the Ogg reader; any other extension tries
// the MPEG reader and, when it gives 6, the Ogg reader. Returns the reader's
// AudioResult; *d and *tags are filled only on success. A local file is
// read through `env`.
int ReadAudioInfo(const std::string& location, const std::string& user,
                  const std::string& password, int mode, TStreamDescription* d,
                  TAudioTagRecord* tags, Env& env);

// The page text for already read records of the file at `path`: a title
// from the track, artist and title tags, a description meta element and a
// body made of the description and the file's caption, one blank apart so
// that the last word of one and the first of the other stay two words. Tag
// texts are trimmed and escaped for HTML.
std::string AudioPageText(const std::string& path, const TStreamDescription& d,
                          const TAudioTagRecord& tags);

// Returns the text of an HTML page describing the audio file at `path` (the
// tags read in mode 5: ID3v1 completed from ID3v2). Cannot fail: when the
// file cannot be read as audio the page text is `path` itself, unchanged and
// without markup. The file is read through `env`.
std::string AudioFileToHtml(const std::string& path, Env& env);

}  // namespace qm
