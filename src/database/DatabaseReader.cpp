// Reads the arrays of a search database file held in memory. Every array is
// looked up from the start of the file, so they may stand in any order and
// only the first of each counts. Reading never fails: a damaged file gives
// what could be read, and CheckDatabaseBlock tells whether that was all.
#include <algorithm>
#include <charconv>

#include "database/ByteScan.h"
#include "database/DatabaseFile.h"
#include "database/DatabaseFormat.h"
#include "database/LinkModel.h"
#include "platform/Env.h"
#include "platform/Interaction.h"

namespace qm {
namespace {

// Calls `take` for every element of the array that `opening` starts; stops
// after an element that is not directly followed by a comma. Where the file
// ends before the opening quote of an element there is no element, so a file
// cut off after the opening text or after a comma gains no empty link.
// Returns how the reading went, for the damage check.
struct ArrayScan {
  bool found = false;
  int elements = 0;     // elements read
  size_t stop = 0;      // where the reading stopped
  bool closed = false;  // the elements stood alone between blanks, and ")" followed the last
};

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// True when only blanks stand from `pos` up to `target` (exclusive), or up
// to the end of the file when `target` is npos.
bool OnlyBlanksBefore(std::string_view file, size_t pos, size_t target) {
  const size_t end = std::min(target, file.size());
  for (size_t i = pos; i < end; ++i) {
    if (!IsBlank(file[i])) return false;
  }
  return true;
}

template <typename Take>
ArrayScan ForEachElement(std::string_view file, std::string_view opening, Take take) {
  ArrayScan scan;
  size_t pos = 0;
  if (!FindText(file, opening, pos)) return scan;
  scan.found = true;
  bool clean = true;
  while (true) {
    const size_t quote = file.find('\'', pos);
    if (quote == std::string_view::npos) break;
    clean = clean && OnlyBlanksBefore(file, pos, quote);
    std::string element = ReadQuoted(file, pos, '\'');
    ++scan.elements;
    if (!take(std::move(element))) break;
    if (pos >= file.size() || file[pos] != ',') break;
    ++pos;
  }
  scan.stop = pos;
  // Where the reading stopped, only blanks may stand before the closing
  // parenthesis; an element that ran to the end of the file has none.
  size_t after = pos;
  while (after < file.size() && IsBlank(file[after])) ++after;
  scan.closed = clean && scan.elements > 0 && after < file.size() && file[after] == ')';
  return scan;
}

// The category field of an `ln` element: a decimal number with an optional
// minus sign and blanks around it; anything else (or a number that does not
// fit) gives category 0.
int32_t ParseCategory(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int32_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return 0;
  return value;
}

TBaseRecord ParseLink(std::string_view element, char separator) {
  TBaseRecord link;
  if (element.empty()) return link;
  const size_t first = element.find(separator);
  link.Cat = ParseCategory(element.substr(0, first));
  if (first == std::string_view::npos) return link;
  const size_t second = element.find(separator, first + 1);
  if (second == std::string_view::npos) {
    link.Caption = std::string(element.substr(first + 1));
    return link;
  }
  link.Caption = std::string(element.substr(first + 1, second - first - 1));
  link.URL = std::string(element.substr(second + 1));
  return link;
}

}  // namespace

void ReadCategories(std::string_view file, TCat& categories) {
  ForEachElement(file, kCategoriesOpening, [&](std::string name) {
    if (name.empty()) return false;
    categories.Add(std::move(name));
    return true;
  });
}

void ReadLinks(std::string_view file, TBase& links, Interaction* ui) {
  const int base = links.Count();
  const int current = links.Current();
  size_t probe = 0;
  const char separator = FindText(file, kFormatMark, probe) ? '^' : '+';

  ForEachElement(file, kLinksOpening, [&](std::string element) {
    links.Add(ParseLink(element, separator));
    return true;
  });
  const int end = links.Count();

  std::vector<TBaseRecord>& items = links.MutableItems();
  int k = base;
  ForEachElement(file, kDescriptionsOpening, [&](std::string desc) {
    if (k >= end) return false;  // no link for it
    items[static_cast<size_t>(k++)].Desc = std::move(desc);
    return true;
  });

  k = base;
  ForEachElement(file, kKeywordsOpening, [&](std::string element) {
    if (k >= end) return false;
    if (ui != nullptr && k > base) ui->processEvents();
    KeyList& keys = items[static_cast<size_t>(k++)].Keys;
    // Each keyword takes its bytes and one length byte in place of its
    // separator (two for keywords of 128 bytes or more, which are rare).
    keys.reserve(element.size());
    std::string_view rest(element);
    while (!rest.empty()) {
      const size_t sep = rest.find(separator);
      std::string_view key = rest.substr(0, sep);
      if (!key.empty()) keys.push_back(key);
      if (sep == std::string_view::npos) break;
      rest.remove_prefix(sep + 1);
    }
    return true;
  });
  links.SetCurrent(current);
}

DatabaseDamage CheckDatabaseBlock(std::string_view file) {
  struct Array {
    const char* name;
    std::string_view opening;
    ArrayScan scan;
  } arrays[] = {{"cg", kCategoriesOpening, {}},
                {"ln", kLinksOpening, {}},
                {"ds", kDescriptionsOpening, {}},
                {"kw", kKeywordsOpening, {}}};
  bool anyFound = false;
  for (Array& array : arrays) {
    // The categories end at an empty name, as the reader's do.
    const bool categories = array.opening == kCategoriesOpening;
    array.scan = ForEachElement(file, array.opening,
                                [&](const std::string& text) { return !categories || !text.empty(); });
    anyFound = anyFound || array.scan.found;
  }
  DatabaseDamage damage;
  if (!anyFound) return damage;  // no database at all: nothing to lose
  auto damaged = [&](size_t position, std::string what) {
    damage.damaged = true;
    damage.position = std::min(position, file.size());
    damage.line = 1 + static_cast<int>(std::count(file.begin(), file.begin() + damage.position, '\n'));
    damage.what = std::move(what);
    return damage;
  };
  for (const Array& array : arrays) {
    const std::string name = array.name;
    if (!array.scan.found) return damaged(file.size(), "the " + name + " array is missing");
    if (!array.scan.closed) {
      const int read = array.scan.elements;
      return damaged(array.scan.stop, "the " + name + " array breaks off " +
                                          (read == 0 ? std::string("before its first element")
                                                     : "after element " + std::to_string(read)));
    }
  }
  const int links = arrays[1].scan.elements;
  for (const Array& array : {arrays[2], arrays[3]}) {
    if (array.scan.elements != links) {
      return damaged(array.scan.stop, "ln holds " + std::to_string(links) + " elements but " +
                                          array.name + " holds " +
                                          std::to_string(array.scan.elements));
    }
  }
  size_t settingsEnd = 0;
  if (FindText(file, kSettingsMarker, settingsEnd)) {
    size_t endMarker = settingsEnd;
    if (!FindText(file, kEndMarker, endMarker)) {
      return damaged(file.size(), "the end marker " + std::string(kEndMarker) + " is missing");
    }
  }
  return damage;
}

void TCat::LoadFromFile(const std::string& path, Env& env) {
  std::string file;
  if (env.ReadFile(path, &file)) ReadCategories(file, *this);
}

void TBase::LoadFromFile(const std::string& path, Env& env, Interaction* ui) {
  std::string file;
  if (env.ReadFile(path, &file)) ReadLinks(file, *this, ui);
}

}  // namespace qm
