// The settings dialog and its two commands: which files are read and written,
// the read and save failures, the reload after a save.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <string>

#include "DialogTestMain.h"
#include "driver/Project.h"
#include "platform/CodePage.h"
#include "platform/Env.h"
#include "platform/Folders.h"
#include "support/CodePageGuard.h"
#include "support/FaultyEnv.h"
#include "support/ScriptedInteraction.h"
#include "support/TempFolder.h"
#include "ui/dialogs/SettingsCommands.h"
#include "ui/dialogs/SettingsFrm.h"

using namespace qm;

namespace {

// File names in the order of the three memos and tabs: index 0 is Indexing, 1 HTML tags ratings, 2
// Stop words.
const char* const kNames[3] = {"set.xml", "tags.xml", "words.xml"};

// A settings file with CRLF line ends and a final line end; utf8 selects the UTF8Mode value 1 or
// 0. Tests compare saved files byte for byte against this text.
std::string SetXml(bool utf8) {
  return std::string("<?xml version=\"1.0\"?>\r\n<settings>\r\n  <UTF8Mode value=\"") +
         (utf8 ? "1" : "0") + "\"/>\r\n</settings>\r\n";
}

// A program folder with the three default files and a project folder beside
// it; the program folder is ProgramFolder() while the fixture lives.
struct Fixture {
  test::TempFolder root;
  // Members are initialised in declaration order, so root exists before program and project are
  // built from its path.
  std::string program = root / "program/";
  std::string project = root / "site/";
  test::ScriptedInteraction ui;
  Project state;
  // XDG_CONFIG_HOME points inside root, so any user config folder the code builds from it falls
  // inside the temporary folder.
  test::EnvVarGuard config{"XDG_CONFIG_HOME", root / "config"};

