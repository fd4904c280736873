// Office documents through an installed converter program: a table from
// file extension to converter classes, each class served by a program
// (LibreOffice headless where it is installed) that turns the document into
// RTF; RtfToHtml makes the XHTML page the indexing engine reads.
#pragma once

#include <string>

#include "platform/Process.h"

namespace qm {

class Env;

// Converts the document at `source` and writes the result to `target`
// (created or replaced): XHTML when `html` is set, else the converter's RTF.
// An ".rtf" document is read and converted directly (only with `html`).
// Tries the classes of the extension in order until one succeeds. Returns
// whether it succeeded; on failure nothing is written. A system without a
// converter program gives false for every type but ".rtf". The files are
// read and written through `env` (the real file system in the short form).
bool ConvertDocument(const std::string& source, const std::string& target, bool html);
bool ConvertDocument(const std::string& source, const std::string& target, bool html,
                     ProcessRunner& runner, Env& env);

// One conversion with the converter class `className` ("Word97", "MSBiff",
// ...). False when the class has no installed program, or its program fails
// on the document and on a copy of it with plain permissions, or gives up at
// its time limit. Conversions are serialised process-wide.
bool RunConverter(const std::string& source, const std::string& className,
                  const std::string& target, bool html, ProcessRunner& runner, Env& env);

// While one of these lives (a folder scan or an update), a conversion also
// converts, in the same run of the converter program, the other documents of
// the source's folder that have the same extension, and keeps their RTF for
// the calls that follow: the program's start-up, which costs seconds, is
// paid once per folder rather than once per document. Whatever is left is
// deleted when the last one ends.
class ConverterBatchScope {
 public:
  ConverterBatchScope();
  ~ConverterBatchScope();
  ConverterBatchScope(const ConverterBatchScope&) = delete;
  ConverterBatchScope& operator=(const ConverterBatchScope&) = delete;
};

}  // namespace qm
