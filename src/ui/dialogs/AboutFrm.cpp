/*
 * Builds the fixed-size about box in code. A painted banner sits above three labels for the name,
 * the version and the notice, with an OK button in the bottom right corner. The banner is drawn
 * from a diagonal gradient, a magnifier glyph and the product name, and every size in it is
 * derived from the banner height.
 */
#include "ui/dialogs/AboutFrm.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "driver/Project.h"
#include "ui/dialogs/MakerPages.h"

namespace qm {
namespace {

// The client area size in pixels; the text labels start kTextLeft pixels in and sit below the
// kBannerHeight banner.
constexpr int kClientWidth = 301;
constexpr int kClientHeight = 234;
constexpr int kBannerHeight = 62;
constexpr int kTextLeft = 8;
constexpr int kTextWidth = 285;

}  // namespace

// With the 301×62 banner, r = 15 and the centre is (31, 28). The handle runs from (41, 38) to (56,
// 53), the font is 24 pixels high, and the name fills the rectangle from x = 62, which is 239
// pixels wide.
QPixmap ProductBanner(QSize size) {
  QPixmap banner(size);
  QPainter painter(&banner);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient band(0, 0, size.width(), size.height());
  band.setColorAt(0.0, QColor(0x1d, 0x3f, 0x72));
  band.setColorAt(1.0, QColor(0x2f, 0x7d, 0xb8));
  // The pixmap starts with no defined content, so the gradient has to cover the whole rectangle
  // before anything else is drawn.
  painter.fillRect(banner.rect(), band);
  // A magnifier: the product searches.
  const int r = size.height() / 4;
  const QPoint centre(size.height() / 2, size.height() / 2 - 3);
  painter.setPen(QPen(QColor(0xf4, 0xc4, 0x30), 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawEllipse(centre, r, r);
  painter.drawLine(centre + QPoint(r * 7 / 10, r * 7 / 10), centre + QPoint(r * 17 / 10, r * 17 / 10));
  QFont font = painter.font();
  font.setPixelSize(size.height() * 2 / 5);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(size.height(), 0, size.width() - size.height(), size.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Quillmark"));
  return banner;
}

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
  // Fixed-size dialog flags, with no minimize or maximize buttons.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);

  Image1 = new QLabel(this);
  Image1->setGeometry(0, 0, kClientWidth, kBannerHeight);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setPixmap(ProductBanner(QSize(kClientWidth, kBannerHeight)));

  NameLabel = new QLabel(this);
  QFont bold = NameLabel->font();
  bold.setBold(true);
  NameLabel->setFont(bold);
  // The label rows start at y = 76, 98 and 126; the notice gets 48 pixels of height for its
  // wrapped lines.
  NameLabel->setGeometry(kTextLeft, kBannerHeight + 14, kTextWidth, 20);

  VersionLabel = new QLabel(this);
  VersionLabel->setGeometry(kTextLeft, kBannerHeight + 36, kTextWidth, 20);

  CopLabel = new QLabel(this);
  CopLabel->setWordWrap(true);
  CopLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  CopLabel->setGeometry(kTextLeft, kBannerHeight + 64, kTextWidth, 48);

  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setDefault(true);
  OkButton->setAutoDefault(true);
  // The button is at least 75×25. At that size it sits at (218, 201), 8 pixels in from the right
  // and bottom edges.
  const QSize button = OkButton->sizeHint().expandedTo(QSize(75, 25));
  OkButton->setGeometry(kClientWidth - button.width() - 8, kClientHeight - button.height() - 8,
                        button.width(), button.height());
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);

  // The texts are set only after every label exists.
  FormCreate();
}

void TAboutForm::FormCreate() {
  setWindowTitle(QStringLiteral("About the program"));
  NameLabel->setText(QString::fromUtf8(kProgramTitle));
  VersionLabel->setText(QString::fromUtf8(kProgramVersion));
  CopLabel->setText(QString::fromUtf8(kMakerNotice));
}

}  // namespace qm
