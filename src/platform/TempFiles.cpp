/*
 * Creates temporary files and folders under $TMPDIR or /tmp with mkstemps and mkdtemp, and records
 * each path in one process-wide registry guarded by a mutex. A removal deletes a path only when it
 * can erase that path from the registry. RemoveAllTempFiles deletes everything still recorded and
 * empties both sets.
 */
#include "platform/TempFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <vector>

#include "platform/Paths.h"

namespace qm {
namespace {

// The names this process made; only these are ever deleted.
struct TempRegistry {
  std::mutex mutex;
  std::set<std::string> names;
  std::set<std::string> folders;
};

TempRegistry& Registry() {
  static TempRegistry registry;
  return registry;
}

std::string TempFolder() {
  const char* tmpdir = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp.
  return WithTrailingSeparator(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp");
}

}  // namespace

std::string MakeTempName(std::string_view suffix) {
  std::string pattern = TempFolder() + "torXXXXXX" + std::string(suffix);
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkstemps replaces the six X characters and keeps the last suffix.size() characters. It also
  // opens the file, but only the name is needed, so the descriptor is closed.
  const int fd = ::mkstemps(buffer.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return {};
  ::close(fd);
  std::string name(buffer.data());
  std::lock_guard lock(Registry().mutex);
  Registry().names.insert(name);
  return name;
}

void RemoveTempFile(const std::string& path) {
  std::lock_guard lock(Registry().mutex);
  // A path that was not made here, or was already removed, is ignored, so a second call does
  // nothing.
  if (Registry().names.erase(path) > 0) ::unlink(path.c_str());
}

std::string MakeTempFolder() {
  std::string pattern = TempFolder() + "torXXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) return {};
  // Folders are recorded with a trailing separator, so RemoveTempFolder matches only that exact
  // form.
  std::string name = WithTrailingSeparator(buffer.data());
  std::lock_guard lock(Registry().mutex);
  Registry().folders.insert(name);
  return name;
}

void RemoveTempFolder(const std::string& path) {
  std::lock_guard lock(Registry().mutex);
  if (Registry().folders.erase(path) == 0) return;
  std::error_code error;
  std::filesystem::remove_all(path, error);  // never follows a link out of the folder
}

void RemoveAllTempFiles() {
  std::lock_guard lock(Registry().mutex);
  for (const std::string& name : Registry().names) ::unlink(name.c_str());
  Registry().names.clear();
  for (const std::string& folder : Registry().folders) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
  Registry().folders.clear();
}

}  // namespace qm
