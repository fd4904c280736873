// The per-user settings file: defaults, reading the five keys, writing them
// (creating the folder), and a round trip.
#include "driver/AppSettings.h"

#include <gtest/gtest.h>

#include "platform/Env.h"
#include "support/FaultyEnv.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

using test::ReadFile;
using test::TempFolder;

// none.settings was never written, so loading finds no file and every field keeps the value
// AppSettings starts with.
TEST(AppSettingsTest, MissingFileKeepsTheDefaults) {
  TempFolder temp;
  AppSettings settings;
  LoadAppSettings(Env::Default(), temp / "none.settings", settings);
  EXPECT_EQ(settings.X0, 10);
  EXPECT_EQ(settings.Y0, 10);
  EXPECT_EQ(settings.DX, 640);
  EXPECT_EQ(settings.DY, 400);
  EXPECT_FALSE(settings.Maximize);
}

// Only keys under [Settings] count, so X0=999 in [Other] is ignored. CRLF line ends, blanks around
// "=" and a negative number still parse, and Maximize=1 reads as true.
TEST(AppSettingsTest, ReadsTheKeysOfItsSectionOnly) {
  TempFolder temp;
  const std::string path = temp.Write("QuillmarkLite.user.settings",
                                      "[Other]\nX0=999\n[Settings]\r\nX0=-20\r\nY0 = 30\r\nDX=800\r\n"
                                      "DY=oops\r\nMaximize=1\r\n");
  AppSettings settings;
  LoadAppSettings(Env::Default(), path, settings);
  EXPECT_EQ(settings.X0, -20);
  EXPECT_EQ(settings.Y0, 30);
  EXPECT_EQ(settings.DX, 800);
  EXPECT_EQ(settings.DY, 400);  // not a number: the default stays
  EXPECT_TRUE(settings.Maximize);
}

// The two folders above the file don't exist yet. A true result and the file's text show that the
// save creates them and writes the keys in a fixed order with LF line ends.
TEST(AppSettingsTest, WritesTheFileAndItsFolders) {
  TempFolder temp;
  const std::string path = temp / "Dorvel/Quillmark/QuillmarkLite.user.settings";
  AppSettings settings{1, 2, 300, 200, true};
  ASSERT_TRUE(SaveAppSettings(Env::Default(), path, settings));
  EXPECT_EQ(ReadFile(path), "[Settings]\nX0=1\nY0=2\nDX=300\nDY=200\nMaximize=1\n");
  AppSettings back;
  LoadAppSettings(Env::Default(), path, back);
  EXPECT_EQ(back.X0, 1);
  EXPECT_EQ(back.DY, 200);
  EXPECT_TRUE(back.Maximize);
}

// The [Other] section survives in front and [Settings] is rewritten with the defaults. A FaultyEnv
// whose writeLimit is 4 then makes the same save return false.
TEST(AppSettingsTest, KeepsOtherSectionsAndReportsAFailedWrite) {
  TempFolder temp;
  const std::string path = temp.Write("s.settings", "[Other]\nkey=value\n[Settings]\nX0=5\n");
  ASSERT_TRUE(SaveAppSettings(Env::Default(), path, AppSettings{}));
  EXPECT_EQ(ReadFile(path), "[Other]\nkey=value\n[Settings]\nX0=10\nY0=10\nDX=640\nDY=400\nMaximize=0\n");
  test::FaultyEnv failing;
  failing.writeLimit = 4;
  EXPECT_FALSE(SaveAppSettings(failing, path, AppSettings{}));
}

// 27 is the length of "QuillmarkLite.user.settings", so this compares the path's last 27
// characters with the file name.
TEST(AppSettingsTest, LivesInTheUserSettingsFolder) {
  EXPECT_EQ(AppSettingsPath().substr(AppSettingsPath().size() - 27), "QuillmarkLite.user.settings");
}

}  // namespace
}  // namespace qm
