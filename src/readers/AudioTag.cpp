#include "readers/AudioTag.h"

#include <string_view>

#include "readers/AudioResults.h"
#include "readers/Mp3.h"
#include "readers/Ogg.h"

namespace qm {
namespace {

// The extension of the file name in `location`, from its last dot, as
// written.
std::string_view ExtensionOf(std::string_view location) {
  const size_t separator = location.find_last_of("/\\");
  const std::string_view name =
      separator == std::string_view::npos ? location : location.substr(separator + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// Without the leading and trailing bytes up to 32 (blanks and controls).
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

// A tag text as it goes into the page: trimmed, with the characters that
// would end the title, the attribute or a text run written as references, so
// that the page reads back as the tag says.
std::string PageText(std::string_view tag) {
  std::string out;
  for (char c : Trimmed(tag)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string HeadPart(const TAudioTagRecord& tags) {
  std::string head = "<html><head><title>";
  if (const std::string track = PageText(tags.Track); !track.empty()) head += track + " - ";
  if (const std::string artist = PageText(tags.Artist); !artist.empty()) head += artist + " - ";
  head += PageText(tags.Title);
  return head + "</title>";
}

std::string Description(const TStreamDescription& d, const TAudioTagRecord& tags) {
  std::string text = d.Format == kFormatMpeg ? "Mp3" : d.Format == kFormatOgg ? "Ogg" : "";
  text += " (" + std::to_string(d.BitRate) + "kbps, " + std::to_string(d.Duration / 60) + ":" +
          std::to_string(d.Duration % 60) + ")";
  if (const std::string album = PageText(tags.Album); !album.empty()) {
    text += " Album: " + album;
    if (const std::string year = PageText(tags.Year); !year.empty()) text += " (" + year + ")";
  }
  if (const std::string comment = PageText(tags.Comment); !comment.empty()) text += " / " + comment;
  if (const std::string genre = PageText(tags.Genre); !genre.empty()) text += " / " + genre;
  return text;
}

// The file name with its extension, underscores, hyphens, apostrophes and
// backquotes made blanks, so its words read apart.
std::string Caption(std::string_view path) {
  const size_t separator = path.find_last_of("/\\");
  std::string caption(separator == std::string_view::npos ? path : path.substr(separator + 1));
  for (char& c : caption) {
    if (c == '_' || c == '-' || c == '\'' || c == '`') c = ' ';
  }
  return PageText(caption);
}

}  // namespace

int ReadAudioInfo(const std::string& location, const std::string& user,
                  const std::string& password, int mode, TStreamDescription* d,
                  TAudioTagRecord* tags, Env& env) {
  const std::string_view extension = ExtensionOf(location);
  if (extension == ".mp3") return ReadMp3Info(location, user, password, mode, d, tags, env);
  if (extension == ".ogg") return ReadOggInfo(location, user, password, 0, d, tags, env);
  const int result = ReadMp3Info(location, user, password, mode, d, tags, env);
  if (result != kAudioNotAudio) return result;
  return ReadOggInfo(location, user, password, 0, d, tags, env);
}

std::string AudioPageText(const std::string& path, const TStreamDescription& d,
                          const TAudioTagRecord& tags) {
  const std::string description = Description(d, tags);
  return HeadPart(tags) + "<meta name=\"description\" content=\"" + description +
         "\"></head><body>" + description + " " + Caption(path) + "</body></html>";
}

std::string AudioFileToHtml(const std::string& path, Env& env) {
  TStreamDescription d;
  TAudioTagRecord tags;
  if (ReadAudioInfo(path, "", "", kTagModeId3v1First, &d, &tags, env) != kAudioOk) return path;
  return AudioPageText(path, d, tags);
}

}  // namespace qm
