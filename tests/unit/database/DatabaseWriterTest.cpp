/*
 * Checks the text block that WriteCategories and WriteLinks write for a search page: its exact
 * lines, the UTF-8 marker chosen through BlockIsUTF8, how AppendEscaped escapes each text, and
 * that ReadCategories and ReadLinks get back what was written. The Block helper joins the two
 * writers in file order, categories first, and most tests compare against its result or read it
 * back. The last test checks that TCat::WriteTo and TBase::WriteTo stream the same bytes to a
 * file, and that a write limit in a FaultyEnv makes the links write report failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/ByteScan.h"
#include "database/DatabaseFile.h"
#include "database/DatabaseFormat.h"
#include "database/LinkModel.h"
#include "platform/Env.h"
#include "support/FaultyEnv.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

// Categories come first because WriteCategories also writes the header lines (format line,
// optional UTF-8 marker, begin marker), as the expected texts and the marker test below show; the
// links arrays follow.
std::string Block(const TCat& cat, const TBase& base) { return WriteCategories(cat) + WriteLinks(base); }

TEST(DatabaseWriter, WritesTheBlockLineByLine) {
  TCat cat;
  cat.Add("Docs");
  TBase base;
  TBaseRecord link;
  link.Caption = "Start";
  link.URL = "index.html";
  link.Desc = "Welcome";
  link.Keys = {"home", "start"};
  base.Add(link);
  // The same record is changed after Add, yet the expected block keeps the first entry as it was
  // added; the second link takes category -5, which leads its ln entry, while the first shows the
  // default 0.
  link.Cat = -5;
  link.Caption = "Two";
  link.URL = "b.html";
  // An empty description and an empty key list still take one element each, '' in ds and '^^' in
  // kw, so ln, ds and kw keep one element per link in the same order.
  link.Desc = "";
  link.Keys = {};
  base.Add(link);
  // Each line ends in CR LF and each text sits in single quotes; a link's ln entry is
  // category^caption^URL, and its kw entry wraps the keys in separators, so home and start give
  // '^home^start^'.
  EXPECT_EQ(Block(cat, base),
            "//v2format\r\n//DatabaseBegin\r\nvar cg=new Array(\r\n'Docs'\r\n);\r\n"
            "var ln=new Array(\r\n'0^Start^index.html',\r\n'-5^Two^b.html'\r\n);\r\n"
            "var ds=new Array(\r\n'Welcome',\r\n''\r\n);\r\n"
            "var kw=new Array(\r\n'^home^start^',\r\n'^^'\r\n);\r\n");
}

// A block whose every text is valid UTF-8 is marked, so that a search page
// reads it as UTF-8 and never as a code page.
TEST(DatabaseWriter, MarksABlockOfValidUTF8) {
  TCat cat;
  cat.Add("Cr\xC3\xA8me");
  TBase base;
  TBaseRecord link;
  link.Caption = "\xE6\x97\xA5\xE6\x9C\xAC";
  link.Keys = {"caf\xC3\xA9"};
  base.Add(link);
  EXPECT_TRUE(BlockIsUTF8(cat, base));
  // With the flag set, the marker line sits between the format line and the begin marker; rfind at
  // position 0 tests that the block starts with exactly these three lines, and without the flag no
  // marker appears anywhere.
  EXPECT_EQ(WriteCategories(cat, true).rfind("//v2format\r\n//utf-8\r\n//DatabaseBegin\r\n", 0), 0u);
  EXPECT_EQ(WriteCategories(cat, false).find("//utf-8"), std::string::npos);
  // Each spoiler breaks a different field of the valid record (caption, URL, description, keys)
  // with bytes that are not valid UTF-8, so a fault in any one field must clear the mark; the
  // unary plus turns each captureless lambda into a function pointer, giving the braced list one
  // element type.
  for (auto spoil : {+[](TBaseRecord& r) { r.Caption += "\xE9"; }, +[](TBaseRecord& r) { r.URL = "\xFF"; },
                     +[](TBaseRecord& r) { r.Desc = "\xC3"; }, +[](TBaseRecord& r) { r.Keys = {"\x80"}; }}) {
    TBase spoilt;
    TBaseRecord bad = link;
    spoil(bad);
    spoilt.Add(bad);
    EXPECT_FALSE(BlockIsUTF8(cat, spoilt));
  }
  // A category alone can spoil the block: the links here are still valid, but the category name is
  // not valid UTF-8.
  TCat latin1;
  latin1.Add("Cr\xE8me");
  EXPECT_FALSE(BlockIsUTF8(latin1, base));
}

TEST(DatabaseWriter, WritesEmptyListsAsOneEmptyElement) {
  // With no categories and no links, every array still holds one element: '' for cg, ln and ds,
  // and '^^' for kw, the form of an empty key list.
  EXPECT_EQ(Block(TCat{}, TBase{}),
            "//v2format\r\n//DatabaseBegin\r\nvar cg=new Array(\r\n''\r\n);\r\n"
            "var ln=new Array(\r\n''\r\n);\r\nvar ds=new Array(\r\n''\r\n);\r\n"
            "var kw=new Array(\r\n'^^'\r\n);\r\n");
}

TEST(DatabaseWriter, EscapesQuotesAndBackslashesAndKeepsLineBreaksOut) {
  const struct {
    std::string text;
    bool separatorFree;
    std::string written;
  } cases[] = {
      {"it's", false, "it\\'s"},
      {"a\\b", false, "a\\\\b"},
      {"\\'", false, "\\\\\\'"},
      {"a\r\nb", false, "a b"},        // CR LF: one blank, as the reader makes of it
      {"a\rb", false, "a b"},
      {"a\nb", false, "a b"},
      {"a\r\n\r\nb", false, "a  b"},
      {"a\n\rb", false, "a  b"},
      {"end\r\n", false, "end "},
      {"a^b", true, "a b"},             // no escape for the separator
      {"a^b", false, "a^b"},
      {"\"x\" + y", false, "\"x\" + y"},
      {"a */ b", false, "a *\\/ b"},    // cannot end a comment around the block
      {"a/b * /c **/", false, "a/b * /c **\\/"},
      {std::string("n\0l \xC3\xA9\xFF", 7), false, std::string("n\0l \xC3\xA9\xFF", 7)},
      // Nothing in a text may pass for an array opening or the end marker.
      {"var ds=new Array('x')", false, "var ds=new Array\\(\\'x\\')"},
      {"ARRAY( array(", true, "ARRAY\\( array\\("},
      {"f(x) Arra(y", false, "f(x) Arra(y"},
      {"a //DatabaseEnd b", false, "a /\\/DatabaseEnd b"},
      {"//databaseEND", false, "/\\/databaseEND"},
      {"http://host/ //DatabaseEn", false, "http://host/ //DatabaseEn"},
  };
  // Each case starts from an empty output, and the input is printed on a failure to tell the cases
  // apart.
  for (const auto& c : cases) {
    std::string out;
    AppendEscaped(out, c.text, c.separatorFree);
    EXPECT_EQ(out, c.written) << c.text;
  }
}

