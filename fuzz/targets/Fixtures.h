// What the targets share: the default settings files, read once from the
// source tree's data folder, and the code page switch of the first byte.
#pragma once

#include <string>
#include <string_view>

#include "MemoryEnv.h"

namespace qm::fuzz {

// The folder in the MemoryEnv that holds the site, its database file and its
// settings files (ending with a separator).
inline constexpr const char* kSiteFolder = "/site/";

// Puts the program's default set.xml, tags.xml and words.xml in the site
// folder of `env`.
void AddDefaultSettings(MemoryEnv& env);

// Gives the key `key` of the set.xml text `set` the value `value`.
void SetSettingValue(std::string& set, std::string_view key, std::string_view value);

// Chooses the code page from bit 0 of `switches`: utf-8 or windows-1252.
void ChooseCodePage(unsigned char switches);

// Splits the first byte off `data` (0 for an empty input).
unsigned char TakeSwitches(std::string_view& data);

}  // namespace qm::fuzz
