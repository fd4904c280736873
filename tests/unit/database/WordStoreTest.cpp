// The word store: entries survive a save and a load, a small change writes a
// small file, removals last, a failed save leaves the files as they were,
// and a store of the first version is still read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/LinkModel.h"
#include "database/WordStore.h"
#include "platform/Env.h"
#include "support/FaultyEnv.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

// Builds a distinct entry for page n: two keys, one of them shared by all pages, a language only
// for odd n, a text, and 40 words whose names depend on n, so n = 1 gives word7 to word46, with a
// last value falling from 9.5 by 0.25 per word.
PageWords Sample(int n) {
  PageWords page;
  page.Keys = {"key" + std::to_string(n), "shared"};
  page.Language = n % 2 ? "en-US" : "";
  page.Text = "Page " + std::to_string(n) + " text about caf\xc3\xa9 and more";
  for (int w = 0; w < 40; ++w) {
    page.Words.push_back(PageWord{"word" + std::to_string(n * 7 + w), w + 1, 9.5 - w * 0.25});
  }
  return page;
}

std::string Url(int n) { return "docs/page" + std::to_string(n) + ".html"; }

uint64_t FileBytes(const std::string& path) { return std::filesystem::file_size(path); }

// The segment files beside the store.
std::vector<std::string> Segments(const test::TempFolder& temp) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("searchdb.words.")) names.push_back(name);
  }
  return names;
}

// Links carrying only the URLs of the given pages, for KeepOnly to keep.
TBase LinksTo(const std::vector<int>& pages) {
  TBase links;
  for (int n : pages) {
    TBaseRecord link;
    link.URL = Url(n);
    links.Add(link);
  }
  return links;
}

class WordStoreFiles : public testing::Test {
 protected:
  // Loads a fresh store from path; a failed Load marks the test failed, but the store is returned
  // with whatever it read.
  WordStore Reloaded() {
    WordStore store;
    EXPECT_TRUE(store.Load(path, Env::Default()));
    return store;
  }

  test::TempFolder temp;
  std::string path = temp / "searchdb.words";
};

TEST_F(WordStoreFiles, EntriesComeBackAsTheyWerePut) {
  PageWords flat;
  flat.Keys = {"a\tb", "c"};
  flat.Text = "line one\nline\ttwo\r";
  flat.Words = {PageWord{"x", 3, 1.25}};
  // The expected form after Put: each tab, CR and LF becomes one blank, so the trailing CR of the
  // text gives a trailing blank.
  PageWords flattened = flat;
  flattened.Keys = {"a b", "c"};
  flattened.Text = "line one line two ";
  const struct {
    std::string url;
    PageWords put, found;
  } cases[] = {
      {Url(1), Sample(1), Sample(1)},
      {Url(2), Sample(2), Sample(2)},
      {"odd\naddress with \xe2\x80\xa8 bytes", flat, flattened},  // texts lose tabs and line ends
      {"empty.html", PageWords{}, PageWords{}},
  };
  WordStore store;
  for (const auto& c : cases) store.Put(c.url, c.put);
  for (const auto& c : cases) EXPECT_EQ(store.Find(c.url), c.found) << c.url;  // before a save too
  ASSERT_TRUE(store.Save(path, Env::Default()));
  const WordStore loaded = Reloaded();
  // Four entries, one per distinct URL put.
  EXPECT_EQ(loaded.Size(), std::size(cases));
  for (const auto& c : cases) EXPECT_EQ(loaded.Find(c.url), c.found) << c.url;
  EXPECT_FALSE(loaded.Find("missing.html"));
}

