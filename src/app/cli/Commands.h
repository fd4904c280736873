// The subcommands of quillmark-cli. Each command file registers its
// subcommand and options with CLI11 and returns how to run it; the run
// function returns the process exit status: 0 success, 1 the operation failed
// (its message is on stderr).
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "app/cli/CliInteraction.h"
#include "driver/Project.h"

namespace qm::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// What every command works with.
struct Context {
  Project project;
  CliInteraction ui;
  bool quiet = false;
};

struct Command {
  CLI::App* subcommand = nullptr;
  std::function<int(Context&)> run;
};

Command RegisterList(CLI::App& app);
Command RegisterExtract(CLI::App& app);
Command RegisterNew(CLI::App& app);
Command RegisterAdd(CLI::App& app);
Command RegisterUpdate(CLI::App& app);
Command RegisterTemplates(CLI::App& app);
Command RegisterRemove(CLI::App& app);
Command RegisterCategory(CLI::App& app);

// Checks the first word that is not a global option: a name that is no
// subcommand of `app` is reported with the closest subcommand ("did you
// mean") and gives false. No word at all is left to CLI11.
bool CheckCommandName(const CLI::App& app, int argc, char** argv);

// The --repair flag of the commands that save.
void AddRepairFlag(CLI::App& sub, bool& repair);

// Reads a category number (a whole number from 0 on) into `number`; prints
// what is wrong and returns false otherwise.
bool ParseCategoryNumber(const std::string& text, int& number);

// Prints one line "quillmark-cli: <text>" on stderr.
void PrintError(const std::string& text);

// "1 link", "2 links": a count and `noun` (singular) in the number the count asks for.
std::string CountOf(int count, const std::string& noun);

// Checks that `path` is a readable search database file, reading it through
// `env`; prints what is wrong and returns false otherwise.
bool CheckDatabaseFile(Env& env, const std::string& path);

}  // namespace qm::cli
