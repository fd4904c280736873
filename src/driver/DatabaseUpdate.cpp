#include "driver/DatabaseUpdate.h"

#include <algorithm>

#include "database/Addresses.h"
#include "database/TextForms.h"
#include "driver/FolderScan.h"
#include "driver/Project.h"
#include "indexing/FileInfo.h"
#include "platform/CodePage.h"
#include "platform/Env.h"
#include "platform/Interaction.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"
#include "readers/Converters.h"

namespace qm {
namespace {

void ReportMissingPage(Project& project, const std::string& address) {
  if (project.UI == nullptr) return;
  std::string text = kPageNotFoundMessage;
  text.replace(text.find("%s"), 2, DisplayTextToUTF8(address));
  project.UI->messageBox(MessageIcon::Warning, "Warning", text, MessageButtons::Ok);
}

}  // namespace

UpdateResult UpdateDatabase(Project& project) {
  UpdateResult result;
  project.Tally = PageTally{};
  EnsureScanLists(project.Settings);
  // Office documents of a folder are converted together, not one start-up each.
  const ConverterBatchScope converterBatch;
  const int count = project.Base.Count();
  for (int i = 0; i < count; ++i) {
    const TBaseRecord& link = project.Base.At(i);
    const int32_t category = link.Cat;
    const std::string decoded = DecodeURL(link.URL);
    // Stored addresses are percent-encoded, so a typed web address reads
    // "http%3A%2F%2F..." until it is decoded.
    if (IsRemoteAddress(link.URL) || IsRemoteAddress(decoded)) continue;
    const std::string address = ToDisplayText(decoded, project.Settings.UTF8ModeFlag);
    const std::string path = LinkURLToPath(address, project.DatabaseFile);
    // The search page is left alone like a file of a type that is not indexed.
    if (IsOwnSearchPage(project, path)) continue;
    const std::string extension = ExtensionOfPath(path);
    const auto matches = std::count(project.Settings.ExtensionList.begin(),
                                    project.Settings.ExtensionList.end(), extension);
    for (long match = 0; match < matches; ++match) {
      if (project.StopRequested) return result;
      ShowFileProgress(project, path, count);
      if (project.StopRequested) return result;
      if (project.Base.IsDontUpdate(i)) break;
      if (project.FileSystem->FileExists(path)) {
        TBaseRecord record;
        PageWords words;
        // A page that now asks not to be indexed keeps its link as it was.
        if (!ExtractForIndex(project, path, record, &words)) break;
        record.Cat = category;
        project.Words.Put(record.URL, std::move(words));
        project.Base.Put(i, std::move(record));
        ++result.reindexed;
      } else {
        ReportMissingPage(project, address);
        ++result.missing;
        if (result.missingLinks.empty() || result.missingLinks.back() != i) {
          result.missingLinks.push_back(i);
        }
      }
    }
  }
  return result;
}

}  // namespace qm
