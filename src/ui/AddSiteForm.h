// The add-folder dialog "Add folder": the category of the new links, whether
// to go into subfolders and whether to index files already in the database
// again. Confirming it ("Select folder and add...") leads to the folder
// chooser; the scan itself belongs to the add-folder command.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace qm {
struct Project;
}

namespace qm::ui {

class TAddSiteForm : public QDialog {
  Q_OBJECT

 public:
  // `categoriesChanged` runs after "New category..." added one (the main
  // window rebuilds its category list with it); may be empty.
  TAddSiteForm(Project& project, std::function<void()> categoriesChanged, QWidget* parent);

  // Fills the drop-down with the categories and runs `categoriesChanged`.
  void FillCategories();
  void NewCatBtnClick();

  QCheckBox* RecurseCheckBox() const { return recurseCheckBox_; }
  QCheckBox* AlreadyCheckBox() const { return alreadyCheckBox_; }
  QComboBox* CatComboBox() const { return catComboBox_; }
  QPushButton* NewCatBtn() const { return newCatBtn_; }
  QPushButton* OkButton() const { return okButton_; }

 private:
  Project& project_;
  std::function<void()> categoriesChanged_;
  QCheckBox* recurseCheckBox_;
  QCheckBox* alreadyCheckBox_;
  QComboBox* catComboBox_;
  QPushButton* newCatBtn_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
};

}  // namespace qm::ui
