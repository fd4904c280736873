// Texts packed for the search page: deflate-compressed (raw deflate, no
// zlib header) and written in base 64, so that a script file carries them as
// one plain string literal that the page unpacks itself (qmkft.js inflates
// it without any browser support for compression).
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Appends `text` compressed with raw deflate and encoded in standard base 64
// ("A-Za-z0-9+/", padded with '=') to `out`. False only when the compressor
// failed (out of memory); `out` is then unchanged.
bool AppendPackedText(std::string& out, std::string_view text);

}  // namespace qm
