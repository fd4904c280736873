#include "ui/LinkTexts.h"

#include <string_view>

namespace qm::ui {
namespace {

// Joins the entries that `keep` accepts; each entry taken is followed by ", "
// unless it is the last element of the whole list (so a list that ends with a
// left-out entry keeps its trailing ", ").
template <typename Keep>
std::string JoinKeys(const KeyList& keys, Keep keep) {
  std::string text;
  size_t i = 0;
  for (std::string_view key : keys) {
    ++i;
    if (!keep(key)) continue;
    text.append(key);
    if (i < keys.size()) text += ", ";
  }
  return text;
}

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Stripped(std::string_view piece) {
  while (!piece.empty() && IsBlankOrControl(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && IsBlankOrControl(piece.back())) piece.remove_suffix(1);
  return piece;
}

}  // namespace

std::string KeywordsColumnText(const KeyList& keys) {
  return JoinKeys(keys, [](std::string_view key) { return key != kDontUpdateMark; });
}

std::string KeywordsFieldText(const KeyList& keys, bool* marked) {
  bool found = false;
  std::string text = JoinKeys(keys, [&](std::string_view key) {
    const bool marker = key == kDontUpdateMark || key == kDontUpdateWord;
    found = found || marker;
    return !marker;
  });
  if (marked != nullptr) *marked = found;
  return text;
}

KeyList KeywordsOfField(const std::string& text, bool dontUpdate) {
  KeyList keys;
  if (dontUpdate) keys.push_back(kDontUpdateMark);
  if (text.empty()) return keys;
  std::string_view rest = text;
  for (;;) {
    const size_t comma = rest.find(',');
    keys.push_back(Stripped(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return keys;
}

}  // namespace qm::ui
