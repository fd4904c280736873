/*
 * Narrows the view from both ends past bytes up to 0x20; empty or all-blank input gives an empty
 * view.
 */
#include "indexing/TextPieces.h"

namespace qm {

std::string_view TrimBlanks(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
  return text.substr(begin, end - begin);
}

}  // namespace qm
