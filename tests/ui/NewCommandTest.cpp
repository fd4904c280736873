// File > New in the window with the real new search engine dialog (Qt
// WebEngine, so kept apart from the other file command tests): confirming it
// creates the project and the window shows the new database; cancelling it
// changes nothing.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../unit/ui/dialogs/DialogTestMain.h"
#include "WindowBench.h"
#include "platform/Env.h"
#include "ui/dialogs/NewFrm.h"

using qm::test::WindowBench;

class NewCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void theDialogCreatesTheProjectTheWindowShows_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
  }

  void theDialogCreatesTheProjectTheWindowShows() {
    QFETCH(bool, confirmed);
    WindowBench bench;
    bench.form->choosers().newSearchEngine = qm::ui::DefaultChoosers().newSearchEngine;
    qm::test::TempFolder root;
    const std::string before = bench.project.DatabaseFile;
    bool shown = false;
    qm::test::OnNextDialog([&](QDialog& dialog) {
      auto* form = qobject_cast<qm::TNewForm*>(&dialog);
      shown = form != nullptr;
      if (form == nullptr || !confirmed) {
        dialog.reject();
        return;
      }
      form->PathEdit->setText(QString::fromStdString(root.path()));
      form->OkButton->click();
    });
    bench.form->Actions().FileNew->trigger();
    QVERIFY(shown);
    QCOMPARE(qm::Env::Default().FileExists(root / "searchdb.js"), confirmed);
    QCOMPARE(bench.project.DatabaseFile, confirmed ? root / "searchdb.js" : before);
    QCOMPARE(bench.form->Actions().EditAdd->isEnabled(), confirmed);
    QCOMPARE(bench.form->windowTitle(),
             confirmed ? QString::fromStdString("Dorvel Quillmark Zuvu - " + root / "searchdb.js")
                       : QString("Dorvel Quillmark Zuvu"));
    QVERIFY(bench.ui.messages.empty());
  }
};

QM_DIALOG_TEST_MAIN(NewCommandTest)
#include "NewCommandTest.moc"
