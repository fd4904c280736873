#include "database/FullTextIndex.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "database/Addresses.h"
#include "database/LinkModel.h"
#include "database/PackedText.h"
#include "database/TextForms.h"
#include "database/TextTable.h"
#include "database/WordStemmer.h"
#include "database/WordStore.h"
#include "platform/Ascii.h"
#include "platform/Env.h"
#include "platform/Paths.h"
#include "platform/SearchText.h"
#include "platform/Unicode.h"

namespace qm {
namespace {

// BM25's constants; the page reads them from meta.js.
constexpr double kK1 = 1.2;
constexpr double kB = 0.75;
// Field weights: what one occurrence adds to a term's frequency.
constexpr double kCaptionWeight = 4.0;
constexpr double kKeywordWeight = 2.0;
constexpr double kHeadingWeight = 2.0;  // times the square of the word's relative rating
constexpr double kDescriptionWeight = 1.0;

struct Posting {
  int32_t link;
  float frequency;  // weighted term frequency
};

// A JSON string literal; also a JavaScript one (U+2028 and U+2029 escaped).
void AppendJsString(std::string& out, std::string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      out += "\\u00";
      AppendHexByte(out, c, kHexDigitsLower);
    } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

// The terms of the index by number, and the terms of each stored word met
// before: a site's words recur from page to page, so each distinct word is
// converted, folded and cut into terms once rather than at every page (once
// per stemmed language, whose words also give their stems).
class TermTable {
 public:
  explicit TermTable(bool utf8Mode) : utf8Mode_(utf8Mode), known_(1) {}

  // The stemming of a link's words by its language: 0 for none (a language
  // without a stemmer, or none named), else the language's place in
  // StemLanguages() plus one.
  int StemmingFor(std::string_view language) {
    std::string primary = AsciiLower(language.substr(0, language.find('-')));
    if (!IsStemmedLanguage(primary)) return 0;
    for (size_t i = 0; i < stemLanguages_.size(); ++i) {
      if (stemLanguages_[i] == primary) return static_cast<int>(i) + 1;
    }
    stemmers_.push_back(std::make_unique<WordStemmer>(primary));
    stemLanguages_.push_back(std::move(primary));
    known_.emplace_back();
    return static_cast<int>(stemLanguages_.size());
  }
  // The languages whose words were stemmed, in the order first met.
  const std::vector<std::string>& StemLanguages() const { return stemLanguages_; }

  // The numbers of the terms of `text` (database form), one per occurrence.
  // Words are cut at blanks; a word of several parts ("pg_stat_activity",
  // "e-mail") gives each part and the parts written together
  // ("pgstatactivity", "email"). With `stemming` (StemmingFor), a word of one
  // part also gives its stem. For captions, keywords and descriptions, which
  // are mostly one link's own: the answer is not kept (and is valid until the
  // next call).
  std::span<const int32_t> TermsOf(std::string_view text, int stemming) {
    scratch_.clear();
    Cut(text, stemming, scratch_);
    return scratch_;
  }

  // Calls `use(word, terms)` for each of the page words `words` in order,
  // with the terms TermsOf gives, kept for the next time the word comes. The
  // table's memory, far larger than the cache at 100,000 pages, is asked for
  // ahead (TextTable's prefetches): every word's slot as the hashes are
  // computed, the entry a slot names a few words ahead, so that a lookup
  // rarely waits for it.
  template <typename Use>
  void ForEachWordTerms(const std::vector<PageWord>& words, int stemming, Use use) {
    constexpr size_t kEntryAhead = 8;
    const TextTable& known = known_[static_cast<size_t>(stemming)];
    hashes_.clear();
    for (const PageWord& word : words) {
      hashes_.push_back(TextTable::HashOf(word.Word));
      known.PrefetchSlot(hashes_.back());
    }
    for (size_t i = 0; i < std::min(kEntryAhead, words.size()); ++i) known.PrefetchEntry(hashes_[i]);
    for (size_t i = 0; i < words.size(); ++i) {
      if (i + kEntryAhead < words.size()) known.PrefetchEntry(hashes_[i + kEntryAhead]);
      use(words[i], KnownTerms(words[i].Word, hashes_[i], stemming));
    }
  }

