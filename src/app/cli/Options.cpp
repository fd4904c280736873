// Options that several commands share.
#include <charconv>

#include "app/cli/Commands.h"

namespace qm::cli {

void AddRepairFlag(CLI::App& sub, bool& repair) {
  sub.add_flag("--repair", repair,
               "save over a damaged database what could be read of it, keeping the original "
               "as <DB>.bak");
}

// from_chars accepts a leading minus but no plus sign or spaces. The stop check refuses trailing
// text, and a value out of int range is an error. For example, "12" gives 12, while "-1", "+1", "
// 1", "3x" and "" are each refused.
bool ParseCategoryNumber(const std::string& text, int& number) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end || number < 0) {
    PrintError("a category is given by its number (0, 1, ...; see quillmark-cli category list DB), not '" +
               text + "'");
    return false;
  }
  return true;
}

}  // namespace qm::cli
