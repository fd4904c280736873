#include "database/WordStemmer.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

TEST(WordStemmer, StemsTheFourLanguagesOnly) {
  for (const char* language : {"en", "de", "fr", "es"}) EXPECT_TRUE(IsStemmedLanguage(language)) << language;
  for (const char* language : {"", "nl", "EN", "en-us", "english"}) EXPECT_FALSE(IsStemmedLanguage(language)) << language;
  WordStemmer none("nl");
  EXPECT_EQ(none.Stem("verbindingen"), "verbindingen");
  EXPECT_EQ(none.FoldedStem("verbindingen"), "");
}

// The folded stem of a word as a page writes it: read in lower case with its
// accents, stemmed, then folded like every term.
TEST(WordStemmer, FoldedStemOfWrittenWords) {
  struct Case {
    const char* language;
    std::string written;
    std::string folded;
  } const cases[] = {
      {"en", "connections", "connect"},
      {"en", "Connections,", "connect"},      // capitals and punctuation around the word
      {"en", "connect", "connect"},
      {"de", "Verbindungen", "verbind"},
      {"de", "H\xC3\xA4user", "haus"},          // Häuser: the umlaut counts before it is folded
      {"de", "Stra\xC3\x9F" "en", "strass"},     // Straßen
      {"fr", "\xC3\x89valuations", "evalu"},     // Évaluations
      {"fr", "evaluations", "evalu"},
      {"es", "canciones", "cancion"},
      {"es", "Canci\xC3\xB3n", "cancion"},       // Canción
      {"en", "work_mem", ""},                    // identifiers and numbers are not stemmed
      {"en", "x86", ""},
      {"en", "1998", ""},
      {"fr", "l\xE2\x80\x99homme", ""},          // l’homme: two words
      {"en", "\xF0\x9D\x90\x9A" "bc", ""},       // a letter beyond U+FFFF
      {"en", "", ""},
  };
  for (const Case& c : cases) {
    WordStemmer stemmer(c.language);
    EXPECT_EQ(stemmer.FoldedStem(c.written), c.folded) << c.language << " " << c.written;
  }
}

TEST(WordStemmer, StemLeavesWordsItDoesNotTakeAsTheyAre) {
  WordStemmer english("en");
  EXPECT_EQ(english.Stem("generously"), "generous");
  EXPECT_EQ(english.Stem("x86"), "x86");
  EXPECT_EQ(english.Stem("work_mem"), "work_mem");
  EXPECT_FALSE(IsStemmableWord(""));
  EXPECT_TRUE(IsStemmableWord("caf\xC3\xA9"));
}

}  // namespace
}  // namespace qm
