// The progress window "Scanning..." of a folder scan or an update: the file
// being indexed and the count, and Stop. It is modal to the main window while
// the scan runs on the interface thread, so no command can change the model
// under the scan; Stop and repainting work because the scan lets pending
// events run after each file.
#pragma once

#include <QDialog>

#include "platform/Interaction.h"

class QLabel;
class QPushButton;

namespace qm {
struct Project;
}

namespace qm::ui {

class TAddUpdateSiteForm : public QDialog {
  Q_OBJECT

 public:
  TAddUpdateSiteForm(Project& project, QWidget* parent);

  // Shows where the scan stands: the file, a line break, "Files indexed: "
  // and the count.
  void ShowProgress(const Progress& progress);

  QLabel* FileLabel() const { return fileLabel_; }
  QPushButton* StopButton() const { return stopButton_; }

  // Sets StopRequested.
  void StopButtonClick();

 protected:
  // Closing is allowed once StopRequested is set; before that an attempt to
  // close sets it and is refused, so the scan ends after the current file and
  // the command that started it closes the window.
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  Project& project_;
  QLabel* fileLabel_;
  QPushButton* stopButton_;
};

// The Interaction of the project while a scan runs: progress goes to the
// progress window, everything else to the Interaction it wraps.
class ProgressInteraction : public Interaction {
 public:
  ProgressInteraction(Interaction& inner, TAddUpdateSiteForm& form) : inner_(inner), form_(form) {}

  MessageAnswer messageBox(MessageIcon icon, const std::string& caption, const std::string& text,
                           MessageButtons buttons) override {
    return inner_.messageBox(icon, caption, text, buttons);
  }
  void processEvents() override { inner_.processEvents(); }
  void busy(bool on) override { inner_.busy(on); }
  void progress(const Progress& progress) override {
    form_.ShowProgress(progress);
    inner_.progress(progress);
  }

 private:
  Interaction& inner_;
  TAddUpdateSiteForm& form_;
};

}  // namespace qm::ui
