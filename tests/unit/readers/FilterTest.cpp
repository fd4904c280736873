// Text filters: the filter table and its filters.conf lines, the text tidy
// and the title, programs that fail, hang or crash (through a scripted
// runner), and the real programs on documents LibreOffice made from our text.
#include "readers/Filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/Env.h"
#include "support/CodePageGuard.h"
#include "support/FaultyEnv.h"
#include "support/ScriptedProcessRunner.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

using Outcome = ProcessResult::Outcome;
using test::ReadFile;
using test::ScriptedProcessRunner;
using test::TempFolder;

std::vector<std::string> Programs(const FilterTable& table, std::string_view extension) {
  std::vector<std::string> programs;
  // Only argv[0] of each command is kept, in the order the table will try them.
  for (const FilterCommand& command : table.CommandsFor(extension)) programs.push_back(command.argv[0]);
  return programs;
}

TEST(FilterTable, DefaultsAndConfigLines) {
  FilterTable table = FilterTable::Defaults();
  EXPECT_EQ(Programs(table, ".pdf"), std::vector<std::string>{"pdftotext"});
  EXPECT_EQ(Programs(table, ".doc"), (std::vector<std::string>{"catdoc", "antiword"}));
  EXPECT_TRUE(table.CommandsFor(".html").empty());

  // Comment and blank lines are skipped, and fields may be separated by several spaces. "DJVU" is
  // stored as ".djvu". A new line goes ahead of the existing commands, "none" clears the
  // extension, and an extension with no command is counted as wrong.
  const int wrong = table.AddConfig(
      "# my filters\n"
      "\n"
      "DJVU  djvutxt %f\n"
      ".pdf mypdf --text %f\n"
      "  .doc   none\n"
      ".xyz\n");
  EXPECT_EQ(wrong, 1);  // ".xyz" has no command
  EXPECT_EQ(Programs(table, ".djvu"), std::vector<std::string>{"djvutxt"});
  // The %f placeholder stays literal in the stored argv.
  EXPECT_EQ(table.CommandsFor(".djvu")[0].argv, (std::vector<std::string>{"djvutxt", "%f"}));
  EXPECT_EQ(Programs(table, ".pdf"), (std::vector<std::string>{"mypdf", "pdftotext"}));
  EXPECT_TRUE(table.CommandsFor(".doc").empty());
}

// Runs FilterToText on a ".foo" document whose filter prints `output`.
struct FilterRun {
  bool ok = false;
  bool written = false;
  std::string text;
};

// Each run gets a fresh folder, table and runner, so cases do not affect one another. The filter's
// printed text is returned whatever the document holds.
FilterRun RunWithOutput(const std::string& output, bool title = true) {
  TempFolder folder;
  FilterTable table;
  table.AddConfig(".foo tool %f");
  ScriptedProcessRunner runner;
  runner.Install("tool", [&](const ProcessRequest&) { return ScriptedProcessRunner::Printed(output); });
  const std::string target = folder / "out.txt";
  FilterRun run;
  run.ok = FilterToText(folder.Write("doc.foo", "x"), target, title, table, runner, Env::Default());
  run.written = std::filesystem::exists(target);
  run.text = ReadFile(target);
  return run;
}

TEST(FilterToText, TidyAndTitleTable) {
  const std::string longLine(300, 'a');
  const struct {
    const char* name;
    std::string output;
    std::string file;
  } cases[] = {
      {"first line as title", "First line\nrest", "<title>First line\n</title>First line\nrest "},
      {"carriage return ends the line", "One\r\nTwo", "<title>One\r</title>One\r\nTwo "},
      {"no line break, no title", "one line", "<title></title>one line "},
      {"long first line", longLine + "\nx", "<title>" + longLine.substr(0, 128) + "...</title>" + longLine + "\nx "},
      {"leading blank lines passed over", "\n\n \fTitle here\nbody", "<title>Title here\n</title>Title here\nbody "},
      {"eleven spaces", "a           b", "<title></title>a b "},
      {"thirty spaces", "a" + std::string(30, ' ') + "b", "<title></title>a  b "},
      {"seven spaces", "a       b", "<title></title>a  b "},
  };
  for (const auto& c : cases) {
    const FilterRun run = RunWithOutput(c.output);
    EXPECT_TRUE(run.ok) << c.name;
    EXPECT_EQ(run.text, c.file) << c.name;
  }
  // With the title turned off, no title tag is written, but the trailing space is still added.
  EXPECT_EQ(RunWithOutput("Just text\nmore", false).text, "Just text\nmore ");
}

