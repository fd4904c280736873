// The readers agree with python3-mutagen, an independent reader, on the
// fixtures wherever both report the same thing.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "platform/Env.h"
#include "readers/AudioTag.h"

namespace qm {
namespace {

// Ends in a slash, so file names are appended directly.
const std::string kFixtures = std::string(QUILLMARK_FIXTURES) + "/audio/";

// One parsed output line of the script; numbers stay 0 and texts stay empty when a field is
// missing.
struct MutagenLine {
  int sampleRate = 0, kbps = 0, seconds = 0;
  std::string title, artist, album;
};

// Runs the mutagen script on the files; false when mutagen is missing.
bool RunMutagen(const std::vector<std::string>& names, std::map<std::string, MutagenLine>* lines) {
  std::string command = "/usr/bin/python3 " + kFixtures + "mutagen_info.py";
  for (const std::string& name : names) command += " " + kFixtures + name;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // A non-zero exit status, as when the module cannot be imported, counts as mutagen missing, and
  // the test is skipped rather than failed.
  const int status = pclose(pipe);
  if (status != 0) return false;
  std::istringstream in(out);
  std::string line;
  // Each line holds tab-separated fields: name, rate, kbps, seconds, title, artist, album;
  // std::stoi throws on a field that is not numeric.
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name, rate, kbps, seconds;
    MutagenLine m;
    std::getline(fields, name, '\t');
    std::getline(fields, rate, '\t');
    std::getline(fields, kbps, '\t');
    std::getline(fields, seconds, '\t');
    std::getline(fields, m.title, '\t');
    std::getline(fields, m.artist, '\t');
    std::getline(fields, m.album, '\t');
    // Lines without a seconds field are dropped before any std::stoi call, so an empty field never
    // reaches it.
    if (seconds.empty()) continue;
    m.sampleRate = std::stoi(rate);
    m.kbps = std::stoi(kbps);
    m.seconds = std::stoi(seconds);
    (*lines)[name] = m;
  }
  return true;
}

TEST(MutagenAgreement, StreamAndTags) {
  // Files and the tag mode whose tag mutagen reports (ID3v2 where there is
  // one, else ID3v1 as mutagen shows it).
  const std::vector<std::pair<std::string, int>> files = {
      {"cbr_v1_v2.mp3", kTagModeId3v2}, {"v1_only.mp3", kTagModeId3v1},
      {"v2_only.mp3", kTagModeId3v2},   {"vbr_xing.mp3", kTagModeId3v1},
      {"mpeg2.mp3", kTagModeId3v1},     {"v24_utf8.mp3", kTagModeId3v2},
      {"v23_utf16.mp3", kTagModeId3v2}, {"comments.ogg", kTagModeId3v2},
  };
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(f.first);
  std::map<std::string, MutagenLine> mutagen;
  // Skipping keeps the suite green on machines without python3-mutagen.
  if (!RunMutagen(names, &mutagen)) GTEST_SKIP() << "python3-mutagen is not installed";
  for (const auto& [name, mode] : files) {
    SCOPED_TRACE(name);
    // Every listed file must have produced a line; a missing one fails here, before mutagen[name]
    // would insert an empty entry.
    ASSERT_TRUE(mutagen.contains(name));
    const MutagenLine& m = mutagen[name];
    TStreamDescription d;
    TAudioTagRecord tags;
    ASSERT_EQ(ReadAudioInfo(kFixtures + name, "", "", mode, &d, &tags, Env::Default()), 0);
    EXPECT_EQ(d.SampleRate, m.sampleRate);
    EXPECT_EQ(d.Duration, m.seconds);
    // -1 is the reader's value when it reports no single bit rate (the Xing tests show it), so
    // kbps is compared only otherwise.
    if (d.BitRate != -1) {
      EXPECT_EQ(d.BitRate, m.kbps);
    }
    EXPECT_EQ(tags.Title, m.title);
    EXPECT_EQ(tags.Artist, m.artist);
    EXPECT_EQ(tags.Album, m.album);
  }
}

}  // namespace
}  // namespace qm
