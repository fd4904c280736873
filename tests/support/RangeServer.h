// The test HTTP server (range_server.py) in a child process, serving the
// files of one folder on 127.0.0.1 and logging every request.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace qm::test {

class RangeServer {
 public:
  // Starts the server on `folder`; port() is 0 when it could not start.
  explicit RangeServer(const std::string& folder);
  ~RangeServer();
  RangeServer(const RangeServer&) = delete;
  RangeServer& operator=(const RangeServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const;

  struct Request {
    std::string path, range, agent, authorization;
  };
  // The requests logged so far, oldest first.
  std::vector<Request> Requests() const;
  void ClearRequests() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string log_;
};

}  // namespace qm::test
