// Packed texts: a packer made ready once and used for many texts gives each
// text the very bytes a packing of its own gives, so that an index written
// either way is the same file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/PackedText.h"

namespace qm {
namespace {

TEST(PackedText, OnePackerForManyTextsWritesWhatEachTextAloneWrites) {
  std::string repetitive;
  for (int i = 0; i < 5000; ++i) repetitive += "word" + std::to_string(i % 97) + ' ';
  std::string bytes;
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>((i * 7919) % 256);  // past the 32 KB window
  const std::vector<std::string> texts = {repetitive, "", "[\"short\",\"caf\xC3\xA9\"]", bytes, repetitive.substr(0, 100)};
  TextPacker packer(kPackedTextLevel);
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string alone = "prefix:";
    ASSERT_TRUE(AppendPackedText(alone, texts[i]));
    std::string shared = "prefix:";
    ASSERT_TRUE(AppendPackedText(shared, texts[i], packer));
    EXPECT_EQ(shared, alone) << "text " << i;
  }
}

}  // namespace
}  // namespace qm
