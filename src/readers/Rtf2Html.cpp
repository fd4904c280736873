#include "readers/Rtf2Html.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/ByteScan.h"
#include "platform/Ascii.h"
#include "platform/CodePage.h"
#include "platform/Unicode.h"

namespace qm {
namespace {

constexpr std::string_view kDocType =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">";

// Destinations whose text never reaches the page.
constexpr std::array<std::string_view, 15> kSkippedGroups = {
    "*",      "fonttbl", "colortbl", "stylesheet", "info",    "header", "footer", "headerl",
    "headerr", "headerf", "footerl", "footerr",    "footerf", "field",  "pict"};

enum ParagraphState { kInText = 0, kNewParagraph = 1, kBulletItem = 2, kNumberedItem = 3, kRule = 4 };

bool EndsWord(unsigned char c) {
  return c <= 32 || c == '-' || IsAsciiDigit(c) || c == ';' || c == '\\' || c == '{' || c == '}';
}

// A byte that is no hexadecimal digit counts as 0, as RTF readers take it.
int HexDigit(unsigned char c) { return std::max(HexDigitValue(c), 0); }

// The leading signed number of a control word's parameter ("-3913", "8364").
int NumberOf(std::string_view parameter) {
  size_t at = 0;
  const bool negative = !parameter.empty() && parameter[0] == '-';
  if (negative) at = 1;
  long value = 0;
  for (; at < parameter.size() && IsAsciiDigit(parameter[at]) && value < 1000000; ++at) {
    value = value * 10 + (parameter[at] - '0');
  }
  return static_cast<int>(negative ? -value : value);
}

// Fixed texts that control words append to the body.
std::string_view SymbolOf(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kSymbols = {{
      {"line", "<br />\r\n"}, {"lbr", "<br />\r\n"},   {"tab", " "},         {"emdash", "&mdash;"},
      {"endash", "&ndash;"},  {"-", "-"},              {"_", "_"},           {"~", "&nbsp;"},
      {"emspace", "&nbsp;"},  {"enspace", "&nbsp;"},   {"qmspace", "&nbsp;"}, {"bullet", "*"},
      {"lquote", "&lsquo;"},  {"rquote", "&rsquo;"},   {"ldblquote", "&ldquo;"},
      {"rdblquote", "&rdquo;"}, {"|", " "},
  }};
  if (word == ":") return " ";
  for (const auto& [name, text] : kSymbols) {
    if (name == word) return text;
  }
  return {};
}

// One conversion: the reading position and everything the pass remembers.
class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf) : in_(rtf) {}

  std::string Convert() {
    while (pos_ < in_.size()) Step();
    body_ += elementClose_;
    body_ += listClose_;
    CleanUp(body_);
    std::string page(kDocType);
    page += "\r\n<html><head>\r\n<title>";
    page += title_;
    page += "</title>\r\n</head>\r\n<body>";
    page += body_;
    page += "\r\n</body></html>\r\n";
    return page;
  }

 private:
  unsigned char Peek(size_t offset = 0) const {
    return pos_ + offset < in_.size() ? static_cast<unsigned char>(in_[pos_ + offset]) : 0;
  }
  bool AtEnd(size_t offset = 0) const { return pos_ + offset >= in_.size(); }

  void Step() {
    const unsigned char c = Peek();
    if (c < 32) {
      ++pos_;
    } else if (fallbackLeft_ > 0 && c != '{' && c != '}') {
      SkipFallback();
    } else if (c == '\\') {
      ++pos_;
      ControlSequence();
    } else if (c == '{') {
      StartGroup();
    } else if (c == '}') {
      EndGroup();
    } else {
      Output(c);
      ++pos_;
    }
  }

  // Reads the control word at the position (the byte after the backslash)
  // into word_ and parameter_, and the space that may end it. A control
  // symbol (a byte that is not a letter: "\~", "\-", "\*") is that byte
  // alone, so the text after it ("Mr.\~Smith", "de\-vel\-op") stays text.
  void ReadWord() {
    word_.clear();
    parameter_.clear();
    if (AtEnd()) return;
    const unsigned char first = Peek();
    word_.push_back(in_[pos_++]);
    if (!IsAsciiLetter(first)) return;
    while (!AtEnd() && !EndsWord(Peek())) word_.push_back(in_[pos_++]);
    while (!AtEnd() && (Peek() == '-' || IsAsciiDigit(Peek()) || (Peek() >= 'a' && Peek() <= 'z'))) {
      parameter_.push_back(in_[pos_++]);
    }
    if (Peek() == ' ' && !AtEnd()) ++pos_;
  }

  // \'hh at the position (after the backslash): the byte it denotes.
  unsigned char ReadHexByte() {
    ++pos_;  // the apostrophe
    const int high = AtEnd() ? 0 : HexDigit(in_[pos_++]);
    const int low = AtEnd() ? 0 : HexDigit(in_[pos_++]);
    return static_cast<unsigned char>(high * 16 + low);
  }

