// The file-system seam: everything the core reads and writes as whole files
// goes through an Env, so that tests can substitute one that fails writes or
// renames at a chosen moment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// What a path names, symbolic links followed.
enum class FileKind {
  Folder,
  File,   // a regular file
  Other,  // a device, pipe or socket, a link that leads nowhere, or a path
          // that does not exist (or vanished before it could be looked at)
};

// What the file system tells of a path (stat(2)).
struct FileStatus {
  bool exists = false;  // false: the rest is zero
  FileKind kind = FileKind::Other;
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modified = 0, changed = 0;  // nanoseconds since the epoch
  bool operator==(const FileStatus&) const = default;
};

// One entry of a folder: its name and what it names.
struct FolderEntry {
  std::string name;
  FileKind kind = FileKind::Other;
};

// A file being written. Writes are buffered by the system until Sync.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual bool Append(std::string_view data) = 0;
  // Flushes the data to the storage device.
  virtual bool Sync() = 0;
  virtual bool Close() = 0;
};

// A file read in stretches at chosen offsets.
class RandomAccessFile {
 public:
  virtual ~RandomAccessFile() = default;
  // Reads up to `count` bytes from `offset` into `to` and sets *delivered to
  // the number read (fewer at the end of the file, 0 past it). Returns 0 or an
  // errno value; *delivered is 0 on failure.
  virtual int Read(uint64_t offset, size_t count, char* to, size_t* delivered) = 0;
  // The file's size in bytes when it was opened.
  virtual uint64_t Size() const = 0;
};

// A RandomAccessFile over bytes in memory (readers run on a buffer this way).
std::unique_ptr<RandomAccessFile> NewMemoryFile(std::string bytes);

class Env {
 public:
  virtual ~Env() = default;

  // The process's real file system.
  static Env& Default();

  // Reads a whole regular file. False (and *contents empty) when the path
  // cannot be opened or is not a regular file.
  virtual bool ReadFile(const std::string& path, std::string* contents) = 0;
  // Opens a regular file for reading in stretches. Null on failure, with
  // *error set to the errno value: ENOENT, ENOTDIR, EACCES, EWOULDBLOCK when
  // another program holds an exclusive lock on the file (it is being written),
  // EISDIR or EINVAL for what is not a regular file. Never blocks on a pipe.
  virtual std::unique_ptr<RandomAccessFile> NewRandomAccessFile(const std::string& path,
                                                                int* error) = 0;
  // Creates or empties a file for writing; null on failure. A symbolic link
  // at `path` is not followed: the call fails instead.
  virtual std::unique_ptr<WritableFile> NewWritableFile(const std::string& path) = 0;
  // Replaces `to` by `from` atomically (rename(2)); `from` first takes the
  // access rights of the file it replaces.
  virtual bool RenameFile(const std::string& from, const std::string& to) = 0;
  virtual bool DeleteFile(const std::string& path) = 0;
  virtual bool FileExists(const std::string& path) = 0;
  // Flushes a folder's entries (after a rename) to the storage device.
  virtual bool SyncFolder(const std::string& folder) = 0;
  // Creates a folder (its parent must exist); true when it exists afterwards
  // as a folder. A symbolic link at `path` does not count as one.
  virtual bool CreateFolder(const std::string& path) = 0;
  // The status of `path`, links followed; `exists` false when it cannot be
  // told.
  virtual FileStatus StatusOf(const std::string& path) = 0;
  // Reads the entries of `folder` (empty: the current folder) in the order
  // the file system delivers them, without "." and "..", into *entries, and
  // the folder's own status into *status. False when the folder cannot be
  // opened; entries read before a later failure are kept.
  virtual bool ReadFolder(const std::string& folder, std::vector<FolderEntry>* entries,
                          FileStatus* status) = 0;

  // Copies a regular file, replacing the target. Written through a temporary
  // file beside the target and renamed over it, so the target is never half
  // written.
  bool CopyFile(const std::string& from, const std::string& to);

  // Creates or replaces the file `path` with `contents`, the same way: the
  // new bytes go to a temporary file beside it first, so a failed write
  // leaves the old file as it was. False when any step failed.
  bool WriteFile(const std::string& path, std::string_view contents);

  // As WriteFile, for contents too large to hold at once: `produce` appends
  // them to the temporary file piece by piece and returns false when it
  // failed, which leaves the old file as it was.
  bool WriteFileStreamed(const std::string& path, const std::function<bool(WritableFile&)>& produce);

  // Creates the folder `path` and any missing parents (CreateFolder for each).
  // True when it is a folder afterwards; an empty path names the current
  // folder and is taken as existing.
  bool CreateFolders(const std::string& path);
};

}  // namespace qm
