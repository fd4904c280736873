/*
 * Supplies in-memory fixtures for the fuzz targets. The three default settings files are read once
 * from the source tree's data folder and copied into a MemoryEnv under kSiteFolder. One setting's
 * quoted value can be rewritten, and a leading input byte can be taken as switches that pick the
 * system code page.
 */
#include "Fixtures.h"

#include "platform/CodePage.h"

namespace qm::fuzz {
namespace {

struct DefaultSettings {
  std::string set, tags, words;
};

const DefaultSettings& Defaults() {
  static const DefaultSettings defaults = [] {
    Env& disk = Env::Default();
    const std::string data = std::string(QUILLMARK_SOURCE_DIR) + "/data/";
    DefaultSettings d;
    disk.ReadFile(data + "set.xml", &d.set);
    disk.ReadFile(data + "tags.xml", &d.tags);
    disk.ReadFile(data + "words.xml", &d.words);
    return d;
  }();
  return defaults;
}

}  // namespace

void AddDefaultSettings(MemoryEnv& env) {
  const DefaultSettings& d = Defaults();
  env.files[std::string(kSiteFolder) + "set.xml"] = d.set;
  env.files[std::string(kSiteFolder) + "tags.xml"] = d.tags;
  env.files[std::string(kSiteFolder) + "words.xml"] = d.words;
}

void SetSettingValue(std::string& set, std::string_view key, std::string_view value) {
  const std::string opening = "<" + std::string(key) + " value=\"";
  const size_t start = set.find(opening);
  if (start == std::string::npos) return;
  const size_t from = start + opening.size();
  const size_t to = set.find('"', from);
  // Only the first match changes; a missing key or an unclosed quote leaves set as it was.
  if (to != std::string::npos) set.replace(from, to - from, value);
}

void ChooseCodePage(unsigned char switches) {
  // Only bit 0 counts: 0x03 picks windows-1252, 0x02 picks utf-8.
  SetSystemCodePage((switches & 1) != 0 ? "windows-1252" : "utf-8");
}

unsigned char TakeSwitches(std::string_view& data) {
  if (data.empty()) return 0;
  const auto switches = static_cast<unsigned char>(data.front());
  data.remove_prefix(1);
  return switches;
}

}  // namespace qm::fuzz
