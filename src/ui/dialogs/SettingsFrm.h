// The settings dialog: the three indexing settings files as plain text, one
// page each ("Indexing", "HTML tags ratings", "Stop words"). It only holds
// the texts; SettingsCommands loads and saves them.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace qm {

class TSettingsForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSettingsForm(QWidget* parent = nullptr);

  // The editors in the order of the files: set.xml, tags.xml, words.xml.
  QPlainTextEdit* Memo(int index) const;

  QTabWidget* PageControl;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QPlainTextEdit* IndexingMemo;
  QPlainTextEdit* TagsMemo;
  QPlainTextEdit* StopwordsMemo;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the pages and the buttons for the current client size.
  void FormResize();
};

}  // namespace qm
