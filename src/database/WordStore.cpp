#include "database/WordStore.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "database/LinkModel.h"
#include "platform/Env.h"

namespace qm {
namespace {

constexpr std::string_view kHeader = "quillmark-words 1\n";

// A text on one line of the file.
void AppendFlat(std::string& out, std::string_view text) {
  for (char c : text) out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
}

int64_t ParseInteger(std::string_view text) {
  int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// One "w" line: word, count and rating in hundredths, tab-separated.
bool ParseWord(std::string_view line, PageWord& word) {
  const size_t tab1 = line.find('\t');
  if (tab1 == std::string_view::npos) return false;
  const size_t tab2 = line.find('\t', tab1 + 1);
  if (tab2 == std::string_view::npos) return false;
  word.Word.assign(line.substr(0, tab1));
  word.Count = static_cast<int32_t>(ParseInteger(line.substr(tab1 + 1, tab2 - tab1 - 1)));
  word.Rating = static_cast<double>(ParseInteger(line.substr(tab2 + 1))) / 100.0;
  return true;
}

std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> parts;
  if (line.empty()) return parts;
  size_t begin = 0;
  for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', begin)) {
    parts.emplace_back(line.substr(begin, tab - begin));
    begin = tab + 1;
  }
  parts.emplace_back(line.substr(begin));
  return parts;
}

// The lines of one entry.
void AppendPage(std::string& out, const std::string& url, const PageWords& page) {
  out += '@';
  AppendFlat(out, url);
  out += "\nk";
  for (size_t i = 0; i < page.Keys.size(); ++i) {
    if (i > 0) out += '\t';
    AppendFlat(out, page.Keys[i]);
  }
  out += '\n';
  if (!page.Language.empty()) {
    out += 'l';
    AppendFlat(out, page.Language);
    out += '\n';
  }
  out += 't';
  AppendFlat(out, page.Text);
  out += '\n';
  for (const PageWord& word : page.Words) {
    out += 'w';
    AppendFlat(out, word.Word);
    out += '\t';
    out += std::to_string(word.Count);
    out += '\t';
    out += std::to_string(std::llround(word.Rating * 100.0));
    out += '\n';
  }
}

}  // namespace

std::string WordStore::PathFor(const std::string& databaseFile) {
  const size_t slash = databaseFile.rfind('/');
  const size_t dot = databaseFile.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? databaseFile.substr(0, dot) : databaseFile) + ".words";
}

void WordStore::Put(const std::string& url, PageWords words) { pages_[url] = std::move(words); }

const PageWords* WordStore::Find(const std::string& url) const {
  const auto found = pages_.find(url);
  return found == pages_.end() ? nullptr : &found->second;
}

void WordStore::KeepOnly(const TBase& links) {
  std::unordered_map<std::string, PageWords> kept;
  for (int i = 0; i < links.Count(); ++i) {
    const std::string& url = links.At(i).URL;
    const auto found = pages_.find(url);
    if (found != pages_.end()) kept.emplace(url, std::move(found->second));
  }
  pages_.swap(kept);
}

bool WordStore::Load(const std::string& path, Env& env) {
  pages_.clear();
  std::string file;
  if (!env.ReadFile(path, &file) || file.compare(0, kHeader.size(), kHeader) != 0) return true;
  PageWords* page = nullptr;
  size_t at = kHeader.size();
  while (at < file.size()) {
    const size_t end = file.find('\n', at);
    if (end == std::string::npos) return false;  // the last line is cut short
    const std::string_view line(file.data() + at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    const std::string_view rest = line.substr(1);
    if (line[0] == '@') {
      page = &pages_[std::string(rest)];
      *page = PageWords{};
      continue;
    }
    if (page == nullptr) continue;
    switch (line[0]) {
      case 'k': page->Keys = SplitTabs(rest); break;
      case 'l': page->Language.assign(rest); break;
      case 't': page->Text.assign(rest); break;
      case 'w': {
        PageWord word;
        if (ParseWord(rest, word)) page->Words.push_back(std::move(word));
        break;
      }
      default: break;
    }
  }
  return true;
}

bool WordStore::Save(const std::string& path, Env& env) const {
  // The store of a large site runs to hundreds of megabytes: it goes out in
  // pieces rather than as one string.
  return env.WriteFileStreamed(path, [this](WritableFile& file) {
    constexpr size_t kPiece = 1 << 20;
    std::string out(kHeader);
    for (const auto& [url, page] : pages_) {
      AppendPage(out, url, page);
      if (out.size() >= kPiece) {
        if (!file.Append(out)) return false;
        out.clear();
      }
    }
    return file.Append(out);
  });
}

bool KeysEditedByHand(const KeyList& linkKeys, const PageWords& words) {
  if (linkKeys.size() != words.Keys.size()) return true;
  size_t i = 0;
  for (std::string_view key : linkKeys) {
    if (key != words.Keys[i++]) return true;
  }
  return false;
}

}  // namespace qm
