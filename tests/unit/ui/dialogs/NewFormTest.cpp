// The new search engine dialog: its layout, the template list, the live
// preview in Qt WebEngine, the folder chooser and the project it creates.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QWebEngineView>
#include <string>

#include "DialogTestMain.h"
#include "driver/Project.h"
#include "platform/Env.h"
#include "platform/Folders.h"
#include "support/ScriptedInteraction.h"
#include "support/TempFolder.h"
#include "ui/dialogs/NewFrm.h"

using namespace qm;

namespace {

// Each wait for a page load allows up to 60 seconds.
constexpr int kLoadTimeout = 60000;  // the first page starts the browser process

// A project whose templates are those built beside the programs (Classic,
// Compact) unless a test points it elsewhere.
struct Fixture {
  test::TempFolder root;
  test::ScriptedInteraction ui;
  Project state;

  Fixture() {
    // The override is set before InitProject reads the program folder, so the project finds the
    // templates built beside the programs.
    SetProgramFolderOverride(QUILLMARK_BIN_DIR "/");
    InitProject(state, ui, Env::Default());
    // The trailing separator is kept; templatesSortedFirstSelectedAndShown expects PathEdit to
    // show this exact text.
    state.DefaultRootFolder = root / "site/";
  }
  // Teardown runs in the reverse order of setup: the project is freed while the override still
  // points at the build folder.
  ~Fixture() {
    FreeProject(state);
    SetProgramFolderOverride("");
  }
};

// A load that finished before the wait is already recorded in the spy, so the spy is checked
// first; otherwise the wait would run the full timeout for a signal that already came.
bool WaitForLoad(QSignalSpy& spy) { return !spy.isEmpty() || spy.wait(kLoadTimeout); }

// The number of results the shown search page lists.
int ResultCount(QWebEngineView* view) {
  // runJavaScript answers asynchronously, so the callback sets the count and a flag, and qWaitFor
  // keeps events flowing for up to 10 seconds; -1 means no answer came.
  int count = -1;
  bool done = false;
  view->page()->runJavaScript(
      "document.querySelectorAll('#qmk-results > li').length",
      [&](const QVariant& value) { count = value.toInt(); done = true; });
  if (!QTest::qWaitFor([&] { return done; }, 10000)) return -1;
  return count;
}

}  // namespace

class NewFormTest : public QObject {
  Q_OBJECT

 private slots:
  // At each size the buttons keep an 8-pixel right margin, the bevel and combo box end one pixel
  // short of the right edge, and the browser fills the width down to one pixel above the status
  // bar. For example, a 75-pixel-wide OK button at width 698 sits at x = 698 - 75 - 8 = 615.
  void layoutRuleAtTwoSizes() {
    Fixture f;
    TNewForm form(f.state);
    form.show();
    for (const QSize size : {QSize(698, 445), QSize(1000, 700)}) {
      form.resize(size);
      const int w = size.width(), h = size.height();
      QCOMPARE(form.OkButton->x(), w - form.OkButton->width() - 8);
      QCOMPARE(form.CancelButton->x(), w - form.CancelButton->width() - 8);
      QVERIFY(form.CancelButton->y() > form.OkButton->y());
      QCOMPARE(form.Bevel1->width(), w - 1);
      QCOMPARE(form.TemplateComboBox->x() + form.TemplateComboBox->width(), w - 1);
      QCOMPARE(form.WebBrowser->width(), w);
      QCOMPARE(form.WebBrowser->height(),
               h - form.WebBrowser->y() - form.StatusBar->height() - 1);
      QCOMPARE(form.StatusBar->y() + form.StatusBar->height(), h);
    }
    // A 100 by 100 request is held at the minimum size, which is at least 560 by 240.
    form.resize(100, 100);
    QVERIFY(form.width() >= 560 && form.height() >= 240);
  }

  void templatesSortedFirstSelectedAndShown() {
    Fixture f;
    // The templates are written in reverse order beside a loose text file; only the two template
    // folders are listed, sorted by name, so site-a comes first.
    f.state.TemplatesFolder = f.root / "Templates/";
    for (const char* name : {"site-b", "site-a"}) {
      f.root.Write(std::string("Templates/") + name + "/search.html",
                   std::string("<title>") + name + "</title>");
    }
    f.root.Write("Templates/readme.txt", "not a template");
    TNewForm form(f.state);
    QCOMPARE(form.windowTitle(), QString("New search engine"));
    QCOMPARE(form.TemplateComboBox->count(), 2);
    QCOMPARE(form.TemplateComboBox->itemText(0), QString("site-a"));
    QCOMPARE(form.TemplateComboBox->itemText(1), QString("site-b"));
    QCOMPARE(form.TemplateComboBox->currentIndex(), 0);
    // The preview shows the first template's search.html without any choice by the user.
    QVERIFY(form.WebBrowser->url().path().endsWith("/site-a/search.html"));
    QCOMPARE(form.DBNameEdit->text(), QString("searchdb.js"));
    QCOMPARE(form.PathEdit->text(), QString::fromStdString(f.root / "site/"));
    QVERIFY(form.OkButton->isEnabled());
  }

