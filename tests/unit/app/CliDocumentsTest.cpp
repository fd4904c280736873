// quillmark-cli extract on documents LibreOffice made from our own text:
// with the text programs installed their text, title and keywords reach the
// record; with a PATH without them the fallbacks run. Either way no
// temporary file is left behind.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "platform/Process.h"
#include "support/CodePageGuard.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

using test::EnvVarGuard;
using test::RunCli;
using test::TempFolder;

const char* const kDocuments[] = {"lighthouse-keepers.pdf", "lighthouse-keepers.odt",
                                  "lighthouse-keepers.docx", "lighthouse-keepers.doc",
                                  "lighthouse-keepers.rtf"};

class CliDocuments : public ::testing::Test {
 protected:
  CliDocuments() : tmpdir_("TMPDIR", temp_.path()) {
    for (const char* name : kDocuments) {
      std::filesystem::copy_file(std::string(QUILLMARK_FIXTURES) + "/documents/" + name, site_ / name);
    }
  }
  ~CliDocuments() override {
    for (const auto& entry : std::filesystem::directory_iterator(temp_.path())) {
      EXPECT_NE(entry.path().filename().string().rfind("tor", 0), 0u) << "left: " << entry.path();
    }
  }

  nlohmann::json Extract(const std::string& name) {
    const auto result = RunCli({"extract", site_ / name, "--db", site_ / "searchdb.js", "--json"});
    EXPECT_EQ(result.exitCode, 0) << name << ": " << result.err;
    return result.exitCode == 0 ? nlohmann::json::parse(result.out) : nlohmann::json::object();
  }

  static bool HasKey(const nlohmann::json& record, const std::string& key) {
    for (const auto& k : record["keys"]) {
      if (k == key) return true;
    }
    return false;
  }

  TempFolder temp_;  // the program's temporary folder during the test
  TempFolder site_;  // made before TMPDIR points into temp_
  EnvVarGuard tmpdir_;
};

TEST_F(CliDocuments, TextTitleAndKeywordsReachTheRecord) {
  const struct {
    const char* program;
  } needs[] = {{"pdftotext"}, {"odt2txt"}, {"docx2txt"}, {"catdoc"}, {"true"}};
  for (size_t i = 0; i < std::size(kDocuments); ++i) {
    const std::string name = kDocuments[i];
    if (!ProcessRunner::Default().CanRun(needs[i].program)) continue;
    const nlohmann::json record = Extract(name);
    // The caption is the document's title (PDF) or its first line.
    EXPECT_EQ(record["caption"].get<std::string>().rfind("Lighthouse Keepers", 0), 0u) << name << record.dump();
    EXPECT_EQ(record["url"], name);
    EXPECT_TRUE(HasKey(record, "lighthouse") || HasKey(record, "logbooks")) << name << record.dump();
    EXPECT_TRUE(HasKey(record, "keeper") || HasKey(record, "keepers")) << name << record.dump();
  }
}

TEST_F(CliDocuments, WithoutTheProgramsTheFallbacksRun) {
  TempFolder emptyBin;
  EnvVarGuard path("PATH", emptyBin.path());
  // PDF: no filter, so the file is read as text; its address stays its own.
  const nlohmann::json pdf = Extract("lighthouse-keepers.pdf");
  EXPECT_EQ(pdf["url"], "lighthouse-keepers.pdf");
  EXPECT_EQ(pdf["caption"].get<std::string>().find("Lighthouse"), std::string::npos) << pdf.dump();
  // Office documents: neither filter nor converter, an empty record.
  for (const char* name : {"lighthouse-keepers.docx", "lighthouse-keepers.doc", "lighthouse-keepers.odt"}) {
    const nlohmann::json record = Extract(name);
    EXPECT_EQ(record["url"], name);
    EXPECT_EQ(record["caption"], "") << name;
    EXPECT_TRUE(record["keys"].empty()) << name;
  }
  // RTF needs no program.
  EXPECT_EQ(Extract("lighthouse-keepers.rtf")["caption"], "Lighthouse Keepers' Logbooks");
}

}  // namespace
}  // namespace qm
