/*
 * Shows the project's list as a Qt table: categories in the category view, link records in the
 * links view. The model reads the project directly on each request. It keeps only the row count
 * and the view mode, both copied from the project at construction and by Rebuild. RefreshRows
 * adjusts the row count after edits without a reset. Rebuild is needed when the view mode itself
 * changes, because RefreshRows does not re-read it.
 */
#include "ui/LinksTableModel.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QPalette>

#include "database/TextForms.h"
#include "driver/Project.h"
#include "ui/LinkTexts.h"

namespace qm::ui {
namespace {

QString FromStored(std::string_view text, bool utf8Mode) {
  return QString::fromStdString(DatabaseTextToUTF8(text, utf8Mode));
}

// Text colours of colour indexes 1 to 7; 0 has the tool tip background and
// 8 and above the default colours.
const QColor kRowColours[] = {QColor(), QColor(0xFF, 0, 0), QColor(0, 0x80, 0), QColor(0x80, 0, 0),
                              QColor(0, 0, 0xFF), QColor(0x80, 0, 0x80), QColor(0x80, 0x80, 0x80),
                              QColor(0, 0x80, 0x80)};

}  // namespace

LinksTableModel::LinksTableModel(Project& project, QObject* parent)
    : QAbstractTableModel(parent), project_(project) {
  catView_ = project_.CatView;
}

void LinksTableModel::Rebuild() {
  beginResetModel();
  // Re-reads the mode inside the reset, so the column count and headers change together with the
  // rows.
  catView_ = project_.CatView;
  rows_ = catView_ ? project_.Cat.Count() : project_.Base.Count();
  endResetModel();
}

void LinksTableModel::RefreshRows() {
  const int rows = catView_ ? project_.Cat.Count() : project_.Base.Count();
  // Going from 10 rows down to 8 reports rows 8 and 9 as removed, and growing reports the new rows
  // at the end. Either way selection and scroll position stay, unlike with a reset.
  if (rows < rows_) {
    beginRemoveRows(QModelIndex(), rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  } else if (rows > rows_) {
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  }
  // Every remaining cell is reported changed, since edits and moves change row contents in place.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

QStringList LinksTableModel::Headers(bool catView) {
  if (catView) return {"ID", "Category name"};
  return {"#", "Category", "Link URL", "Caption", "Description", "Keywords"};
}

QList<int> LinksTableModel::ColumnWidths(bool catView) {
  if (catView) return {30, 0};  // the name takes the rest of the width
  return {40, 90, 150, 150, 200, 800};
}

int LinksTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int LinksTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Headers(catView_).size());
}

QString LinksTableModel::CellText(int row, int column) const {
  const bool utf8 = project_.Settings.UTF8ModeFlag;
  // Counts each cell text built, even though this method is const.
  ++fetches_;
  if (catView_) {
    // Categories are numbered from 0 as stored; links are numbered from 1 in column 0.
    if (column == 0) return QString::number(row);
    return FromStored(project_.Cat.At(row), utf8);
  }
  const TBaseRecord& link = project_.Base.At(row);
  switch (column) {
    case 0:
      return QString::number(row + 1);
    case 1:
      // The name with its number, for example "<name> (3)" for category 3.
      return FromStored(project_.Cat.At(link.Cat), utf8) + " (" + QString::number(link.Cat) + ")";
    case 2:
      return QString::fromStdString(DisplayAddress(link.URL, utf8));
    case 3:
      return FromStored(link.Caption, utf8);
    case 4:
      return FromStored(link.Desc, utf8);
    default:
      return FromStored(KeywordsColumnText(link.Keys), utf8);
  }
}

QVariant LinksTableModel::RowColour(int row, int role) const {
  // The row's colour index is the category number itself in the category view and the link's
  // category in the links view.
  int colour = row;
  if (!catView_) {
    if (!project_.Base.Valid(row)) return {};
    colour = project_.Base.At(row).Cat;
  }
  if (role == Qt::FontRole) {
    // Only the first row of the category view is bold.
    if (!catView_ || row != 0) return {};
    QFont bold = QApplication::font();
    bold.setBold(true);
    return bold;
  }
  if (role == Qt::BackgroundRole && colour == 0) {
    return QApplication::palette().brush(QPalette::ToolTipBase);
  }
  // A link in category 3 gets kRowColours[3]; entry 0 of the table is never read, because index 0
  // is handled as a background.
  if (role == Qt::ForegroundRole && colour >= 1 && colour <= 7) return QBrush(kRowColours[colour]);
  return {};
}

QVariant LinksTableModel::data(const QModelIndex& index, int role) const {
  // Checks against the cached count, not the project's.
  if (!index.isValid() || index.row() >= rows_) return {};
  switch (role) {
    case Qt::DisplayRole:
    // Tool tips repeat the cell text, so clipped cells can be read in full.
    case Qt::ToolTipRole:
      return CellText(index.row(), index.column());
    case Qt::FontRole:
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
      return RowColour(index.row(), role);
    default:
      return {};
  }
}

QVariant LinksTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const QStringList headers = Headers(catView_);
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= headers.size()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  return headers[section];
}

Qt::ItemFlags LinksTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace qm::ui
