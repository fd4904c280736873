// Character sets: the charset alias table and the conversions between 8-bit
// text in a named character set, UTF-16 and UTF-8.
//
// None of these functions fails: wrong input gives wrong characters,
// unconvertible bytes give "?" and impossible code points give U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// UTF-16 text, the "wide" form every conversion passes through.
using WideString = std::u16string;
using WideView = std::u16string_view;

// Index constants of the alias table for the groups the program names itself.
enum CharsetGroup : int {
  kCharsetUnknown = 0,
  kCharsetAscii = 1,
  kCharsetUtf16 = 2,
  kCharsetUtf8 = 3,
  kCharsetLatin1 = 4,
  kCharsetWindows1252 = 16,
  kCharsetKoi8r = 23,
  kCharsetCount = 23,
  // Multi-byte sets the alias table lacks, decoded with ICU's converters
  // (DecoderIndex): shift_jis, euc-jp, euc-kr, gbk (gb2312), gb18030, big5.
  kFirstMultiByteGroup = 24,
  kLastMultiByteGroup = 29,
};

// The group (1 to 23) whose alias text contains the lower-cased name followed by
// a full stop, so "8859-5" finds iso-8859-5 and the empty name finds us-ascii;
// 0 when no group matches.
int CharsetIndex(std::string_view name);

// The group a page's text in charset `name` is decoded with: CharsetIndex,
// or, for a multi-byte set the alias table lacks (shift_jis, euc-jp, euc-kr,
// gb2312, gbk, gb18030, big5 and their usual aliases, matched whole), its
// group from kFirstMultiByteGroup on; 0 when neither knows the name.
int DecoderIndex(std::string_view name);

// The aliases of group `index` as stored, each followed by a full stop
// ("koi8-r."); empty for an index outside 1..23.
std::string_view CharsetGroupText(int index);

// Decodes 8-bit text of charset group `index`: UTF-8 decoding for group 3, the
// group's own table for 5..23, ICU's converter for a multi-byte group, the
// system code page for 0, 1, 2 and 4.
WideString CharsetToWide(std::string_view text, int index);

// The bytes of code point `cp` in multi-byte group `index` (ICU's converter);
// "?" when the set lacks it.
std::string CodePointToMultiByte(char32_t cp, int index);

// True when `text` is well-formed in group `index`: valid UTF-8 for group 3
// and for the groups read in the system code page when that is UTF-8, no
// illegal or unassigned sequence for a multi-byte group. Single-byte sets
// give every byte a character, so their text is always well-formed.
bool TextFitsCharset(std::string_view text, int index);

// UTF-8 to UTF-16 without validation: the length of a sequence comes from its
// lead byte alone; a sequence cut off by the end of the text is never read past
// the end. Values above U+10FFFF give U+FFFD.
WideString UTF8ToWide(std::string_view text);

// UTF-16 to UTF-8; a surrogate pair gives its four-byte sequence, every other
// unit (lone surrogates included) is encoded alone.
std::string WideToUTF8(WideView text);

// Lower-cases UTF-16 text character by character (ICU simple case mapping).
WideString WideLower(WideView text);

// The length of the well-formed UTF-8 sequence at text[at] (1 for ASCII) with
// its code point in `cp`, or 0 when the bytes there are not one: overlong
// forms, surrogates, values above U+10FFFF and sequences cut off by the end
// of the text. `at` < text.size(). The one UTF-8 validator of the program.
inline size_t DecodeUTF8Sequence(std::string_view text, size_t at, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length;
  char32_t least;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[at + k]);
    if ((byte & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// DecodeUTF8Sequence without the code point.
inline size_t UTF8SequenceLength(std::string_view text, size_t at) {
  char32_t cp;
  return DecodeUTF8Sequence(text, at, cp);
}

// True when the whole text is well-formed UTF-8.
bool IsValidUTF8(std::string_view text);

// The text with every byte that does not belong to a well-formed UTF-8
// sequence replaced by U+FFFD, so that it is valid UTF-8 (for showing).
std::string SanitizeUTF8(std::string_view text);

// The text as valid UTF-8 for storing: well-formed sequences are kept, and
// every other byte stands for its windows-1252 character (the five bytes that
// set leaves undefined for U+0081, U+008D, U+008F, U+0090, U+009D), which is
// what such a byte most often meant: a Latin-1 page or file name.
std::string RepairUTF8(std::string_view text);

// Encodes one code point as UTF-8 (surrogates and values above U+10FFFF as
// WideToUTF8 would encode the unit, which never happens for valid input).
std::string CodePointToUTF8(char32_t cp);

}  // namespace qm
