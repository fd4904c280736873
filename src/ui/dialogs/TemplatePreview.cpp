#include "ui/dialogs/TemplatePreview.h"

#include <QUrlQuery>
#include <utility>

#include "driver/Project.h"
#include "driver/Templates.h"
#include "platform/Env.h"
#include "platform/Folders.h"
#include "platform/Interaction.h"
#include "platform/Paths.h"
#include "ui/dialogs/SysDialogs.h"

namespace qm {

TemplatePreview::TemplatePreview(Project& project, std::string sampleDatabase)
    : project_(project), sampleDatabase_(std::move(sampleDatabase)) {
  if (sampleDatabase_.empty()) sampleDatabase_ = ProgramFolder() + "sample/searchdb.js";
}

bool TemplatePreview::Prepare(const std::string& name, const std::string& folder) {
  if (prepared_.count(name) != 0) return true;
  Env& env = project_.FileSystem ? *project_.FileSystem : Env::Default();
  if (!root_.isValid() || !env.CreateFolders(folder)) return false;
  {
    // The folder is new, so nothing is asked; a file that cannot be copied
    // only makes the preview poorer, which is not worth a message.
    SilentInteraction quiet;
    ScopedInteraction scope(project_, quiet);
    CopyTemplateFolder(project_, WithTrailingSeparator(project_.TemplatesFolder + name), folder);
  }
  // The template's page loads the database file of the default name.
  if (!env.CopyFile(sampleDatabase_, folder + kDefaultDatabaseName) ||
      !env.FileExists(folder + "search.html")) {
    return false;
  }
  prepared_.insert(name);
  return true;
}

QUrl TemplatePreview::PageAddress(const std::string& name) {
  const std::string folder =
      WithTrailingSeparator(QStringToPath(root_.path())) + name + std::string(1, kPathSeparator);
  if (!Prepare(name, folder)) {
    return QUrl::fromLocalFile(PathToQString(project_.TemplatesFolder + name + "/search.html"));
  }
  QUrl page = QUrl::fromLocalFile(PathToQString(folder + "search.html"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("q"), QString::fromUtf8(kPreviewQuery));
  page.setQuery(query);
  return page;
}

}  // namespace qm
