// The process runner on real programs: output, exit status, missing and
// crashing programs, time-out and the death of everything the program started.
#include "platform/Process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/TempFolder.h"

namespace qm {
namespace {

using Outcome = ProcessResult::Outcome;
using test::ReadFile;
using test::TempFolder;

ProcessResult RunArgs(std::vector<std::string> argv, int timeoutMs = 10000) {
  ProcessRequest request;
  request.argv = std::move(argv);
  request.timeoutMs = timeoutMs;
  return ProcessRunner::Default().Run(request);
}

// Whether the process is gone (or a zombie waiting for its parent to reap
// it), allowing the kill a moment to take effect.
bool IsGone(pid_t pid) {
  for (int i = 0; i < 200; ++i) {
    if (::kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

pid_t PidIn(const std::string& file) {
  const std::string text = ReadFile(file);
  return text.empty() ? 0 : static_cast<pid_t>(std::stol(text));
}

TEST(ProcessRunner, CapturesOutputAndExitStatus) {
  const ProcessResult hello = RunArgs({"printf", "%s", "a; rm -rf x $(id) `id` *"});
  EXPECT_TRUE(hello.Succeeded());
  EXPECT_EQ(hello.output, "a; rm -rf x $(id) `id` *");  // never seen by a shell

  const ProcessResult three = RunArgs({"sh", "-c", "echo out; echo err >&2; exit 3"});
  EXPECT_EQ(three.outcome, Outcome::kExited);
  EXPECT_EQ(three.exitCode, 3);
  EXPECT_EQ(three.output, "out\n");  // standard error is not captured
  EXPECT_FALSE(three.Succeeded());
}

TEST(ProcessRunner, MissingAndCrashingPrograms) {
  EXPECT_EQ(RunArgs({"quillmark-no-such-program"}).outcome, Outcome::kNotFound);
  EXPECT_EQ(RunArgs({"/no/such/folder/tool"}).outcome, Outcome::kNotFound);
  EXPECT_EQ(RunArgs({}).outcome, Outcome::kFailed);
  EXPECT_EQ(RunArgs({"sh", "-c", "kill -SEGV $$"}).outcome, Outcome::kCrashed);
  EXPECT_TRUE(ProcessRunner::Default().CanRun("sh"));
  EXPECT_FALSE(ProcessRunner::Default().CanRun("quillmark-no-such-program"));
}

TEST(ProcessRunner, TimeOutKillsTheWholeGroup) {
  TempFolder folder;
  const std::string pidFile = folder / "helper.pid";
  const ProcessResult result =
      RunArgs({"sh", "-c", "sleep 30 & echo $! > '" + pidFile + "'; echo started; wait"}, 300);
  EXPECT_EQ(result.outcome, Outcome::kTimedOut);
  EXPECT_EQ(result.output, "started\n");
  ASSERT_NE(PidIn(pidFile), 0);
  EXPECT_TRUE(IsGone(PidIn(pidFile)));
}

TEST(ProcessRunner, HelpersLeftBehindAreKilledAtTheEnd) {
  TempFolder folder;
  const std::string pidFile = folder / "helper.pid";
  // The helper keeps standard output open: the end of the program still counts.
  const ProcessResult result = RunArgs({"sh", "-c", "sleep 30 & echo $! > '" + pidFile + "'"}, 5000);
  EXPECT_TRUE(result.Succeeded());
  ASSERT_NE(PidIn(pidFile), 0);
  EXPECT_TRUE(IsGone(PidIn(pidFile)));
}

TEST(ProcessRunner, OutputIsBounded) {
  ProcessRequest request;
  request.argv = {"head", "-c", "3000000", "/dev/zero"};
  request.outputLimit = 1000;
  const ProcessResult result = ProcessRunner::Default().Run(request);
  EXPECT_TRUE(result.Succeeded());  // the program was not blocked by a full pipe
  EXPECT_EQ(result.output.size(), 1000u);
  EXPECT_TRUE(result.truncated);
}

TEST(ProcessRunner, ExtraEnvironment) {
  ProcessRequest request;
  request.argv = {"sh", "-c", "printf %s \"$QM_PROCESS_TEST\""};
  request.environment = {"QM_PROCESS_TEST=value"};
  EXPECT_EQ(ProcessRunner::Default().Run(request).output, "value");
}

TEST(FileArgument, NeverLooksLikeAnOption) {
  EXPECT_EQ(FileArgument("-rf"), "./-rf");
  EXPECT_EQ(FileArgument("--help.pdf"), "./--help.pdf");
  EXPECT_EQ(FileArgument("/site/-a.pdf"), "/site/-a.pdf");
  EXPECT_EQ(FileArgument("a-b.pdf"), "a-b.pdf");
  TempFolder folder;
  folder.Write("-n", "text");
  const std::string here = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const ProcessResult result = RunArgs({"cat", FileArgument("-n")});
  std::filesystem::current_path(here);
  EXPECT_EQ(result.output, "text");
}

}  // namespace
}  // namespace qm
