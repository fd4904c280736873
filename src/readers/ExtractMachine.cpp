/*
 * Implements the windowed byte source. Open gets a file through Env, or takes an open one, records
 * its size and loads the first window from offset 0. ReadWindow and SeekWindow then work only on
 * the in-memory window and its cursor, and LoadWindow replaces the window. Errno values from the
 * file layer become AudioResult codes.
 */
#include "readers/ExtractMachine.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "readers/AudioResults.h"

namespace qm {

// Any errno not listed, zero included, becomes kAudioSystemError.
int AudioResultOfErrno(int error) {
  switch (error) {
    case ENOENT: return kAudioFileNotFound;
    case ENOTDIR: return kAudioPathNotFound;
    case EACCES:
    case EPERM: return kAudioAccessDenied;
    case EWOULDBLOCK: return kAudioSharingViolation;
    default: return kAudioSystemError;
  }
}

TExtractMachine::~TExtractMachine() = default;

int TExtractMachine::Open(Env& env, const std::string& path) {
  int error = 0;
  std::unique_ptr<RandomAccessFile> file = env.NewRandomAccessFile(path, &error);
  if (file == nullptr) return AudioResultOfErrno(error);
  return Open(std::move(file));
}

// The size is taken before the first load, and a short file gives a short window: a 1000-byte file
// yields a first window of 1000 bytes, not 40960.
int TExtractMachine::Open(std::unique_ptr<RandomAccessFile> file) {
  file_ = std::move(file);
  fileSize_ = file_->Size();
  return LoadWindow(0, kFirstWindowSize);
}

bool TExtractMachine::AllocateWindow(std::vector<char>& window, uint32_t count) {
  try {
    window.resize(count);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TExtractMachine::InstallWindow(std::vector<char> window, uint32_t length, uint64_t offset) {
  window_ = std::move(window);
  hasWindow_ = true;
  windowLength_ = length;
  windowStart_ = offset;
  cursor_ = 0;
  ++loads_;
}

// Bytes go into a fresh buffer that is installed only after the read succeeds, so a failed
// allocation or read keeps the old window and cursor.
int TExtractMachine::LoadWindow(uint64_t offset, uint32_t count) {
  if (file_ == nullptr) return kAudioSystemError;
  std::vector<char> window;
  if (!AllocateWindow(window, count)) return kAudioNoMemory;
  size_t delivered = 0;
  const int error = file_->Read(offset, count, window.data(), &delivered);
  if (error != 0) return AudioResultOfErrno(error);
  InstallWindow(std::move(window), static_cast<uint32_t>(delivered), offset);
  return kAudioOk;
}

void TExtractMachine::ReleaseHandle() { file_.reset(); }

int TExtractMachine::ReadWindow(void* to, uint32_t count, uint32_t* delivered) {
  *delivered = 0;
  if (!hasWindow_ || to == nullptr) return kAudioNoWindow;
  // Example: with a 100-byte window, cursor 98 and count 4, two bytes are copied, *delivered is 2
  // and the cursor stays at 98.
  const uint32_t left = windowLength_ - cursor_;
  if (left < count) {
    if (left > 0) std::memcpy(to, window_.data() + cursor_, left);
    *delivered = left;
    return kAudioOk;
  }
  if (count > 0) std::memcpy(to, window_.data() + cursor_, count);
  cursor_ += count;
  *delivered = count;
  return kAudioOk;
}

int64_t TExtractMachine::SeekWindow(int64_t position) {
  // A position equal to the window length is accepted; it puts the cursor at the end, where reads
  // deliver nothing.
  if (position < 0 || position > windowLength_) return -1;
  const int64_t previous = cursor_;
  cursor_ = static_cast<uint32_t>(position);
  return previous;
}

}  // namespace qm
