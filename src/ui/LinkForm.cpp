/*
 * Builds and runs the dialog that edits one link record, plus two helpers that the add-folder
 * dialog shares. Shown and Stored convert texts between the widgets' UTF-8 and the project's
 * stored form. SetLinkRecord fills the dialog from a record, and GetLinkRecord builds one back.
 * The category drop-down lists the categories in stored order, so its current index is the
 * record's category number. Editing the caption, description or keywords ticks the do-not-update
 * box, and the file button can fill every field from a chosen file.
 */
#include "ui/LinkForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>

#include "database/Addresses.h"
#include "database/TextForms.h"
#include "driver/Project.h"
#include "indexing/FileInfo.h"
#include "platform/Interaction.h"
#include "ui/CatForm.h"
#include "ui/LinkTexts.h"

namespace qm::ui {
namespace {

// Pairs of a description and its patterns, separated by "|"; QtFilter turns the string into the
// chooser's filter form.
constexpr const char* kLinkFileFilter =
    "All File Types (*.*)|*.*|HTML File (*.html;*.htm;*.shtml)|*.html;*.htm;*.shtml|"
    "HTML script File (*.phtml;*.php;*.asp)|*.phtml;*.php;*.asp|"
    "XML File (*.xml;*.xsl)|*.xml;*.xsl|"
    "Document File (*.txt;*.pdf;*.doc;*.docx;*.docm;*.wk1;*.wk3;*.wk4;*.xls;*.xlw;*.mcw;*.wps;"
    "*.wpt;*.wri;*.wpd;*.pwd;*.pwi)|*.txt;*.doc;*.pdf;*.wk1;*.wk3;*.wk4;*.xls;*.xlw;*.msw;*.wps;"
    "*.wpt;*.wri;*.wpd;*.pwd;*.pwi|"
    "Image File (*.gif;*.jpg;*.png)|*.gif;*.jpg;*.png|"
    "Multimedia File (*.mp3;*.ogg;*.m3u)|*.mp3;*.ogg;*.m3u|"
    "Archive File (*.zip;*.rar)|*.zip;*.rar|"
    "Script File (*.cgi;*.pl;*.php;*.asp;*.dll;*.exe;*.jsp)|*.cgi;*.pl;*.php;*.asp;*.dll;*.exe;*.jsp";

// The buddy lets the label's & shortcut move focus to its field.
QLabel* Label(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

void FillCategoryBox(const Project& project, QComboBox& box) {
  box.clear();
  const bool utf8 = project.Settings.UTF8ModeFlag;
  for (int i = 0; i < project.Cat.Count(); ++i) {
    // Item i is category i, so a combo index can be stored as a record's category; the third
    // category, for example, shows as "<name> (2)".
    box.addItem(QString::fromStdString(DatabaseTextToUTF8(project.Cat.At(i), utf8)) + " (" +
                QString::number(i) + ")");
  }
  // An empty list leaves no selection (-1), which OkButtonClick rejects.
  box.setCurrentIndex(box.count() > 0 ? 0 : -1);
}

bool AddCategoryWithDialog(Project& project, QWidget* parent) {
  TCatForm form("Add new category", parent);
  if (form.exec() != QDialog::Accepted) return false;
  const int before = project.Cat.Count();
  project.Cat.Add(UTF8ToStoredText(form.Name().toStdString(), project.Settings.UTF8ModeFlag));
  // Compares counts, so an Add that leaves the list unchanged reports false and the caller keeps
  // its selection.
  return project.Cat.Count() > before;
}

TLinkForm::TLinkForm(Project& project, const Choosers& choosers, const QString& caption,
                     QWidget* parent)
    : QDialog(parent), project_(project), choosers_(choosers) {
  setObjectName("LinkForm");
  setWindowTitle(caption);
  BuildLayout();
  FillCategories();
  // Only the caption, description and keywords are watched, so a changed address does not tick the
  // box. These signals also fire on setText from code, so any code that fills the fields must set
  // the box afterwards.
  connect(captionEdit_, &QLineEdit::textChanged, this, &TLinkForm::ProtectLink);
  connect(descEdit_, &QLineEdit::textChanged, this, &TLinkForm::ProtectLink);
  connect(keysMemo_, &QPlainTextEdit::textChanged, this, &TLinkForm::ProtectLink);
  connect(newCatBtn_, &QPushButton::clicked, this, &TLinkForm::NewBtnClick);
  connect(selUBtn_, &QPushButton::clicked, this, &TLinkForm::PathBtnClick);
  connect(okButton_, &QPushButton::clicked, this, &TLinkForm::OkButtonClick);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  urlEdit_->setFocus();
}

void TLinkForm::BuildLayout() {
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_FileLinkIcon).pixmap(32, 32));
  urlEdit_ = new QLineEdit(this);
  urlEdit_->setObjectName("URLEdit");
  urlEdit_->setMinimumWidth(385);
  selUBtn_ = new QPushButton("...", this);
  selUBtn_->setObjectName("SelUBtn");
  selUBtn_->setFixedWidth(selUBtn_->fontMetrics().horizontalAdvance("....") + 16);
  fromCheck_ = new QCheckBox("Extract link information", this);
  fromCheck_->setObjectName("FromCheck");
  fromCheck_->setChecked(true);
  fromCheck_->setLayoutDirection(Qt::RightToLeft);  // the text at its left
  QFont small = fromCheck_->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  fromCheck_->setFont(small);

  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);

