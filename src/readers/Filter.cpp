/*
 * Turns a document into a text file by running external text-extraction programs. LoadFilterTable
 * starts from the built-in table and puts each filters.conf's entries in front, so later files are
 * tried first. FilterToText asks RunFilters for the first command of the extension that runs,
 * succeeds and prints text, each run bounded by a timeout and an output limit. The output is
 * converted to the system code page, trimmed and shrunk, optionally given a title element, and
 * written through Env.
 */
#include "readers/Filter.h"

#include <memory>

#include "database/ByteScan.h"
#include "platform/CodePage.h"
#include "platform/Env.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

namespace qm {
namespace {

// Limits of one filter run: a document that takes longer, or a program that
// hangs, gives no text; text past the bound is dropped.
constexpr int kFilterTimeoutMs = 60000;
// 16 << 20 is 16777216 bytes, the output limit of every filter run.
constexpr size_t kTextLimit = 16u << 20;
constexpr size_t kTitleLength = 128;

// Splits on spaces and tabs only and drops empty words: "  .pdf\tpdftotext  %f" gives ".pdf",
// "pdftotext" and "%f".
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) words.emplace_back(line.substr(start, at - start));
  }
  return words;
}

// The argument vector with "%f" replaced by the document's path.
std::vector<std::string> WithFile(const std::vector<std::string>& argv, const std::string& file) {
  // Only an argument that is exactly "%f" is replaced; "%f" inside a longer argument stays as
  // written.
  std::vector<std::string> out = argv;
  for (std::string& arg : out) {
    if (arg == "%f") arg = FileArgument(file);
  }
  return out;
}

ProcessResult RunFilter(const std::vector<std::string>& argv, const std::string& file,
                        ProcessRunner& runner) {
  ProcessRequest request;
  request.argv = WithFile(argv, file);
  request.timeoutMs = kFilterTimeoutMs;
  request.outputLimit = kTextLimit;
  return runner.Run(request);
}

// UTF-8 program output in the system code page.
std::string ToSystemText(std::string_view utf8) {
  if (SystemCodePageIsUTF8()) return SanitizeUTF8(utf8);
  return WideToSystem(UTF8ToWide(utf8));
}

// The "Title:" line of pdfinfo's report, without the label and blanks.
std::string TitleLine(std::string_view report) {
  size_t at = 0;
  while (at < report.size()) {
    size_t end = report.find('\n', at);
    if (end == std::string_view::npos) end = report.size();
    const std::string_view line = report.substr(at, end - at);
    // Only the first line starting with "Title:" counts, matched case-sensitively: "Title:  Annual
    // report\r" gives "Annual report".
    if (line.substr(0, 6) == "Title:") {
      std::string_view value = line.substr(6);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.remove_suffix(1);
      return std::string(value);
    }
    at = end + 1;
  }
  return {};
}

// The document's own title from the command's title program; empty when it
// has none.
std::string OwnTitle(const std::string& source, const FilterCommand& command, ProcessRunner& runner) {
  // An empty result, from no title program, a failed run or no Title line, makes FilterToText fall
  // back to the first line.
  if (command.titleArgv.empty()) return {};
  const ProcessResult result = RunFilter(command.titleArgv, source, runner);
  return result.Succeeded() ? ToSystemText(TitleLine(result.output)) : std::string();
}

// Spaces: runs of ten, eight, four and two shrink to one, in that order.
void ShrinkSpaces(std::string& text) {
  ReplaceAll(text, "          ", " ");
  ReplaceAll(text, "        ", " ");
  ReplaceAll(text, "    ", " ");
  ReplaceAll(text, "  ", " ");
}

// The title made of the first line: up to and including its line break, at
// most 128 characters and then "..."; empty for a text of one line.
std::string FirstLineTitle(const std::string& text) {
  const size_t lineEnd = text.find_first_of("\r\n");
  if (lineEnd == std::string::npos) return {};
  // A 40-character first line with its break at index 40 gives 41 characters; a 200-character one
  // gives its first 128 characters and "...".
  if (lineEnd + 1 <= kTitleLength) return text.substr(0, lineEnd + 1);
  return text.substr(0, kTitleLength) + "...";
}

// The first command for the extension whose program gives text, and the text.
std::string RunFilters(const std::string& source, const FilterTable& table, ProcessRunner& runner,
                       const FilterCommand** used) {
  // Commands with an empty argv or a program that cannot run are passed over, as are runs that
  // fail or print nothing. *used is set only when text is returned.
  for (const FilterCommand& command : table.CommandsFor("." + ExtensionOfPath(source))) {
    if (command.argv.empty() || !runner.CanRun(command.argv[0])) continue;
    const ProcessResult result = RunFilter(command.argv, source, runner);
    if (!result.Succeeded() || result.output.empty()) continue;
    if (used != nullptr) *used = &command;
    return ToSystemText(result.output);
  }
  return {};
}

