/*
 * Builds every main-window QAction from one static table. Each entry names the MainActions field
 * it fills, through a pointer to member, together with that action's caption, shortcut, hint,
 * image index and starting enabled state. CreateMainActions walks the table once: it creates each
 * action as a child of the owner, stores it into its field, then joins ViewCat and ViewLinks in an
 * exclusive group. ProjectActions and ChangeActions return fixed hand-written subsets, while All
 * reads the fields back in table order.
 */
#include "ui/MainActions.h"

#include "ui/Images.h"

namespace qm::ui {
namespace {

// One row of the action table. `member` points at the MainActions field the created action is
// written into, so the table alone decides which field each caption, shortcut and image belongs
// to.
struct ActionEntry {
  QAction* MainActions::*member;
  const char* name;
  const char* caption;
  QKeySequence shortcut;
  const char* hint;
  int image;           // -1: none
  bool startsEnabled;  // before a database is open
};

// Function-local static, built on the first call and then shared by CreateMainActions and All, so
// both walk the same entries in the same order.
const std::vector<ActionEntry>& ActionTable() {
  using M = MainActions;
  static const std::vector<ActionEntry> table = {
      {&M::FileNew, "FileNew", "&New Search Engine...", QKeySequence("Ctrl+N"), "Create a new search engine", 0, true},
      {&M::FileOpen, "FileOpen", "&Open Search Database...", QKeySequence("Ctrl+O"), "Open an existing search engine database", 1, true},
      {&M::FileSave, "FileSave", "&Save Search Database", QKeySequence("Ctrl+S"), "Save the search engine database", 2, false},
      {&M::FileSaveAs, "FileSaveAs", "Save Search Database &As...", QKeySequence("Ctrl+Shift+S"), "Save as new search engine database", -1, false},
      {&M::FileImport, "FileImport", "&Import Links...", QKeySequence(), "Import links from another search engine", -1, false},
      {&M::FileBuildIn, "FileBuildIn", "&Export Links to Another Database...", QKeySequence(), "Export links to existing file", -1, false},
      {&M::FilePreview, "FilePreview", "&Show The Search", QKeySequence("F12"), "Show in the web browser", 13, false},
      {&M::FileExit, "FileExit", "E&xit", QKeySequence("Alt+X"), "Exit the program", -1, true},
      {&M::EditAdd, "EditAdd", "&Add...", QKeySequence("Ins"), "Add link", 10, false},
      {&M::AddSite, "AddSite", "Add &Folder...", QKeySequence("Ctrl+Ins"), "Add links from a folder", 17, false},
      {&M::EditModify, "EditModify", "&Modify...", QKeySequence("F4"), "Modify", 11, false},
      {&M::EditDelete, "EditDelete", "De&lete", QKeySequence("Del"), "Delete", 8, false},
      {&M::EditClear, "EditClear", "&Delete All", QKeySequence(), "Delete all links", 9, false},
      {&M::UpdateBase, "UpdateBase", "&Update Search DB", QKeySequence("Ctrl+F4"), "Update search database", 18, false},
      {&M::MoveToBegin, "MoveToBegin", "Move to &Begin", QKeySequence("Ctrl+B"), "Move to the begin", 6, false},
      {&M::MoveToEnd, "MoveToEnd", "Move to &End", QKeySequence("Ctrl+E"), "Move to the end", 7, false},
      {&M::MoveUp, "MoveUp", "Move &Up", QKeySequence("Ctrl+U"), "Move up", 4, false},
      {&M::MoveDown, "MoveDown", "Move &Down", QKeySequence("Ctrl+D"), "Move down", 5, false},
      {&M::SortByCat, "SortByCat", "Sort links by Category", QKeySequence(), "Sort links by category", -1, false},
      {&M::SortByURL, "SortByURL", "Sort links by URL", QKeySequence(), "Sort links by URL", -1, false},
      {&M::SortByCaption, "SortByCaption", "Sort links by Caption", QKeySequence(), "Sort links by caption", -1, false},
      {&M::SortByDescription, "SortByDescription", "Sort links by Description", QKeySequence(), "Sort links by description", -1, false},
      {&M::SortByKeys, "SortByKeys", "Sort links by Keywords", QKeySequence(), "Sort links by keywords", -1, false},
      {&M::ViewCat, "ViewCat", "&Category List", QKeySequence("F6"), "View as a category list", 14, false},
      {&M::ViewLinks, "ViewLinks", "&Links List", QKeySequence("F7"), "View as a links list", 15, false},
      {&M::PrjSetAction, "PrjSetAction", "Project Settings...", QKeySequence(), "Search project settings", 19, false},
      {&M::DefSetAction, "DefSetAction", "Default Settings...", QKeySequence(), "Default settings for all new projects", -1, true},
      {&M::HelpIndex, "HelpIndex", "&User's Manual", QKeySequence("F1"), "User's Manual", 3, true},
      {&M::HelpCheckForUpdates, "HelpCheckForUpdates", "&Check for Updates", QKeySequence(), "Check the program changelog page for updates", -1, true},
      {&M::HelpKesmoor, "HelpKesmoor", "&Developers Web Site", QKeySequence(), "Dorvel Software homepage", -1, true},
      {&M::HelpAbout, "HelpAbout", "&About...", QKeySequence(), "About the program", -1, true},
  };
  return table;
}

}  // namespace

MainActions CreateMainActions(QObject* owner) {
  // Value-initialised, so ViewGroup and every action pointer start null until the loops below set
  // them.
  MainActions actions{};
  for (const ActionEntry& entry : ActionTable()) {
    // Parented to `owner`, so the actions are deleted with it; MainActions itself only holds raw
    // pointers.
    auto* action = new QAction(QString::fromUtf8(entry.caption), owner);
    action->setObjectName(entry.name);
    action->setShortcut(entry.shortcut);
    action->setToolTip(QString::fromUtf8(entry.hint));
    // The one hint serves as both the tool tip and the status tip.
    action->setStatusTip(QString::fromUtf8(entry.hint));
    // A negative index means no icon: FileSaveAs, with -1, gets none, while FileOpen, with 1, gets
    // image 1.
    if (entry.image >= 0) action->setIcon(ActionImage(entry.image));
    action->setEnabled(entry.startsEnabled);
    // Writes through the pointer to member: for the FileOpen entry this sets actions.FileOpen.
    actions.*entry.member = action;
  }
  // Exclusive, so checking one of the two view actions unchecks the other, and at most one of them
  // is ever checked.
  actions.ViewGroup = new QActionGroup(owner);
  actions.ViewGroup->setExclusive(true);
  for (QAction* view : {actions.ViewCat, actions.ViewLinks}) {
    view->setCheckable(true);
    actions.ViewGroup->addAction(view);
  }
  // Starts in the links view; SetViewStatus later checks whichever action CatView selects.
  actions.ViewLinks->setChecked(true);
  return actions;
}

// A fixed list, not derived from the table. FileNew, FileOpen, FileExit, DefSetAction and the help
// actions are absent because they start enabled.
std::vector<QAction*> MainActions::ProjectActions() const {
  return {ViewCat,     ViewLinks,  FileSave,          FileSaveAs,    FileBuildIn,  FileImport,
          FilePreview, EditAdd,    EditDelete,        EditClear,     EditModify,   AddSite,
          UpdateBase,  MoveToBegin, MoveToEnd,        MoveUp,        MoveDown,     SortByCat,
          SortByURL,   SortByCaption, SortByDescription, SortByKeys, PrjSetAction};
}

// A subset of ProjectActions. ShowWriteAccess switches only these by ReadOnly, so FileSaveAs,
// FilePreview, FileBuildIn, the view actions and the project settings stay usable on a read-only
// database.
std::vector<QAction*> MainActions::ChangeActions() const {
  return {FileSave,   FileImport, EditAdd,   EditDelete,  EditClear, EditModify,
          AddSite,    UpdateBase, MoveToBegin, MoveToEnd, MoveUp,    MoveDown,
          SortByCat,  SortByURL,  SortByCaption, SortByDescription, SortByKeys};
}

std::vector<QAction*> MainActions::All() const {
  std::vector<QAction*> all;
  // Reads each field through the same member pointers, so the result holds one pointer per table
  // entry, in table order.
  for (const ActionEntry& entry : ActionTable()) all.push_back(this->*entry.member);
  return all;
}

}  // namespace qm::ui
