/*
 * Indexes one fuzz input with ExtractPageInfo as a page of the in-memory site. The first byte sets
 * the code page, four set.xml switches and the page's file extension before the rest of the input
 * is stored as the page.
 */
#include "Fixtures.h"
#include "Targets.h"
#include "database/LinkModel.h"
#include "indexing/PageInfo.h"
#include "indexing/ProgramSettings.h"

namespace qm::fuzz {

void PageExtraction(std::string_view data) {
  const unsigned char switches = TakeSwitches(data);
  ChooseCodePage(switches);
  MemoryEnv env;
  AddDefaultSettings(env);
  // The program-wide switches come from set.xml.
  std::string& set = env.files[std::string(kSiteFolder) + "set.xml"];
  // Bit 2 set turns UTF-8 mode off, so a zero first byte gives UTF-8 mode on. Example: byte 0x22
  // (bits 2 and 32) gives UTF8Mode 0 and also sets the JS title and description signs.
  SetSettingValue(set, "UTF8Mode", (switches & 2) != 0 ? "0" : "1");
  SetSettingValue(set, "ProgrammingLanguageMode", (switches & 8) != 0 ? "1" : "0");
  SetSettingValue(set, "FileNameCaptionMode", (switches & 16) != 0 ? "1" : "0");
  if ((switches & 32) != 0) {
    SetSettingValue(set, "JSPageTitleSign", "title:");
    SetSettingValue(set, "JSPageDescSign", "desc=");
  }
  // Bit 4 changes only the extension, so the same bytes can be indexed as page.txt or page.html.
  const std::string page = std::string(kSiteFolder) + ((switches & 4) != 0 ? "page.txt" : "page.html");
  env.files[page] = std::string(data);

  ProgramSettings program;
  program.FileSystem = &env;
  TBaseRecord record;
  ExtractPageInfo(page, page, std::string(kSiteFolder) + "searchdb.js", record, program);
}

}  // namespace qm::fuzz
