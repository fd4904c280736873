#include "readers/Converters.h"

#include <sys/stat.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

#include "platform/Ascii.h"
#include "platform/Env.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "readers/Rtf2Html.h"

namespace qm {
namespace {

// A converter run: the program's start-up plus a little per document; a
// document that takes longer, or a program that hangs, is given up.
constexpr int kRunTimeoutMs = 120000;
constexpr int kPerDocumentTimeoutMs = 30000;
// Documents of one folder converted together while a batch scope lives.
constexpr size_t kBatchSize = 24;

struct ExtensionClasses {
  std::string_view extension;
  std::vector<std::string_view> classes;
};

// Extension (lower case, dot included) to converter classes, tried in order.
const std::vector<ExtensionClasses>& ExtensionTable() {
  static const std::vector<ExtensionClasses> table = {
      {".doc", {"Word97", "MSWord8", "WordPerfect6x", "WrdPrfctDos", "LexiconDos", "MSWordWin2"}},
      {".wri", {"MSWinWrite.wpc"}},
      {".wpd", {"WordPerfect6x"}},
      {".pwd", {"MSPocketWord"}},
      {".pwi", {"MSInkWriter"}},
      {".html", {"HTML"}},
      {".htm", {"HTML"}},
      {".htx", {"HTML"}},
      {".otm", {"HTML"}},
      {".wk1", {"Lotus123"}},
      {".wk3", {"Lotus123"}},
      {".wk4", {"Lotus123"}},
      {".xls", {"MSBiff"}},
      {".xlw", {"MSBiff"}},
      {".mcw", {"MSWordMac"}},
      {".wps", {"MSWorksWin6", "WorksWin6", "MSWorksWin5", "WorksWin5", "MSWorksWin4"}},
      {".wpt", {"MSWorksWin5"}},
      {".docm", {"MEWord12"}},
      {".docx", {"Word12"}},
      {".odt", {"OpenDocumentText"}},
      {".ods", {"OpenDocumentSheet"}},
  };
  return table;
}

// How a converter class is served: LibreOffice headless, with the export
// filter for the class's kind of document. Writer documents become RTF;
// LibreOffice's spreadsheet component writes no RTF, so spreadsheets become
// HTML, which serves as the page as it is.
struct ClassProgram {
  std::string_view program;
  std::string_view format;  // --convert-to argument
  std::string_view suffix;  // of the file it writes
};

constexpr ClassProgram kWriterToRtf = {"soffice", "rtf", ".rtf"};
constexpr ClassProgram kCalcToHtml = {"soffice", "html:HTML (StarCalc)", ".html"};

ClassProgram ProgramOf(std::string_view className) {
  static const std::set<std::string_view> kSheets = {"Lotus123", "MSBiff", "OpenDocumentSheet"};
  if (kSheets.count(className) > 0) return kCalcToHtml;
  for (const ExtensionClasses& entry : ExtensionTable()) {
    for (std::string_view known : entry.classes) {
      if (known == className) return kWriterToRtf;
    }
  }
  return {};
}

const std::vector<std::string_view>* ClassesOf(std::string_view extension) {
  for (const ExtensionClasses& entry : ExtensionTable()) {
    if (entry.extension == extension) return &entry.classes;
  }
  return nullptr;
}

// The process-wide converter state, used under its lock only.
struct ConverterState {
  std::mutex lock;
  std::string profile;  // LibreOffice's private user profile, made at first use
  int batchScopes = 0;
  std::map<std::string, std::string> ready;  // document -> RTF made in a batch
  std::vector<std::string> batchFolders;
};

ConverterState& State() {
  static ConverterState state;
  return state;
}

// A file URL of a local folder, for LibreOffice's -env:UserInstallation.
std::string FileURL(const std::string& folder) {
  std::string url = "file://";
  for (unsigned char c : WithoutTrailingSeparator(folder)) {
    const bool plain = IsAsciiAlnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url.push_back(static_cast<char>(c));
    } else {
      url.push_back('%');
      AppendHexByte(url, c);
    }
  }
  return url;
}

std::string StemOf(const std::string& path) {
  const std::string name = FileNameOfPath(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// One run of the converter program over `documents` into a fresh folder;
// each document whose RTF was made maps to that file.
struct RunResult {
  std::string folder;
  std::map<std::string, std::string> made;
  ProcessResult::Outcome outcome = ProcessResult::Outcome::kFailed;
};

RunResult RunProgram(const ClassProgram& program, const std::vector<std::string>& documents,
                     ProcessRunner& runner, Env& env) {
  RunResult result;
  ConverterState& state = State();
  // Made at first use and kept, as LibreOffice starts faster with a profile
  // it made before; made again when it has been cleaned away.
  if (state.profile.empty() || env.StatusOf(state.profile).kind != FileKind::Folder) {
    state.profile = MakeTempFolder();
  }
  result.folder = MakeTempFolder();
  if (state.profile.empty() || result.folder.empty()) return result;
  ProcessRequest request;
  request.argv = {std::string(program.program), "-env:UserInstallation=" + FileURL(state.profile),
                  "--headless", "--norestore", "--nolockcheck", "--nologo",
                  "--convert-to", std::string(program.format), "--outdir", result.folder};
  for (const std::string& document : documents) request.argv.push_back(FileArgument(document));
  request.timeoutMs = kRunTimeoutMs + kPerDocumentTimeoutMs * static_cast<int>(documents.size());
  request.outputLimit = 64 * 1024;
  result.outcome = runner.Run(request).outcome;
  for (const std::string& document : documents) {
    const std::string made = result.folder + StemOf(document) + std::string(program.suffix);
    if (env.FileExists(made)) result.made[document] = made;
  }
  return result;
}

// Other documents of the source's folder with the same extension, not yet
// converted, for a batch.
std::vector<std::string> BatchFor(const std::string& source, Env& env) {
  std::vector<std::string> documents = {source};
  const std::string extension = ExtensionOfPath(source);
  const std::string folder = FolderOfPath(source);
  std::vector<FolderEntry> entries;
  FileStatus status;
  env.ReadFolder(folder, &entries, &status);  // entries read before a failure count
  for (const FolderEntry& entry : entries) {
    if (documents.size() >= kBatchSize) break;
    const std::string path = folder + entry.name;
    if (path == source || ExtensionOfPath(path) != extension) continue;
    if (entry.kind != FileKind::File || State().ready.count(path) > 0) continue;
    documents.push_back(path);
  }
  return documents;
}

// Converts the source (with its batch when a scope lives) and reads its RTF.
bool ConvertToRtf(const ClassProgram& program, const std::string& source, ProcessRunner& runner,
                  Env& env, std::string* rtf, ProcessResult::Outcome* outcome) {
  ConverterState& state = State();
  const bool batch = state.batchScopes > 0;
  RunResult run = RunProgram(program, batch ? BatchFor(source, env) : std::vector<std::string>{source},
                             runner, env);
  *outcome = run.outcome;
  bool ok = run.made.count(source) > 0 && env.ReadFile(run.made[source], rtf);
  if (batch) {
    run.made.erase(source);
    state.ready.insert(run.made.begin(), run.made.end());
    state.batchFolders.push_back(run.folder);
  } else {
    RemoveTempFolder(run.folder);
  }
  return ok;
}

// The conversion again on a copy with plain permissions and a plain name,
// for a document the program could not open as it is.
bool ConvertCopyToRtf(const ClassProgram& program, const std::string& source, ProcessRunner& runner,
                      Env& env, std::string* rtf) {
  const std::string copy = MakeTempName("." + ExtensionOfPath(source));
  if (copy.empty()) return false;
  bool ok = false;
  if (env.CopyFile(source, copy)) {
    ::chmod(copy.c_str(), S_IRUSR | S_IWUSR);
    RunResult run = RunProgram(program, {copy}, runner, env);
    ok = run.made.count(copy) > 0 && env.ReadFile(run.made[copy], rtf);
    RemoveTempFolder(run.folder);
  }
  RemoveTempFile(copy);
  return ok;
}

// The RTF a batch made earlier for the source, taken out of the batch.
bool TakeReady(const std::string& source, Env& env, std::string* rtf) {
  auto it = State().ready.find(source);
  if (it == State().ready.end()) return false;
  const bool ok = env.ReadFile(it->second, rtf);
  env.DeleteFile(it->second);
  State().ready.erase(it);
  return ok;
}

bool WriteOutput(Env& env, const std::string& target, std::string_view text) {
  std::unique_ptr<WritableFile> file = env.NewWritableFile(target);
  if (file == nullptr) return false;
  const bool written = file->Append(text);
  if (file->Close() && written) return true;
  env.DeleteFile(target);
  return false;
}

}  // namespace

bool RunConverter(const std::string& source, const std::string& className, const std::string& target,
                  bool html, ProcessRunner& runner, Env& env) {
  const ClassProgram program = ProgramOf(className);
  if (program.program.empty() || !runner.CanRun(std::string(program.program))) return false;
  const bool givesHtml = program.suffix == ".html";
  if (givesHtml && !html) return false;
  std::string rtf;
  {
    std::lock_guard guard(State().lock);
    bool ok = TakeReady(source, env, &rtf);
    auto outcome = ProcessResult::Outcome::kExited;
    if (!ok) ok = ConvertToRtf(program, source, runner, env, &rtf, &outcome);
    // A program that ended without the document's RTF may not have been
    // able to open it; one that hung or crashed is not tried again.
    if (!ok && outcome == ProcessResult::Outcome::kExited) {
      ok = ConvertCopyToRtf(program, source, runner, env, &rtf);
    }
    if (!ok) return false;
  }
  return WriteOutput(env, target, html && !givesHtml ? RtfToHtml(rtf) : rtf);
}

bool ConvertDocument(const std::string& source, const std::string& target, bool html,
                     ProcessRunner& runner, Env& env) {
  const std::string extension = "." + ExtensionOfPath(source);
  if (extension == ".rtf") {
    if (!html) return false;
    std::string rtf;
    env.ReadFile(source, &rtf);  // unreadable: an empty document
    return WriteOutput(env, target, RtfToHtml(rtf));
  }
  const std::vector<std::string_view>* classes = ClassesOf(extension);
  if (classes == nullptr) return false;
  // Classes served by the same program and format would fail alike.
  std::set<std::pair<std::string_view, std::string_view>> tried;
  for (std::string_view className : *classes) {
    const ClassProgram program = ProgramOf(className);
    if (!tried.insert({program.program, program.format}).second) continue;
    if (RunConverter(source, std::string(className), target, html, runner, env)) return true;
  }
  return false;
}

bool ConvertDocument(const std::string& source, const std::string& target, bool html) {
  return ConvertDocument(source, target, html, ProcessRunner::Default(), Env::Default());
}

ConverterBatchScope::ConverterBatchScope() {
  std::lock_guard guard(State().lock);
  ++State().batchScopes;
}

ConverterBatchScope::~ConverterBatchScope() {
  std::lock_guard guard(State().lock);
  if (--State().batchScopes > 0) return;
  for (const std::string& folder : State().batchFolders) RemoveTempFolder(folder);
  State().batchFolders.clear();
  State().ready.clear();
}

}  // namespace qm
