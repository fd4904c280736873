/*
 * Backs the in-memory Env with a map from path to contents. Reads take their text from the map,
 * and writes collect in a MemoryFile that stores its text in the map only on Close, replacing
 * whatever the path held. Opening a path for writing empties its entry at once, so until Close
 * that path shows as an existing empty file.
 */
#include "MemoryEnv.h"

#include <cerrno>

namespace qm::fuzz {
namespace {

class MemoryFile final : public WritableFile {
 public:
  MemoryFile(MemoryEnv& env, std::string path) : env_(env), path_(std::move(path)) {}
  bool Append(std::string_view data) override {
    data_.append(data);
    return true;
  }
  bool Sync() override { return true; }
  // Until Close the written text lives only in data_, so a file dropped without Close leaves its
  // path empty in the map.
  bool Close() override {
    env_.files[path_] = std::move(data_);
    return true;
  }

 private:
  MemoryEnv& env_;
  std::string path_;
  std::string data_;
};

}  // namespace

bool MemoryEnv::ReadFile(const std::string& path, std::string* contents) {
  const auto it = files.find(path);
  if (it == files.end()) {
    contents->clear();
    return false;
  }
  *contents = it->second;
  return true;
}

// A missing path reports ENOENT, the code CheckDatabaseFile turns into its "make one first" hint.
// A found path gives error 0 and its stored text goes to NewMemoryFile.
std::unique_ptr<RandomAccessFile> MemoryEnv::NewRandomAccessFile(const std::string& path, int* error) {
  const auto it = files.find(path);
  if (it == files.end()) {
    *error = ENOENT;
    return nullptr;
  }
  *error = 0;
  return NewMemoryFile(it->second);
}

std::unique_ptr<WritableFile> MemoryEnv::NewWritableFile(const std::string& path) {
  files[path].clear();
  return std::make_unique<MemoryFile>(*this, path);
}

// The contents are moved, so renaming onto an existing path replaces it. A missing source changes
// nothing and gives false.
bool MemoryEnv::RenameFile(const std::string& from, const std::string& to) {
  const auto it = files.find(from);
  if (it == files.end()) return false;
  std::string data = std::move(it->second);
  files.erase(it);
  files[to] = std::move(data);
  return true;
}

// A missing path gives a default-built FileStatus. A found path is always reported as a file of
// its stored size, never as a folder.
FileStatus MemoryEnv::StatusOf(const std::string& path) {
  const auto it = files.find(path);
  if (it == files.end()) return {};
  FileStatus status;
  status.exists = true;
  status.kind = FileKind::File;
  status.size = it->second.size();
  return status;
}

}  // namespace qm::fuzz
