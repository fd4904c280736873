#include "database/WordStore.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "database/LinkModel.h"
#include "database/PackedText.h"
#include "platform/Env.h"
#include "platform/Paths.h"

namespace qm {
namespace {

constexpr std::string_view kFirstHeader = "quillmark-words 1\n";
constexpr std::string_view kListHeader = "quillmark-words 2\n";
constexpr std::string_view kSegmentHeader = "quillmark-words-segment 2\n";
// A save that would leave more segments merges the recent ones instead.
constexpr size_t kMaxSegments = 8;
// Pieces in which a segment goes to its file.
constexpr size_t kPiece = 1 << 20;

// A text on one line of an entry.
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

// The lines of one entry, its address aside.
std::string EntryLines(const PageWords& page) {
  std::string out = "k";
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
  return out;
}

// Takes one line of an entry into `page`; lines of unknown kinds are skipped.
void ReadEntryLine(std::string_view line, PageWords& page) {
  if (line.empty()) return;
  const std::string_view rest = line.substr(1);
  switch (line[0]) {
    case 'k': page.Keys = SplitTabs(rest); break;
    case 'l': page.Language.assign(rest); break;
    case 't': page.Text.assign(rest); break;
    case 'w': {
      PageWord word;
      if (ParseWord(rest, word)) page.Words.push_back(std::move(word));
      break;
    }
    default: break;
  }
}

// The next line of `text` from `at`, which moves past it; false at the end
// or when the last line has no line feed.
bool NextLine(std::string_view text, size_t& at, std::string_view& line) {
  const size_t end = text.find('\n', at);
  if (end == std::string_view::npos) return false;
  line = text.substr(at, end - at);
  at = end + 1;
  return true;
}

// "<count><end>" at `at` of `bytes`; `at` moves past it.
bool ReadCount(std::string_view bytes, size_t& at, char end, size_t& count) {
  const char* first = bytes.data() + at;
  const char* last = bytes.data() + bytes.size();
  const auto [stop, error] = std::from_chars(first, last, count);
  if (error != std::errc() || stop == last || *stop != end) return false;
  at += static_cast<size_t>(stop - first) + 1;
  return true;
}

// A segment's record of an entry: "@<address bytes> <entry bytes>\n", the
// address and the packed entry.
void AppendRecord(std::string& out, std::string_view url, std::string_view packed) {
  out += '@';
  out += std::to_string(url.size());
  out += ' ';
  out += std::to_string(packed.size());
  out += '\n';
  out += url;
  out += packed;
}

// A segment's record of an entry that is gone: "-<address bytes>\n" and the
// address.
void AppendRemoval(std::string& out, std::string_view url) {
  out += '-';
  out += std::to_string(url.size());
  out += '\n';
  out += url;
}

uint64_t RecordBytes(std::string_view url, std::string_view packed) {
  return 3 + std::to_string(url.size()).size() + std::to_string(packed.size()).size() + url.size() + packed.size();
}

// The number at the end of a segment's file name ("searchdb.words.12").
uint64_t SegmentNumber(std::string_view name) {
  uint64_t number = 0;
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) std::from_chars(name.data() + dot + 1, name.data() + name.size(), number);
  return number;
}

}  // namespace

std::string WordStore::PathFor(const std::string& databaseFile) {
  const size_t slash = databaseFile.rfind('/');
  const size_t dot = databaseFile.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? databaseFile.substr(0, dot) : databaseFile) + ".words";
}

std::string WordStore::Pack(const PageWords& page) {
  std::string packed;
  packer_.Pack(EntryLines(page), &packed);
  packed.shrink_to_fit();  // the deflate bound is far above what is used
  return packed;
}

void WordStore::Put(const std::string& url, const PageWords& words) {
  Entry entry{Pack(words), -1, removed_.erase(url) > 0};
  const auto old = pages_.find(url);
  if (old != pages_.end()) {
    entry.saved = entry.saved || old->second.saved;
    old->second = std::move(entry);
  } else {
    pages_.emplace(url, std::move(entry));
  }
  changed_ = true;
}

std::optional<PageWords> WordStore::Find(const std::string& url) const {
  const auto found = pages_.find(url);
  if (found == pages_.end()) return std::nullopt;
  std::string lines;
  if (!InflateText(found->second.packed, &lines)) return std::nullopt;
  PageWords page;
  size_t at = 0;
  std::string_view line;
  while (NextLine(lines, at, line)) ReadEntryLine(line, page);
  return page;
}

