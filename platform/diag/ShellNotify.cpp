#include "platform/diag/ShellNotify.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel/ProcessControl.h"

extern char** environ;

namespace {

// A tool that hangs must not hang the program with it.
constexpr auto kToolTimeLimit = std::chrono::seconds(20);

std::string DataHome() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return data;
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) + "/.local/share" : std::string();
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FindTool(const char* name) { return platform::ProcessControl::FindOnPath(name); }

// Runs the tool with its arguments as given (no shell), output discarded.
void RunQuietly(const std::string& tool, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(tool.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failed = posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return;
  const auto deadline = std::chrono::steady_clock::now() + kToolTimeLimit;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

void SHChangeNotify(LONG eventId, UINT, LPCVOID, LPCVOID) {
  if (!(eventId & SHCNE_ASSOCCHANGED)) return;
  const std::string data = DataHome();
  if (data.empty()) return;
  if (IsFolder(data + "/mime/packages")) {
    const std::string tool = FindTool("update-mime-database");
    if (!tool.empty()) RunQuietly(tool, {data + "/mime"});
  }
  if (IsFolder(data + "/applications")) {
    const std::string tool = FindTool("update-desktop-database");
    if (!tool.empty()) RunQuietly(tool, {"-q", data + "/applications"});
  }
}
