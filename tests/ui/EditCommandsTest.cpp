// The editing commands through the main window's actions: their dialogs and
// questions, their effect on the model and the list, renumbering, moves of
// several selected links, sorting, adding a folder and updating under the
// progress window.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "WindowBench.h"
#include "ui/AddSiteForm.h"
#include "ui/AddUpdateSiteForm.h"
#include "ui/CatForm.h"
#include "ui/LinkForm.h"
#include "ui/LinksTableModel.h"

using qm::MessageAnswer;
using qm::test::OnDialogs;
using qm::test::OnNextDialog;
using qm::test::WindowBench;

namespace {

// The category index of each link, in list order.
std::vector<int> Cats(const qm::Project& project) {
  std::vector<int> cats;
  for (const qm::TBaseRecord& link : project.Base.Items()) cats.push_back(link.Cat);
  return cats;
}

std::vector<std::string> CatNames(const qm::Project& project) { return project.Cat.Items(); }

}  // namespace

class EditCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // OnNextDialog fills and accepts the link dialog that EditAdd opens, on a database with one link
  // on category 0.
  void addLinkThroughTheDialog() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"All", "News"}, {0}));
    OnNextDialog([](QDialog& dialog) {
      auto& link = dynamic_cast<qm::ui::TLinkForm&>(dialog);
      QCOMPARE(dialog.windowTitle(), QString("Add new link"));
      link.URLEdit()->setText("docs/new page.html");
      link.CatComboBox()->setCurrentIndex(1);
      link.CaptionEdit()->setText("New page");
      QTest::mouseClick(link.OkButton(), Qt::LeftButton);
    });
    bench.form->Actions().EditAdd->trigger();
    QCOMPARE(bench.project.Base.Count(), 2);
    const qm::TBaseRecord added = bench.project.Base.Get(1);
    // The typed "/" and blank are stored as %2F and %20, while column 2 shows the decoded URL.
    QCOMPARE(added.URL, std::string("docs%2Fnew%20page.html"));
    QCOMPARE(added.Cat, 1);
    QCOMPARE(added.Caption, std::string("New page"));
    // The new link goes to the end and becomes current and the only selection.
    QCOMPARE(bench.project.Base.Current(), 1);
    QCOMPARE(bench.form->SelectedRows(), std::vector<int>{1});
    QCOMPARE(bench.Cell(1, 2), QString("docs/new page.html"));
    // A cleared SavedFlag marks an unsaved change, shown as "Changed" in status text 1.
    QVERIFY(!bench.project.SavedFlag);
    QCOMPARE(bench.form->StatusText(1), QString("Changed"));
  }

  void cancelledDialogsChangeNothing() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {0}));
    OnNextDialog([](QDialog& dialog) { dialog.reject(); });
    bench.form->Actions().EditAdd->trigger();
    // A link is selected so that Modify has one to open.
    bench.Select({0});
    OnNextDialog([](QDialog& dialog) { dialog.reject(); });
    bench.form->Actions().EditModify->trigger();
    QCOMPARE(bench.project.Base.Count(), 1);
    // SavedFlag is still set: neither cancelled dialog counted as a change.
    QVERIFY(bench.project.SavedFlag);
  }

  void addAndModifyCategories() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {0}));
    // With categories shown, Add and Modify open the category dialog instead of the link dialog.
    bench.ShowCategories();
    OnNextDialog([](QDialog& dialog) {
      auto& cat = dynamic_cast<qm::ui::TCatForm&>(dialog);
      QCOMPARE(dialog.windowTitle(), QString("Add new category"));
      QVERIFY(!cat.OkButton()->isEnabled());
      cat.NameEdit()->setText("  ");
      QVERIFY(cat.OkButton()->isEnabled());  // blanks are a name
      cat.NameEdit()->setText("Straße");
      QTest::mouseClick(cat.OkButton(), Qt::LeftButton);
    });
    bench.form->Actions().EditAdd->trigger();
    QCOMPARE(CatNames(bench.project), (std::vector<std::string>{"All", "Straße"}));
    // The new category is selected at row 1, which Modify then opens.
    QCOMPARE(bench.form->SelectedRows(), std::vector<int>{1});
    OnNextDialog([](QDialog& dialog) {
      auto& cat = dynamic_cast<qm::ui::TCatForm&>(dialog);
      QCOMPARE(dialog.windowTitle(), QString("Edit category"));
      QCOMPARE(cat.NameEdit()->text(), QString("Straße"));
      cat.NameEdit()->setText("Streets");
      QTest::mouseClick(cat.OkButton(), Qt::LeftButton);
    });
    bench.form->Actions().EditModify->trigger();
    QCOMPARE(CatNames(bench.project), (std::vector<std::string>{"All", "Streets"}));
    // Row 1, column 1 of the list shows the renamed category.
    QCOMPARE(bench.Cell(1, 1), QString("Streets"));
    QVERIFY(!bench.project.SavedFlag);
  }

  void deletingACategoryRenumbersTheLinks() {
    WindowBench bench;
    // Links sit on categories 0, 2, 3, 1, 4, 2; row 2 is category c2.
    bench.Open(bench.WriteDatabase("searchdb.js", {"c0", "c1", "c2", "c3", "c4"}, {0, 2, 3, 1, 4, 2}));
    bench.ShowCategories();
    bench.Select({2});
    // The first answer is No, which leaves all five categories.
    bench.ui.answers = {MessageAnswer::No};
    bench.form->Actions().EditDelete->trigger();
    QCOMPARE(bench.project.Cat.Count(), 5);
    bench.ui.answers = {MessageAnswer::Yes};
    bench.form->Actions().EditDelete->trigger();
    QCOMPARE(bench.ui.messages.back().text,
             std::string("Deleting of the category will delete all referenced links, too.\n\n"
                         "Are you sure to delete this category and referenced links?"));
    QCOMPARE(bench.ui.messages.back().caption, std::string("Warning"));
    QCOMPARE(CatNames(bench.project), (std::vector<std::string>{"c0", "c1", "c3", "c4"}));
    // Links 1 and 5, on c2, go with it, and the categories above it move down one: 0, 3, 1, 4
    // become 0, 2, 1, 3.
    QCOMPARE(Cats(bench.project), (std::vector<int>{0, 2, 1, 3}));
    // Four rows remain in the category list.
    QCOMPARE(bench.form->Model()->rowCount(), 4);
  }

  void deletingSelectedLinks() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"a"}, {0, 0, 0, 0, 0}));
    bench.Select({1, 3});
    bench.ui.answers = {MessageAnswer::Yes};
    bench.form->Actions().EditDelete->trigger();
    QCOMPARE(bench.ui.messages.back().text, std::string("Are you sure to delete links?"));
    // Deleting rows 1 and 3 of five leaves the links first at 0, 2 and 4.
    QCOMPARE(bench.LinkNumbers(), (std::vector<int>{0, 2, 4}));
    QCOMPARE(bench.form->Model()->rowCount(), 3);
    // Nothing selected: no question, no change.
    bench.form->LinksView()->clearSelection();
    const size_t asked = bench.ui.messages.size();
    bench.form->Actions().EditDelete->trigger();
    QCOMPARE(bench.ui.messages.size(), asked);
  }

  void deleteAll() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"a", "b"}, {0, 1}));
    bench.ui.answers = {MessageAnswer::Yes};
    bench.form->Actions().EditClear->trigger();
    QCOMPARE(bench.ui.messages.back().text, std::string("Are you sure to delete all links?"));
    QCOMPARE(bench.project.Base.Count(), 0);
    // Clearing in the links view deletes the links and keeps the categories.
    QCOMPARE(CatNames(bench.project), (std::vector<std::string>{"a", "b"}));
    bench.ShowCategories();
    bench.ui.answers = {MessageAnswer::Yes};
    bench.form->Actions().EditClear->trigger();
    QCOMPARE(bench.ui.messages.back().text,
             std::string("Deleting of all categories will delete all links, too.\n\n"
                         "Are you sure to clear search engine database?"));
    // Clearing in the categories view leaves one category, "All Categories".
    QCOMPARE(CatNames(bench.project), (std::vector<std::string>{"All Categories"}));
  }

  // Ten links on one category; each order lists the links' original positions after the move. Up
  // swaps each selected link with the one above, so 2 and 5 trade places with 1 and 4; at the top,
  // link 0 cannot move and 1 passes it; at the bottom, 9 stays.
  void movingSelectedLinks_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<std::vector<int>>("selected");
    QTest::addColumn<std::vector<int>>("order");
    using V = std::vector<int>;
    QTest::newRow("to begin") << "MoveToBegin" << V{2, 5} << V{2, 5, 0, 1, 3, 4, 6, 7, 8, 9};
    QTest::newRow("to end") << "MoveToEnd" << V{2, 5} << V{0, 1, 3, 4, 6, 7, 8, 9, 2, 5};
    QTest::newRow("up") << "MoveUp" << V{2, 5} << V{0, 2, 1, 3, 5, 4, 6, 7, 8, 9};
    QTest::newRow("up at the top") << "MoveUp" << V{0, 1} << V{1, 0, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("down") << "MoveDown" << V{2, 5} << V{0, 1, 3, 2, 4, 6, 5, 7, 8, 9};
    QTest::newRow("down at the bottom") << "MoveDown" << V{9} << V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  }

  void movingSelectedLinks() {
    QFETCH(QString, action);
    QFETCH(std::vector<int>, selected);
    QFETCH(std::vector<int>, order);
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"a"}, std::vector<int>(10, 0)));
    bench.Select(selected);
    // The action is found by its object name, the name in the row's action column.
    bench.form->findChild<QAction*>(action)->trigger();
    QCOMPARE(bench.LinkNumbers(), order);
    QVERIFY(!bench.project.SavedFlag);  // moves always mark a change
    // After a move, only the current link is selected.
    QCOMPARE(bench.form->SelectedRows(), std::vector<int>{bench.project.Base.Current()});
  }

  void movingACategoryKeepsEveryLinkOnIt() {
    WindowBench bench;
    // Link 0 is on c3 and links 1 to 3 on c0 to c2, so each link's category index must follow its
    // category through the moves.
    bench.Open(bench.WriteDatabase("searchdb.js", {"c0", "c1", "c2", "c3"}, {3, 0, 1, 2}));
    bench.ShowCategories();
    bench.Select({3});
    bench.form->Actions().MoveToBegin->trigger();
    QCOMPARE(CatNames(bench.project), (std::vector<std::string>{"c3", "c0", "c1", "c2"}));
    // c3 to the front: c0 to c2 shift up one and every link keeps its category name.
    QCOMPARE(Cats(bench.project), (std::vector<int>{0, 1, 2, 3}));
    QCOMPARE(bench.form->SelectedRows(), std::vector<int>{0});
    bench.form->Actions().MoveDown->trigger();
    QCOMPARE(CatNames(bench.project), (std::vector<std::string>{"c0", "c3", "c1", "c2"}));
    QCOMPARE(Cats(bench.project), (std::vector<int>{1, 0, 2, 3}));
    bench.form->Actions().MoveToEnd->trigger();
    bench.form->Actions().MoveUp->trigger();
    QCOMPARE(CatNames(bench.project), (std::vector<std::string>{"c0", "c1", "c3", "c2"}));
    // c3 to the end and then up one lands at index 2, so link 0 is on 2 and link 3, on c2, is on
    // 3.
    QCOMPARE(Cats(bench.project), (std::vector<int>{2, 0, 1, 3}));
    // The first category to the beginning changes nothing but still marks a change.
    bench.form->FileSaved();
    bench.Select({0});
    bench.form->Actions().MoveToBegin->trigger();
    QCOMPARE(CatNames(bench.project), (std::vector<std::string>{"c0", "c1", "c3", "c2"}));
    QVERIFY(!bench.project.SavedFlag);
  }

  void sortingIsNoChange() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"a", "b", "c"}, {2, 1, 0}));
    bench.form->Actions().SortByCat->trigger();
    // By category the order reverses to links 2, 1, 0; by URL it returns to 0, 1, 2.
    QCOMPARE(bench.LinkNumbers(), (std::vector<int>{2, 1, 0}));
    bench.form->Actions().SortByURL->trigger();
    QCOMPARE(bench.LinkNumbers(), (std::vector<int>{0, 1, 2}));
    bench.form->Actions().SortByKeys->trigger();
    // Sorting by keywords runs between balanced busy calls.
    QCOMPARE(bench.ui.busyDepth, 0);
    QVERIFY(bench.ui.busyCalls > 0);
    // None of the sorts clears SavedFlag.
    QVERIFY(bench.project.SavedFlag);
  }

  void addFolderScansUnderTheProgressWindow() {
    WindowBench bench;
    const std::string db = bench.WriteDatabase("searchdb.js", {"All", "Docs"}, {0});
    bench.temp.Write("site/a.html", "<title>Alpha</title><p>alpha text</p>");
    bench.temp.Write("site/sub/b.html", "<title>Beta</title><p>beta text</p>");
    bench.Open(db);
    // The next folder chooser answers with the site folder.
    bench.folderAnswers = {bench.temp / "site/"};
    QString seenLabel;
    bool modal = false;
    // Runs whenever the scan lets events through, sampling the progress window while it is up.
    bench.ui.onProcessEvents = [&] {
      if (auto* progress = bench.form->ProgressForm()) {
        modal = progress->isModal() && progress->isVisible();
        if (!progress->FileLabel()->text().isEmpty()) seenLabel = progress->FileLabel()->text();
      }
    };
    OnNextDialog([](QDialog& dialog) {
      auto& site = dynamic_cast<qm::ui::TAddSiteForm&>(dialog);
      QCOMPARE(dialog.windowTitle(), QString("Add folder"));
      // The add-folder dialog starts with RecurseCheckBox checked and AlreadyCheckBox not.
      QVERIFY(site.RecurseCheckBox()->isChecked());
      QVERIFY(!site.AlreadyCheckBox()->isChecked());
      site.CatComboBox()->setCurrentIndex(1);
      QTest::mouseClick(site.OkButton(), Qt::LeftButton);
    });
    bench.form->Actions().AddSite->trigger();
    QCOMPARE(bench.project.Base.Count(), 3);
    // The old link stays on 0, and both pages, one from the subfolder through recursion, join
    // category 1.
    QCOMPARE(Cats(bench.project), (std::vector<int>{0, 1, 1}));
    QVERIFY(modal);
    QVERIFY(seenLabel.contains("Files indexed: "));
    QVERIFY(bench.form->ProgressForm() == nullptr);
    // The progress window is gone and StopRequested is left set once the scan has ended.
    QVERIFY(bench.project.StopRequested);
    QVERIFY(!bench.project.SavedFlag);
    QCOMPARE(bench.form->Model()->rowCount(), 3);
  }

  void addFolderCancelledChangesNothing() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {0}));
    // OK on the add-folder dialog, but folderAnswers is empty.
    OnNextDialog([](QDialog& dialog) { dialog.accept(); });
    bench.form->Actions().AddSite->trigger();  // the folder chooser is cancelled
    QCOMPARE(bench.project.Base.Count(), 1);
    QVERIFY(bench.project.SavedFlag);
  }

  void stopEndsTheScanAfterTheCurrentFile() {
    WindowBench bench;
    const std::string db = bench.WriteDatabase("searchdb.js", {"All"}, {0});
    for (int i = 0; i < 5; ++i) bench.temp.Write("site/p" + std::to_string(i) + ".html", "<title>P</title>");
    bench.Open(db);
    bench.folderAnswers = {bench.temp / "site/"};
    bool refusedClose = false;
    bench.ui.onProcessEvents = [&] {
      auto* progress = bench.form->ProgressForm();
      // Acts once: after the first try StopRequested is set, and later calls return here.
      if (progress == nullptr || bench.project.StopRequested) return;
      // Closing the progress window or the main window asks the scan to stop
      // and is refused while the scan runs.
      refusedClose = !progress->close() && !bench.form->close();
    };
    OnNextDialog([](QDialog& dialog) { dialog.accept(); });
    bench.form->Actions().AddSite->trigger();
    QVERIFY(refusedClose);
    // None of the five pages is added and the main window stays open.
    QCOMPARE(bench.project.Base.Count(), 1);
    QVERIFY(bench.form->isVisible());
  }

  void aFolderThatVanishesDuringTheScan() {
    WindowBench bench;
    const std::string db = bench.WriteDatabase("searchdb.js", {"All"}, {0});
    for (int i = 0; i < 4; ++i) bench.temp.Write("site/p" + std::to_string(i) + ".html", "<title>P</title>");
    bench.Open(db);
    bench.folderAnswers = {bench.temp / "site/"};
    bench.ui.onProcessEvents = [&] {
      // The folder is deleted at the first event pass under the progress window, and the test
      // allows at most one page to be added.
      if (bench.form->ProgressForm() != nullptr) std::filesystem::remove_all(bench.temp / "site");
    };
    OnNextDialog([](QDialog& dialog) { dialog.accept(); });
    bench.form->Actions().AddSite->trigger();
    QVERIFY(bench.project.Base.Count() <= 2);
    QVERIFY(bench.form->ProgressForm() == nullptr);
    // SavedFlag is cleared even though the scan lost its folder.
    QVERIFY(!bench.project.SavedFlag);
  }

  void updateReindexesUnderTheProgressWindow() {
    WindowBench bench;
    const std::string db = bench.WriteDatabase("searchdb.js", {"All"}, {0});
    // The page is rewritten with a new title before the database is opened, so Update reads the
    // new title.
    bench.temp.Write("page0.html", "<title>Fresh title</title><p>fresh words</p>");
    bench.Open(db);
    bench.form->Actions().UpdateBase->trigger();
    QVERIFY(bench.ui.messages.empty());
    QCOMPARE(bench.project.Base.Get(0).Caption, std::string("Fresh title"));
    // Column 3 shows the new caption, and no message was shown.
    QCOMPARE(bench.Cell(0, 3), QString("Fresh title"));
    QVERIFY(!bench.project.SavedFlag);
  }
};

// Runs each private slot, with movingSelectedLinks fed by its _data rows.
QTEST_MAIN(EditCommandsTest)
#include "EditCommandsTest.moc"
