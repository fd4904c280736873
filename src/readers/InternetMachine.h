// The byte source over HTTP: each window is one ranged GET of the file.
#pragma once

#include <cstdint>
#include <string>

#include "readers/ExtractMachine.h"

namespace qm {

// The parts of a web address that the HTTP source needs.
struct HttpLocation {
  std::string scheme;    // lower case: "http", "https", "ftp", ...
  std::string url;       // the address to request, without user, password and fragment
  std::string user;
  std::string password;
};

// Bounds on one request, so that a server that stalls cannot hold the
// indexing for long.
struct HttpLimits {
  long connectSeconds = 15;  // to establish the connection
  long stallSeconds = 20;    // without any byte arriving
  long requestSeconds = 120;  // for the whole request
};

// The agent name sent with every request.
inline constexpr const char* kHttpAgentName = "RararAveRevivazuz";

class TInternetMachine final : public TExtractMachine {
 public:
  explicit TInternetMachine(HttpLimits limits = {});
  ~TInternetMachine() override;

  // Prepares requests for `location` and loads the first window. Returns 0,
  // 14 when the HTTP client cannot be set up, 17 for an FTP address, 18 for
  // any scheme other than HTTP and HTTPS, or the first load's result.
  int Open(const HttpLocation& location);

  // GET with "Range: bytes=offset-(offset+count-1)", no redirection, no
  // cache. Status 206 goes on, 403 gives 27, 404 gives 2, any other 23; a
  // failed request (no answer, time-out) 26. FileSize becomes the total of
  // the Content-Range header. A body of another length than `count` gives
  // 24, unless it ends exactly at that total (a file smaller than the window);
  // the body is never written past `count` bytes.
  int LoadWindow(uint64_t offset, uint32_t count) override;
  void ReleaseHandle() override;

 private:
  void* handle_ = nullptr;  // the request handle (CURL*)
  void* headers_ = nullptr;  // the extra request headers (curl_slist*)
  HttpLimits limits_;
};

}  // namespace qm
