#include <cstdlib>
#include <vector>

#include "MemoryEnv.h"
#include "Targets.h"
#include "database/DatabaseFile.h"
#include "database/DatabaseFormat.h"
#include "database/LinkModel.h"
#include "platform/Interaction.h"

namespace qm::fuzz {

void DatabaseReader(std::string_view data) {
  const std::string path = "/site/searchdb.js";
  MemoryEnv env;
  env.files[path] = std::string(data);
  TCat categories;
  TBase links;
  categories.LoadFromFile(path, env);
  links.LoadFromFile(path, env);

  // What was read, written in the current format, reads back the same. The
  // one exception is a database without links: its arrays are written with
  // one empty element each, and the empty `ln` element reads back as one
  // link whose fields are all empty.
  const std::string written = WriteCategories(categories) + WriteLinks(links);
  TCat categoriesAgain;
  TBase linksAgain;
  ReadCategories(written, categoriesAgain);
  ReadLinks(written, linksAgain, nullptr);
  std::vector<TBaseRecord> expectedLinks = links.Items();
  if (expectedLinks.empty()) expectedLinks.emplace_back();
  if (categoriesAgain.Items() != categories.Items() || linksAgain.Items() != expectedLinks) {
    std::abort();
  }

  SilentInteraction ui;
  SaveDatabaseFile(path, DatabaseMarkers{}, categories, links, ui, env);
}

}  // namespace qm::fuzz
