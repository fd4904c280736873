// The desktop program: start-up (per-user settings, "/uninstall", the project
// state), the main window with the command-line modes, and shutdown (the
// placement written back).
#include <QApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "driver/AppSettings.h"
#include "driver/CommandLine.h"
#include "driver/Project.h"
#include "indexing/RatingSettings.h"
#include "platform/Env.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/TempFiles.h"
#include "ui/MainForm.h"
#include "ui/dialogs/MakerPages.h"
#include "ui/QtInteraction.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  qm::Env& env = qm::Env::Default();
  qm::AppSettings placement;
  const std::string settingsPath = qm::AppSettingsPath();
  qm::LoadAppSettings(env, settingsPath, placement);
  if (!args.empty() && args.front() == "/uninstall") {
    qm::OpenWebPage(qm::kUninstallPage, qm::kProductQuery);
    return 0;
  }

  // The new search engine dialog shows its preview with Qt WebEngine, which
  // needs the shared OpenGL contexts chosen before the application exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(qm::kProgramTitle);
  qm::ui::QtInteraction interaction;
  qm::Project project;
  qm::InitProject(project, interaction, env);

  qm::ui::TMainForm form(project, placement);
  interaction.SetFallbackOwner(&form);
  form.show();
  // The command line runs once the window is on screen, so that its progress
  // window and questions have their owner.
  QTimer::singleShot(0, &form, [&] {
    qm::RunCommandLine(project, args, form.Hooks());
    form.UTF8ModeStatus();
  });
  const int status = QApplication::exec();
  qm::SaveAppSettings(env, settingsPath, placement);
  qm::FreeProject(project);
  // The extraction's temporary files and the converter's private profile.
  qm::RemoveAllTempFiles();
  return status;
}
