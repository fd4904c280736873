/*
 * Implements the Env file interface on POSIX calls: whole-file reads, random-access files that
 * refuse one another process holds under an exclusive flock, writable files, renames, folder
 * listings and file status. Env::Default hands out one PosixEnv for the process, while the
 * base-class helpers build only on its virtual calls: WriteFile and CopyFile go through
 * WriteFileStreamed, which writes a temporary beside the target, syncs and closes it, then renames
 * it over the target. MemoryFile serves the same read interface from bytes held in memory. The
 * read and write loops retry system calls interrupted by a signal.
 */
#include "platform/Env.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/Paths.h"

namespace qm {
namespace {

// Loops because write may take only part of the data; each pass drops what was written, EINTR
// retries, and any other failure returns false with the rest unwritten.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

FileStatus StatusFrom(const struct stat& st) {
  // Whole nanoseconds since the epoch, e.g. 3 s and 5 ns give 3000000005.
  auto nanoseconds = [](const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + static_cast<int64_t>(t.tv_nsec);
  };
  // Anything neither a folder nor a regular file, such as a device, pipe or socket, is Other.
  const FileKind kind = S_ISDIR(st.st_mode)   ? FileKind::Folder
                        : S_ISREG(st.st_mode) ? FileKind::File
                                              : FileKind::Other;
  return FileStatus{true,
                    kind,
                    static_cast<uint64_t>(st.st_dev),
                    static_cast<uint64_t>(st.st_ino),
                    static_cast<uint64_t>(st.st_size),
                    nanoseconds(st.st_mtim),
                    nanoseconds(st.st_ctim)};
}

// Follows links; a missing path or any other stat failure gives the empty FileStatus.
FileStatus StatusOfPath(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return {};
  return StatusFrom(st);
}

// The kind of a folder entry; the type the folder gives is trusted, except
// for a link (followed) and a file system that gives no type.
FileKind KindOf(const std::string& folder, const dirent& entry) {
  // The path given to stat joins folder and name directly, so the folder is expected to end with a
  // separator or be empty; a link whose target is missing gets the kind of the empty status.
  switch (entry.d_type) {
    case DT_DIR: return FileKind::Folder;
    case DT_REG: return FileKind::File;
    case DT_LNK:
    case DT_UNKNOWN: return StatusOfPath(folder + entry.d_name).kind;
    default: return FileKind::Other;
  }
}

// Owns the descriptor: Close sets it to -1, so the destructor closes only a descriptor still open,
// and Append and Sync fail after Close.
class PosixWritableFile final : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Append(std::string_view data) override { return fd_ >= 0 && WriteAll(fd_, data); }
  // The bytes reach the disk before WriteFileStreamed renames the file into place.
  bool Sync() override { return fd_ >= 0 && ::fsync(fd_) == 0; }
  bool Close() override {
    if (fd_ < 0) return false;
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0;
  }

 private:
  int fd_;
};

class PosixRandomAccessFile final : public RandomAccessFile {
 public:
  // The size is the one fstat gave at open time and is never refreshed.
  PosixRandomAccessFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  ~PosixRandomAccessFile() override { ::close(fd_); }

  // Loops over short reads, so fewer than count bytes are delivered only at the end of the file; a
  // failure returns errno with nothing reported as delivered.
  int Read(uint64_t offset, size_t count, char* to, size_t* delivered) override {
    *delivered = 0;
    // pread takes a signed off_t, so an offset beyond INT64_MAX is refused before the cast.
    if (offset > static_cast<uint64_t>(INT64_MAX)) return EINVAL;
    size_t got = 0;
    while (got < count) {
      ssize_t n = ::pread(fd_, to + got, count - got, static_cast<off_t>(offset + got));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    *delivered = got;
    return 0;
  }
  uint64_t Size() const override { return size_; }

 private:
  int fd_;
  uint64_t size_;
};

// An offset at or past the end delivers nothing and still returns 0; with 10 bytes, offset 8 and
// count 5, two bytes are delivered.
class MemoryFile final : public RandomAccessFile {
 public:
  explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}
  int Read(uint64_t offset, size_t count, char* to, size_t* delivered) override {
    *delivered = 0;
    if (offset >= bytes_.size()) return 0;
    *delivered = std::min<uint64_t>(count, bytes_.size() - offset);
    std::memcpy(to, bytes_.data() + offset, *delivered);
    return 0;
  }
  uint64_t Size() const override { return bytes_.size(); }

 private:
  std::string bytes_;
};

class PosixEnv final : public Env {
 public:
  // Only regular files are read; on any failure the contents end up empty.
  bool ReadFile(const std::string& path, std::string* contents) override {
    contents->clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return false;
    }
    // Read into a buffer of the file's size; only a file that grew meanwhile
    // (or one whose size the system does not know, as in /proc) makes it
    // grow. Growing a full buffer would briefly hold the file twice.
    contents->resize(static_cast<size_t>(st.st_size));
    // For a 10-byte file, the first read fills the buffer, the next goes into spill and returns 0,
    // leaving 10 bytes; had 5 bytes been added meanwhile, they would be appended from spill and
    // one more read tried.
    size_t got = 0;
    bool ok = true;
    while (true) {
      char spill[4096];
      const bool full = got == contents->size();
      char* into = full ? spill : contents->data() + got;
      ssize_t n = ::read(fd, into, full ? sizeof spill : contents->size() - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      if (n == 0) break;
      if (full) {
        contents->append(spill, static_cast<size_t>(n));
        got = contents->size();
      } else {
        got += static_cast<size_t>(n);
      }
    }
    ::close(fd);
    // A read error discards everything read so far, so the caller never gets part of a file.
    contents->resize(ok ? got : 0);
    return ok;
  }

