// Texts packed for the search page: deflate-compressed (raw deflate, no
// zlib header) and written in base 64, so that a script file carries them as
// one plain string literal that the page unpacks itself (qmkft.js inflates
// it without any browser support for compression).
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct z_stream_s;

namespace qm {

// The deflate level of AppendPackedText. Level 3 keeps most of the gain of
// the default level at about a third of its time: the index of a large site
// packs hundreds of megabytes per save.
constexpr int kPackedTextLevel = 3;

// Appends `text` compressed with raw deflate and encoded in standard base 64
// ("A-Za-z0-9+/", padded with '=') to `out`. False only when the compressor
// failed (out of memory); `out` is then unchanged.
bool AppendPackedText(std::string& out, std::string_view text);

// A raw deflate compressor for many small texts in turn: its tables are made
// once rather than for every text, which costs more than packing a text of a
// few kilobytes.
class TextPacker {
 public:
  // `level`: 1 fastest to 9 smallest.
  explicit TextPacker(int level);
  ~TextPacker();
  TextPacker(TextPacker&&) noexcept;
  TextPacker& operator=(TextPacker&&) noexcept;

  // `text` compressed with raw deflate into *packed. False only when the
  // compressor failed.
  bool Pack(std::string_view text, std::string* packed);

 private:
  int level_;
  std::unique_ptr<z_stream_s> stream_;  // made at the first text
};

// AppendPackedText through `packer` (made with kPackedTextLevel), which is
// made ready once for many texts; the output is the same.
bool AppendPackedText(std::string& out, std::string_view text, TextPacker& packer);

// The text of raw deflate data into *text. False when `packed` is not
// complete raw deflate data (*text then holds what could be read).
bool InflateText(std::string_view packed, std::string* text);

}  // namespace qm
