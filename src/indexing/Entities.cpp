/*
 * Maps HTML entity names to code points and appends a code point in a charset group's encoding:
 * UTF-8, a multi-byte encoder, a single-byte 128-entry table, or the system code page.
 */
#include "indexing/Entities.h"

#include <algorithm>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/CodePageTables.h"
#include "platform/Unicode.h"

namespace qm {
namespace {

// The byte of a 128-entry table (bytes 0x80..0xFF) that stands for `cp`.
void AppendFromTable(char32_t cp, const char16_t* table, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
    return;
  }
  // A char16_t table holds no code point above 0xFFFF, so such code points go straight to "?", as
  // does any code point the table lacks.
  if (cp <= 0xFFFF) {
    for (int i = 0; i < 128; ++i) {
      if (table[i] == cp) {
        out.push_back(static_cast<char>(0x80 + i));
        return;
      }
    }
  }
  out.push_back('?');
}

}  // namespace

long LookupEntity(std::string_view name) {
  const EntityName* end = kEntityNames + kEntityNameCount;
  // This is a binary search, so kEntityNames must stay sorted by Name in byte order; a name that
  // is not found gives -1.
  const EntityName* it = std::lower_bound(
      kEntityNames, end, name,
      [](const EntityName& e, std::string_view n) { return std::string_view(e.Name) < n; });
  if (it == end || std::string_view(it->Name) != name) return -1;
  return static_cast<long>(it->Code);
}

long LookupEntityCharacter(std::string_view name) {
  if (name == "nbsp") return 0x00A0;
  if (name == "mdash") return 0x2014;
  if (name == "ndash") return 0x2013;
  if (name == "apos") return '\'';
  return LookupEntity(name);
}

void AppendCharacter(char32_t cp, int group, std::string& out) {
  if (group == kCharsetUtf8) {
    out += CodePointToUTF8(cp);
    return;
  }
  if (group >= kFirstMultiByteGroup && group <= kLastMultiByteGroup) {
    out += CodePointToMultiByte(cp, group);
    return;
  }
  if (group >= kFirstTableGroup && group <= kCharsetCount) {
    AppendFromTable(cp, kCodePageTables[group - kFirstTableGroup], out);
    return;
  }
  // Groups outside the ranges above stand for the system code page. On a UTF-8 system, Latin-1
  // still gets single bytes from the Windows-1252 table.
  if (SystemCodePageIsUTF8()) {
    if (group == kCharsetLatin1) {
      AppendFromTable(cp, kCodePageTables[kCharsetWindows1252 - kFirstTableGroup], out);
    } else {
      out += CodePointToUTF8(cp);
    }
    return;
  }
  AppendFromTable(cp, SystemTable(), out);
}

}  // namespace qm
