#include "database/FullTextIndex.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "database/LinkModel.h"
#include "database/PackedText.h"
#include "database/TextForms.h"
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

// Terms with their postings, and every link's weighted length.
struct Inverted {
  std::unordered_map<std::string, std::vector<Posting>> terms;
  std::vector<double> lengths;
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

// Adds the terms of one text (database form) with `weight` per occurrence.
// A word of several parts ("pg_stat_activity", "e-mail") counts as each part
// and as the parts written together ("pgstatactivity", "email").
class TermCollector {
 public:
  explicit TermCollector(bool utf8Mode) : utf8Mode_(utf8Mode) {}

  void Add(std::string_view text, double weight) {
    const std::string folded = FoldSearchText(DatabaseTextToUTF8(text, utf8Mode_));
    // Words are cut at blanks first: the parts of one written word go together.
    size_t begin = 0;
    for (size_t i = 0; i <= folded.size(); ++i) {
      if (i < folded.size() && folded[i] != ' ') continue;
      if (i > begin) AddWord(std::string_view(folded).substr(begin, i - begin), weight);
      begin = i + 1;
    }
  }

  const std::unordered_map<std::string, double>& Frequencies() const { return frequencies_; }
  void Clear() { frequencies_.clear(); }

 private:
  void AddWord(std::string_view word, double weight) {
    const std::vector<std::string> parts = SearchWords(word);
    if (parts.empty()) return;
    std::string joined;
    for (const std::string& part : parts) {
      frequencies_[part] += weight;
      if (parts.size() > 1) joined += part;
    }
    if (parts.size() > 1) frequencies_[joined] += weight;
  }

