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
// File format (UTF-8 or the database's code page, one record a line):
//   quillmark-words 1
//   @<stored address>          starts a page
//   k<keyword>\t<keyword>...   the keywords the indexing gave the page
//   l<language>                the page's language, when it names one
//   t<text>                    the start of the page's text
//   w<word>\t<count>\t<rating in hundredths>   one per word, best first
// Tabs, CR and LF inside a text become blanks.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "database/KeyList.h"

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
  void Put(const std::string& url, PageWords words);
  // The entry of `url`; null when there is none.
  const PageWords* Find(const std::string& url) const;
  size_t Size() const { return pages_.size(); }
  void Clear() { pages_.clear(); }

  // Drops the entries of addresses that no link of `links` has.
  void KeepOnly(const TBase& links);

  // Replaces the content by the file at `path`; a missing or foreign file
  // gives an empty store. False only when a file of this format is cut short.
  bool Load(const std::string& path, Env& env);
  // Writes the store to `path` through a temporary file renamed over it;
  // false when a write failed (the old file is then untouched).
  bool Save(const std::string& path, Env& env) const;

 private:
  std::unordered_map<std::string, PageWords> pages_;
};

// True when a link's keywords are not the ones its indexing gave: they were
// edited by hand and are the link's own.
bool KeysEditedByHand(const KeyList& linkKeys, const PageWords& words);

}  // namespace qm
