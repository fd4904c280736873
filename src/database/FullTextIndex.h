// The full-text index of a search database, written beside it at every save
// so that the search page finds every word of every page. It is derived from
// the links (TBase, in database order: link i of the index is element i of
// the `ln` array) and the word store; the database itself is not changed.
//
// The index is a folder of script files ("searchdb.js" has "searchdb-ft/"),
// each a call of a function the search page defines, so that the page loads
// them with <script> elements, which also work from file://:
//   meta.js   qmkFullText.meta({...}): link count, a hash of the link
//             addresses, the shard table, the ranking constants
//   s<n>.js   qmkFullText.shard(n, "packed") of {"term": "postings", ...}
//   t<n>.js   qmkFullText.texts(n, "packed") of ["text of link n*16", ...]
// where "packed" is the JSON text deflated and in base 64 (PackedText.h).
// docs/format/fulltext.md gives the byte format and the ranking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

class Env;
class TBase;
class WordStore;

struct FullTextOptions {
  bool utf8Mode = true;       // the database texts are UTF-8 (else the system code page)
  int excerptLength = 220;    // characters of a result excerpt, for the page
  size_t shardBudget = 96 * 1024;  // a shard above this splits by one more character
};

inline constexpr int kFullTextLinksPerTextFile = 16;

// Ends a stem term ("connect~" for "connections" on an English page): no
// word holds the mark, as words are cut at every character that is not a
// letter, a mark or a digit, so a stem never meets a real word.
inline constexpr char kStemTermMark = '~';

// The index folder of a database file: its name without the extension, "-ft".
std::string FullTextFolderFor(const std::string& databaseFile);

// The hash the index and the page compute over the link addresses (FNV-1a,
// 32 bits, over each address as UTF-8 followed by a line feed), so that the
// page uses an index only with the database it was written with.
uint32_t LinkAddressHash(const TBase& links, bool utf8Mode);

// Writes the index of `links` into the folder of `databaseFile`. The old
// meta.js goes first and the new one is written last, so that an index cut
// short by a failure is never used. False when a file could not be written.
bool WriteFullTextIndex(const std::string& databaseFile, const TBase& links,
                        const WordStore& store, const FullTextOptions& options, Env& env);

// Removes the index's meta.js (the index is then not used); true when none
// is left.
bool RemoveFullTextIndex(const std::string& databaseFile, Env& env);

// The postings of one term as the index writes them: for each link, in
// ascending order, the gap to the previous link (the first counts from -1) as
// a varint of 5-bit groups, low group first, a group with more to follow
// having 32 added; then the link's score, 1 to 63. Each value is one
// character of kPostingAlphabet.
inline constexpr std::string_view kPostingAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
void AppendPosting(std::string& out, int32_t gap, int score);

}  // namespace qm