bool WriteTextFile(Env& env, const std::string& path, std::string_view text) {
  std::unique_ptr<WritableFile> file = env.NewWritableFile(path);
  if (file == nullptr) return false;
  const bool written = file->Append(text);
  // When Append or Close fails, the partial file is deleted, so a failure leaves nothing at the
  // path.
  if (file->Close() && written) return true;
  env.DeleteFile(path);
  return false;
}

}  // namespace

FilterTable FilterTable::Defaults() {
  FilterTable table;
  // Each line goes in front of the earlier ones for its extension, so catdoc, listed last for
  // ".doc", is tried before antiword.
  table.AddConfig(
      ".xls xls2csv -q 0 -d utf-8 %f\n"
      ".doc antiword -m UTF-8.txt %f\n"
      ".doc catdoc -d utf-8 -w %f\n"
      ".docx docx2txt %f -\n"
      ".odt odt2txt --encoding=UTF-8 --width=-1 %f\n"
      ".ods odt2txt --encoding=UTF-8 --width=-1 %f\n"
      ".odp odt2txt --encoding=UTF-8 --width=-1 %f\n"
      ".pdf pdftotext -q -enc UTF-8 %f -\n");
  for (auto& [extension, commands] : table.entries_) {
    // Set after AddConfig, because config lines carry no title program; ".pdf" has a single
    // command here, the front one.
    if (extension == ".pdf") commands.front().titleArgv = {"pdfinfo", "-enc", "UTF-8", "%f"};
  }
  return table;
}

int FilterTable::AddConfig(std::string_view text) {
  int wrong = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::vector<std::string> words = Words(text.substr(at, end - at));
    at = end + 1;
    // words[0] is never empty, since Words drops empty words, so its first byte can be read.
    if (words.empty() || words[0][0] == '#') continue;
    if (words.size() < 2) {
      ++wrong;
      continue;
    }
    std::string extension = LowerBytes(words[0]);
    if (extension[0] != '.') extension.insert(0, ".");
    auto entry = entries_.begin();
    while (entry != entries_.end() && entry->first != extension) ++entry;
    // A new extension is appended, so entries_ keeps extensions in order of first appearance.
    if (entry == entries_.end()) entry = entries_.insert(entries_.end(), {extension, {}});
    // The entry stays with an empty list, so CommandsFor gives nothing, but commands on later
    // lines for the extension are added again.
    if (words.size() == 2 && words[1] == "none") {
      entry->second.clear();
      continue;
    }
    words.erase(words.begin());
    entry->second.insert(entry->second.begin(), FilterCommand{std::move(words), {}});
  }
  return wrong;
}

const std::vector<FilterCommand>& FilterTable::CommandsFor(std::string_view extension) const {
  // A static empty vector keeps the returned reference valid for an unknown extension.
  static const std::vector<FilterCommand> kNone;
  for (const auto& [name, commands] : entries_) {
    if (name == extension) return commands;
  }
  return kNone;
}

FilterTable LoadFilterTable(Env& env, const std::string& projectFolder) {
  FilterTable table = FilterTable::Defaults();
  std::string text;
  if (env.ReadFile(ProgramFolder() + "filters.conf", &text)) table.AddConfig(text);
  const std::string project = WithTrailingSeparator(projectFolder);
  // The project's file is skipped when the folder is empty or is the program folder, which would
  // add the same lines twice.
  if (!project.empty() && project != ProgramFolder() &&
      env.ReadFile(project + "filters.conf", &text)) {
    table.AddConfig(text);
  }
  return table;
}

std::string ExtractFilterText(const std::string& source, const FilterTable& table,
                              ProcessRunner& runner) {
  return RunFilters(source, table, runner, nullptr);
}

bool FilterToText(const std::string& source, const std::string& target, bool title,
                  const FilterTable& table, ProcessRunner& runner, Env& env) {
  const FilterCommand* used = nullptr;
  std::string text = RunFilters(source, table, runner, &used);
  // Blank lines in front of the text would make an empty first line.
  const size_t start = text.find_first_not_of(" \t\r\n\f");
  // Example: "\n\n  Hello" becomes "Hello"; output made only of blanks becomes empty.
  text.erase(0, start == std::string::npos ? text.size() : start);
  // After this space, output that was all blanks is exactly " ", which the next test rejects.
  text.push_back(' ');
  ShrinkSpaces(text);
  if (text.empty() || text == " ") return false;
  if (!title) return WriteTextFile(env, target, text);
  // used is non-null here: an empty RunFilters result became " " and returned false above.
  std::string heading = OwnTitle(source, *used, runner);
  if (heading.empty()) heading = FirstLineTitle(text);
  return WriteTextFile(env, target, "<title>" + heading + "</title>" + text);
}

bool FilterToText(const std::string& source, const std::string& target, bool title) {
  Env& env = Env::Default();
  // The empty project folder means only the built-in entries and the program folder's filters.conf
  // apply.
  return FilterToText(source, target, title, LoadFilterTable(env, {}), ProcessRunner::Default(), env);
}

}  // namespace qm
