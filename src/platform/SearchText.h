// The words of a text as the search page sees them: folded (lower case,
// accents dropped, compatibility forms unified) and cut at every character
// that is not a letter, a mark or a digit. The full-text index is written
// with these rules and the page folds queries with the same ones, so a term
// written here is the term a visitor's query looks for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Lower case without accents: NFKD, lower-cased, combining accents removed,
// the letters without a decomposable accent spelled as people type them
// ("ß" "ss", "æ" "ae", "ø" "o", ...), then NFC. `text` is UTF-8; bytes that
// are not valid UTF-8 become U+FFFD.
std::string FoldSearchText(std::string_view text);

// Lower case with the accents kept, NFC: the form a stemmer reads (its
// rules know the accented letters of its language). `text` is UTF-8; bytes
// that are not valid UTF-8 become U+FFFD.
std::string LowerSearchText(std::string_view text);

// The runs of letters, marks and digits of a folded text, in order.
std::vector<std::string> SearchWords(std::string_view folded);

// The first `count` code points of a UTF-8 text (all of it when shorter).
std::string_view LeadingCodePoints(std::string_view text, size_t count);

}  // namespace qm
