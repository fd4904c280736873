/*
 * Turns link records into the text fields and JSON that the command line prints. Texts stored in
 * the database's form are converted to UTF-8 according to the utf8Mode flag. ListField's escapes
 * keep each text record on one line of tab-separated fields.
 */
#include "app/cli/Output.h"

#include <cstdio>

#include "platform/Unicode.h"

namespace qm::cli {

void PrintLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

std::string ListField(std::string_view utf8) {
  std::string field;
  for (char c : utf8) {
    switch (c) {
      // Escaping the backslash too keeps the escapes unambiguous: text that holds a backslash and
      // a "t" becomes \\t, which cannot be read back as a tab.
      case '\\': field += "\\\\"; break;
      case '\t': field += "\\t"; break;
      case '\n': field += "\\n"; break;
      case '\r': field += "\\r"; break;
      default: field.push_back(c);
    }
  }
  return field;
}

std::string KeysField(const KeyList& keys, bool utf8Mode) {
  constexpr int kShown = 4;
  std::string field;
  int shown = 0;
  for (std::string_view key : keys) {
    // Tested before the key is added, so the fifth key ends the loop: six keys give the first
    // four.
    if (shown++ == kShown) break;
    if (!field.empty()) field += ", ";
    field += ListField(DatabaseTextToUTF8(key, utf8Mode));
  }
  return field;
}

nlohmann::ordered_json RecordToJson(const TBaseRecord& link, bool utf8Mode) {
  nlohmann::ordered_json keys = nlohmann::ordered_json::array();
  for (std::string_view key : link.Keys) keys.push_back(DatabaseTextToUTF8(key, utf8Mode));
  return {{"cat", link.Cat},
          {"caption", DatabaseTextToUTF8(link.Caption, utf8Mode)},
          {"url", SanitizeUTF8(link.URL)},
          {"address", DisplayAddress(link.URL, utf8Mode)},
          {"desc", DatabaseTextToUTF8(link.Desc, utf8Mode)},
          {"keys", keys}};
}

}  // namespace qm::cli
