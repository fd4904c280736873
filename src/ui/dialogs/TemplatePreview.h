// The search pages of the installed templates as the new search engine
// dialog previews them: each template is copied once into a temporary folder
// with the sample database in place of its empty one, so that its page shows
// results for a sample query instead of an empty page.
#pragma once

#include <QTemporaryDir>
#include <QUrl>
#include <set>
#include <string>

namespace qm {

struct Project;

// What the preview searches for in the sample database.
inline constexpr const char* kPreviewQuery = "museum";

class TemplatePreview {
 public:
  // `sampleDatabase` is the searchdb.js the previews search; by default the
  // one in the program folder's "sample" folder.
  explicit TemplatePreview(Project& project, std::string sampleDatabase = {});

  // The file:// address of template `name`'s search page searching for
  // kPreviewQuery in the sample database. When the copy cannot be made, the
  // template's own page (with its empty database).
  QUrl PageAddress(const std::string& name);

 private:
  // Copies the template and the sample database into the temporary folder
  // once; true when the copy is in place.
  bool Prepare(const std::string& name, const std::string& folder);

  Project& project_;
  std::string sampleDatabase_;
  QTemporaryDir root_;
  std::set<std::string> prepared_;
};

}  // namespace qm
