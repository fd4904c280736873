/*
 * Checks the text-encoding functions against fixed tables of bytes and UTF-16 units: charset names
 * to group indices, decoding by group, repair and sanitizing of invalid UTF-8, and conversion
 * between UTF-8 and UTF-16 both ways. Group indices join the functions: CharsetIndex or
 * DecoderIndex turns a name into an index, which CharsetToWide, TextFitsCharset and
 * CodePointToMultiByte then take. Some decoding follows the system code page, which a
 * CodePageGuard sets for the block that holds it. Malformed input has exact expected outputs too,
 * so any change in how bad bytes are handled fails a case.
 */
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "support/CodePageGuard.h"

namespace qm {
namespace {

using test::CodePageGuard;

// Letter case is ignored ("KOI8-R" and "koi8-r" both give 23), a tail of an alias is enough
// ("8859-5" gives 8), the empty name gives 1 as "ascii" does, and near misses give 0:
// "windows-125", "utf8" and a name with a trailing space.
TEST(CharsetIndex, FindsTheFirstGroupHoldingTheNameAsAWholeAliasOrTail) {
  const struct {
    const char* name;
    int index;
  } cases[] = {
      {"UTF-8", 3},        {"Windows-1251", 15}, {"latin1", 4},       {"cp367", 1},
      {"", 1},             {"big5", 0},          {"shift_jis", 0},    {"8859-5", 8},
      {"ISO-8859-1", 4},   {"iso-8859-15", 13},  {"LATIN9", 13},      {"koi8-r", 23},
      {"KOI8-R", 23},      {"greek8", 10},       {"Greek", 10},       {"hebrew", 11},
      {"arabic", 9},       {"cyrillic", 8},      {"latin5", 12},      {"us", 1},
      {"ascii", 1},        {"US-ASCII", 1},      {"ibm819", 4},       {"utf-16", 2},
      {"windows-1258", 22}, {"windows-125", 0},  {"utf8", 0},         {"koi8-u", 0},
      {"x-user-defined", 0}, {"windows-1252 ", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CharsetIndex(c.name), c.index) << '"' << c.name << '"';
}

// Each group's text is its aliases, each followed by a '.', so the text up to the first '.' is the
// first alias, and that alias must lead back to the same index.
TEST(CharsetIndex, EveryGroupTextFindsItsOwnIndex) {
  for (int index = 1; index <= kCharsetCount; ++index) {
    const std::string_view group = CharsetGroupText(index);
    ASSERT_FALSE(group.empty());
    EXPECT_EQ(group.back(), '.');
    // The group's first alias leads back to the group.
    EXPECT_EQ(CharsetIndex(group.substr(0, group.find('.'))), index) << group;
  }
  // Indices 0 and 24 name no group and give empty text rather than failing.
  EXPECT_TRUE(CharsetGroupText(0).empty());
  EXPECT_TRUE(CharsetGroupText(24).empty());
}

// The same byte 0xE0 gives different characters in groups 15 and 23, the groups that
// "Windows-1251" and "koi8-r" find, and group 3, the one for "UTF-8", reads its two bytes as one
// character.
TEST(CharsetToWide, DecodesWithTheGroupsTable) {
  EXPECT_EQ(CharsetToWide("\xE0", 15), u"\u0430");
  EXPECT_EQ(CharsetToWide("\xE0", 23), u"\u042E");
  EXPECT_EQ(CharsetToWide("caf\xE9", 16), u"caf\u00E9");
  EXPECT_EQ(CharsetToWide("\xC3\xA9", 3), u"\u00E9");
  EXPECT_EQ(CharsetToWide("", 15), u"");
}

// Each block holds one guard, so each set of expectations runs under the code page that guard
// names.
TEST(CharsetToWide, GroupsWithoutATableUseTheSystemCodePage) {
  {
    // With UTF-8 as the code page, "system" decoding is UTF-8, except latin1,
    // which browsers read as windows-1252.
    CodePageGuard utf8;
    // Group 0 (unknown names), 1 ("ascii") and 2 ("utf-16") all follow the system code page here.
    for (int index : {0, 1, 2}) EXPECT_EQ(CharsetToWide("\xC3\xA9", index), u"\u00E9") << index;
    EXPECT_EQ(CharsetToWide("\x80\xE9", 4), u"\u20AC\u00E9");
    // An index just past the multi-byte groups has no table of its own and decodes exactly as
    // UTF8ToWide does.
    EXPECT_EQ(CharsetToWide("\x80\xE9", kLastMultiByteGroup + 1), UTF8ToWide("\x80\xE9"));
  }
  {
    CodePageGuard cp1251("windows-1251");
    // Under windows-1251, group 4 ("latin1") also follows the system code page, unlike under UTF-8
    // above.
    for (int index : {0, 1, 2, 4}) EXPECT_EQ(CharsetToWide("\xE0\x80", index), u"\u0430\u0402") << index;
    // Group 3 stays UTF-8 whatever the code page, so a stray 0xE0 is decoded as UTF8ToWide decodes
    // it.
    EXPECT_EQ(CharsetToWide("\xE0", 3), UTF8ToWide("\xE0"));
  }
}

// Multi-byte sets the alias table lacks are found by their usual names and
// decoded with ICU; CharsetIndex still does not know them.
TEST(CharsetToWide, MultiByteSetsThroughICU) {
  // DecoderIndex knows names that CharsetIndex maps to 0; the loop below goes through DecoderIndex
  // only.
  EXPECT_EQ(CharsetIndex("shift_jis"), 0);
  const struct {
    const char* name;
    std::string bytes;
    std::u16string wide;
  } cases[] = {
      {"Shift_JIS", "\x93\xFA\x96\x7B", u"\u65E5\u672C"},
      {"sjis", "\x82\xA0", u"\u3042"},
      {"EUC-JP", "\xC6\xFC\xCB\xDC", u"\u65E5\u672C"},
      {"euc-kr", "\xC7\xD1\xB1\xB9", u"\uD55C\uAD6D"},
      {"ks_c_5601-1987", "\xC7\xD1", u"\uD55C"},
      {"gb2312", "\xD6\xD0\xCE\xC4", u"\u4E2D\u6587"},
      {"GBK", "\xD6\xD0", u"\u4E2D"},
      {"gb18030", "\xD6\xD0", u"\u4E2D"},
      {"big5", "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},
  };
  for (const auto& c : cases) {
    const int index = DecoderIndex(c.name);
    EXPECT_GE(index, kFirstMultiByteGroup) << c.name;
    EXPECT_LE(index, kLastMultiByteGroup) << c.name;
    EXPECT_EQ(CharsetToWide(c.bytes, index), c.wide) << c.name;
    EXPECT_TRUE(TextFitsCharset(c.bytes, index)) << c.name;
    // The first character of each case takes two bytes in its set, so encoding it alone must give
    // the first two bytes back.
    EXPECT_EQ(CodePointToMultiByte(c.wide[0], index), c.bytes.substr(0, 2)) << c.name;
  }
  // Names are matched whole; the table's groups come first.
  EXPECT_EQ(DecoderIndex("jis"), 0);
  // "jis" is only part of longer names and "x-gbk2" only contains one, so both give 0; names the
  // table knows keep the table's index, and the empty name keeps its table result.
  EXPECT_EQ(DecoderIndex("x-gbk2"), 0);
  EXPECT_EQ(DecoderIndex("windows-1251"), 15);
  EXPECT_EQ(DecoderIndex(""), CharsetIndex(""));
  // A cut-off sequence is no text of the set; a character it lacks is "?".
  EXPECT_FALSE(TextFitsCharset("\xC7", DecoderIndex("euc-kr")));
  EXPECT_EQ(CodePointToMultiByte(0x1F600, DecoderIndex("euc-kr")), "?");
}

// Each byte that does not start a whole valid sequence becomes one character, so even a
// surrogate's three bytes become three characters and, in the last case, the cut pair becomes two
// characters while the 'x' stays.
TEST(UTF8Validity, RepairKeepsSequencesAndReadsStrayBytesAsWindows1252) {
  const struct {
    std::string in;
    std::string repaired;
  } cases[] = {
      {"", ""},
      {"plain ascii", "plain ascii"},
      {"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80"},
      {"Cr\xE8me", "Cr\xC3\xA8me"},                     // a Latin-1 byte
      {"\x80\x81\x8D\x9D\xFF", "\xE2\x82\xAC\xC2\x81\xC2\x8D\xC2\x9D\xC3\xBF"},
      {"\xC3", "\xC3\x83"},                             // cut off
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                 // overlong
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate
      {"\xE2\x82x", "\xC3\xA2\xE2\x80\x9Ax"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RepairUTF8(c.in), c.repaired) << c.in;
    EXPECT_TRUE(IsValidUTF8(RepairUTF8(c.in))) << c.in;
    // Valid input comes back unchanged and invalid input never does, so validity is exactly
    // "repair leaves it as it is".
    EXPECT_EQ(IsValidUTF8(c.in), c.in == c.repaired) << c.in;
  }
  // Long ASCII runs around a stray byte, past the eight-byte steps.
  const std::string run(37, 'a');
  // The stray byte sits at offset 37, after the first eight-byte steps, so it is found outside the
  // first step.
  EXPECT_FALSE(IsValidUTF8(run + "\xE9" + run));
  EXPECT_TRUE(IsValidUTF8(run + "\xC3\xA9" + run));
  // A stray byte or a whole character at every place of a long run: in the
  // 32-byte steps, the eight-byte steps and the tail.
  const std::string ascii(80, 'a');
  // The offset runs from 0 to 80 inclusive, so the stray byte, the cut pair and the whole euro
  // sign each appear at the start, at every inner place and at the very end.
  for (size_t at = 0; at <= ascii.size(); ++at) {
    const std::string head = ascii.substr(0, at), tail = ascii.substr(at);
    EXPECT_FALSE(IsValidUTF8(head + "\xE9" + tail)) << at;
    EXPECT_FALSE(IsValidUTF8(head + "\xE2\x82" + tail)) << at;
    EXPECT_TRUE(IsValidUTF8(head + "\xE2\x82\xAC" + tail)) << at;
  }
}

// Unlike RepairUTF8, which turns each stray byte into a character of its own, this puts one U+FFFD
// in place of each stray byte: the surrogate's three bytes give three, the cut pair gives two, and
// the whole sequence after it is kept.
TEST(UTF8Validity, SanitizeReplacesEachStrayByteAndKeepsEverythingElse) {
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    std::string in;
    std::string sanitized;
  } cases[] = {
      {"", ""},
      {"plain ascii", "plain ascii"},
      {"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80"},
      {"Cr\xE8me", "Cr" + fffd + "me"},
      {"\x80\xFF", fffd + fffd},                           // side by side, nothing after
      {"a\xC3", "a" + fffd},                                // cut off at the end
      {"\xC0\xAF", fffd + fffd},                           // overlong
      {"\xED\xA0\x80z", fffd + fffd + fffd + "z"},         // a surrogate
      {"\xE2\x82x\xC3\xA9", fffd + fffd + "x\xC3\xA9"},  // a cut sequence, then a whole one
  };
  for (const auto& c : cases) EXPECT_EQ(SanitizeUTF8(c.in), c.sanitized) << c.in;
}

// One row shared by the decoding and encoding tables; why labels the row in a failure message.
struct Utf8Case {
  std::string utf8;
  std::u16string wide;
  const char* why;
};

// No byte after a lead is checked, so results follow from plain arithmetic: for 0xE9 'a' 'b',
// ((0xE9 << 6) + 0x61) << 6, plus 0x62, minus 0xE2080, gives 0x8822; values above U+10FFFF give
// U+FFFD and overlong forms give their value.
TEST(UTF8ToWide, FollowsTheReferenceDecoderWithoutValidation) {
  const Utf8Case cases[] = {
      {"", u"", "empty"},
      {"plain", u"plain", "ASCII"},
      {"\xC3\xA9", u"\u00E9", "two bytes"},
      {"\xE2\x82\xAC", u"\u20AC", "three bytes"},
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00", "four bytes give a surrogate pair"},
      {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF", "U+10FFFF"},
      {"\xF4\x90\x80\x80", u"\uFFFD", "above U+10FFFF"},
      {"\x80", u"\u0080", "lone continuation byte stands for its own value"},
      {"a\xBF" "b", u"a\u00BF" "b", "continuation byte inside text"},
      {"\xE9" "ab", u"\u8822", "Latin-1 byte swallows the next two bytes untested"},
      {"\xC3" "a", u"\u00A1", "trailing byte not tested"},
      {"\xE2\x82" "A", u"\u2041", "trailing byte not tested (three bytes)"},
      {"\xC0\x80", std::u16string(1, u'\0'), "overlong zero"},
      {"\xC0\xAF", u"/", "overlong slash"},
      {"\xC1\xBF", u"\u007F", "overlong DEL"},
      {"\xE0\x80\x80", std::u16string(1, u'\0'), "overlong three bytes"},
      {"\xF0\x80\x80\x80", std::u16string(1, u'\0'), "overlong four bytes"},
      {"\xED\xA0\x80", u"\xD800", "encoded surrogate passes as one unit"},
      {"\xF8\x88\x80\x80\x80", u"\uFFFD", "five bytes, U+200000"},
      {"\xF8\x80\x80\x80\x80", std::u16string(1, u'\0'), "five bytes, overlong zero"},
      {"\xFC\x84\x80\x80\x80\x80", u"\uFFFD", "six bytes, U+4000000"},
      {"\xFC\x80\x80\x80\x80\x80", std::u16string(1, u'\0'),
       "six bytes: the 32-bit accumulator wraps as in the reference code"},
      {"\xFF\xFF\xFF\xFF\xFF\xFF", u"\uFFFD", "six 0xFF"},
      {"x\xC3\xA9y\xE2\x82\xACz", u"x\u00E9y\u20ACz", "mixed"},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(UTF8ToWide(c.utf8), c.wide) << c.why;
}

// The view covers a heap block of exactly the cut size, so one byte read past the end hits memory
// the tools watch.
TEST(UTF8ToWide, ASequenceCutOffByTheEndIsNotReadPastTheEnd) {
  // Each text is a view of the first bytes of a complete sequence, in a heap
  // block of exactly that size: reading on would see the rest of the sequence
  // (and trip the address sanitizer or valgrind).
  const std::string full[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                              "\xF8\x88\x80\x80\x80", "\xFC\x84\x80\x80\x80\x80"};
  for (const std::string& sequence : full) {
    for (size_t cut = 1; cut < sequence.size(); ++cut) {
      const std::string text = "ok" + sequence.substr(0, cut);
      auto exact = std::make_unique<char[]>(text.size());
      std::copy(text.begin(), text.end(), exact.get());
      const WideString wide = UTF8ToWide(std::string_view(exact.get(), text.size()));
      ASSERT_GE(wide.size(), 2u);
      EXPECT_EQ(wide.substr(0, 2), u"ok");
      // Unless the whole sequence itself decodes to U+FFFD, its full character must not appear,
      // since that would mean the missing bytes were read.
      if (UTF8ToWide(sequence) != u"\uFFFD") {
        EXPECT_EQ(wide.find(UTF8ToWide(sequence)), WideString::npos) << "cut " << cut;
      }
      // The cut part adds at most one unit after "ok".
      EXPECT_LE(wide.size(), 3u);
    }
  }
  // A lead byte at the very end gives U+FFFD, while "\xE9ab" above swallows the two bytes that
  // follow.
  EXPECT_EQ(UTF8ToWide("caf\xE9"), u"caf\uFFFD");
}

// Each unit not in a valid high-then-low pair is encoded on its own in three bytes, so a pair in
// the wrong order gives six bytes.
TEST(WideToUTF8, EncodesPairsAsFourBytesAndEveryOtherUnitAlone) {
  const Utf8Case cases[] = {
      {"", u"", "empty"},
      {"\x7F", u"\u007F", "last one-byte unit"},
      {"\xC2\x80", u"\u0080", "first two-byte unit"},
      {"\xC3\xA9", u"\u00E9", "e acute"},
      {"\xDF\xBF", u"\u07FF", "last two-byte unit"},
      {"\xE0\xA0\x80", u"\u0800", "first three-byte unit"},
      {"\xE2\x82\xAC", u"\u20AC", "euro"},
      {"\xEF\xBF\xBF", u"\uFFFF", "last unit"},
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00", "surrogate pair"},
      {"\xED\xA0\x80", u"\xD800", "lone high surrogate"},
      {"\xED\xB0\x80" "a", u"\xDC00" "a", "lone low surrogate"},
      {"\xED\xB8\x80\xED\xA0\xBD", u"\xDE00\xD83D", "pair in the wrong order"},
      {"\xED\xA0\xBD", u"\xD83D", "high surrogate at the end"},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(WideToUTF8(c.wide), c.utf8) << c.why;
  // Built with a count, because a literal would stop at the NUL; the NUL unit must come out as one
  // zero byte, not be dropped.
  EXPECT_EQ(WideToUTF8(std::u16string(1, u'\0')), std::string(1, '\0'));
}

// Every code point except the surrogate range must encode as CodePointToUTF8 does and decode back
// to the same units.
TEST(WideToUTF8, RoundTripsEveryCharacter) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    WideString wide;
    // Splits a code point into a pair: 0x1F600 less 0x10000 is 0xF600, whose top ten bits 0x3D
    // give 0xD83D and whose low ten bits 0x200 give 0xDE00.
    if (cp > 0xFFFF) {
      wide = {static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
              static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
    } else {
      wide = {static_cast<char16_t>(cp)};
    }
    const std::string utf8 = WideToUTF8(wide);
    ASSERT_EQ(utf8, CodePointToUTF8(cp)) << std::hex << uint32_t(cp);
    ASSERT_EQ(UTF8ToWide(utf8), wide) << std::hex << uint32_t(cp);
  }
}

// The fixed seed makes the 2000 random texts the same on every run, so a failure can be repeated.
TEST(UTF8ToWide, RandomBytesNeverCrashAndStayBounded) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    // Lengths run from 0 to 39 bytes, each byte taking any of its 256 values.
    std::string text(random() % 40, '\0');
    for (char& c : text) c = static_cast<char>(random());
    const WideString wide = UTF8ToWide(text);
    // The result never has more units than the input has bytes.
    EXPECT_LE(wide.size(), text.size());
  }
}

TEST(CodePointToUTF8, EncodesOneCodePoint) {
  EXPECT_EQ(CodePointToUTF8(U'A'), "A");
  EXPECT_EQ(CodePointToUTF8(U'\u00E9'), "\xC3\xA9");
  EXPECT_EQ(CodePointToUTF8(U'\U0001F600'), "\xF0\x9F\x98\x80");
  // 0x110000 lies above the last code point and gives the bytes of U+FFFD.
  EXPECT_EQ(CodePointToUTF8(0x110000), "\xEF\xBF\xBD");
}

// Each character gets its simple lower-case form: a surrogate pair lowers as one character, a lone
// surrogate is kept, and İ gives a plain "i".
TEST(WideLower, LowerCasesEachCharacter) {
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"", u""},
      {u"ABC xyz 123", u"abc xyz 123"},
      {u"\u00C0\u00C9\u00CE\u00D6", u"\u00E0\u00E9\u00EE\u00F6"},  // ÀÉÎÖ
      {u"\u0416\u0423\u041A \u0401", u"\u0436\u0443\u043A \u0451"},  // ЖУК Ё
      {u"\u03A3\u0391\u03A3", u"\u03C3\u03B1\u03C3"},  // ΣΑΣ: simple mapping, no final sigma
      {u"\u0130", u"i"},                                 // İ: simple mapping
      {u"\u00DF\u1E9E", u"\u00DF\u00DF"},                // ß stays, ẞ lowers to ß
      {u"\xD801\xDC00", u"\xD801\xDC28"},                // Deseret capital long I
      {u"\xD801" "A", u"\xD801" "a"},                    // lone surrogate kept
      {u"\u2160", u"\u2170"},                            // Roman numeral one
  };
  for (const auto& c : cases) EXPECT_EQ(WideLower(c.in), c.out);
}

}  // namespace
}  // namespace qm
