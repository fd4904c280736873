/*
 * Implements the list command. It checks the database, opens it without ever saving it, and warns
 * when it is damaged. It then prints the categories and links either as one indented JSON object
 * or as tab-separated text lines. With --categories, only the categories are printed.
 */
#include <cstdio>
#include <memory>

#include "app/cli/Commands.h"
#include "app/cli/DatabaseAccess.h"
#include "app/cli/Output.h"
#include "driver/DatabaseCommands.h"

namespace qm::cli {
namespace {

struct ListOptions {
  std::string database;
  bool json = false;
  bool categories = false;
};

int RunList(Context& context, const ListOptions& options) {
  Project& project = context.project;
  if (!CheckDatabaseFile(*project.FileSystem, options.database)) return kExitFailed;
  OpenDatabase(project, options.database);
  WarnWhenDamaged(context);
  const bool utf8 = project.Settings.UTF8ModeFlag;

  // The JSON always has "categories"; it has "links" only when --categories is not set.
  if (options.json) {
    nlohmann::ordered_json out;
    nlohmann::ordered_json categories = nlohmann::ordered_json::array();
    for (const std::string& name : project.Cat.Items()) categories.push_back(DatabaseTextToUTF8(name, utf8));
    out["categories"] = categories;
    if (!options.categories) {
      nlohmann::ordered_json links = nlohmann::ordered_json::array();
      for (const TBaseRecord& link : project.Base.Items()) links.push_back(RecordToJson(link, utf8));
      out["links"] = links;
    }
    PrintLine(out.dump(2));
    return kExitOk;
  }

  if (options.categories) {
    // In text mode a category's number is its position in the list, counted from 0.
    int index = 0;
    for (const std::string& name : project.Cat.Items()) {
      PrintLine(std::to_string(index++) + "\t" + ListField(DatabaseTextToUTF8(name, utf8)));
    }
    return kExitOk;
  }
  // One link a line: category, caption, address, first keywords.
  for (const TBaseRecord& link : project.Base.Items()) {
    // ListField escapes tabs and line feeds, so each link stays one line of four fields. KeysField
    // shows at most four keywords.
    PrintLine(std::to_string(link.Cat) + "\t" + ListField(DatabaseTextToUTF8(link.Caption, utf8)) +
              "\t" + ListField(DisplayAddress(link.URL, utf8)) + "\t" + KeysField(link.Keys, utf8));
  }
  return kExitOk;
}

}  // namespace

Command RegisterList(CLI::App& app) {
  auto options = std::make_shared<ListOptions>();
  CLI::App* sub = app.add_subcommand("list", "print the categories and links of a database");
  sub->add_option("DB", options->database, "search database file")->required();
  sub->add_flag("--json", options->json, "print JSON, one object per link");
  sub->add_flag("--categories", options->categories, "print the categories only");
  return {sub, [options](Context& context) { return RunList(context, *options); }};
}

}  // namespace qm::cli
