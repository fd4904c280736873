// The link dialog: edits one link record, and can fill it from a file with
// the indexing engine. Texts are shown in display form and go back to stored
// form (the address percent-encoded).
#pragma once

#include <QDialog>

#include "database/LinkModel.h"
#include "ui/Choosers.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qm {
struct Project;
}

namespace qm::ui {

class TLinkForm : public QDialog {
  Q_OBJECT

 public:
  TLinkForm(Project& project, const Choosers& choosers, const QString& caption, QWidget* parent);

  // Fills the category drop-down: "<name> (<index>)" for every category,
  // the first one selected.
  void FillCategories();
  // Shows a record; the do-not-update box shows whether it carries "~" or
  // "dont_update".
  void SetLinkRecord(const TBaseRecord& record);
  // The record the fields describe.
  TBaseRecord GetLinkRecord() const;

  // Validation and confirmation: an empty address or no category selected
  // shows "Not all required fields are filled" and keeps the dialog open.
  void OkButtonClick();
  // Adds a category with the category dialog and selects it.
  void NewBtnClick();
  // Chooses a file and fills the record from it.
  void PathBtnClick();

  QLineEdit* URLEdit() const { return urlEdit_; }
  QPushButton* SelUBtn() const { return selUBtn_; }
  QCheckBox* FromCheck() const { return fromCheck_; }
  QComboBox* CatComboBox() const { return catComboBox_; }
  QPushButton* NewCatBtn() const { return newCatBtn_; }
  QLineEdit* CaptionEdit() const { return captionEdit_; }
  QLineEdit* DescEdit() const { return descEdit_; }
  QPlainTextEdit* KeysMemo() const { return keysMemo_; }
  QCheckBox* DontUpdateCheckBox() const { return dontUpdateCheckBox_; }
  QPushButton* OkButton() const { return okButton_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void ProtectLink();
  std::string Stored(const QString& text) const;
  QString Shown(std::string_view text) const;

  Project& project_;
  const Choosers& choosers_;
  QLineEdit* urlEdit_;
  QPushButton* selUBtn_;
  QCheckBox* fromCheck_;
  QComboBox* catComboBox_;
  QPushButton* newCatBtn_;
  QLineEdit* captionEdit_;
  QLineEdit* descEdit_;
  QPlainTextEdit* keysMemo_;
  QCheckBox* dontUpdateCheckBox_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
};

// Fills a category drop-down with "<name> (<index>)" items, the first one
// selected (shared by the link and the add-folder dialogs).
void FillCategoryBox(const Project& project, QComboBox& box);

// Asks for a new category name with the category dialog ("Add new
// category") and adds it; true when one was added.
bool AddCategoryWithDialog(Project& project, QWidget* parent);

}  // namespace qm::ui
