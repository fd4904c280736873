// Office conversion: the extension table, RTF read directly, the converter
// program's arguments, the retry on a copy, time-outs, batches of a folder's
// documents, and that no temporary file is left (through a scripted
// runner); one real LibreOffice conversion when it is installed.
#include "readers/Converters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Env.h"
#include "platform/TempFiles.h"
#include "support/CodePageGuard.h"
#include "support/FaultyEnv.h"
#include "support/ScriptedProcessRunner.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

using Outcome = ProcessResult::Outcome;
using test::EnvVarGuard;
using test::ReadFile;
using test::ScriptedProcessRunner;
using test::TempFolder;

// Every name in the folder.
std::vector<std::string> Listing(const std::string& folder) {
  // The fixture destructor uses this to check that the program's temporary folder ends empty.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// The value after an argument ("--outdir" -> the folder).
std::string After(const std::vector<std::string>& argv, const std::string& name) {
  // The loop stops one short of the end, so a name given as the last argument has no value. An
  // absent name gives an empty string.
  for (size_t i = 0; i + 1 < argv.size(); ++i) {
    if (argv[i] == name) return argv[i + 1];
  }
  return {};
}

// A stand-in for soffice that writes "<stem>.rtf" into --outdir for every
// document `accepts` takes, with a paragraph naming the document.
ScriptedProcessRunner::Program FakeOffice(std::function<bool(const std::string&)> accepts) {
  return [accepts](const ProcessRequest& request) {
    const std::string outdir = After(request.argv, "--outdir");
    // The loop walks argv backwards until it reaches the --outdir value, so every argument after
    // that value is treated as a document. For "--outdir /o/ a.doc b.doc" it writes /o/b.rtf and
    // then /o/a.rtf.
    for (size_t i = request.argv.size(); i-- > 0 && request.argv[i] != outdir;) {
      const std::string document = request.argv[i];
      if (!accepts(document)) continue;
      const std::string name = std::filesystem::path(document).stem().string();
      // outdir is joined to the name directly, so the converter must pass it with a trailing
      // separator. The title and body here are what the HTML checks look for.
      std::ofstream(outdir + name + ".rtf") << "{\\rtf1{\\info{\\title " << name << "}}Text of " << name << "}";
    }
    return ScriptedProcessRunner::Printed("");
  };
}

class ConvertersTest : public ::testing::Test {
 protected:
  // tmpdir_ is declared after temp_ because its initializer reads temp_.path(). Members are built
  // in declaration order.
  ConvertersTest() : tmpdir_("TMPDIR", temp_.path()) {}
  // The destructor body runs before the members are destroyed, so temp_ still exists when it is
  // checked. Any test that starts the converter must call RemoveAllTempFiles to pass this check.
  ~ConvertersTest() override { EXPECT_TRUE(Listing(temp_.path()).empty()) << "temporary files left"; }

  TempFolder temp_;  // the program's temporary folder during the test
  TempFolder site_;  // made before TMPDIR points into temp_
  EnvVarGuard tmpdir_;
  ScriptedProcessRunner runner_;
  Env& env_ = Env::Default();
};

TEST_F(ConvertersTest, RtfIsReadDirectly) {
  const std::string rtf = site_.Write("Letter.RTF", "{\\rtf1{\\info{\\title Hello}}World}");
  // The upper-case ".RTF" extension is still recognised, and the page is built without running any
  // program, as the empty call list at the end shows.
  EXPECT_TRUE(ConvertDocument(rtf, site_ / "out.html", true, runner_, env_));
  EXPECT_NE(ReadFile(site_ / "out.html").find("<title>Hello</title>"), std::string::npos);
  // Asking for RTF output from an RTF source returns false.
  EXPECT_FALSE(ConvertDocument(rtf, site_ / "raw.rtf", false, runner_, env_));
  // An unreadable RTF file still gives a document, with an empty body.
  EXPECT_TRUE(ConvertDocument(site_ / "missing.rtf", site_ / "empty.html", true, runner_, env_));
  EXPECT_NE(ReadFile(site_ / "empty.html").find("<body>\r\n</body>"), std::string::npos);
  EXPECT_TRUE(runner_.calls().empty());
}

// Types outside the extension table, and a system without soffice, both give false, and neither
// runs a program or writes the target.
TEST_F(ConvertersTest, OtherTypesAndMissingConverterGiveFalse) {
  runner_.Install("soffice", FakeOffice([](const std::string&) { return true; }));
  for (const char* name : {"notes.txt", "paper.pdf", "noextension"}) {
    EXPECT_FALSE(ConvertDocument(site_.Write(name, "x"), site_ / "out.html", true, runner_, env_)) << name;
  }
  EXPECT_TRUE(runner_.calls().empty());
  ScriptedProcessRunner nothingInstalled;
  EXPECT_FALSE(ConvertDocument(site_.Write("a.doc", "x"), site_ / "out.html", true, nothingInstalled, env_));
  EXPECT_TRUE(nothingInstalled.calls().empty());
  EXPECT_FALSE(std::filesystem::exists(site_ / "out.html"));
}

TEST_F(ConvertersTest, AFailedWriteLeavesNoPage) {
  runner_.Install("soffice", FakeOffice([](const std::string&) { return true; }));
  const std::string rtf = site_.Write("Letter.rtf", "{\\rtf1{\\info{\\title Hello}}World}");
  const std::string doc = site_.Write("Annual.doc", "x");
  for (const test::WriteFault& fault : test::WriteFaults()) {
    if (fault.replacingOnly) continue;  // the page is written in place
    for (const std::string& source : {rtf, doc}) {
      SCOPED_TRACE(std::string(fault.name) + ": " + source);
      site_.Write("out/other.html", "");
      const std::string target = site_ / "out/page.html";
      test::FaultyEnv faulty;
      fault.inject(faulty, site_ / "out/");
      // Both the directly read RTF and the .doc that goes through soffice must fail cleanly under
      // each in-place write fault.
      EXPECT_FALSE(ConvertDocument(source, target, true, runner_, faulty));
      EXPECT_FALSE(std::filesystem::exists(target));
      // The only file the writer tried to create is the target itself, and the fault leaves it
      // absent.
      EXPECT_EQ(faulty.created, std::vector<std::string>{target});
    }
  }
  // Converting the .doc left the converter profile in temp_, which the fixture destructor would
  // report.
  RemoveAllTempFiles();  // the converter's kept profile
}

TEST_F(ConvertersTest, ConvertsThroughRtfWithAPrivateProfile) {
  runner_.Install("soffice", FakeOffice([](const std::string&) { return true; }));
  // A name starting with '-' is passed on as the full absolute path. The title keeps the leading
  // dash.
  const std::string doc = site_.Write("-Annual.DOC", "x");
  EXPECT_TRUE(ConvertDocument(doc, site_ / "out.html", true, runner_, env_));
  const std::string page = ReadFile(site_ / "out.html");
  EXPECT_NE(page.find("<title>-Annual</title>"), std::string::npos) << page;
  EXPECT_NE(page.find("<p>Text of -Annual</p>"), std::string::npos) << page;
  EXPECT_TRUE(ConvertDocument(doc, site_ / "out.rtf", false, runner_, env_));
  EXPECT_EQ(ReadFile(site_ / "out.rtf").rfind("{\\rtf1", 0), 0u);

  // Two calls are expected: one for the HTML page and one for the RTF output.
  ASSERT_EQ(runner_.calls().size(), 2u);
  const std::vector<std::string>& argv = runner_.calls()[0];
  EXPECT_EQ(After(argv, "--convert-to"), "rtf");
  EXPECT_EQ(argv.back(), doc);
  EXPECT_NE(std::find(argv.begin(), argv.end(), "--headless"), argv.end());
  // argv[1] carries the private profile, a "tor"-prefixed folder inside TMPDIR given as a file
  // URL.
  const std::string profile = argv[1];
  EXPECT_EQ(profile.rfind("-env:UserInstallation=file://" + temp_.path() + "tor", 0), 0u) << profile;
  // The profile is kept between conversions and removed at shutdown.
  EXPECT_EQ(runner_.calls()[1][1], profile);
  RemoveAllTempFiles();
}

TEST_F(ConvertersTest, SpreadsheetsBecomeHtml) {
  // This fake writes the spreadsheet's HTML into the output folder, and the converter is expected
  // to copy that page unchanged to the target.
  runner_.Install("soffice", [](const ProcessRequest& request) {
    std::ofstream(After(request.argv, "--outdir") + "tides.html") << "<html><title>Tides</title></html>";
    return ScriptedProcessRunner::Printed("");
  });
  const std::string xls = site_.Write("tides.xls", "x");
  EXPECT_TRUE(ConvertDocument(xls, site_ / "out.html", true, runner_, env_));
  EXPECT_EQ(ReadFile(site_ / "out.html"), "<html><title>Tides</title></html>");
  EXPECT_EQ(After(runner_.calls()[0], "--convert-to"), "html:HTML (StarCalc)");
  // Spreadsheets have no RTF output, so asking for one gives false.
  EXPECT_FALSE(ConvertDocument(xls, site_ / "out.rtf", false, runner_, env_));
  RemoveAllTempFiles();
}

TEST_F(ConvertersTest, RetriesOnACopyWithPlainPermissions) {
  const std::string tempFolder = temp_.path();
  // The fake accepts only paths inside the temporary folder. The run on the read-only original
  // produces nothing, which forces a second run on a copy.
  runner_.Install("soffice", FakeOffice([&](const std::string& document) {
    return document.rfind(tempFolder, 0) == 0;  // only the copy can be opened
  }));
  const std::string doc = site_.Write("locked.doc", "x");
  std::filesystem::permissions(doc, std::filesystem::perms::owner_read);
  EXPECT_TRUE(ConvertDocument(doc, site_ / "out.html", true, runner_, env_));
  ASSERT_EQ(runner_.calls().size(), 2u);  // the six .doc classes share one program
  // The copy is the last argument of the second call. It has a "tor" name in TMPDIR, keeps the
  // .doc extension, and is deleted once the conversion ends.
  const std::string copy = runner_.calls()[1].back();
  EXPECT_EQ(copy.rfind(tempFolder + "tor", 0), 0u);
  EXPECT_EQ(copy.substr(copy.size() - 4), ".doc");
  EXPECT_FALSE(std::filesystem::exists(copy));
  RemoveAllTempFiles();
}

TEST_F(ConvertersTest, HangsAndCrashesAreNotRetried) {
  for (Outcome outcome : {Outcome::kTimedOut, Outcome::kCrashed}) {
    ScriptedProcessRunner runner;
    runner.Install("soffice", [outcome](const ProcessRequest& request) {
      // Every run must be given a positive time limit.
      EXPECT_GT(request.timeoutMs, 0);
      return ScriptedProcessRunner::Ended(outcome);
    });
    EXPECT_FALSE(ConvertDocument(site_.Write("a.docx", "x"), site_ / "out.html", true, runner, env_));
    // A time-out or a crash stops the conversion after one call. There is no retry on a copy, and
    // no page is written.
    EXPECT_EQ(runner.calls().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(site_ / "out.html"));
  }
  RemoveAllTempFiles();
}

TEST_F(ConvertersTest, ABatchConvertsTheFolderOnce) {
  runner_.Install("soffice", FakeOffice([](const std::string&) { return true; }));
  for (const char* name : {"a.doc", "b.doc", "c.doc", "d.docx"}) site_.Write(name, "x");
  {
    const ConverterBatchScope batch;
    // The documents are asked for out of order, yet each page must hold its own document's text.
    // So results are matched by name, not by position.
    for (const char* name : {"b.doc", "a.doc", "c.doc"}) {
      EXPECT_TRUE(ConvertDocument(site_ / name, site_ / "out.html", true, runner_, env_)) << name;
      EXPECT_NE(ReadFile(site_ / "out.html").find(std::string("Text of ") + name[0]), std::string::npos);
    }
    // One run converts all three .doc files in the folder: 10 fixed arguments plus 3 documents.
    // The .docx is left out. The later requests reuse those results.
    ASSERT_EQ(runner_.calls().size(), 1u);
    EXPECT_EQ(runner_.calls()[0].size(), 10u + 3u);  // the three .doc files, not the .docx
  }
  // Without a batch, one document a run.
  EXPECT_TRUE(ConvertDocument(site_ / "a.doc", site_ / "out.html", true, runner_, env_));
  EXPECT_EQ(runner_.calls().back().size(), 10u + 1u);
  RemoveAllTempFiles();
}

TEST_F(ConvertersTest, UnusedBatchResultsAreDeletedWhenTheScopeEnds) {
  runner_.Install("soffice", FakeOffice([](const std::string&) { return true; }));
  for (const char* name : {"a.doc", "b.doc"}) site_.Write(name, "x");
  {
    const ConverterBatchScope batch;
    EXPECT_TRUE(ConvertDocument(site_ / "a.doc", site_ / "out.html", true, runner_, env_));
  }
  // b.doc was converted by the batch but never asked for, so its result is removed when the scope
  // ends. Only the profile remains.
  EXPECT_EQ(Listing(temp_.path()).size(), 1u);  // the profile only
  RemoveAllTempFiles();
}

TEST(RealConverter, LibreOfficeConvertsADocument) {
  // The test is skipped where no soffice can be run, so it does not fail on such systems.
  if (!ProcessRunner::Default().CanRun("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  TempFolder folder;
  const std::string doc = std::string(QUILLMARK_FIXTURES) + "/documents/lighthouse-keepers.doc";
  ASSERT_TRUE(ConvertDocument(doc, folder / "out.html", true));
  const std::string page = ReadFile(folder / "out.html");
  EXPECT_NE(page.find("fresnel lens tour"), std::string::npos) << page;
  EXPECT_NE(page.find("Caf\xC3\xA9 Phare"), std::string::npos) << page;
  EXPECT_NE(page.find("<title>Lighthouse Keepers' Logbooks</title>"), std::string::npos) << page;
  RemoveAllTempFiles();
}

}  // namespace
}  // namespace qm
