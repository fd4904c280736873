/*
 * Builds the category name dialog and ties the OK button to the name field. OK starts disabled.
 * Every text change, typed or set by code, enables OK exactly when the field holds at least one
 * character. Callers read the result with Name after exec returns Accepted.
 */
#include "ui/CatForm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace qm::ui {

TCatForm::TCatForm(const QString& caption, QWidget* parent) : QDialog(parent) {
  setObjectName("CatForm");
  setWindowTitle(caption);

  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(32, 32));
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName("NameEdit");
  nameEdit_->setMinimumWidth(229);
  auto* label = new QLabel("Category name:", this);
  label->setBuddy(nameEdit_);

  auto* buttons = new QDialogButtonBox(this);
  okButton_ = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  okButton_->setObjectName("OkButton");
  okButton_->setDefault(true);
  okButton_->setEnabled(false);
  cancelButton_ = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  cancelButton_->setObjectName("CancelButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // textChanged also fires for setText, so a caller that prefills an existing name gets OK enabled
  // without any typing.
  connect(nameEdit_, &QLineEdit::textChanged, this, &TCatForm::NameEditChange);

  auto* grid = new QGridLayout(this);
  grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(label, 0, 1);
  grid->addWidget(nameEdit_, 1, 1);
  grid->addWidget(buttons, 2, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  resize(369, 83);
  // Focus starts in the name field, so typing can begin at once.
  nameEdit_->setFocus();
}

QString TCatForm::Name() const { return nameEdit_->text(); }

void TCatForm::NameEditChange() { okButton_->setEnabled(!nameEdit_->text().isEmpty()); }

}  // namespace qm::ui
