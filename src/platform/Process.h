// External programs (converters, text filters, xdg-open). Every program the
// core starts runs through a ProcessRunner: an argument vector (never a shell
// command line), standard input from /dev/null, standard error discarded,
// standard output captured up to a bound, a time limit, and a process group
// of its own that is killed whole on time-out, so nothing it started lives on.
//
// ProcessRunner is a seam like Env: tests substitute one that makes a
// program hang, crash or be missing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qm {

struct ProcessRequest {
  // argv[0] is the program, found on PATH when it holds no "/".
  std::vector<std::string> argv;
  // Wall-clock limit; the process group is killed when it is reached.
  int timeoutMs = 30000;
  // Bytes of standard output kept; the rest is read and dropped, so the
  // program never blocks on a full pipe.
  size_t outputLimit = 16u << 20;
  // Extra environment entries ("NAME=value") on top of the process's own.
  std::vector<std::string> environment;
  // After a normal end the rest of the process group is killed too, so no
  // helper it started lives on. A desktop opener hands the document to an
  // application in its group that must outlive it: it sets this.
  bool leavesChildren = false;
};

struct ProcessResult {
  enum class Outcome {
    kExited,    // ended by itself; exitCode holds its status
    kCrashed,   // ended by a signal
    kTimedOut,  // killed at the time limit
    kNotFound,  // the program does not exist or is not executable
    kFailed,    // could not be started (no pipe, no process)
  };
  Outcome outcome = Outcome::kFailed;
  int exitCode = -1;
  std::string output;      // standard output, at most outputLimit bytes
  bool truncated = false;  // output was longer than outputLimit

  // Exited with status 0.
  bool Succeeded() const { return outcome == Outcome::kExited && exitCode == 0; }
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;

  // Starts real processes.
  static ProcessRunner& Default();

  // Runs the program to its end, its time-out or its failure to start, and
  // waits for it. Never throws; every failure is an outcome.
  virtual ProcessResult Run(const ProcessRequest& request) = 0;

  // True when `program` can be run (it is found on PATH, or the path names
  // an executable file).
  virtual bool CanRun(const std::string& program) = 0;
};

// A file argument that a program cannot take for an option: a relative path
// that begins with "-" gets "./" in front.
std::string FileArgument(const std::string& path);

}  // namespace qm
