// The word store and the full-text index through the project's commands:
// what a scan, an update, an edit and a save leave in the index.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <map>
#include <set>

#include "ScanTestProject.h"
#include "database/FullTextIndex.h"
#include "database/WordStore.h"
#include "driver/DatabaseCommands.h"
#include "driver/DatabaseUpdate.h"
#include "driver/FolderScan.h"
#include "platform/Env.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::ScanTestProject;

// The JSON text of a script file of the index: its one string argument,
// base 64 of raw deflate.
std::string Unpack(const std::string& script) {
  const size_t open = script.find('"');
  const size_t close = script.rfind('"');
  std::string bytes;
  uint32_t bits = 0;
  int count = 0;
  for (size_t i = open + 1; i < close && script[i] != '='; ++i) {
    static const std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    bits = (bits << 6) | static_cast<uint32_t>(kDigits.find(script[i]));
    if ((count += 6) >= 8) bytes += static_cast<char>((bits >> (count -= 8)) & 255);
  }
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, -15), Z_OK);
  stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string json;
  int status = Z_OK;
  while (status == Z_OK) {
    char chunk[4096];
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    json.append(chunk, sizeof chunk - stream.avail_out);
  }
  EXPECT_EQ(status, Z_STREAM_END);
  inflateEnd(&stream);
  return json;
}

// The index as the search page reads it: every term with its link numbers.
std::map<std::string, std::set<int>> ReadIndex(const std::string& database) {
  std::map<std::string, std::set<int>> terms;
  const std::string folder = FullTextFolderFor(database);
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name[0] != 's') continue;
    std::string script;
    Env::Default().ReadFile(entry.path().string(), &script);
    const std::string text = Unpack(script);
    // {"term":"postings",...}: terms and postings never hold a quote here.
    size_t at = text.find('{');
    while ((at = text.find('"', at)) != std::string::npos) {
      const size_t termEnd = text.find('"', at + 1);
      const std::string term = text.substr(at + 1, termEnd - at - 1);
      const size_t open = text.find('"', termEnd + 1);
      const size_t close = text.find('"', open + 1);
      const std::string postings = text.substr(open + 1, close - open - 1);
      at = close + 1;
      int link = -1;
      for (size_t i = 0; i < postings.size();) {
        int gap = 0;
        int shift = 0;
        int v;
        do {
          v = static_cast<int>(kPostingAlphabet.find(postings[i++]));
          gap |= (v & 31) << shift;
          shift += 5;
        } while (v >= 32);
        ++i;  // the score
        link += gap + 1;
        terms[term].insert(link);
      }
    }
  }
  return terms;
}

class FullText : public ScanTestProject {
 protected:
  std::set<int> Find(const std::string& term) {
    const auto index = ReadIndex(project.DatabaseFile);
    const auto found = index.find(term);
    return found == index.end() ? std::set<int>{} : found->second;
  }
  std::string Meta() {
    std::string text;
    Env::Default().ReadFile(FullTextFolderFor(project.DatabaseFile) + "/meta.js", &text);
    return text;
  }
  // A page whose rare words lie far below the first keywords.
  static std::string Page(const std::string& title, const std::string& rare) {
    std::string body;
    for (int i = 0; i < 40; ++i) body += "common words about the server and its settings. ";
    return "<html lang=\"en\"><title>" + title + "</title><body><p>" + body + "<p>" + rare + "</body></html>";
  }
};

TEST_F(FullText, EveryWordOfEveryPageIsIndexedBesideTheDatabase) {
  temp.Write("a.html", Page("Alpha", "The work_mem setting and an e-mail address."));
  temp.Write("b.html", Page("Beta", "Zymurgy."));
  AddFolder(project, temp.path(), 0, true, false);
  ASSERT_TRUE(SaveDatabase(project));
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(project.Base.Count(), 2);
  const int a = project.Base.At(0).URL == "a.html" ? 0 : 1;
  // Rare words are not among the keywords, but the index has them.
  EXPECT_FALSE(project.Base.At(a).Keys.contains("zymurgy"));
  EXPECT_EQ(Find("zymurgy"), std::set<int>{1 - a});
  // Identifiers and hyphenated words: by their parts and written together.
  for (const char* term : {"work", "mem", "workmem", "mail", "email"}) {
    EXPECT_EQ(Find(term), std::set<int>{a}) << term;
  }
  EXPECT_EQ(Find("alpha"), std::set<int>{a});
  EXPECT_EQ(Find("server"), (std::set<int>{0, 1}));
  const std::string meta = Meta();
  EXPECT_NE(meta.find("\"links\":2,"), std::string::npos);
  char hash[16];
  std::snprintf(hash, sizeof hash, "\"%08x\"", LinkAddressHash(project.Base, true));
  EXPECT_NE(meta.find(hash), std::string::npos);
  EXPECT_NE(meta.find("\"langs\":[\"en\"]"), std::string::npos);
  // The page tells a whole kept text from one cut short by its size.
  EXPECT_NE(meta.find("\"textSize\":8192,"), std::string::npos);
}

