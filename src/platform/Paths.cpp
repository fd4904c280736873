/*
 * Provides path helpers for Linux, where '/' is the only separator. Most of them are pure text
 * work; only AbsolutePath (getcwd) and CanonicalPath (realpath) consult the system. CanonicalPath
 * starts from AbsolutePath's result and resolves links on its longest existing leading part.
 */
#include "platform/Paths.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

#include "platform/CodePage.h"

namespace qm {

bool IsPathSeparator(char c) { return c == kPathSeparator; }

std::string FolderOfPath(std::string_view path) {
  const size_t last = path.find_last_of(kPathSeparator);
  // Keeps the separator: "/a/b.txt" gives "/a/", and "b.txt" gives "".
  return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string FileNameOfPath(std::string_view path) {
  const size_t last = path.find_last_of(kPathSeparator);
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string ExtensionOfPath(std::string_view path) {
  const std::string name = FileNameOfPath(path);
  // Only the last dot of the file name counts: "x.tar.gz" gives "gz", ".bashrc" gives "bashrc",
  // and "/a.b/c" gives "".
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return {};
  return LowerBytes(std::string_view(name).substr(dot + 1));
}

std::string WithTrailingSeparator(std::string_view path) {
  std::string out(path);
  if (!out.empty() && !IsPathSeparator(out.back())) out.push_back(kPathSeparator);
  return out;
}

std::string WithoutTrailingSeparator(std::string_view path) {
  // size > 1 keeps "/" whole, and only one separator is removed: "a//" gives "a/".
  if (path.size() > 1 && IsPathSeparator(path.back())) path.remove_suffix(1);
  return std::string(path);
}

bool IsAbsolutePath(std::string_view path) { return !path.empty() && path[0] == kPathSeparator; }

std::string AbsolutePath(std::string_view path) {
  std::string full;
  if (IsAbsolutePath(path)) {
    full = std::string(path);
  } else {
    std::vector<char> buffer(4096);
    // The buffer doubles while getcwd fails, up to 1 MiB.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
    }
    full = WithTrailingSeparator(buffer.data()) + std::string(path);
  }
  const bool trailing = !full.empty() && IsPathSeparator(full.back());
  std::vector<std::string_view> parts;
  std::string_view rest(full);
  while (!rest.empty()) {
    const size_t sep = rest.find(kPathSeparator);
    std::string_view part = rest.substr(0, sep);
    rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 1);
    // Empty parts from "//" and "." parts are dropped.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." above the root is dropped, so "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out(1, kPathSeparator);
  for (size_t i = 0; i < parts.size(); ++i) {
    out.append(parts[i]);
    if (i + 1 < parts.size()) out.push_back(kPathSeparator);
  }
  // Restores a trailing separator and adds one for empty input. The root stays "/": "/a/b/../c/"
  // gives "/a/c/".
  if ((trailing || path.empty()) && !parts.empty()) out.push_back(kPathSeparator);
  return out;
}

std::string CanonicalPath(std::string_view path) {
  const std::string absolute = AbsolutePath(path);
  const bool trailing = !absolute.empty() && IsPathSeparator(absolute.back());
  // Resolves the longest leading part that exists; what follows it (names
  // that do not exist yet) is appended as it is.
  std::string head = WithoutTrailingSeparator(absolute);
  std::string tail;
  // Walks up one name at a time. For "/x/new/f" where only /x exists, the tail grows to "f", then
  // "new/f", until realpath("/x") succeeds and the tail is appended.
  while (!head.empty()) {
    char resolved[PATH_MAX];
    if (::realpath(head.c_str(), resolved) != nullptr) {
      std::string result = resolved;
      if (!tail.empty()) result = WithTrailingSeparator(result) + tail;
      return trailing ? WithTrailingSeparator(result) : result;
    }
    const size_t slash = head.rfind(kPathSeparator);
    if (slash == std::string::npos) break;
    tail = head.substr(slash + 1) + (tail.empty() ? "" : std::string(1, kPathSeparator) + tail);
    // When the last separator is the first byte, head becomes "/" so the root is tried too.
    head.resize(slash == 0 ? 1 : slash);
  }
  // Reached only when no leading part resolves; the AbsolutePath form is returned as it is.
  return absolute;
}

}  // namespace qm
