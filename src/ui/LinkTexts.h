// The texts the window shows of a link record and reads back from the link
// dialog, in UTF-8 (the widgets' encoding): the rules of the main list's
// columns and of the link dialog's fields.
#pragma once

#include <string>

#include "database/LinkModel.h"

namespace qm::ui {

// The "Keywords" column: every keyword but the marker "~", each followed by
// ", " unless it is the last entry of the list. "dont_update" shows like any
// keyword. Stored form.
std::string KeywordsColumnText(const KeyList& keys);

// The link dialog's keyword field: every keyword but "~" and "dont_update",
// joined the same way; `marked` tells whether a marker was present.
std::string KeywordsFieldText(const KeyList& keys, bool* marked);

// The keyword list the link dialog makes of its field: "~" first when
// `dontUpdate`; then, unless the text is empty, the text cut at every ","
// (after a "," appended), each piece with blanks and control characters
// stripped from both ends, empty pieces included. Line breaks of the field
// count as control characters.
KeyList KeywordsOfField(const std::string& text, bool dontUpdate);

}  // namespace qm::ui
