#include "indexing/PageMeta.h"

#include <algorithm>
#include <string_view>

#include "database/ByteScan.h"
#include "indexing/TextPieces.h"
#include "platform/Ascii.h"

namespace qm {
namespace {

bool IsMarkup(TokenKind kind) {
  switch (kind) {
    case TokenKind::TagOpen:
    case TokenKind::TagEnd:
    case TokenKind::EndTagOpen:
    case TokenKind::EmptyTagEnd:
    case TokenKind::CommentOpen:
    case TokenKind::CommentEnd:
    case TokenKind::DeclarationOpen:
    case TokenKind::ProcessingInstructionOpen:
      return true;
    default:
      return false;
  }
}

bool EndsTag(TokenKind kind) { return kind == TokenKind::TagEnd || kind == TokenKind::EmptyTagEnd; }

bool IsQuote(TokenKind kind, const std::string& text) {
  return kind == TokenKind::Symbol && (text == "\"" || text == "'");
}

enum class MetaState { None, Description, ContentType, Other };

// Whether a symbol may stand inside a character set name ("Shift_JIS",
// "ISO_8859-1:1987"), where the tokenizer ends the word before it.
bool JoinsCharsetName(TokenKind kind, const std::string& text) {
  return kind == TokenKind::Symbol && text.size() == 1 &&
         std::string_view("_-.:").find(text[0]) != std::string_view::npos;
}

// Reads the rest of a charset attribute's value, `name` holding its first
// word: words, numbers and the joining symbols that follow without a gap.
// Returns the token that ended the value, left in `text`.
TokenKind ReadCharsetName(HtmlSource& source, std::string& text, std::string& name) {
  for (;;) {
    const TokenKind kind = source.NextToken(text);
    if (kind != TokenKind::Word && kind != TokenKind::Number && !JoinsCharsetName(kind, text)) return kind;
    name += text;
  }
}

// One pass, begun just after the name of a meta element. Returns at the end
// of the pass.
void MetaPass(HtmlSource& source, PageMeta& meta, std::string& text) {
  MetaState state = MetaState::None;
  std::string value;    // the tokens' texts, for the character set
  std::string writing;  // the page's own writing of the same tokens

  // Reads on to the next word; a tag end or the end of the data stops first.
  auto readToWord = [&]() {
    TokenKind kind;
    do {
      kind = source.NextToken(text);
    } while (kind != TokenKind::Word && !EndsTag(kind) && kind != TokenKind::End);
    return kind;
  };
  for (;;) {
    TokenKind kind = source.NextToken(text);
    if (kind == TokenKind::Word && text == "name") {
      kind = readToWord();
      if (kind == TokenKind::Word) {
        state = AsciiLower(text) == "description" ? MetaState::Description : MetaState::Other;
      }
    } else if (kind == TokenKind::Word && text == "charset") {
      kind = readToWord();
      if (kind == TokenKind::Word) {
        std::string name = text;
        kind = ReadCharsetName(source, text, name);
        meta.Charset = AsciiLower(name);
      }
    } else if (kind == TokenKind::Word && text == "http-equiv") {
      kind = readToWord();
      if (kind == TokenKind::Word) {
        state = AsciiLower(text) == "content-type" ? MetaState::ContentType : MetaState::Other;
      }
    } else if (kind == TokenKind::Word && text == "content") {
      value.clear();
      writing.clear();
      do {
        kind = source.NextToken(text);
      } while (!IsQuote(kind, text) && !EndsTag(kind) && kind != TokenKind::End);
      if (IsQuote(kind, text)) {
        for (;;) {
          kind = source.NextToken(text);
          if (IsQuote(kind, text) || EndsTag(kind) || kind == TokenKind::End) break;
          if (!IsMarkup(kind)) {
            value += text;
            source.AppendWriting(source.TokenBegin(), source.TokenEnd(), writing);
          }
        }
      }
    }
    if (EndsTag(kind)) {
      state = MetaState::None;
      value.clear();
      writing.clear();
    }
    if (state == MetaState::Other) return;
    if (state == MetaState::ContentType) {
      const size_t equals = value.find('=');
      if (!value.empty() && equals != std::string::npos) meta.Charset = AsciiLower(value.substr(equals + 1));
      value.clear();
      writing.clear();
    }
    if (state == MetaState::Description && !value.empty()) {
      meta.Description = std::move(writing);
      return;
    }
    if (kind == TokenKind::End) return;
  }
}

}  // namespace

PageMeta ReadPageMeta(HtmlSource& source) {
  PageMeta meta;
  std::string text;
  source.SeekSource(0, 0);
  while (source.FindElement("meta")) MetaPass(source, meta, text);
  return meta;
}

std::string ReadPageTitle(HtmlSource& source) {
  std::string title;
  source.SeekSource(0, 0);
  if (!source.FindElement("title") || !source.SkipToTagEnd()) return title;
  std::string_view text;
  TokenKind kind = source.NextToken(text);
  const size_t begin = source.TokenBegin();
  while (kind != TokenKind::End && !IsMarkup(kind)) kind = source.NextToken(text);
  // The title's tokens follow one another: their writing is that of the
  // bytes up to the markup that ends them.
  source.AppendWriting(begin, source.TokenBegin(), title);
  return title;
}

namespace {

size_t FindIgnoringCase(std::string_view data, std::string_view what, size_t from) {
  constexpr size_t npos = std::string_view::npos;
  if (what.empty()) return from <= data.size() ? from : npos;
  if (from > data.size() || what.size() > data.size() - from) return npos;
  // Most pages hold none of the names looked for: the places where the first
  // byte occurs, in either case, are found by the library's byte search, so
  // the page is not compared byte by byte.
  const char first = what[0];
  if (AsciiLowerChar(first) != first) return npos;  // no lower-cased byte is a capital
  const char capital = IsAsciiLetter(static_cast<unsigned char>(first)) ? static_cast<char>(first - 'a' + 'A') : first;
  const size_t last = data.size() - what.size();
  size_t nextSmall = data.find(first, from);
  size_t nextCapital = capital == first ? npos : data.find(capital, from);
  for (;;) {
    const size_t i = std::min(nextSmall, nextCapital);
    if (i == npos || i > last) return npos;
    size_t k = 1;
    while (k < what.size() && AsciiLowerChar(data[i + k]) == what[k]) ++k;
    if (k == what.size()) return i;
    if (i == nextSmall) nextSmall = data.find(first, i + 1);
    if (i == nextCapital) nextCapital = data.find(capital, i + 1);
  }
}

// The value after `name=` within [from, to): quoted or bare, cleaned to a
// language tag.
std::string AttributeValue(std::string_view data, std::string_view name, size_t from, size_t to) {
  const std::string_view tag = data.substr(from, to - from);
  for (size_t at = FindIgnoringCase(tag, name, 0); at != std::string_view::npos;
       at = FindIgnoringCase(tag, name, at + 1)) {
    const bool starts = at == 0 || IsAsciiSpace(static_cast<unsigned char>(tag[at - 1]));
    size_t i = at + name.size();
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (!starts || i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) ++i;
    std::string value;
    for (; i < tag.size() && value.size() < 35; ++i) {
      const unsigned char c = static_cast<unsigned char>(tag[i]);
      if (!IsAsciiAlnum(c) && c != '-' && c != '_') break;
      value += c == '_' ? '-' : AsciiLowerChar(static_cast<char>(c));
    }
    return value;
  }
  return {};
}

// The attributes of the element whose "<" is at `open`, up to its ">", as
// name and value pairs (names lower-cased).
template <typename Visit>
void VisitAttributes(std::string_view page, size_t at, Visit visit) {
  const size_t size = page.size();
  while (at < size && page[at] != '>') {
    while (at < size && (IsAsciiSpace(page[at]) || page[at] == '/')) ++at;
    const size_t nameBegin = at;
    while (at < size && !IsAsciiSpace(page[at]) && page[at] != '=' && page[at] != '>' && page[at] != '/') ++at;
    const std::string name = AsciiLower(page.substr(nameBegin, at - nameBegin));
    while (at < size && IsAsciiSpace(page[at])) ++at;
    std::string_view value;
    if (at < size && page[at] == '=') {
      ++at;
      while (at < size && IsAsciiSpace(page[at])) ++at;
      if (at < size && (page[at] == '"' || page[at] == '\'')) {
        const char quote = page[at++];
        const size_t close = std::min(page.find(quote, at), size);
        value = page.substr(at, close - at);
        at = close < size ? close + 1 : size;
      } else {
        const size_t valueBegin = at;
        while (at < size && !IsAsciiSpace(page[at]) && page[at] != '>') ++at;
        value = page.substr(valueBegin, at - valueBegin);
      }
    }
    if (name.empty() && at == nameBegin) ++at;  // a stray byte
    if (!name.empty()) visit(name, value);
  }
}

// True when a robots directive list ("noindex, nofollow") holds noindex or
// none.
bool ForbidsIndexing(std::string_view directives) {
  const std::string lower = AsciiLower(directives);
  size_t at = 0;
  while (at < lower.size()) {
    const size_t end = std::min(lower.find_first_of(", \t\r\n", at), lower.size());
    const std::string_view word = std::string_view(lower).substr(at, end - at);
    if (word == "noindex" || word == "none") return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

std::string PageLanguage(std::string_view data) {
  const size_t html = FindIgnoringCase(data, "<html", 0);
  if (html != std::string_view::npos) {
    const size_t end = data.find('>', html);
    if (end != std::string_view::npos) {
      std::string lang = AttributeValue(data, "lang", html + 5, end);
      if (!lang.empty()) return lang;
    }
  }
  const size_t meta = FindIgnoringCase(data, "content-language", 0);
  if (meta == std::string_view::npos) return {};
  const size_t open = data.rfind('<', meta);
  const size_t end = data.find('>', meta);
  if (open == std::string_view::npos || end == std::string_view::npos) return {};
  return AttributeValue(data, "content", open, end);
}

bool AsksNotToBeIndexed(std::string_view page) {
  // Most pages never name robots: one search of the raw bytes settles them.
  for (size_t after = 0; FindText(page, "robots", after);) {
    const size_t open = page.rfind('<', after - 1);
    if (open == std::string_view::npos || page.size() - open < 6) continue;
    if (!EqualsIgnoringAsciiCase(page.substr(open + 1, 4), "meta") || !IsAsciiSpace(page[open + 5])) continue;
    bool robots = false;
    bool forbids = false;
    VisitAttributes(page, open + 5, [&](const std::string& name, std::string_view value) {
      if (name == "name" && EqualsIgnoringAsciiCase(value, "robots")) robots = true;
      if (name == "content" && ForbidsIndexing(value)) forbids = true;
    });
    if (robots && forbids) return true;
  }
  return false;
}

}  // namespace qm
