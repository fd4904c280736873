#include "app/cli/Output.h"

#include "platform/Unicode.h"

namespace qm::cli {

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
