// The text table: what is stored is found again, byte for byte, across the
// growth of its slots and its arena, and texts that differ only in length,
// in a byte past the first ones, or by being empty stay apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/TextTable.h"

namespace qm {
namespace {

std::vector<int32_t> Numbers(std::span<const int32_t> span) { return {span.begin(), span.end()}; }

TEST(TextTableTest, FindsEveryTextStoredAcrossGrowth) {
  TextTable table;
  constexpr int kCount = 50000;  // many times the first slot count
  for (int i = 0; i < kCount; ++i) {
    const std::string text = "word" + std::to_string(i);
    ASSERT_FALSE(table.Find(text).has_value()) << text;
    std::vector<int32_t> numbers(static_cast<size_t>(i % 4), i);  // none to three numbers
    EXPECT_EQ(Numbers(table.Insert(text, numbers)), numbers);
  }
  EXPECT_EQ(table.Size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) {
    const auto found = table.Find("word" + std::to_string(i));
    ASSERT_TRUE(found.has_value()) << i;
    EXPECT_EQ(Numbers(*found), std::vector<int32_t>(static_cast<size_t>(i % 4), i)) << i;
  }
  EXPECT_FALSE(table.Find("word" + std::to_string(kCount)).has_value());
}

TEST(TextTableTest, KeepsApartTextsThatShareBytes) {
  TextTable table;
  const std::vector<std::string> texts = {"", "a", "ab", "abc", "abcd", "abce", "abcde", std::string("a\0b", 3),
                                          std::string(40, 'x'), std::string(41, 'x'), "caf\xc3\xa9"};
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto number = static_cast<int32_t>(i);
    table.Insert(texts[i], std::span<const int32_t>(&number, 1));
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto found = table.Find(texts[i]);
    ASSERT_TRUE(found.has_value()) << i;
    EXPECT_EQ(Numbers(*found), std::vector<int32_t>{static_cast<int32_t>(i)}) << i;
  }
  EXPECT_FALSE(table.Find("abcf").has_value());
  EXPECT_FALSE(table.Find(std::string(39, 'x')).has_value());
}

}  // namespace
}  // namespace qm
