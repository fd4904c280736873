// ASCII and hexadecimal helpers for byte texts whose syntax is ASCII (tags,
// attribute and charset names, URLs, control words), whatever code page the
// rest of the text is in. Bytes from 0x80 up are never letters, digits or
// blanks here and pass every conversion unchanged.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// The digits of hexadecimal numbers, indexed by their value.
inline constexpr char kHexDigitsUpper[] = "0123456789ABCDEF";
inline constexpr char kHexDigitsLower[] = "0123456789abcdef";

constexpr bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

constexpr bool IsAsciiLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool IsAsciiAlnum(unsigned char c) { return IsAsciiDigit(c) || IsAsciiLetter(c); }

// The blanks of HTML: space, tab, line feed, carriage return and form feed.
constexpr bool IsAsciiSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The value of a hexadecimal digit of either case, or -1 for any other byte.
constexpr int HexDigitValue(unsigned char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr bool IsAsciiHexDigit(unsigned char c) { return HexDigitValue(c) >= 0; }

// Appends `byte` as two hexadecimal digits from `digits` (kHexDigitsUpper or
// kHexDigitsLower).
inline void AppendHexByte(std::string& out, unsigned char byte, const char* digits = kHexDigitsUpper) {
  out.push_back(digits[byte >> 4]);
  out.push_back(digits[byte & 0x0F]);
}

// "A".."Z" as "a".."z"; every other byte unchanged.
constexpr char AsciiLowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The text with "A".."Z" lower-cased and every other byte unchanged.
std::string AsciiLower(std::string_view text);

// True when both texts are equal once "A".."Z" are lower-cased in each.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// True when every byte is below 0x80.
bool IsAsciiText(std::string_view text);

// When `text` is ASCII, sets `lowered` to it with "A".."Z" lower-cased (the
// text itself when it has no capital, else a copy made in `scratch`) and
// returns true; returns false otherwise. ASCII is lower-cased this way by
// every code page and by Unicode, so callers skip the code page's tables.
bool AsciiLowerView(std::string_view text, std::string& scratch, std::string_view& lowered);

}  // namespace qm
