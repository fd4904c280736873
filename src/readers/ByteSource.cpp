/*
 * Decides from the scheme at the start of a location whether it is read as a local file or fetched
 * through the internet source. For HTTP, HTTPS and FTP addresses it first splits out the
 * credentials with libcurl's URL parser. OpenByteSource clears *machine at the start. It then sets
 * *machine to the source it made, whatever Open returned. *machine stays empty only when the
 * address cannot be parsed.
 */
#include "readers/ByteSource.h"

#include <curl/curl.h>

#include <array>
#include <string_view>

#include "platform/Ascii.h"
#include "platform/CodePage.h"
#include "readers/AudioResults.h"

namespace qm {
namespace {

// The scheme of an address ("http" of "http://..."), lower-cased; empty for
// a text without one (a path). One letter before a colon is a drive, not a
// scheme.
std::string SchemeOf(std::string_view location) {
  const size_t colon = location.find(':');
  if (colon == std::string_view::npos || colon < 2) return {};
  for (size_t i = 0; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(location[i]);
    const bool other = IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
    // The first character must be a letter; digits, '+', '-' and '.' are accepted only after it.
    if (!IsAsciiLetter(c) && !(i > 0 && other)) return {};
  }
  return LowerBytes(location.substr(0, colon));
}

// Schemes that name something other than a file the HTTP source can fetch.
bool IsOtherKnownScheme(std::string_view scheme) {
  constexpr std::array<std::string_view, 7> kOthers = {"gopher", "news",     "mailto", "socks",
                                                       "javascript", "vbscript", "res"};
  for (std::string_view other : kOthers) {
    if (scheme == other) return true;
  }
  return false;
}

std::string UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  std::string value;
  // Parts are URL-decoded, so "%40" in a user name becomes "@"; an absent part gives empty.
  if (curl_url_get(url, part, &text, CURLU_URLDECODE) == CURLUE_OK && text != nullptr) value = text;
  curl_free(text);
  return value;
}

// Splits an HTTP, HTTPS or FTP address; false when it cannot be parsed.
bool CrackLocation(const std::string& location, HttpLocation* cracked) {
  CURLU* url = curl_url();
  if (url == nullptr) return false;
  bool ok = curl_url_set(url, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK;
  if (ok) {
    cracked->user = UrlPart(url, CURLUPART_USER);
    cracked->password = UrlPart(url, CURLUPART_PASSWORD);
    // The credentials and fragment are cleared before the URL is rebuilt, so cracked->url carries
    // neither, and the credentials travel in their own fields.
    curl_url_set(url, CURLUPART_USER, nullptr, 0);
    curl_url_set(url, CURLUPART_PASSWORD, nullptr, 0);
    curl_url_set(url, CURLUPART_FRAGMENT, nullptr, 0);
    char* text = nullptr;
    ok = curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK && text != nullptr;
    if (ok) cracked->url = text;
    curl_free(text);
  }
  curl_url_cleanup(url);
  return ok;
}

}  // namespace

int OpenByteSource(const std::string& location, const std::string& user,
                   const std::string& password, std::unique_ptr<TExtractMachine>* machine,
                   Env& env, const HttpLimits& limits) {
  machine->reset();
  const std::string scheme = SchemeOf(location);
  const bool remote = scheme == "http" || scheme == "https" || scheme == "ftp" ||
                      IsOtherKnownScheme(scheme);
  if (!remote) {
    auto local = std::make_unique<TExtractMachine>();
    const int result = local->Open(env, location);
    *machine = std::move(local);
    return result;
  }
  HttpLocation cracked;
  cracked.scheme = scheme;
  // Other known schemes skip parsing and reach the internet source with only their scheme set.
  if (!IsOtherKnownScheme(scheme) && !CrackLocation(location, &cracked)) return kAudioBadLocation;
  if ((cracked.user.empty() || cracked.password.empty()) && !user.empty() && !password.empty()) {
    cracked.user = user;
    cracked.password = password;
  }
  auto internet = std::make_unique<TInternetMachine>(limits);
  const int result = internet->Open(cracked);
  *machine = std::move(internet);
  return result;
}

}  // namespace qm