  size_t Count() const { return names_.size(); }
  const std::string& Name(int32_t term) const { return names_[static_cast<size_t>(term)]; }
  // Whether a term is a stem (which a link's length does not count: its
  // words are counted already). Kept apart from the names, as every posting
  // asks and a name is a cache miss away.
  bool IsStem(int32_t term) const { return stems_[static_cast<size_t>(term)] != 0; }
  // Frees the memory of the remembered words once every link is inverted.
  void ForgetTexts() { std::vector<TextTable>(1).swap(known_); }

 private:
  // The terms of a page word, whose hash is known, kept for the next time.
  std::span<const int32_t> KnownTerms(std::string_view text, uint32_t hash, int stemming) {
    TextTable& known = known_[static_cast<size_t>(stemming)];
    if (const auto found = known.Find(text, hash)) return *found;
    scratch_.clear();
    Cut(text, stemming, scratch_);
    return known.Insert(text, hash, scratch_);
  }

  void Cut(std::string_view text, int stemming, std::vector<int32_t>& out) {
    const std::string utf8 = DatabaseTextToUTF8(text, utf8Mode_);
    if (stemming == 0) {
      CutFolded(FoldSearchText(utf8), out);
      return;
    }
    // Each written word is folded on its own, so that its stem is taken from
    // the form with accents, which the stemmer's rules expect.
    size_t begin = 0;
    for (size_t i = 0; i <= utf8.size(); ++i) {
      if (i < utf8.size() && !IsAsciiSpace(utf8[i])) continue;
      if (i > begin) {
        const std::string_view written = std::string_view(utf8).substr(begin, i - begin);
        const size_t before = out.size();
        CutFolded(FoldSearchText(written), out);
        if (out.size() == before + 1) AddStem(written, out.back(), stemming, out);
      }
      begin = i + 1;
    }
  }

  // The stem term of a word of one part, when its stem is not the word.
  void AddStem(std::string_view written, int32_t word, int stemming, std::vector<int32_t>& out) {
    std::string stem = stemmers_[static_cast<size_t>(stemming - 1)]->FoldedStem(written);
    if (stem.empty() || stem == Name(word)) return;
    stem += kStemTermMark;
    out.push_back(Number(stem));
  }

  void CutFolded(const std::string& folded, std::vector<int32_t>& out) {
    size_t begin = 0;
    for (size_t i = 0; i <= folded.size(); ++i) {
      if (i < folded.size() && folded[i] != ' ') continue;
      if (i > begin) CutWord(std::string_view(folded).substr(begin, i - begin), out);
      begin = i + 1;
    }
  }

  void CutWord(std::string_view word, std::vector<int32_t>& out) {
    const std::vector<std::string> parts = SearchWords(word);
    std::string joined;
    for (const std::string& part : parts) {
      out.push_back(Number(part));
      if (parts.size() > 1) joined += part;
    }
    if (parts.size() > 1) out.push_back(Number(joined));
  }

  int32_t Number(std::string_view term) {
    if (const auto found = numbers_.Find(term)) return found->front();
    const auto number = static_cast<int32_t>(names_.size());
    names_.emplace_back(term);
    stems_.push_back(!term.empty() && term.back() == kStemTermMark ? 1 : 0);
    numbers_.Insert(term, std::span<const int32_t>(&number, 1));
    return number;
  }

  bool utf8Mode_;
  std::vector<TextTable> known_;  // by stemming
  std::vector<std::unique_ptr<WordStemmer>> stemmers_;
  std::vector<std::string> stemLanguages_;
  TextTable numbers_;  // a term's number, by the term
  std::vector<std::string> names_;
  std::vector<char> stems_;  // by term: 1 for a stem
  std::vector<int32_t> scratch_;
  std::vector<uint32_t> hashes_;  // of the words ForEachWordTerms looks up
};

// Terms with their postings (by term number), every link's weighted length
// and language.
struct Inverted {
  explicit Inverted(bool utf8Mode) : terms(utf8Mode) {}
  TermTable terms;
  std::vector<std::vector<Posting>> postings;
  std::vector<double> lengths;
  std::vector<std::string> languages;  // empty where a link names none
};

// The weighted frequencies of one link's terms, gathered before they become
// postings: by term number, with the terms the link touched in a list.
class LinkTerms {
 public:
  void Add(std::span<const int32_t> terms, double weight) {
    for (int32_t term : terms) {
      const auto at = static_cast<size_t>(term);
      if (at >= frequency_.size()) frequency_.resize(std::max(at + 1, frequency_.size() * 2), -1.0);
      if (frequency_[at] < 0) {
        frequency_[at] = 0;
        touched_.push_back(term);
      }
      frequency_[at] += weight;
    }
  }

