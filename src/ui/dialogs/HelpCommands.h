// The commands of the help menu: the user's manual, the maker's two web
// pages and the about box. Opening goes through an opener so that tests can
// see what would be opened; by default it is the desktop's (OpenDocument).
#pragma once

#include <functional>
#include <string>

#include "ui/dialogs/MakerPages.h"

class QWidget;

namespace qm {

// Opens a path or address with the desktop.
using DocumentOpener = std::function<void(const std::string&)>;

// The manual in the program folder, whatever the current folder is.
std::string ManualPath();

// HelpIndex (F1): opens ManualPath(). A missing manual is left to the opener,
// which shows the folder instead; nothing is reported.
void HelpIndexExecute(const DocumentOpener& open = {});

// HelpCheckForUpdates: the maker's download page for this product, with the
// product query.
void HelpCheckForUpdatesExecute(const DocumentOpener& open = {});

// HelpKesmoor: the maker's home page, with the product query.
void HelpKesmoorExecute(const DocumentOpener& open = {});

// HelpAbout: shows the about box modally over `parent` and frees it.
void HelpAboutExecute(QWidget* parent);

}  // namespace qm
