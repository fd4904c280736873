// The main window's action list: every command with its caption, shortcut,
// hint (status tip and tool tip) and image, so that the menu items, the tool
// buttons and the context menu that show an action agree on all of them and
// on its enabled state.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <vector>

namespace qm::ui {

struct MainActions {
  QAction* FileNew;
  QAction* FileOpen;
  QAction* FileSave;
  QAction* FileSaveAs;
  QAction* FileImport;
  QAction* FileBuildIn;
  QAction* FilePreview;
  QAction* FileExit;
  QAction* EditAdd;
  QAction* AddSite;
  QAction* EditModify;
  QAction* EditDelete;
  QAction* EditClear;
  QAction* UpdateBase;
  QAction* MoveToBegin;
  QAction* MoveToEnd;
  QAction* MoveUp;
  QAction* MoveDown;
  QAction* SortByCat;
  QAction* SortByURL;
  QAction* SortByCaption;
  QAction* SortByDescription;
  QAction* SortByKeys;
  QAction* ViewCat;
  QAction* ViewLinks;
  QAction* PrjSetAction;
  QAction* DefSetAction;
  QAction* HelpIndex;
  QAction* HelpCheckForUpdates;
  QAction* HelpKesmoor;
  QAction* HelpAbout;
  QActionGroup* ViewGroup;  // ViewCat and ViewLinks: exactly one is checked

  // The project commands that Unlock enables, in the order it enables them.
  std::vector<QAction*> ProjectActions() const;
  // The project commands that change the database or save it over its file:
  // a database opened read-only keeps them off.
  std::vector<QAction*> ChangeActions() const;
  // Every action, in the order of the action table.
  std::vector<QAction*> All() const;
};

// Creates the actions as children of `owner`; the project commands start
// disabled, ViewLinks checked.
MainActions CreateMainActions(QObject* owner);

}  // namespace qm::ui