  // Appends a posting of `link` to each touched term and returns the
  // link's length; the gathered frequencies are then cleared.
  double MoveTo(int32_t link, std::vector<std::vector<Posting>>& postings, const TermTable& table) {
    double length = 0;
    if (postings.size() < frequency_.size()) postings.resize(frequency_.size());
    for (int32_t term : touched_) {
      double& frequency = frequency_[static_cast<size_t>(term)];
      postings[static_cast<size_t>(term)].push_back(Posting{link, static_cast<float>(frequency)});
      if (!table.IsStem(term)) length += frequency;
      frequency = -1.0;
    }
    touched_.clear();
    return length;
  }

 private:
  std::vector<double> frequency_;  // -1 where the link has not the term
  std::vector<int32_t> touched_;
};

// A link's words are stemmed in the language its page names; pages that
// name none are not stemmed, as their language is not known.
void CollectLink(const TBaseRecord& link, const PageWords* words, TermTable& table, LinkTerms& terms) {
  const int stemming = words == nullptr ? 0 : table.StemmingFor(words->Language);
  terms.Add(table.TermsOf(link.Caption, stemming), kCaptionWeight);
  for (std::string_view key : link.Keys) {
    if (key != kDontUpdateMark && key != kDontUpdateWord) terms.Add(table.TermsOf(key, stemming), kKeywordWeight);
  }
  if (words == nullptr) {
    terms.Add(table.TermsOf(link.Desc, 0), kDescriptionWeight);
    return;
  }
  double best = 0;
  for (const PageWord& word : words->Words) best = std::max(best, word.Rating);
  table.ForEachWordTerms(words->Words, stemming, [&](const PageWord& word, std::span<const int32_t> wordTerms) {
    const double relative = best > 0 ? std::clamp(word.Rating / best, 0.0, 1.0) : 0.0;
    // A word's count stands for its occurrences; the repeat is spelled out
    // through the weight so that each occurrence is not added one by one.
    terms.Add(wordTerms, word.Count * (1.0 + kHeadingWeight * relative * relative));
  });
}

bool WriteScript(Env& env, const std::string& path, std::string_view contents) {
  if (contents.empty()) return false;  // the packing failed
  std::unique_ptr<WritableFile> out = env.NewWritableFile(path);
  if (!out) return false;
  const bool written = out->Append(contents);
  return out->Close() && written;
}

// `qmkFullText.<function>(number,"packed JSON")`: the JSON text packed
// (PackedText.h), which is about a third of its size; empty when packing
// failed. One `packer` serves every file of a save.
std::string PackedCall(std::string_view function, int number, std::string_view json, TextPacker& packer) {
  std::string out = "qmkFullText.";
  out += function;
  out += '(' + std::to_string(number) + ",\"";
  if (!AppendPackedText(out, json, packer)) return std::string();
  out += "\");\n";
  return out;
}

// The text files, written as the links are inverted so that each store
// entry is unpacked once: one file for every kFullTextLinksPerTextFile links.
class TextFiles {
 public:
  TextFiles(Env& env, std::string folder, bool utf8Mode, TextPacker& packer)
      : env_(env), folder_(std::move(folder)), utf8Mode_(utf8Mode), packer_(packer) {}

  // Adds the next link's kept text (none without a store entry).
  void Add(const PageWords* words) {
    texts_ += texts_.empty() ? '[' : ',';
    AppendJsString(texts_, words == nullptr ? std::string() : SanitizeUTF8(DatabaseTextToUTF8(words->Text, utf8Mode_)));
    if (++inGroup_ == kFullTextLinksPerTextFile) Flush();
  }
  // Writes the last, partial file; false when any file could not be written.
  bool Finish() {
    if (inGroup_ > 0) Flush();
    return written_;
  }
  int Count() const { return count_; }

 private:
  void Flush() {
    texts_ += ']';
    written_ = written_ && WriteScript(env_, folder_ + "/t" + std::to_string(count_) + ".js",
                                       PackedCall("texts", count_, texts_, packer_));
    ++count_;
    texts_.clear();
    inGroup_ = 0;
  }

