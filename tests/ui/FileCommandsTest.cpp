// The file commands through the main window's actions: new, open (with the
// question about unsaved changes), save, save as, import, export, show the
// search, and damaged or hostile input.
#include <QTest>
#include <QTreeView>

#include "WindowBench.h"
#include "database/DatabaseFile.h"
#include "platform/Env.h"
#include "support/FaultyEnv.h"
#include "support/LinkGenerator.h"
#include "ui/LinksTableModel.h"

using qm::MessageAnswer;
using qm::test::ReadFile;
using qm::test::WindowBench;

namespace {

QString Title(const std::string& path) { return QString::fromStdString("Dorvel Quillmark Zuvu - " + path); }

}  // namespace

class FileCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void openShowsTheDatabase() {
    WindowBench bench;
    const std::string path = bench.WriteDatabase("searchdb.js", {"All", "News"}, {0, 1, 1});
    bench.openAnswers = {path};
    bench.form->Actions().FileOpen->trigger();
    QCOMPARE(bench.form->windowTitle(), Title(path));
    QCOMPARE(bench.form->Model()->rowCount(), 3);
    QVERIFY(bench.form->Actions().FileSave->isEnabled());
    QVERIFY(bench.project.SavedFlag);
    QVERIFY(bench.ui.messages.empty());
  }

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
    bench.project.Base.Delete(0);
    bench.form->FileChanged();
    bench.ui.answers = {MessageAnswer(answer)};
    bench.openAnswers = {second};
    bench.form->Actions().FileOpen->trigger();
    QCOMPARE(bench.ui.messages.at(0).text, std::string("Search engine file is not saved. Save?"));
    QCOMPARE(bench.project.DatabaseFile, opened ? second : first);
    QCOMPARE(bench.project.SavedFlag, opened);
    QCOMPARE(bench.project.Base.Count(), 1);
    QCOMPARE(ReadFile(first).find("page1.html") != std::string::npos, true);
    QCOMPARE(ReadFile(first).find("page0.html") == std::string::npos, savedFirst);
  }

  void saveAsMovesToTheNewFile() {
    WindowBench bench;
    const std::string old = bench.WriteDatabase("searchdb.js", {"All"}, {0});
    bench.Open(old);
    const std::string before = ReadFile(old);
    bench.project.Base.Add(bench.project.Base.Get(0));
    bench.form->FileChanged();
    const std::string copy = bench.temp / "copydb.js";
    bench.saveAnswers = {copy};
    bench.form->Actions().FileSaveAs->trigger();
    QCOMPARE(bench.saveConfirmsOverwrite, std::vector<bool>{true});
    QCOMPARE(bench.form->windowTitle(), Title(copy));
    QVERIFY(bench.project.SavedFlag);
    QCOMPARE(ReadFile(old), before);
    qm::TBase saved;
    saved.LoadFromFile(copy, qm::Env::Default());
    QCOMPARE(saved.Count(), 2);
    // Cancelled: nothing changes.
    bench.form->Actions().FileSaveAs->trigger();
    QCOMPARE(bench.project.DatabaseFile, copy);
  }

  void importKeepsCategoryNumbersAndTheSavedMark() {
    WindowBench bench;
    const std::string other = bench.WriteDatabase("other.js", {"a", "b", "c", "d"}, {2, 3});
    const std::string mine = bench.WriteDatabase("searchdb.js", {"x", "y"}, {0});
    bench.Open(mine);
    bench.openAnswers = {other};
    bench.form->Actions().FileImport->trigger();
    QCOMPARE(bench.project.Base.Count(), 3);
    QCOMPARE(bench.project.Base.Get(1).Cat, 2);
    QCOMPARE(bench.Cell(2, 1), QString(" (3)"));
    QCOMPARE(bench.project.Cat.Count(), 2);
    QVERIFY(bench.project.SavedFlag);
    QCOMPARE(bench.form->windowTitle(), Title(mine));
  }

  void exportWritesIntoAnExistingFileWithoutAsking() {
    WindowBench bench;
    const std::string target = bench.WriteDatabase("targetdb.js", {"z"}, {});
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {0, 0}));
    bench.saveAnswers = {target};
    bench.form->Actions().FileBuildIn->trigger();
    QCOMPARE(bench.saveConfirmsOverwrite, std::vector<bool>{false});
    QCOMPARE(bench.form->windowTitle(), Title(target));
    qm::TBase written;
    written.LoadFromFile(target, qm::Env::Default());
    QCOMPARE(written.Count(), 2);
    QVERIFY(bench.project.SavedFlag);
  }

  void exportIntoAFileWithoutMarkersFails() {
    WindowBench bench;
    const std::string foreign = bench.temp.Write("notes.js", "var x = 1;\n");
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {0}));
    bench.form->FileChanged();
    bench.saveAnswers = {foreign};
    bench.form->Actions().FileBuildIn->trigger();
    QCOMPARE(bench.ui.messages.size(), size_t(1));
    QCOMPARE(bench.ui.messages[0].caption, std::string("Error"));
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
    failing.failRename = true;
    bench.project.FileSystem = &failing;
    QTest::keyClick(bench.form.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(bench.ui.messages.size(), size_t(1));
    // The message, then a paragraph with the file and the system's reason.
    QVERIFY(bench.ui.messages[0].text.rfind("Cannot rename file. Saving has not completed.\n\n", 0) == 0);
    QVERIFY(!bench.project.SavedFlag);
    QCOMPARE(bench.form->StatusText(1), QString("Changed"));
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
    bench.temp.Write("search.html", "<html></html>");
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {0}));
    if (changed) bench.form->FileChanged();
    bench.ui.answers = {MessageAnswer(answer)};
    bench.form->Actions().FilePreview->trigger();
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

  void newMakesAProjectFromTheFirstTemplate() {
    WindowBench bench;
    qm::test::TempFolder root;
    bench.folderAnswers = {root.path()};
    bench.form->Actions().FileNew->trigger();
    QCOMPARE(bench.project.DatabaseFile, root / "searchdb.js");
    QVERIFY(qm::Env::Default().FileExists(root / "searchdb.js"));
    QVERIFY(qm::Env::Default().FileExists(root / "search.html"));
    QCOMPARE(bench.form->windowTitle(), Title(root / "searchdb.js"));
    QVERIFY(bench.form->Actions().EditAdd->isEnabled());
    QVERIFY(bench.project.SavedFlag);
    // Cancelling the folder chooser changes nothing.
    bench.form->Actions().FileNew->trigger();
    QCOMPARE(bench.project.DatabaseFile, root / "searchdb.js");
  }

  void linksWithCategoriesPastTheListShowEmptyNames() {
    WindowBench bench;
    qm::test::GeneratedDatabase generated = qm::test::LinkGenerator(7).Make(100000, 40);
    qm::TCat three;
    for (int i = 0; i < 3; ++i) three.Add(generated.categories.Get(i));
    const std::string path = bench.temp.Write("bigdb.js", qm::test::kEmptyDatabaseFile);
    qm::SilentInteraction silent;
    QVERIFY(qm::SaveDatabaseFile(path, bench.project.Markers, three, generated.links, silent,
                                 qm::Env::Default()));
    bench.Open(path);
    QCOMPARE(bench.form->Model()->rowCount(), 100000);
    int pastTheList = -1;
    for (int i = 0; i < 100000 && pastTheList < 0; ++i) {
      if (bench.project.Base.At(i).Cat >= 3) pastTheList = i;
    }
    QVERIFY(pastTheList >= 0);
    QVERIFY(bench.Cell(pastTheList, 1).startsWith(" ("));
    bench.form->LinksView()->scrollToBottom();
    bench.form->Actions().SortByCat->trigger();
    QCOMPARE(bench.project.Base.At(99999).Cat, 39);
  }
};

QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
