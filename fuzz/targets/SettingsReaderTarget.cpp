/*
 * Replaces one of the three default settings files with the fuzz input, then indexes a fixed small
 * page through ExtractPageInfo. Whatever the settings readers took from that file is used on the
 * page.
 */
#include "Fixtures.h"
#include "Targets.h"
#include "database/LinkModel.h"
#include "indexing/PageInfo.h"
#include "indexing/ProgramSettings.h"

namespace qm::fuzz {
namespace {

// Holds a title with an entity, a keywords meta, a heading and body text, so tag and word settings
// all have something to act on.
constexpr std::string_view kPage =
    "<html><head><title>Caf&eacute; hours</title>"
    "<meta name=\"keywords\" content=\"coffee, tea\"></head>"
    "<body><h1>Open daily</h1><p>We serve coffee and tea, 7 to 19.</p></body></html>";

}  // namespace

void SettingsReader(std::string_view data) {
  const unsigned char switches = TakeSwitches(data);
  ChooseCodePage(switches);
  MemoryEnv env;
  AddDefaultSettings(env);
  static constexpr const char* kNames[] = {"set.xml", "tags.xml", "words.xml"};
  // Bit 0 still picks the code page, and the bits above it choose the file by (switches >> 1) % 3.
  // Example: 0x02 gives tags.xml, 0x04 gives words.xml, and 0x06 wraps round to set.xml.
  env.files[std::string(kSiteFolder) + kNames[(switches >> 1) % 3]] = std::string(data);
  const std::string page = std::string(kSiteFolder) + "page.html";
  env.files[page] = std::string(kPage);

  ProgramSettings program;
  program.FileSystem = &env;
  TBaseRecord record;
  ExtractPageInfo(page, page, std::string(kSiteFolder) + "searchdb.js", record, program);
}

}  // namespace qm::fuzz
