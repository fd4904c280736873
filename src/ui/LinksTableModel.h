// The main list's model: a virtual table over the project's category list or
// links database. Rows are never copied: every cell is made from TCat/TBase
// when the view asks for it, so a database of any size shows at once and the
// view only ever asks for the rows on screen.
#pragma once

#include <QAbstractTableModel>

namespace qm {
struct Project;
}

namespace qm::ui {

class LinksTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit LinksTableModel(Project& project, QObject* parent = nullptr);

  // The columns and rows follow Project::CatView and the model's counts from
  // now on; the view drops what it knew of the old ones.
  void Rebuild();
  // The row count follows the model again and every visible row is fetched
  // anew; the columns stay.
  void RefreshRows();

  // How many cell texts were made from TCat/TBase since the counter was last
  // reset: the measure of how much of the model the view reads.
  long long RowFetches() const { return fetches_; }
  void ResetRowFetches() { fetches_ = 0; }

  // The column headers and their initial widths for the current view.
  static QStringList Headers(bool catView);
  static QList<int> ColumnWidths(bool catView);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  QString CellText(int row, int column) const;
  QVariant RowColour(int row, int role) const;

  Project& project_;
  bool catView_ = false;  // the view the columns were built for
  int rows_ = 0;          // the row count the view was told
  mutable long long fetches_ = 0;
};

}  // namespace qm::ui
