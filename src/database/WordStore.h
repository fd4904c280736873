// The words of every indexed page, kept beside the database so that the
// full-text index can be written at every save without reading the pages
// again. The database holds a page's first keywords only; the store holds
// all of its words (up to a bound) with their counts and ratings, and the
// start of its text for the result excerpts.
//
// Entries are found by the link's stored address. A link that is deleted
// leaves its entry behind until the next save, which keeps only the entries
// of links that exist; a link whose address was edited has no entry and is
// searched by its caption, description and keywords alone.
//
// Each entry is held deflated (about a quarter of its size) and unpacked
// only when asked for. On disk the store is a list of segment files named by
// a small list file, so that a save writes only the entries that changed
// since the last one (docs/format/fulltext.md):
//   searchdb.words     "quillmark-words 2", then one line per segment:
//                      s<file name>\t<bytes>, oldest first
//   searchdb.words.<n> "quillmark-words-segment 2\n", then records:
//                      @<address bytes> <entry bytes>\n<address><entry>
//                      -<address bytes>\n<address>   (the entry is gone)
// An entry of a later segment replaces one of an earlier. The entry itself
// is the deflated text of its lines:
//   k<keyword>\t<keyword>...   the keywords the indexing gave the page
//   l<language>                the page's language, when it names one
//   t<text>                    the start of the page's text
//   w<word>\t<count>\t<rating in hundredths>   one per word, best first
// Tabs, CR and LF inside a text become blanks. A store of the first version
// ("quillmark-words 1", the whole store in one file of such lines, each
// entry started by "@<address>") is still read, and replaced at the next
// save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "database/KeyList.h"
#include "database/PackedText.h"

namespace qm {

class Env;
class TBase;

struct PageWord {
  std::string Word;     // lower case, database text form
  int32_t Count = 0;    // occurrences in the page
  double Rating = 0.0;  // best rating of one occurrence (position, case, elements)

  bool operator==(const PageWord&) const = default;
};

struct PageWords {
  std::vector<std::string> Keys;  // the keywords the indexing chose
  std::string Language;           // lang of <html> or Content-Language
  std::string Text;               // the start of the page's text
  std::vector<PageWord> Words;    // best first

  bool operator==(const PageWords&) const = default;
};

class WordStore {
 public:
  // The store's file beside `databaseFile`: "searchdb.js" has "searchdb.words".
  static std::string PathFor(const std::string& databaseFile);

  // Replaces the entry of the link at stored address `url`.
  void Put(const std::string& url, const PageWords& words);
  // The entry of `url`, unpacked; none when there is none (or it cannot be
  // unpacked).
  std::optional<PageWords> Find(const std::string& url) const;
  size_t Size() const { return pages_.size(); }
  // Drops every entry; the next save writes the empty store.
  void Clear();

  // Drops the entries of addresses that no link of `links` has.
  void KeepOnly(const TBase& links);

  // Replaces the content by the store at `path` (either version); a missing
  // or foreign file gives an empty store. False when a file of this format is
  // cut short or a segment it names is missing (what could be read is kept).
  bool Load(const std::string& path, Env& env);
  // Writes what changed since the last Load or Save to the store at `path`:
  // a new segment, into which the smaller recent segments are merged, then
  // the list file, each through a temporary file renamed over the old one,
  // so that a failed save leaves the store as it was. Segments no longer
  // named are then removed. A `path` other than the last one loaded or saved
  // gets the whole store. False when a write failed.
  bool Save(const std::string& path, Env& env);

 private:
  // The fastest deflate level: every indexed page is packed once, and the
  // higher levels gain little on texts of a few kilobytes for several times
  // the time.
  static constexpr int kPackLevel = 1;

  struct Entry {
    std::string packed;    // the entry's lines, deflated
    int32_t segment = -1;  // the segment holding it; -1: not saved yet
    bool saved = false;    // a segment holds an entry of its address (maybe an older one)
  };
  struct Segment {
    std::string name;  // file name, beside the list file
    uint64_t bytes = 0;
  };

  std::string Pack(const PageWords& page);
  bool LoadFirstVersion(std::string_view file);
  bool LoadSegments(std::string_view list, const std::string& folder, Env& env);
  bool ReadSegment(std::string_view bytes, int32_t segment);
  // Notes that the entry of `url` is dropped.
  void Forget(const std::string& url, const Entry& entry);
  // Ties the store to the files at `path`, forgetting the segments known so
  // far: Load then reads that path's own, and a save under a new name writes
  // every entry there.
  void StartFiles(const std::string& path);
  // The first of the segments that the next save merges into its new one.
  size_t MergeFrom() const;
  // Writes the entries and removals that are in no segment before
  // `mergeFrom` to `path`; *bytes: the file's size.
  bool WriteSegment(const std::string& path, size_t mergeFrom, Env& env, uint64_t* bytes) const;

  std::unordered_map<std::string, Entry> pages_;
  // Addresses whose entry a segment still holds but the store no longer
  // has, with the segment that says so (-1: none yet).
  std::unordered_map<std::string, int32_t> removed_;
  std::string path_;               // the list file the segments belong to
  std::vector<Segment> segments_;  // oldest first
  std::vector<std::string> stale_;  // segment files to remove after the next save
  uint64_t nextSegment_ = 1;       // the number of the next segment file
  bool changed_ = true;            // the files on disk differ from the store
  TextPacker packer_{kPackLevel};
};

// True when a link's keywords are not the ones its indexing gave: they were
// edited by hand and are the link's own.
bool KeysEditedByHand(const KeyList& linkKeys, const PageWords& words);

}  // namespace qm
