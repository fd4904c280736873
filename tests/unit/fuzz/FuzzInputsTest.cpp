// Every input kept for a fuzz target runs through it again: the seeds, and
// the inputs that once made a target fail (fuzz/regressions/<target>/). A
// fault shows as a crash, a sanitizer report in a sanitizer build, or an
// abort of a target's own check.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Targets.h"
#include "platform/CodePage.h"
#include "platform/Env.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const std::string& target) {
  std::vector<fs::path> inputs;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path folder = fs::path(QUILLMARK_SOURCE_DIR) / "fuzz" / kind / target;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

TEST(FuzzInputs, EveryKeptInputRunsThroughItsTarget) {
  for (const fuzz::Target& target : fuzz::AllTargets()) {
    const std::vector<fs::path> inputs = InputsOf(target.name);
    EXPECT_FALSE(inputs.empty()) << target.name << " has no seed inputs";
    for (const fs::path& input : inputs) {
      SCOPED_TRACE(input.string());
      std::string data;
      ASSERT_TRUE(Env::Default().ReadFile(input.string(), &data));
      target.run(data);
    }
  }
  SetSystemCodePage("utf-8");  // the targets choose code pages
}

}  // namespace
}  // namespace qm
