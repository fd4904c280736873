#include "indexing/PageMeta.h"

#include <algorithm>

#include "database/ByteScan.h"
#include "indexing/TextPieces.h"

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
      if (kind == TokenKind::Word) meta.Charset = AsciiLower(text);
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

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool EqualsIgnoringCase(std::string_view a, std::string_view lower) {
  return a.size() == lower.size() && AsciiLower(a) == lower;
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

bool AsksNotToBeIndexed(std::string_view page) {
  // Most pages never name robots: one search of the raw bytes settles them.
  for (size_t after = 0; FindText(page, "robots", after);) {
    const size_t open = page.rfind('<', after - 1);
    if (open == std::string_view::npos || page.size() - open < 6) continue;
    if (!EqualsIgnoringCase(page.substr(open + 1, 4), "meta") || !IsAsciiSpace(page[open + 5])) continue;
    bool robots = false;
    bool forbids = false;
    VisitAttributes(page, open + 5, [&](const std::string& name, std::string_view value) {
      if (name == "name" && EqualsIgnoringCase(value, "robots")) robots = true;
      if (name == "content" && ForbidsIndexing(value)) forbids = true;
    });
    if (robots && forbids) return true;
  }
  return false;
}

}  // namespace qm
