// Icons of the desktop's icon theme, found by name and size.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/user/IconTheme.h"

namespace {

// Lays out two small themes and a settings file, looks icons up by name and size, and removes them
// again.
TEST(IconTheme, TheNearestSizeOfTheUsersThemeWins) {
  namespace fs = std::filesystem;
  // Both environment variables must be set, as a path cannot be made from null. The icons
  // directory is removed whole at the end, so it must belong to the test.
  const fs::path icons = fs::path(std::getenv("XDG_DATA_HOME")) / "icons";
  for (const char* f : {"Mine/16x16/apps/lumira-test.png", "Mine/48x48/apps/lumira-test.png",
                        "hicolor/32x32/apps/lumira-test.png", "hicolor/24x24/apps/lumira-hicolor.png"}) {
    fs::create_directories((icons / f).parent_path());
    // Empty files will do, as the test only checks which path is found.
    std::FILE* out = std::fopen((icons / f).c_str(), "w");
    std::fclose(out);
  }
  const fs::path settings = fs::path(std::getenv("XDG_CONFIG_HOME")) / "gtk-3.0" / "settings.ini";
  fs::create_directories(settings.parent_path());
  std::FILE* out = std::fopen(settings.c_str(), "w");
  std::fputs("[Settings]\ngtk-icon-theme-name = Mine\n", out);
  std::fclose(out);
  const struct {
    int size;
    const char* file;
  } cases[] = {
      {20, "Mine/16x16/apps/lumira-test.png"},   // the user's theme before hicolor's exact size
      {32, "Mine/48x48/apps/lumira-test.png"},   // as near as 16: the larger
      {16, "Mine/16x16/apps/lumira-test.png"},
  };
  // For size 20, 16 is 4 away and 48 is 28 away.
  for (const auto& c : cases) EXPECT_EQ(platform::FindThemeIcon("lumira-test", c.size), (icons / c.file).string()) << c.size;
  // Mine lacks this icon, so hicolor supplies it, even at another size.
  EXPECT_EQ(platform::FindThemeIcon("lumira-hicolor", 16), (icons / "hicolor/24x24/apps/lumira-hicolor.png").string());
  // A name with a path in it finds nothing.
  EXPECT_EQ(platform::FindThemeIcon("../lumira-test", 16), "");
  EXPECT_EQ(platform::FindThemeIcon("lumira-missing", 16), "");
  fs::remove(settings);
  fs::remove_all(icons);
}

}  // namespace
