#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "MemoryEnv.h"
#include "Targets.h"
#include "database/DatabaseFile.h"
#include "database/DatabaseFormat.h"
#include "database/LinkModel.h"
#include "platform/Interaction.h"

namespace qm::fuzz {
namespace {

// A text as the writer stores it: each line break (CR LF, CR or LF) one
// blank, and in a field without an escape for the separator, "^" a blank.
std::string AsWritten(std::string_view text, bool separatorFree) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    const bool blank = c == '\r' || c == '\n' || (separatorFree && c == '^');
    out.push_back(blank ? ' ' : c);
  }
  return out;
}

std::vector<std::string> NamesAsWritten(const TCat& categories) {
  std::vector<std::string> names;
  for (const std::string& name : categories.Items()) names.push_back(AsWritten(name, false));
  return names;
}

// The links as they read back after a save. A database without links is
// written with one empty element in each array, and the empty `ln` element
// reads back as one link whose fields are all empty.
std::vector<TBaseRecord> LinksAsWritten(const TBase& links) {
  std::vector<TBaseRecord> written;
  for (const TBaseRecord& link : links.Items()) {
    TBaseRecord& copy = written.emplace_back();
    copy.Cat = link.Cat;
    copy.Caption = AsWritten(link.Caption, true);
    copy.URL = AsWritten(link.URL, false);
    copy.Desc = AsWritten(link.Desc, false);
    for (std::string_view key : link.Keys) copy.Keys.push_back(AsWritten(key, true));
  }
  if (written.empty()) written.emplace_back();
  return written;
}

}  // namespace

void DatabaseReader(std::string_view data) {
  const std::string path = "/site/searchdb.js";
  MemoryEnv env;
  env.files[path] = std::string(data);
  TCat categories;
  TBase links;
  categories.LoadFromFile(path, env);
  links.LoadFromFile(path, env);

  // What was read, written in the current format, reads back as the writer
  // stores it.
  const std::string written = WriteCategories(categories) + WriteLinks(links);
  TCat categoriesAgain;
  TBase linksAgain;
  ReadCategories(written, categoriesAgain);
  ReadLinks(written, linksAgain, nullptr);
  if (categoriesAgain.Items() != NamesAsWritten(categories) ||
      linksAgain.Items() != LinksAsWritten(links)) {
    std::abort();
  }

  SilentInteraction ui;
  SaveDatabaseFile(path, DatabaseMarkers{}, categories, links, ui, env);
}

}  // namespace qm::fuzz
