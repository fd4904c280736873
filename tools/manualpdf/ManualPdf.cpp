// Makes the user's manual PDF from its Markdown chapters.
//
//   quillmark-manualpdf MANUAL_FOLDER OUTPUT.pdf
//
// Every "*.md" file of MANUAL_FOLDER is a chapter, in the order of the file
// names; images are found relative to the folder. The PDF has a cover page,
// a table of contents with page numbers, each chapter on a new page, a
// running head and page numbers. Exit status 0, or 1 with a message on
// stderr when a chapter cannot be read or the PDF cannot be written.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kResolution = 300;  // dots per inch of the PDF's painter
// Everything is laid out in units of 1/96 inch, the screen pixels the
// screenshots and the text layout are measured in, and scaled to the
// writer's dots when painted.
constexpr qreal kUnitsPerInch = 96.0;
const char* const kTitle = "Quillmark";
const char* const kSubtitle = "User's Manual";
const char* const kProgramTitle = "Dorvel Quillmark Zuvu 10.2.0";

// A font of `points` size in layout units (fonts on the PDF painter would
// otherwise be sized for its own resolution and then scaled once more).
QFont Font(qreal points, bool bold = false) {
  QFont font("DejaVu Sans");
  font.setPixelSize(qRound(points * kUnitsPerInch / 72.0));
  font.setBold(bold);
  return font;
}

struct Heading {
  QString text;
  int level = 1;
  int position = 0;  // of its block in the body document
  int page = 0;      // 1-based page of the body, filled after layout
};

// All chapters as one Markdown text, each starting on a new page.
bool ReadChapters(const QString& folder, QString* markdown) {
  const QStringList names = QDir(folder).entryList({"*.md"}, QDir::Files, QDir::Name);
  if (names.isEmpty()) return false;
  for (const QString& name : names) {
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return false;
    *markdown += QString::fromUtf8(file.readAll()) + "\n\n";
  }
  return true;
}

// Scales every image down to the text width, keeping its proportions.
void FitImages(QTextDocument& doc, const QString& folder, qreal width) {
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QImage image(QDir(folder).filePath(format.name()));
      if (image.isNull()) continue;
      // A screenshot keeps its pixel size (a 96 dpi screen), at most the text width.
      const qreal w = std::min(width, qreal(image.width()));
      format.setWidth(w);
      format.setHeight(w * image.height() / image.width());
      QTextCursor cursor(&doc);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
}

// Styles the headings, puts a page break before each chapter and lists the
// headings of levels 1 and 2.
QList<Heading> PrepareHeadings(QTextDocument& doc) {
  QList<Heading> headings;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level == 0) continue;
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    // Each chapter starts a page; the first one starts the first page anyway.
    if (level == 1 && block.position() > 0) {
      format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    format.setTopMargin(level == 1 ? 0 : 14);
    format.setBottomMargin(6);
    cursor.setBlockFormat(format);
    cursor.select(QTextCursor::BlockUnderCursor);
    QTextCharFormat chars;
    chars.setForeground(QColor(level == 1 ? 0x1d3f72 : 0x23578f));
    chars.setFontPointSize(level == 1 ? 22 : level == 2 ? 15 : 12);
    chars.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(chars);
    if (level <= 2) headings.push_back({block.text(), level, block.position(), 0});
  }
  return headings;
}

void DrawCover(QPainter& painter, const QRectF& page) {
  const qreal band = page.height() * 0.32;
  QLinearGradient gradient(page.topLeft(), QPointF(page.right(), band));
  gradient.setColorAt(0, QColor(0x1d, 0x3f, 0x72));
  gradient.setColorAt(1, QColor(0x2f, 0x7d, 0xb8));
  painter.fillRect(QRectF(page.left(), page.top(), page.width(), band), gradient);
  // The product's magnifier.
  const qreal r = band * 0.16;
  const QPointF centre(page.left() + band * 0.45, page.top() + band * 0.5);
  painter.setPen(QPen(QColor(0xf4, 0xc4, 0x30), r * 0.28, Qt::SolidLine, Qt::RoundCap));
  painter.drawEllipse(centre, r, r);
  painter.drawLine(centre + QPointF(r * 0.7, r * 0.7), centre + QPointF(r * 1.7, r * 1.7));
  painter.setFont(Font(40, true));
  painter.setPen(Qt::white);
  painter.drawText(QRectF(page.left() + band * 0.8, page.top(), page.width(), band * 0.62),
                   Qt::AlignLeft | Qt::AlignBottom, kTitle);
  painter.setFont(Font(20));
  painter.drawText(QRectF(page.left() + band * 0.8, page.top() + band * 0.62, page.width(), band * 0.3),
                   Qt::AlignLeft | Qt::AlignTop, kSubtitle);
  painter.setPen(QColor(0x33, 0x33, 0x33));
  painter.setFont(Font(12));
  painter.drawText(QRectF(page.left(), page.top() + band * 1.25, page.width(), band),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   QString("%1\n\nA search engine for your website, CD or DVD\n"
                           "that runs in the visitor's browser.")
                       .arg(kProgramTitle));
}