TEST(FilterToText, BlankTextWritesNothing) {
  // Output made only of whitespace counts as no text: the call returns false and no file is
  // created.
  for (const std::string output : {"", "   ", " \n\n  \t "}) {
    const FilterRun run = RunWithOutput(output);
    EXPECT_FALSE(run.ok);
    EXPECT_FALSE(run.written);
  }
}

TEST(FilterToText, TextInTheSystemCodePage) {
  test::CodePageGuard codePage("windows-1252");
  // The UTF-8 output is re-encoded into the system code page. A character the code page lacks
  // becomes '?'.
  EXPECT_EQ(RunWithOutput("Caf\xC3\xA9 \xD0\xB4\n").text, "<title>Caf\xE9 ?\n</title>Caf\xE9 ?\n ");
}

TEST(FilterToText, FailingProgramsGiveWayToTheNext) {
  TempFolder folder;
  FilterTable table;
  // Later lines go ahead, so the order tried is fails, hangs, crashes, missing, silent, good. The
  // first five are rejected, for a failure exit code despite the printed "partial", a time-out, a
  // crash, not being installed and printing nothing. That leaves good's text.
  table.AddConfig(
      ".foo good %f\n"
      ".foo silent %f\n"
      ".foo missing %f\n"
      ".foo crashes %f\n"
      ".foo hangs %f\n"
      ".foo fails %f\n");
  ScriptedProcessRunner runner;
  runner.Install("fails", [](const ProcessRequest&) { return ScriptedProcessRunner::Printed("partial", 1); });
  runner.Install("hangs", [](const ProcessRequest& request) {
    EXPECT_GT(request.timeoutMs, 0);
    return ScriptedProcessRunner::Ended(Outcome::kTimedOut);
  });
  runner.Install("crashes", [](const ProcessRequest&) { return ScriptedProcessRunner::Ended(Outcome::kCrashed); });
  runner.Install("silent", [](const ProcessRequest&) { return ScriptedProcessRunner::Printed(""); });
  runner.Install("good", [](const ProcessRequest&) { return ScriptedProcessRunner::Printed("Found\n"); });
  const std::string source = folder.Write("doc.foo", "x");
  EXPECT_TRUE(FilterToText(source, folder / "out.txt", true, table, runner, Env::Default()));
  EXPECT_EQ(ReadFile(folder / "out.txt"), "<title>Found\n</title>Found\n ");
  // "missing" is not installed and never run.
  EXPECT_EQ(runner.calls().size(), 5u);

  ScriptedProcessRunner none;
  // A runner with nothing installed means no command can run, so the call returns false without
  // starting anything.
  EXPECT_FALSE(FilterToText(source, folder / "none.txt", true, table, none, Env::Default()));
  EXPECT_TRUE(none.calls().empty());
  // An extension with no commands gives empty text.
  EXPECT_EQ(ExtractFilterText(folder.Write("doc.bar", "x"), table, runner), "");
}

TEST(FilterToText, AFailedWriteLeavesNoTextFile) {
  FilterTable table;
  table.AddConfig(".foo tool %f");
  ScriptedProcessRunner runner;
  runner.Install("tool", [](const ProcessRequest&) { return ScriptedProcessRunner::Printed("Found\n"); });
  for (const test::WriteFault& fault : test::WriteFaults()) {
    if (fault.replacingOnly) continue;  // the text file is written in place
    SCOPED_TRACE(fault.name);
    TempFolder folder;
    const std::string source = folder.Write("doc.foo", "x");
    folder.Write("out/other.txt", "");
    const std::string target = folder / "out/doc.txt";
    test::FaultyEnv faulty;
    fault.inject(faulty, folder / "out/");
    EXPECT_FALSE(FilterToText(source, target, true, table, runner, faulty));
    EXPECT_FALSE(std::filesystem::exists(target));
    // As with the converter, only the target was created, and the fault leaves no partial file.
    EXPECT_EQ(faulty.created, std::vector<std::string>{target});
  }
}

TEST(FilterTable, ConfigFilesAreReadThroughTheEnv) {
  TempFolder project;
  project.Write("filters.conf", ".foo mine %f\n");
  // LoadFilterTable reads filters.conf from the project folder through the Env it is given.
  EXPECT_EQ(Programs(LoadFilterTable(Env::Default(), project.path()), ".foo"),
            std::vector<std::string>{"mine"});
  test::FaultyEnv unreadable;
  unreadable.failRead = true;
  // When that read fails, the table simply lacks the config's entries. The read must still have
  // been attempted on that exact path.
  EXPECT_TRUE(LoadFilterTable(unreadable, project.path()).CommandsFor(".foo").empty());
  EXPECT_NE(std::find(unreadable.read.begin(), unreadable.read.end(), project / "filters.conf"),
            unreadable.read.end());
}

