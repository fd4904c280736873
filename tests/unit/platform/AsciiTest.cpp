/*
 * Checks the byte-class, hex and case helpers of the ASCII module. The ASCII test and both
 * lower-casing calls are matched against byte-by-byte reference loops over every byte at every
 * position and over seeded random texts. Each of the 256 bytes is also checked against the digit,
 * letter, alphanumeric, blank and hex classes. A small table checks comparison that ignores case.
 */
#include "platform/Ascii.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qm {
namespace {

// The plain byte-by-byte rules the word-wide versions must match.
bool ReferenceIsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::string ReferenceLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

void ExpectLikeReference(const std::string& text) {
  EXPECT_EQ(IsAsciiText(text), ReferenceIsAscii(text));
  // AsciiLower is compared on every text, non-ASCII ones too, so it must change only 'A' to 'Z'
  // and leave high bytes as they are.
  EXPECT_EQ(AsciiLower(text), ReferenceLower(text));
  std::string scratch;
  std::string_view lowered;
  const bool ascii = AsciiLowerView(text, scratch, lowered);
  ASSERT_EQ(ascii, ReferenceIsAscii(text));
  if (!ascii) return;
  EXPECT_EQ(lowered, ReferenceLower(text));
  // Text without capitals is given back as it is, without a copy.
  if (ReferenceLower(text) == text) {
    EXPECT_EQ(lowered.data(), text.data());
  }
}

TEST(Ascii, EveryByteAtEveryPlace) {
  for (int b = 0; b < 256; ++b) {
    // Lengths 1 through 19 cover strings shorter than, as long as and longer than two 8-byte
    // words, with the odd byte at each offset.
    for (size_t length = 1; length <= 19; ++length) {
      for (size_t at = 0; at < length; ++at) {
        std::string text(length, 'q');
        text[at] = static_cast<char>(b);
        ExpectLikeReference(text);
      }
    }
  }
  ExpectLikeReference("");
}

TEST(Ascii, GeneratedTexts) {
  // The fixed seed draws the same 5000 texts on every run.
  std::mt19937 random(5);
  for (int round = 0; round < 5000; ++round) {
    std::string text(random() % 40, ' ');
    // Mostly ASCII letters around the edges of the capital range.
    for (char& c : text) c = static_cast<char>(random() % 8 == 0 ? random() % 256 : '?' + random() % 30);
    ExpectLikeReference(text);
  }
}

// Every byte against the classes it belongs to; bytes from 0x80 up (letters
// of some code page) belong to none.
TEST(Ascii, ByteClassesAndHexDigits) {
  const std::string_view kDigits = "0123456789";
  const std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string_view kBlanks = " \t\n\r\f";
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    const char ch = static_cast<char>(b);
    const bool digit = kDigits.find(ch) != std::string_view::npos;
    // Only bytes below 0x80 may count as letters, whatever code page is in force.
    const bool letter = b < 0x80 && kLetters.find(ch) != std::string_view::npos;
    EXPECT_EQ(IsAsciiDigit(c), digit) << b;
    EXPECT_EQ(IsAsciiLetter(c), letter) << b;
    EXPECT_EQ(IsAsciiAlnum(c), digit || letter) << b;
    // Blanks are exactly space, tab, newline, carriage return and form feed; vertical tab is not
    // among them.
    EXPECT_EQ(IsAsciiSpace(c), b != 0 && kBlanks.find(ch) != std::string_view::npos) << b;
    const size_t upper = std::string_view(kHexDigitsUpper).find(ch);
    const size_t lower = std::string_view(kHexDigitsLower).find(ch);
    // The expected value is the byte's position in the upper or lower hex alphabet. For example
    // 'B' and 'b' both give 11, and any other byte gives -1.
    const int expected = b == 0 ? -1
                         : upper != std::string_view::npos ? static_cast<int>(upper)
                         : lower != std::string_view::npos ? static_cast<int>(lower)
                                                           : -1;
    EXPECT_EQ(HexDigitValue(c), expected) << b;
    EXPECT_EQ(IsAsciiHexDigit(c), expected >= 0) << b;
    std::string hex;
    // Each byte is written twice, once with the default digits and once with the lower-case ones.
    // The first pair must decode back to b, e.g. 171 as 10 * 16 + 11, and lower-case into the
    // second pair.
    AppendHexByte(hex, c);
    AppendHexByte(hex, c, kHexDigitsLower);
    EXPECT_EQ(HexDigitValue(hex[0]) * 16 + HexDigitValue(hex[1]), b);
    EXPECT_EQ(AsciiLower(hex.substr(0, 2)), hex.substr(2));
  }
}

TEST(Ascii, EqualsIgnoringCase) {
  // The cases are pairs that differ only in letter case, the empty pair, a length mismatch, high
  // bytes 0x20 apart that ASCII folding must not join, and punctuation one case bit apart.
  struct Case {
    std::string_view a, b;
    bool equal;
  } const cases[] = {
      {"Content-Type", "content-type", true}, {"", "", true},         {"META", "meta", true},
      {"meta", "met", false},                 {"\xC9t\xC9", "\xE9t\xE9", false},
      {"a[", "A{", false},  // 0x5B and 0x7B differ by 0x20 but are no letters
  };
  for (const Case& c : cases) EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " " << c.b;
}

}  // namespace
}  // namespace qm
