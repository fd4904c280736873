// A ProcessRunner for tests: each program is a function of the request that
// gives the result (output, exit status, time-out, crash); a program without
// a function is not installed. Every request is recorded.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Process.h"

namespace qm::test {

class ScriptedProcessRunner : public ProcessRunner {
 public:
  using Program = std::function<ProcessResult(const ProcessRequest&)>;

  void Install(const std::string& name, Program program) { programs_[name] = std::move(program); }

  ProcessResult Run(const ProcessRequest& request) override {
    calls_.push_back(request.argv);
    auto it = request.argv.empty() ? programs_.end() : programs_.find(request.argv[0]);
    if (it == programs_.end()) {
      ProcessResult missing;
      missing.outcome = ProcessResult::Outcome::kNotFound;
      return missing;
    }
    return it->second(request);
  }

  bool CanRun(const std::string& program) override { return programs_.count(program) > 0; }

  const std::vector<std::vector<std::string>>& calls() const { return calls_; }

  // Results for the programs' functions.
  static ProcessResult Printed(std::string output, int exitCode = 0) {
    ProcessResult result;
    result.outcome = ProcessResult::Outcome::kExited;
    result.exitCode = exitCode;
    result.output = std::move(output);
    return result;
  }
  static ProcessResult Ended(ProcessResult::Outcome outcome) {
    ProcessResult result;
    result.outcome = outcome;
    return result;
  }

 private:
  std::map<std::string, Program> programs_;
  std::vector<std::vector<std::string>> calls_;
};

}  // namespace qm::test
