// Reading the tags of many local audio files: files per second, and the
// windows each file costs (the readers promise at most two: the first 40,960
// bytes and one window at the end).
//   build/bench/AudioBench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "readers/AudioFormats.h"
#include "readers/AudioTag.h"
#include "readers/ExtractMachine.h"
#include "readers/Mp3.h"
#include "readers/Ogg.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10000;

// 10,000 copies of the sample site's recordings (two MP3 files with both
// tags, one Ogg Vorbis file) in a folder of the temporary folder, made once.
const std::vector<std::string>& Files() {
  static std::vector<std::string> files = [] {
    const fs::path source = fs::path(QUILLMARK_SOURCE_DIR) / "data/sample-site/audio";
    const fs::path originals[] = {source / "shanties/haul-away-joe.mp3",
                                  source / "shanties/south-australia.mp3", source / "sounds/fog-bell.ogg"};
    const char* tmp = std::getenv("TMPDIR");
    const fs::path folder = fs::path(tmp != nullptr ? tmp : "/tmp") / ("audio-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::vector<std::string> made;
    for (int i = 0; i < kFiles; ++i) {
      const fs::path& original = originals[i % 3];
      const fs::path copy = folder / ("track" + std::to_string(i) + original.extension().string());
      fs::copy_file(original, copy, fs::copy_options::overwrite_existing);
      made.push_back(copy.string());
    }
    return made;
  }();
  return files;
}

void RemoveFiles() {
  if (!Files().empty()) fs::remove_all(fs::path(Files().front()).parent_path());
}

// The readers on a source of their own, to count its windows.
void BM_ReadTagsOfLocalFiles(benchmark::State& state) {
  const std::vector<std::string>& files = Files();
  int64_t windows = 0;
  int64_t read = 0;
  for (auto _ : state) {
    for (const std::string& path : files) {
      TExtractMachine source;
      TStreamDescription d;
      TAudioTagRecord tags;
      if (source.Open(Env::Default(), path) != 0) continue;
      const bool ogg = path.ends_with(".ogg");
      const int result = ogg ? ReadOggSource(source, path, 0, &d, &tags)
                             : ReadMp3Source(source, path, kTagModeId3v1First, &d, &tags);
      if (result != 0) state.SkipWithError("a file did not read");
      windows += source.LoadCount();
      ++read;
      benchmark::DoNotOptimize(tags);
    }
  }
  state.counters["files_per_second"] = benchmark::Counter(double(read), benchmark::Counter::kIsRate);
  state.counters["windows_per_file"] = double(windows) / double(read);
}
BENCHMARK(BM_ReadTagsOfLocalFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole page of each file, as the indexing asks for it.
void BM_AudioFileToHtml(benchmark::State& state) {
  const std::vector<std::string>& files = Files();
  for (auto _ : state) {
    for (const std::string& path : files) benchmark::DoNotOptimize(AudioFileToHtml(path));
  }
  state.counters["files_per_second"] =
      benchmark::Counter(double(files.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AudioFileToHtml)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  qm::RemoveFiles();
  benchmark::Shutdown();
  return 0;
}
