/*
 * Builds the scan progress window and routes every way of leaving it through
 * Project::StopRequested. The Stop button only sets the flag. Closing the window or pressing
 * Escape sets the flag on the first try, and the window closes only once the flag is already set.
 */
#include "ui/AddUpdateSiteForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "driver/Project.h"

namespace qm::ui {

TAddUpdateSiteForm::TAddUpdateSiteForm(Project& project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      project_(project) {
  setObjectName("AddUpdateSiteForm");
  setWindowTitle("Scanning...");
  setWindowModality(Qt::ApplicationModal);

  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);

  fileLabel_ = new QLabel(this);
  fileLabel_->setObjectName("FileLabel");
  fileLabel_->setWordWrap(true);
  // Plain text, so a path that contains markup characters is never taken for rich text.
  fileLabel_->setTextFormat(Qt::PlainText);
  // The fixed size keeps the window from jumping as paths of different lengths wrap.
  fileLabel_->setFixedSize(489, 43);
  fileLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  stopButton_ = new QPushButton("&Stop", this);
  stopButton_->setObjectName("StopButton");
  stopButton_->setDefault(true);
  connect(stopButton_, &QPushButton::clicked, this, &TAddUpdateSiteForm::StopButtonClick);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(icon);
  layout->addWidget(fileLabel_, 1);
  layout->addWidget(stopButton_, 0, Qt::AlignTop);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Focus starts on Stop, so Enter or Space requests the stop.
  stopButton_->setFocus();
}

void TAddUpdateSiteForm::ShowProgress(const Progress& progress) {
  fileLabel_->setText(QString::fromStdString(progress.path) + "\nFiles indexed: " +
                      QString::number(progress.count));
}

void TAddUpdateSiteForm::StopButtonClick() { project_.StopRequested = true; }

void TAddUpdateSiteForm::closeEvent(QCloseEvent* event) {
  if (project_.StopRequested) {
    event->accept();
    return;
  }
  project_.StopRequested = true;
  event->ignore();
}

void TAddUpdateSiteForm::reject() {
  if (project_.StopRequested) {
    QDialog::reject();
  } else {
    project_.StopRequested = true;
  }
}

}  // namespace qm::ui
