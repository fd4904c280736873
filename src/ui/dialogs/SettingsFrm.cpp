/*
 * Builds the settings dialog in code: a tab widget with one fixed-pitch editor per settings file,
 * and OK and Cancel buttons kept in the bottom right corner by FormResize, both at construction
 * and on every resize. Memo maps the file index used by the settings commands to its editor.
 */
#include "ui/dialogs/SettingsFrm.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qm {
namespace {

// A fixed-pitch editor without wrapping, with both scroll bars when needed.
QPlainTextEdit* NewMemo(QWidget* page) {
  auto* memo = new QPlainTextEdit(page);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSize(8);
  // QFontInfo reports the font actually matched; if it is not fixed-pitch, the system's fixed font
  // is used instead.
  if (!QFontInfo(font).fixedPitch()) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  }
  memo->setFont(font);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A layout on the page makes the editor fill its tab, with a 2-pixel border, whatever the tab's
  // size.
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(memo);
  return memo;
}

QPushButton* NewButton(const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->resize(button->sizeHint().expandedTo(QSize(75, 25)));
  return button;
}

}  // namespace

TSettingsForm::TSettingsForm(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  setMinimumSize(300, 200);
  resize(594, 422);

  PageControl = new QTabWidget(this);
  PageControl->move(0, 0);
  // The pages are created without a parent; addTab gives them to the tab widget, which then
  // deletes them.
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  TabSheet3 = new QWidget;
  IndexingMemo = NewMemo(TabSheet1);
  TagsMemo = NewMemo(TabSheet2);
  StopwordsMemo = NewMemo(TabSheet3);
  PageControl->addTab(TabSheet1, QStringLiteral("Indexing"));
  PageControl->addTab(TabSheet2, QStringLiteral("HTML tags ratings"));
  PageControl->addTab(TabSheet3, QStringLiteral("Stop words"));
  PageControl->setCurrentIndex(0);

  OkButton = NewButton(QStringLiteral("OK"), this);
  OkButton->setDefault(true);
  CancelButton = NewButton(QStringLiteral("&Cancel"), this);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  FormResize();
}

QPlainTextEdit* TSettingsForm::Memo(int index) const {
  // Index 0 is the indexing editor, 1 the tags editor and 2 the stop words editor. Any other index
  // returns null.
  QPlainTextEdit* memos[] = {IndexingMemo, TagsMemo, StopwordsMemo};
  return index >= 0 && index < 3 ? memos[index] : nullptr;
}

void TSettingsForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

void TSettingsForm::FormResize() {
  const int w = width();
  const int h = height();
  // 48 pixels are left below the tabs for the button row.
  PageControl->resize(w - 2, h - 48);
  // At the default 594×422 with 75×25 buttons, OK sits at (428, 389) and Cancel at (511, 389), 8
  // pixels apart and 8 pixels from the edges.
  OkButton->move(w - OkButton->width() - CancelButton->width() - 16,
                 h - OkButton->height() - 8);
  CancelButton->move(w - CancelButton->width() - 8, h - CancelButton->height() - 8);
}

}  // namespace qm