TEST(DatabaseWriter, KeepsTheSeparatorOutOfCaptionsAndKeywordsOnly) {
  TCat cat;
  cat.Add("a^b");
  TBase base;
  TBaseRecord link;
  link.Caption = "x^y";
  link.URL = "u^v";
  link.Desc = "d^e";
  link.Keys = {"k^l", "^"};
  base.Add(link);
  // Only captions and keys have the caret replaced by a blank; category names, URLs and
  // descriptions keep it, and a key that is a lone caret becomes one blank, giving '^k l^ ^'.
  const std::string block = Block(cat, base);
  EXPECT_NE(block.find("'a^b'"), std::string::npos);
  EXPECT_NE(block.find("'0^x y^u^v'"), std::string::npos);
  EXPECT_NE(block.find("'d^e'"), std::string::npos);
  EXPECT_NE(block.find("'^k l^ ^'"), std::string::npos);
}

TEST(DatabaseWriter, AnEmptyCategoryNameDoesNotEndTheList) {
  // Put may store an empty name; written as an empty element it would end
  // the list for the reader and lose the categories after it.
  TCat cat;
  cat.Add("first");
  cat.Add("placeholder");
  cat.Add("third");
  cat.Put(1, "");
  const std::string block = Block(cat, TBase{});
  TCat read;
  ReadCategories(block, read);
  // The empty name comes back as one blank, so three categories are read and the third stays at
  // index 2.
  EXPECT_EQ(read.Items(), (std::vector<std::string>{"first", " ", "third"}));
}