TEST_F(FullText, TheCardFilesCarryWhatAResultCardShows) {
  // The page shows results from the index before it has read the
  // database: caption, decoded address and description of every link.
  temp.Write("my page.html", Page("Caf\u00e9 \"menu\"", "Zymurgy."));
  AddFolder(project, temp.path(), 0, true, false);
  ASSERT_TRUE(SaveDatabase(project));
  ASSERT_EQ(project.Base.Count(), 1);
  EXPECT_EQ(project.Base.At(0).URL, "my%20page.html");
  std::string script;
  ASSERT_TRUE(Env::Default().ReadFile(FullTextFolderFor(project.DatabaseFile) + "/c0.js", &script));
  EXPECT_EQ(script.rfind("qmkFullText.cards(0,\"", 0), 0u) << script;
  const std::string json = Unpack(script);
  const std::string card = "[[\"Caf\u00e9 \\\"menu\\\"\",\"my page.html\",\"";
  EXPECT_EQ(json.rfind(card, 0), 0u) << json;
  // The texts stay as pages of before read them.
  ASSERT_TRUE(Env::Default().ReadFile(FullTextFolderFor(project.DatabaseFile) + "/t0.js", &script));
  EXPECT_EQ(Unpack(script).rfind("[\"", 0), 0u);
  EXPECT_NE(Meta().find("\"version\":2,\"cards\":true,"), std::string::npos);
}

// The shard table of meta.js: key -> file number.
std::map<std::string, int> ShardTable(const std::string& meta) {
  std::map<std::string, int> table;
  size_t at = meta.find("\"shards\":{");
  const size_t end = meta.find('}', at);
  while ((at = meta.find('"', at + 10)) < end) {
    const size_t close = meta.find('"', at + 1);
    table[meta.substr(at + 1, close - at - 1)] = std::atoi(meta.c_str() + close + 2);
    at = close - 9;
  }
  return table;
}

TEST_F(FullText, AShardAboveTheBudgetSplitsByLongerKeysUntilItFits) {
  // A run of words sharing a long beginning, as numbers and identifiers do.
  std::string run;
  for (int i = 0; i < 60; ++i) run += " uniq" + std::to_string(i * 7) + "x";
  temp.Write("a.html", Page("Alpha", "uni unique" + run));
  temp.Write("b.html", Page("Beta", "Zymurgy."));
  AddFolder(project, temp.path(), 0, true, false);
  ASSERT_TRUE(SaveDatabase(project));
  // Keys of up to three characters: every search page reads the index.
  EXPECT_NE(Meta().find("\"version\":2,"), std::string::npos);
  const auto before = ReadIndex(project.DatabaseFile);

  FullTextOptions options;
  options.shardBudget = 120;
  ASSERT_TRUE(WriteFullTextIndex(project.DatabaseFile, project.Base, project.Words, options, Env::Default()));
  const std::string meta = Meta();
  EXPECT_NE(meta.find("\"version\":4,"), std::string::npos);
  const auto table = ShardTable(meta);
  // Same terms and links as before, each in the shard of the longest key
  // that begins it; a shard over the budget holds one term.
  EXPECT_EQ(ReadIndex(project.DatabaseFile), before);
  const std::string folder = FullTextFolderFor(project.DatabaseFile);
  bool longKey = false;
  for (const auto& [key, number] : table) {
    longKey = longKey || key.size() > 4;
    std::string script;
    ASSERT_TRUE(Env::Default().ReadFile(folder + "/s" + std::to_string(number) + ".js", &script));
    const std::string json = Unpack(script);
    size_t terms = 0;
    for (size_t at = 1; at < json.size(); at = json.find(",\"", at) + 1) {
      const std::string term = json.substr(at + 1, json.find('"', at + 1) - at - 1);
      ++terms;
      std::string longest;
      for (const auto& entry : table) {
        if (term.rfind(entry.first, 0) == 0 && entry.first.size() > longest.size()) longest = entry.first;
      }
      EXPECT_EQ(longest, key) << term;
      if (json.find(",\"", at) == std::string::npos) break;
    }
    EXPECT_TRUE(json.size() <= 2 * options.shardBudget || terms == 1) << key << ": " << json;
  }
  EXPECT_TRUE(longKey);
  EXPECT_TRUE(table.contains("uni"));  // the word "uni" keeps the key it is
}

