#include "indexing/Ratings.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "database/SelectionOrder.h"
#include "database/TextForms.h"
#include "indexing/TextPieces.h"
#include "platform/Ascii.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

namespace qm {
namespace {


// Bytes that never begin a candidate: a blank, a double quote, an asterisk,
// "<", ">", "&" and control bytes.
bool IsExcludedFirstByte(unsigned char c) {
  return c <= 0x20 || c == '"' || c == '*' || c == '<' || c == '>' || c == '&';
}

// True when the stored text holds a letter or a digit. A byte that is not
// part of a character (not UTF-8 in a UTF-8 database) counts as a letter.
bool HasLetterOrDigit(std::string_view stored, bool utf8Mode) {
  // The code page is asked only at the first high byte: most words are
  // decided by their first ASCII letter.
  int utf8 = -1;
  for (size_t i = 0; i < stored.size();) {
    const auto c = static_cast<unsigned char>(stored[i]);
    if (c < 0x80) {
      if (IsAsciiAlnum(c)) return true;
      ++i;
      continue;
    }
    if (utf8 < 0) utf8 = utf8Mode || SystemCodePageIsUTF8() ? 1 : 0;
    if (utf8 == 0) {
      if (IsCharAlphaA(c)) return true;
      ++i;
      continue;
    }
    char32_t cp = 0;
    const size_t length = DecodeUTF8Sequence(stored, i, cp);
    if (length == 0 || u_isUAlphabetic(static_cast<UChar32>(cp)) || u_isdigit(static_cast<UChar32>(cp))) {
      return true;
    }
    i += length;
  }
  return false;
}

// A page word or number is a candidate unless it begins with an excluded
// byte, the copyright sign or the trade mark sign, or holds neither a letter
// nor a digit (a lone pilcrow or middle dot from a reference). The signs are looked for as
// characters (the stored text is UTF-8 in UTF-8 mode and in the system code
// page otherwise) and as the bytes 0xA9 and 0x99 that stand for them in the
// Western and Cyrillic code pages. Most words begin with an ASCII letter or
// digit and are decided inline; the rest take IsCandidateBeyondFirstByte.
bool IsCandidateBeyondFirstByte(std::string_view stored, bool utf8Mode);
inline bool IsCandidateWord(std::string_view stored, bool utf8Mode) {
  if (stored.empty()) return false;
  const unsigned char first = static_cast<unsigned char>(stored[0]);
  if (IsAsciiAlnum(first)) return true;
  if (IsExcludedFirstByte(first)) return false;
  return IsCandidateBeyondFirstByte(stored, utf8Mode);
}

// IsCandidateWord for a non-empty word that begins with neither an ASCII
// letter or digit nor an excluded byte.
bool IsCandidateBeyondFirstByte(std::string_view stored, bool utf8Mode) {
  const unsigned char first = static_cast<unsigned char>(stored[0]);
  if (first < 0x80) return HasLetterOrDigit(stored, utf8Mode);
  if (first == 0xA9 || first == 0x99) return false;
  const std::string_view head = stored.substr(0, 4);
  const WideString wide = utf8Mode ? UTF8ToWide(head) : SystemToWide(head);
  if (!wide.empty() && (wide[0] == u'\u00A9' || wide[0] == u'\u2122')) return false;
  return HasLetterOrDigit(stored, utf8Mode);
}

// The lower-cased form of a stored word (LowerText), with a fast way for
// ASCII; the result may be `word` itself or `scratch`.
std::string_view LowerWord(std::string_view word, bool utf8Mode, std::string& scratch) {
  std::string_view lowered;
  if (AsciiLowerView(word, scratch, lowered)) return lowered;
  scratch = LowerText(word, utf8Mode);
  return scratch;
}

// An element name lower-cased in the system code page (LowerBytes).
std::string_view LowerName(std::string_view name, std::string& scratch) {
  std::string_view lowered;
  if (AsciiLowerView(name, scratch, lowered)) return lowered;
  scratch = LowerBytes(name);
  return scratch;
}

int32_t ClampPosition(int64_t position) {
  return static_cast<int32_t>(std::min<int64_t>(position, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void TidyDescription(std::string& description) {
  for (std::string_view run : {"          ", "        ", "    ", "  "}) {
    ReplaceAll(description, run, " ");
  }
}

TRating::TRating(ProgramSettings& program) : program_(program) {}

bool TRating::LoadSettings(const SettingsFiles& files) {
  settings_ = RatingSettings{};
  tableValid_ = false;
  return qm::LoadSettings(files, settings_, program_);
}

RatingSettings& TRating::EditSettings() {
  tableValid_ = false;  // group answers may change
  return settings_;
}

std::vector<TWordRecord>& TRating::EditWords() {
  tableValid_ = false;
  return words_;
}

void TRating::ResetState() {
  compounds_.clear();
  compound_.clear();
  compoundParts_ = 0;
  compoundJoined_ = false;
  words_.clear();
  groups_.clear();
  dropped_.clear();
  table_.Clear();
  tableValid_ = true;
  openTags_.clear();
  tagSums_.clear();
  suppressed_ = false;
}

// ---------------------------------------------------------------- elements

void TRating::PushTag(std::string_view name) {
  const RatingSettings& settings = Settings();
  TTagRating entry;
  entry.Tag.assign(name);
  if (const TTagRating* rated = settings.FindTag(name)) {
    entry.Rating = rated->Rating;
    if (entry.Rating < settings.TagsMinimalRating) {
      entry.BelowMinimum = true;
      suppressed_ = true;
    }
  }
  const double below = tagSums_.empty() ? 0.0 : tagSums_.back();
  tagSums_.push_back(below + entry.Rating / 100.0);
  openTags_.push_back(std::move(entry));
}

void TRating::PopTag(std::string_view name) {
  for (size_t k = openTags_.size(); k-- > 0;) {
    if (openTags_[k].Tag == name) {
      if (openTags_[k].BelowMinimum) suppressed_ = false;
      openTags_.resize(k);
      tagSums_.resize(k);
      return;
    }
  }
  openTags_.clear();
  tagSums_.clear();
}

// ---------------------------------------------------------------- candidates

bool TRating::IsDropped(const WordGroupMatch& groups) const {
  return groups.InAnyGroup && groups.MinRating < Settings().StopWordsMinimalRating;
}

void TRating::IndexWords() {
  table_.Clear();
  dropped_.clear();
  groups_.clear();
  groups_.reserve(words_.size());
  auto textOf = [this](int32_t id) -> std::string_view { return words_[static_cast<size_t>(id)].Word; };
  for (size_t i = 0; i < words_.size(); ++i) {
    const std::string& word = words_[i].Word;
    const uint64_t hash = WordTable::Hash(word);
    // The first record of a word is the one every lookup finds.
    if (table_.Find(word, hash, textOf) == WordTable::kNotFound) {
      table_.Insert(hash, static_cast<int32_t>(i));
    }
    groups_.push_back(Settings().FindInGroups(word));
  }
  tableValid_ = true;
}

TWordRecord* TRating::Entry(std::string_view lowered, bool& fresh) {
  if (!tableValid_) IndexWords();
  fresh = false;
  const uint64_t hash = WordTable::Hash(lowered);
  const int32_t id = table_.Find(lowered, hash, [this](int32_t i) -> std::string_view {
    return i >= 0 ? std::string_view(words_[static_cast<size_t>(i)].Word)
                  : std::string_view(dropped_[static_cast<size_t>(-2 - i)]);
  });
  if (id >= 0) {
    const size_t index = static_cast<size_t>(id);
    return IsDropped(groups_[index]) ? nullptr : &words_[index];
  }
  if (id != WordTable::kNotFound) return nullptr;
  const WordGroupMatch groups = Settings().FindInGroups(lowered);
  if (IsDropped(groups)) {
    table_.Insert(hash, -2 - static_cast<int32_t>(dropped_.size()));
    dropped_.emplace_back(lowered);
    return nullptr;
  }
  table_.Insert(hash, static_cast<int32_t>(words_.size()));
  groups_.push_back(groups);
  fresh = true;
  TWordRecord& record = words_.emplace_back();
  record.Word.assign(lowered);
  return &record;
}

void TRating::AddWord(std::string_view word, int32_t position) { AddWord(word, {}, position); }

void TRating::AddWord(std::string_view word, std::string_view lowered, int32_t position) {
  if (word == "-" || suppressed_) return;
  AddCandidate(word, lowered, position);
}

void TRating::AddCandidate(std::string_view word, std::string_view lowered, int32_t position) {
  if (lowered.empty()) lowered = LowerWord(word, program_.UTF8ModeFlag, lowered_);
  bool fresh = false;
  TWordRecord* record = Entry(lowered, fresh);
  if (record == nullptr) return;
  if (fresh) {
    record->Count = 1;
    record->Position = position;
    record->Rating = position == -1 ? -1.0 : RateOccurrence(word, position);
    return;
  }
  record->Count += 1;
  // Most later occurrences rate lower than the best so far; when even the
  // best case class could not beat it, the case class is not needed. Adding
  // a greater term never gives a smaller double, so the test is exact.
  const double positionTerm = PositionTerm(position);
  const double elementTerm = ElementTerm();
  if (positionTerm + BestCaseTerm() + elementTerm <= record->Rating) return;
  const double rating = positionTerm + Settings().WordCaseWeight * CaseClass(word) + elementTerm;
  if (rating > record->Rating) record->Rating = rating;
}

void TRating::AddMetaKeyword(std::string_view keyword) {
  bool fresh = false;
  TWordRecord* record = Entry(LowerWord(keyword, program_.UTF8ModeFlag, lowered_), fresh);
  if (record == nullptr) return;
  const double keywordRating = Settings().KeywordRating;
  if (fresh) {
    record->Count = 1;
    record->Position = 0;
    record->Rating = RateOccurrence(keyword, 0) * keywordRating;
    return;
  }
  record->Count += 1;
  if (keywordRating > record->Rating) record->Rating = RateOccurrence(keyword, 0) * keywordRating;
}

// ---------------------------------------------------------------- rating

double TRating::CaseClass(std::string_view word) const {
  const RatingSettings& settings = Settings();
  if (word.empty()) return settings.XXXRating;
  if (IsAsciiDigit(static_cast<unsigned char>(word[0]))) return settings.DigitRating;
  const unsigned char* upper = UpperTable();
  size_t unchanged = 0;
  for (char ch : word) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (IsAsciiDigit(c)) return settings.CodeRating;
    if (upper[c] == c) ++unchanged;
  }
  if (unchanged == word.size()) return settings.XXXRating;
  if (unchanged == 0) return settings.zzzRating;
  return settings.YyyRating;
}

double TRating::PositionTerm(int64_t position) const {
  const RatingSettings& settings = Settings();
  // An empty file has no extent to fall along: the term keeps its value at
  // the start of a file.
  if (fileSize_ == 0) return settings.WordPositionWeight;
  return settings.WordPositionWeight *
         (1.0 - (settings.BeginOfFile - settings.EndOfFile) * static_cast<double>(position) /
                    static_cast<double>(fileSize_));
}

double TRating::ElementTerm() const {
  return Settings().TagWeight * (tagSums_.empty() ? 0.0 : tagSums_.back());
}

double TRating::RateOccurrence(std::string_view word, int64_t position) const {
  return PositionTerm(position) + Settings().WordCaseWeight * CaseClass(word) + ElementTerm();
}

double TRating::BestCaseTerm() const {
  const RatingSettings& s = Settings();
  const double w = s.WordCaseWeight;
  return std::max({w * s.DigitRating, w * s.CodeRating, w * s.XXXRating, w * s.YyyRating,
                   w * s.zzzRating});
}

void TRating::ComputeTotals() {
  if (!tableValid_) IndexWords();
  const RatingSettings& settings = Settings();
  for (size_t i = 0; i < words_.size(); ++i) {
    TWordRecord& record = words_[i];
    const WordGroupMatch& groups = groups_[i];
    const double s = groups.InAnyGroup ? groups.LastRating * 0.01 : 0.0;
    record.Total = record.Count * settings.CountWeight +
                   (record.Rating == -1.0 ? settings.FileNameWeight : record.Rating) +
                   s * settings.ExistingWeight;
  }
}

void TRating::SortWords(size_t keep) {
  const std::vector<size_t> order = SelectionOrder(
      words_.size(), [this](size_t a, size_t b) { return words_[a].Total > words_[b].Total; }, keep);
  std::vector<TWordRecord> sorted;
  sorted.reserve(order.size());
  for (size_t from : order) sorted.push_back(std::move(words_[from]));
  words_.swap(sorted);
  tableValid_ = false;
}

// ---------------------------------------------------------------- the file

std::string_view TRating::Stored(std::string_view text, std::string_view charset,
                                 std::string& buffer) const {
  // ASCII is the same in every character set and in UTF-8.
  if (IsAsciiText(text)) return text;
  buffer = ToStoredText(text, charset, program_.UTF8ModeFlag);
  return buffer;
}

bool TRating::RateFile(const std::string& path, const std::string& indexedFile,
                       std::string& description, std::string_view charset) {
  HtmlSource source(TokenizerModeFor(program_, charset));
  source.OpenSource(path, *program_.FileSystem);
  RateSource(source, indexedFile, description, charset);
  source.CloseSource();
  return true;
}

namespace {

bool IsMarkerComment(TokenKind kind, std::string_view text, std::string_view marker) {
  return kind == TokenKind::Word && text == marker;
}

// The tokens of a source, read from its start.
class SourceTokens {
 public:
  explicit SourceTokens(HtmlSource& source) : source_(source) { source_.SeekSource(0, 0); }
  TokenKind Next(std::string_view& text) { return source_.NextToken(text); }
  // The data bytes of the token last read.
  size_t Begin() const { return source_.TokenBegin(); }
  size_t End() const { return source_.TokenEnd(); }
  bool RanOut() const { return false; }

 private:
  HtmlSource& source_;
};

// The tokens of a log, as the source gave them. A log that was cut short
// runs out: the reading then has to be done again from the source.
class LoggedTokens {
 public:
  explicit LoggedTokens(const TokenLog& log) : log_(log) {}
  TokenKind Next(std::string_view& text) {
    if (next_ == log_.Size()) {
      ranOut_ = !log_.Complete();
      text = {};
      return TokenKind::End;
    }
    text = log_.Text(next_);
    return log_.Kind(next_++);
  }
  size_t Begin() const { return next_ == 0 ? 0 : log_.Begin(next_ - 1); }
  // Tokens follow one another: one ends where the next begins. The last
  // token of a log cut short is taken as far as its text reaches; the
  // reading is done again from the source anyway.
  size_t End() const {
    if (next_ == 0) return 0;
    return next_ < log_.Size() ? log_.Begin(next_) : log_.Begin(next_ - 1) + log_.Text(next_ - 1).size();
  }
  bool RanOut() const { return ranOut_; }

 private:
  const TokenLog& log_;
  size_t next_ = 0;
  bool ranOut_ = false;
};

}  // namespace

void TRating::RateSource(HtmlSource& source, const std::string& indexedFile,
                         std::string& description, std::string_view charset, const TokenLog* log) {
  ResetState();
  fileSize_ = static_cast<uint32_t>(source.Size());
  // Pages give a new candidate every 60 to 80 bytes of the part that is
  // read: room for them at once saves growing the records step by step.
  const size_t read = std::min<size_t>(source.Size(), static_cast<size_t>(std::max(program_.ByteLimit, 0)));
  words_.reserve(read / 64 + 16);
  groups_.reserve(read / 64 + 16);
  const size_t described = description.size();
  bool rated = false;
  if (log != nullptr) {
    LoggedTokens tokens(*log);
    rated = RateTokens(tokens, source, description, charset);
    if (!rated) {
      ResetState();
      description.resize(described);
    }
  }
  if (!rated) {
    SourceTokens tokens(source);
    RateTokens(tokens, source, description, charset);
  }

  TidyDescription(description);
  AddKeywordsMeta(source, charset);
  AddFileNameWords(indexedFile);
  ComputeTotals();
  if (fullText_ != nullptr) KeepAllWords();
  SortWords(static_cast<size_t>(std::max<int32_t>(Settings().KeysCount, 0)));
}

void TRating::SetFullTextOutput(PageWords* out, size_t wordLimit, size_t textLimit) {
  fullText_ = out;
  fullTextWords_ = wordLimit;
  fullTextBytes_ = textLimit;
  if (fullText_ != nullptr) fullText_->Text.clear();
}

void TRating::KeepText(std::string_view text, bool blankBefore) {
  if (fullText_ == nullptr || suppressed_ || fullText_->Text.size() >= fullTextBytes_) return;
  if (blankBefore) fullText_->Text += ' ';
  fullText_->Text += text;
}

void TRating::FeedCompound(TokenKind kind, std::string_view text, std::string_view charset) {
  const bool part = kind == TokenKind::Word || kind == TokenKind::Number;
  const bool joiner = kind == TokenKind::Symbol && (text == "_" || text == "-" || text == ".");
  if (part && (compoundParts_ == 0 || compoundJoined_)) {
    compound_ += text;
    ++compoundParts_;
    compoundJoined_ = false;
    return;
  }
  if (joiner && compoundParts_ > 0 && !compoundJoined_) {
    compound_ += text;
    compoundJoined_ = true;
    return;
  }
  if (compoundJoined_) compound_.pop_back();  // a trailing joiner ends a sentence
  if (compoundParts_ >= 2) {
    std::string buffer;
    std::string scratch;
    ++compounds_[std::string(LowerWord(Stored(compound_, charset, buffer), program_.UTF8ModeFlag, scratch))];
  }
  compound_.clear();
  compoundParts_ = 0;
  compoundJoined_ = false;
  if (part) FeedCompound(kind, text, charset);
}

void TRating::KeepAllWords() {
  // Ordered as SortWords would order them, ties in page order.
  std::vector<size_t> order(words_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [this](size_t a, size_t b) { return words_[a].Total > words_[b].Total; });
  if (order.size() > fullTextWords_) order.resize(fullTextWords_);
  fullText_->Words.clear();
  fullText_->Words.reserve(order.size());
  for (size_t i : order) {
    const TWordRecord& record = words_[i];
    fullText_->Words.push_back(PageWord{record.Word, record.Count, record.Rating});
  }
  for (const auto& [word, count] : compounds_) {
    if (fullText_->Words.size() >= fullTextWords_) break;
    fullText_->Words.push_back(PageWord{word, count, 0.0});
  }
}

// The lambdas of the token loop run once or more per token of every page;
// the compiler leaves them out of line in a function this long, which was
// measured to cost about a tenth of the loop.
#define QM_INLINE __attribute__((always_inline))

template <typename Tokens>
bool TRating::RateTokens(Tokens& tokens, const HtmlSource& source, std::string& description,
                         std::string_view charset) {
  const RatingSettings& settings = Settings();
  const bool utf8Mode = program_.UTF8ModeFlag;
  const int64_t limit = program_.ByteLimit;
  int64_t position = 0;
  int64_t wordCount = 0;
  bool atEnd = false;
  bool excluded = false;  // inside a stretch marked "qmknoindex"
  std::string_view text;
  std::string lowered;
  std::string lowerScratch;
  std::string buffer;
  // The body description is the page's own writing of the tokens it takes
  // (in the page's character set until it is stored), but it ends where the
  // description built of the tokens' texts would: `built` counts that one.
  std::string writing;
  int64_t built = static_cast<int64_t>(description.size());
  // Tokens follow one another in the data without gaps, and while a text is
  // built every word, number and symbol the loop meets goes into it (a
  // reference that reads as a blank too, for the description). So the page
  // has whitespace or markup before a token exactly where it does not begin
  // at the end of the token last taken: no state needs keeping per token.
  constexpr size_t kNothingYet = static_cast<size_t>(-1);
  size_t describedEnd = kNothingYet;  // where the token last described ends
  size_t keptEnd = kNothingYet;       // where the token last kept ends
  auto keepGap = [&]() { return tokens.Begin() != std::exchange(keptEnd, tokens.End()); };
  const std::string_view data = source.Data();
  auto isReference = [&](TokenKind kind) QM_INLINE {
    return kind == TokenKind::Space && tokens.Begin() < data.size() && data[tokens.Begin()] == '&';
  };

  auto next = [&]() QM_INLINE {
    const TokenKind kind = tokens.Next(text);
    position += static_cast<int64_t>(text.size());
    if (kind == TokenKind::End) atEnd = true;
    return kind;
  };
  // Reads tokens up to one of the two kinds or the end. Once past the byte
  // limit it stops early: the rating ends right after this token anyway.
  auto readUntil = [&](TokenKind stop1, TokenKind stop2) {
    for (;;) {
      const TokenKind kind = next();
      if (kind == TokenKind::End || kind == stop1 || kind == stop2 || position > limit) return kind;
    }
  };
  // After a comment open: passes over hyphens and blanks and reads the first
  // other token, which names a marker when it is one of the two words.
  auto commentHead = [&]() {
    TokenKind kind;
    do {
      kind = next();
    } while (((kind == TokenKind::Symbol && text == "-") || kind == TokenKind::Space) &&
             position <= limit);
    return kind;
  };
  auto finishComment = [&](TokenKind head) {
    if (head != TokenKind::CommentEnd && head != TokenKind::End && position <= limit) {
      readUntil(TokenKind::CommentEnd, TokenKind::CommentEnd);
    }
  };
  auto describes = [&]() QM_INLINE { return wordCount >= settings.DescOffset && built < settings.DescLength; };
  // Adds the writing of the token just read, with a blank before it when the
  // page has whitespace or markup there (always before the first one).
  auto describe = [&](size_t builtBytes) {
    if (tokens.Begin() != describedEnd) writing += ' ';
    describedEnd = tokens.End();
    source.AppendWriting(tokens.Begin(), describedEnd, writing);
    built += static_cast<int64_t>(builtBytes);
  };

  while (!atEnd) {
    const TokenKind kind = next();
    if (fullText_ != nullptr && !excluded && !suppressed_) FeedCompound(kind, text, charset);
    if (excluded) {
      if (kind == TokenKind::CommentOpen) {
        const TokenKind head = commentHead();
        if (IsMarkerComment(head, text, "qmkindex")) excluded = false;
        finishComment(head);
      }
    } else {
      switch (kind) {
        case TokenKind::Word: {
          ++wordCount;
          // ASCII is stored as it is, and lower-cased on the way.
          std::string_view lowered;
          const std::string_view stored = AsciiLowerView(text, lowerScratch, lowered)
                                              ? text
                                              : Stored(text, charset, buffer);
          if (describes()) describe(1 + stored.size());
          if (fullText_ != nullptr) KeepText(stored, keepGap());
          if (IsCandidateWord(stored, utf8Mode)) AddWord(stored, lowered, ClampPosition(position));
          break;
        }
        case TokenKind::Number: {
          if (describes()) describe(1 + text.size());
          if (fullText_ != nullptr) KeepText(Stored(text, charset, buffer), keepGap());
          // A number that ends a sentence loses its full stop.
          if (!IsAsciiDigit(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
          const std::string_view stored = Stored(text, charset, buffer);
          if (IsCandidateWord(stored, utf8Mode)) AddWord(stored, ClampPosition(position));
          break;
        }
        case TokenKind::Symbol:
          if (describes()) describe(text.size());
          // Only the full text needs a symbol's stored form.
          if (fullText_ != nullptr) KeepText(Stored(text, charset, buffer), keepGap());
          break;
        case TokenKind::Space:
          // A reference that reads as a blank ("&nbsp;", "&#8212;") is
          // still a character of the page's writing.
          if (describes() && isReference(kind)) describe(0);
          break;
        case TokenKind::TagOpen:
          if (next() == TokenKind::Word) {
            PushTag(LowerName(text, lowered));
            if (readUntil(TokenKind::TagEnd, TokenKind::EmptyTagEnd) == TokenKind::EmptyTagEnd &&
                !openTags_.empty()) {
              if (openTags_.back().BelowMinimum) suppressed_ = false;
              openTags_.pop_back();
              tagSums_.pop_back();
            }
          }
          break;
        case TokenKind::EndTagOpen:
          if (next() == TokenKind::Word) {
            PopTag(LowerName(text, lowered));
            readUntil(TokenKind::TagEnd, TokenKind::TagEnd);
          }
          break;
        case TokenKind::CommentOpen: {
          position += static_cast<int64_t>(text.size());  // the opening counts twice
          const TokenKind head = commentHead();
          if (IsMarkerComment(head, text, "qmknoindex")) excluded = true;
          finishComment(head);
          break;
        }
        case TokenKind::DeclarationOpen:
        case TokenKind::ProcessingInstructionOpen:
          readUntil(TokenKind::TagEnd, TokenKind::TagEnd);
          break;
        default:
          break;
      }
    }
    if (position > limit) break;
  }
  description += ToStoredText(writing, charset, utf8Mode);
  return !tokens.RanOut();
}

#undef QM_INLINE

void TRating::AddKeywordsMeta(HtmlSource& source, std::string_view charset) {
  size_t start = 0;
  if (!source.FindText("\"keywords\"", start)) return;
  std::string value = source.ReadQuoted('"');
  if (value.empty()) return;
  value += ',';
  std::string buffer;
  size_t begin = 0;
  for (size_t comma = value.find(','); comma != std::string::npos; comma = value.find(',', begin)) {
    const std::string_view piece = TrimBlanks(std::string_view(value).substr(begin, comma - begin));
    begin = comma + 1;
    if (piece.empty() || IsExcludedFirstByte(static_cast<unsigned char>(piece[0]))) continue;
    const std::string_view stored = Stored(piece, charset, buffer);
    if (HasLetterOrDigit(stored, program_.UTF8ModeFlag)) AddMetaKeyword(stored);
  }
}

void TRating::AddFileNameWords(const std::string& indexedFile) {
  const std::string name = FileNameOfPath(indexedFile) + "-";
  std::string buffer;
  size_t begin = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c != ' ' && c != '-' && c != '.' && c != '_') continue;
    const std::string_view piece = TrimBlanks(std::string_view(name).substr(begin, i - begin));
    begin = i + 1;
    if (piece.empty()) continue;
    const std::string_view stored = Stored(piece, {}, buffer);
    if (HasLetterOrDigit(stored, program_.UTF8ModeFlag)) AddCandidate(stored, {}, -1);
  }
}

}  // namespace qm
