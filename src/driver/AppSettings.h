// The per-user settings file "QuillmarkLite.user.settings": the main window's
// placement, in section "Settings" of an initialization file (key=value
// lines), read once at start-up and written once at shutdown.
#pragma once

#include <string>

namespace qm {

class Env;

inline constexpr const char* kAppSettingsFileName = "QuillmarkLite.user.settings";
inline constexpr const char* kAppSettingsSubPath = "Dorvel/Quillmark/";

struct AppSettings {
  int X0 = 10;
  int Y0 = 10;
  int DX = 640;
  int DY = 400;
  bool Maximize = false;
};

// The path of the settings file: UserSettingsFolder("Dorvel/Quillmark/") and
// the file name.
std::string AppSettingsPath();

// Reads the five keys of section "Settings" from `path`; a missing file, a
// missing key or a value that is not a whole number keeps the value already
// in `settings` (the defaults, at start-up).
void LoadAppSettings(Env& env, const std::string& path, AppSettings& settings);

// Writes the settings file, creating its folder with every missing parent
// first; integers in decimal, Maximize as 1 or 0. Other sections already in
// the file are kept. False when the file could not be written.
bool SaveAppSettings(Env& env, const std::string& path, const AppSettings& settings);

}  // namespace qm
