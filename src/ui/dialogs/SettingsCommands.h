// The two settings commands of the main window: the open project's settings
// files (PrjSetAction) and the default settings for new projects
// (DefSetAction). Each loads the three files into the settings dialog, shows
// it, and on OK saves them and reloads the program's settings.
#pragma once

#include <array>
#include <string>

class QString;
class QWidget;

namespace qm {

struct Project;
class TSettingsForm;

inline constexpr const char* kCannotReadSettings = "Cannot read settings";
inline constexpr const char* kCannotSaveProjectSettings = "Cannot save settings to the project folder";
inline constexpr const char* kCannotSaveDefaultSettings =
    "Cannot save settings. Please check permission to the program folder";

enum class SettingsScope { Project, Defaults };

// What one command reads and writes, in the order set.xml, tags.xml, words.xml.
struct SettingsPlan {
  std::string caption;
  std::array<std::string, 3> readFrom;
  std::array<std::string, 3> writeTo;
  std::string saveFailure;  // the message when a save fails
};

// The project's plan reads each file from the folder of DatabaseFile when it
// is there, else the default file, and writes into that folder. The default
// plan reads the default files (the user's copies first) and writes into
// DefaultSettingsFolder().
SettingsPlan PlanSettings(const Project& project, SettingsScope scope);

// The bytes of a settings file (system code page, any line ends) as editor
// text, and editor text as the bytes to save, each line ended by CR LF.
QString SettingsBytesToText(const std::string& bytes);
std::string SettingsTextToBytes(const QString& text);

// Fills the three editors from plan.readFrom through the project's Env. A
// file that cannot be read stops the loading, reports "Cannot read settings"
// and disables OK, so the dialog can only be cancelled. True when all three
// were read.
bool LoadSettingsForm(Project& project, const SettingsPlan& plan, TSettingsForm& form);

// Saves the three editors to plan.writeTo, in order, creating the folder when
// needed; each file is replaced whole or not at all. The first failure stops
// the saving and reports plan.saveFailure; otherwise the program's settings
// are reloaded (ReloadSettings for the open project). True after a save and
// reload.
bool SaveSettingsForm(Project& project, const SettingsPlan& plan, const TSettingsForm& form);

// The whole command: creates the dialog on the first page, loads it, shows it
// modally over `parent`, saves on OK. Returns true when the settings were
// saved and reloaded; the caller then shows the UTF-8 or ANSI mode.
bool RunSettingsCommand(Project& project, SettingsScope scope, QWidget* parent);

}  // namespace qm
