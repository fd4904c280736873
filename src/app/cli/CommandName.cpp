// Telling a mistyped subcommand from a missing one: CLI11 alone would take
// "ad" for a stray argument and ask for a subcommand.
#include <algorithm>
#include <string_view>
#include <vector>

#include "app/cli/Commands.h"

namespace qm::cli {
namespace {

// The number of single-byte edits between two words (Levenshtein).
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The first argument that is not a global option or its value; empty when
// there is none.
std::string FirstWord(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--codepage") {
      ++i;
      continue;
    }
    if (!arg.empty() && arg[0] == '-') continue;
    return std::string(arg);
  }
  return {};
}

}  // namespace

bool CheckCommandName(const CLI::App& app, int argc, char** argv) {
  const std::string word = FirstWord(argc, argv);
  if (word.empty()) return true;
  std::string names;
  std::string closest;
  size_t best = 3;  // more edits than two suggest nothing
  for (const CLI::App* sub : app.get_subcommands({})) {
    const std::string& name = sub->get_name();
    if (name == word) return true;
    names += (names.empty() ? "" : ", ") + name;
    const size_t distance = name.rfind(word, 0) == 0 ? 0 : EditDistance(word, name);
    if (distance < best) {
      best = distance;
      closest = name;
    }
  }
  PrintError("unknown command '" + word + "'" +
             (closest.empty() ? "" : "; did you mean " + closest + "?") + " (commands: " + names +
             ")");
  return false;
}

}  // namespace qm::cli