  void ControlSequence() {
    if (AtEnd()) return;
    const unsigned char c = Peek();
    if (c == '\'') {
      OutputText(EscapedByte(ReadHexByte()));
      return;
    }
    if (c == '\\' || c == '{' || c == '}') {
      Output(c);
      ++pos_;
      return;
    }
    ReadWord();
    ApplyWord();
  }

  void ApplyWord() {
    if (word_ == "par") {
      state_ = kNewParagraph;
    } else if (word_ == "page" || word_ == "sect") {
      state_ = kRule;
      Output(0);
    } else if (word_ == "row") {
      rowEnd_ = true;
    } else if (word_ == "cell") {
      cellEnd_ = true;
    } else if (!ApplyCharacterWord()) {
      body_ += SymbolOf(word_);
    }
  }

  // The words that choose how characters are written; true when the word
  // was one of them.
  bool ApplyCharacterWord() {
    if (word_ == "ansicpg") {
      codePage_ = CodePageGroup(NumberOf(parameter_));
    } else if (word_ == "uc") {
      fallbackCount_ = NumberOf(parameter_) < 0 ? 0 : NumberOf(parameter_);
    } else if (word_ == "u") {
      OutputText(UnicodeCharacter(NumberOf(parameter_)));
      fallbackLeft_ = fallbackCount_;
    } else {
      return false;
    }
    return true;
  }

  // The charset group of a Windows code page number; 0 when there is no
  // table for it (its bytes are then copied as they are).
  static int CodePageGroup(int number) {
    if (number < 1250 || number > 1258) return 0;
    return CharsetIndex("windows-" + std::to_string(number));
  }

  // An escaped byte in the system code page.
  std::string EscapedByte(unsigned char byte) const {
    if (codePage_ == 0 || byte < 0x80) return std::string(1, static_cast<char>(byte));
    return WideToSystem(CharsetToWide(std::string(1, static_cast<char>(byte)), codePage_));
  }

