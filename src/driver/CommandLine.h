// The program's command-line modes, free of any window: what the window does
// around them (the progress window, the main list, the add-folder command
// with its dialog) comes in as the hooks of the command frames.
//
//   database                  open it
//   database update           open, re-index every local link, save
//   database addsite          open, run the add-folder command, save
//   database addsite folder category recurse known
//                             open, scan the folder without a dialog, run the
//                             add-folder command, save
//
// The second argument is compared in lower case. Any other combination only
// opens the database.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/CommandFrames.h"

namespace qm {

struct Project;

enum class CommandLineMode { None, Open, Update, AddSite, ScanAndAddSite };

// Which mode the arguments (the program name left out) ask for.
CommandLineMode CommandLineModeOf(const std::vector<std::string>& args);

// The scan arguments of the six-argument form: the folder part of the third
// argument (up to and including its last separator), the category, recurse
// when the fifth argument is exactly "y", known files when the sixth is;
// nullopt when the category is not a whole decimal number that fits 32 bits.
std::optional<ScanArguments> ParseScanArguments(const std::vector<std::string>& args);

// Runs the mode the arguments ask for, then reloads the indexing settings of
// the folder of DatabaseFile. The six-argument form with a category that is
// not a whole number reports "Category number is not a whole number: <arg>"
// as an error and neither scans nor saves.
CommandLineMode RunCommandLine(Project& project, const std::vector<std::string>& args,
                               const WindowHooks& hooks);

}  // namespace qm