  // Regular files only: a folder gives EISDIR and any other kind EINVAL, passed back through
  // error.
  std::unique_ptr<RandomAccessFile> NewRandomAccessFile(const std::string& path,
                                                        int* error) override {
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      *error = errno;
      return nullptr;
    }
    struct stat st{};
    int failure = 0;
    if (::fstat(fd, &st) != 0) {
      failure = errno;
    } else if (S_ISDIR(st.st_mode)) {
      failure = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
      failure = EINVAL;
    } else if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      // A program writing the file holds it exclusively: the file is in use.
      failure = EWOULDBLOCK;
    }
    // A lock refused with any error but EWOULDBLOCK does not fail the open; a shared lock that was
    // taken stays held until the file object closes the descriptor.
    if (failure != 0) {
      ::close(fd);
      *error = failure;
      return nullptr;
    }
    *error = 0;
    return std::make_unique<PosixRandomAccessFile>(fd, static_cast<uint64_t>(st.st_size));
  }

  std::unique_ptr<WritableFile> NewWritableFile(const std::string& path) override {
    // O_NOFOLLOW: a symbolic link planted at the path must not make us
    // write into the file it points to.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A new file gets mode 0644 less the umask; an existing one is truncated.
    if (fd < 0) return nullptr;
    return std::make_unique<PosixWritableFile>(fd);
  }

  bool RenameFile(const std::string& from, const std::string& to) override {
    // The new file takes the access rights of the one it replaces, so a
    // file the user made private (or shared with a group) stays so.
    struct stat st{};
    // A failed chmod is ignored; when the target is missing or not a regular file, the new file
    // keeps the mode it was created with.
    if (::stat(to.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::chmod(from.c_str(), st.st_mode & 07777);
    return ::rename(from.c_str(), to.c_str()) == 0;
  }

  bool DeleteFile(const std::string& path) override { return ::unlink(path.c_str()) == 0; }

  // Follows links and is true only for regular files, so a folder of that name counts as absent.
  bool FileExists(const std::string& path) override {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  bool SyncFolder(const std::string& folder) override {
    // An empty folder means the current one; syncing a folder makes a rename inside it last across
    // a crash.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
  }

  bool CreateFolder(const std::string& path) override {
    if (::mkdir(path.c_str(), 0755) == 0) return true;
    struct stat st{};
    // An existing path counts as success only when it is a folder itself; lstat does not follow
    // links, so a link to a folder fails.
    return errno == EEXIST && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  FileStatus StatusOf(const std::string& path) override { return StatusOfPath(path); }

  bool ReadFolder(const std::string& folder, std::vector<FolderEntry>* entries,
                  FileStatus* status) override {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return false;
    struct stat st{};
    // The status comes from the opened handle, so it describes the very folder being listed even
    // if the path is swapped meanwhile.
    if (::fstat(::dirfd(dir), &st) != 0) {
      ::closedir(dir);
      return false;
    }
    *status = StatusFrom(st);
    // Entries are appended to what the vector already holds, in the order readdir gives, without
    // "." and "..".
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view name(entry->d_name);
      if (name == "." || name == "..") continue;
      entries->push_back({std::string(name), KindOf(folder, *entry)});
    }
    ::closedir(dir);
    return true;
  }
};

}  // namespace

std::unique_ptr<RandomAccessFile> NewMemoryFile(std::string bytes) {
  return std::make_unique<MemoryFile>(std::move(bytes));
}

// One PosixEnv for the whole process, created on the first call.
Env& Env::Default() {
  static PosixEnv env;
  return env;
}

// The whole source is held in memory; the target is replaced through the temporary, so a failed
// copy leaves it as it was.
bool Env::CopyFile(const std::string& from, const std::string& to) {
  std::string contents;
  return ReadFile(from, &contents) && WriteFile(to, contents);
}

bool Env::WriteFile(const std::string& path, std::string_view contents) {
  return WriteFileStreamed(path, [contents](WritableFile& file) { return file.Append(contents); });
}

bool Env::WriteFileStreamed(const std::string& path, const std::function<bool(WritableFile&)>& produce) {
  // The temporary sits in the target's folder, so the final rename stays within one file system
  // and replaces the target in one step.
  const std::string temp = path + "~copy~";
  DeleteFile(temp);  // a leftover of an interrupted write
  auto file = NewWritableFile(temp);
  if (!file) return false;
  // Sync runs only when produce succeeded, while Close always runs so the descriptor is released
  // after a failure too.
  bool ok = produce(*file) && file->Sync();
  ok = file->Close() && ok;
  if (ok) ok = RenameFile(temp, path);
  // On any failure the temporary is removed and the target is left untouched.
  if (!ok) DeleteFile(temp);
  return ok;
}

// Works from the top down by recursion: for "a/b/c/" it strips the separator, recurses on "a/b"
// and then "a", and creates each missing level on the way back; it stops at an existing folder, an
// empty parent, or a parent equal to the folder itself.
bool Env::CreateFolders(const std::string& path) {
  const std::string folder = WithoutTrailingSeparator(path);
  if (folder.empty() || StatusOf(folder).kind == FileKind::Folder) return true;
  const std::string parent = WithoutTrailingSeparator(FolderOfPath(folder));
  if (parent == folder) return true;
  if (!parent.empty() && !CreateFolders(parent)) return false;
  return CreateFolder(folder);
}

}  // namespace qm
