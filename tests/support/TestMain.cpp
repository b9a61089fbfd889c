// Every test executable starts here: HOME and the XDG folders point at a
// fresh temporary home, so that no test reads or writes the real user's files.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string MakeTestHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumira-home-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

void PointHomeAt(const std::string& home) {
  namespace fs = std::filesystem;
  const std::pair<const char*, const char*> folders[] = {
      {"XDG_CONFIG_HOME", ".config"}, {"XDG_DATA_HOME", ".local/share"},
      {"XDG_CACHE_HOME", ".cache"},   {"XDG_STATE_HOME", ".local/state"},
      {"XDG_RUNTIME_DIR", "run"},
  };
  setenv("HOME", home.c_str(), 1);
  for (const auto& [variable, sub] : folders) {
    fs::path p = fs::path(home) / sub;
    fs::create_directories(p);
    setenv(variable, p.c_str(), 1);
  }
  fs::permissions(fs::path(home) / "run", fs::perms::owner_all, fs::perm_options::replace);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // No test reaches the desktop's secret service (the user's keyring); a
  // check that runs beside a private bus of its own
  // (tests/support/with-secret-service.sh) finds that one.
  if (const char* own = std::getenv("LUMIRA_TEST_SESSION_BUS"))
    setenv("DBUS_SESSION_BUS_ADDRESS", own, 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::string& TestHome() {
  static std::string* home = new std::string;  // outlives every static object
  return *home;
}

void RemoveTestHome() {
  if (TestHome().empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(TestHome(), ec);
}

}  // namespace

int main(int argc, char** argv) {
  // A caller that runs a test's child again and again (scripts/kill-loops)
  // names a home of its own, which outlives each run: what a killed run
  // left there is what the next one finds, as at a program's next start.
  if (const char* kept = std::getenv("LUMIRA_TEST_HOME"); kept && *kept) {
    PointHomeAt(kept);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
  }
  TestHome() = MakeTestHome();
  if (!TestHome().empty()) PointHomeAt(TestHome());
  // Removed at exit, after the singletons the tests made have gone: some
  // of them write their counts into the home as they go, and a home removed
  // before would be made again and left behind (thousands of them slow
  // every test that lists the temporary folder).
  std::atexit(RemoveTestHome);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
