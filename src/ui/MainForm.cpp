/*
 * Builds and drives the main window: a shaded workspace holding a tree view over LinksTableModel,
 * plus menus, a tool bar, a context menu and four status panels, all built from the one
 * MainActions set. Every action is routed through Run, which drops commands while the progress
 * window exists. The commands reach back into the window through Hooks to unlock it, redraw it,
 * show or close progress, and mark the saved state. The current row flows from the view into
 * Project on each selection change, and back into the view through FocusCurrentRow on each redraw.
 * Placement is read from the settings when the window is built and written back only when a close
 * is accepted.
 */
#include "ui/MainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "driver/Project.h"
#include "platform/Interaction.h"
#include "ui/AddUpdateSiteForm.h"
#include "ui/EditCommands.h"
#include "ui/FileCommands.h"
#include "ui/LinksTableModel.h"
#include "ui/DialogCommands.h"

namespace qm::ui {
namespace {

// Minimum widths of status panels 0 to 3; panel 3 also stretches to take the spare width.
constexpr int kPanelWidths[4] = {100, 80, 90, 50};
// The pixels, in both directions, that a window must share with some screen to be left where it
// was.
constexpr int kMinimumVisible = 40;

// A menu item that shows `action` under another caption: it runs the action
// and follows its enabled state. The shortcut is only shown (the action
// itself holds it).
QAction* MenuAlias(QAction* action, const QString& caption, QObject* owner) {
  QString text = caption;
  // A tab separates the caption from the shown shortcut. The alias gets no shortcut of its own, so
  // the key stays registered only on the original action.
  if (!action->shortcut().isEmpty()) text += '\t' + action->shortcut().toString(QKeySequence::NativeText);
  auto* alias = new QAction(action->icon(), text, owner);
  alias->setToolTip(action->toolTip());
  alias->setEnabled(action->isEnabled());
  // Triggering the alias triggers the original, so the command bound to the original runs once,
  // through Run.
  QObject::connect(alias, &QAction::triggered, action, &QAction::trigger);
  // The enabled state is copied one way, from the original to the alias, on every change of the
  // original.
  QObject::connect(action, &QAction::changed, alias, [alias, action] { alias->setEnabled(action->isEnabled()); });
  return alias;
}

}  // namespace

QRect PlacementOnScreen(const QRect& wanted, const QList<QRect>& screens) {
  // With no screens to check against, the wanted rectangle is kept as is.
  if (screens.isEmpty()) return wanted;
  for (const QRect& screen : screens) {
    const QRect shared = screen.intersected(wanted);
    if (shared.width() >= kMinimumVisible && shared.height() >= kMinimumVisible) return wanted;
  }
  // Example: a 3000 x 2000 window with no overlap, and a first screen of 1920 x 1080 at 0,0, gives
  // 10,10 at 1900 x 1060; an 800 x 600 window would keep its size there.
  const QRect& first = screens.front();
  QRect placed(first.topLeft() + QPoint(10, 10), wanted.size());
  placed.setWidth(std::min(placed.width(), first.width() - 20));
  placed.setHeight(std::min(placed.height(), first.height() - 20));
  return placed;
}

TMainForm::TMainForm(Project& project, AppSettings& placement, Choosers choosers, QWidget* parent)
    : QMainWindow(parent),
      project_(project),
      placement_(placement),
      choosers_(std::move(choosers)),
      actions_(CreateMainActions(this)) {
  setObjectName("MainForm");
  // Cleared so that the title set below is shown without an application display name.
  QApplication::setApplicationDisplayName(QString());
  setWindowTitle(kProgramTitle);
  for (QAction* action : actions_.All()) addAction(action);  // shortcuts work everywhere
  // BuildView must come before the menus, the tool bar and ConnectActions, which all use the view
  // or its model. UTF8ModeStatus runs after BuildStatusBar because it writes panel 2.
  BuildView();
  BuildMenus();
  BuildToolBar();
  BuildStatusBar();
  ConnectActions();
  UTF8ModeStatus();
  ApplyPlacement();
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildView() {
  workspace_ = new QWidget(this);
  workspace_->setObjectName("Workspace");
  workspace_->setAutoFillBackground(true);
  QPalette shade = workspace_->palette();
  // The workspace takes the palette's Mid colour as its window colour, so the area stays shaded
  // while the list is hidden.
  shade.setColor(QPalette::Window, shade.color(QPalette::Mid));
  workspace_->setPalette(shade);

  model_ = new LinksTableModel(project_, this);
  linksView_ = new QTreeView(workspace_);
  linksView_->setObjectName("LinksView");
  linksView_->setModel(model_);
  linksView_->setRootIsDecorated(false);
  // Uniform row heights let the view lay out rows without measuring each one, so it asks the model
  // only for the rows on screen.
  linksView_->setUniformRowHeights(true);
  linksView_->setItemsExpandable(false);
  linksView_->setAllColumnsShowFocus(true);
  linksView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  linksView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Cells are never edited in place; every change goes through the edit commands.
  linksView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  linksView_->setTextElideMode(Qt::ElideRight);
  linksView_->header()->setSectionsClickable(true);
  linksView_->header()->setSectionsMovable(false);
  linksView_->header()->setStretchLastSection(true);
  // A custom policy makes a right click emit customContextMenuRequested, which is answered below
  // with viewPopupMenu_.
  linksView_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Hidden until Unlock or a redraw shows it, so no empty list appears before a database is open.
  linksView_->setVisible(false);

  auto* layout = new QVBoxLayout(workspace_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(linksView_);
  setCentralWidget(workspace_);

  // Each selection change copies the first selected row into the project's current row.
  connect(linksView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TMainForm::LinksViewSelectItem);
  connect(linksView_->header(), &QHeaderView::sectionClicked, this, &TMainForm::LinksViewColumnClick);
  // A double click triggers the EditModify action rather than calling the command directly, so it
  // still passes through Run and its scan check.
  connect(linksView_, &QTreeView::doubleClicked, this, [this] { actions_.EditModify->trigger(); });
  connect(linksView_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { viewPopupMenu_->popup(linksView_->viewport()->mapToGlobal(at)); });
}

void TMainForm::BuildMenus() {
  const MainActions& a = actions_;
  QMenu* file = menuBar()->addMenu("&File");
  file->addActions({a.FileNew, a.FileOpen});
  file->addSeparator();
  file->addActions({a.FileSave, a.FileSaveAs});
  file->addSeparator();
  // Aliases show some actions under longer menu captions, while the tool bar keeps the original
  // actions.
  file->addAction(MenuAlias(a.FileImport, "&Import Links from Another Database...", this));
  file->addAction(a.FileBuildIn);
  file->addSeparator();
  file->addAction(MenuAlias(a.FilePreview, "&Show Search Engine", this));
  file->addSeparator();
  file->addAction(a.FileExit);

  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->addActions({a.EditAdd, a.AddSite});
  edit->addSeparator();
  edit->addAction(a.EditModify);
  edit->addSeparator();
  edit->addActions({a.EditDelete, a.EditClear});
  edit->addSeparator();
  edit->addAction(MenuAlias(a.UpdateBase, "&Update Search Database", this));

  QMenu* sort = menuBar()->addMenu("&Sort");
  sort->addActions({a.MoveToBegin, a.MoveUp, a.MoveDown, a.MoveToEnd});
  sort->addSeparator();
  sort->addActions({a.SortByCat, a.SortByURL, a.SortByCaption, a.SortByDescription, a.SortByKeys});

  QMenu* options = menuBar()->addMenu("&Options");
  options->addActions({a.PrjSetAction, a.DefSetAction});

  QMenu* view = menuBar()->addMenu("&View");
  view->addActions({a.ViewCat, a.ViewLinks});

  QMenu* help = menuBar()->addMenu("&?");
  help->addAction(a.HelpIndex);
  help->addAction(MenuAlias(a.HelpCheckForUpdates, "&Download Updates and Extras", this));
  help->addAction(MenuAlias(a.HelpKesmoor, "&Web Site", this));
  help->addSeparator();
  help->addAction(a.HelpAbout);

  // Created here, after BuildView has connected the lambda that uses it; that lambda only reads it
  // on a right click, after construction has finished.
  viewPopupMenu_ = new QMenu(this);
  viewPopupMenu_->setObjectName("ViewPopupMenu");
  viewPopupMenu_->addActions({a.EditModify, a.EditDelete});
  viewPopupMenu_->addSeparator();
  viewPopupMenu_->addActions({a.MoveToBegin, a.MoveUp, a.MoveDown, a.MoveToEnd});
  viewPopupMenu_->addSeparator();
  viewPopupMenu_->addActions({a.ViewCat, a.ViewLinks});
}

void TMainForm::BuildToolBar() {
  const MainActions& a = actions_;
  QToolBar* bar = addToolBar("ToolBar");
  bar->setObjectName("ToolBar");
  bar->setMovable(false);
  bar->setIconSize(QSize(16, 16));
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  const std::vector<std::vector<QAction*>> groups = {
      {a.FileNew, a.FileOpen, a.FileSave, a.FilePreview},
      {a.EditAdd, a.AddSite},
      {a.EditModify, a.UpdateBase},
      {a.EditDelete, a.EditClear},
      {a.MoveToBegin, a.MoveToEnd},
      {a.MoveUp, a.MoveDown},
      {a.ViewCat, a.ViewLinks},
      {a.PrjSetAction},
      {a.HelpIndex}};
  for (size_t g = 0; g < groups.size(); ++g) {
    // A separator goes before each group except the first.
    if (g > 0) bar->addSeparator();
    for (QAction* action : groups[g]) bar->addAction(action);
  }
}

void TMainForm::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(true);
  for (int i = 0; i < 4; ++i) {
    statusPanels_[i] = new QLabel(this);
    statusPanels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
    statusPanels_[i]->setMinimumWidth(kPanelWidths[i]);
    statusPanels_[i]->setFrameShape(QFrame::NoFrame);
    // Only panel 3 gets stretch 1, so it takes the status bar's spare width.
    bar->addWidget(statusPanels_[i], i == 3 ? 1 : 0);
  }
  // Panel 3 keeps this hint; panels 0 to 2 carry the view name, the changed mark and the mode or
  // the Ins hint.
  SetStatus(3, "For help press F1");
}

void TMainForm::Run(void (*command)(TMainForm&)) {
  // The progress window is modal; this also keeps a command that reaches the
  // window some other way from changing the model under a running scan.
  if (ScanRunning()) return;
  command(*this);
}

void TMainForm::ConnectActions() {
  const MainActions& a = actions_;
  // `command` is a plain function pointer, so the captureless lambdas below, such as the sort
  // ones, convert to it. Each trigger goes through Run.
  const auto bind = [this](QAction* action, void (*command)(TMainForm&)) {
    connect(action, &QAction::triggered, this, [this, command] { Run(command); });
  };
  bind(a.FileNew, FileNewExecute);
  bind(a.FileOpen, FileOpenExecute);
  bind(a.FileSave, FileSaveExecute);
  bind(a.FileSaveAs, FileSaveAsExecute);
  bind(a.FileImport, FileImportExecute);
  bind(a.FileBuildIn, FileBuildInExecute);
  bind(a.FilePreview, FilePreviewExecute);
  bind(a.FileExit, FileExitExecute);
  bind(a.EditAdd, EditAddExecute);
  bind(a.AddSite, AddSiteExecute);
  bind(a.EditModify, EditModifyExecute);
  bind(a.EditDelete, EditDeleteExecute);
  bind(a.EditClear, EditClearExecute);
  bind(a.UpdateBase, UpdateBaseExecute);
  bind(a.MoveToBegin, MoveToBeginExecute);
  bind(a.MoveToEnd, MoveToEndExecute);
  bind(a.MoveUp, MoveUpExecute);
  bind(a.MoveDown, MoveDownExecute);
  bind(a.SortByCat, [](TMainForm& f) { SortExecute(f, SortKey::Cat); });
  bind(a.SortByURL, [](TMainForm& f) { SortExecute(f, SortKey::URL); });
  bind(a.SortByCaption, [](TMainForm& f) { SortExecute(f, SortKey::Caption); });
  bind(a.SortByDescription, [](TMainForm& f) { SortExecute(f, SortKey::Description); });
  bind(a.SortByKeys, [](TMainForm& f) { SortExecute(f, SortKey::Keys); });
  bind(a.ViewCat, [](TMainForm& f) {
    // Setting CatView and then calling SetViewStatus both checks the matching view action and
    // rebuilds the list for that mode.
    f.project().CatView = true;
    f.SetViewStatus();
  });
  bind(a.ViewLinks, [](TMainForm& f) {
    f.project().CatView = false;
    f.SetViewStatus();
  });
  bind(a.PrjSetAction, RunProjectSettings);
  bind(a.DefSetAction, RunDefaultSettings);
  bind(a.HelpIndex, ShowUsersManual);
  bind(a.HelpCheckForUpdates, ShowUpdatesPage);
  bind(a.HelpKesmoor, ShowMakerWebSite);
  bind(a.HelpAbout, ShowAbout);
}

// `panel` must be 0 to 3; StatusText, by contrast, returns an empty string outside that range.
void TMainForm::SetStatus(int panel, const QString& text) { statusPanels_[panel]->setText(text); }

QString TMainForm::StatusText(int panel) const {
  return panel >= 0 && panel < 4 ? statusPanels_[panel]->text() : QString();
}

// Each call passes freshly built hooks, so the shared code can update panel 1 through
// savedStateChanged.
void TMainForm::FileChanged() { qm::FileChanged(project_, Hooks()); }

void TMainForm::FileSaved() { qm::FileSaved(project_, Hooks()); }

void TMainForm::Unlock() {
  for (QAction* action : actions_.ProjectActions()) action->setEnabled(true);
  linksView_->setVisible(true);
  SetStatus(2, "Press \"Ins\" to add new link or category");
}

void TMainForm::UTF8ModeStatus() {
  SetStatus(2, project_.Settings.UTF8ModeFlag ? "UTF-8 Mode" : "ANSI Mode");
}

void TMainForm::SetViewStatus() {
  // Pending events are processed first, but only when the project has a UI.
  if (project_.UI != nullptr) project_.UI->processEvents();
  (project_.CatView ? actions_.ViewCat : actions_.ViewLinks)->setChecked(true);
  if (project_.CatView) {
    RedrawViewAsCat();
  } else {
    RedrawViewAsBase();
  }
}

void TMainForm::FocusCurrentRow(int current) {
  // Focus moves to the list even when `current` is out of range; an invalid index, such as -1 or
  // one past the last row, leaves the selection untouched.
  linksView_->setFocus();
  const QModelIndex row = model_->index(current, 0);
  if (!row.isValid()) return;
  linksView_->selectionModel()->setCurrentIndex(
      row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  linksView_->scrollTo(row, QAbstractItemView::EnsureVisible);
}

void TMainForm::RedrawViewAsCat() {
  UTF8ModeStatus();
  SetStatus(0, "Categories");
  linksView_->setVisible(true);
  linksView_->clearSelection();
  // The category view allows one selected row; the links view allows many.
  linksView_->setSelectionMode(QAbstractItemView::SingleSelection);
  model_->Rebuild();
  // Rebuild resets the columns, so the widths are set after it. Column 1 gets the viewport width
  // less 35, with a minimum of 60: a 500-pixel viewport gives 465.
  linksView_->header()->resizeSection(0, 30);
  linksView_->header()->resizeSection(1, std::max(60, linksView_->viewport()->width() - 35));
  FocusCurrentRow(project_.Cat.Current());
}

void TMainForm::RedrawViewAsBase() {
  UTF8ModeStatus();
  linksView_->clearSelection();
  SetStatus(0, "Links");
  linksView_->setVisible(true);
  linksView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  model_->Rebuild();
  const QList<int> widths = LinksTableModel::ColumnWidths(false);
  for (int i = 0; i < widths.size(); ++i) linksView_->header()->resizeSection(i, widths[i]);
  FocusCurrentRow(project_.Base.Current());
}

// Keeps the columns and their widths. Only the row count and the visible cells are refetched, then
// the viewport is repainted.
void TMainForm::RedrawViewAsBaseQuick() {
  linksView_->clearSelection();
  model_->RefreshRows();
  FocusCurrentRow(project_.Base.Current());
  linksView_->viewport()->update();
}

void TMainForm::RefreshView(bool full) {
  if (project_.CatView) {
    RedrawViewAsCat();
  } else if (full) {
    RedrawViewAsBase();
  } else {
    RedrawViewAsBaseQuick();
  }
}

void TMainForm::SetDatabaseTitle() {
  QString title = QString(kProgramTitle) + " - " + QString::fromStdString(project_.DatabaseFile);
  if (ReadOnly()) title += " (read-only)";
  setWindowTitle(title);
}

bool TMainForm::ReadOnly() const { return project_.Damage.damaged && !project_.RepairAllowed; }

void TMainForm::ShowWriteAccess() {
  const bool writable = !ReadOnly();
  for (QAction* action : actions_.ChangeActions()) action->setEnabled(writable);
  SetDatabaseTitle();
}

void TMainForm::ShowProgress() {
  // Order matters. The form comes first, then the interaction that refers to the project's UI
  // (which must be set) and to the form, then the scope over the project. From here until
  // CloseProgress, ScanRunning is true.
  progressForm_ = std::make_unique<TAddUpdateSiteForm>(project_, this);
  progressInteraction_ = std::make_unique<ProgressInteraction>(*project_.UI, *progressForm_);
  progressScope_.emplace(project_, *progressInteraction_);
  progressForm_->show();
}

void TMainForm::CloseProgress() {
  // Torn down in reverse order: the scope, then the interaction that refers to the form, and the
  // form last. Resetting progressForm_ ends ScanRunning.
  progressScope_.reset();
  progressInteraction_.reset();
  if (progressForm_) progressForm_->close();
  progressForm_.reset();
}

WindowHooks TMainForm::Hooks() {
  // Every lambda captures `this`, so the hooks must not outlive the window.
  WindowHooks hooks;
  hooks.databaseOpened = [this] {
    // Unlock enables the commands and shows the list before the full redraw; the damage notice
    // comes only after the list is drawn.
    Unlock();
    RefreshView(true);
    AnnounceDamage(*this);
  };
  hooks.showProgress = [this] { ShowProgress(); };
  hooks.closeProgress = [this] { CloseProgress(); };
  hooks.refreshView = [this](bool full) { RefreshView(full); };
  // Panel 1 reads "Changed" while unsaved and is empty once saved.
  hooks.savedStateChanged = [this] { SetStatus(1, project_.SavedFlag ? QString() : "Changed"); };
  hooks.addSite = [this] { AddSiteExecute(*this); };
  return hooks;
}

std::vector<int> TMainForm::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : linksView_->selectionModel()->selectedRows()) {
    // Rows at or past rowCount are dropped, so a selection left over from a longer list never
    // yields a stale row.
    if (index.row() < model_->rowCount()) rows.push_back(index.row());
  }
  // selectedRows gives no ascending order, so the rows are sorted and front() becomes the lowest
  // selected row.
  std::sort(rows.begin(), rows.end());
  return rows;
}

int TMainForm::SelectedRow() const {
  const std::vector<int> rows = SelectedRows();
  return rows.empty() ? -1 : rows.front();
}

void TMainForm::LinksViewSelectItem() {
  const int row = SelectedRow();
  // With nothing selected, the project's current row keeps its value.
  if (row < 0) return;
  if (project_.CatView) {
    project_.Cat.SetCurrent(row);
  } else {
    project_.Base.SetCurrent(row);
  }
}

void TMainForm::LinksViewColumnClick(int column) {
  // Sorting is ignored in the category view, during a scan and on a read-only database. The scan
  // check is made here because this path does not go through Run.
  if (project_.CatView || ScanRunning() || ReadOnly()) return;
  static constexpr SortKey kKeys[] = {SortKey::Cat, SortKey::URL, SortKey::Caption,
                                      SortKey::Description, SortKey::Keys};
  // Column 0 has no sort key; columns 1 to 5 map to kKeys[column - 1], so a click on column 2
  // sorts by URL.
  if (column >= 1 && column <= 5) SortExecute(*this, kKeys[column - 1]);
}

void TMainForm::ApplyPlacement() {
  QList<QRect> screens;
  // Available geometry excludes areas such as task bars, so a window is only judged visible on
  // usable space.
  for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
  setGeometry(PlacementOnScreen(QRect(placement_.X0, placement_.Y0, placement_.DX, placement_.DY), screens));
  // Maximize is applied after the geometry is set, so the normal bounds are kept for when the
  // window is restored.
  if (placement_.Maximize) setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::StorePlacement() {
  placement_.Maximize = isMaximized();
  // normalGeometry gives a maximized window's restored bounds, so the stored size is not the whole
  // screen's.
  const QRect bounds = isMaximized() ? normalGeometry() : geometry();
  placement_.X0 = bounds.x();
  placement_.Y0 = bounds.y();
  placement_.DX = bounds.width();
  placement_.DY = bounds.height();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (ScanRunning()) {
    // During a scan, closing only asks the scan to stop; the window stays open and can be closed
    // once the scan ends.
    project_.StopRequested = true;
    event->ignore();
    return;
  }
  if (!MaySetAsideChanges(*this)) {
    event->ignore();
    return;
  }
  // Placement is stored only when the close goes ahead.
  StorePlacement();
  event->accept();
}

}  // namespace qm::ui
