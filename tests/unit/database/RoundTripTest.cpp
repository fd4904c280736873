// A large database written and read back: every category and link exactly
// as it was, in UTF-8 and in a single-byte code page.
#include <gtest/gtest.h>

#include <string>

#include "database/DatabaseFile.h"
#include "database/LinkModel.h"
#include "platform/Env.h"
#include "support/CodePageGuard.h"
#include "support/LinkGenerator.h"
#include "support/ScriptedInteraction.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

// Generates 100000 links with seed 42, asking LinkGenerator for single-byte texts unless the code
// page is UTF-8, saves them into a template file, then reloads categories and links separately and
// compares every item.
void ExpectRoundTrip(const char* codePage) {
  // The guard sets the system code page for the whole function, so the save and both loads run
  // under the same one.
  test::CodePageGuard guard(codePage);
  const bool singleByte = std::string(codePage) != "utf-8";
  test::GeneratedDatabase db = test::LinkGenerator(42, singleByte).Make(100000);
  // The texts really hold characters beyond ASCII.
  ASSERT_NE(db.links.Get(0).Desc.find_first_of("\x80\xC3\xD0\xE0\xEF\xF0"), std::string::npos);

  test::TempFolder temp;
  const std::string path = temp.Write("searchdb.js", test::TemplateFile(""));
  test::ScriptedInteraction ui;
  ASSERT_TRUE(SaveDatabaseFile(path, DatabaseMarkers{}, db.categories, db.links, ui, Env::Default()));
  // More than 20 million bytes, a size check that the whole generated database reached the file.
  EXPECT_GT(test::ReadFile(path).size(), 20u * 1000 * 1000);

  TCat categories;
  TBase links;
  categories.LoadFromFile(path, Env::Default());
  links.LoadFromFile(path, Env::Default(), &ui);
  EXPECT_EQ(categories.Items(), db.categories.Items());
  ASSERT_EQ(links.Count(), db.links.Count());
  // Links are compared one by one, so a failure names the first differing index instead of
  // printing both lists.
  for (int i = 0; i < links.Count(); ++i) {
    ASSERT_EQ(links.At(i), db.links.At(i)) << "link " << i;
  }
}

TEST(DatabaseRoundTrip, HundredThousandLinksInUtf8) { ExpectRoundTrip("utf-8"); }

TEST(DatabaseRoundTrip, HundredThousandLinksInWindows1251) { ExpectRoundTrip("windows-1251"); }

TEST(DatabaseRoundTrip, OldFormatFileIsSavedInTheCurrentFormat) {
  test::TempFolder temp;
  // The fixture holds a database in an older file layout; it is loaded, checked, saved again, and
  // the saved file must carry the v2 format and UTF-8 marker lines and read back the same items.
  const std::string path =
      temp.Write("searchdb.js", test::ReadFile(std::string(QUILLMARK_FIXTURES) + "/database/old-format.js"));
  TCat categories;
  TBase links;
  categories.LoadFromFile(path, Env::Default());
  links.LoadFromFile(path, Env::Default());
  ASSERT_EQ(links.Count(), 2);
  EXPECT_EQ(links.Get(0).Caption, "Old page");
  EXPECT_EQ(links.Get(0).URL, "old%2Fpage.html");
  EXPECT_EQ(links.Get(0).Keys, (KeyList{"old", "file"}));
  // A caret inside this URL survives loading from the old layout.
  EXPECT_EQ(links.Get(1).URL, "a^b.html");
  test::ScriptedInteraction ui;
  ASSERT_TRUE(SaveDatabaseFile(path, DatabaseMarkers{}, categories, links, ui, Env::Default()));
  const std::string saved = test::ReadFile(path);
  EXPECT_NE(saved.find("//v2format\r\n//utf-8\r\n//DatabaseBegin\r\n"), std::string::npos);
  EXPECT_NE(saved.find("'0^Old page^old%2Fpage.html'"), std::string::npos);
  TCat categoriesAgain;
  TBase linksAgain;
  categoriesAgain.LoadFromFile(path, Env::Default());
  linksAgain.LoadFromFile(path, Env::Default());
  EXPECT_EQ(categoriesAgain.Items(), categories.Items());
  EXPECT_EQ(linksAgain.Items(), links.Items());
}

}  // namespace
}  // namespace qm