  catComboBox_ = new QComboBox(this);
  catComboBox_->setObjectName("CatComboBox");
  catComboBox_->setMinimumWidth(185);
  newCatBtn_ = new QPushButton("New...", this);
  newCatBtn_->setObjectName("NewCatBtn");
  captionEdit_ = new QLineEdit(this);
  captionEdit_->setObjectName("CaptionEdit");
  descEdit_ = new QLineEdit(this);
  descEdit_->setObjectName("DescEdit");
  keysMemo_ = new QPlainTextEdit(this);
  keysMemo_->setObjectName("KeysMemo");
  keysMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab leaves the keyword field instead of typing a tab; the event filter likewise turns a plain
  // Enter into OK.
  keysMemo_->setTabChangesFocus(true);
  keysMemo_->setMinimumSize(421, 173);
  keysMemo_->installEventFilter(this);
  dontUpdateCheckBox_ = new QCheckBox("Dont update this link", this);
  dontUpdateCheckBox_->setObjectName("DontUpdateCheckBox");

  auto* buttons = new QDialogButtonBox(this);
  okButton_ = buttons->addButton("OK", QDialogButtonBox::ActionRole);
  okButton_->setObjectName("OkButton");
  okButton_->setDefault(true);
  cancelButton_ = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  cancelButton_->setObjectName("CancelButton");

  auto* grid = new QGridLayout(this);
  grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(Label("&URL:", urlEdit_, this), 0, 1);
  grid->addWidget(urlEdit_, 0, 2, 1, 2);
  grid->addWidget(selUBtn_, 0, 4);
  grid->addWidget(fromCheck_, 1, 2, 1, 3, Qt::AlignRight);
  grid->addWidget(rule, 2, 0, 1, 5);
  grid->addWidget(Label("Ca&tegory:", catComboBox_, this), 3, 1);
  grid->addWidget(catComboBox_, 3, 2);
  grid->addWidget(newCatBtn_, 3, 3, Qt::AlignLeft);
  grid->addWidget(Label("C&aption:", captionEdit_, this), 4, 1);
  grid->addWidget(captionEdit_, 4, 2, 1, 3);
  grid->addWidget(Label("&Description:", descEdit_, this), 5, 1);
  grid->addWidget(descEdit_, 5, 2, 1, 3);
  grid->addWidget(Label("&Keywords:", keysMemo_, this), 6, 1, Qt::AlignTop);
  grid->addWidget(keysMemo_, 6, 2, 1, 3);
  grid->addWidget(dontUpdateCheckBox_, 7, 2, 1, 3);
  grid->addWidget(buttons, 8, 0, 1, 5);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(6, 1);
  // The dialog keeps its size hint and cannot be resized.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  QWidget* const order[] = {urlEdit_,  selUBtn_, fromCheck_,          catComboBox_, newCatBtn_,   captionEdit_,
                            descEdit_, keysMemo_, dontUpdateCheckBox_, okButton_,    cancelButton_};
  // Links each widget to the next, so Tab follows the visual order from the address through to
  // Cancel.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

std::string TLinkForm::Stored(const QString& text) const {
  return UTF8ToStoredText(text.toStdString(), project_.Settings.UTF8ModeFlag);
}

QString TLinkForm::Shown(std::string_view text) const {
  return QString::fromStdString(DatabaseTextToUTF8(text, project_.Settings.UTF8ModeFlag));
}

void TLinkForm::FillCategories() { FillCategoryBox(project_, *catComboBox_); }

void TLinkForm::ProtectLink() { dontUpdateCheckBox_->setChecked(true); }

