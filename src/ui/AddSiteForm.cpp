/*
 * Builds the add-folder dialog as a grid: the folder icon spans the four option rows on the left,
 * and the category drop-down sits beside "New category...". The dialog only collects choices. The
 * caller reads them through the accessors once exec returns Accepted. The category list is filled
 * once while the dialog is built, and again after each category added from it.
 */
#include "ui/AddSiteForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "driver/Project.h"
#include "ui/LinkForm.h"

namespace qm::ui {

TAddSiteForm::TAddSiteForm(Project& project, std::function<void()> categoriesChanged,
                           QWidget* parent)
    : QDialog(parent), project_(project), categoriesChanged_(std::move(categoriesChanged)) {
  setObjectName("AddSiteForm");
  setWindowTitle("Add folder");

  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(32, 32));
  recurseCheckBox_ = new QCheckBox("Add files from subdirectories", this);
  recurseCheckBox_->setObjectName("RecurseCheckBox");
  // Subfolders are scanned unless the user clears this box.
  recurseCheckBox_->setChecked(true);
  alreadyCheckBox_ = new QCheckBox("Add already known files", this);
  alreadyCheckBox_->setObjectName("AlreadyCheckBox");
  catComboBox_ = new QComboBox(this);
  catComboBox_->setObjectName("CatComboBox");
  catComboBox_->setMinimumWidth(233);
  auto* label = new QLabel("Category &name:", this);
  label->setBuddy(catComboBox_);
  newCatBtn_ = new QPushButton("New category...", this);
  newCatBtn_->setObjectName("NewCatBtn");

  auto* buttons = new QDialogButtonBox(this);
  okButton_ = buttons->addButton("Select folder and add...", QDialogButtonBox::AcceptRole);
  okButton_->setObjectName("OkButton");
  // This is the default button, so Enter confirms the dialog and leads on to the folder chooser.
  okButton_->setDefault(true);
  cancelButton_ = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  cancelButton_->setObjectName("CancelButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(newCatBtn_, &QPushButton::clicked, this, &TAddSiteForm::NewCatBtnClick);

  auto* grid = new QGridLayout(this);
  grid->addWidget(icon, 0, 0, 4, 1, Qt::AlignTop);
  grid->addWidget(recurseCheckBox_, 0, 1, 1, 2);
  grid->addWidget(alreadyCheckBox_, 1, 1, 1, 2);
  grid->addWidget(label, 2, 1, 1, 2);
  grid->addWidget(catComboBox_, 3, 1);
  grid->addWidget(newCatBtn_, 3, 2);
  grid->addWidget(buttons, 4, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing it.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  FillCategories();
}

void TAddSiteForm::FillCategories() {
  FillCategoryBox(project_, *catComboBox_);
  // The callback runs on every fill, including the first one in the constructor.
  if (categoriesChanged_) categoriesChanged_();
}

void TAddSiteForm::NewCatBtnClick() {
  if (!AddCategoryWithDialog(project_, this)) return;
  FillCategories();
  // Runs only after a successful add, and then selects the last entry of the refilled list. When
  // AddCategoryWithDialog returns false, the list and the selection stay as they were.
  catComboBox_->setCurrentIndex(catComboBox_->count() - 1);
}

}  // namespace qm::ui
