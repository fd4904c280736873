/*
 * Packs text as raw deflate output in base 64 and unpacks raw deflate data. AppendPackedText runs
 * a TextPacker, whose z_stream is made by deflateInit2 at its first Pack and reset for each later
 * one, then base-64-encodes the result onto `out`. InflateText undoes only the deflate step, in 16
 * KB chunks. Window bits of -15 select raw deflate on both sides, with no zlib header or checksum.
 */
#include "database/PackedText.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace qm {
namespace {

void AppendBase64(std::string& out, std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  out.reserve(out.size() + (size + 2) / 3 * 4);
  size_t i = 0;
  // Each three bytes become four six-bit digits. For bytes 0x4D 0x61 0x6E, v is 0x4D616E and the
  // digit indexes are 19, 22, 5, 46.
  for (; i + 3 <= size; i += 3) {
    const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  // One leftover byte gives two digits and "==". Two leftover bytes give three digits and "=".
  if (i == size) return;
  const bool two = i + 2 == size;
  const uint32_t v = (uint32_t{bytes[i]} << 16) | (two ? uint32_t{bytes[i + 1]} << 8 : 0);
  out += kDigits[v >> 18];
  out += kDigits[(v >> 12) & 63];
  out += two ? kDigits[(v >> 6) & 63] : '=';
  out += '=';
}

}  // namespace

bool AppendPackedText(std::string& out, std::string_view text) {
  TextPacker packer(kPackedTextLevel);
  return AppendPackedText(out, text, packer);
}

bool AppendPackedText(std::string& out, std::string_view text, TextPacker& packer) {
  std::string packed;
  // Packing goes into a separate string first, so `out` is untouched on failure.
  if (!packer.Pack(text, &packed)) return false;
  AppendBase64(out, packed);
  return true;
}

TextPacker::TextPacker(int level) : level_(level) {}
TextPacker::~TextPacker() {
  if (stream_) deflateEnd(stream_.get());
}
TextPacker::TextPacker(TextPacker&&) noexcept = default;
// Ends this object's own stream before taking the other's, so its zlib state is not left
// allocated.
TextPacker& TextPacker::operator=(TextPacker&& other) noexcept {
  if (this != &other) {
    if (stream_) deflateEnd(stream_.get());
    level_ = other.level_;
    stream_ = std::move(other.stream_);
  }
  return *this;
}

bool TextPacker::Pack(std::string_view text, std::string* packed) {
  // If deflateInit2 fails, stream_ stays null and the next Pack tries again.
  if (!stream_) {
    auto stream = std::make_unique<z_stream>();
    if (deflateInit2(stream.get(), level_, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    stream_ = std::move(stream);
  } else if (deflateReset(stream_.get()) != Z_OK) {
    return false;
  }
  z_stream& stream = *stream_;
  // deflateBound is the worst-case size, so one Z_FINISH call can complete. deflateReset zeroes
  // total_out, so the final resize counts this text only.
  packed->resize(deflateBound(&stream, static_cast<uLong>(text.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed->data());
  stream.avail_out = static_cast<uInt>(packed->size());
  const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
  packed->resize(stream.total_out);
  return done;
}

bool InflateText(std::string_view packed, std::string* text) {
  text->clear();
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  char buffer[16384];
  int status = Z_OK;
  // Z_OK means more output may follow. Any other status ends the loop: Z_STREAM_END at the data's
  // end, or an error such as input running out first.
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    text->append(buffer, sizeof buffer - stream.avail_out);
  }
  inflateEnd(&stream);
  // Bytes left over after the end of the deflate stream also count as failure.
  return status == Z_STREAM_END && stream.avail_in == 0;
}

}  // namespace qm
