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

// Writes `line` and a line feed on stdout.
void PrintLine(const std::string& line);

// A field of a text line of list: the UTF-8 text with a backslash, a tab, a
// line feed and a carriage return written as \\, \t, \n and \r, so that
// every record stays one line of tab-separated fields.
std::string ListField(std::string_view utf8);

// The first four keywords, separated by ", ".
std::string KeysField(const KeyList& keys, bool utf8Mode);

// {"cat":0,"caption":"","url":"","address":"","desc":"","keys":[]}
nlohmann::ordered_json RecordToJson(const TBaseRecord& link, bool utf8Mode);

}  // namespace qm::cli