TEST_F(FullText, TheKeptTextIsSpacedAsThePageWritesIt) {
  // Blanks only where the page has whitespace or markup: the excerpts show
  // this text.
  const struct {
    const char* html;
    const char* text;
  } cases[] = {
    {"Ogg (24 kbps, 0:01), see harbour-dawn.ogg!", "Ogg (24 kbps, 0:01), see harbour-dawn.ogg!"},
    {"The <b>work_mem</b>&nbsp;setting<br>ends here.", "The work_mem setting ends here."},
    {"Stra\u00dfe &amp; Caf\u00e9 \u2014 \"quoted\" text", "Stra\u00dfe & Caf\u00e9 \u2014 \"quoted\" text"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "page" + std::to_string(n++) + ".html";
    temp.Write(name, std::string("<html><title>T</title><body><p>") + c.html + "</p></body></html>");
    AddFolder(project, temp.path(), 0, true, false);
    const std::optional<PageWords> words = project.Words.Find(name);
    ASSERT_TRUE(words) << c.html;
    std::string text = words->Text;
    text.erase(0, text.find_first_not_of(' '));
    EXPECT_EQ(text.substr(text.find(' ') + 1), c.text) << c.html;
  }
}

TEST_F(FullText, AWordStoreKeepsTheWordsOfEarlierScansForLaterSaves) {
  temp.Write("first/a.html", Page("Alpha", "Zymurgy."));
  AddFolder(project, temp / "first/", 0, true, false);
  ASSERT_TRUE(SaveDatabase(project));
  const std::string database = project.DatabaseFile;

  // A later run: a new project state reads the database and its store.
  FreeProject(project);
  InitProject(project, ui, Env::Default());
  OpenDatabase(project, database);
  EXPECT_EQ(project.Words.Size(), 1u);
  temp.Write("second/b.html", Page("Beta", "Quokka."));
  AddFolder(project, temp / "second/", 0, true, false);
  ASSERT_TRUE(SaveDatabase(project));
  EXPECT_EQ(Find("zymurgy"), std::set<int>{0});
  EXPECT_EQ(Find("quokka"), std::set<int>{1});
}

TEST_F(FullText, DeletedLinksLeaveTheIndexAndEditedPagesReplaceTheirWords) {
  temp.Write("a.html", Page("Alpha", "Zymurgy."));
  temp.Write("b.html", Page("Beta", "Quokka."));
  AddFolder(project, temp.path(), 0, true, false);
  project.Base.SortByURL(true);
  ASSERT_TRUE(SaveDatabase(project));
  ASSERT_EQ(Find("zymurgy"), std::set<int>{0});

  project.Base.Delete(0);
  ASSERT_TRUE(SaveDatabase(project));
  EXPECT_TRUE(Find("zymurgy").empty());
  EXPECT_EQ(Find("quokka"), std::set<int>{0});  // link numbers follow the database
  WordStore store;
  store.Load(WordStore::PathFor(project.DatabaseFile), Env::Default());
  EXPECT_FALSE(store.Find("a.html"));

  temp.Write("b.html", Page("Beta", "Axolotl."));
  UpdateDatabase(project);
  ASSERT_TRUE(SaveDatabase(project));
  EXPECT_TRUE(Find("quokka").empty());
  EXPECT_EQ(Find("axolotl"), std::set<int>{0});
}

TEST_F(FullText, KeywordsEditedByHandAreTheLinksOwn) {
  temp.Write("a.html", Page("Alpha", "Zymurgy."));
  AddFolder(project, temp.path(), 0, true, false);
  TBaseRecord link = project.Base.At(0);
  ASSERT_FALSE(KeysEditedByHand(link.Keys, *project.Words.Find(link.URL)));
  link.Keys = KeyList{"brewing", "alpha"};
  link.Caption = "Renamed";
  project.Base.Put(0, link);
  ASSERT_TRUE(SaveDatabase(project));
  EXPECT_EQ(Find("brewing"), std::set<int>{0});
  EXPECT_EQ(Find("renamed"), std::set<int>{0});
  EXPECT_EQ(Find("zymurgy"), std::set<int>{0});  // the page's words stay

  // A link whose address was edited has no words of its own: it is found by
  // what the database holds.
  link.URL = "elsewhere.html";
  project.Base.Put(0, link);
  ASSERT_TRUE(SaveDatabase(project));
  EXPECT_TRUE(Find("zymurgy").empty());
  EXPECT_EQ(Find("brewing"), std::set<int>{0});
}

TEST_F(FullText, SwitchedOffTheIndexIsNotUsed) {
  temp.Write("a.html", Page("Alpha", "Zymurgy."));
  AddFolder(project, temp.path(), 0, true, false);
  ASSERT_TRUE(SaveDatabase(project));
  ASSERT_FALSE(Meta().empty());
  project.Settings.FullTextIndex = false;
  ASSERT_TRUE(SaveDatabase(project));
  EXPECT_TRUE(Meta().empty());
}

TEST_F(FullText, AnIndexThatCannotBeWrittenIsReportedAndNotUsed) {
  temp.Write("a.html", Page("Alpha", "Zymurgy."));
  AddFolder(project, temp.path(), 0, true, false);
  // A file where the index folder belongs.
  temp.Write("searchdb-ft", "not a folder");
  EXPECT_FALSE(SaveDatabase(project));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find(std::string(kCannotWriteIndexMessage)), std::string::npos);
  EXPECT_TRUE(Meta().empty());
}

}  // namespace
}  // namespace qm