  Env& env_;
  std::string folder_;
  bool utf8Mode_;
  std::string texts_;
  int inGroup_ = 0;
  int count_ = 0;
  bool written_ = true;
  TextPacker& packer_;
};

Inverted Invert(const TBase& links, const WordStore& store, bool utf8Mode, TextFiles& texts) {
  Inverted index(utf8Mode);
  LinkTerms terms;
  index.lengths.resize(static_cast<size_t>(links.Count()));
  index.languages.resize(static_cast<size_t>(links.Count()));
  for (int i = 0; i < links.Count(); ++i) {
    const TBaseRecord& link = links.At(i);
    const std::optional<PageWords> words = store.Find(link.URL);
    const PageWords* page = words ? &*words : nullptr;
    CollectLink(link, page, index.terms, terms);
    index.lengths[static_cast<size_t>(i)] = terms.MoveTo(i, index.postings, index.terms);
    if (page != nullptr) index.languages[static_cast<size_t>(i)] = page->Language;
    texts.Add(page);
  }
  index.terms.ForgetTexts();
  index.postings.resize(index.terms.Count());
  return index;
}

int QuantizedScore(double frequency, double length, double average) {
  const double norm = kK1 * (1.0 - kB + kB * (average > 0 ? length / average : 1.0));
  const double part = frequency * (kK1 + 1.0) / (frequency + norm);
  const int q = static_cast<int>(std::lround(part / (kK1 + 1.0) * 63.0));
  return std::clamp(q, 1, 63);
}

std::string EncodePostings(const std::vector<Posting>& postings, const Inverted& index, double average) {
  std::string out;
  out.reserve(postings.size() * 2);
  int32_t previous = -1;
  for (const Posting& p : postings) {
    AppendPosting(out, p.link - previous - 1,
                  QuantizedScore(p.frequency, index.lengths[static_cast<size_t>(p.link)], average));
    previous = p.link;
  }
  return out;
}

// A shard's key and terms: every term that begins with the key (in code
// points) and with no longer key of the index, in code-point (byte) order.
using ShardGroups = std::map<std::string, std::vector<int32_t>>;

// Adds the group of `members` (terms beginning with `key`) to `out`, split
// by one more character while its JSON would exceed `budget` and it holds
// more than one term: a run of terms that share a long prefix
// (numbers, identifiers) still ends in shards of the budget's size. The
// term equal to the key stays in the key's shard.
// `length` is the key's length in code points.
void SplitGroup(const TermTable& terms, const std::vector<size_t>& sizes, size_t budget, const std::string& key,
                size_t length, std::vector<int32_t> members, ShardGroups& out) {
  size_t size = 0;
  for (int32_t term : members) size += sizes[static_cast<size_t>(term)];
  if (size <= budget || members.size() == 1) {
    out[key] = std::move(members);
    return;
  }
  ShardGroups longer;
  for (int32_t term : members) longer[std::string(LeadingCodePoints(terms.Name(term), length + 1))].push_back(term);
  for (auto& [longerKey, group] : longer) {
    if (longerKey == key) {
      out[key] = std::move(group);  // the term `key`: no longer key begins it
    } else {
      SplitGroup(terms, sizes, budget, longerKey, length + 1, std::move(group), out);
    }
  }
}

// Keys up to this length (in code points) are read by every search page.
constexpr size_t kCompatibleKeyLength = 3;

// Shards: term numbers grouped by the terms' first two characters; a group
// above the budget is split by more characters (SplitGroup).
ShardGroups GroupTerms(const TermTable& terms, const std::vector<std::string>& encoded, size_t budget) {
  std::vector<size_t> sizes(encoded.size());
  ShardGroups byTwo;
  for (size_t i = 0; i < encoded.size(); ++i) {
    const auto term = static_cast<int32_t>(i);
    sizes[i] = terms.Name(term).size() + encoded[i].size() + 6;
    byTwo[std::string(LeadingCodePoints(terms.Name(term), 2))].push_back(term);
  }
  ShardGroups result;
  for (auto& [key, members] : byTwo) SplitGroup(terms, sizes, budget, key, 2, std::move(members), result);
  for (auto& [key, members] : result) {
    std::sort(members.begin(), members.end(),
              [&terms](int32_t a, int32_t b) { return terms.Name(a) < terms.Name(b); });
  }
  return result;
}

// The counts of shard and text files that an earlier meta.js names, so
// that files the new index no longer has are removed.
void OldCounts(Env& env, const std::string& meta, int& shards, int& texts) {
  shards = texts = 0;
  std::string old;
  if (!env.ReadFile(meta, &old)) return;
  auto number = [&old](std::string_view name) {
    const size_t at = old.find(name);
    return at == std::string::npos ? 0 : std::atoi(old.c_str() + at + name.size());
  };
  shards = number("\"shardCount\":");
  texts = number("\"textCount\":");
}

// What the result cards of links group*16 to group*16+15 show (caption,
// decoded address, description), so that the page shows results before it
// has read the database: [["caption","address","description"],...].
std::string LinkCardsScript(int group, const TBase& links, bool utf8Mode, TextPacker& packer) {
  const int first = group * kFullTextLinksPerTextFile;
  const int last = std::min(links.Count(), first + kFullTextLinksPerTextFile);
  auto utf8 = [utf8Mode](std::string_view text) { return SanitizeUTF8(DatabaseTextToUTF8(text, utf8Mode)); };
  std::string out = "[";
  for (int i = first; i < last; ++i) {
    const TBaseRecord& link = links.At(i);
    out += i > first ? ",[" : "[";
    AppendJsString(out, utf8(link.Caption));
    out += ',';
    AppendJsString(out, utf8(DecodeURL(link.URL)));
    out += ',';
    AppendJsString(out, utf8(link.Desc));
    out += ']';
  }
  out += ']';
  return PackedCall("cards", group, out, packer);
}

// The languages of the links: the distinct names, and one character of
// kPostingAlphabet per link giving its language's place (A: none named).
void AppendLanguages(std::string& out, const std::vector<std::string>& languages,
                     const std::vector<std::string>& stemmed) {
  std::vector<std::string> names;
  std::string codes;
  for (const std::string& language : languages) {
    if (language.empty()) {
      codes += kPostingAlphabet[0];
      continue;
    }
    // Only the primary tag counts: "en-US" and "en-GB" are one language.
    const std::string primary = language.substr(0, language.find('-'));
    auto found = std::find(names.begin(), names.end(), primary);
    if (found == names.end()) {
      if (names.size() + 1 >= kPostingAlphabet.size()) {
        codes += kPostingAlphabet[0];
        continue;
      }
      names.push_back(primary);
      found = names.end() - 1;
    }
    codes += kPostingAlphabet[static_cast<size_t>(found - names.begin()) + 1];
  }
  out += ",\"langs\":[";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ',';
    AppendJsString(out, names[i]);
  }
  out += "],\"lang\":";
  AppendJsString(out, names.empty() ? std::string() : codes);
  out += ",\"stems\":[";
  for (size_t i = 0; i < stemmed.size(); ++i) {
    if (i > 0) out += ',';
    AppendJsString(out, stemmed[i]);
  }
  out += ']';
}

}  // namespace

