/*
 * Implements the new search engine dialog and the creation step it ends with. The constructor
 * places the widgets at fixed positions, connects their signals, and calls FormCreate, which fills
 * the fields from the project, lists the templates and shows the first template's preview.
 * FormResize stretches the right-hand buttons, the bevel, the combo box, the browser and the
 * status bar on every resize. Choosing a template loads its preview page, and browser signals feed
 * the status bar. OK hides the dialog, runs CreateSearchEngine with the three field values and
 * accepts.
 */
#include "ui/dialogs/NewFrm.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "driver/DatabaseCommands.h"
#include "driver/Project.h"
#include "driver/Templates.h"
#include "platform/Paths.h"

namespace qm {
namespace {

constexpr int kMargin = 8;
// kEditLeft leaves room for the 32-pixel icon placed at x = 12.
constexpr int kEditLeft = 56;  // right of the icon
constexpr int kEditWidth = 361;
constexpr int kLabelGap = 2;
constexpr int kRowGap = 8;

QPushButton* NewButton(const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->resize(button->sizeHint().expandedTo(QSize(75, 25)));
  return button;
}

// Places a label and the field under it; returns the bottom of the field.
int PlaceRow(QLabel* label, QWidget* field, int top) {
  // For example, a 16-pixel label at top 8 puts the field at 8 + 16 + 2 = 26, and the function
  // returns 26 plus the field's height.
  label->adjustSize();
  label->move(kEditLeft, top);
  const int fieldTop = top + label->height() + kLabelGap;
  field->setGeometry(kEditLeft, fieldTop, kEditWidth, field->sizeHint().height());
  return fieldTop + field->height();
}

}  // namespace

void CreateSearchEngine(Project& project, const std::string& root, const std::string& templateName,
                        const std::string& databaseName) {
  // A root typed without its trailing separator still names the folder the
  // template is copied into, and the database is opened there.
  const std::string folder = WithTrailingSeparator(root);
  // The template is copied first, so the database is then opened from the folder that was just
  // filled.
  CreateProject(project, folder, templateName);
  OpenDatabase(project, folder + databaseName);
}

TNewForm::TNewForm(Project& project, QWidget* parent)
    : QDialog(parent), project_(project), preview_(project) {
  ChooseFolder = [this](const QString& title, std::string& path) {
    // This can be replaced after construction; PathBtnClick checks that it is non-empty before
    // calling it.
    return BrowseForFolder(this, title, path, false);
  };
  setSizeGripEnabled(true);
  setMinimumSize(560, 240);
  resize(698, 445);

  Icon = new QLabel(this);
  Icon->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(32, 32));
  Icon->setGeometry(kMargin + 4, 18, 32, 32);

  PathLabel = new QLabel(QStringLiteral("Select your website/CD/DVD project root directory:"), this);
  PathEdit = new QLineEdit(this);
  SelBtn = new QToolButton(this);
  SelBtn->setText(QStringLiteral("..."));
  SelBtn->setToolTip(QStringLiteral("Choose the root directory"));
  Label1 = new QLabel(QStringLiteral("Search database file:"), this);
  DBNameEdit = new QLineEdit(this);
  PathLabel->setBuddy(PathEdit);
  Label1->setBuddy(DBNameEdit);

  int bottom = PlaceRow(PathLabel, PathEdit, kMargin);
  // The "..." button is a square as tall as the path field, 4 pixels to its right.
  SelBtn->setGeometry(PathEdit->x() + PathEdit->width() + 4, PathEdit->y(), PathEdit->height(),
                      PathEdit->height());
  bottom = PlaceRow(Label1, DBNameEdit, bottom + kRowGap);

  OkButton = NewButton(QStringLiteral("OK"), this);
  OkButton->setDefault(true);
  CancelButton = NewButton(QStringLiteral("&Cancel"), this);
  // Only the y positions are set here; FormResize sets x to align both buttons 8 pixels from the
  // right edge.
  OkButton->move(0, kMargin + PathLabel->height());
  CancelButton->move(0, OkButton->y() + OkButton->height() + 6);

  Bevel1 = new QFrame(this);
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(0, bottom + kRowGap, width() - 1, 2);

  TemplateLabel = new QLabel(QStringLiteral("Search engine template:"), this);
  TemplateComboBox = new QComboBox(this);
  TemplateComboBox->setEditable(false);
  TemplateLabel->setBuddy(TemplateComboBox);
  const int comboTop = Bevel1->y() + Bevel1->height() + kRowGap;
  TemplateLabel->adjustSize();
  TemplateComboBox->setGeometry(kEditLeft + TemplateLabel->width() + kMargin, comboTop,
                                kEditWidth, TemplateComboBox->sizeHint().height());
  // The label is centred vertically on the combo box, which sits to the label's right.
  TemplateLabel->move(kEditLeft, comboTop + (TemplateComboBox->height() - TemplateLabel->height()) / 2);

  WebBrowser = new QWebEngineView(this);
  // Only the position is set; FormResize gives the browser its size.
  WebBrowser->move(0, comboTop + TemplateComboBox->height() + kRowGap);
  StatusBar = new QStatusBar(this);
  StatusBar->setSizeGripEnabled(false);

