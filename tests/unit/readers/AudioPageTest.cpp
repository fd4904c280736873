// The page that stands for an audio file.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Env.h"
#include "readers/AudioTag.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

// Each fixture name below is appended to this folder.
const std::string kFixtures = std::string(QUILLMARK_FIXTURES) + "/audio/";

// Only format, bit rate and duration are set; the duration is stored in 16 bits, so it must lie
// from 0 to 65535 seconds.
TStreamDescription Mp3(int bitRate, int duration) {
  TStreamDescription d;
  d.Format = kFormatMpeg;
  d.BitRate = bitRate;
  d.Duration = static_cast<uint16_t>(duration);
  return d;
}

// Artist and title are trimmed and joined by " - "; 185 seconds shows as "3:5", minutes then
// seconds with no leading zero; the body repeats the description before the file name, whose
// folder is dropped and whose '_', '-', '\'' and '`' each become a space.
TEST(AudioPage, TitleAndDescriptionParts) {
  TAudioTagRecord artistAndTitle;
  artistAndTitle.Artist = "Mira";
  artistAndTitle.Title = " Tide ";
  EXPECT_EQ(AudioPageText("/m/a_b-c'd`e.mp3", Mp3(128, 185), artistAndTitle),
            "<html><head><title>Mira - Tide</title><meta name=\"description\" content=\"Mp3 (128kbps, 3:5)\">"
            "</head><body>Mp3 (128kbps, 3:5) a b c d e.mp3</body></html>");

  // A track number leads the title, a year shows only after an album, comment and genre follow
  // after " / ", a title of only whitespace gives an empty title, and a bit rate of -1 is shown as
  // it is.
  const struct {
    const char *track, *title, *album, *year, *comment, *genre;
    const char* pageTitle;
    const char* description;
  } cases[] = {
      {"4", "Tide", "", "", "", "", "4 - Tide", "Mp3 (-1kbps, 1:0)"},
      {"", "", "Coast", "", "", "", "", "Mp3 (-1kbps, 1:0) Album: Coast"},
      {"", "", "Coast", "2004", "", "", "", "Mp3 (-1kbps, 1:0) Album: Coast (2004)"},
      {"", "", "", "2004", "", "", "", "Mp3 (-1kbps, 1:0)"},
      {"", "", "", "", "live", "Folk", "", "Mp3 (-1kbps, 1:0) / live / Folk"},
      {"", "\t\n", "", "", "", "", "", "Mp3 (-1kbps, 1:0)"},
      // Markup characters are written as references, so the page reads back as the tag.
      {"", "A \"B\" <C> & D", "", "", "", "", "A &quot;B&quot; &lt;C&gt; &amp; D", "Mp3 (-1kbps, 1:0)"},
  };
  for (const auto& c : cases) {
    TAudioTagRecord tags;
    tags.Track = c.track;
    tags.Title = c.title;
    tags.Album = c.album;
    tags.Year = c.year;
    tags.Comment = c.comment;
    tags.Genre = c.genre;
    const std::string page = AudioPageText("x.mp3", Mp3(-1, 60), tags);
    EXPECT_NE(page.find(std::string("<title>") + c.pageTitle + "</title>"), std::string::npos) << page;
    EXPECT_NE(page.find(std::string("content=\"") + c.description + "\""), std::string::npos) << page;
    EXPECT_NE(page.find(std::string("<body>") + c.description + " x.mp3</body>"), std::string::npos) << page;
  }
  TStreamDescription ogg;
  ogg.Format = kFormatOgg;
  ogg.BitRate = 48;
  ogg.Duration = 600;
  // An Ogg stream is labelled "Ogg"; 600 seconds shows as "10:0".
  EXPECT_NE(AudioPageText("s.ogg", ogg, {}).find("Ogg (48kbps, 10:0)"), std::string::npos);
}

// The title joins track, artist and title; the description joins album, year, comment and genre as
// in the cases above.
TEST(AudioPage, FromFiles) {
  const std::string cbr = kFixtures + "cbr_v1_v2.mp3";
  EXPECT_EQ(AudioFileToHtml(cbr, Env::Default()),
            "<html><head><title>7 - Mira Solvang - Harbour Lights</title><meta name=\"description\" "
            "content=\"Mp3 (64kbps, 0:2) Album: Coastal Songs (2004) / recorded live / Folk\"></head><body>"
            "Mp3 (64kbps, 0:2) Album: Coastal Songs (2004) / recorded live / Folk cbr v1 v2.mp3</body></html>");
  // Without an ID3v1 tag (mode 5): the technical part only.
  EXPECT_EQ(AudioFileToHtml(kFixtures + "v2_only.mp3", Env::Default()).find("<title></title>"), 12u);
  // Not audio, missing: the path itself.
  for (const std::string& path : {kFixtures + "text.mp3", kFixtures + "big_v2.mp3", kFixtures + "nothing.ogg"}) {
    // For a file that is not audio, or is missing, the page is the path and nothing else.
    EXPECT_EQ(AudioFileToHtml(path, Env::Default()), path);
  }
}

// Copies in a temporary folder give capital extensions without touching the fixtures; each file
// must still be read by the reader for its real format.
TEST(AudioPage, CapitalExtensionTriesBothReaders) {
  test::TempFolder folder;
  const std::string ogg = folder / "Loud.OGG";
  const std::string mp3 = folder / "Loud.MP3";
  std::filesystem::copy_file(kFixtures + "comments.ogg", ogg);
  std::filesystem::copy_file(kFixtures + "v1_only.mp3", mp3);
  EXPECT_NE(AudioFileToHtml(ogg, Env::Default()).find("<title>3 - Mira Solvang - Salt Wind</title>"), std::string::npos);
  EXPECT_NE(AudioFileToHtml(mp3, Env::Default()).find("content=\"Mp3 (64kbps"), std::string::npos);
}

}  // namespace
}  // namespace qm
