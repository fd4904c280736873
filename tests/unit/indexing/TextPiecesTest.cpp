#include "indexing/TextPieces.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

TEST(TextPieces, TrimAndReplace) {
  EXPECT_EQ(TrimBlanks(" \t\x01 a b \r\n"), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
  std::string text = "a--b----c";
  ReplaceAll(text, "--", "-");
  EXPECT_EQ(text, "a-b--c");
  ReplaceAll(text, "x", "y");
  EXPECT_EQ(text, "a-b--c");
}

}  // namespace
}  // namespace qm
