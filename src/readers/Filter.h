// Text of documents through text-extraction programs (pdftotext, odt2txt,
// docx2txt, catdoc, ...): a table from file extension to the programs that
// print a document's text, built in and extended by "filters.conf" files.
// The text becomes a small text file, with a title element in front, that
// the indexing engine reads like a page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Process.h"

namespace qm {

class Env;

// One way to get a document's text: a program and its arguments, where an
// argument "%f" stands for the document's path. The program prints the text
// as UTF-8 on standard output and exits with 0.
struct FilterCommand {
  std::vector<std::string> argv;
  // For a title of the document's own (pdfinfo): a program that prints
  // "Title:" lines; empty when there is none.
  std::vector<std::string> titleArgv;
};

// Extension (lower case, dot included) to the filter commands tried in order.
class FilterTable {
 public:
  // The built-in table: pdftotext for ".pdf"; odt2txt for OpenDocument;
  // docx2txt for ".docx"; catdoc, then antiword, for ".doc"; xls2csv for
  // ".xls".
  static FilterTable Defaults();

  // Reads the lines of a filters.conf text and puts its entries in front of
  // those already held for the same extension. A line is an extension (with
  // or without its dot, any case) and a command whose words are separated by
  // blanks; "none" as the command removes every entry for the extension;
  // blank lines and lines starting with "#" are passed over. Returns the
  // number of lines that were not understood (they are passed over too).
  int AddConfig(std::string_view text);

  // The commands for `extension` (lower case, dot included), in order.
  const std::vector<FilterCommand>& CommandsFor(std::string_view extension) const;

 private:
  std::vector<std::pair<std::string, std::vector<FilterCommand>>> entries_;
};

// The table for a project: the built-in entries, then the program folder's
// "filters.conf", then the project folder's (each overriding the one
// before). `projectFolder` may be empty. The files are read through `env`.
FilterTable LoadFilterTable(Env& env, const std::string& projectFolder);

// Runs the first installed filter for the source's extension that gives text
// and returns that text in the system code page (bounded in size and time);
// empty when there is no filter, or none gives text.
std::string ExtractFilterText(const std::string& source, const FilterTable& table,
                              ProcessRunner& runner);

// Extracts the text of `source` into the text file `target` (created or
// replaced). Runs of spaces shrink; with `title` set, the text begins with a
// title element: the document's own title where its format has one and a
// filter reports it, else its first line (at most 128 characters, then
// "..."). Returns whether it succeeded; on failure (no filter, no text
// other than blanks, no file written) no file is left at `target`.
// `target` is written through `env`.
bool FilterToText(const std::string& source, const std::string& target, bool title,
                  const FilterTable& table, ProcessRunner& runner, Env& env);

// FilterToText with the built-in table and the program folder's
// filters.conf, running real programs on the real file system.
bool FilterToText(const std::string& source, const std::string& target, bool title);

}  // namespace qm
