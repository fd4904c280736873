#include "platform/Unicode.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/Ascii.h"
#include "platform/CodePage.h"
#include "platform/CodePageTables.h"

namespace qm {
namespace {

// The alias table: each group's names, each followed by a full stop.
constexpr std::array<std::string_view, kCharsetCount> kCharsetGroups = {
    "us-ascii.ascii.us.ibm367.cp367.",
    "utf-16.",
    "utf-8.",
    "iso-8859-1.latin1.ibm819.cp819.",
    "iso-8859-2.latin2.",
    "iso-8859-3.latin3.",
    "iso-8859-4.latin4.",
    "iso-8859-5.cyrillic.",
    "iso-8859-6.arabic.",
    "iso-8859-7.greek.greek8.",
    "iso-8859-8.hebrew.",
    "iso-8859-9.latin5.",
    "iso-8859-15.latin9.",
    "windows-1250.",
    "windows-1251.",
    "windows-1252.",
    "windows-1253.",
    "windows-1254.",
    "windows-1255.",
    "windows-1256.",
    "windows-1257.",
    "windows-1258.",
    "koi8-r.",
};

// Subtracted from the accumulated value of a sequence with n trailing bytes.
constexpr uint32_t kUtf8Offsets[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                      0x03C82080u, 0xFA082080u, 0x82082080u};

int TrailingBytes(unsigned char lead) {
  if (lead < 0xC0) return 0;
  if (lead < 0xE0) return 1;
  if (lead < 0xF0) return 2;
  if (lead < 0xF8) return 3;
  if (lead < 0xFC) return 4;
  return 5;
}

void AppendCodePoint(WideString& out, uint32_t value) {
  if (value <= 0xFFFF) {
    out.push_back(static_cast<char16_t>(value));
  } else if (value <= 0x10FFFF) {
    const uint32_t v = value - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
  } else {
    out.push_back(u'\uFFFD');
  }
}

void AppendUnit(std::string& out, uint32_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

void AppendFourBytes(std::string& out, uint32_t cp) {
  out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
  out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

// The multi-byte sets the alias table lacks: their names (each followed by a
// full stop, matched whole) and the ICU converter that decodes them. Where
// browsers read a set as its larger relative (euc-kr as windows-949, gb2312
// as gbk), so do we.
struct MultiByteSet {
  std::string_view aliases;
  const char* converter;
};
constexpr std::array<MultiByteSet, kLastMultiByteGroup - kFirstMultiByteGroup + 1> kMultiByteSets = {{
    {"shift_jis.shift-jis.sjis.x-sjis.ms_kanji.csshiftjis.windows-31j.cp932.", "windows-31j"},
    {"euc-jp.x-euc-jp.cseucpkdfmtjapanese.", "EUC-JP"},
    {"euc-kr.ks_c_5601-1987.windows-949.cp949.cseuckr.", "windows-949"},
    {"gb2312.gbk.x-gbk.cp936.windows-936.csgb2312.", "GBK"},
    {"gb18030.", "GB18030"},
    {"big5.big5-hkscs.cn-big5.csbig5.x-x-big5.", "Big5"},
}};

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A converter for a multi-byte group that reports (rather than replaces)
// what it cannot convert when `strict`; null when ICU lacks it.
Converter OpenConverter(int index, bool strict) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(kMultiByteSets[static_cast<size_t>(index - kFirstMultiByteGroup)].converter, &status));
  if (U_FAILURE(status)) return nullptr;
  if (strict) {
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  }
  return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

bool IsMultiByteGroup(int index) { return index >= kFirstMultiByteGroup && index <= kLastMultiByteGroup; }

// Decodes with ICU; false when the converter is missing or, when `strict`,
// the text holds a sequence it cannot convert.
bool DecodeMultiByte(std::string_view text, int index, bool strict, WideString& out) {
  out.clear();
  Converter converter = OpenConverter(index, strict);
  if (!converter) return false;
  if (text.empty()) return true;
  // At most one unit per byte, plus room for a surrogate pair at the end.
  out.resize(text.size() + 2);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      ucnv_toUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()), text.data(),
                    static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) {
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(length));
  return true;
}

WideString DecodeWithTable(std::string_view text, const char16_t* table) {
  WideString out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(byte < 0x80 ? static_cast<char16_t>(byte) : table[byte - 0x80]);
  }
  return out;
}

}  // namespace

int CharsetIndex(std::string_view name) {
  const std::string key = AsciiLower(name) + '.';
  for (size_t i = 0; i < kCharsetGroups.size(); ++i) {
    if (kCharsetGroups[i].find(key) != std::string_view::npos) return static_cast<int>(i) + 1;
  }
  return kCharsetUnknown;
}

int DecoderIndex(std::string_view name) {
  const int index = CharsetIndex(name);
  if (index != kCharsetUnknown || name.empty()) return index;
  const std::string key = AsciiLower(name) + '.';
  for (size_t i = 0; i < kMultiByteSets.size(); ++i) {
    const std::string_view aliases = kMultiByteSets[i].aliases;
    for (size_t at = aliases.find(key); at != std::string_view::npos; at = aliases.find(key, at + 1)) {
      if (at == 0 || aliases[at - 1] == '.') return kFirstMultiByteGroup + static_cast<int>(i);
    }
  }
  return kCharsetUnknown;
}

