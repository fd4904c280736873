// The database block of a search database file: the four JavaScript arrays
// `cg` (category names), `ln` (category, caption and address of each link),
// `ds` (descriptions) and `kw` (keywords), as the reader finds them and the
// writer produces them. docs/format/searchdb.md describes the bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

class Interaction;
class TBase;
class TCat;

inline constexpr std::string_view kFormatMark = "//v2format";
// Written after the format mark when every text of the block is valid UTF-8:
// a search page then reads the file as UTF-8 and nothing else.
inline constexpr std::string_view kUTF8Mark = "//utf-8";
inline constexpr std::string_view kDatabaseBeginMark = "//DatabaseBegin";
inline constexpr std::string_view kCategoriesOpening = "var cg=new Array(";
inline constexpr std::string_view kLinksOpening = "var ln=new Array(";
inline constexpr std::string_view kDescriptionsOpening = "var ds=new Array(";
inline constexpr std::string_view kKeywordsOpening = "var kw=new Array(";
inline constexpr std::string_view kLineEnd = "\r\n";

// Appends the names of the first `cg` array of `file` to `categories`.
void ReadCategories(std::string_view file, TCat& categories);

// Appends one link per `ln` element of `file` to `links`, with the matching
// `ds` and `kw` elements. Elements of `ds` and `kw` beyond the links read are
// ignored. `ui` (may be null) handles pending events between keyword elements.
void ReadLinks(std::string_view file, TBase& links, Interaction* ui);

// What is wrong with a damaged database block: the reader then gives only
// part of what the file holds, and saving what it gave would lose the rest.
struct DatabaseDamage {
  bool damaged = false;
  size_t position = 0;  // byte offset where the damage was found
  int line = 0;         // its line, counting from 1
  std::string what;     // e.g. "the ln array breaks off after element 46"
};

// Tells whether the block of `file` reads whole: each of `cg`, `ln`, `ds` and
// `kw` present, its elements separated by commas and blanks only and closed
// by ")", `ln`, `ds` and `kw` of the same length, and the end marker after
// the settings marker. A file without any of the four arrays holds no
// database and is not damaged. Reports the first problem found.
DatabaseDamage CheckDatabaseBlock(std::string_view file);

// The block's first lines and the `cg` array, every line ending in CR LF;
// with `utf8Mark`, the first lines include kUTF8Mark.
std::string WriteCategories(const TCat& categories, bool utf8Mark = false);

// True when every text the block holds (names, captions, addresses,
// descriptions, keywords) is valid UTF-8.
bool BlockIsUTF8(const TCat& categories, const TBase& links);
// The `ln`, `ds` and `kw` arrays.
std::string WriteLinks(const TBase& links);

// A text as it stands between the quotes of an element: quotes and
// backslashes escaped, the slash of "*/" escaped (a search page may keep the
// block inside a script comment), line breaks (which the reader would turn into a blank)
// written as one blank, and, when `separatorFree`, "^" written as a blank,
// since the separator has no escape. Nothing in a text can pass for a part
// of the block: the parenthesis after "Array" and the second slash of the
// end marker (in any case) are escaped.
void AppendEscaped(std::string& out, std::string_view text, bool separatorFree);

}  // namespace qm