void WordStore::Forget(const std::string& url, const Entry& entry) {
  if (entry.saved) removed_[url] = -1;
  changed_ = true;
}

void WordStore::Clear() {
  for (const auto& [url, entry] : pages_) Forget(url, entry);
  pages_.clear();
  changed_ = true;
}

void WordStore::KeepOnly(const TBase& links) {
  std::unordered_map<std::string, Entry> kept;
  for (int i = 0; i < links.Count(); ++i) {
    auto node = pages_.extract(links.At(i).URL);
    if (!node.empty()) kept.insert(std::move(node));
  }
  for (const auto& [url, entry] : pages_) Forget(url, entry);
  pages_.swap(kept);
}

void WordStore::StartFiles(const std::string& path) {
  segments_.clear();
  stale_.clear();
  removed_.clear();
  nextSegment_ = 1;
  path_ = path;
  changed_ = true;
}

bool WordStore::Load(const std::string& path, Env& env) {
  pages_.clear();
  StartFiles(path);
  std::string file;
  if (!env.ReadFile(path, &file)) return true;
  const std::string_view bytes(file);
  if (bytes.starts_with(kFirstHeader)) return LoadFirstVersion(bytes.substr(kFirstHeader.size()));
  if (!bytes.starts_with(kListHeader)) return true;
  const bool complete = LoadSegments(bytes.substr(kListHeader.size()), FolderOfPath(path), env);
  if (complete) {
    changed_ = false;
    return true;
  }
  // What could be read is written afresh at the next save, the segments
  // that were named then go.
  for (const Segment& segment : segments_) stale_.push_back(segment.name);
  segments_.clear();
  removed_.clear();
  for (auto& [url, entry] : pages_) entry = Entry{std::move(entry.packed), -1, false};
  return false;
}

bool WordStore::LoadFirstVersion(std::string_view file) {
  std::string url;
  PageWords page;
  bool inPage = false;
  auto finish = [&] {
    if (inPage) pages_[url] = Entry{Pack(page), -1, false};
  };
  size_t at = 0;
  std::string_view line;
  while (at < file.size()) {
    if (!NextLine(file, at, line)) {
      finish();
      return false;  // the last line is cut short
    }
    if (!line.empty() && line[0] == '@') {
      finish();
      url.assign(line.substr(1));
      page = PageWords{};
      inPage = true;
    } else if (inPage) {
      ReadEntryLine(line, page);
    }
  }
  finish();
  return true;
}

bool WordStore::LoadSegments(std::string_view list, const std::string& folder, Env& env) {
  bool complete = true;
  size_t at = 0;
  std::string_view line;
  while (NextLine(list, at, line)) {
    if (line.empty() || line[0] != 's') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    Segment segment{std::string(line.substr(1, tab - 1)), static_cast<uint64_t>(ParseInteger(line.substr(tab + 1)))};
    nextSegment_ = std::max(nextSegment_, SegmentNumber(segment.name) + 1);
    std::string bytes;
    if (!env.ReadFile(folder + segment.name, &bytes) || bytes.size() != segment.bytes ||
        !std::string_view(bytes).starts_with(kSegmentHeader)) {
      stale_.push_back(segment.name);
      complete = false;
      continue;
    }
    segments_.push_back(std::move(segment));
    complete = ReadSegment(bytes, static_cast<int32_t>(segments_.size() - 1)) && complete;
  }
  return complete && at == list.size();
}

bool WordStore::ReadSegment(std::string_view bytes, int32_t segment) {
  size_t at = kSegmentHeader.size();
  while (at < bytes.size()) {
    const char kind = bytes[at++];
    size_t urlBytes = 0;
    size_t packedBytes = 0;
    if (kind == '@') {
      if (!ReadCount(bytes, at, ' ', urlBytes) || !ReadCount(bytes, at, '\n', packedBytes)) return false;
    } else if (kind != '-' || !ReadCount(bytes, at, '\n', urlBytes)) {
      return false;
    }
    if (urlBytes > bytes.size() - at || packedBytes > bytes.size() - at - urlBytes) return false;
    std::string url(bytes.substr(at, urlBytes));
    at += urlBytes;
    if (kind == '@') {
      removed_.erase(url);
      pages_[std::move(url)] = Entry{std::string(bytes.substr(at, packedBytes)), segment, true};
      at += packedBytes;
    } else {
      pages_.erase(url);
      removed_[std::move(url)] = segment;
    }
  }
  return true;
}