TEST_F(WordStoreFiles, ASmallChangeWritesASmallSegmentAndSegmentsStayFew) {
  WordStore store;
  for (int n = 0; n < 500; ++n) store.Put(Url(n), Sample(n));
  ASSERT_TRUE(store.Save(path, Env::Default()));
  const std::vector<std::string> first = Segments(temp);
  ASSERT_EQ(first.size(), 1u);
  // The first save writes a single segment holding all 500 pages, and the bound below works out to
  // 500000 bytes, half of 2000 bytes a page.
  const uint64_t whole = FileBytes(temp / first[0]);
  // Deflated, the store is well below the size of its lines.
  EXPECT_LT(whole, 500u * 2000u / 2);

  // Saving with nothing changed writes nothing.
  const auto stamp = std::filesystem::last_write_time(path);
  ASSERT_TRUE(store.Save(path, Env::Default()));
  EXPECT_EQ(std::filesystem::last_write_time(path), stamp);

  // One changed page at a time: each save writes a little, the big segment
  // stays, and the small ones are merged before they pile up.
  for (int round = 0; round < 40; ++round) {
    // Round r replaces page r with Sample(1000 + r), so pages 0 to 39 end up changed and pages 40
    // onward keep their first entry.
    store.Put(Url(round), Sample(1000 + round));
    ASSERT_TRUE(store.Save(path, Env::Default()));
    const std::vector<std::string> now = Segments(temp);
    // At most 8 segments and under 1.5 times the first segment's size in total after every round,
    // while the first segment file stays in place.
    ASSERT_LE(now.size(), 8u) << round;
    uint64_t total = 0;
    for (const std::string& name : now) total += FileBytes(temp / name);
    EXPECT_LT(total, whole * 3 / 2) << round;
    EXPECT_TRUE(std::filesystem::exists(temp / first[0])) << round;
  }
  const WordStore loaded = Reloaded();
  ASSERT_EQ(loaded.Size(), 500u);
  // Page 39 is the last changed one and page 40 the first untouched one.
  for (int n : {0, 39, 40, 499}) EXPECT_EQ(loaded.Find(Url(n)), Sample(n < 40 ? 1000 + n : n)) << n;
}

TEST_F(WordStoreFiles, RemovedEntriesStayRemovedUntilPutAgain) {
  WordStore store;
  for (int n = 0; n < 50; ++n) store.Put(Url(n), Sample(n));
  ASSERT_TRUE(store.Save(path, Env::Default()));
  store.Put(Url(7), Sample(77));  // replaced, then dropped before any save
  // KeepOnly keeps only entries whose URL is among the links: pages 0, 7 and 10 to 49 go, so 8
  // remain, including the replacement of page 7.
  store.KeepOnly(LinksTo({1, 2, 3, 4, 5, 6, 8, 9}));
  ASSERT_TRUE(store.Save(path, Env::Default()));
  WordStore loaded = Reloaded();
  EXPECT_EQ(loaded.Size(), 8u);
  for (int n : {0, 7, 10, 49}) EXPECT_FALSE(loaded.Find(Url(n))) << n;
  EXPECT_EQ(loaded.Find(Url(9)), Sample(9));

  // A removed page put again comes back after a save, raising the count to 9.
  loaded.Put(Url(10), Sample(10));
  ASSERT_TRUE(loaded.Save(path, Env::Default()));
  EXPECT_EQ(Reloaded().Find(Url(10)), Sample(10));
  EXPECT_EQ(Reloaded().Size(), 9u);

  // Saved under another name, the whole store goes there; the old one stays.
  test::TempFolder other;
  ASSERT_TRUE(loaded.Save(other / "copy.words", Env::Default()));
  WordStore copy;
  ASSERT_TRUE(copy.Load(other / "copy.words", Env::Default()));
  EXPECT_EQ(copy.Size(), 9u);
  EXPECT_EQ(copy.Find(Url(10)), Sample(10));

  // Clear followed by Save leaves an empty store at path, while the copy saved elsewhere keeps its
  // 9 entries.
  loaded.Clear();
  ASSERT_TRUE(loaded.Save(path, Env::Default()));
  EXPECT_EQ(Reloaded().Size(), 0u);
  EXPECT_EQ(copy.Size(), 9u);
}

TEST_F(WordStoreFiles, AFailedSaveLeavesTheFilesAndALaterSaveCompletes) {
  WordStore store;
  for (int n = 0; n < 20; ++n) store.Put(Url(n), Sample(n));
  ASSERT_TRUE(store.Save(path, Env::Default()));
  store.Put(Url(3), Sample(33));
  store.KeepOnly(LinksTo({1, 2, 3}));
  // Three faults in turn: the rename fails, writes stop after 10 bytes, or the sync fails; after
  // each, the loaded store still has the 20 entries and old page 3 of the first save.
  for (int fault = 0; fault < 3; ++fault) {
    test::FaultyEnv env;
    env.failRename = fault == 0;
    // Only fault 1 sets a write limit; the other rounds keep the FaultyEnv default.
    env.writeLimit = fault == 1 ? 10 : env.writeLimit;
    env.failSync = fault == 2;
    EXPECT_FALSE(store.Save(path, env)) << fault;
    const WordStore old = Reloaded();
    EXPECT_EQ(old.Size(), 20u) << fault;
    EXPECT_EQ(old.Find(Url(3)), Sample(3)) << fault;
    EXPECT_EQ(Segments(temp).size(), 1u) << fault;  // nothing half written is left
  }
  // The failed saves did not drop the pending Put and KeepOnly: the next good save writes 3
  // entries with the new page 3.
  ASSERT_TRUE(store.Save(path, Env::Default()));
  const WordStore saved = Reloaded();
  EXPECT_EQ(saved.Size(), 3u);
  EXPECT_EQ(saved.Find(Url(3)), Sample(33));
}

