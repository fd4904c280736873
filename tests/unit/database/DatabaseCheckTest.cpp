// The damage check of the reader: sound files of every kind the program
// writes or reads are not damaged; each kind of damage is found, with the
// line where it was seen.
#include <gtest/gtest.h>

#include <string>

#include "database/DatabaseFormat.h"
#include "database/LinkModel.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

using test::ReadFile;

// Reads a fixture from the database folder under the directory given by QUILLMARK_FIXTURES.
std::string Fixture(const std::string& name) {
  return ReadFile(std::string(QUILLMARK_FIXTURES) + "/database/" + name);
}

// Builds a sound block as the writer makes it, with no categories and `links` links. Each caption
// holds an apostrophe and a backslash, so the written elements must carry escapes. The block is
// framed by the settings and end markers, as a saved file is.
std::string Block(int links) {
  TCat categories;
  TBase base;
  for (int i = 0; i < links; ++i) {
    TBaseRecord link;
    link.Caption = "It's \\ caption " + std::to_string(i);
    link.URL = "a" + std::to_string(i) + ".html";
    link.Keys = {"k"};
    base.Add(link);
  }
  return "//Settings\r\n" + WriteCategories(categories) + WriteLinks(base) + "//DatabaseEnd\r\n";
}

// Each case is a file the check must accept. They include files with no markers or arrays at all,
// an empty file, and arrays laid out differently from the writer's layout.
TEST(DatabaseCheck, SoundFilesAreNotDamaged) {
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"empty database as written", Block(0)},
      {"links with quotes and backslashes", Block(3)},
      {"template file", ReadFile(std::string(QUILLMARK_SOURCE_DIR) + "/data/Templates/Classic/searchdb.js")},
      {"older format", Fixture("old-format.js")},
      {"fixture template", Fixture("template.js")},
      {"no database at all", "<html>just a page</html>"},
      {"empty file", ""},
      {"plain script without markers",
       "var cg=new Array('');var ln=new Array('0^a^b');var ds=new Array('');var kw=new Array('^^');"},
      {"elements on one line with blanks", "var cg=new Array( 'A',  'B' );var ln=new Array('0^a^b' );"
                                           "var ds=new Array('' );var kw=new Array('^^'\r\n);"},
  };
  // On failure the case name is printed together with the damage text the check gave.
  for (const auto& c : cases) {
    const DatabaseDamage damage = CheckDatabaseBlock(c.file);
    EXPECT_FALSE(damage.damaged) << c.what << ": " << damage.what;
  }
}

// Each case copies a sound two-link block, makes one edit, and expects the exact message and line
// number the check reports for the edited file.
TEST(DatabaseCheck, FindsEachDamageWithItsLine) {
  const std::string sound = Block(2);
  const struct {
    const char* what;
    std::string from, to;
    int line;
    const char* says;
  } cases[] = {
      {"stray quote", "caption 1^", "cap'tion 1^", 9, "the ln array breaks off after element 2"},
      {"element without its end", "'^k^'\r\n);\r\n//DatabaseEnd\r\n", "'^k^", 17, "the kw array breaks off after element 2"},
      {"ds one short", "'',\r\n", "", 12, "ln holds 2 elements but ds holds 1"},
      {"no end marker", "//DatabaseEnd", "//", 20, "the end marker //DatabaseEnd is missing"},
      {"no kw array", "var kw", "var kx", 20, "the kw array is missing"},
      {"empty category name inside the list", "var cg=new Array(\r\n''", "var cg=new Array(\r\n'','A'", 5, "the cg array breaks off after element 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = sound;
    // The text to edit must occur in the block. A change in the writer's output then fails the
    // case here, rather than letting it check an unedited file.
    const size_t at = file.find(c.from);
    ASSERT_NE(at, std::string::npos);
    // Only the first occurrence of `from` is replaced, so "ds one short" removes just one empty ds
    // element and leaves 1 where ln holds 2.
    file.replace(at, c.from.size(), c.to);
    const DatabaseDamage damage = CheckDatabaseBlock(file);
    EXPECT_TRUE(damage.damaged);
    EXPECT_EQ(damage.what, c.says);
    // The whole edited file is printed on a line mismatch so the expected line can be counted
    // again.
    EXPECT_EQ(damage.line, c.line) << file;
  }
}

}  // namespace
}  // namespace qm