  bool utf8Mode_;
  std::unordered_map<std::string, double> frequencies_;
};

void CollectLink(const TBaseRecord& link, const PageWords* words, TermCollector& terms) {
  terms.Add(link.Caption, kCaptionWeight);
  for (std::string_view key : link.Keys) {
    if (key != kDontUpdateMark && key != kDontUpdateWord) terms.Add(key, kKeywordWeight);
  }
  if (words == nullptr) {
    terms.Add(link.Desc, kDescriptionWeight);
    return;
  }
  double best = 0;
  for (const PageWord& word : words->Words) best = std::max(best, word.Rating);
  for (const PageWord& word : words->Words) {
    const double relative = best > 0 ? std::clamp(word.Rating / best, 0.0, 1.0) : 0.0;
    // A word's count stands for its occurrences; the repeat is spelled out
    // through the weight so that each occurrence is not added one by one.
    terms.Add(word.Word, word.Count * (1.0 + kHeadingWeight * relative * relative));
  }
}

Inverted Invert(const TBase& links, const WordStore& store, bool utf8Mode) {
  Inverted index;
  TermCollector terms(utf8Mode);
  index.lengths.resize(static_cast<size_t>(links.Count()));
  for (int i = 0; i < links.Count(); ++i) {
    const TBaseRecord& link = links.At(i);
    const PageWords* words = store.Find(link.URL);
    terms.Clear();
    CollectLink(link, words, terms);
    double length = 0;
    for (const auto& [term, frequency] : terms.Frequencies()) {
      index.terms[term].push_back(Posting{i, static_cast<float>(frequency)});
      length += frequency;
    }
    index.lengths[static_cast<size_t>(i)] = length;
  }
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

// Shards: terms grouped by their first two characters; a group above the
// budget is split by the first three.
std::map<std::string, std::vector<const std::string*>> GroupTerms(
    const std::unordered_map<std::string, std::string>& encoded, size_t budget) {
  std::map<std::string, std::vector<const std::string*>> groups;
  std::map<std::string, size_t> sizes;
  for (const auto& [term, postings] : encoded) {
    const std::string key(LeadingCodePoints(term, 2));
    groups[key].push_back(&term);
    sizes[key] += term.size() + postings.size() + 6;
  }
  std::map<std::string, std::vector<const std::string*>> result;
  for (auto& [key, members] : groups) {
    if (sizes[key] <= budget) {
      result[key] = std::move(members);
      continue;
    }
    for (const std::string* term : members) result[std::string(LeadingCodePoints(*term, 3))].push_back(term);
  }
  for (auto& [key, members] : result) {
    std::sort(members.begin(), members.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  }
  return result;
}

bool WriteScript(Env& env, const std::string& path, std::string_view contents) {
  if (contents.empty()) return false;  // the packing failed
  std::unique_ptr<WritableFile> out = env.NewWritableFile(path);
  if (!out) return false;
  const bool written = out->Append(contents);
  return out->Close() && written;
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

// `qmkFullText.<function>(number,"packed JSON")`: the JSON text packed
// (PackedText.h), which is about a third of its size; empty when packing failed.
std::string PackedCall(std::string_view function, int number, std::string_view json) {
  std::string out = "qmkFullText.";
  out += function;
  out += '(' + std::to_string(number) + ",\"";
  if (!AppendPackedText(out, json)) return std::string();
  out += "\");\n";
  return out;
}

std::string LinkTextsScript(int group, const TBase& links, const WordStore& store, bool utf8Mode) {
  std::string out = "[";
  const int first = group * kFullTextLinksPerTextFile;
  const int last = std::min(links.Count(), first + kFullTextLinksPerTextFile);
  for (int i = first; i < last; ++i) {
    if (i > first) out += ',';
    const PageWords* words = store.Find(links.At(i).URL);
    AppendJsString(out, words == nullptr ? std::string() : SanitizeUTF8(DatabaseTextToUTF8(words->Text, utf8Mode)));
  }
  out += ']';
  return PackedCall("texts", group, out);
}

// The languages of the links: the distinct names, and one character of
// kPostingAlphabet per link giving its language's place (A: none named).
void AppendLanguages(std::string& out, const TBase& links, const WordStore& store) {
  std::vector<std::string> names;
  std::string codes;
  for (int i = 0; i < links.Count(); ++i) {
    const PageWords* words = store.Find(links.At(i).URL);
    if (words == nullptr || words->Language.empty()) {
      codes += kPostingAlphabet[0];
      continue;
    }
    // Only the primary tag counts: "en-US" and "en-GB" are one language.
    const std::string primary = words->Language.substr(0, words->Language.find('-'));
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

  Inverted index = Invert(links, store, options.utf8Mode);
  double total = 0;
  for (double length : index.lengths) total += length;
  const double average = index.lengths.empty() ? 0 : total / static_cast<double>(index.lengths.size());
  std::unordered_map<std::string, std::string> encoded;
  encoded.reserve(index.terms.size());
  for (auto& [term, postings] : index.terms) encoded.emplace(term, EncodePostings(postings, index, average));
  index.terms.clear();

  const auto groups = GroupTerms(encoded, options.shardBudget);
  std::string table;
  int shard = 0;
  for (const auto& [key, members] : groups) {
    std::string terms = "{";
    for (size_t i = 0; i < members.size(); ++i) {
      if (i > 0) terms += ',';
      AppendJsString(terms, *members[i]);
      terms += ':';
      AppendJsString(terms, encoded.at(*members[i]));
    }
    terms += '}';
    if (!WriteScript(env, folder + "/s" + std::to_string(shard) + ".js", PackedCall("shard", shard, terms))) {
      return false;
    }
    if (!table.empty()) table += ',';
    AppendJsString(table, key);
    table += ':' + std::to_string(shard);
    ++shard;
  }
  const int texts = (links.Count() + kFullTextLinksPerTextFile - 1) / kFullTextLinksPerTextFile;
  for (int group = 0; group < texts; ++group) {
    if (!WriteScript(env, folder + "/t" + std::to_string(group) + ".js",
                     LinkTextsScript(group, links, store, options.utf8Mode))) {
      return false;
    }
  }
  for (int old = shard; old < oldShards; ++old) env.DeleteFile(folder + "/s" + std::to_string(old) + ".js");
  for (int old = texts; old < oldTexts; ++old) env.DeleteFile(folder + "/t" + std::to_string(old) + ".js");

  char hash[16];
  std::snprintf(hash, sizeof hash, "%08x", LinkAddressHash(links, options.utf8Mode));
  std::string script = "qmkFullText.meta({\"version\":2,\"links\":" + std::to_string(links.Count()) +
                       ",\"hash\":\"" + hash + "\",\"k1\":" + std::to_string(kK1) +
                       ",\"shardCount\":" + std::to_string(shard) + ",\"textCount\":" + std::to_string(texts) +
                       ",\"textGroup\":" + std::to_string(kFullTextLinksPerTextFile) +
                       ",\"excerpt\":" + std::to_string(options.excerptLength) + ",\"shards\":{" + table + "}";
  AppendLanguages(script, links, store);
  script += "});\n";
  return env.WriteFile(meta, script);
}

}  // namespace qm
