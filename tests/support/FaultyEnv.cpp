/*
 * Wraps a base Env so that each file operation does the real work unless a switch set by the test
 * makes it fail. NewWritableFile wraps every real file in a FaultyFile that reads the env's
 * switches on each call, so the env must outlive its files, and a switch changed later reaches
 * files already open. Reads, creations, listings and renames are recorded before any hook or fault
 * applies, so a refused call still shows in the logs. WriteFaults is a fixed catalogue of set-ups
 * for running one write path under each fault.
 */
#include "support/FaultyEnv.h"

#include <filesystem>

namespace qm::test {
namespace {

class FaultyFile final : public WritableFile {
 public:
  FaultyFile(std::unique_ptr<WritableFile> base, const FaultyEnv& env)
      : base_(std::move(base)), env_(env) {}

  bool Append(std::string_view data) override {
    // These are the bytes this file still accepts; written_ never passes writeLimit, so the
    // subtraction cannot wrap. With a limit of 3, Append("hello") writes "hel" and fails, and
    // every later nonempty Append writes nothing and fails.
    const size_t room = env_.writeLimit - written_;
    if (data.size() > room) {
      base_->Append(data.substr(0, room));
      written_ = env_.writeLimit;
      return false;
    }
    written_ += data.size();
    return base_->Append(data);
  }
  // With failSync the base file is never flushed.
  bool Sync() override { return !env_.failSync && base_->Sync(); }
  bool Close() override {
    // The base file is closed even when the close is to be reported as failed.
    const bool closed = base_->Close();
    return !env_.failClose && closed;
  }

 private:
  std::unique_ptr<WritableFile> base_;
  const FaultyEnv& env_;
  size_t written_ = 0;
};

}  // namespace

bool FaultyEnv::ReadFile(const std::string& path, std::string* contents) {
  read.push_back(path);
  if (failRead) {
    contents->clear();
    return false;
  }
  return base_.ReadFile(path, contents);
}

std::unique_ptr<RandomAccessFile> FaultyEnv::NewRandomAccessFile(const std::string& path,
                                                                 int* error) {
  if (failOpenError != 0) {
    *error = failOpenError;
    return nullptr;
  }
  return base_.NewRandomAccessFile(path, error);
}

std::unique_ptr<WritableFile> FaultyEnv::NewWritableFile(const std::string& path) {
  created.push_back(path);
  if (beforeCreate) beforeCreate(path);
  // The record and the hook come first, so a refused creation still appears in `created` and still
  // runs beforeCreate.
  if (failCreate) return nullptr;
  std::unique_ptr<WritableFile> file = base_.NewWritableFile(path);
  if (!file) return nullptr;
  return std::make_unique<FaultyFile>(std::move(file), *this);
}

bool FaultyEnv::ReadFolder(const std::string& folder, std::vector<FolderEntry>* entries,
                           FileStatus* status) {
  listed.push_back(folder);
  return !failReadFolder && base_.ReadFolder(folder, entries, status);
}

bool FaultyEnv::RenameFile(const std::string& from, const std::string& to) {
  renamed.emplace_back(from, to);
  if (beforeRename) beforeRename(from, to);
  return !failRename && base_.RenameFile(from, to);
}

const std::vector<WriteFault>& WriteFaults() {
  // Built once on first use and shared by every caller; each inject only sets a switch or a hook
  // on the env it is given.
  static const std::vector<WriteFault> faults = {
      {"write fails after 3 bytes", [](FaultyEnv& e, const std::string&) { e.writeLimit = 3; }},
      {"disk full at once", [](FaultyEnv& e, const std::string&) { e.writeLimit = 0; }},
      {"flush fails", [](FaultyEnv& e, const std::string&) { e.failSync = true; }, true},
      {"close fails", [](FaultyEnv& e, const std::string&) { e.failClose = true; }},
      {"rename fails", [](FaultyEnv& e, const std::string&) { e.failRename = true; }, true},
      {"file cannot be made", [](FaultyEnv& e, const std::string&) { e.failCreate = true; }},
      {"folder vanishes before the file is made",
       [](FaultyEnv& e, const std::string& folder) {
         // The folder is captured by value, so the hook stays valid after inject returns;
         // remove_all takes the folder with everything in it.
         e.beforeCreate = [folder](const std::string&) { std::filesystem::remove_all(folder); };
       }},
      {"folder vanishes before the rename",
       [](FaultyEnv& e, const std::string& folder) {
         e.beforeRename = [folder](const std::string&, const std::string&) {
           std::filesystem::remove_all(folder);
         };
       },
       true},
  };
  return faults;
}

}  // namespace qm::test
