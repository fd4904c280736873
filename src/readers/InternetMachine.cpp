#include "readers/InternetMachine.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/CodePage.h"
#include "readers/AudioResults.h"

namespace qm {
namespace {

// What one ranged request has received so far.
struct Transfer {
  CURL* handle;
  char* window;
  uint32_t count;
  uint32_t received = 0;
  bool overflow = false;  // the server sent more than was asked for
  std::string contentRange;
};

size_t OnHeader(char* data, size_t size, size_t n, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::string_view line(data, size * n);
  constexpr std::string_view kName = "content-range:";
  if (line.size() > kName.size() && LowerBytes(line.substr(0, kName.size())) == kName) {
    transfer->contentRange = std::string(line.substr(kName.size()));
  }
  return size * n;
}

// Copies the body into the window while it fits. Returning less than was
// offered makes libcurl stop the transfer: done for an answer that is not a
// partial content (its body is not wanted) and for a body longer than the
// window.
size_t OnBody(char* data, size_t size, size_t n, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  long status = 0;
  curl_easy_getinfo(transfer->handle, CURLINFO_RESPONSE_CODE, &status);
  if (status != 206) return 0;
  const size_t bytes = size * n;
  const size_t room = transfer->count - transfer->received;
  const size_t taken = std::min(bytes, room);
  std::memcpy(transfer->window + transfer->received, data, taken);
  transfer->received += static_cast<uint32_t>(taken);
  if (taken < bytes) {
    transfer->overflow = true;
    return 0;
  }
  return bytes;
}

// The total after the "/" of a Content-Range value ("bytes 0-99/1234");
// false when it is not a decimal number (such as "*").
bool ContentRangeTotal(std::string_view value, uint64_t* total) {
  const size_t slash = value.find('/');
  if (slash == std::string_view::npos) return false;
  value.remove_prefix(slash + 1);
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) {
    value.remove_suffix(1);
  }
  const char* end = value.data() + value.size();
  auto [stop, error] = std::from_chars(value.data(), end, *total);
  return error == std::errc() && stop == end && !value.empty();
}

int ResultOfStatus(long status) {
  switch (status) {
    case 206: return kAudioOk;
    case 403: return kAudioForbidden;
    case 404: return kAudioFileNotFound;
    default: return kAudioHttpStatus;
  }
}

}  // namespace

TInternetMachine::TInternetMachine(HttpLimits limits) : limits_(limits) {}

TInternetMachine::~TInternetMachine() { ReleaseHandle(); }

void TInternetMachine::ReleaseHandle() {
  if (handle_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(handle_));
  if (headers_ != nullptr) curl_slist_free_all(static_cast<curl_slist*>(headers_));
  handle_ = nullptr;
  headers_ = nullptr;
}

int TInternetMachine::Open(const HttpLocation& location) {
  CURL* curl = curl_easy_init();
  if (curl == nullptr) return kAudioNoInternet;
  handle_ = curl;
  if (location.scheme == "ftp") return kAudioFtpLocation;
  if (location.scheme != "http" && location.scheme != "https") return kAudioUnknownScheme;

  // Always from the server: no cached copy on the way is acceptable.
  curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  headers_ = headers;
  curl_easy_setopt(curl, CURLOPT_URL, location.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kHttpAgentName);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits_.connectSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits_.stallSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits_.requestSeconds);
  if (!location.user.empty()) curl_easy_setopt(curl, CURLOPT_USERNAME, location.user.c_str());
  if (!location.password.empty()) curl_easy_setopt(curl, CURLOPT_PASSWORD, location.password.c_str());
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  return LoadWindow(0, kFirstWindowSize);
}

int TInternetMachine::LoadWindow(uint64_t offset, uint32_t count) {
  CURL* curl = static_cast<CURL*>(handle_);
  if (curl == nullptr || count == 0) return kAudioNoRequest;
  std::vector<char> window;
  if (!AllocateWindow(window, count)) return kAudioNoMemory;
  const std::string range = std::to_string(offset) + "-" + std::to_string(offset + count - 1);
  Transfer transfer{curl, window.data(), count, 0, false, {}};
  curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  const bool answered = code == CURLE_OK || code == CURLE_WRITE_ERROR || code == CURLE_PARTIAL_FILE;
  if (status == 0 || !answered) return kAudioSendFailed;
  if (const int result = ResultOfStatus(status); result != kAudioOk) return result;
  uint64_t total = 0;
  if (ContentRangeTotal(transfer.contentRange, &total)) fileSize_ = total;
  // A body shorter than asked for is whole when it reaches the end of the
  // file: a file smaller than the first window is still readable.
  const bool toEnd = offset + transfer.received == fileSize_;
  if (transfer.overflow || (transfer.received != count && !toEnd)) return kAudioShortRange;
  InstallWindow(std::move(window), transfer.received, offset);
  return kAudioOk;
}

}  // namespace qm
