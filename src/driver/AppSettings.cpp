/*
 * Reads and writes the main window's placement as key=value lines under a "[Settings]" header in a
 * text file. Loading splits the file into trimmed lines, tracks whether the current line lies in
 * the Settings section, and hands each key and value to a visitor that parses integers strictly.
 * Saving keeps every line of the other sections and appends a freshly formatted Settings section
 * at the end.
 */
#include "driver/AppSettings.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "platform/Env.h"
#include "platform/Folders.h"
#include "platform/Paths.h"

namespace qm {
namespace {

constexpr std::string_view kSection = "Settings";

// Blanks, tabs and CR are trimmed at both ends, so CRLF files parse like LF ones; an all-blank
// line gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A trailing LF adds no empty last line because the loop stops on empty text: "a\nb\n" gives two
// lines. The views point into `text`, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool IsSectionLine(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

// Calls `visit(key, value)` for each key=value line of the section.
template <typename Visit>
void ForEachKey(std::string_view file, Visit visit) {
  bool inSection = false;
  for (std::string_view raw : Lines(file)) {
    const std::string_view line = Trimmed(raw);
    if (IsSectionLine(line)) {
      // Each header switches the flag, so keys after another section's header are ignored until a
      // later "[Settings]"; the name is compared case-sensitively.
      inSection = line.substr(1, line.size() - 2) == kSection;
      continue;
    }
    // Lines without '=' are skipped; the first '=' splits, so a value may itself contain '='.
    const size_t equals = line.find('=');
    if (inSection && equals != std::string_view::npos) {
      visit(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
    }
  }
}

void ReadInteger(std::string_view value, int& into) {
  int parsed = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  // Only a value that is wholly an integer fitting int overwrites `into`: "12px", an empty value
  // or an overflow keep the old value.
  if (error == std::errc() && end == value.data() + value.size() && !value.empty()) into = parsed;
}

std::string SectionText(const AppSettings& s) {
  return "[Settings]\nX0=" + std::to_string(s.X0) + "\nY0=" + std::to_string(s.Y0) +
         "\nDX=" + std::to_string(s.DX) + "\nDY=" + std::to_string(s.DY) +
         "\nMaximize=" + (s.Maximize ? "1" : "0") + "\n";
}

// The file without its "Settings" section, so that other sections survive.
std::string OtherSections(std::string_view file) {
  std::string kept;
  bool inSection = false;
  for (std::string_view raw : Lines(file)) {
    const std::string_view line = Trimmed(raw);
    // The header test comes before the keep test, so the "[Settings]" header itself is dropped
    // along with its keys; blank lines are dropped everywhere.
    if (IsSectionLine(line)) inSection = line.substr(1, line.size() - 2) == kSection;
    // The untrimmed line is kept, so other sections stay as they were written.
    if (!inSection && !line.empty()) kept.append(raw).push_back('\n');
  }
  return kept;
}

}  // namespace

std::string AppSettingsPath() {
  return UserSettingsFolder(kAppSettingsSubPath) + kAppSettingsFileName;
}

void LoadAppSettings(Env& env, const std::string& path, AppSettings& settings) {
  std::string file;
  if (!env.ReadFile(path, &file)) return;
  ForEachKey(file, [&](std::string_view key, std::string_view value) {
    if (key == "X0") ReadInteger(value, settings.X0);
    if (key == "Y0") ReadInteger(value, settings.Y0);
    if (key == "DX") ReadInteger(value, settings.DX);
    if (key == "DY") ReadInteger(value, settings.DY);
    if (key == "Maximize") {
      // Starting from the current flag lets a bad value leave Maximize unchanged; any nonzero
      // integer counts as true.
      int flag = settings.Maximize ? 1 : 0;
      ReadInteger(value, flag);
      settings.Maximize = flag != 0;
    }
  });
}

bool SaveAppSettings(Env& env, const std::string& path, const AppSettings& settings) {
  std::string old;
  // Folders are created only when the old file could not be read; the write is not attempted if
  // that creation fails.
  if (!env.ReadFile(path, &old) && !env.CreateFolders(FolderOfPath(path))) return false;
  // The Settings section always ends up last, wherever it stood before.
  const std::string text = OtherSections(old) + SectionText(settings);
  // A failed write leaves the old file whole, never a part of the new one.
  return env.WriteFile(path, text);
}

}  // namespace qm