void AppendPosting(std::string& out, int32_t gap, int score) {
  uint32_t v = static_cast<uint32_t>(gap);
  while (v >= 32) {
    out += kPostingAlphabet[32 | (v & 31)];
    v >>= 5;
  }
  out += kPostingAlphabet[v];
  out += kPostingAlphabet[static_cast<size_t>(std::clamp(score, 0, 63))];
}

std::string FullTextFolderFor(const std::string& databaseFile) {
  const std::string folder = FolderOfPath(databaseFile);
  std::string name = FileNameOfPath(databaseFile);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return folder + name + "-ft";
}

uint32_t LinkAddressHash(const TBase& links, bool utf8Mode) {
  uint32_t hash = 2166136261u;
  auto mix = [&hash](unsigned char c) {
    hash ^= c;
    hash *= 16777619u;
  };
  for (int i = 0; i < links.Count(); ++i) {
    for (char c : SanitizeUTF8(DatabaseTextToUTF8(links.At(i).URL, utf8Mode))) mix(static_cast<unsigned char>(c));
    mix('\n');
  }
  return hash;
}

bool RemoveFullTextIndex(const std::string& databaseFile, Env& env) {
  const std::string meta = FullTextFolderFor(databaseFile) + "/meta.js";
  return !env.FileExists(meta) || env.DeleteFile(meta);
}

