/*
 * Draws the window's tool and menu icons with QPainter instead of loading image files. Draw paints
 * each icon in units of a 16 x 16 grid. Render scales the painter by size / 16 so that one drawing
 * serves any pixel size. ActionImage bundles renderings at 16, 24 and 32 pixels into one QIcon.
 * The helpers set their own pen and brush, and those that move the coordinate system undo the move
 * before returning, so Draw can combine them in any order.
 */
#include "ui/Images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace qm::ui {
namespace {

const QColor kInk(0x33, 0x3b, 0x47);
const QColor kPaper(0xfb, 0xfb, 0xfb);
const QColor kFolder(0xe8, 0xb4, 0x3c);
const QColor kBlue(0x2f, 0x6f, 0xd0);
const QColor kGreen(0x2e, 0x9a, 0x3e);
const QColor kRed(0xd2, 0x3a, 0x32);

// Round caps and joins keep line ends soft at small sizes; each call replaces the whole pen.
void Pen(QPainter& p, const QColor& color, qreal width = 1.0) {
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Points sit on half units: at 16 pixels a 1-unit line centred on x.5 covers exactly one pixel
// column, so edges stay sharp. The polyline draws the folded corner over the cut-off top right.
void Page(QPainter& p) {
  QPolygonF sheet({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}});
  Pen(p, kInk);
  p.setBrush(kPaper);
  p.drawPolygon(sheet);
  p.drawPolyline(QPolygonF({{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}}));
}

void Folder(QPainter& p) {
  Pen(p, kFolder.darker(150));
  p.setBrush(kFolder);
  // Back of the folder with its tab; the second, lighter polygon is the open front, drawn over it.
  p.drawPolygon(QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {8, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
  p.setBrush(kFolder.lighter(125));
  p.drawPolygon(QPolygonF({{1.5, 13.5}, {3.5, 7.5}, {15.5, 7.5}, {14.5, 13.5}}));
}

void Plus(QPainter& p, QPointF c, qreal r, const QColor& color) {
  Pen(p, color, 2.2);
  p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
  p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
}

void Cross(QPainter& p, QPointF c, qreal r) {
  Pen(p, kRed, 2.4);
  p.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
  p.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
}

// A vertical arrow, pointing up when `up`, from y0 to y1 (the head at y1).
void Arrow(QPainter& p, qreal y0, qreal y1, const QColor& color) {
  // The sign of head follows the direction. For Arrow(p, 14, 2), head is 4, the shaft runs from 14
  // to 4 and the triangle spans y 2 to 7.2. The shaft's round cap therefore ends inside the head,
  // not past its tip.
  const bool up = y1 < y0;
  const qreal head = up ? 4 : -4;
  Pen(p, color, 2.2);
  p.drawLine(QPointF(8, y0), QPointF(8, y1 + head / 2));
  // The head is filled without an outline so its tip stays a point.
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(QPolygonF({{8, y1}, {3, y1 + head * 1.3}, {13, y1 + head * 1.3}}));
}

void Bar(QPainter& p, qreal y) {
  Pen(p, kInk, 2);
  p.drawLine(QPointF(2.5, y), QPointF(13.5, y));
}

void Gear(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kInk.lighter(130));
  // Teeth are drawn around the centre: eight turns of 45 degrees make 360, so after the loop only
  // the translation remains, and the last line removes it.
  p.translate(8, 8);
  for (int i = 0; i < 8; ++i) {
    p.drawRect(QRectF(-1.4, -7.5, 2.8, 3.5));
    p.rotate(45);
  }
  p.drawEllipse(QPointF(0, 0), 5.2, 5.2);
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(0, 0), 2.2, 2.2);
  p.translate(-8, -8);
}

void Tag(QPainter& p, QPointF at, const QColor& color) {
  // save and restore undo the translation, so each Tag in a loop starts from the grid origin.
  p.save();
  p.translate(at);
  Pen(p, color.darker(140));
  p.setBrush(color);
  p.drawPolygon(QPolygonF({{0, 0}, {5, 0}, {8, 2.5}, {5, 5}, {0, 5}}));
  p.restore();
}

// index is the action table's image number; any other value draws nothing and leaves the pixmap
// transparent.
void Draw(QPainter& p, int index) {
  switch (index) {
    case 0:  // new search engine: a sheet with a spark
      Page(p);
      Plus(p, {8.5, 9.5}, 2.8, kGreen);
      break;
    case 1:  // open: a folder
      Folder(p);
      break;
    case 2: {  // save: a disk
      Pen(p, kBlue.darker(150));
      p.setBrush(kBlue);
      p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
      p.setBrush(kPaper);
      p.drawRect(QRectF(4, 1.5, 8, 5));
      p.setBrush(kInk);
      p.drawRect(QRectF(4.5, 9.5, 7, 5));
      break;
    }
    case 3: {  // user's manual: a question mark in a circle
      Pen(p, kBlue.darker(130));
      p.setBrush(kBlue);
      p.drawEllipse(QRectF(1, 1, 14, 14));
      // The pixel size is in grid units, so the painter's scale enlarges the mark with the icon.
      QFont font("DejaVu Sans");
      font.setPixelSize(11);
      font.setBold(true);
      p.setFont(font);
      p.setPen(Qt::white);
      p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, "?");
      break;
    }
    case 4:  // move up
      Arrow(p, 14, 2, kBlue);
      break;
    case 5:  // move down
      Arrow(p, 2, 14, kBlue);
      break;
    case 6:  // move to the beginning
      Bar(p, 2);
      Arrow(p, 14.5, 4.5, kBlue);
      break;
    case 7:  // move to the end
      Bar(p, 14);
      Arrow(p, 1.5, 11.5, kBlue);
      break;
    case 8:  // delete
      Cross(p, {8, 8}, 4.5);
      break;
    case 9:  // delete all: a sheet crossed out
      Page(p);
      Cross(p, {8.5, 9.5}, 3.5);
      break;
    case 10:  // add
      Plus(p, {8, 8}, 5.5, kGreen);
      break;
    case 11: {  // modify: a pencil
      // The pencil is drawn upright and turned 45 degrees around the centre; restore drops the
      // turn for later drawing.
      p.save();
      p.translate(8, 8);
      p.rotate(45);
      Pen(p, kInk);
      p.setBrush(kFolder);
      p.drawRect(QRectF(-2, -7, 4, 10));
      p.setBrush(kPaper);
      p.drawPolygon(QPolygonF({{-2, 3}, {2, 3}, {0, 7}}));
      p.setBrush(kRed);
      p.drawRect(QRectF(-2, -7.5, 4, 2));
      p.restore();
      break;
    }
    case 12:  // a category
      Tag(p, {3, 5.5}, kFolder);
      break;
    case 13: {  // show the search: a globe
      Pen(p, kBlue.darker(140));
      p.setBrush(QColor(0x8c, 0xc4, 0xf0));
      p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(5, 1.5, 6, 13));
      p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
      p.drawLine(QPointF(2.8, 4.8), QPointF(13.2, 4.8));
      p.drawLine(QPointF(2.8, 11.2), QPointF(13.2, 11.2));
      break;
    }
    case 14:  // category list: tags in rows
      for (qreal y : {1.5, 6.0, 10.5}) Tag(p, {1.5, y}, kFolder);
      Pen(p, kInk);
      for (qreal y : {4.0, 8.5, 13.0}) p.drawLine(QPointF(11.5, y), QPointF(14.5, y));
      break;
    case 15:  // links list: bullet rows
      for (qreal y : {3.5, 8.0, 12.5}) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(3, y), 1.6, 1.6);
        Pen(p, kInk, 1.5);
        p.drawLine(QPointF(6.5, y), QPointF(14.5, y));
      }
      break;
    case 16:  // search: a magnifier
      Pen(p, kInk, 2);
      p.setBrush(QColor(0xd6, 0xea, 0xfa));
      p.drawEllipse(QRectF(2, 2, 8, 8));
      Pen(p, kInk, 3);
      p.drawLine(QPointF(10, 10), QPointF(14, 14));
      break;
    case 17:  // add a folder
      Folder(p);
      Plus(p, {11.5, 10.5}, 3, kGreen);
      break;
    case 18: {  // update: two turning arrows
      Pen(p, kGreen, 2);
      p.setBrush(Qt::NoBrush);
      // Angles are in sixteenths of a degree: each arc starts at 30 or 210 degrees and spans 150,
      // leaving two gaps where the heads go.
      p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 150 * 16);
      p.drawArc(QRectF(2.5, 2.5, 11, 11), 210 * 16, 150 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(kGreen);
      p.drawPolygon(QPolygonF({{13.8, 2.2}, {14.6, 7.6}, {9.6, 5.8}}));
      p.drawPolygon(QPolygonF({{2.2, 13.8}, {1.4, 8.4}, {6.4, 10.2}}));
      break;
    }
    case 19:  // project settings: a gear
      Gear(p);
      break;
    default:
      break;
  }
}

QPixmap Render(int index, int size) {
  // Filled transparent before painting, so the parts an icon leaves empty show whatever lies
  // behind it.
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // For size 24 the factor is 1.5, so grid point (8, 8) lands on pixel (12, 12).
  painter.scale(size / 16.0, size / 16.0);
  Draw(painter, index);
  return pixmap;
}

}  // namespace

QIcon ActionImage(int index) {
  // Out of range gives a null icon rather than an empty drawing.
  if (index < 0 || index >= kImageCount) return {};
  QIcon icon;
  // Three renderings let QIcon pick the closest one for a toolbar or menu instead of scaling a
  // single bitmap.
  for (int size : {16, 24, 32}) icon.addPixmap(Render(index, size));
  return icon;
}

}  // namespace qm::ui