  // The character of a \u value (16-bit, negative above 32767) in the system
  // code page; a high surrogate waits for the low one of the next \u.
  std::string UnicodeCharacter(int value) {
    const char16_t unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      highSurrogate_ = unit;
      return {};
    }
    WideString text;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (highSurrogate_ == 0) return {};
      text.push_back(highSurrogate_);
    }
    highSurrogate_ = 0;
    text.push_back(unit);
    return WideToSystem(text);
  }

  // Passes over one fallback character of a \u: a byte, an escaped byte or
  // a control word.
  void SkipFallback() {
    --fallbackLeft_;
    if (Peek() != '\\') {
      ++pos_;
      return;
    }
    ++pos_;
    if (Peek() == '\'') {
      ReadHexByte();
    } else if (Peek() == '\\') {
      ++pos_;
    } else {
      ReadWord();
    }
  }

  void StartGroup() {
    ++pos_;
    ++depth_;
    savedFallbackCount_.push_back(fallbackCount_);
    // An escaped byte or brace right after the brace is text, read by the
    // main pass.
    if (Peek() != '\\' || Peek(1) == '\'' || Peek(1) == '\\' || Peek(1) == '{' || Peek(1) == '}') return;
    ++pos_;
    ReadWord();
    for (std::string_view skipped : kSkippedGroups) {
      if (word_ == skipped) {
        SkipGroup();
        return;
      }
    }
    // The Unicode words still count there: writers open groups with them.
    if (word_ == "uc" || word_ == "u") ApplyCharacterWord();
  }

  void EndGroup() {
    ++pos_;
    --depth_;
    fallbackLeft_ = 0;
    if (!savedFallbackCount_.empty()) {
      fallbackCount_ = savedFallbackCount_.back();
      savedFallbackCount_.pop_back();
    }
  }

  // Passes over the rest of a group up to its own closing brace, picking up
  // the list markers and the title that writers put in such groups.
  void SkipGroup() {
    const int start = depth_;
    while (!AtEnd()) {
      const unsigned char c = Peek();
      if (c == '\\') {
        if (Peek(1) == '{' || Peek(1) == '}') {
          pos_ += 2;
          continue;
        }
        ++pos_;
        ReadWord();
        if (word_ == "pnlvlblt") state_ = kBulletItem;
        if (word_ == "pnlvlbody") state_ = kNumberedItem;
        if (word_ == "title") ReadTitle();
      } else if (c == '{') {
        ++depth_;
        ++pos_;
      } else if (c == '}') {
        --depth_;
        ++pos_;
        if (depth_ < start) break;
      } else {
        ++pos_;
      }
    }
    if (!savedFallbackCount_.empty()) {
      fallbackCount_ = savedFallbackCount_.back();
      savedFallbackCount_.pop_back();
    }
  }

  // The title text up to the first unescaped brace or unknown control word.
  void ReadTitle() {
    title_.clear();
    size_t fallback = 0;
    while (!AtEnd()) {
      const unsigned char c = Peek();
      if (c == '{' || c == '}') return;
      if (c != '\\') {
        ++pos_;
        if (fallback > 0) {
          --fallback;
        } else {
          title_ += EscapeMarkup(std::string_view(in_).substr(pos_ - 1, 1));
        }
        continue;
      }
      const unsigned char next = Peek(1);
      if (next == '\\' || next == '{' || next == '}') {
        title_.push_back(static_cast<char>(next));
        pos_ += 2;
      } else if (next == '\'') {
        ++pos_;
        const std::string text = EscapedByte(ReadHexByte());
        if (fallback > 0) {
          --fallback;
        } else {
          title_ += EscapeMarkup(text);
        }
      } else if (next == 'u' && (IsAsciiDigit(Peek(2)) || Peek(2) == '-')) {
        ++pos_;
        ReadWord();
        title_ += EscapeMarkup(UnicodeCharacter(NumberOf(parameter_)));
        fallback = static_cast<size_t>(fallbackCount_);
      } else {
        return;
      }
    }
  }

  // "&", "<" and ">" as references (all other bytes unchanged, control
  // bytes included), so no character of the title can open markup.
  static std::string EscapeMarkup(std::string_view text) {
    std::string out;
    for (char c : text) {
      if (c == '&') {
        out += "&amp;";
      } else if (c == '<') {
        out += "&lt;";
      } else if (c == '>') {
        out += "&gt;";
      } else {
        out.push_back(c);
      }
    }
    return out;
  }

  void OutputText(std::string_view text) {
    for (char c : text) Output(static_cast<unsigned char>(c));
  }

  // Writes one byte, first settling a pending row, cell, paragraph, list
  // item or rule. The byte 0 only settles.
  void Output(unsigned char c) {
    std::string prefix;
    if (rowEnd_) {
      OpenBlock(prefix, "\r\n<p>", "</p>", "");
      rowEnd_ = false;
      cellEnd_ = false;
    }
    if (cellEnd_) {
      prefix += " | ";
      cellEnd_ = false;
    }
    SettleParagraph(prefix);
    body_ += prefix;
    switch (c) {
      case 0: break;
      case '&': body_ += "&amp;"; break;
      case '<': body_ += "&lt;"; break;
      case '>': body_ += "&gt;"; break;
      default: body_.push_back(static_cast<char>(c));
    }
  }

  void SettleParagraph(std::string& prefix) {
    switch (state_) {
      case kNewParagraph:
        OpenBlock(prefix, "\r\n<p>", "</p>", "");
        break;
      case kBulletItem:
        OpenItem(prefix, "</ul>", "\r\n<ul><li>");
        break;
      case kNumberedItem:
        OpenItem(prefix, "</ol>", "\r\n<ol><li>");
        break;
      case kRule:
        OpenBlock(prefix, "\r\n<hr />\r\n", "", "");
        state_ = kNewParagraph;
        return;
      default:
        return;
    }
    state_ = kInText;
  }

  // Closes the open block and list, opens `open`, and remembers the closes.
  void OpenBlock(std::string& prefix, std::string_view open, std::string_view elementClose,
                 std::string_view listClose) {
    prefix += elementClose_;
    prefix += listClose_;
    prefix += open;
    elementClose_ = elementClose;
    listClose_ = listClose;
  }

  // A list item: continues the open list of the same kind, or starts one.
  void OpenItem(std::string& prefix, std::string_view listClose, std::string_view openList) {
    if (listClose_ == listClose) {
      prefix += elementClose_;
      prefix += "\r\n<li>";
    } else {
      prefix += elementClose_;
      prefix += listClose_;
      prefix += openList;
    }
    elementClose_ = "</li>";
    listClose_ = listClose;
  }

  static void CleanUp(std::string& body) {
    ReplaceAll(body, "        ", " ");
    ReplaceAll(body, "    ", " ");
    ReplaceAll(body, "  ", " ");
    ReplaceAll(body, "<p> </p>", "<p>&nbsp;</p>");
    ReplaceAll(body, " <", "<");
    ReplaceAll(body, "> ", ">");
    ReplaceAll(body, "<p></p>\r\n", "");
  }

  std::string_view in_;
  size_t pos_ = 0;
  std::string body_;
  std::string elementClose_;
  std::string listClose_;
  int depth_ = 0;
  int state_ = kNewParagraph;
  bool rowEnd_ = false;
  bool cellEnd_ = false;
  std::string word_;
  std::string parameter_;
  std::string title_;
  // Characters: the code page of escaped bytes, the \uc count and its saved
  // values per open group, fallback characters still to skip.
  int codePage_ = 0;
  int fallbackCount_ = 1;
  std::vector<int> savedFallbackCount_;
  int fallbackLeft_ = 0;
  char16_t highSurrogate_ = 0;
};

}  // namespace

std::string RtfToHtml(std::string_view rtf) { return RtfReader(rtf).Convert(); }

}  // namespace qm