  connect(OkButton, &QPushButton::clicked, this, &TNewForm::OkButtonClick);
  connect(PathEdit, &QLineEdit::textChanged, this, &TNewForm::UpdateOkButton);
  connect(DBNameEdit, &QLineEdit::textChanged, this, &TNewForm::UpdateOkButton);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(SelBtn, &QToolButton::clicked, this, &TNewForm::PathBtnClick);
  connect(TemplateComboBox, &QComboBox::currentIndexChanged, this,
          &TNewForm::TemplateComboBoxChange);
  connect(WebBrowser, &QWebEngineView::loadFinished, this, &TNewForm::WebBrowserDocumentComplete);
  connect(WebBrowser->page(), &QWebEnginePage::linkHovered, this,
          &TNewForm::WebBrowserStatusTextChange);
  connect(WebBrowser, &QWebEngineView::loadStarted, this,
          [this] { WebBrowserStatusTextChange(QStringLiteral("Opening page...")); });

  FormCreate();
}

void TNewForm::FormCreate() {
  // The layout is applied before the fields are filled, so every widget already has its final
  // size.
  FormResize();
  setWindowTitle(QStringLiteral("New search engine"));
  // The edits are connected already, so these setText calls run UpdateOkButton while the list is
  // still empty; that is why it is called again after the fill.
  DBNameEdit->setText(QString::fromStdString(project_.DatabaseName));
  PathEdit->setText(PathToQString(project_.DefaultRootFolder));
  PathEdit->setFocus();
  // Filled before the signal is connected would be quieter, but the first
  // template's page must be shown anyway: select it explicitly below.
  const QSignalBlocker block(TemplateComboBox);
  for (const std::string& name : ListTemplates(*project_.FileSystem, project_.TemplatesFolder)) {
    TemplateComboBox->addItem(PathToQString(name));
  }
  // With no template the OK button stays disabled and the browser shows the message instead of a
  // preview.
  if (TemplateComboBox->count() == 0) {
    ShowNoTemplate();
    return;
  }
  TemplateComboBox->setCurrentIndex(0);
  UpdateOkButton();
  // Called directly because the blocked signal did not fire for index 0.
  TemplateComboBoxChange();
}

void TNewForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

void TNewForm::FormResize() {
  const int w = width();
  const int h = height();
  OkButton->move(w - OkButton->width() - 8, OkButton->y());
  CancelButton->move(w - CancelButton->width() - 8, CancelButton->y());
  Bevel1->resize(w - 1, Bevel1->height());
  TemplateComboBox->resize(w - TemplateComboBox->x() - 1, TemplateComboBox->height());
  const int statusHeight = StatusBar->sizeHint().height();
  StatusBar->setGeometry(0, h - statusHeight, w, statusHeight);
  // The browser fills the space down to the status bar. For example, h = 445, a 22-pixel status
  // bar and y = 150 give a height of 272.
  WebBrowser->resize(w, h - WebBrowser->y() - statusHeight - 1);
}

void TNewForm::UpdateOkButton() {
  OkButton->setEnabled(TemplateComboBox->count() > 0 && !PathEdit->text().isEmpty() &&
                       !DBNameEdit->text().isEmpty());
}

void TNewForm::TemplateComboBoxChange() {
  const int index = TemplateComboBox->currentIndex();
  // The index is -1 when the combo is empty.
  if (index < 0) return;
  WebBrowser->setUrl(preview_.PageAddress(QStringToPath(TemplateComboBox->itemText(index))));
}

void TNewForm::WebBrowserDocumentComplete() {
  StatusBar->showMessage(QStringLiteral("Done"));
  // Focus returns to the list after each page load, so the arrow keys keep stepping through the
  // templates, but only while the list is enabled.
  if (TemplateComboBox->isEnabled()) TemplateComboBox->setFocus();
}

void TNewForm::WebBrowserStatusTextChange(const QString& text) { StatusBar->showMessage(text); }

void TNewForm::ShowNoTemplate() {
  const QString text =
      QString::fromUtf8(kNoTemplateMessage).arg(PathToQString(project_.TemplatesFolder));
  TemplateComboBox->setEnabled(false);
  UpdateOkButton();
  WebBrowser->setHtml(QStringLiteral("<html><body style=\"font-family:sans-serif;margin:2em\">"
                                     "<p>%1.</p></body></html>")
                          .arg(text.toHtmlEscaped()));
  StatusBar->showMessage(text);
}

void TNewForm::PathBtnClick() {
  std::string path = QStringToPath(PathEdit->text());
  if (ChooseFolder && ChooseFolder(QStringLiteral("Root directory"), path)) {
    // A cancelled chooser leaves the field as it was; a chosen folder gets a trailing separator.
    PathEdit->setText(PathToQString(WithTrailingSeparator(path)));
  }
}

void TNewForm::OkButtonClick() {
  const int index = TemplateComboBox->currentIndex();
  // The handler is public and can be called directly, so it checks again the conditions that
  // enable OK.
  if (!OkButton->isEnabled() || index < 0) return;
  // Questions asked while copying stand alone on the screen.
  hide();
  CreateSearchEngine(project_, QStringToPath(PathEdit->text()),
                     QStringToPath(TemplateComboBox->itemText(index)), QStringToPath(DBNameEdit->text()));
  accept();
}

}  // namespace qm
