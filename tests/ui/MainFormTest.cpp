// The main window: start state, Unlock, the list's texts and colours over the
// model, view switching, column clicks, the save question on closing and the
// window placement.
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include "WindowBench.h"
#include "database/LinkModel.h"
#include "support/FaultyEnv.h"
#include "driver/AppSettings.h"
#include "driver/CommandLine.h"
#include "platform/Env.h"
#include "ui/LinksTableModel.h"

using qm::MessageAnswer;
using qm::test::WindowBench;

// One Qt Test case per private slot. Each builds its own WindowBench, so no state carries over
// between cases.
class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  void startsWithoutDatabase() {
    WindowBench bench;
    auto& form = *bench.form;
    QCOMPARE(form.windowTitle(), QString("Dorvel Quillmark Zuvu"));
    QVERIFY(!form.LinksView()->isVisible());
    const auto& a = form.Actions();
    // Every project action is disabled before a database or Unlock. The failure message names the
    // action by objectName.
    for (QAction* action : a.ProjectActions()) QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    // These commands work without a database and must be enabled from the start.
    for (QAction* action : {a.FileNew, a.FileOpen, a.FileExit, a.DefSetAction, a.HelpIndex,
                            a.HelpCheckForUpdates, a.HelpKesmoor, a.HelpAbout}) {
      QVERIFY(action->isEnabled());
    }
    QCOMPARE(form.StatusText(0), QString());
    QCOMPARE(form.StatusText(1), QString());
    // Status pane 2 shows the text mode chosen by the project's UTF8ModeFlag setting.
    QCOMPARE(form.StatusText(2), QString(bench.project.Settings.UTF8ModeFlag ? "UTF-8 Mode" : "ANSI Mode"));
    QCOMPARE(form.StatusText(3), QString("For help press F1"));
    // Disabled editing shortcuts do nothing.
    QTest::keyClick(&form, Qt::Key_Insert);
    QTest::keyClick(&form, Qt::Key_Delete);
    QVERIFY(bench.ui.messages.empty());
    QCOMPARE(bench.project.Base.Count(), 0);
  }

  void unlockEnablesTheProjectCommandsForGood() {
    WindowBench bench;
    auto& form = *bench.form;
    // Unlock enables the project actions, shows the list and puts the add hint in status pane 2.
    form.Unlock();
    QCOMPARE(form.StatusText(2), QString("Press \"Ins\" to add new link or category"));
    QVERIFY(form.LinksView()->isVisible());
    for (QAction* action : form.Actions().ProjectActions()) QVERIFY(action->isEnabled());
    // Opening a file that is no database keeps them enabled and shows it empty.
    const std::string garbage = bench.temp.Write("garbage.js", std::string("\x00\xff\x01 not a database", 18));
    bench.Open(garbage);
    // Opening a non-database after Unlock keeps the commands enabled and shows an empty links view
    // under the file's title.
    for (QAction* action : form.Actions().ProjectActions()) QVERIFY(action->isEnabled());
    QCOMPARE(form.Model()->rowCount(), 0);
    QCOMPARE(form.windowTitle(), QString::fromStdString("Dorvel Quillmark Zuvu - " + garbage));
    QCOMPARE(form.StatusText(0), QString("Links"));
    QCOMPARE(form.StatusText(1), QString());
    QVERIFY(form.SelectedRows().empty());
  }

  void modelPassesTheItemModelTester() {
    WindowBench bench;
    // The tester is attached before any change, so it checks every model signal sent while
    // opening, switching views, deleting, sorting and clearing.
    QAbstractItemModelTester tester(bench.form->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Five links, one of them in category 9, which is past the three names.
    bench.Open(bench.WriteDatabase("searchdb.js", {"All", "News", "Docs"}, {0, 1, 2, 1, 9}));
    bench.ShowCategories();
    bench.ShowLinks();
    bench.Select({1, 3});
    bench.ui.answers = {MessageAnswer::Yes};
    // The queued Yes answers the delete question. Two selected rows removed from five leaves
    // three.
    bench.form->Actions().EditDelete->trigger();
    QCOMPARE(bench.form->Model()->rowCount(), 3);
    bench.form->Actions().SortByCat->trigger();
    bench.ui.answers = {MessageAnswer::Yes};
    // Clearing also asks first, so a fresh Yes is queued.
    bench.form->Actions().EditClear->trigger();
    QCOMPARE(bench.form->Model()->rowCount(), 0);
  }

  void rowTexts() {
    WindowBench bench;
    const std::string path = bench.WriteDatabase("searchdb.js", {"All", "News"}, {1, 7});
    bench.Open(path);
    qm::TBaseRecord link = bench.project.Base.Get(0);
    // A "~" key is left out of the Keys column, which shows "alpha, beta". "dont_update" is shown
    // like any other key.
    link.Keys = qm::KeyList{"~", "alpha", "beta"};
    link.Desc = "About it";
    bench.project.Base.Put(0, link);
    link.Keys = qm::KeyList{"alpha", "dont_update"};
    link.Cat = 7;
    // The URL column shows the percent-decoded text: %20 becomes a space and %2F becomes a slash.
    link.URL = "a%20b%2Fc.html";
    bench.project.Base.Put(1, link);
    // Put changes the base directly, so the view is refreshed before its cells are read.
    bench.form->RefreshView(false);
    // The links view numbers rows from 1. The categories view below shows category numbers from 0.
    QCOMPARE(bench.Cell(0, 0), QString("1"));
    QCOMPARE(bench.Cell(0, 1), QString("News (1)"));
    QCOMPARE(bench.Cell(0, 2), QString("page0.html"));
    QCOMPARE(bench.Cell(0, 3), QString("Page 0"));
    QCOMPARE(bench.Cell(0, 4), QString("About it"));
    QCOMPARE(bench.Cell(0, 5), QString("alpha, beta"));
    QCOMPARE(bench.Cell(1, 0), QString("2"));
    QCOMPARE(bench.Cell(1, 1), QString(" (7)"));  // a category past the list
    QCOMPARE(bench.Cell(1, 2), QString("a b/c.html"));
    QCOMPARE(bench.Cell(1, 5), QString("alpha, dont_update"));
    // Reading a row past the model's end gives an empty string instead of failing.
    QCOMPARE(bench.Cell(5, 1), QString());  // a row the model no longer has
    bench.ShowCategories();
    QCOMPARE(bench.form->Model()->headerData(1, Qt::Horizontal).toString(), QString("Category name"));
    QCOMPARE(bench.Cell(0, 0), QString("0"));
    QCOMPARE(bench.Cell(1, 1), QString("News"));
  }

  void rowColours() {
    WindowBench bench;
    // Links in categories 0, 1, 2, 4, 7, 8 and 12 make rows 0 to 6. Only three category names
    // exist.
    bench.Open(bench.WriteDatabase("searchdb.js", {"a", "b", "c"}, {0, 1, 2, 4, 7, 8, 12}));
    auto* model = bench.form->Model();
    auto role = [&](int row, int r) { return model->index(row, 2).data(r); };
    // Category 0 gets the tooltip background from the palette and no text colour.
    QCOMPARE(role(0, Qt::BackgroundRole).value<QBrush>(), QApplication::palette().brush(QPalette::ToolTipBase));
    QVERIFY(!role(0, Qt::ForegroundRole).isValid());
    // Rows for categories 1, 2, 4 and 7 each get a fixed text colour, even though 4 and 7 have no
    // names.
    QCOMPARE(role(1, Qt::ForegroundRole).value<QBrush>().color(), QColor(0xFF, 0, 0));
    QCOMPARE(role(2, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0x80, 0));
    QCOMPARE(role(3, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 0xFF));
    QCOMPARE(role(4, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0x80, 0x80));
    // The rows for categories 8 and 12 get neither colour.
    for (int row : {5, 6}) {
      QVERIFY(!role(row, Qt::ForegroundRole).isValid());
      QVERIFY(!role(row, Qt::BackgroundRole).isValid());
    }
    QVERIFY(!role(0, Qt::FontRole).isValid());
    bench.ShowCategories();
    // In the categories view, row 0's name is bold and row 1's name is drawn red.
    QVERIFY(model->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!model->index(1, 1).data(Qt::FontRole).isValid());
    QCOMPARE(model->index(1, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0xFF, 0, 0));
  }

  void viewSwitchingChecksOneActionAndRebuilds() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"All", "News", "Docs"}, {0, 1, 2, 1}));
    auto& form = *bench.form;
    // F6 switches to categories. Exactly one of the two view actions is checked, and the model
    // rebuilds with two columns and single selection.
    QTest::keyClick(&form, Qt::Key_F6);
    QVERIFY(bench.project.CatView);
    QVERIFY(form.Actions().ViewCat->isChecked());
    QVERIFY(!form.Actions().ViewLinks->isChecked());
    QCOMPARE(form.StatusText(0), QString("Categories"));
    QCOMPARE(form.Model()->columnCount(), 2);
    QCOMPARE(form.LinksView()->selectionMode(), QAbstractItemView::SingleSelection);
    // In the categories view, the selection follows the project's current category.
    QCOMPARE(form.SelectedRows(), std::vector<int>{bench.project.Cat.Current()});
    QTest::keyClick(&form, Qt::Key_F7);
    QVERIFY(!bench.project.CatView);
    QVERIFY(form.Actions().ViewLinks->isChecked());
    QCOMPARE(form.StatusText(0), QString("Links"));
    QCOMPARE(form.Model()->columnCount(), 6);
    // Back in links view, six columns, with column 2 resized to 150 and multiple selection.
    QCOMPARE(form.LinksView()->header()->sectionSize(2), 150);
    QCOMPARE(form.LinksView()->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Selecting rows makes the first one current.
    bench.Select({2, 3});
    // Selecting rows 2 and 3 makes row 2 the current link in the base.
    QCOMPARE(bench.project.Base.Current(), 2);
  }

  void columnClicksSortTheLinks() {
    WindowBench bench;
    // Three links in categories 2, 0 and 1. LinkNumbers gives their order as link numbers.
    bench.Open(bench.WriteDatabase("searchdb.js", {"a", "b", "c"}, {2, 0, 1}));
    QHeaderView* header = bench.form->LinksView()->header();
    emit header->sectionClicked(0);  // "#" does nothing
    QCOMPARE(bench.LinkNumbers(), (std::vector<int>{0, 1, 2}));
    emit header->sectionClicked(1);
    // Sorting by category puts link 1 (category 0), then link 2 (category 1), then link 0
    // (category 2).
    QCOMPARE(bench.LinkNumbers(), (std::vector<int>{1, 2, 0}));
    emit header->sectionClicked(1);  // never reverses
    QCOMPARE(bench.LinkNumbers(), (std::vector<int>{1, 2, 0}));
    emit header->sectionClicked(3);
    // Column 3 sorts by title, "Page 0" to "Page 2", which brings back 0, 1, 2.
    QCOMPARE(bench.LinkNumbers(), (std::vector<int>{0, 1, 2}));
    QVERIFY(bench.project.SavedFlag);  // sorting is no change
    bench.ShowCategories();
    // In the categories view, a header click leaves the link order as it was.
    emit header->sectionClicked(1);
    QCOMPARE(bench.LinkNumbers(), (std::vector<int>{0, 1, 2}));
  }

  void closingAsksOnlyWhenChanged() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"a"}, {0}));
    // An unchanged project closes at once, with no question.
    QVERIFY(bench.form->close());
    QVERIFY(bench.ui.messages.empty());
  }

  void closingAnswers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    // Columns: the answer given, whether close() succeeds, and whether the deletion reaches the
    // file.
    QTest::newRow("Yes saves and closes") << int(MessageAnswer::Yes) << true << true;
    QTest::newRow("No discards and closes") << int(MessageAnswer::No) << true << false;
    QTest::newRow("Cancel keeps the window") << int(MessageAnswer::Cancel) << false << false;
  }

  void closingAnswers() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    WindowBench bench;
    const std::string path = bench.WriteDatabase("searchdb.js", {"a"}, {0});
    bench.Open(path);
    bench.project.Base.Delete(0);
    bench.form->FileChanged();
    QCOMPARE(bench.form->StatusText(1), QString("Changed"));
    bench.ui.answers = {MessageAnswer(answer)};
    QCOMPARE(bench.form->close(), closes);
    QCOMPARE(bench.ui.messages.size(), size_t(1));
    QCOMPARE(bench.ui.messages[0].text, std::string("Search engine file is not saved. Save?"));
    QCOMPARE(bench.ui.messages[0].buttons, qm::MessageButtons::YesNoCancel);
    QCOMPARE(bench.project.SavedFlag, saved);
    // page0.html is missing from the file only when Yes saved the deletion of link 0.
    QCOMPARE(qm::test::ReadFile(path).find("page0.html") == std::string::npos, saved);
  }

  void aFailedSaveAtCloseKeepsTheWindowOpen() {
    WindowBench bench;
    const std::string path = bench.WriteDatabase("searchdb.js", {"a"}, {0, 0});
    bench.Open(path);
    bench.form->FileChanged();
    const std::string before = qm::test::ReadFile(path);
    // The folder refuses the temporary file of the save, as a read-only one does.
    qm::test::FaultyEnv refusing;
    // failCreate makes creating the save's temporary file fail, so the original is never replaced.
    refusing.failCreate = true;
    bench.project.FileSystem = &refusing;
    bench.ui.answers = {MessageAnswer::Yes};
    // Yes starts a save, the save fails, and so close() returns false: the window stays and the
    // project stays unsaved.
    QVERIFY(!bench.form->close());
    QVERIFY(!bench.project.SavedFlag);
    QCOMPARE(bench.form->StatusText(1), QString("Changed"));
    QCOMPARE(bench.ui.messages.back().caption, std::string("Error"));
    QCOMPARE(qm::test::ReadFile(path), before);
  }

  void placementIsStoredOnClose() {
    WindowBench bench;
    bench.form->setGeometry(50, 60, 500, 300);
    QVERIFY(bench.form->close());
    // Closing copies the window's geometry into bench.placement.
    QCOMPARE(bench.placement.X0, 50);
    QCOMPARE(bench.placement.Y0, 60);
    QCOMPARE(bench.placement.DX, 500);
    QCOMPARE(bench.placement.DY, 300);
    QVERIFY(!bench.placement.Maximize);
  }

  void settingsFileReadAtStartAndWrittenAtClose() {
    qm::test::TempFolder folder;
    // An INI-style file with the window position, size and maximized flag.
    const std::string path = folder.Write("QuillmarkLite.user.settings",
                                          "[Settings]\nX0=30\nY0=40\nDX=700\nDY=450\nMaximize=0\n");
    {
      WindowBench bench;
      qm::LoadAppSettings(qm::Env::Default(), path, bench.placement);
      // ApplyPlacement uses the placement loaded into the bench.
      bench.form->ApplyPlacement();
      QCOMPARE(bench.form->geometry(), QRect(30, 40, 700, 450));
      bench.form->resize(720, 460);
      // The stored size is 720×460 even though the window is maximized, together with Maximize=1,
      // so un-maximizing returns to the last normal size.
      bench.form->showMaximized();
      QVERIFY(bench.form->close());
      QVERIFY(qm::SaveAppSettings(qm::Env::Default(), path, bench.placement));
    }
    QCOMPARE(qm::test::ReadFile(path), std::string("[Settings]\nX0=30\nY0=40\nDX=720\nDY=460\nMaximize=1\n"));
    // A second window built from the same file starts maximized.
    WindowBench next;
    qm::LoadAppSettings(qm::Env::Default(), path, next.placement);
    next.form->ApplyPlacement();
    QVERIFY(next.form->windowState() & Qt::WindowMaximized);
  }

  void commandLineModesRunInTheWindow() {
    WindowBench bench;
    const std::string db = bench.WriteDatabase("searchdb.js", {"All", "Docs"}, {0});
    bench.temp.Write("site/a.html", "<title>Alpha</title>");
    bench.temp.Write("site/sub/b.html", "<title>Beta</title>");
    bool progressShown = false;
    // Called during event processing, this records whether a progress form was ever shown while
    // the command ran.
    bench.ui.onProcessEvents = [&] { progressShown = progressShown || bench.form->ProgressForm() != nullptr; };
    // Folder, category 1, no subfolders ("Y" is not "y"), known files again; then the
    // add-folder command with its dialog, cancelled; then saved.
    qm::test::OnNextDialog([](QDialog& dialog) { dialog.reject(); });
    qm::RunCommandLine(bench.project, {db, "AddSite", bench.temp / "site/", "1", "Y", "y"}, bench.form->Hooks());
    QVERIFY(progressShown);
    // One existing link plus a.html gives 2. b.html sits in a subfolder, which this run does not
    // scan.
    QCOMPARE(bench.project.Base.Count(), 2);
    QCOMPARE(bench.project.Base.Get(1).Cat, 1);
    QCOMPARE(bench.form->windowTitle(), QString::fromStdString("Dorvel Quillmark Zuvu - " + db));
    QVERIFY(bench.form->Actions().EditAdd->isEnabled());
    // The command line saves at the end, so the project is saved and a.html is in the file.
    QVERIFY(bench.project.SavedFlag);
    QVERIFY(qm::test::ReadFile(db).find("a.html") != std::string::npos);
    QVERIFY(bench.form->isVisible());
  }

  void commandLineAnnouncesADamagedDatabase_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("repaired");
    QTest::newRow("read-only") << int(MessageAnswer::No) << false;
    QTest::newRow("repair") << int(MessageAnswer::Yes) << true;
  }

  void commandLineAnnouncesADamagedDatabase() {
    QFETCH(int, answer);
    QFETCH(bool, repaired);
    WindowBench bench;
    const std::string db = bench.WriteDamagedDatabase("searchdb.js");
    const std::string original = qm::test::ReadFile(db);
    // The answer to the repair question decides whether the update runs on a read-only or a
    // repaired database.
    bench.ui.answers = {MessageAnswer(answer)};
    qm::RunCommandLine(bench.project, {db, "update"}, bench.form->Hooks());
    QVERIFY(bench.ui.messages.at(0).text.find(" is damaged (line ") != std::string::npos);
    QCOMPARE(bench.form->ReadOnly(), !repaired);
    QCOMPARE(bench.form->Actions().EditAdd->isEnabled(), repaired);
    // Asked once; read-only, the update's save is refused with the damage
    // named again; repaired, it keeps the original first.
    int questions = 0;
    // Only the repair question uses Yes/No buttons, so counting them confirms it was asked once.
    for (const auto& message : bench.ui.messages) questions += message.buttons == qm::MessageButtons::YesNo;
    QCOMPARE(questions, 1);
    // The backup exists only when the repaired database was saved by the update.
    QCOMPARE(qm::Env::Default().FileExists(db + ".bak"), repaired);
    if (repaired) {
      QCOMPARE(qm::test::ReadFile(db + ".bak"), original);
      QVERIFY(bench.project.SavedFlag);
    } else {
      QCOMPARE(qm::test::ReadFile(db), original);
      QCOMPARE(bench.ui.messages.back().caption, std::string("Error"));
      QVERIFY(bench.ui.messages.back().text.find("Saving has not completed.") != std::string::npos);
    }
  }

  void placementOffEveryScreenComesBack_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("shown");
    // Two screens side by side: 1920×1080 at the origin and 1280×1024 to its right.
    QTest::newRow("on the first screen") << QRect(10, 10, 640, 400) << QRect(10, 10, 640, 400);
    QTest::newRow("on the second screen") << QRect(2000, 100, 640, 400) << QRect(2000, 100, 640, 400);
    QTest::newRow("partly visible") << QRect(-600, 10, 640, 400) << QRect(-600, 10, 640, 400);
    // A window on no screen is moved to (10, 10) with its size kept.
    QTest::newRow("far right") << QRect(9000, 10, 640, 400) << QRect(10, 10, 640, 400);
    QTest::newRow("above") << QRect(10, -5000, 640, 400) << QRect(10, 10, 640, 400);
    // Too big for any screen, it becomes 1900×1060 at (10, 10), which is the first screen less 10
    // on every side (1920−20, 1080−20).
    QTest::newRow("too big") << QRect(-9000, 0, 4000, 3000) << QRect(10, 10, 1900, 1060);
  }

  void placementOffEveryScreenComesBack() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, shown);
    const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    // PlacementOnScreen is a pure function of the wanted rectangle and the screen list, so no
    // window is needed.
    QCOMPARE(qm::ui::PlacementOnScreen(wanted, screens), shown);
  }
};

// Generates main() with a QApplication for these slots. The .moc include is needed for the
// Q_OBJECT class in this file.
QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