TEST_F(WordStoreFiles, AStoreOfTheFirstVersionIsReadAndReplaced) {
  // A first-version file: a line starting with '@' opens an entry for that URL, then lines
  // starting with k, l, t and w hold tab-separated keys, the language, the text and a word with
  // two numbers, the second written in hundredths so 250 reads as 2.5.
  temp.Write("searchdb.words",
             "quillmark-words 1\n"
             "@a.html\nkalpha\tbeta\nlde\ntSome text\nwzymurgy\t3\t250\nwbrew\t1\t75\n"
             "@b.html\nk\ntOther\n");
  WordStore store;
  ASSERT_TRUE(store.Load(path, Env::Default()));
  PageWords a;
  a.Keys = {"alpha", "beta"};
  a.Language = "de";
  a.Text = "Some text";
  a.Words = {PageWord{"zymurgy", 3, 2.5}, PageWord{"brew", 1, 0.75}};
  PageWords b;
  b.Text = "Other";
  EXPECT_EQ(store.Find("a.html"), a);
  EXPECT_EQ(store.Find("b.html"), b);

  // Saving rewrites the main file with the version 2 header, and the entries read back the same.
  ASSERT_TRUE(store.Save(path, Env::Default()));
  EXPECT_TRUE(test::ReadFile(path).starts_with("quillmark-words 2\n"));
  const WordStore loaded = Reloaded();
  EXPECT_EQ(loaded.Find("a.html"), a);
  EXPECT_EQ(loaded.Find("b.html"), b);

  // A first-version store cut short keeps what was complete.
  temp.Write("searchdb.words", "quillmark-words 1\n@a.html\ntSome text\nwzymu");
  // Load reports the cut as a failure, and the store, which held two entries from the earlier
  // load, now holds one.
  EXPECT_FALSE(store.Load(path, Env::Default()));
  EXPECT_EQ(store.Size(), 1u);
}

TEST(WordStore, ADamagedOrMissingSegmentKeepsTheRestAndTheNextSaveRepairs) {
  // How the newer of two segments is damaged: its new contents (empty: the
  // file is gone).
  const struct {
    const char* what;
    std::function<std::string(const std::string&)> damage;
  } cases[] = {
      {"missing", [](const std::string&) { return std::string(); }},
      {"cut short", [](const std::string& s) { return s.substr(0, s.size() - 5); }},
      {"foreign", [](const std::string& s) { return std::string(s.size(), 'x'); }},
  };
  for (const auto& c : cases) {
    test::TempFolder temp;
    const std::string path = temp / "searchdb.words";
    WordStore store;
    for (int n = 0; n < 10; ++n) store.Put(Url(n), Sample(n));
    // Two saves with a change between them leave two segments; after sorting by name, the test
    // damages the later name as the newer segment.
    ASSERT_TRUE(store.Save(path, Env::Default()));
    store.Put(Url(10), Sample(10));
    ASSERT_TRUE(store.Save(path, Env::Default()));
    std::vector<std::string> names = Segments(temp);
    ASSERT_EQ(names.size(), 2u);
    std::sort(names.begin(), names.end());
    const std::string damaged = c.damage(test::ReadFile(temp / names[1]));
    // The file is removed first and rewritten only when the damage left content, so the missing
    // case leaves no file at all.
    std::filesystem::remove(temp / names[1]);
    if (!damaged.empty()) temp.Write(names[1], damaged);

    WordStore loaded;
    // Load reports the damage but keeps the entries of the intact older segment, such as page 3.
    EXPECT_FALSE(loaded.Load(path, Env::Default())) << c.what;
    EXPECT_EQ(loaded.Find(Url(3)), Sample(3)) << c.what;
    // Saving after a damaged load writes a store that loads cleanly with the same size and only
    // one segment, so the damaged one is replaced.
    ASSERT_TRUE(loaded.Save(path, Env::Default())) << c.what;
    WordStore repaired;
    EXPECT_TRUE(repaired.Load(path, Env::Default())) << c.what;
    EXPECT_EQ(repaired.Size(), loaded.Size()) << c.what;
    EXPECT_EQ(repaired.Find(Url(3)), Sample(3)) << c.what;
    EXPECT_EQ(Segments(temp).size(), 1u) << c.what;  // the damaged one is gone
  }
}

}  // namespace
}  // namespace qm
