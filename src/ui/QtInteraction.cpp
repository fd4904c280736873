/*
 * Implements the Interaction interface on Qt. Message boxes translate the program's icon and
 * button enums into QMessageBox values, and the clicked button back into an answer. Pending events
 * go through Qt's event loop, and the busy state pushes and pops the application's override
 * cursor.
 */
#include "ui/QtInteraction.h"

#include <QApplication>
#include <QMessageBox>

namespace qm::ui {
namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Information:
      return QMessageBox::Information;
  }
  // Reached only for a value outside the enum; the box then shows no icon.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return QMessageBox::Ok;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// exec returns the clicked standard button; every value other than Yes, No and Cancel, Ok
// included, reads as Ok.
MessageAnswer AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    default:
      return MessageAnswer::Ok;
  }
}

}  // namespace

MessageAnswer QtInteraction::messageBox(MessageIcon icon, const std::string& caption,
                                        const std::string& text, MessageButtons buttons) {
  // The owner is the modal dialog if there is one, else the active window, else the fallback. The
  // fallback is a QPointer, so it reads null once its widget is deleted, and the box then has no
  // owner.
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == nullptr) owner = QApplication::activeWindow();
  if (owner == nullptr) owner = fallbackOwner_;
  // A busy cursor must not stay over a question.
  const bool wasBusy = QApplication::overrideCursor() != nullptr;
  // An arrow is pushed on top of the override stack, and only that one is popped afterwards, so
  // the busy cursor comes back once the box closes.
  if (wasBusy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  QMessageBox box(IconOf(icon), QString::fromStdString(caption), QString::fromStdString(text),
                  ButtonsOf(buttons), owner);
  const int answer = box.exec();
  if (wasBusy) QApplication::restoreOverrideCursor();
  return AnswerOf(answer);
}

void QtInteraction::processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// Each busy(true) pushes one cursor and each busy(false) pops one, so nested calls must be paired
// one for one.
void QtInteraction::busy(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace qm::ui