bool WriteFullTextIndex(const std::string& databaseFile, const TBase& links, const WordStore& store,
                        const FullTextOptions& options, Env& env) {
  const std::string folder = FullTextFolderFor(databaseFile);
  const std::string meta = folder + "/meta.js";
  if (!env.CreateFolder(folder)) return false;
  int oldShards = 0;
  int oldTexts = 0;
  OldCounts(env, meta, oldShards, oldTexts);
  if (env.FileExists(meta) && !env.DeleteFile(meta)) return false;

  // One compressor, made ready once, packs every file of the index.
  TextPacker packer(kPackedTextLevel);
  TextFiles textFiles(env, folder, options.utf8Mode, packer);
  Inverted index = Invert(links, store, options.utf8Mode, textFiles);
  if (!textFiles.Finish()) return false;
  double total = 0;
  for (double length : index.lengths) total += length;
  const double average = index.lengths.empty() ? 0 : total / static_cast<double>(index.lengths.size());
  std::vector<std::string> encoded(index.postings.size());
  std::vector<size_t> linkCounts(index.postings.size());
  for (size_t term = 0; term < encoded.size(); ++term) {
    encoded[term] = EncodePostings(index.postings[term], index, average);
    linkCounts[term] = index.postings[term].size();
    std::vector<Posting>().swap(index.postings[term]);  // the memory goes as the postings are encoded
  }

  const auto groups = GroupTerms(index.terms, encoded, options.shardBudget);
  std::string table;
  std::string tops;
  bool longKeys = false;
  int shard = 0;
  for (const auto& [key, members] : groups) {
    std::string terms = "{";
    size_t top = 0;
    for (size_t i = 0; i < members.size(); ++i) {
      if (i > 0) terms += ',';
      AppendJsString(terms, index.terms.Name(members[i]));
      terms += ':';
      AppendJsString(terms, encoded[static_cast<size_t>(members[i])]);
      if (!index.terms.IsStem(members[i])) top = std::max(top, linkCounts[static_cast<size_t>(members[i])]);
    }
    terms += '}';
    if (!WriteScript(env, folder + "/s" + std::to_string(shard) + ".js", PackedCall("shard", shard, terms, packer))) {
      return false;
    }
    if (!table.empty()) table += ',';
    AppendJsString(table, key);
    table += ':' + std::to_string(shard);
    if (!tops.empty()) tops += ',';
    tops += std::to_string(top);
    longKeys = longKeys || LeadingCodePoints(key, kCompatibleKeyLength).size() < key.size();
    ++shard;
  }
  const int texts = textFiles.Count();
  for (int group = 0; group < texts; ++group) {
    if (!WriteScript(env, folder + "/c" + std::to_string(group) + ".js", LinkCardsScript(group, links, options.utf8Mode, packer))) {
      return false;
    }
  }
  for (int old = shard; old < oldShards; ++old) env.DeleteFile(folder + "/s" + std::to_string(old) + ".js");
  for (int old = texts; old < oldTexts; ++old) {
    env.DeleteFile(folder + "/t" + std::to_string(old) + ".js");
    env.DeleteFile(folder + "/c" + std::to_string(old) + ".js");
  }

  char hash[16];
  std::snprintf(hash, sizeof hash, "%08x", LinkAddressHash(links, options.utf8Mode));
  // Search pages that know no key longer than three characters look a
  // term up by its first three characters, then two: they read an index
  // with longer keys wrongly, so such an index carries a version they refuse.
  const int version = longKeys ? 4 : 2;
  std::string script = "qmkFullText.meta({\"version\":" + std::to_string(version) +
                       ",\"cards\":true,\"links\":" + std::to_string(links.Count()) +
                       ",\"hash\":\"" + hash + "\",\"k1\":" + std::to_string(kK1) +
                       ",\"shardCount\":" + std::to_string(shard) + ",\"textCount\":" + std::to_string(texts) +
                       ",\"textGroup\":" + std::to_string(kFullTextLinksPerTextFile) +
                       ",\"excerpt\":" + std::to_string(options.excerptLength) +
                       ",\"textSize\":" + std::to_string(std::max(options.keptTextBytes, 0)) + ",\"shards\":{" + table + "},\"tops\":[" + tops + "]";
  AppendLanguages(script, index.languages, index.terms.StemLanguages());
  script += "});\n";
  return env.WriteFile(meta, script);
}

}  // namespace qm
