#include "platform/SearchText.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// The same cases as the page's fold() gives (qmktp.js): the index's terms
// must be what a query folds to.
TEST(SearchText, FoldsAsTheSearchPageDoes) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"Work_Mem", "work_mem"},
      {"Café Crème", "cafe creme"},
      {"Straße", "strasse"},
      {"ÆSIR Øre", "aesir ore"},
      {"ﬁne", "fine"},           // ligature: compatibility form
      {"ＡＢＣ", "abc"},          // full width
      {"ΣΟΦΟΣ", "σοφοσ"},
      {"Łódź", "lodz"},
      {"日本語", "日本語"},
      {"\xff" "a", "\xef\xbf\xbd" "a"},  // invalid UTF-8 becomes U+FFFD
  };
  for (const auto& c : cases) EXPECT_EQ(FoldSearchText(c.text), c.folded) << c.text;
}

TEST(SearchText, WordsAreRunsOfLettersMarksAndDigits) {
  EXPECT_EQ(SearchWords("pg_stat_activity"), (std::vector<std::string>{"pg", "stat", "activity"}));
  EXPECT_EQ(SearchWords("e-mail, x2 ¶ über"), (std::vector<std::string>{"e", "mail", "x2", "über"}));
  EXPECT_TRUE(SearchWords(" -- ").empty());
  EXPECT_EQ(LeadingCodePoints("über", 2), "üb");
  EXPECT_EQ(LeadingCodePoints("a", 3), "a");
}

}  // namespace
}  // namespace qm
