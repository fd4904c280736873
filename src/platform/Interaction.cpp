/*
 * Builds the progress text, shows error boxes through the Interaction seam, and gives
 * SilentInteraction its fixed answers.
 */
#include "platform/Interaction.h"

namespace qm {

std::string ProgressText(const Progress& progress) {
  // The path comes first and the count on a second line, split by "\r\n".
  return progress.path + "\r\nFiles indexed: " + std::to_string(progress.count);
}

void ShowError(Interaction& ui, const std::string& text) {
  ui.messageBox(MessageIcon::Error, "Error", text, MessageButtons::Ok);
}

MessageAnswer SilentInteraction::messageBox(MessageIcon, const std::string&, const std::string&,
                                            MessageButtons buttons) {
  // A Yes/No question gets No and a three-button question gets Cancel; Ok falls through to Ok.
  switch (buttons) {
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::YesNoCancel: return MessageAnswer::Cancel;
    case MessageButtons::Ok: break;
  }
  return MessageAnswer::Ok;
}

}  // namespace qm
