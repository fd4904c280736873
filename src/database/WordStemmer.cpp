/*
 * Maps a primary language tag to a libstemmer algorithm and wraps that stemmer. Stem passes only
 * words that IsStemmableWord accepts to sb_stemmer_stem and copies the result, whose buffer the
 * stemmer reuses. FoldedStem lowers and splits the written word and stems it only when it is one
 * stemmable run. It then folds the stem, returning empty when a step yields anything but one run.
 */
#include "database/WordStemmer.h"

#include <libstemmer.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <vector>

#include "platform/SearchText.h"

namespace qm {
namespace {

// The languages stemmed, by primary tag, with libstemmer's names.
struct StemmedLanguage {
  std::string_view tag;
  const char* algorithm;
};
// A tag missing here makes AlgorithmOf return null.
constexpr StemmedLanguage kStemmedLanguages[] = {
    {"en", "english"}, {"de", "german"}, {"fr", "french"}, {"es", "spanish"}};

const char* AlgorithmOf(std::string_view language) {
  for (const StemmedLanguage& known : kStemmedLanguages) {
    if (known.tag == language) return known.algorithm;
  }
  return nullptr;
}

}  // namespace

bool IsStemmedLanguage(std::string_view language) { return AlgorithmOf(language) != nullptr; }

bool IsStemmableWord(std::string_view word) {
  if (word.empty()) return false;
  for (size_t i = 0; i < word.size();) {
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(word.data()), i, word.size(), c);
    // U8_NEXT sets c negative for an ill-formed sequence. Above 0xFFFF a character lies outside
    // the Basic Multilingual Plane.
    if (c < 0 || c > 0xFFFF) return false;
    // Only the letter and mark general categories pass, so a digit or punctuation makes the whole
    // word unstemmable.
    if ((U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK)) == 0) return false;
  }
  return true;
}

WordStemmer::WordStemmer(std::string_view language) {
  // An unknown language, or a stemmer that could not be made, leaves stemmer_ null. Stem then
  // returns every word unchanged.
  if (const char* algorithm = AlgorithmOf(language)) stemmer_ = sb_stemmer_new(algorithm, "UTF_8");
}

WordStemmer::~WordStemmer() {
  if (stemmer_ != nullptr) sb_stemmer_delete(stemmer_);
}

std::string WordStemmer::Stem(std::string_view word) {
  if (stemmer_ == nullptr || !IsStemmableWord(word)) return std::string(word);
  const sb_symbol* stem =
      sb_stemmer_stem(stemmer_, reinterpret_cast<const sb_symbol*>(word.data()), static_cast<int>(word.size()));
  // Null only when libstemmer ran out of memory: the word is kept whole.
  if (stem == nullptr) return std::string(word);
  return std::string(reinterpret_cast<const char*>(stem), static_cast<size_t>(sb_stemmer_length(stemmer_)));
}

std::string WordStemmer::FoldedStem(std::string_view written) {
  if (stemmer_ == nullptr) return std::string();
  const std::vector<std::string> runs = SearchWords(LowerSearchText(written));
  // A word that splits into several runs, or whose one run holds a non-letter, gives empty.
  if (runs.size() != 1 || !IsStemmableWord(runs[0])) return std::string();
  std::vector<std::string> folded = SearchWords(FoldSearchText(Stem(runs[0])));
  // Folding may split the stem or empty it, so only a single run is returned.
  return folded.size() == 1 ? std::move(folded[0]) : std::string();
}

}  // namespace qm
