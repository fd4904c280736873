// The link, category, add-folder and progress windows on their own: record
// in and out of the link dialog, keyword cutting, the do-not-update box,
// validation, "New...", the file chooser, and the progress window's Stop.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "WindowBench.h"
#include "ui/AddSiteForm.h"
#include "ui/AddUpdateSiteForm.h"
#include "ui/CatForm.h"
#include "ui/LinkForm.h"
#include "ui/LinkTexts.h"

using qm::KeyList;
using qm::test::OnNextDialog;
using qm::test::WindowBench;
using qm::ui::TLinkForm;

namespace {

// Copies a KeyList into a vector so that QCOMPARE can compare and print it.
std::vector<std::string> Keys(const KeyList& keys) { return {keys.begin(), keys.end()}; }

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Rows trace field text to keys: pieces split at commas with the blank after a comma dropped,
  // empty pieces kept, and a "~" put first when the do-not-update box is checked, even for empty
  // text.
  void keywordsOfTheField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dontUpdate");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("comma and blank") << "alpha, beta" << false << QStringList{"alpha", "beta"};
    QTest::newRow("marked") << "alpha, beta" << true << QStringList{"~", "alpha", "beta"};
    QTest::newRow("two commas") << "alpha,,beta" << false << QStringList{"alpha", "", "beta"};
    QTest::newRow("trailing comma") << "alpha," << false << QStringList{"alpha", ""};
    QTest::newRow("empty") << "" << false << QStringList{};
    QTest::newRow("empty, marked") << "" << true << QStringList{"~"};
    // A trailing CR LF does not become part of the last key.
    QTest::newRow("line breaks are stripped") << "alpha\r\n" << false << QStringList{"alpha"};
  }

  void keywordsOfTheField() {
    QFETCH(QString, text);
    QFETCH(bool, dontUpdate);
    QFETCH(QStringList, keys);
    std::vector<std::string> expected;
    for (const QString& key : keys) expected.push_back(key.toStdString());
    QCOMPARE(Keys(qm::ui::KeywordsOfField(text.toStdString(), dontUpdate)), expected);
  }

  void keywordTextsShown() {
    bool marked = false;
    // A "dont_update" key counts as the mark and is left out of the text, but the separator before
    // it stays, giving "a, ".
    QCOMPARE(qm::ui::KeywordsFieldText(KeyList{"a", "dont_update"}, &marked), std::string("a, "));
    QVERIFY(marked);
    QCOMPARE(qm::ui::KeywordsFieldText(KeyList{"~", "a", "b"}, &marked), std::string("a, b"));
    QVERIFY(marked);
    QCOMPARE(qm::ui::KeywordsFieldText(KeyList{"a", "b"}, &marked), std::string("a, b"));
    QVERIFY(!marked);
    QCOMPARE(qm::ui::KeywordsColumnText(KeyList{"~", "a", "b"}), std::string("a, b"));
  }

  // Record to dialog and back: the stored URL is percent-encoded and shown decoded, and the
  // category shows as its name with its index.
  void recordRoundTrip() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"All", "News"}, {}));
    TLinkForm form(bench.project, bench.form->choosers(), "Edit link", bench.form.get());
    qm::TBaseRecord record;
    record.Cat = 1;
    record.URL = "docs%2Fa%20b.html";
    record.Caption = "Café";
    record.Desc = "About";
    record.Keys = KeyList{"one", "dont_update", "two"};
    form.SetLinkRecord(record);
    QCOMPARE(form.URLEdit()->text(), QString("docs/a b.html"));
    QCOMPARE(form.CatComboBox()->currentText(), QString("News (1)"));
    QCOMPARE(form.CaptionEdit()->text(), QString("Café"));
    QCOMPARE(form.KeysMemo()->toPlainText(), QString("one, two"));
    QVERIFY(form.DontUpdateCheckBox()->isChecked());
    const qm::TBaseRecord back = form.GetLinkRecord();
    QCOMPARE(back.Cat, 1);
    QCOMPARE(back.URL, record.URL);
    QCOMPARE(back.Caption, record.Caption);
    QCOMPARE(back.Desc, record.Desc);
    // The "dont_update" key read in comes back as a leading "~", the marker the checked box
    // produces on the way out.
    QCOMPARE(Keys(back.Keys), (std::vector<std::string>{"~", "one", "two"}));
  }

  // Typing a URL leaves the do-not-update box alone; typing a caption or keywords checks it, even
  // after it was unchecked by hand.
  void manualEditsProtectTheLink() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {}));
    TLinkForm form(bench.project, bench.form->choosers(), "Add new link", bench.form.get());
    QVERIFY(!form.DontUpdateCheckBox()->isChecked());
    QTest::keyClicks(form.URLEdit(), "x.html");
    QVERIFY(!form.DontUpdateCheckBox()->isChecked());
    QTest::keyClicks(form.CaptionEdit(), "X");
    QVERIFY(form.DontUpdateCheckBox()->isChecked());
    form.DontUpdateCheckBox()->setChecked(false);
    QTest::keyClicks(form.KeysMemo(), "k");
    QVERIFY(form.DontUpdateCheckBox()->isChecked());
  }

  void validation() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {}));
    TLinkForm form(bench.project, bench.form->choosers(), "Add new link", bench.form.get());
    form.show();
    // The form is made the active window so that focusWidget can report the field the failed OK
    // moves focus to.
    QApplication::setActiveWindow(&form);
    form.OkButtonClick();
    QCOMPARE(bench.ui.messages.size(), size_t(1));
    QCOMPARE(bench.ui.messages[0].text, std::string("Not all required fields are filled"));
    QCOMPARE(bench.ui.messages[0].caption, std::string("Error"));
    QVERIFY(form.isVisible());
    // Focus goes back to the URL field, the required field left empty.
    QCOMPARE(QApplication::focusWidget(), form.URLEdit());
    // A link whose category lies past the list has none selected.
    qm::TBaseRecord record;
    record.Cat = 5;
    record.URL = "a.html";
    form.SetLinkRecord(record);
    form.OkButtonClick();
    QCOMPARE(bench.ui.messages.size(), size_t(2));
    // This time focus goes to the category box, since the URL is filled.
    QCOMPARE(QApplication::focusWidget(), form.CatComboBox());
    form.CatComboBox()->setCurrentIndex(0);
    form.OkButtonClick();
    // With a category chosen and a URL filled, OK accepts.
    QCOMPARE(form.result(), int(QDialog::Accepted));
  }

  // Return in the keywords box accepts the dialog instead of adding a line break to its text.
  void enterInTheKeywordsPressesOk() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {}));
    TLinkForm form(bench.project, bench.form->choosers(), "Add new link", bench.form.get());
    form.show();
    form.URLEdit()->setText("a.html");
    QTest::keyClicks(form.KeysMemo(), "one");
    QTest::keyClick(form.KeysMemo(), Qt::Key_Return);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.KeysMemo()->toPlainText(), QString("one"));
  }

  void newCategoryStaysWhenTheLinkIsCancelled() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"All"}, {}));
    TLinkForm form(bench.project, bench.form->choosers(), "Add new link", bench.form.get());
    // Answers the category dialog that "New..." opens, set up before the click that opens it.
    OnNextDialog([](QDialog& dialog) {
      auto& cat = dynamic_cast<qm::ui::TCatForm&>(dialog);
      QCOMPARE(dialog.windowTitle(), QString("Add new category"));
      cat.NameEdit()->setText("Fresh");
      QTest::mouseClick(cat.OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(form.NewCatBtn(), Qt::LeftButton);
    QCOMPARE(form.CatComboBox()->currentText(), QString("Fresh (1)"));
    form.reject();
    // The category added through "New..." stays after the link is cancelled, and the test expects
    // SavedFlag still set.
    QCOMPARE(bench.project.Cat.Count(), 2);
    QVERIFY(bench.project.SavedFlag);
  }

  void fileChooserFillsTheRecord() {
    WindowBench bench;
    // Three categories, so that index 2 can be picked and then seen reset or kept.
    bench.Open(bench.WriteDatabase("searchdb.js", {"All", "News", "Docs"}, {}));
    const std::string page =
        bench.temp.Write("docs/guide.html",
                         "<html><head><title>The guide</title>"
                         "<meta name=\"keywords\" content=\"manual, guide\"></head>"
                         "<body><p>How to use it.</p></body></html>");
    TLinkForm form(bench.project, bench.form->choosers(), "Add new link", bench.form.get());
    form.CatComboBox()->setCurrentIndex(2);
    // The next file chooser answers with the page; the URL becomes relative to the database's
    // folder, here docs/guide.html.
    bench.openAnswers = {page};
    form.PathBtnClick();
    QCOMPARE(form.URLEdit()->text(), QString("docs/guide.html"));
    QCOMPARE(form.CaptionEdit()->text(), QString("The guide"));
    QCOMPARE(form.CatComboBox()->currentIndex(), 0);  // the page names no category
    QVERIFY(!form.KeysMemo()->toPlainText().isEmpty());
    QVERIFY(!form.DontUpdateCheckBox()->isChecked());
    QCOMPARE(bench.ui.busyDepth, 0);
    // Without extraction the fields empty, the category stays, the link is protected.
    form.FromCheck()->setChecked(false);
    form.CatComboBox()->setCurrentIndex(2);
    bench.openAnswers = {page};
    form.PathBtnClick();
    QCOMPARE(form.CaptionEdit()->text(), QString());
    QCOMPARE(form.KeysMemo()->toPlainText(), QString());
    QCOMPARE(form.CatComboBox()->currentIndex(), 2);
    QVERIFY(form.DontUpdateCheckBox()->isChecked());
    // A cancelled chooser changes nothing.
    form.URLEdit()->setText("kept.html");
    // openAnswers is used up, so this chooser answers as cancelled.
    form.PathBtnClick();
    QCOMPARE(form.URLEdit()->text(), QString("kept.html"));
  }

  void addSiteFormStartState() {
    WindowBench bench;
    bench.Open(bench.WriteDatabase("searchdb.js", {"All", "News"}, {}));
    // The form lists each category as name and index and starts on the first.
    qm::ui::TAddSiteForm form(bench.project, {}, bench.form.get());
    QCOMPARE(form.CatComboBox()->count(), 2);
    QCOMPARE(form.CatComboBox()->itemText(1), QString("News (1)"));
    QCOMPARE(form.CatComboBox()->currentIndex(), 0);
    QCOMPARE(form.OkButton()->text(), QString("Select folder and add..."));
  }

  void progressWindow() {
    WindowBench bench;
    qm::ui::TAddUpdateSiteForm form(bench.project, bench.form.get());
    // The progress window stays on top and has no close button in its frame.
    QCOMPARE(form.windowTitle(), QString("Scanning..."));
    QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
    form.show();
    // The label shows the file path and, on a second line, the count.
    form.ShowProgress({"/site/a.html", 7});
    QCOMPARE(form.FileLabel()->text(), QString("/site/a.html\nFiles indexed: 7"));
    bench.project.StopRequested = false;
    QTest::mouseClick(form.StopButton(), Qt::LeftButton);
    QVERIFY(bench.project.StopRequested);
    bench.project.StopRequested = false;
    QVERIFY(!form.close());  // refused while the scan runs, and asks it to stop
    QVERIFY(bench.project.StopRequested);
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.close());  // once stop was requested it may close
  }
};

// Creates the application and runs each private slot, feeding the _data slots' rows to their
// tests.
QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
