// The one entry that turns a file into a filled link record, choosing by the
// file's extension how it becomes a page the extraction can read:
//   audio (.mp3 .ogg): a temporary page made from its tags;
//   pages (.html .htm .shtml .phtml .php .php3 .php4 .php5 .asp .jsp .txt
//     .m3u): the file itself;
//   office documents (.doc .docx .docm .xls .wri .wpd .pwd .pwi .wk1 .wk3
//     .wk4 .xlw .mcw .wps .wpt .rtf .odt .ods): a text filter's text,
//     else a temporary page from the converters;
//   anything else (.pdf among them): a text filter's text, else the file
//     read as text.
// Text filters are the programs of the filter table (built in, and the
// filters.conf of the program folder and of the database's folder).
// A route that yields no keyword falls back to the next; the file read as
// text is the last resort for every type but pages and office documents.
#pragma once

#include <string>

#include "database/LinkModel.h"
#include "database/WordStore.h"
#include "indexing/PageInfo.h"
#include "indexing/ProgramSettings.h"

namespace qm {

class Interaction;

// Fills `record` for `file` (a full path); the address is that of `file`
// itself, relative to `databaseFile`, never that of a temporary page. Reports
// nothing: an unreadable file gives empty fields. `settings` are the
// program-wide switches, reloaded from the project's settings files as
// indexing goes; `ui` (may be null) shows the busy cursor. Temporary files
// are deleted before it returns.
// `notes` (may be null) receives what the extraction of the last page read
// noticed (PageInfo.h). `fullText` (may be null) receives the words of the
// page the file became (ExtractPageInfo); it is left empty when no route gave
// a page.
void ExtractFileInfo(const std::string& file, const std::string& databaseFile,
                     TBaseRecord& record, ProgramSettings& settings, Interaction* ui = nullptr,
                     PageNotes* notes = nullptr, PageWords* fullText = nullptr);

}  // namespace qm
