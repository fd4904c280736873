/*
 * Answers the program's message boxes and progress updates on stderr for a command-line run. A
 * message first ends any open progress line, so its text starts on a fresh line. Errors are always
 * printed, while other messages appear only when not quiet. Questions get fixed answers: Yes/No
 * follows the replaceFiles setting, and Yes/No/Cancel is always Cancel.
 */
#include "app/cli/CliInteraction.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace qm::cli {
namespace {

// A message box's text on one line: line breaks become blanks, and the
// blanks they leave are folded.
std::string OneLine(const std::string& text) {
  // Example: "a\n\nb " gives "a b": the breaks become one blank, and the trailing blank is
  // dropped.
  std::string line;
  for (char c : text) {
    const char d = (c == '\n' || c == '\r') ? ' ' : c;
    if (d == ' ' && !line.empty() && line.back() == ' ') continue;
    line.push_back(d);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

CliInteraction::CliInteraction(bool quiet, bool replaceFiles)
    : quiet_(quiet), replaceFiles_(replaceFiles), terminal_(::isatty(STDERR_FILENO) == 1) {}

MessageAnswer CliInteraction::messageBox(MessageIcon icon, const std::string& caption,
                                         const std::string& text, MessageButtons buttons) {
  finishProgress();
  if (icon == MessageIcon::Error) errorShown_ = true;
  MessageAnswer answer = MessageAnswer::Ok;
  if (buttons == MessageButtons::YesNo) answer = replaceFiles_ ? MessageAnswer::Yes : MessageAnswer::No;
  if (buttons == MessageButtons::YesNoCancel) answer = MessageAnswer::Cancel;
  if (icon == MessageIcon::Error) {
    // An error's paragraphs (the message, then the file and the system's
    // reason) stand on lines of their own.
    size_t start = 0;
    // Text is split at blank lines, and each paragraph is printed on its own line. Example:
    // "Cannot save\n\nfile.js" prints two lines. After the last paragraph start passes the end,
    // which stops the loop, and an empty paragraph prints nothing.
    while (start <= text.size()) {
      const size_t end = std::min(text.find("\n\n", start), text.size());
      const std::string line = OneLine(text.substr(start, end - start));
      if (!line.empty()) std::fprintf(stderr, "quillmark-cli: %s\n", line.c_str());
      start = end + 2;
    }
  } else if (!quiet_) {
    std::string line = "quillmark-cli: " + OneLine(text);
    if (buttons == MessageButtons::YesNo) line += answer == MessageAnswer::Yes ? " Yes." : " No.";
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  return answer;
}

void CliInteraction::progress(const Progress& progress) {
  if (quiet_ || !terminal_) return;
  // The carriage return and ESC[K go back to the start of the line and clear it, so each update
  // overwrites the one before.
  std::fprintf(stderr, "\r\033[K%s", ProgressText(progress).c_str());
  std::fflush(stderr);
  progressShown_ = true;
}

void CliInteraction::finishProgress() {
  // A newline is written only if a progress line is actually open, so repeated calls print nothing
  // extra.
  if (!progressShown_) return;
  std::fprintf(stderr, "\n");
  progressShown_ = false;
}

}  // namespace qm::cli