  // The templates are those built beside the programs, listed as Classic then Compact.
  void choosingATemplateShowsItsPageWithSampleResults() {
    Fixture f;
    TNewForm form(f.state);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.TemplateComboBox->itemText(0), QString("Classic"));
    QCOMPARE(form.TemplateComboBox->itemText(1), QString("Compact"));
    // The spy is made after show(), so the first load may already be over; WaitForLoad accepts
    // either case.
    QSignalSpy loaded(form.WebBrowser, &QWebEngineView::loadFinished);
    QVERIFY(WaitForLoad(loaded));
    // The first argument of loadFinished is true when the page loaded successfully.
    QVERIFY(loaded.first().at(0).toBool());
    QCOMPARE(form.WebBrowser->url().scheme(), QString("file"));
    // The results list is filled in by the page's script after the load, so the count is polled
    // until it is above zero.
    QTRY_VERIFY_WITH_TIMEOUT(ResultCount(form.WebBrowser) > 0, 10000);
    QCOMPARE(form.StatusBar->currentMessage(), QString("Done"));

    // Stepping to the next template navigates the preview, and the focus
    // comes back to the list after each load.
    loaded.clear();
    // Focus is first moved to the browser, so the later check proves the form hands focus back to
    // the list after the load.
    form.WebBrowser->setFocus();
    form.TemplateComboBox->setCurrentIndex(1);
    QVERIFY(WaitForLoad(loaded));
    QVERIFY(loaded.first().at(0).toBool());
    QVERIFY(form.WebBrowser->url().path().endsWith("/Compact/search.html"));
    QCOMPARE(form.WebBrowser->url().query(), QString("q=museum"));
    QTRY_VERIFY_WITH_TIMEOUT(ResultCount(form.WebBrowser) > 0, 10000);
    QCOMPARE(form.focusWidget(), static_cast<QWidget*>(form.TemplateComboBox));
  }

  void folderChooserFillsThePathOrLeavesIt() {
    Fixture f;
    TNewForm form(f.state);
    const QString before = form.PathEdit->text();
    QString title;
    std::string start;
    // The chooser is replaced so that no real dialog opens; this one returns false as a cancel
    // would, and PathEdit must stay unchanged.
    form.ChooseFolder = [&](const QString& t, std::string& path) {
      title = t;
      start = path;
      return false;
    };
    form.PathBtnClick();
    QCOMPARE(title, QString("Root directory"));
    QCOMPARE(start, before.toStdString());
    QCOMPARE(form.PathEdit->text(), before);

    form.ChooseFolder = [&](const QString&, std::string& path) {
      // The chosen path has no trailing separator; the form adds one, so PathEdit shows "chosen/".
      path = f.root / "chosen";
      return true;
    };
    form.PathBtnClick();
    QCOMPARE(form.PathEdit->text(), QString::fromStdString(f.root / "chosen/"));
  }

  void confirmingCreatesTheProjectAndOpensItsDatabase() {
    Fixture f;
    test::TempFolder site;
    TNewForm form(f.state);
    form.PathEdit->setText(QString::fromStdString(site.path()));
    // Index 1 is Compact because the list is sorted by name.
    form.TemplateComboBox->setCurrentIndex(1);  // Compact
    form.OkButtonClick();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // The template's files are copied into the chosen folder, and the database file is named from
    // DBNameEdit inside that folder.
    QVERIFY(FileExists(site / "search.html"));
    QVERIFY(FileExists(site / "compact.css"));
    QCOMPARE(f.state.DatabaseFile, site / "searchdb.js");
    QVERIFY(f.ui.messages.empty());
  }

  void anotherFileNameAndARootWithoutSeparator() {
    Fixture f;
    test::TempFolder site;
    TNewForm form(f.state);
    // chopped(1) drops the path's trailing separator; the form must add one before joining the
    // file name, which gives site / "other.js".
    form.PathEdit->setText(QString::fromStdString(site.path()).chopped(1));
    form.DBNameEdit->setText("other.js");
    form.OkButtonClick();
    QVERIFY(FileExists(site / "search.html"));
    QCOMPARE(f.state.DatabaseFile, site / "other.js");
  }

  void withoutTemplatesItSaysSoAndCannotBeConfirmed() {
    Fixture f;
    f.state.TemplatesFolder = f.root / "Empty/";
    // ForceFolder is called on the templates folder before the form is built, so the form finds
    // that folder with no template in it.
    ForceFolder(f.state.TemplatesFolder);
    TNewForm form(f.state);
    QCOMPARE(form.TemplateComboBox->count(), 0);
    QVERIFY(!form.OkButton->isEnabled());
    QVERIFY(form.StatusBar->currentMessage().startsWith("No search engine template is installed"));
    // Calling the handler directly goes around the disabled button; it still must not accept or
    // write a database.
    form.OkButtonClick();
    QVERIFY(form.result() != int(QDialog::Accepted));
    QVERIFY(!FileExists(f.root / "site/searchdb.js"));
  }

  void cancelChangesNothing() {
    Fixture f;
    const std::string before = f.state.DatabaseFile;
    TNewForm form(f.state);
    form.show();
    // Cancel rejects the dialog, and neither the project's database file nor the default root
    // folder is touched.
    form.CancelButton->click();
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(f.state.DatabaseFile, before);
    QVERIFY(!FolderExists(f.root / "site"));
  }
};

QM_DIALOG_TEST_MAIN(NewFormTest)
#include "NewFormTest.moc"
