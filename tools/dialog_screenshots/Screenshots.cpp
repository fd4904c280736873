// Shows the desktop program's dialogs one after another and saves a picture
// of each, with a plain window frame drawn around it (Xvfb has no window
// manager to draw one).
//
//   quillmark-dialog-screenshots PROGRAM_FOLDER OUTPUT_FOLDER
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>
#include <string>

#include "driver/Project.h"
#include "platform/Env.h"
#include "platform/Folders.h"
#include "platform/Interaction.h"
#include "ui/dialogs/AboutFrm.h"
#include "ui/dialogs/NewFrm.h"
#include "ui/dialogs/SettingsCommands.h"
#include "ui/dialogs/SettingsFrm.h"

namespace {

using namespace qm;

void Wait(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// The window's picture inside a title bar with its caption and a soft shadow.
QImage Framed(QWidget& window) {
  const QPixmap client = window.screen()->grabWindow(window.winId());
  // The frame is drawn in the window's own units, so that at 200% scaling it
  // grows with the window it frames.
  const qreal scale = client.devicePixelRatio();
  const QSizeF size = client.deviceIndependentSize();
  const int title = 30, border = 1, shadow = 14;
  const QSizeF whole(size.width() + 2 * (border + shadow), size.height() + title + border * 2 + 2 * shadow);
  QImage image((whole * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = shadow; i > 0; --i) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 6));
    p.drawRoundedRect(QRectF(shadow - i, shadow - i + 3, whole.width() - 2 * (shadow - i),
                             whole.height() - 2 * (shadow - i)), 8 + i, 8 + i);
  }
  const QRectF frame(shadow, shadow, size.width() + 2 * border, size.height() + title + 2 * border);
  QPainterPath path;
  path.addRoundedRect(frame, 7, 7);
  p.fillPath(path, QColor(0x3a, 0x3f, 0x47));
  p.setClipPath(path);
  p.drawPixmap(QPointF(shadow + border, shadow + border + title), client);
  p.setClipping(false);
  p.setPen(QColor(0xf0, 0xf0, 0xf0));
  QFont font = QApplication::font();
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(frame.left(), frame.top(), frame.width(), title), Qt::AlignCenter, window.windowTitle());
  // The close button.
  p.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 1.6));
  const QPointF x(frame.right() - 20, frame.top() + title / 2.0);
  p.drawLine(x + QPointF(-4, -4), x + QPointF(4, 4));
  p.drawLine(x + QPointF(-4, 4), x + QPointF(4, -4));
  return image;
}

bool Save(QWidget& window, const QString& path) {
  const bool ok = Framed(window).save(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: quillmark-dialog-screenshots PROGRAM_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  SetProgramFolderOverride(argv[1]);
  const QString out = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(out);
  SilentInteraction ui;
  Project project;
  InitProject(project, ui, Env::Default());
  project.DefaultRootFolder = "/home/anna/Documents/lantern-bay/";
  bool ok = true;

  {
    TNewForm form(project);
    form.resize(860, 600);
    form.show();
    for (int i = 0; i < form.TemplateComboBox->count(); ++i) {
      QEventLoop loaded;
      QObject::connect(form.WebBrowser, &QWebEngineView::loadFinished, &loaded, &QEventLoop::quit);
      QTimer::singleShot(30000, &loaded, &QEventLoop::quit);
      form.TemplateComboBox->setCurrentIndex(i);
      if (i == 0) form.TemplateComboBoxChange();  // already selected: load it again to wait for it
      loaded.exec();
      Wait(1500);  // the page's script fills in the results
      form.PathEdit->deselect();
      ok &= Save(form, out + "/new-dialog-" + form.TemplateComboBox->itemText(i).toLower() + ".png");
    }
  }
  {
    TSettingsForm form;
    const SettingsPlan plan = PlanSettings(project, SettingsScope::Defaults);
    form.setWindowTitle(QString::fromStdString(plan.caption));
    LoadSettingsForm(project, plan, form);
    form.show();
    Wait(500);
    ok &= Save(form, out + "/settings-dialog.png");
  }
  {
    TAboutForm about;
    about.show();
    Wait(500);
    ok &= Save(about, out + "/about-box.png");
  }
  FreeProject(project);
  return ok ? 0 : 1;
}
