// The Interaction of the desktop program: message boxes owned by the active
// window, pending events handled by Qt's event loop, and the busy cursor.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Interaction.h"

namespace qm::ui {

class QtInteraction : public Interaction {
 public:
  // `fallbackOwner` owns the message boxes when no window of the program is
  // active (may be null).
  explicit QtInteraction(QWidget* fallbackOwner = nullptr) : fallbackOwner_(fallbackOwner) {}
  void SetFallbackOwner(QWidget* owner) { fallbackOwner_ = owner; }

  MessageAnswer messageBox(MessageIcon icon, const std::string& caption, const std::string& text,
                           MessageButtons buttons) override;
  void processEvents() override;
  void busy(bool on) override;

 private:
  QPointer<QWidget> fallbackOwner_;
};

}  // namespace qm::ui