TEST(DatabaseWriter, ReadsBackEveryByteAsWritten) {
  // All bytes but those the format cannot carry.
  std::string all;
  // Every byte value except CR, LF and the caret, which the writer turns into blanks in some
  // fields, so a text built from them must read back unchanged.
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n' && b != '^') all.push_back(static_cast<char>(b));
  }
  TCat cat;
  cat.Add(all);
  TBase base;
  for (int cat = -2; cat < 3; ++cat) {
    TBaseRecord link;
    // Categories from -2000006 to 2000006 in steps of 1000003, so negative and many-digit numbers
    // pass through the ln entry.
    link.Cat = cat * 1000003;
    link.Caption = all;
    link.URL = "%2F" + all;
    link.Desc = all + "^*/";
    // Keys that are a lone plus, quote or backslash put escapes right at the edges of a key.
    link.Keys = {all, "+", "'", "\\"};
    base.Add(link);
  }
  const std::string block = Block(cat, base);
  TCat catRead;
  TBase baseRead;
  ReadCategories(block, catRead);
  ReadLinks(block, baseRead, nullptr);
  EXPECT_EQ(catRead.Items(), cat.Items());
  EXPECT_EQ(baseRead.Items(), base.Items());
}

TEST(DatabaseWriter, TextsThatLookLikeTheBlockReadBackAsWritten) {
  TCat cat;
  cat.Add("var ln=new Array(");
  TBase base;
  TBaseRecord link;
  link.Caption = "var cg=new Array(";
  link.URL = "VAR LN=NEW ARRAY(";
  link.Desc = "var ds=new Array('x') //DatabaseEnd";
  link.Keys = {"var kw=new array(", "//databaseEND"};
  base.Add(link);
  // A second, plain link shows that the lookalikes in the first did not end any array early.
  base.Add(TBaseRecord{1, "second", "b.html", "d", {"k"}});
  const std::string block = Block(cat, base);
  TCat catRead;
  TBase baseRead;
  ReadCategories(block, catRead);
  ReadLinks(block, baseRead, nullptr);
  EXPECT_EQ(catRead.Items(), cat.Items());
  EXPECT_EQ(baseRead.Items(), base.Items());
  // Besides reading back, the block passes CheckDatabaseBlock, and FindText finds no end marker in
  // it, since every lookalike was escaped.
  EXPECT_FALSE(CheckDatabaseBlock(block).damaged) << CheckDatabaseBlock(block).what;
  size_t at = 0;
  EXPECT_FALSE(FindText(block, kEndMarker, at));
}

TEST(DatabaseWriter, WriteToWritesTheSameBytesInPiecesAndReportsFailures) {
  test::TempFolder temp;
  TCat cat;
  cat.Add("c");
  TBase base;
  // Several megabytes, so that the text goes to the file in several pieces.
  for (int i = 0; i < 30000; ++i) {
    base.Add(TBaseRecord{i % 7, "caption " + std::to_string(i), "u%20" + std::to_string(i) + ".html",
                         std::string(100, 'd'), {"k1", "k2", "k3"}});
  }
  auto file = Env::Default().NewWritableFile(temp / "out");
  ASSERT_TRUE(file);
  EXPECT_TRUE(cat.WriteTo(*file));
  EXPECT_TRUE(base.WriteTo(*file));
  ASSERT_TRUE(file->Close());
  const std::string written = test::ReadFile(temp / "out");
  // More than 3 MiB (3 << 20 bytes) were written, and the bytes equal what the string writers
  // produce.
  EXPECT_GT(written.size(), 3u << 20);
  EXPECT_EQ(written, Block(cat, base));

  // A FaultyEnv allowing 2 MiB (2 << 20 bytes): the small category block fits, but the links pass
  // the limit, and their WriteTo reports false.
  test::FaultyEnv full;
  full.writeLimit = 2 << 20;
  file = full.NewWritableFile(temp / "full");
  ASSERT_TRUE(file);
  EXPECT_TRUE(cat.WriteTo(*file));
  EXPECT_FALSE(base.WriteTo(*file));
}

}  // namespace
}  // namespace qm
