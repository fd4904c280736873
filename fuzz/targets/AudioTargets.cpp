// The audio readers on a file in memory; a file read as audio becomes the
// page that the program indexes in its place.
#include "Fixtures.h"
#include "Targets.h"
#include "database/LinkModel.h"
#include "indexing/PageInfo.h"
#include "indexing/ProgramSettings.h"
#include "readers/AudioResults.h"
#include "readers/AudioTag.h"
#include "readers/ExtractMachine.h"
#include "readers/Mp3.h"
#include "readers/Ogg.h"

namespace qm::fuzz {
namespace {

// Opens `data` as the file `name` in `env`, reads it with `read` and indexes
// the page of what was read.
template <typename Read>
void ReadAudio(std::string_view data, const std::string& name, Read read) {
  MemoryEnv env;
  AddDefaultSettings(env);
  const std::string file = std::string(kSiteFolder) + name;
  env.files[file] = std::string(data);
  TExtractMachine source;
  if (source.Open(env, file) != kAudioOk) return;
  TStreamDescription d;
  TAudioTagRecord tags;
  if (read(source, file, &d, &tags) != kAudioOk) return;
  const std::string page = std::string(kSiteFolder) + "audio.html";
  env.files[page] = AudioPageText(file, d, tags);
  ProgramSettings program;
  program.FileSystem = &env;
  TBaseRecord record;
  ExtractPageInfo(page, file, std::string(kSiteFolder) + "searchdb.js", record, program);
}

}  // namespace

void Mp3Reader(std::string_view data) {
  // Tag modes 1 to 6 are valid; 0 and 7 test the refusal.
  const int mode = TakeSwitches(data) % 8;
  ChooseCodePage(0);
  ReadAudio(data, "track.mp3", [&](TExtractMachine& source, const std::string& file,
                                   TStreamDescription* d, TAudioTagRecord* tags) {
    return ReadMp3Source(source, file, mode, d, tags);
  });
}

void OggReader(std::string_view data) {
  ChooseCodePage(0);
  ReadAudio(data, "track.ogg", [&](TExtractMachine& source, const std::string& file,
                                   TStreamDescription* d, TAudioTagRecord* tags) {
    return ReadOggSource(source, file, 0, d, tags);
  });
}

}  // namespace qm::fuzz
