// The category dialog: one category name. OK is enabled exactly while the
// name is not empty; the name is taken as typed, blanks included.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qm::ui {

class TCatForm : public QDialog {
  Q_OBJECT

 public:
  TCatForm(const QString& caption, QWidget* parent);

  QLineEdit* NameEdit() const { return nameEdit_; }
  QPushButton* OkButton() const { return okButton_; }
  QString Name() const;

 private:
  void NameEditChange();

  QLineEdit* nameEdit_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
};

}  // namespace qm::ui
