// The forms a text takes: stored (the database encoding: UTF-8 in UTF-8 mode,
// else the system code page, bytes kept as read) and displayed (the system code
// page), and the UTF-8 that the front ends show and take (window widgets,
// messages, the command line's output). `utf8Mode` is the project's UTF-8 mode.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Puts a text of the named charset (empty: the system code page) into the
// database encoding. In UTF-8 mode the result is always valid UTF-8: a text
// read as UTF-8 keeps its well-formed sequences and every other byte becomes
// its windows-1252 character; multi-byte sets the alias table lacks (shift_jis,
// euc-kr, ...) are decoded with ICU (platform/Unicode.h DecoderIndex).
std::string ToStoredText(std::string_view text, std::string_view charset, bool utf8Mode);

// Puts a file name or path (in the system code page) into the database
// encoding: ToStoredText with no charset, except that with the UTF-8 code page
// the bytes are kept as they are, also when they are not valid UTF-8, so that
// the address made of them still names the file.
std::string PathToStoredText(std::string_view path, bool utf8Mode);

// Takes a stored text back to the system code page. With the UTF-8 code page
// the text is kept as it is.
std::string ToDisplayText(std::string_view text, bool utf8Mode);

// Lower-cases a stored text: as Unicode in UTF-8 mode, and also when the system
// code page is UTF-8 (the database is then UTF-8 in all but name); byte-wise by
// the system code page otherwise.
std::string LowerText(std::string_view text, bool utf8Mode);

// A stored text as UTF-8 for the user: a UTF-8 database (or one in the UTF-8
// code page) has each byte that is not valid UTF-8 shown as U+FFFD; a
// database in a single-byte code page is decoded through its table.
std::string DatabaseTextToUTF8(std::string_view text, bool utf8Mode);

// A stored, percent-encoded link address as the user sees it (decoded), as
// UTF-8.
std::string DisplayAddress(std::string_view url, bool utf8Mode);

// A display text (system code page) as UTF-8, for a message.
std::string DisplayTextToUTF8(std::string_view text);

// What the user typed (UTF-8) in the database encoding: unchanged for a UTF-8
// database or the UTF-8 code page, else in the system code page, where a
// character it lacks becomes "?". The inverse of DatabaseTextToUTF8 for valid
// text.
std::string UTF8ToStoredText(std::string_view text, bool utf8Mode);

}  // namespace qm
