/*
 * Tests the conversions between stored database bytes, the system code page and UTF-8, each case
 * run under a CodePageGuard that sets the code page for its scope. ToStoredText turns page text in
 * a declared charset into UTF-8 only in UTF-8 mode and leaves it as read otherwise; ToDisplayText
 * and DatabaseTextToUTF8 convert stored text for showing, UTF8ToStoredText takes what the user
 * types back to stored bytes, and DisplayAddress decodes stored addresses. LowerText lowers case
 * by Unicode in UTF-8 mode and through the code page otherwise.
 */
#include "database/TextForms.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CodePageGuard.h"

namespace qm {
namespace {

using test::CodePageGuard;

// One conversion case: the system code page to set, the page text, the charset the page declares
// (empty when none), and the bytes expected in UTF-8 mode.
struct StoredCase {
  const char* codePage;
  std::string text;
  const char* charset;
  std::string stored;  // in UTF-8 mode
};

TEST(ToStoredText, ConvertsToUtf8InUtf8Mode) {
  const StoredCase cases[] = {
      {"utf-8", "caf\xC3\xA9", "", "caf\xC3\xA9"},
      {"utf-8", "caf\xC3\xA9", "UTF-8", "caf\xC3\xA9"},
      {"utf-8", "bad \xE9", "utf-8", "bad \xC3\xA9"},  // a stray byte: its windows-1252 character
      {"utf-8", "bad \x81\xE9", "", "bad \xC2\x81\xC3\xA9"},
      {"utf-8", "\xC1\xC2", "koi8-r", "\xD0\xB0\xD0\xB1"},        // аб
      {"utf-8", "\xCF\xF0\xE8", "Windows-1251", "\xD0\x9F\xD1\x80\xD0\xB8"},  // При
      {"utf-8", "\x80 \xE9", "latin1", "\xE2\x82\xAC \xC3\xA9"},  // browsers read latin1 as windows-1252
      {"utf-8", "\xC3\xA9", "x-unknown", "\xC3\xA9"},  // unknown set: the system code page
      {"utf-8", "\xA4\xA4", "big5", "\xE4\xB8\xAD"},  // multi-byte sets through ICU
      {"windows-1252", "caf\xE9", "", "caf\xC3\xA9"},
      {"windows-1252", "caf\xE9", "x-unknown", "caf\xC3\xA9"},
      {"windows-1252", "\x93\xFA", "shift_jis", "\xE6\x97\xA5"},
      {"windows-1252", "caf\xE9", "iso-8859-1", "caf\xC3\xA9"},
      {"windows-1252", "\xE9", "koi8-r", "\xD0\x98"},  // И
      {"koi8-r", "\xF0\xD2\xC9\xD7\xC5\xD4", "", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {"koi8-r", "\xF0\xD2\xC9", "us-ascii", "\xD0\x9F\xD1\x80\xD0\xB8"},
  };
  // Each case is checked in both modes: in UTF-8 mode against the expected bytes, outside it
  // against the unchanged input, whatever the charset or code page.
  for (const StoredCase& c : cases) {
    CodePageGuard guard(c.codePage);
    EXPECT_EQ(ToStoredText(c.text, c.charset, true), c.stored) << c.codePage << " " << c.charset;
    // Outside UTF-8 mode the bytes are stored as read.
    EXPECT_EQ(ToStoredText(c.text, c.charset, false), c.text) << c.codePage << " " << c.charset;
  }
}

TEST(ToDisplayText, TakesUtf8BackToTheSystemCodePage) {
  {
    CodePageGuard guard("windows-1252");
    EXPECT_EQ(ToDisplayText("caf\xC3\xA9 \xE2\x82\xAC", true), "caf\xE9 \x80");
    // A character with no place in windows-1252 comes out as a question mark.
    EXPECT_EQ(ToDisplayText("\xD0\x96", true), "?");
    EXPECT_EQ(ToDisplayText("caf\xE9", false), "caf\xE9");
  }
  CodePageGuard guard("utf-8");
  EXPECT_EQ(ToDisplayText("caf\xC3\xA9", true), "caf\xC3\xA9");
  EXPECT_EQ(ToDisplayText("raw \xE9", false), "raw \xE9");
}

TEST(LowerText, LowerCasesUnicodeInUtf8ModeAndBytesOtherwise) {
  {
    CodePageGuard guard("windows-1252");
    EXPECT_EQ(LowerText("\xC3\x89T\xC3\x89 \xD0\x9F", true), "\xC3\xA9t\xC3\xA9 \xD0\xBF");  // ÉTÉ П
    // Outside UTF-8 mode each byte is lowered by the windows-1252 code page, so high letters lower
    // as single bytes.
    EXPECT_EQ(LowerText("\xC9T\xC9 ABC", false), "\xE9t\xE9 abc");
  }
  {
    CodePageGuard guard("koi8-r");
    EXPECT_EQ(LowerText("\xF0\xE1", false), "\xD0\xC1");  // ПА
  }
  // With the UTF-8 code page a database outside UTF-8 mode is UTF-8 too.
  CodePageGuard guard("utf-8");
  EXPECT_EQ(LowerText("\xC3\x89T\xC3\x89", false), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(LowerText("ABC", true), "abc");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

using test::CodePageGuard;

TEST(DatabaseTextToUTF8, ShowsEveryDatabaseAsValidUtf8) {
  struct Case {
    const char* codePage;
    bool utf8Mode;
    std::string stored;
    std::string shown;
  } cases[] = {
      {"utf-8", true, "caf\xC3\xA9", "caf\xC3\xA9"},
      {"utf-8", true, "bad \xE9!", "bad \xEF\xBF\xBD!"},
      {"utf-8", false, "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong slash
      {"utf-8", true, "\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},   // cut off at the end
      {"windows-1252", false, "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"windows-1252", true, "caf\xC3\xA9", "caf\xC3\xA9"},
      {"koi8-r", false, "\xF0\xD2\xC9", "\xD0\x9F\xD1\x80\xD0\xB8"},
  };
  for (const Case& c : cases) {
    CodePageGuard guard(c.codePage);
    // The guard is made per case, so each conversion runs under that case's code page.
    EXPECT_EQ(DatabaseTextToUTF8(c.stored, c.utf8Mode), c.shown) << c.codePage << " " << c.stored;
    // What the user types goes back to the same stored bytes.
    if (c.shown.find("\xEF\xBF\xBD") == std::string::npos) {
      EXPECT_EQ(UTF8ToStoredText(c.shown, c.utf8Mode), c.stored) << c.codePage << " " << c.stored;
    }
  }
}

TEST(UTF8ToStoredText, CharacterMissingFromTheCodePageBecomesQuestionMark) {
  CodePageGuard guard("windows-1252");
  // Outside UTF-8 mode the character missing from windows-1252 becomes '?' while the rest
  // converts; in UTF-8 mode the bytes are stored as typed.
  EXPECT_EQ(UTF8ToStoredText("\xD0\x9F caf\xC3\xA9", false), "? caf\xE9");
  EXPECT_EQ(UTF8ToStoredText("\xD0\x9F", true), "\xD0\x9F");
}

TEST(DisplayAddress, DecodesTheStoredAddress) {
  CodePageGuard guard("windows-1252");
  // The address is percent-decoded, so %20 becomes a blank, and the decoded high byte is then read
  // in windows-1252 and shown as UTF-8.
  EXPECT_EQ(DisplayAddress("my%20caf%E9.html", false), "my caf\xC3\xA9.html");
  EXPECT_EQ(DisplayTextToUTF8("caf\xE9"), "caf\xC3\xA9");
}

}  // namespace
}  // namespace qm
