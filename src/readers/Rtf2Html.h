// RTF to a small XHTML page for the indexing engine: paragraphs, simple
// bullet and numbered lists, line breaks, table rows and cells, a few
// typographic symbols and the document title. Fonts, colours, styles,
// pictures, fields, headers and footers are dropped.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Converts RTF text into an XHTML 1.0 Transitional document in one
// left-to-right pass over the bytes. Never fails: text that is not RTF is
// converted as if it were, unbalanced braces only shift the nesting count.
//
// Characters: an escaped byte (\'hh) stands for a character of the code page
// that \ansicpg names, and a Unicode escape (\uN, followed by the \uc
// fallback characters, which are skipped) for the character N; both are
// written in the system code page ("?" for a character it lacks). Without a
// known \ansicpg an escaped byte, like any byte above 127, is copied as it is.
// The output declares no character set.
std::string RtfToHtml(std::string_view rtf);

}  // namespace qm
