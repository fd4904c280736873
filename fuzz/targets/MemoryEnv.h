// An Env whose files live in memory: a fuzz input is read as a file without
// touching the disk, and whatever a target writes stays in the map.
#pragma once

#include <map>
#include <string>

#include "platform/Env.h"

namespace qm::fuzz {

class MemoryEnv final : public Env {
 public:
  // The files by full path; a file written shows here when it is closed.
  std::map<std::string, std::string> files;

  bool ReadFile(const std::string& path, std::string* contents) override;
  std::unique_ptr<RandomAccessFile> NewRandomAccessFile(const std::string& path, int* error) override;
  std::unique_ptr<WritableFile> NewWritableFile(const std::string& path) override;
  bool RenameFile(const std::string& from, const std::string& to) override;
  bool DeleteFile(const std::string& path) override { return files.erase(path) > 0; }
  bool FileExists(const std::string& path) override { return files.count(path) > 0; }
  bool SyncFolder(const std::string&) override { return true; }
  bool CreateFolder(const std::string&) override { return true; }
  // Files only, with their size; no times, so a settings cache trusts them.
  FileStatus StatusOf(const std::string& path) override;
  // No folders: every listing fails.
  bool ReadFolder(const std::string&, std::vector<FolderEntry>*, FileStatus*) override { return false; }
};

}  // namespace qm::fuzz
