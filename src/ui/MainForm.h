// The main window: the open search database as one list in the links or the
// category view, the main menu, the tool bar, the list's context menu and the
// status bar, all showing the actions of one action list. It keeps the
// interface state (view mode, saved/changed mark, enabled commands, status
// texts) and hands its placement to the per-user settings when it closes.
// The commands themselves live in EditCommands and FileCommands.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <memory>
#include <optional>
#include <vector>

#include "driver/AppSettings.h"
#include "driver/CommandFrames.h"
#include "driver/Project.h"
#include "ui/Choosers.h"
#include "ui/MainActions.h"

class QLabel;
class QMenu;
class QTreeView;

namespace qm::ui {

class LinksTableModel;
class ProgressInteraction;
class TAddUpdateSiteForm;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // `project` (with its Interaction) and `placement` must outlive the window;
  // the window reads its placement from `placement` and stores it back there
  // when it closes.
  TMainForm(Project& project, AppSettings& placement, Choosers choosers = DefaultChoosers(),
            QWidget* parent = nullptr);
  ~TMainForm() override;

  // SavedFlag := false and "Changed" in status panel 1 / SavedFlag := true and
  // an empty panel 1.
  void FileChanged();
  void FileSaved();
  // Enables the project commands (one way only), shows the list and puts the
  // "Ins" hint in status panel 2.
  void Unlock();
  // "UTF-8 Mode" or "ANSI Mode" in status panel 2.
  void UTF8ModeStatus();
  // Checks the action of the view mode in CatView and rebuilds the list.
  void SetViewStatus();
  void RedrawViewAsCat();
  void RedrawViewAsBase();
  void RedrawViewAsBaseQuick();
  // Redraws the list in the current view mode: the category list is always
  // rebuilt; the links list is rebuilt when `full`, else refreshed in place.
  void RefreshView(bool full);
  // The caption: the program title, " - " and DatabaseFile, and
  // " (read-only)" after it when ReadOnly().
  void SetDatabaseTitle();
  // True when the open database was found damaged and the user chose not to
  // repair it: nothing may change it or save over it.
  bool ReadOnly() const;
  // Turns the commands that change the database off when ReadOnly(), on
  // otherwise, and sets the title to match.
  void ShowWriteAccess();

  // The hooks through which the command frames and the command line reach
  // the window.
  WindowHooks Hooks();

  // The selected rows in ascending order, and the first of them (-1: none).
  std::vector<int> SelectedRows() const;
  int SelectedRow() const;
  // True while a scan or an update runs under the progress window.
  bool ScanRunning() const { return progressForm_ != nullptr; }

  Project& project() { return project_; }
  const MainActions& Actions() const { return actions_; }
  QTreeView* LinksView() const { return linksView_; }
  LinksTableModel* Model() const { return model_; }
  QMenu* ViewPopupMenu() const { return viewPopupMenu_; }
  const Choosers& choosers() const { return choosers_; }
  Choosers& choosers() { return choosers_; }
  TAddUpdateSiteForm* ProgressForm() const { return progressForm_.get(); }
  // The text of status panel 0 to 3.
  QString StatusText(int panel) const;

  // Applies `placement` (a placement off every screen is brought back onto
  // the primary one) / stores the window's placement into it: the restored
  // bounds and Maximize of a maximized window, else the current bounds.
  void ApplyPlacement();
  void StorePlacement();

 protected:
  // Asks "Search engine file is not saved. Save?" (Yes, No, Cancel) when the
  // database is changed; Cancel, or a save that failed, keeps the window
  // open. A running scan keeps it open too. Then the placement is stored.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  void BuildView();
  void ConnectActions();
  void Run(void (*command)(TMainForm&));
  void FocusCurrentRow(int current);
  void SetStatus(int panel, const QString& text);
  void ShowProgress();
  void CloseProgress();
  void LinksViewSelectItem();
  void LinksViewColumnClick(int column);

  Project& project_;
  AppSettings& placement_;
  Choosers choosers_;
  MainActions actions_;
  QWidget* workspace_;
  QTreeView* linksView_;
  LinksTableModel* model_;
  QMenu* viewPopupMenu_;
  QLabel* statusPanels_[4];
  std::unique_ptr<TAddUpdateSiteForm> progressForm_;
  std::unique_ptr<ProgressInteraction> progressInteraction_;
  std::optional<ScopedInteraction> progressScope_;
};

// Where a window placed at `wanted` is shown: unchanged when it overlaps one
// of `screens` (available areas) by at least a corner of 40 x 40 pixels,
// else moved (and shrunk when too big) into the first screen.
QRect PlacementOnScreen(const QRect& wanted, const QList<QRect>& screens);

}  // namespace qm::ui
