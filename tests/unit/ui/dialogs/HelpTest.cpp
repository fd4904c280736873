// The help commands and the about box.
#include <unistd.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "DialogTestMain.h"
#include "platform/Folders.h"
#include "support/TempFolder.h"
#include "ui/dialogs/AboutFrm.h"
#include "ui/dialogs/HelpCommands.h"

using namespace qm;

// Each slot hands the help commands a callback that records the target it is given instead of
// opening it, so no viewer or browser is started.
class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  void manualOpensFromProgramFolderWhateverTheCurrentFolder() {
    test::TempFolder program, elsewhere;
    // The program folder is overridden and the working folder moved elsewhere, so a manual path
    // built from the current folder would not match the expected one.
    SetProgramFolderOverride(program.path());
    char previous[4096];
    QVERIFY(::getcwd(previous, sizeof previous) != nullptr);
    QCOMPARE(::chdir(elsewhere.path().c_str()), 0);
    std::vector<std::string> opened;
    HelpIndexExecute([&](const std::string& target) { opened.push_back(target); });
    // Both the working folder and the override are restored before the comparison, so a failing
    // QCOMPARE does not leave them changed for later slots.
    QCOMPARE(::chdir(previous), 0);
    SetProgramFolderOverride("");
    // The expected path is the folder path and the file name with nothing between them, so path()
    // already ends in a separator.
    QCOMPARE(opened, std::vector<std::string>{program.path() + "QuillmarkManual.pdf"});
  }

  void webPagesCarryTheProductQuery() {
    std::vector<std::string> opened;
    const auto record = [&](const std::string& target) { opened.push_back(target); };
    HelpCheckForUpdatesExecute(record);
    HelpKesmoorExecute(record);
    QCOMPARE(opened.size(), size_t{2});
    QCOMPARE(opened[0], std::string(kMakerDownloadPage) + "?prd=qml&v=10.2.0");
    QCOMPARE(opened[1], std::string(kMakerHomePage) + "?prd=qml&v=10.2.0");
    // Both commands append the same query, so this check catches the two commands being given the
    // same page.
    QVERIFY(opened[0] != opened[1]);
  }

  void aboutBoxShowsNameVersionAndNotice() {
    TAboutForm about;
    QCOMPARE(about.windowTitle(), QString("About the program"));
    QCOMPARE(about.NameLabel->text(), QString("Dorvel Quillmark Zuvu"));
    QVERIFY(about.NameLabel->font().bold());
    QCOMPARE(about.VersionLabel->text(), QString("10.2.0"));
    QVERIFY(!about.CopLabel->text().isEmpty());
    QCOMPARE(about.size(), QSize(301, 234));
    QCOMPARE(about.Image1->height(), 62);
    // OK sits in the bottom right corner.
    const QRect ok = about.OkButton->geometry();
    // geometry().right() is x + width - 1, so right() + 1 is the button's outer edge; adding the
    // 8-pixel margin must give the dialog's width of 301, and likewise 234 for the bottom.
    QCOMPARE(ok.right() + 1 + 8, 301);
    QCOMPARE(ok.bottom() + 1 + 8, 234);
  }

  // Each row gives a value for `way`: 0 presses Enter, 1 presses Esc and 2 clicks OK.
  void aboutBoxClosesWithEnterEscAndOk_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Enter") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("OK") << 2;
  }
  void aboutBoxClosesWithEnterEscAndOk() {
    QFETCH(int, way);
    TAboutForm about;
    // exec() blocks, so the action is queued with a zero timer and runs once the dialog's own
    // event loop has started.
    QTimer::singleShot(0, &about, [&] {
      if (way == 0) QTest::keyClick(&about, Qt::Key_Return);
      if (way == 1) QTest::keyClick(&about, Qt::Key_Escape);
      if (way == 2) about.OkButton->click();
    });
    QTimer::singleShot(5000, &about, [&] { about.done(-1); });  // a hang fails, not blocks
    const int result = about.exec();
    // -1 is neither Accepted nor Rejected, so it can only come from the timeout; closing either
    // way passes.
    QVERIFY(result != -1);
  }
};

QM_DIALOG_TEST_MAIN(HelpTest)
#include "HelpTest.moc"
