/*
 * Draws the progress line of a scan or an update. progress() counts each file and redraws at most
 * once every 100 ms. draw() builds a head with counts and rate, then fits the tail of the current
 * path into the rest of the terminal width. finish() erases the line; messageBox calls it first,
 * so a message never lands on top of the progress line. processEvents() turns a caught interrupt
 * into the project's stop request.
 */
#include "app/cli/ScanProgress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "app/cli/Interrupt.h"
#include "driver/Project.h"

namespace qm::cli {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

size_t TerminalWidth() {
  struct winsize size{};
  // The ioctl fails when stderr is not a terminal. In that case, and for widths of 20 columns or
  // fewer, 80 is used.
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 20) return size.ws_col;
  return 80;
}

// The end of a path that fits `width` columns (counting UTF-8 characters),
// with "..." in front when it was cut.
std::string PathTail(const std::string& path, size_t width) {
  size_t characters = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives the number of
  // characters.
  for (unsigned char c : path) characters += (c & 0xC0) != 0x80;
  if (characters <= width) return path;
  // Example: width 10 and a 15-character path give keep 7. The loop walks back over 7 lead bytes,
  // and the result is "..." plus the last 7 characters, 10 columns in all.
  size_t keep = width > 3 ? width - 3 : 0;
  size_t at = path.size();
  while (at > 0 && keep > 0) {
    --at;
    if ((static_cast<unsigned char>(path[at]) & 0xC0) != 0x80) --keep;
  }
  return "..." + path.substr(at);
}

}  // namespace

ScanProgress::ScanProgress(CliInteraction& messages, Project& project, bool quiet)
    : messages_(messages),
      project_(project),
      show_(!quiet && ::isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {}

// Erases the line also when the object ends early, for example on an error return.
ScanProgress::~ScanProgress() { finish(); }

MessageAnswer ScanProgress::messageBox(MessageIcon icon, const std::string& caption,
                                       const std::string& text, MessageButtons buttons) {
  finish();
  return messages_.messageBox(icon, caption, text, buttons);
}

void ScanProgress::processEvents() {
  // Set again at every call: a scan frame clears the stop request when it
  // begins, also after an interrupt that came while the files were counted.
  if (InterruptCatcher::Requested()) {
    interrupted_ = true;
    project_.StopRequested = true;
  }
}

void ScanProgress::progress(const Progress& progress) {
  ++files_;
  current_ = progress.path;
  if (progress.total >= 0) total_ = progress.total;
  const auto now = std::chrono::steady_clock::now();
  // The first file is drawn at once; later files are drawn only when 100 ms have passed since the
  // last draw.
  if (show_ && (files_ == 1 || now - lastDraw_ >= kRedrawInterval)) {
    lastDraw_ = now;
    draw();
  }
}

double ScanProgress::seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ScanProgress::draw() {
  const double elapsed = seconds();
  char counts[128];
  if (total_ >= 0) {
    // The rate is files over elapsed seconds: 250 files after 2.0 s show as 125 files/s. An
    // elapsed time of 0 shows 0.
    std::snprintf(counts, sizeof counts, "%d/%d files  %.0f files/s  ", files_, total_,
                  elapsed > 0 ? files_ / elapsed : 0.0);
  } else {
    std::snprintf(counts, sizeof counts, "%d files  %.0f files/s  ", files_,
                  elapsed > 0 ? files_ / elapsed : 0.0);
  }
  const std::string head(counts);
  // One column short of the width, so the cursor stays off the last column and the line does not
  // wrap.
  const size_t width = TerminalWidth() - 1;
  const std::string line =
      head + PathTail(current_, width > head.size() ? width - head.size() : 0);
  // \r goes back to column 0 and ESC[K erases to the end of the line, so a shorter line leaves
  // nothing of the previous one.
  std::fprintf(stderr, "\r\033[K%s", line.c_str());
  std::fflush(stderr);
  drawn_ = true;
}

void ScanProgress::finish() {
  if (!drawn_) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  drawn_ = false;
}

}  // namespace qm::cli
