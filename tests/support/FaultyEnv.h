// An Env over the real file system that fails on request: writes after a
// number of bytes (a full disk), the flush, the close, the creation of a file,
// a rename, a whole-file read, the opening of a file read in stretches, or
// the listing of a folder. Hooks run before each file is made and before each
// rename, so a test can take the folder away at the last moment. Every call is also counted, so a test
// can see what an operation did.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Env.h"

namespace qm::test {

class FaultyEnv : public Env {
 public:
  explicit FaultyEnv(Env& base = Env::Default()) : base_(base) {}

  // Each file written accepts this many bytes; the Append that crosses the
  // limit writes the part that fits and fails, as on a full disk.
  size_t writeLimit = std::numeric_limits<size_t>::max();
  bool failCreate = false;
  bool failSync = false;
  bool failClose = false;
  bool failRename = false;
  bool failRead = false;
  // When not 0, opening a file for reading in stretches fails with this
  // errno value.
  int failOpenError = 0;
  bool failReadFolder = false;
  // Runs before each rename is tried, with its two paths.
  std::function<void(const std::string& from, const std::string& to)> beforeRename;
  // Runs before each file is made for writing, with its path.
  std::function<void(const std::string& path)> beforeCreate;

  // The paths passed to NewWritableFile and the renames done, in order.
  std::vector<std::string> created;
  std::vector<std::pair<std::string, std::string>> renamed;
  // The paths read whole (ReadFile), and the folders listed.
  std::vector<std::string> read;
  std::vector<std::string> listed;

  bool ReadFile(const std::string& path, std::string* contents) override;
  std::unique_ptr<RandomAccessFile> NewRandomAccessFile(const std::string& path,
                                                        int* error) override;
  std::unique_ptr<WritableFile> NewWritableFile(const std::string& path) override;
  bool RenameFile(const std::string& from, const std::string& to) override;
  bool DeleteFile(const std::string& path) override { return base_.DeleteFile(path); }
  bool FileExists(const std::string& path) override { return base_.FileExists(path); }
  bool SyncFolder(const std::string& folder) override { return base_.SyncFolder(folder); }
  bool CreateFolder(const std::string& path) override { return base_.CreateFolder(path); }
  FileStatus StatusOf(const std::string& path) override { return base_.StatusOf(path); }
  bool ReadFolder(const std::string& folder, std::vector<FolderEntry>* entries,
                  FileStatus* status) override;

 private:
  Env& base_;
};

// One fault a written file is tried with: `inject` sets it up on an env
// whose files are written into `folder`.
struct WriteFault {
  const char* name;
  std::function<void(FaultyEnv&, const std::string& folder)> inject;
  // The fault touches only a file that replaces another through a temporary
  // one (its flush or rename); a file written in place never meets it.
  bool replacingOnly = false;
};

// The faults every file the program writes must survive: a write that fails
// after a few bytes, a full disk, a failing flush, close, creation or rename,
// and the folder vanishing before the file is made or renamed.
const std::vector<WriteFault>& WriteFaults();

}  // namespace qm::test