std::string_view CharsetGroupText(int index) {
  if (index < 1 || index > kCharsetCount) return {};
  return kCharsetGroups[static_cast<size_t>(index) - 1];
}

WideString CharsetToWide(std::string_view text, int index) {
  if (index == kCharsetUtf8) return UTF8ToWide(text);
  if (IsMultiByteGroup(index)) {
    WideString out;
    if (DecodeMultiByte(text, index, false, out)) return out;
    return CharsetToWide(text, kCharsetUnknown);
  }
  if (index >= kFirstTableGroup && index <= kCharsetCount) {
    return DecodeWithTable(text, kCodePageTables[index - kFirstTableGroup]);
  }
  // Groups 0, 1, 2 and 4 are read in the system code page. A lone byte means
  // nothing in UTF-8, so with UTF-8 as the code page latin1 is read as
  // windows-1252, as browsers do, and the others as UTF-8.
  if (SystemCodePageIsUTF8()) {
    if (index == kCharsetLatin1) {
      return DecodeWithTable(text, kCodePageTables[kCharsetWindows1252 - kFirstTableGroup]);
    }
    return UTF8ToWide(text);
  }
  return DecodeWithTable(text, SystemTable());
}

WideString UTF8ToWide(std::string_view text) {
  WideString out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const int trailing = TrailingBytes(static_cast<unsigned char>(text[i]));
    if (i + static_cast<size_t>(trailing) >= text.size()) {
      // The sequence is cut off by the end of the text.
      if (trailing > 0) {
        out.push_back(u'\uFFFD');
        break;
      }
    }
    uint32_t value = 0;
    for (int k = 0; k < trailing; ++k) {
      value = (value + static_cast<unsigned char>(text[i++])) << 6;
    }
    value += static_cast<unsigned char>(text[i++]);
    value -= kUtf8Offsets[trailing];
    AppendCodePoint(out, value);
  }
  return out;
}

std::string WideToUTF8(WideView text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      const uint32_t cp = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      AppendFourBytes(out, cp);
      ++i;
    } else {
      AppendUnit(out, u);
    }
  }
  return out;
}

std::string CodePointToUTF8(char32_t cp) {
  std::string out;
  if (cp >= 0x10000 && cp <= 0x10FFFF) {
    AppendFourBytes(out, cp);
  } else {
    AppendUnit(out, cp <= 0xFFFF ? static_cast<uint32_t>(cp) : 0xFFFDu);
  }
  return out;
}

WideString WideLower(WideView text) {
  WideString out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    }
    AppendCodePoint(out, static_cast<uint32_t>(u_tolower(static_cast<UChar32>(cp))));
  }
  return out;
}

std::string CodePointToMultiByte(char32_t cp, int index) {
  if (cp < 0x80) return std::string(1, static_cast<char>(cp));
  Converter converter = IsMultiByteGroup(index) ? OpenConverter(index, true) : nullptr;
  if (!converter) return "?";
  const std::string utf8 = CodePointToUTF8(cp);
  const WideString wide = UTF8ToWide(utf8);
  char bytes[16];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_fromUChars(converter.get(), bytes, sizeof bytes, wide.data(),
                                         static_cast<int32_t>(wide.size()), &status);
  if (U_FAILURE(status) || length <= 0) return "?";
  return std::string(bytes, static_cast<size_t>(length));
}

bool TextFitsCharset(std::string_view text, int index) {
  if (index == kCharsetUtf8) return IsValidUTF8(text);
  if (IsMultiByteGroup(index)) {
    WideString out;
    return DecodeMultiByte(text, index, true, out);
  }
  if (index >= kFirstTableGroup && index <= kCharsetCount) return true;
  if (index == kCharsetLatin1) return true;  // read as a single-byte set
  return !SystemCodePageIsUTF8() || IsValidUTF8(text);
}

bool IsValidUTF8(std::string_view text) {
  const char* p = text.data();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    // Runs of ASCII, the bulk of most pages, 32 then eight bytes at a time.
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    while (i + 32 <= n) {
      uint64_t words[4];
      std::memcpy(words, p + i, 32);
      if ((words[0] | words[1] | words[2] | words[3]) & kHighBits) break;
      i += 32;
    }
    while (i + 8 <= n) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      if (word & kHighBits) break;
      i += 8;
    }
    if (i >= n) break;
    if (static_cast<unsigned char>(p[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t length = UTF8SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string RepairUTF8(std::string_view text) {
  if (IsValidUTF8(text)) return std::string(text);
  const char16_t* western = kCodePageTables[kCharsetWindows1252 - kFirstTableGroup];
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (size_t i = 0; i < text.size();) {
    const size_t length = UTF8SequenceLength(text, i);
    if (length == 0) {
      AppendUnit(out, western[static_cast<unsigned char>(text[i]) - 0x80]);
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string SanitizeUTF8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Well-formed bytes are copied a run at a time: the page texts of a large
  // site pass here several times over at every save.
  size_t run = 0;  // the first byte not copied yet
  for (size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t length = UTF8SequenceLength(text, i);
    if (length > 0) {
      i += length;
      continue;
    }
    out.append(text.substr(run, i - run));
    out.append("\xEF\xBF\xBD");
    run = ++i;
  }
  out.append(text.substr(run));
  return out;
}

}  // namespace qm
