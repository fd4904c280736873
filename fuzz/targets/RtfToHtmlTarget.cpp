#include "Fixtures.h"
#include "Targets.h"
#include "database/LinkModel.h"
#include "indexing/PageInfo.h"
#include "indexing/ProgramSettings.h"
#include "readers/Rtf2Html.h"

namespace qm::fuzz {

void RtfToHtml(std::string_view data) {
  ChooseCodePage(TakeSwitches(data));
  MemoryEnv env;
  AddDefaultSettings(env);
  // The page is indexed in the document's place, as a converted document is.
  const std::string page = std::string(kSiteFolder) + "document.html";
  env.files[page] = qm::RtfToHtml(data);
  ProgramSettings program;
  program.FileSystem = &env;
  TBaseRecord record;
  ExtractPageInfo(page, std::string(kSiteFolder) + "document.rtf", std::string(kSiteFolder) + "searchdb.js",
                  record, program);
}

}  // namespace qm::fuzz
