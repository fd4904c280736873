#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

extern char** environ;

namespace qm {
namespace {

using Clock = std::chrono::steady_clock;

// A file descriptor closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// The environment of the child: ours plus the request's entries.
std::vector<char*> ChildEnvironment(const ProcessRequest& request) {
  std::vector<char*> env;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) env.push_back(*entry);
  for (const std::string& entry : request.environment) env.push_back(const_cast<char*>(entry.c_str()));
  env.push_back(nullptr);
  return env;
}

// Starts the program in a process group of its own with standard output on
// `outWrite`; the pid, or -errno.
pid_t Spawn(const ProcessRequest& request, int outWrite) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outWrite, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv;
  for (const std::string& arg : request.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> env = ChildEnvironment(request);
  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return error == 0 ? pid : -error;
}

// Keeps up to `limit` bytes of what arrives, drops the rest.
void Keep(ProcessResult& result, const char* data, size_t size, size_t limit) {
  const size_t room = result.output.size() < limit ? limit - result.output.size() : 0;
  result.output.append(data, size < room ? size : room);
  if (size > room) result.truncated = true;
}

enum class ReadState { kData, kEmpty, kEnd };

// Reads what is available on `fd`.
ReadState ReadSome(int fd, ProcessResult& result, size_t limit) {
  char buffer[65536];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) {
    Keep(result, buffer, static_cast<size_t>(n), limit);
    return ReadState::kData;
  }
  return n < 0 && (errno == EINTR || errno == EAGAIN) ? ReadState::kEmpty : ReadState::kEnd;
}

// Whether the child has ended, without reaping it (its pid, and so its
// process group id, stays reserved until then).
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Reads the output until the child ends or the deadline passes; true when it
// ended in time.
bool Collect(pid_t pid, int outRead, const ProcessRequest& request, ProcessResult& result) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(request.timeoutMs);
  Fd childFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  bool outputOpen = true;
  while (true) {
    if (HasEnded(pid)) {
      // What the program wrote before it ended is still in the pipe; a
      // helper that keeps the pipe open does not hold us up.
      ::fcntl(outRead, F_SETFL, O_NONBLOCK);
      while (outputOpen && ReadSome(outRead, result, request.outputLimit) == ReadState::kData) {
      }
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd fds[2] = {{outputOpen ? outRead : -1, POLLIN, 0}, {childFd.get(), POLLIN, 0}};
    // Without a pidfd (old kernels) the end of the child is polled for.
    int wait = static_cast<int>(left.count());
    if (childFd.get() < 0 && wait > 20) wait = 20;
    if (::poll(fds, 2, wait) < 0 && errno != EINTR) return false;
    if (outputOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      outputOpen = ReadSome(outRead, result, request.outputLimit) != ReadState::kEnd;
    }
  }
}

class PosixProcessRunner : public ProcessRunner {
 public:
  ProcessResult Run(const ProcessRequest& request) override {
    ProcessResult result;
    if (request.argv.empty() || request.argv[0].empty()) return result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    Fd outRead(pipeFds[0]);
    Fd outWrite(pipeFds[1]);
    const pid_t pid = Spawn(request, outWrite.get());
    outWrite.Reset();
    if (pid < 0) {
      const bool missing = -pid == ENOENT || -pid == EACCES || -pid == ENOTDIR;
      result.outcome = missing ? ProcessResult::Outcome::kNotFound : ProcessResult::Outcome::kFailed;
      return result;
    }
    const bool ended = Collect(pid, outRead.get(), request, result);
    if (!ended || !request.leavesChildren) ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended) {
      result.outcome = ProcessResult::Outcome::kTimedOut;
    } else if (WIFEXITED(status)) {
      result.outcome = ProcessResult::Outcome::kExited;
      result.exitCode = WEXITSTATUS(status);
    } else {
      result.outcome = ProcessResult::Outcome::kCrashed;
    }
    return result;
  }

  bool CanRun(const std::string& program) override {
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
      size_t end = folders.find(':', start);
      if (end == std::string::npos) end = folders.size();
      std::string folder = folders.substr(start, end - start);
      if (folder.empty()) folder = ".";
      if (::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
      start = end + 1;
    }
    return false;
  }
};

}  // namespace

ProcessRunner& ProcessRunner::Default() {
  static PosixProcessRunner runner;
  return runner;
}

std::string FileArgument(const std::string& path) {
  return !path.empty() && path[0] == '-' ? "./" + path : path;
}

}  // namespace qm
