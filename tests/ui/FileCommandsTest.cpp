// The file commands through the main window's actions: new, open (with the
// question about unsaved changes), save, save as, import, export, show the
// search, and damaged or hostile input.
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include "WindowBench.h"
#include "database/DatabaseFile.h"
#include "database/DatabaseFormat.h"
#include "platform/Env.h"
#include "support/FaultyEnv.h"
#include "support/LinkGenerator.h"
#include "ui/LinksTableModel.h"

using qm::MessageAnswer;
using qm::test::ReadFile;
using qm::test::WindowBench;

namespace {

// Builds the title the window should show with a database open: the program's fixed name, " - ",
// then the path exactly as passed. The damaged-file check appends " (read-only)" to it.
QString Title(const std::string& path) { return QString::fromStdString("Dorvel Quillmark Zuvu - " + path); }

}  // namespace

// Each private slot is one Qt Test case. A slot ending in _data supplies rows to the slot of the
// same name without the suffix, which reads them with QFETCH in the order the columns were added.
class FileCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void openShowsTheDatabase() {
    WindowBench bench;
    // The third list gives one category number per link, so three numbers make three links and
    // three model rows below.
    const std::string path = bench.WriteDatabase("searchdb.js", {"All", "News"}, {0, 1, 1});
    bench.openAnswers = {path};
    bench.form->Actions().FileOpen->trigger();
    QCOMPARE(bench.form->windowTitle(), Title(path));
    QCOMPARE(bench.form->Model()->rowCount(), 3);
    QVERIFY(bench.form->Actions().FileSave->isEnabled());
    QVERIFY(bench.project.SavedFlag);
    QVERIFY(bench.ui.messages.empty());
  }

  // Columns: the answer given to the unsaved-changes question, whether the second file ends up
  // open, and whether the first file was written before switching.
  void openingAnotherDatabaseAsksAboutChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("savedFirst");
    QTest::newRow("Yes") << int(MessageAnswer::Yes) << true << true;
    QTest::newRow("No") << int(MessageAnswer::No) << true << false;
    QTest::newRow("Cancel") << int(MessageAnswer::Cancel) << false << false;
  }

  void openingAnotherDatabaseAsksAboutChanges() {
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(bool, savedFirst);
    WindowBench bench;
    const std::string first = bench.WriteDatabase("first.js", {"All"}, {0, 0});
    const std::string second = bench.WriteDatabase("second.js", {"All"}, {0});
    bench.Open(first);
    // Removing a link and then calling FileChanged makes the project unsaved, so opening another
    // file has to ask first.
    bench.project.Base.Delete(0);
    bench.form->FileChanged();
    bench.ui.answers = {MessageAnswer(answer)};
    bench.openAnswers = {second};
    bench.form->Actions().FileOpen->trigger();
    QCOMPARE(bench.ui.messages.at(0).text, std::string("Search engine file is not saved. Save?"));
    QCOMPARE(bench.project.DatabaseFile, opened ? second : first);
    QCOMPARE(bench.project.SavedFlag, opened);
    // The count is 1 in every row. Yes and No load second.js, which has one link. Cancel keeps
    // first.js in memory with its two links minus the one deleted.
    QCOMPARE(bench.project.Base.Count(), 1);
    // page1.html stays in first.js in every row. page0.html is gone only when Yes wrote the
    // deletion before the switch.
    QCOMPARE(ReadFile(first).find("page1.html") != std::string::npos, true);
    QCOMPARE(ReadFile(first).find("page0.html") == std::string::npos, savedFirst);
  }

  void saveAsMovesToTheNewFile() {
    WindowBench bench;
    const std::string old = bench.WriteDatabase("searchdb.js", {"All"}, {0});
    bench.Open(old);
    const std::string before = ReadFile(old);
    // Adding a copy of link 0 gives the project two links, so the new file (two) can be told apart
    // from the old one (one).
    bench.project.Base.Add(bench.project.Base.Get(0));
    bench.form->FileChanged();
    const std::string copy = bench.temp / "copydb.js";
    bench.saveAnswers = {copy};
    bench.form->Actions().FileSaveAs->trigger();
    // Save As asks its dialog to confirm overwriting an existing file. Export below passes false
    // here.
    QCOMPARE(bench.saveConfirmsOverwrite, std::vector<bool>{true});
    QCOMPARE(bench.form->windowTitle(), Title(copy));
    QVERIFY(bench.project.SavedFlag);
    // The old file must be byte for byte what it was before, because Save As writes only to the
    // new path.
    QCOMPARE(ReadFile(old), before);
    qm::TBase saved;
    saved.LoadFromFile(copy, qm::Env::Default());
    QCOMPARE(saved.Count(), 2);
    // Cancelled: nothing changes.
    bench.form->Actions().FileSaveAs->trigger();
    // The first call used up the only queued save answer, so this dialog returns no file and the
    // project stays bound to the copy.
    QCOMPARE(bench.project.DatabaseFile, copy);
  }

  void importKeepsCategoryNumbersAndTheSavedMark() {
    WindowBench bench;
    // other.js has four categories and links in categories 2 and 3. The open file has only two
    // categories and one link.
    const std::string other = bench.WriteDatabase("other.js", {"a", "b", "c", "d"}, {2, 3});
    const std::string mine = bench.WriteDatabase("searchdb.js", {"x", "y"}, {0});
    bench.Open(mine);
    bench.openAnswers = {other};
    bench.form->Actions().FileImport->trigger();
    QCOMPARE(bench.project.Base.Count(), 3);
    // Imported links keep their category numbers. Link 1 stays in 2, and row 2 stays in 3, which
    // is past the two local categories, so its name cell is empty: " (3)".
    QCOMPARE(bench.project.Base.Get(1).Cat, 2);
    QCOMPARE(bench.Cell(2, 1), QString(" (3)"));
    QCOMPARE(bench.project.Cat.Count(), 2);
    // Importing leaves the category list, the saved mark and the window title as they were.
    QVERIFY(bench.project.SavedFlag);
    QCOMPARE(bench.form->windowTitle(), Title(mine));
  }

  void exportWritesIntoAnExistingFileWithoutAsking() {
    WindowBench bench;
    // The target starts with one category and no links. After export it must hold the two links of
    // the open database.
    const std::string target = bench.WriteDatabase("targetdb.js", {"z"}, {});
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {0, 0}));
    bench.saveAnswers = {target};
    bench.form->Actions().FileBuildIn->trigger();
    // Export writes into an existing file, so the dialog is told not to confirm overwriting.
    QCOMPARE(bench.saveConfirmsOverwrite, std::vector<bool>{false});
    QCOMPARE(bench.form->windowTitle(), Title(target));
    qm::TBase written;
    written.LoadFromFile(target, qm::Env::Default());
    QCOMPARE(written.Count(), 2);
    QVERIFY(bench.project.SavedFlag);
  }

  void exportIntoAFileWithoutMarkersFails() {
    WindowBench bench;
    // A script file with none of the database markers, written directly into the temporary folder.
    const std::string foreign = bench.temp.Write("notes.js", "var x = 1;\n");
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {0}));
    bench.form->FileChanged();
    bench.saveAnswers = {foreign};
    bench.form->Actions().FileBuildIn->trigger();
    QCOMPARE(bench.ui.messages.size(), size_t(1));
    QCOMPARE(bench.ui.messages[0].caption, std::string("Error"));
    // Even though the write fails, the project now points at the chosen file and stays unsaved.
    // The file itself is untouched.
    QCOMPARE(bench.project.DatabaseFile, foreign);
    QVERIFY(!bench.project.SavedFlag);
    QCOMPARE(ReadFile(foreign), std::string("var x = 1;\n"));
  }

  void aFailedSaveIsNotMarkedSaved() {
    WindowBench bench;
    const std::string path = bench.WriteDatabase("searchdb.js", {"All"}, {0});
    bench.Open(path);
    bench.form->FileChanged();
    qm::test::FaultyEnv failing;
    // Only the rename step of saving fails, so the error message comes from that step.
    failing.failRename = true;
    bench.project.FileSystem = &failing;
    // Ctrl+S through the window's shortcut, not the action, so the key binding is covered too.
    QTest::keyClick(bench.form.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(bench.ui.messages.size(), size_t(1));
    // The message, then a paragraph with the file and the system's reason.
    QVERIFY(bench.ui.messages[0].text.rfind("Cannot rename file. Saving has not completed.\n\n", 0) == 0);
    QVERIFY(!bench.project.SavedFlag);
    QCOMPARE(bench.form->StatusText(1), QString("Changed"));
    // With the default file system back, a plain save succeeds and clears "Changed" from status
    // pane 1.
    bench.project.FileSystem = &qm::Env::Default();
    bench.form->Actions().FileSave->trigger();
    QVERIFY(bench.project.SavedFlag);
    QCOMPARE(bench.form->StatusText(1), QString());
  }

  void showTheSearch_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("savedAfter");
    // Columns: whether the project is unsaved, the answer queued for the question, whether the
    // page is opened, and the saved mark afterwards. An unsaved project with No still opens the
    // page, but the last saved state stays on disk.
    QTest::newRow("saved: no question") << false << int(MessageAnswer::Cancel) << true << true;
    QTest::newRow("Yes saves first") << true << int(MessageAnswer::Yes) << true << true;
    QTest::newRow("No shows the last save") << true << int(MessageAnswer::No) << true << false;
    QTest::newRow("Cancel") << true << int(MessageAnswer::Cancel) << false << false;
  }

  void showTheSearch() {
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, shown);
    QFETCH(bool, savedAfter);
    WindowBench bench;
    // The page the preview opens sits next to the database in the temporary folder. bench.opened
    // records every path handed to the opener.
    bench.temp.Write("search.html", "<html></html>");
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {0}));
    if (changed) bench.form->FileChanged();
    bench.ui.answers = {MessageAnswer(answer)};
    bench.form->Actions().FilePreview->trigger();
    // The question comes only for an unsaved project, so a saved one never uses the queued answer.
    QCOMPARE(bench.ui.messages.size(), size_t(changed ? 1 : 0));
    if (changed) {
      QCOMPARE(bench.ui.messages[0].text,
               std::string("You must save the search engine to show. Save it before showing?"));
      QCOMPARE(bench.ui.messages[0].caption, std::string("Question"));
    }
    QCOMPARE(bench.opened.size(), size_t(shown ? 1 : 0));
    if (shown) QCOMPARE(bench.opened[0], bench.temp / "search.html");
    QCOMPARE(bench.project.SavedFlag, savedAfter);
  }

  void newSearchEngine_data() {
    // Columns: whether a changed database is open first, and whether the folder dialog returns a
    // folder.
    QTest::addColumn<bool>("withChangedDatabase");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("empty window, confirmed") << false << true;
    QTest::newRow("changed database, confirmed") << true << true;
    QTest::newRow("changed database, cancelled") << true << false;
  }

  void newSearchEngine() {
    QFETCH(bool, withChangedDatabase);
    QFETCH(bool, confirmed);
    WindowBench bench;
    std::string old;
    if (withChangedDatabase) {
      old = bench.WriteDatabase("searchdb.js", {"All"}, {0, 0});
      bench.Open(old);
      bench.project.Base.Delete(0);
      bench.form->FileChanged();
      bench.ui.answers = {MessageAnswer::No};  // give the changes up
    }
    qm::test::TempFolder root;
    // An empty optional stands for the folder dialog being cancelled. A path makes the new search
    // engine be created in that folder.
    bench.newAnswers = {confirmed ? std::optional<std::string>(root.path()) : std::nullopt};
    bench.form->Actions().FileNew->trigger();
    // The folder dialog comes exactly once in every row, after the unsaved question when there was
    // one.
    QCOMPARE(bench.newDialogs, 1);
    QCOMPARE(bench.ui.messages.size(), size_t(withChangedDatabase ? 1 : 0));
    // searchdb.js exists in the chosen folder exactly when the dialog was confirmed. search.html
    // is created with it.
    QCOMPARE(qm::Env::Default().FileExists(root / "searchdb.js"), confirmed);
    if (confirmed) {
      QCOMPARE(bench.project.DatabaseFile, root / "searchdb.js");
      QVERIFY(qm::Env::Default().FileExists(root / "search.html"));
      QCOMPARE(bench.form->windowTitle(), Title(root / "searchdb.js"));
      QVERIFY(bench.form->Actions().EditAdd->isEnabled());
      QVERIFY(bench.form->LinksView()->isVisible());
      QVERIFY(bench.project.SavedFlag);
      // An empty status pane 1 means the new project starts unchanged.
      QCOMPARE(bench.form->StatusText(1), QString());
    } else {
      // Cancelled: the changed database stays, changed, in the window.
      QCOMPARE(bench.project.DatabaseFile, old);
      QCOMPARE(bench.form->windowTitle(), Title(old));
      QCOMPARE(bench.project.Base.Count(), 1);
      QVERIFY(!bench.project.SavedFlag);
      QCOMPARE(bench.form->StatusText(1), QString("Changed"));
    }
  }

  void newIsNotShownWhenTheChangesAreKept() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {0}));
    bench.form->FileChanged();
    // Cancel at the unsaved question ends the command before the folder dialog opens, so
    // newDialogs stays 0.
    bench.ui.answers = {MessageAnswer::Cancel};
    bench.form->Actions().FileNew->trigger();
    QCOMPARE(bench.newDialogs, 0);
    QVERIFY(!bench.project.SavedFlag);
  }

  // Opening files that are not search databases, or only partly: the window
  // stays usable and says what it found.
  void hostileFilesOpen_data() {
    // Columns: raw file bytes, links expected after opening, and whether a damage message and
    // read-only mode should follow.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("links");
    QTest::addColumn<bool>("damaged");
    QByteArray binary;
    // A fixed formula rather than a random generator, so the same 4096 bytes come back on every
    // run.
    for (int i = 0; i < 4096; ++i) binary.append(char((i * 7919) % 256));
    QTest::newRow("binary garbage") << binary << 0 << false;
    QTest::newRow("empty file") << QByteArray() << 0 << false;
    QTest::newRow("picture header") << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0", 12) << 0 << false;
    // The second link is cut off mid-string, yet two links are expected along with the damage
    // report.
    QTest::newRow("links array cut off")
        << QByteArray("//Settings\nvar cg=new Array('All');\nvar ln=new Array('0^a.html^A','0^b.html") << 2
        << true;
    // A run of unclosed quotes still yields one link and counts as damaged.
    QTest::newRow("quotes never closed") << QByteArray("var ln=new Array('''''''''''''''\n") << 1 << true;
  }

  void hostileFilesOpen() {
    QFETCH(QByteArray, content);
    QFETCH(int, links);
    QFETCH(bool, damaged);
    WindowBench bench;
    const std::string path = bench.temp.Write("searchdb.js", content.toStdString());
    bench.openAnswers = {path};
    bench.form->Actions().FileOpen->trigger();
    // Both the base and the model must agree on the count, so the view reflects exactly what was
    // read.
    QCOMPARE(bench.project.Base.Count(), links);
    QCOMPARE(bench.form->Model()->rowCount(), links);
    QCOMPARE(bench.ui.messages.size(), size_t(damaged ? 1 : 0));
    QCOMPARE(bench.form->ReadOnly(), damaged);
    // Whatever the file was, another file can still be opened.
    QVERIFY(bench.form->Actions().FileOpen->isEnabled());
    // Whatever was opened, saving never writes over it unasked.
    bench.form->Actions().FileSave->trigger();
    // After the save attempt, the file's bytes must equal what the test wrote.
    QCOMPARE(ReadFile(path), content.toStdString());
  }

  void aDamagedDatabaseIsAnnouncedAndStaysReadOnly() {
    WindowBench bench;
    const std::string path = bench.WriteDamagedDatabase("searchdb.js");
    const std::string original = ReadFile(path);
    // No to the repair question leaves the database read-only.
    bench.ui.answers = {MessageAnswer::No};
    bench.Open(path);
    QCOMPARE(bench.ui.messages.size(), size_t(1));
    const auto& announced = bench.ui.messages[0];
    QCOMPARE(announced.icon, qm::MessageIcon::Warning);
    QCOMPARE(announced.buttons, qm::MessageButtons::YesNo);
    // The text starts with the path and the damaged line, warns about lost links, and names the
    // path plus ".bak".
    QVERIFY(announced.text.rfind("The database file " + path + " is damaged (line ", 0) == 0);
    QVERIFY(announced.text.find("would lose the links") != std::string::npos);
    QVERIFY(announced.text.find(path + ".bak") != std::string::npos);
    QCOMPARE(bench.form->windowTitle(), Title(path) + " (read-only)");
    // Every change action is disabled. The loop puts the action's text into the failure message to
    // show which one stayed enabled.
    for (QAction* action : bench.form->Actions().ChangeActions()) {
      QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    }
    // Save As, preview and the category view stay available, since they do not modify the damaged
    // file.
    QVERIFY(bench.form->Actions().FileSaveAs->isEnabled());
    QVERIFY(bench.form->Actions().FilePreview->isEnabled());
    QVERIFY(bench.form->Actions().ViewCat->isEnabled());
    // Neither the shortcuts nor a column click reach the database.
    QTest::keyClick(bench.form.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(bench.form->LinksView(), Qt::Key_Insert);
    const std::vector<int> order = bench.LinkNumbers();
    // In a writable window, clicking column 3 sorts the links (see MainFormTest). Here the link
    // order must stay the same.
    emit bench.form->LinksView()->header()->sectionClicked(3);
    QCOMPARE(bench.LinkNumbers(), order);
    QCOMPARE(ReadFile(path), original);
    // No backup appears, because nothing was saved.
    QVERIFY(!qm::Env::Default().FileExists(path + ".bak"));
    QCOMPARE(bench.ui.messages.size(), size_t(1));
    // Closing succeeds and adds no question: the message count stays at the one announcement.
    QVERIFY(bench.form->close());
    QCOMPARE(bench.ui.messages.size(), size_t(1));
  }

  void repairingKeepsTheOriginalBeforeTheFirstSave() {
    WindowBench bench;
    const std::string path = bench.WriteDamagedDatabase("searchdb.js");
    const std::string original = ReadFile(path);
    // Yes to the repair question makes the window editable under the plain title.
    bench.ui.answers = {MessageAnswer::Yes};
    bench.Open(path);
    QCOMPARE(bench.ui.messages.size(), size_t(1));
    QCOMPARE(bench.form->windowTitle(), Title(path));
    QVERIFY(bench.form->Actions().EditAdd->isEnabled());
    const int readLinks = bench.project.Base.Count();
    bench.project.Base.Delete(0);
    bench.form->FileChanged();
    QTest::keyClick(bench.form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(bench.project.SavedFlag);
    // The first save of a repaired file first keeps the original text as path + ".bak". Then the
    // written file passes CheckDatabaseBlock.
    QCOMPARE(ReadFile(path + ".bak"), original);
    QVERIFY(!qm::CheckDatabaseBlock(ReadFile(path)).damaged);
    qm::TBase saved;
    saved.LoadFromFile(path, qm::Env::Default());
    // The saved file holds one link fewer than the damaged file gave, because of the single
    // deletion above.
    QCOMPARE(saved.Count(), readLinks - 1);
    // The file is sound now: later saves neither ask nor touch the copy.
    bench.project.Base.Delete(0);
    bench.form->FileChanged();
    bench.form->Actions().FileSave->trigger();
    QVERIFY(bench.project.SavedFlag);
    // The backup is still the damaged original after the second save, and no new question was
    // asked.
    QCOMPARE(ReadFile(path + ".bak"), original);
    QCOMPARE(bench.ui.messages.size(), size_t(1));
  }

  void saveAsLeavesTheDamagedFileAndEndsReadOnly() {
    WindowBench bench;
    const std::string path = bench.WriteDamagedDatabase("searchdb.js");
    const std::string original = ReadFile(path);
    // Read-only, as in the test above. Save As is the way out of that mode.
    bench.ui.answers = {MessageAnswer::No};
    bench.Open(path);
    const std::string copy = bench.temp / "copydb.js";
    bench.saveAnswers = {copy};
    bench.form->Actions().FileSaveAs->trigger();
    QCOMPARE(bench.form->windowTitle(), Title(copy));
    QVERIFY(bench.form->Actions().EditAdd->isEnabled());
    // Save As binds the window to the copy and makes it editable, while the damaged file keeps its
    // bytes.
    QCOMPARE(ReadFile(path), original);
  }

  void linksWithCategoriesPastTheListShowEmptyNames() {
    WindowBench bench;
    // The last link's category, 39, is asserted below, so link categories run up to at least 39
    // while only three categories are saved.
    qm::test::GeneratedDatabase generated = qm::test::LinkGenerator(7).Make(100000, 40);
    qm::TCat three;
    for (int i = 0; i < 3; ++i) three.Add(generated.categories.Get(i));
    // Starts from the empty database text, then SaveDatabaseFile writes three categories and all
    // the generated links into it.
    const std::string path = bench.temp.Write("bigdb.js", qm::test::kEmptyDatabaseFile);
    qm::SilentInteraction silent;
    // SilentInteraction means any messages from this save do not go through the window's recorded
    // answers.
    QVERIFY(qm::SaveDatabaseFile(path, bench.project.Markers, three, generated.links, silent,
                                 qm::Env::Default()));
    bench.Open(path);
    QCOMPARE(bench.form->Model()->rowCount(), 100000);
    int pastTheList = -1;
    // The loop stops at the first link whose category is 3 or higher, which is past the three
    // saved names.
    for (int i = 0; i < 100000 && pastTheList < 0; ++i) {
      if (bench.project.Base.At(i).Cat >= 3) pastTheList = i;
    }
    QVERIFY(pastTheList >= 0);
    // A category with no name shows as " (n)", with an empty name before the number.
    QVERIFY(bench.Cell(pastTheList, 1).startsWith(" ("));
    // Scrolling far down before sorting means the sort rebuilds the model while the view shows
    // rows near the end.
    bench.form->LinksView()->scrollToBottom();
    bench.form->Actions().SortByCat->trigger();
    // Sorting by category places the highest number, 39, at the last of the 100000 rows.
    QCOMPARE(bench.project.Base.At(99999).Cat, 39);
  }
};

// QTEST_MAIN supplies main() with a QApplication and runs every slot. The .moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
