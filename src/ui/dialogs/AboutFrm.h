// The about box: the product banner, the program's name and version and the
// maker's notice. Enter, Esc and OK close it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace qm {

inline constexpr const char* kMakerNotice =
    "Copyright \u00a9 2026 Dorvel. Quillmark builds search engines that run in the "
    "visitor's browser, with no server.";

class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* NameLabel;
  QLabel* VersionLabel;
  QLabel* CopLabel;
  QPushButton* OkButton;

 private:
  void FormCreate();
};

// The product banner: a `size` picture with the program's name on a band of
// the product's colours, drawn with `scale` device pixels per unit so that it
// stays sharp on a scaled screen.
QPixmap ProductBanner(QSize size, qreal scale = 1);

}  // namespace qm
