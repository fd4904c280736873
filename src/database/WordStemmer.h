// Stems of the words of a page in a language that has a stemmer, so that a
// query word finds the other forms of it ("connections" finds "connection",
// "Verbindungen" finds "Verbindung"). The index is stemmed with Snowball's
// algorithms (libstemmer); the search page runs the same algorithms
// (qmkstem.js), and both read a word in the same form: lower case with its
// accents, NFC (LowerSearchText), before the stem is folded like any term.
#pragma once

#include <string>
#include <string_view>

struct sb_stemmer;

namespace qm {

// Whether words of `language` (a primary tag in lower case, "en") are
// stemmed: English, German, French and Spanish.
bool IsStemmedLanguage(std::string_view language);

// One language's stemmer. Not for use by two threads at once.
class WordStemmer {
 public:
  // `language` is one that IsStemmedLanguage accepts; a stemmer of another
  // language leaves every word as it is.
  explicit WordStemmer(std::string_view language);
  ~WordStemmer();
  WordStemmer(const WordStemmer&) = delete;
  WordStemmer& operator=(const WordStemmer&) = delete;

  // The stem of `word`, which is in LowerSearchText's form; `word` itself
  // when it is not stemmed (see IsStemmableWord).
  std::string Stem(std::string_view word);

  // The folded stem of a written word (UTF-8, any case, may hold
  // punctuation around it): empty when the word is not one run of letters,
  // so identifiers and numbers are never stemmed.
  std::string FoldedStem(std::string_view written);

 private:
  sb_stemmer* stemmer_ = nullptr;
};

// Whether the stemmers take `word` (LowerSearchText's form): letters and
// marks only, all in the Basic Multilingual Plane, where the page's
// JavaScript strings count characters as the program does.
bool IsStemmableWord(std::string_view word);

}  // namespace qm