// The contents page: one line a heading, chapters bold, with page numbers
// counted from the first body page as page 1 of the printed numbering.
void DrawContents(QPainter& painter, const QRectF& area, const QList<Heading>& headings,
                  int firstBodyPage) {
  painter.setFont(Font(20, true));
  painter.setPen(QColor(0x1d, 0x3f, 0x72));
  qreal y = area.top();
  painter.drawText(QRectF(area.left(), y, area.width(), 50), Qt::AlignLeft | Qt::AlignTop, "Contents");
  y += 64;
  for (const Heading& h : headings) {
    painter.setFont(Font(h.level == 1 ? 11.5 : 10, h.level == 1));
    painter.setPen(h.level == 1 ? QColor(0x1d, 0x3f, 0x72) : QColor(0x33, 0x33, 0x33));
    if (h.level == 1) y += 8;
    const qreal indent = h.level == 1 ? 0 : 24;
    const QRectF row(area.left() + indent, y, area.width() - indent, 24);
    const QString number = QString::number(h.page + firstBodyPage - 1);
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, h.text);
    painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, number);
    // Dot leader between the title and the number.
    const qreal from = row.left() + painter.fontMetrics().horizontalAdvance(h.text) + 6;
    const qreal to = row.right() - painter.fontMetrics().horizontalAdvance(number) - 6;
    painter.setPen(QPen(QColor(0xaa, 0xaa, 0xaa), 0.8, Qt::DotLine));
    if (to > from) painter.drawLine(QPointF(from, row.center().y() + 4), QPointF(to, row.center().y() + 4));
    y += h.level == 1 ? 26 : 21;
  }
}

void DrawRunningHead(QPainter& painter, const QRectF& page, const QRectF& body, int number) {
  painter.setFont(Font(8));
  painter.setPen(QColor(0x77, 0x77, 0x77));
  painter.drawText(QRectF(body.left(), page.top() + 32, body.width(), 18), Qt::AlignLeft,
                   QString("%1 %2").arg(kTitle, kSubtitle));
  painter.drawLine(QPointF(body.left(), page.top() + 53), QPointF(body.right(), page.top() + 53));
  painter.drawText(QRectF(body.left(), page.bottom() - 48, body.width(), 18), Qt::AlignHCenter,
                   QString::number(number));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: quillmark-manualpdf MANUAL_FOLDER OUTPUT.pdf\n");
    return 2;
  }
  const QString folder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const QString output = QString::fromLocal8Bit(argv[2]);
  QString markdown;
  if (!ReadChapters(folder, &markdown)) {
    std::fprintf(stderr, "quillmark-manualpdf: cannot read the chapters in %s\n", argv[1]);
    return 1;
  }

  QPdfWriter writer(output);
  writer.setResolution(kResolution);
  writer.setTitle(QString("%1 %2").arg(kTitle, kSubtitle));
  writer.setCreator(kProgramTitle);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  const qreal scale = kResolution / kUnitsPerInch;
  const QRectF page(0, 0, 8.2677 * kUnitsPerInch, 11.6929 * kUnitsPerInch);  // A4
  const QRectF body = page.adjusted(85, 80, -85, -75);

  QTextDocument doc;
  // The text is measured for a 96 dpi device, whatever the screen is.
  QImage measure(1, 1, QImage::Format_RGB32);
  measure.setDotsPerMeterX(qRound(kUnitsPerInch / 0.0254));
  measure.setDotsPerMeterY(qRound(kUnitsPerInch / 0.0254));
  doc.documentLayout()->setPaintDevice(&measure);
  QFont font("DejaVu Sans");
  font.setPointSizeF(10);
  doc.setDefaultFont(font);
  doc.setBaseUrl(QUrl::fromLocalFile(folder + "/"));
  doc.setDefaultStyleSheet("code { font-family: 'DejaVu Sans Mono'; }");
  doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  doc.setDocumentMargin(0);
  doc.setPageSize(body.size());
  FitImages(doc, folder, body.width());
  QList<Heading> headings = PrepareHeadings(doc);
  doc.setPageSize(body.size());  // lays the document out in pages again
  const qreal pageHeight = body.height();
  doc.pageCount();  // lays the whole document out before positions are read
  for (Heading& h : headings) {
    const QTextBlock block = doc.findBlock(h.position);
    // The page of the bottom of the heading's first line: a line that would
    // cross the end of a page is moved to the next one.
    const QTextLayout* layout = block.layout();
    qreal y = layout->position().y();
    if (layout->lineCount() > 0) y += layout->lineAt(0).y() + layout->lineAt(0).height() - 1;
    h.page = static_cast<int>(y / pageHeight) + 1;
  }

  QPainter painter;
  if (!painter.begin(&writer)) {
    std::fprintf(stderr, "quillmark-manualpdf: cannot write %s\n", argv[2]);
    return 1;
  }
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawCover(painter, page);
  writer.newPage();
  const int firstBodyPage = 3;  // cover, contents, then the chapters
  DrawContents(painter, body, headings, firstBodyPage);
  DrawRunningHead(painter, page, body, 2);
  const int bodyPages = doc.pageCount();
  for (int i = 0; i < bodyPages; ++i) {
    writer.newPage();
    painter.save();
    painter.translate(body.left(), body.top() - i * pageHeight);
    const QRectF clip(0, i * pageHeight, body.width(), pageHeight);
    doc.drawContents(&painter, clip);
    painter.restore();
    DrawRunningHead(painter, page, body, firstBodyPage + i);
  }
  return painter.end() ? 0 : 1;
}
