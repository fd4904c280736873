// Small byte-text helpers of the page extraction and the rating.
#pragma once

#include <string>
#include <string_view>

#include "database/ByteScan.h"  // ReplaceAll

namespace qm {

// The text without its leading and trailing bytes of 0x20 and below.
std::string_view TrimBlanks(std::string_view text);

}  // namespace qm
