// Byte sources of the audio readers: one window of a file's bytes in memory
// with a read cursor inside it. The readers read and seek only inside the
// window and load another window when they need another part of the file, so
// a large or remote file costs a few small reads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Env.h"

namespace qm {

// The size of the first window, loaded when a source is opened.
inline constexpr uint32_t kFirstWindowSize = 40960;

// A byte source over a local file (or bytes in memory).
class TExtractMachine {
 public:
  TExtractMachine() = default;
  virtual ~TExtractMachine();
  TExtractMachine(const TExtractMachine&) = delete;
  TExtractMachine& operator=(const TExtractMachine&) = delete;

  // Opens `path` through `env` and loads the first window. Returns an
  // AudioResult: 2 file not found, 5 path not found, 4 access denied, 3 the
  // file is being written by another program, -1 any other failure.
  int Open(Env& env, const std::string& path);
  // Opens an already open file (such as NewMemoryFile's) and loads the first
  // window; the entry the fuzz targets and the tests use.
  int Open(std::unique_ptr<RandomAccessFile> file);

  // Copies up to `count` bytes from the cursor to `to`. When fewer than
  // `count` are left it copies what is left and leaves the cursor; otherwise
  // it advances the cursor by `count`. *delivered gets the number copied.
  // Returns 0, or 11 when no window is loaded or `to` is null.
  int ReadWindow(void* to, uint32_t count, uint32_t* delivered);
  // Moves the cursor to `position` (0 to WindowLength inclusive) and returns
  // the previous cursor; -1 and no move for a position past the window.
  int64_t SeekWindow(int64_t position);
  // Replaces the window by up to `count` bytes of the file from `offset`
  // (fewer at the end of the file). On failure the old window stays.
  virtual int LoadWindow(uint64_t offset, uint32_t count);
  // Closes the file; the window stays readable.
  virtual void ReleaseHandle();

  uint32_t Cursor() const { return cursor_; }
  uint32_t WindowLength() const { return windowLength_; }
  uint64_t WindowStart() const { return windowStart_; }
  // The size of the whole file (a remote file: from the server's answer).
  uint64_t FileSize() const { return fileSize_; }
  // How many windows have been loaded since the source was opened.
  int LoadCount() const { return loads_; }

 protected:
  // Installs a freshly loaded window.
  void InstallWindow(std::vector<char> window, uint32_t length, uint64_t offset);
  // Allocates a window buffer without throwing; false when memory is short.
  static bool AllocateWindow(std::vector<char>& window, uint32_t count);

  uint64_t fileSize_ = 0;

 private:
  std::unique_ptr<RandomAccessFile> file_;
  std::vector<char> window_;
  bool hasWindow_ = false;
  uint32_t cursor_ = 0;
  uint32_t windowLength_ = 0;
  uint64_t windowStart_ = 0;
  int loads_ = 0;
};

}  // namespace qm
