/*
 * Works out the program's data folder, the user's documents and configuration folders, and where
 * settings belong, from /proc/self/exe, $HOME, $XDG_CONFIG_HOME and user-dirs.dirs. ProgramFolder
 * is computed once and cached, but a non-empty override set through SetProgramFolderOverride is
 * checked first on every call. UserSettingsFolder and DefaultSettingsFolder both choose between
 * ProgramFolder and PerUserConfigFolder, depending on IsOutsideProgramFiles. The existence tests
 * use stat, so symbolic links are followed.
 */
#include "platform/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/CodePage.h"
#include "platform/Env.h"
#include "platform/Paths.h"

namespace qm {
namespace {

// A function-local static, so the override is ready before its first use; empty means no override.
std::string& ProgramFolderOverride() {
  static std::string folder;
  return folder;
}

std::string ExecutableFolder() {
  std::string buffer(4096, '\0');
  // On failure the current folder is used instead. FolderOfPath keeps the trailing separator, so
  // "/opt/q/bin/quillmark-cli" gives "/opt/q/bin/".
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0) return AbsolutePath("");
  buffer.resize(static_cast<size_t>(n));
  return FolderOfPath(buffer);
}

std::string EnvValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// $XDG_CONFIG_HOME; empty when unset or relative, which the XDG rules say
// to ignore.
std::string XdgConfigHome() {
  std::string config = EnvValue("XDG_CONFIG_HOME");
  return IsAbsolutePath(config) ? config : std::string();
}

// The documents folder named in ~/.config/user-dirs.dirs, with $HOME expanded;
// empty when none is named, or the name is not an absolute path.
std::string XdgDocumentsFolder(const std::string& home) {
  std::string config = XdgConfigHome();
  if (config.empty()) config = home + "/.config";
  std::ifstream dirs(config + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(dirs, line)) {
    // A prefix test. The first XDG_DOCUMENTS_DIR line decides, and any later ones are never read.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    // Strips one pair of surrounding quotes, so "\"$HOME/Docs\"" becomes "$HOME/Docs".
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // Only a leading $HOME is expanded: with home "/home/a", "$HOME/Docs" gives "/home/a/Docs".
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    return IsAbsolutePath(value) ? value : std::string();
  }
  return {};
}

}  // namespace

std::string ProgramFolder() {
  if (!ProgramFolderOverride().empty()) return ProgramFolderOverride();
  // The lambda runs once per process. With exe "/usr/bin/", installed is "/usr/share/quillmark/",
  // and it is chosen only when "/usr/bin/Templates" is missing and
  // "/usr/share/quillmark/Templates" exists.
  static const std::string folder = [] {
    const std::string exe = ExecutableFolder();
    // Installed as <prefix>/bin/quillmark-cli with data in <prefix>/share/quillmark/.
    const std::string installed = AbsolutePath(exe + "../share/quillmark/");
    if (!FolderExists(exe + "Templates") && FolderExists(installed + "Templates")) return installed;
    return exe;
  }();
  return folder;
}

void SetProgramFolderOverride(std::string_view folder) {
  // The trailing separator lets callers append names directly.
  ProgramFolderOverride() = folder.empty() ? std::string() : WithTrailingSeparator(folder);
}

std::string PersonalFolder() {
  const std::string home = EnvValue("HOME");
  if (!home.empty()) {
    const std::string documents = XdgDocumentsFolder(home);
    // The documents folder is used only when it exists at the time of the call; otherwise home is
    // returned.
    if (!documents.empty() && FolderExists(documents)) return WithTrailingSeparator(documents);
    return WithTrailingSeparator(home);
  }
  return std::string(1, kPathSeparator);
}

std::string ProgramFilesFolder() { return "/usr/"; }

bool IsOutsideProgramFiles() {
  // A case-insensitive substring test: "/usr/share/quillmark/" contains "/usr/" and counts as
  // inside, while "/opt/q/" counts as outside.
  return LowerBytes(ProgramFolder()).find(LowerBytes(ProgramFilesFolder())) == std::string::npos;
}

std::string PerUserConfigFolder(std::string_view subPath) {
  std::string config = XdgConfigHome();
  if (config.empty()) {
    const std::string home = EnvValue("HOME");
    // An unset or relative HOME gives empty, and the callers then fall back to ProgramFolder.
    if (!IsAbsolutePath(home)) return {};
    config = home + "/.config";
  }
  return WithTrailingSeparator(config) + std::string(subPath);
}

std::string UserSettingsFolder(std::string_view subPath) {
  // A portable copy keeps its settings beside the program, and subPath is ignored.
  if (IsOutsideProgramFiles()) return ProgramFolder();
  const std::string folder = PerUserConfigFolder(subPath);
  return folder.empty() ? ProgramFolder() : folder;
}

std::string DefaultSettingsFolder() {
  const std::string program = ProgramFolder();
  // access checks write permission, so a portable copy in a read-only place still saves per user.
  if (IsOutsideProgramFiles() && ::access(program.c_str(), W_OK) == 0) return program;
  const std::string folder = PerUserConfigFolder(kUserSettingsSubPath);
  return folder.empty() ? program : folder;
}

// Goes through Env::Default, the real file system, not a test Env.
bool ForceFolder(std::string_view path) { return Env::Default().CreateFolders(std::string(path)); }

bool FolderExists(std::string_view path) {
  struct stat st{};
  // stat follows links, so a link to a folder counts as a folder.
  return ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(std::string_view path) {
  struct stat st{};
  return ::stat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace qm
