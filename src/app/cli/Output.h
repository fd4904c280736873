// How the command line prints database records: as text lines or as JSON,
// with every text converted to UTF-8 (the text forms' DatabaseTextToUTF8 and
// DisplayAddress).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "database/LinkModel.h"
#include "database/TextForms.h"

namespace qm::cli {

// {"cat":0,"caption":"","url":"","address":"","desc":"","keys":[]}
nlohmann::ordered_json RecordToJson(const TBaseRecord& link, bool utf8Mode);

}  // namespace qm::cli