void TLinkForm::SetLinkRecord(const TBaseRecord& record) {
  // A category number outside the list selects nothing, so OK asks for a category instead of
  // keeping a wrong one.
  catComboBox_->setCurrentIndex(record.Cat >= 0 && record.Cat < catComboBox_->count() ? record.Cat : -1);
  urlEdit_->setText(QString::fromStdString(DisplayAddress(record.URL, project_.Settings.UTF8ModeFlag)));
  captionEdit_->setText(Shown(record.Caption));
  descEdit_->setText(Shown(record.Desc));
  // Shows the start of long texts.
  for (QLineEdit* edit : {urlEdit_, captionEdit_, descEdit_}) edit->setCursorPosition(0);
  bool marked = false;
  const std::string keys = KeywordsFieldText(record.Keys, &marked);
  keysMemo_->setPlainText(Shown(keys));
  // Set last: the setText calls above fire ProtectLink and tick the box, so this line restores the
  // record's own marker state.
  dontUpdateCheckBox_->setChecked(marked);
}

TBaseRecord TLinkForm::GetLinkRecord() const {
  TBaseRecord record;
  // -1 when nothing is selected.
  record.Cat = catComboBox_->currentIndex();
  record.Caption = Stored(captionEdit_->text());
  // Converted to stored form first, then percent-encoded.
  record.URL = EncodeURL(Stored(urlEdit_->text()));
  record.Desc = Stored(descEdit_->text());
  // Each line of the field followed by a line break, as the field holds it.
  std::string keys;
  for (QTextBlock line = keysMemo_->document()->begin(); line.isValid(); line = line.next()) {
    // An empty document still has one block; stopping here leaves the text empty, so
    // KeywordsOfField gives no keywords beyond the marker.
    if (keysMemo_->document()->isEmpty()) break;
    keys += Stored(line.text()) + "\r\n";
  }
  // Only the box decides whether "~" is put first.
  record.Keys = KeywordsOfField(keys, dontUpdateCheckBox_->isChecked());
  return record;
}

void TLinkForm::OkButtonClick() {
  QWidget* missing = nullptr;
  // The address is checked before the category, so when both are missing the focus goes to the
  // address.
  if (urlEdit_->text().isEmpty()) {
    missing = urlEdit_;
  } else if (catComboBox_->currentIndex() < 0) {
    missing = catComboBox_;
  }
  if (missing == nullptr) {
    accept();
    return;
  }
  // Without an Interaction no message appears, but the focus still moves to the missing field.
  if (project_.UI != nullptr) ShowError(*project_.UI, "Not all required fields are filled");
  missing->setFocus();
}

void TLinkForm::NewBtnClick() {
  if (!AddCategoryWithDialog(project_, this)) return;
  FillCategories();
  // Selects the last item of the refilled list.
  catComboBox_->setCurrentIndex(catComboBox_->count() - 1);
}

void TLinkForm::PathBtnClick() {
  const std::optional<std::string> file = choosers_.openFile(this, QtFilter(kLinkFileFilter));
  if (!file) return;
  const bool utf8 = project_.Settings.UTF8ModeFlag;
  // Held in an optional so that a busy object exists only with an Interaction; it lives until the
  // method returns, covering the file reading.
  std::optional<BusyCursor> busy;
  if (project_.UI != nullptr) busy.emplace(*project_.UI);
  // The address is built from the chosen file and the database file's path and shown in display
  // form. It is then read back in stored, encoded form for the record.
  urlEdit_->setText(QString::fromStdString(
      DisplayAddress(MakeLinkURL(project_.DatabaseFile, *file, utf8), utf8)));
  TBaseRecord record;
  // Keeps the selected category, since SetLinkRecord sets the drop-down from the record.
  record.Cat = catComboBox_->currentIndex();
  record.URL = EncodeURL(Stored(urlEdit_->text()));
  if (fromCheck_->isChecked()) {
    ExtractFileInfo(*file, project_.DatabaseFile, record, project_.Settings, project_.UI);
    // SetLinkRecord replaces every field with the extracted record, including the do-not-update
    // state found in its keywords.
    SetLinkRecord(record);
  } else {
    // Without extraction the other fields come from a fresh record, and the box is ticked only
    // after SetLinkRecord, so the record carries the marker.
    SetLinkRecord(record);
    dontUpdateCheckBox_->setChecked(true);
  }
}

bool TLinkForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == keysMemo_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // A plain Enter confirms; Enter with Shift or Ctrl is left to the editor.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
      OkButtonClick();
      // Consumed, so no line break is added even when validation keeps the dialog open.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace qm::ui
