/*
 * Holds the CLI's shared printing helpers and the check made before a database is opened.
 * CheckDatabaseFile opens the file first only to learn why a failure happened, then reads the
 * whole file. It accepts the file if it holds the opening of either the links section or the
 * categories section.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/cli/Commands.h"
#include "database/ByteScan.h"
#include "database/DatabaseFormat.h"
#include "platform/Env.h"

namespace qm::cli {

void PrintError(const std::string& text) { std::fprintf(stderr, "quillmark-cli: %s\n", text.c_str()); }

// Example: CountOf(1, "link") gives "1 link", and CountOf(0, "link") gives "0 links".
std::string CountOf(int count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

bool CheckDatabaseFile(Env& env, const std::string& path) {
  // Opening tells why a path cannot be read; the file is then read whole.
  int error = 0;
  if (env.NewRandomAccessFile(path, &error) == nullptr) {
    if (error == EISDIR) {
      PrintError(path + " is a folder, not a database file");
    } else {
      // An error code of 0 is shown as EIO, so the message never reads as success. A missing file
      // gets the hint to make a database first.
      PrintError("cannot open database file " + path + ": " + std::strerror(error ? error : EIO) +
                 (error == ENOENT ? " (make one first: quillmark-cli new SITE_FOLDER)" : ""));
    }
    return false;
  }
  std::string file;
  if (!env.ReadFile(path, &file)) {
    PrintError("cannot read database file " + path + ": " + std::strerror(errno ? errno : EIO));
    return false;
  }
  size_t at = 0;
  size_t at2 = 0;
  // Either section's opening is enough, and only a file with neither is refused. The found
  // positions are not used.
  if (!FindText(file, kLinksOpening, at) && !FindText(file, kCategoriesOpening, at2)) {
    PrintError(path + " holds no search database");
    return false;
  }
  return true;
}

}  // namespace qm::cli
