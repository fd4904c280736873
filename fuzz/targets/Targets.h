// The fuzz targets: each takes one input of any bytes and runs it through a
// parser the way the program does. A fault shows as a crash or a sanitizer
// report; a broken invariant aborts. The libFuzzer programs in fuzz/ call
// these, and the regression test replays the kept inputs through them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm::fuzz {

// A search database file: loaded (categories and links), written again and
// read back (the links must come back as they were read), and saved over
// itself (the file is also the template frame of the save).
void DatabaseReader(std::string_view data);

// A page indexed as a folder scan indexes it (tokenizer, page meta, rating,
// address). The first byte chooses the code page (utf-8 or windows-1252),
// UTF-8 mode, the programming-language mode and the file-name caption.
void PageExtraction(std::string_view data);

// A settings file: the first byte chooses which of set.xml, tags.xml and
// words.xml it stands for, and the code page; the other two are the program's
// defaults. A small page is then indexed with what was read.
void SettingsReader(std::string_view data);

// An RTF document: converted to a page (the first byte chooses the code
// page), which is then indexed as a converted document is.
void RtfToHtml(std::string_view data);

// An MP3 file (after a first byte that chooses the tag mode) and an Ogg
// Vorbis file: read from memory, and the page made of what was read indexed.
void Mp3Reader(std::string_view data);
void OggReader(std::string_view data);

struct Target {
  const char* name;
  void (*run)(std::string_view data);
};

// Every target, by the name of its fuzz program.
const std::vector<Target>& AllTargets();

}  // namespace qm::fuzz
