/*
 * Runs the Python test server as a child in its own process group, learns its port from the first
 * line the child prints, and reads back the requests it logs to a temporary file. The constructor
 * leaves port 0 when any step fails, and the destructor kills the group and removes the log.
 */
#include "support/RangeServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qm::test {
namespace {

// Debian's interpreter when it is there, whatever PATH puts first.
std::string Python() { return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3"; }

}  // namespace

RangeServer::RangeServer(const std::string& folder) {
  char logTemplate[] = "/tmp/range-server-log-XXXXXX";
  const int logFd = mkstemp(logTemplate);
  if (logFd < 0) return;
  close(logFd);
  log_ = logTemplate;
  int out[2];
  if (pipe(out) != 0) return;
  const std::string script = std::string(QUILLMARK_SOURCE_DIR) + "/tests/support/range_server.py";
  const std::string python = Python();
  pid_ = fork();
  if (pid_ == 0) {
    // A group of its own lets the destructor kill anything the script starts together with it.
    setpgid(0, 0);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execlp(python.c_str(), python.c_str(), script.c_str(), folder.c_str(), log_.c_str(), nullptr);
    // Reached only when exec fails; the parent then reads end of file and the port stays 0.
    _exit(127);
  }
  close(out[1]);
  char line[32] = {};
  ssize_t got = 0;
  // Reads one byte at a time up to the first newline, at most 31 bytes, so only the port line is
  // parsed.
  while (got < static_cast<ssize_t>(sizeof line) - 1) {
    const ssize_t n = read(out[0], line + got, 1);
    if (n <= 0 || line[got] == '\n') break;
    ++got;
  }
  close(out[0]);
  port_ = std::atoi(line);
}

RangeServer::~RangeServer() {
  if (pid_ > 0) {
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (!log_.empty()) std::remove(log_.c_str());
}

std::string RangeServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RangeServer::Request> RangeServer::Requests() const {
  std::vector<Request> requests;
  std::ifstream in(log_);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Request r;
    std::getline(fields, r.path, '\t');
    std::getline(fields, r.range, '\t');
    std::getline(fields, r.agent, '\t');
    std::getline(fields, r.authorization, '\t');
    requests.push_back(r);
  }
  return requests;
}

void RangeServer::ClearRequests() const { std::ofstream(log_, std::ios::trunc); }

}  // namespace qm::test