TEST(FilterToText, PdfTitleFromTheDocumentAndSafeFileArguments) {
  TempFolder folder;
  ScriptedProcessRunner runner;
  // The title is the pdfinfo "Title:" value with its surrounding spaces trimmed, and it replaces
  // the first-line title.
  std::string pdfTitle = "Creator: Writer\nTitle:           Annual Report  \nPages: 3\n";
  runner.Install("pdftotext", [](const ProcessRequest&) { return ScriptedProcessRunner::Printed("Page one\nmore"); });
  runner.Install("pdfinfo", [&](const ProcessRequest&) { return ScriptedProcessRunner::Printed(pdfTitle); });
  const FilterTable table = FilterTable::Defaults();
  EXPECT_TRUE(FilterToText("-report.pdf", folder / "a.txt", true, table, runner, Env::Default()));
  EXPECT_EQ(ReadFile(folder / "a.txt"), "<title>Annual Report</title>Page one\nmore ");
  ASSERT_EQ(runner.calls().size(), 2u);
  for (const auto& argv : runner.calls()) {
    // A file name starting with '-' is passed as "./-report.pdf", exactly once, to both pdftotext
    // and pdfinfo, so neither program reads it as an option.
    EXPECT_EQ(argv.size() >= 2 ? std::count(argv.begin(), argv.end(), "./-report.pdf") : 0, 1) << argv[0];
  }

  // An empty Title field falls back to the first line of the text.
  pdfTitle = "Title:\nPages: 3\n";  // no title of its own: the first line
  EXPECT_TRUE(FilterToText("/site/r.pdf", folder / "b.txt", true, table, runner, Env::Default()));
  EXPECT_EQ(ReadFile(folder / "b.txt"), "<title>Page one\n</title>Page one\nmore ");
}

// The real programs on the documents made by tools/make_document_fixtures.sh.
class RealFilters : public ::testing::Test {
 protected:
  std::string Fixture(const std::string& name) {
    return std::string(QUILLMARK_FIXTURES) + "/documents/" + name;
  }
  // The text file FilterToText makes of a fixture, or "<skipped>" when the
  // program is not installed.
  std::string TextOf(const std::string& name, const std::string& program) {
    // A missing program gives "<skipped>", so machines without it pass. A failed filter gives
    // "<failed>", which the text checks then reject.
    if (!ProcessRunner::Default().CanRun(program)) return "<skipped>";
    const std::string target = folder_ / (name + ".txt");
    if (!FilterToText(Fixture(name), target, true)) return "<failed>";
    return ReadFile(target);
  }
  TempFolder folder_;
};

TEST_F(RealFilters, DocumentsMadeByLibreOffice) {
  const struct {
    const char* name;
    const char* program;
  } documents[] = {
      {"lighthouse-keepers.pdf", "pdftotext"}, {"lighthouse-keepers.odt", "odt2txt"},
      {"lighthouse-keepers.docx", "docx2txt"}, {"lighthouse-keepers.doc", "catdoc"},
  };
  for (const auto& d : documents) {
    const std::string text = TextOf(d.name, d.program);
    if (text == "<skipped>") continue;
    EXPECT_NE(text.find("fresnel lens tour"), std::string::npos) << d.name << "\n" << text;
    EXPECT_NE(text.find("Caf\xC3\xA9 Phare"), std::string::npos) << d.name;
    EXPECT_NE(text.find("Ingrid Solberg"), std::string::npos) << d.name;
    EXPECT_EQ(text.rfind("<title>", 0), 0u) << d.name;
  }
  // Asking about pdfinfo only decides whether to skip. The conversion itself runs the default
  // filters and takes the title from the document.
  const std::string pdf = TextOf("lighthouse-keepers.pdf", "pdfinfo");
  if (pdf != "<skipped>") EXPECT_EQ(pdf.rfind("<title>Lighthouse Keepers' Logbooks</title>", 0), 0u) << pdf;
  const std::string sheet = TextOf("tide-tables.xls", "xls2csv");
  if (sheet != "<skipped>") EXPECT_NE(sheet.find("Saltmarsh Quay"), std::string::npos) << sheet;
}

TEST_F(RealFilters, DocumentsThatAreNotWhatTheirNameSays) {
  if (!ProcessRunner::Default().CanRun("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  const std::string fake = folder_.Write("notes.pdf", "plain text, not a PDF\n");
  const std::string empty = folder_.Write("empty.pdf", "");
  // A text file named .pdf and an empty .pdf both make the real pdftotext fail, and no text file
  // is left behind.
  EXPECT_FALSE(FilterToText(fake, folder_ / "fake.txt", true));
  EXPECT_FALSE(FilterToText(empty, folder_ / "empty.txt", true));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "fake.txt"));
}

}  // namespace
}  // namespace qm
