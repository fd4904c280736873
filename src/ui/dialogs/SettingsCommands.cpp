/*
 * Implements each settings command as four steps: plan, load, show, save. PlanSettings picks the
 * caption, the three source and target paths and the failure message for the scope.
 * LoadSettingsForm fills the editors through the project's Env, and SaveSettingsForm writes them
 * back and reloads the settings. The byte and text conversions keep files in the system code page
 * with CR LF line ends, while the editors hold text split on plain newlines.
 */
#include "ui/dialogs/SettingsCommands.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTabWidget>

#include "driver/Project.h"
#include "indexing/RatingSettings.h"
#include "platform/CodePage.h"
#include "platform/Env.h"
#include "platform/Folders.h"
#include "platform/Interaction.h"
#include "platform/Paths.h"
#include "ui/dialogs/SettingsFrm.h"

namespace qm {

SettingsPlan PlanSettings(const Project& project, SettingsScope scope) {
  SettingsPlan plan;
  if (scope == SettingsScope::Project) {
    plan.caption = "Search engine settings";
    // The project's files are read from and written to the folder of the open database file.
    const std::string folder = FolderOfPath(project.DatabaseFile);
    const SettingsFiles files = ChooseSettingsFiles(folder, *project.FileSystem);
    plan.readFrom = {files.Set, files.Tags, files.Words};
    // Index i follows kSettingsFileNames, the same order as the form's Memo(i).
    for (int i = 0; i < 3; ++i) plan.writeTo[i] = folder + kSettingsFileNames[i];
    plan.saveFailure = kCannotSaveProjectSettings;
  } else {
    plan.caption = "Default settings for new projects";
    const std::string folder = DefaultSettingsFolder();
    for (int i = 0; i < 3; ++i) {
      plan.readFrom[i] = DefaultSettingsFile(kSettingsFileNames[i], *project.FileSystem);
      plan.writeTo[i] = folder + kSettingsFileNames[i];
    }
    plan.saveFailure = kCannotSaveDefaultSettings;
  }
  return plan;
}

QString SettingsBytesToText(const std::string& bytes) {
  const WideString wide = SystemToWide(bytes);
  QString text = QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
  // CR LF is replaced before a lone CR, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // The editor shows lines; the line end of the last one is not a line of its own.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

std::string SettingsTextToBytes(const QString& text) {
  std::string bytes;
  // An empty editor saves an empty file. Otherwise every line, the last included, is ended by CR
  // LF, so "a\nb" becomes "a\r\nb\r\n", which loads back as "a\nb".
  if (text.isEmpty()) return bytes;
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (const QString& line : lines.split(QLatin1Char('\n'))) {
    const std::u16string wide(reinterpret_cast<const char16_t*>(line.utf16()),
                              static_cast<size_t>(line.size()));
    bytes += WideToSystem(wide);
    bytes += "\r\n";
  }
  return bytes;
}

bool LoadSettingsForm(Project& project, const SettingsPlan& plan, TSettingsForm& form) {
  // A project without an Env of its own uses Env::Default().
  Env& env = project.FileSystem ? *project.FileSystem : Env::Default();
  for (int i = 0; i < 3; ++i) {
    std::string bytes;
    // Loading stops at the first file that cannot be read; the editors before it keep their text.
    if (!env.ReadFile(plan.readFrom[i], &bytes)) {
      if (project.UI) ShowError(*project.UI, kCannotReadSettings);
      form.OkButton->setEnabled(false);
      return false;
    }
    form.Memo(i)->setPlainText(SettingsBytesToText(bytes));
  }
  return true;
}

bool SaveSettingsForm(Project& project, const SettingsPlan& plan, const TSettingsForm& form) {
  Env& env = project.FileSystem ? *project.FileSystem : Env::Default();
  // The folder is created once, from the first target, because all three targets of both plans
  // share it.
  bool saved = env.CreateFolders(FolderOfPath(plan.writeTo[0]));
  // The first failed write ends the loop; files already written stay on disk.
  for (int i = 0; saved && i < 3; ++i) {
    saved = env.WriteFile(plan.writeTo[i], SettingsTextToBytes(form.Memo(i)->toPlainText()));
  }
  if (!saved) {
    if (project.UI) ShowError(*project.UI, plan.saveFailure);
    return false;
  }
  // The reload always reads for the open database's folder, in the defaults scope too.
  ReloadSettings(project.Settings, FolderOfPath(project.DatabaseFile));
  return true;
}

bool RunSettingsCommand(Project& project, SettingsScope scope, QWidget* parent) {
  const SettingsPlan plan = PlanSettings(project, scope);
  TSettingsForm form(parent);
  form.PageControl->setCurrentIndex(0);
  form.setWindowTitle(QString::fromStdString(plan.caption));
  // The result is ignored: after a failed load the dialog is still shown, with OK disabled, so it
  // can only be cancelled.
  LoadSettingsForm(project, plan, form);
  // Cancel or close saves nothing and returns false.
  if (form.exec() != QDialog::Accepted) return false;
  return SaveSettingsForm(project, plan, form);
}

}  // namespace qm