size_t WordStore::MergeFrom() const {
  std::vector<uint64_t> live(segments_.size());
  uint64_t fresh = 0;
  for (const auto& [url, entry] : pages_) {
    const uint64_t bytes = RecordBytes(url, entry.packed);
    if (entry.segment < 0) {
      fresh += bytes;
    } else {
      live[static_cast<size_t>(entry.segment)] += bytes;
    }
  }
  uint64_t total = 0;
  uint64_t liveTotal = 0;
  for (size_t i = 0; i < segments_.size(); ++i) {
    total += segments_[i].bytes;
    liveTotal += live[i];
  }
  // Once most of the files' bytes are replaced or removed entries, the whole
  // store is written again.
  if (total - std::min(total, liveTotal) > liveTotal + fresh) return 0;
  // Otherwise the newest segments join the new one while they are not much
  // larger than it, so that segments grow in size from the newest to the
  // oldest and an entry is written again only a few times over its life.
  size_t from = segments_.size();
  uint64_t merged = fresh;
  while (from > 0 && (segments_[from - 1].bytes <= 2 * merged || from >= kMaxSegments)) {
    --from;
    merged += live[from];
  }
  return from;
}

bool WordStore::WriteSegment(const std::string& path, size_t mergeFrom, Env& env, uint64_t* bytes) const {
  const auto from = static_cast<int32_t>(mergeFrom);
  *bytes = 0;
  return env.WriteFileStreamed(path, [&](WritableFile& file) {
    std::string out(kSegmentHeader);
    auto flush = [&](bool always) {
      if (!always && out.size() < kPiece) return true;
      *bytes += out.size();
      const bool written = file.Append(out);
      out.clear();
      return written;
    };
    for (const auto& [url, entry] : pages_) {
      if (entry.segment >= 0 && entry.segment < from) continue;
      AppendRecord(out, url, entry.packed);
      if (!flush(false)) return false;
    }
    // A removal matters only while an older segment may hold the entry.
    if (from > 0) {
      for (const auto& [url, segment] : removed_) {
        if (segment >= 0 && segment < from) continue;
        AppendRemoval(out, url);
        if (!flush(false)) return false;
      }
    }
    return flush(true);
  });
}

bool WordStore::Save(const std::string& path, Env& env) {
  if (path != path_) {
    // Another store (a database saved under another name): everything goes
    // there, and the files of the old one stay as they are.
    for (auto& [url, entry] : pages_) entry = Entry{std::move(entry.packed), -1, false};
    StartFiles(path);
  }
  if (!changed_) return true;
  const std::string folder = FolderOfPath(path);
  const size_t from = MergeFrom();
  std::vector<Segment> kept(segments_.begin(), segments_.begin() + static_cast<ptrdiff_t>(from));
  Segment fresh;
  do {
    fresh.name = FileNameOfPath(path) + "." + std::to_string(nextSegment_++);
  } while (env.FileExists(folder + fresh.name));  // never over a file another list may name
  if (!WriteSegment(folder + fresh.name, from, env, &fresh.bytes)) return false;
  kept.push_back(fresh);
  std::string list(kListHeader);
  for (const Segment& segment : kept) list += "s" + segment.name + "\t" + std::to_string(segment.bytes) + "\n";
  if (!env.WriteFile(path, list)) {
    env.DeleteFile(folder + fresh.name);
    return false;
  }
  env.SyncFolder(folder);

  // The files now hold the store: the entries and removals just written are
  // in the new segment, and the merged segments are no longer named.
  const auto newest = static_cast<int32_t>(kept.size() - 1);
  const auto merged = static_cast<int32_t>(from);
  for (auto& [url, entry] : pages_) {
    if (entry.segment < 0 || entry.segment >= merged) entry.segment = newest;
    entry.saved = true;
  }
  for (auto it = removed_.begin(); it != removed_.end();) {
    if (from == 0) {
      it = removed_.erase(it);
      continue;
    }
    if (it->second < 0 || it->second >= merged) it->second = newest;
    ++it;
  }
  for (size_t i = from; i < segments_.size(); ++i) stale_.push_back(segments_[i].name);
  for (const std::string& name : stale_) env.DeleteFile(folder + name);
  stale_.clear();
  segments_ = std::move(kept);
  changed_ = false;
  return true;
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