  // programFolder is relative to root and replaces the default "program/";
  // installedProgramKeepsUserDefaultsInTheConfigFolder passes one below usr/share.
  explicit Fixture(std::string programFolder = {}) {
    if (!programFolder.empty()) program = root / programFolder;
    // Write takes a path relative to root, so Relative strips root's prefix: "<root>program/"
    // becomes "program/".
    root.Write(Relative(program) + "set.xml", SetXml(true));
    root.Write(Relative(program) + "tags.xml", "<tags>default</tags>\r\n");
    root.Write(Relative(program) + "words.xml", "<words>default</words>\r\n");
    root.Write("site/searchdb.js", "");
    // The override is set before InitProject so the project reads its settings from the fixture's
    // program folder.
    SetProgramFolderOverride(program);
    InitProject(state, ui, Env::Default());
    // The database sits in the project folder, and the project scope reads and writes its settings
    // beside it.
    state.DatabaseFile = project + "searchdb.js";
  }
  ~Fixture() {
    FreeProject(state);
    SetProgramFolderOverride("");
  }
  // substr assumes the path starts with root's path; every path the fixture passes to it is built
  // from root.
  std::string Relative(const std::string& path) const { return path.substr(root.path().size()); }
};

QString Text(const TSettingsForm& form, int i) { return form.Memo(i)->toPlainText(); }

}  // namespace

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutRuleAtTwoSizes_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("design") << QSize(594, 422);
    QTest::newRow("larger") << QSize(900, 700);
  }
  void layoutRuleAtTwoSizes() {
    QFETCH(QSize, size);
    TSettingsForm form;
    form.show();
    form.resize(size);
    // The tab control is 2 pixels narrower and 48 pixels shorter than the form: 592 by 374 at the
    // design size of 594 by 422.
    QCOMPARE(form.PageControl->size(), QSize(size.width() - 2, size.height() - 48));
    QCOMPARE(form.CancelButton->x(), size.width() - form.CancelButton->width() - 8);
    // OK sits left of Cancel with an 8-pixel gap, so its x subtracts both widths and two 8-pixel
    // margins.
    QCOMPARE(form.OkButton->x(),
             size.width() - form.OkButton->width() - form.CancelButton->width() - 16);
    QCOMPARE(form.OkButton->y(), size.height() - form.OkButton->height() - 8);
    QCOMPARE(form.CancelButton->y(), size.height() - form.CancelButton->height() - 8);
  }

  void editorsAreFixedPitchWithoutWrapping() {
    TSettingsForm form;
    QCOMPARE(form.PageControl->count(), 3);
    QCOMPARE(form.PageControl->tabText(0), QString("Indexing"));
    QCOMPARE(form.PageControl->tabText(1), QString("HTML tags ratings"));
    QCOMPARE(form.PageControl->tabText(2), QString("Stop words"));
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(form.Memo(i)->lineWrapMode(), QPlainTextEdit::NoWrap);
      QVERIFY(QFontInfo(form.Memo(i)->font()).fixedPitch());
    }
    QVERIFY(form.minimumSize() == QSize(300, 200));
  }

  // Each file is read from the project only if the project has it: here only tags.xml, while
  // set.xml and words.xml fall back to the program folder. All three are still written to the
  // project.
  void projectSettingsFallBackToDefaultsPerFile() {
    Fixture f;
    f.root.Write("site/tags.xml", "<tags>project</tags>\r\n");
    const SettingsPlan plan = PlanSettings(f.state, SettingsScope::Project);
    QCOMPARE(plan.caption, std::string("Search engine settings"));
    QCOMPARE(plan.readFrom[0], f.program + "set.xml");
    QCOMPARE(plan.readFrom[1], f.project + "tags.xml");
    QCOMPARE(plan.readFrom[2], f.program + "words.xml");
    for (int i = 0; i < 3; ++i) QCOMPARE(plan.writeTo[i], f.project + kNames[i]);

    TSettingsForm form;
    QVERIFY(LoadSettingsForm(f.state, plan, form));
    // The loaded text drops the file's final CRLF.
    QCOMPARE(Text(form, 1), QString("<tags>project</tags>"));
    QCOMPARE(Text(form, 2), QString("<words>default</words>"));
    QVERIFY(form.OkButton->isEnabled());
    QVERIFY(f.ui.messages.empty());
  }

  void confirmingWritesAllThreeIntoTheProjectAndReloads() {
    Fixture f;
    const SettingsPlan plan = PlanSettings(f.state, SettingsScope::Project);
    TSettingsForm form;
    QVERIFY(LoadSettingsForm(f.state, plan, form));
    // The flag is set to true before saving, so seeing it false afterwards proves the saved
    // set.xml with value 0 was reloaded.
    f.state.Settings.UTF8ModeFlag = true;
    // Text trimmed of its final line end saves as exactly SetXml(false), because saving writes
    // CRLF line ends and adds a final one.
    form.IndexingMemo->setPlainText(QString::fromStdString(SetXml(false)).trimmed());
    QVERIFY(SaveSettingsForm(f.state, plan, form));
    QCOMPARE(test::ReadFile(f.project + "set.xml"), SetXml(false));
    // Unedited memos are written too, so the project ends up with all three files.
    QCOMPARE(test::ReadFile(f.project + "tags.xml"), std::string("<tags>default</tags>\r\n"));
    QCOMPARE(test::ReadFile(f.project + "words.xml"), std::string("<words>default</words>\r\n"));
    // The project's new set.xml is in force at once.
    QVERIFY(!f.state.Settings.UTF8ModeFlag);
    // The defaults are left alone.
    QCOMPARE(test::ReadFile(f.program + "set.xml"), SetXml(true));
  }

  void unreadableFileReportsAndDisablesOk() {
    Fixture f;
    test::FaultyEnv failing;
    failing.failRead = true;
    // Every read then fails: the load returns false, shows one Error message and disables OK so
    // nothing can be saved.
    f.state.FileSystem = &failing;
    TSettingsForm form;
    QVERIFY(!LoadSettingsForm(f.state, PlanSettings(f.state, SettingsScope::Project), form));
    QCOMPARE(f.ui.messages.size(), size_t{1});
    QCOMPARE(f.ui.messages[0].text, std::string("Cannot read settings"));
    QCOMPARE(f.ui.messages[0].caption, std::string("Error"));
    QVERIFY(f.ui.messages[0].icon == MessageIcon::Error);
    QVERIFY(!form.OkButton->isEnabled());
  }

  void saveFailureReportsAndReloadsNothing_data() {
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("message");
    // Each scope has its own failure text; the defaults text asks for permission on the program
    // folder.
    QTest::newRow("project") << int(SettingsScope::Project)
                             << QString("Cannot save settings to the project folder");
    QTest::newRow("defaults")
        << int(SettingsScope::Defaults)
        << QString("Cannot save settings. Please check permission to the program folder");
  }
  void saveFailureReportsAndReloadsNothing() {
    QFETCH(int, scope);
    QFETCH(QString, message);
    Fixture f;
    const SettingsPlan plan = PlanSettings(f.state, SettingsScope(scope));
    TSettingsForm form;
    QVERIFY(LoadSettingsForm(f.state, plan, form));
    form.IndexingMemo->setPlainText(QString::fromStdString(SetXml(false)));
    // A folder that refuses new files, whoever runs the test.
    test::FaultyEnv readOnly;
    // Refusing file creation through the FaultyEnv makes the write fail the same way whether or
    // not the test runs as root.
    readOnly.failCreate = true;
    f.state.FileSystem = &readOnly;
    f.state.Settings.UTF8ModeFlag = true;
    QVERIFY(!SaveSettingsForm(f.state, plan, form));
    QCOMPARE(f.ui.messages.size(), size_t{1});
    QCOMPARE(QString::fromStdString(f.ui.messages[0].text), message);
    QCOMPARE(f.ui.messages[0].caption, std::string("Error"));
    // The first failure stops the saving; nothing was reloaded.
    QCOMPARE(readOnly.created.size(), size_t{1});
    // The flag is still true, so settings were not reloaded after the failed save.
    QVERIFY(f.state.Settings.UTF8ModeFlag);
    QCOMPARE(test::ReadFile(f.program + "set.xml"), SetXml(true));
  }

  // Whatever fails while the three files are saved, each is either its old
  // or its new text, whole; no temporary file stays; the failure is reported.
  void saveFaultsLeaveEveryFileWhole() {
    // Each fault gets a fresh fixture; inject arms the FaultyEnv to fail somewhere within the
    // project folder.
    for (const test::WriteFault& fault : test::WriteFaults()) {
      Fixture f;
      // Every project file starts as "old\r\n"; each memo's "new" saves as "new\r\n", so either
      // value shows a complete file.
      for (const char* name : kNames) f.root.Write(std::string("site/") + name, std::string("old\r\n"));
      const SettingsPlan plan = PlanSettings(f.state, SettingsScope::Project);
      TSettingsForm form;
      QVERIFY(LoadSettingsForm(f.state, plan, form));
      for (int i = 0; i < 3; ++i) form.Memo(i)->setPlainText(QStringLiteral("new"));
      test::FaultyEnv faulty;
      fault.inject(faulty, f.project);
      f.state.FileSystem = &faulty;
      QVERIFY2(!SaveSettingsForm(f.state, plan, form), fault.name);
      QCOMPARE(f.ui.messages.size(), size_t{1});
      QCOMPARE(f.ui.messages[0].text, std::string("Cannot save settings to the project folder"));
      for (const char* name : kNames) {
        // A file that is absent after the fault is skipped.
        if (!FileExists(f.project + name)) continue;
        const std::string now = test::ReadFile(f.project + name);
        QVERIFY2(now == "old\r\n" || now == "new\r\n", (std::string(fault.name) + ": " + now).c_str());
        // The "~copy~" name must not remain after any fault.
        QVERIFY2(!FileExists(f.project + name + "~copy~"), fault.name);
      }
    }
  }

  void portableCopyKeepsDefaultsBesideItself() {
    Fixture f;
    // For a program folder outside the system program folders, defaults are read and written
    // beside the program.
    const SettingsPlan plan = PlanSettings(f.state, SettingsScope::Defaults);
    QCOMPARE(plan.caption, std::string("Default settings for new projects"));
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(plan.readFrom[i], f.program + kNames[i]);
      QCOMPARE(plan.writeTo[i], f.program + kNames[i]);
    }
  }

  void installedProgramKeepsUserDefaultsInTheConfigFolder() {
    // A program folder below a system program folder counts as installed.
    Fixture f("usr/share/quillmark/");
    // User defaults go into a folder below the config folder the fixture set in XDG_CONFIG_HOME.
    const std::string user = f.root / "config/Dorvel/Quillmark/";
    f.root.Write("config/Dorvel/Quillmark/words.xml", "<words>mine</words>\r\n");
    const SettingsPlan plan = PlanSettings(f.state, SettingsScope::Defaults);
    // set.xml has no user copy, so it is read from the program folder; words.xml has one and is
    // read from the user folder.
    QCOMPARE(plan.readFrom[0], f.program + "set.xml");
    QCOMPARE(plan.readFrom[2], user + "words.xml");
    for (int i = 0; i < 3; ++i) QCOMPARE(plan.writeTo[i], user + kNames[i]);

    TSettingsForm form;
    QVERIFY(LoadSettingsForm(f.state, plan, form));
    QCOMPARE(Text(form, 2), QString("<words>mine</words>"));
    form.IndexingMemo->setPlainText(SettingsBytesToText(SetXml(false)));
    // With no database file there is no project, so the reload after saving takes the defaults,
    // and the false flag shows the user's set.xml now rules.
    f.state.DatabaseFile.clear();
    f.state.Settings.UTF8ModeFlag = true;
    QVERIFY(SaveSettingsForm(f.state, plan, form));
    // Written (with the folder) for the user; the shipped files are untouched
    // and the user's set.xml now rules every project without its own.
    QCOMPARE(test::ReadFile(user + "set.xml"), SetXml(false));
    QCOMPARE(test::ReadFile(f.program + "set.xml"), SetXml(true));
    QVERIFY(!f.state.Settings.UTF8ModeFlag);
  }

  void textsKeepTheirCharactersInALegacyCodePage() {
    // In windows-1252 the bytes E9 and EF are é and ï. Loading turns each CRLF into a newline,
    // keeping a lone newline; saving writes each newline as CRLF and adds a final CRLF, so "end"
    // comes back as "end\r\n".
    SetSystemCodePage("windows-1252");
    const std::string bytes = "caf\xE9\nna\xEFve\r\nend";
    const QString text = SettingsBytesToText(bytes);
    // The code page is reset to utf-8 before each comparison, so a failing QCOMPARE does not leave
    // the process on windows-1252.
    SetSystemCodePage("utf-8");
    QCOMPARE(text, QString::fromUtf8("caf\u00e9\nna\u00efve\nend"));
    SetSystemCodePage("windows-1252");
    const std::string saved = SettingsTextToBytes(text);
    SetSystemCodePage("utf-8");
    QCOMPARE(saved, std::string("caf\xE9\r\nna\xEFve\r\nend\r\n"));
  }

  void cancellingWritesNothing() {
    Fixture f;
    // The command shows the dialog modally and blocks, so the zero timer runs inside its event
    // loop, finds the visible settings form among the top-level widgets, checks it opens on the
    // first tab with the project caption, and cancels.
    QTimer::singleShot(0, [] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<TSettingsForm*>(w); form && form->isVisible()) {
          QCOMPARE(form->PageControl->currentIndex(), 0);
          QCOMPARE(form->windowTitle(), QString("Search engine settings"));
          form->CancelButton->click();
        }
      }
    });
    // A cancelled command returns false, writes no project file and shows no message.
    QVERIFY(!RunSettingsCommand(f.state, SettingsScope::Project, nullptr));
    QVERIFY(!FileExists(f.project + "set.xml"));
    QVERIFY(f.ui.messages.empty());
  }
};

QM_DIALOG_TEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
