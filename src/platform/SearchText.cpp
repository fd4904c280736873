/*
 * Folds and splits text for full-text search with ICU. FoldSearchText decomposes with NFKD,
 * lower-cases in the root locale, drops combining accents, spells a few letters in plain form and
 * recomposes with NFC. LowerSearchText only lower-cases and recomposes. SearchWords cuts folded
 * text into runs of letters, marks and digits, and LeadingCodePoints takes a UTF-8 prefix counted
 * in code points. Pure ASCII text skips ICU in both fold functions.
 */
#include "platform/SearchText.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/Ascii.h"
#include "platform/Unicode.h"

namespace qm {
namespace {

// The combining diacritical blocks. NFKD stores an accent as its own code point after the base
// letter, so skipping these strips it: "é" becomes "e" plus U+0301, and only "e" is kept.
bool IsAccent(UChar32 c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

// Letters that carry no decomposable accent, as most people type them.
const char* SpecialFold(UChar32 c) {
  switch (c) {
    case 0x00DF: return "ss";
    case 0x00E6: return "ae";
    case 0x0153: return "oe";
    case 0x00F8: return "o";
    case 0x0142: return "l";
    case 0x0111: return "d";
    case 0x0127: return "h";
    case 0x0131: return "i";
    case 0x017F: return "s";
    case 0x03C2: return "\xCF\x83";  // final sigma as sigma
    case 0x00FE: return "th";
    case 0x00F0: return "d";
    default: return nullptr;
  }
}

bool IsWordChar(UChar32 c) {
  // Tests by general category, so punctuation, spaces and symbols end a word.
  return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

}  // namespace

std::string FoldSearchText(std::string_view text) {
  if (IsAsciiText(text)) return AsciiLower(text);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  // When ICU cannot load its normalization data, the text is returned as it is, not folded.
  if (U_FAILURE(status)) return std::string(text);
  // Sanitizing first makes sure ICU is given well-formed UTF-8.
  const std::string valid = SanitizeUTF8(text);
  icu::UnicodeString decomposed =
      nfkd->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(valid.data(), static_cast<int32_t>(valid.size()))), status);
  decomposed.toLower(icu::Locale::getRoot());
  icu::UnicodeString kept;
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    // Steps one or two UTF-16 units, so a character outside the BMP is read whole and a surrogate
    // is never tested alone.
    i += U16_LENGTH(c);
    if (IsAccent(c)) continue;
    if (const char* special = SpecialFold(c)) {
      kept += icu::UnicodeString::fromUTF8(special);
    } else {
      kept.append(c);
    }
  }
  // NFC recomposes what NFKD split apart and the loop kept, such as Hangul syllables.
  icu::UnicodeString composed = nfc->normalize(kept, status);
  std::string out;
  composed.toUTF8String(out);
  return out;
}

std::string LowerSearchText(std::string_view text) {
  if (IsAsciiText(text)) return AsciiLower(text);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::string(text);
  const std::string valid = SanitizeUTF8(text);
  icu::UnicodeString lower = icu::UnicodeString::fromUTF8(icu::StringPiece(valid.data(), static_cast<int32_t>(valid.size())));
  lower.toLower(icu::Locale::getRoot());
  std::string out;
  nfc->normalize(lower, status).toUTF8String(out);
  return out;
}

std::vector<std::string> SearchWords(std::string_view folded) {
  std::vector<std::string> words;
  std::string current;
  for (size_t i = 0; i < folded.size();) {
    UChar32 c = 0;
    const size_t start = i;
    // U8_NEXT moves i past the sequence and sets c negative when the sequence is ill-formed; such
    // bytes end a word like a separator.
    U8_NEXT(reinterpret_cast<const uint8_t*>(folded.data()), i, folded.size(), c);
    if (c >= 0 && IsWordChar(c)) {
      // Copies the code point's own bytes, so each word is a slice of the folded UTF-8.
      current.append(folded.substr(start, i - start));
    } else if (!current.empty()) {
      words.push_back(std::move(current));
      current.clear();
    }
  }
  // The last run has no separator after it to flush it.
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

std::string_view LeadingCodePoints(std::string_view text, size_t count) {
  size_t i = 0;
  // Stops after `count` code points or at the end of the text: "héllo" with count 2 gives "hé",
  // which is three bytes.
  for (size_t n = 0; n < count && i < text.size(); ++n) {
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, text.size(), c);
  }
  return text.substr(0, i);
}

}  // namespace qm
