/*
 * Checks how the desktop's search folders and a typed "~" are worked out from environment
 * variables. Each case sets its variables through a scoped object that restores the old values
 * when the case ends, so cases do not affect each other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/SpecialFolders.h"

namespace {

using Folders = std::vector<std::string>;

// Sets a variable for one case and puts the old value back.
class ScopedVariable {
 public:
  // A null value removes the variable. The old value is copied before the change, since setenv may
  // invalidate what getenv returned; the name is kept only as a pointer and has to outlive the
  // object.
  ScopedVariable(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old, m_had = true;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (m_had) ::setenv(m_name, m_old.c_str(), 1);
    else ::unsetenv(m_name);
  }

 private:
  const char* m_name;
  std::string m_old;
  // Tells a variable that was set to nothing from one that was not set, as m_old is empty for
  // both.
  bool m_had = false;
};

TEST(DesktopFolders, SearchPathsFromTheEnvironmentOrTheDefaults) {
  // An empty variable counts as unset, and empty or relative entries are dropped:
  // "/opt/a:relative:/opt/b::" leaves /opt/a and /opt/b.
  struct Case {
    const char* value;
    Folders data;
    Folders config;
  } cases[] = {
      {nullptr, {"/usr/local/share", "/usr/share"}, {"/etc/xdg"}},
      {"", {"/usr/local/share", "/usr/share"}, {"/etc/xdg"}},
      {"/opt/a:relative:/opt/b::", {"/opt/a", "/opt/b"}, {"/opt/a", "/opt/b"}},
  };
  for (const Case& c : cases) {
    const ScopedVariable data("XDG_DATA_DIRS", c.value);
    const ScopedVariable config("XDG_CONFIG_DIRS", c.value);
    EXPECT_EQ(platform::DesktopDataFolders(), c.data) << (c.value ? c.value : "unset");
    EXPECT_EQ(platform::DesktopConfigFolders(), c.config) << (c.value ? c.value : "unset");
  }
}

// A typed "~" is the home folder only where a shell reads it so.
TEST(DesktopFolders, ATypedTildeStandsForTheHomeFolder) {
  // Only a "~" alone or before a slash is replaced; "~bob" stays as typed. The join makes one
  // slash whether or not HOME ends with one, and an unset HOME gives the same result as "/".
  struct Case {
    const char* home;
    const char* typed;
    const char* expanded;
  } cases[] = {
      {"/home/ann", "~/Show2", "/home/ann/Show2"},
      {"/home/ann/", "~/a/b", "/home/ann/a/b"},
      {"/home/ann", "~", "/home/ann"},
      {"/home/ann", "~/", "/home/ann"},
      {"/", "~/Show2", "/Show2"},
      {nullptr, "~/Show2", "/Show2"},
      {"/home/ann", "~bob/Show", "~bob/Show"},
      {"/home/ann", "/tmp/~/Show", "/tmp/~/Show"},
      {"/home/ann", "Show~", "Show~"},
      {"/home/ann", "", ""},
  };
  for (const Case& c : cases) {
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(platform::ExpandHomeFolder(c.typed), c.expanded) << c.typed << " with HOME " << (c.home ? c.home : "unset");
  }
}

}  // namespace
