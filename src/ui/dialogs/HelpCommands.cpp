/*
 * Implements the help menu commands. Each one builds its target, either the manual path or a maker
 * page with the product query appended, and hands it to the given opener.
 */
#include "ui/dialogs/HelpCommands.h"

#include "platform/Folders.h"
#include "platform/Shell.h"
#include "ui/dialogs/AboutFrm.h"

namespace qm {
namespace {

void Open(const DocumentOpener& open, const std::string& target) {
  // An empty std::function tests false, so a default argument falls back to the desktop's
  // OpenDocument.
  if (open) {
    open(target);
  } else {
    OpenDocument(target);
  }
}

}  // namespace

std::string ManualPath() { return ProgramFolder() + kManualFileName; }

void HelpIndexExecute(const DocumentOpener& open) { Open(open, ManualPath()); }

void HelpCheckForUpdatesExecute(const DocumentOpener& open) {
  Open(open, std::string(kMakerDownloadPage) + kProductQuery);
}

void HelpKesmoorExecute(const DocumentOpener& open) {
  Open(open, std::string(kMakerHomePage) + kProductQuery);
}

void HelpAboutExecute(QWidget* parent) {
  TAboutForm about(parent);
  about.exec();
}

}  // namespace qm
