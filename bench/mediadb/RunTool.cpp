/*
 * Starts a program by name with its output redirected, waits for it to end and reduces its exit
 * status to a bool.
 */
#include "bench/mediadb/RunTool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace lumira::bench {

namespace fs = std::filesystem;

bool RunTool(std::vector<std::string> arguments, std::string* capture) {
  // The process id keeps two processes apart, but captures within one process share this file and
  // must not overlap.
  const fs::path out = capture ? fs::temp_directory_path() / ("lumira-bench-out-" + std::to_string(getpid()))
                               : fs::path("/dev/null");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // waitpid runs only if the spawn worked; a child ended by a signal counts as failure.
  const bool ok = started && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // Filled even on failure, with whatever the tool wrote before it ended.
  if (capture) {
    std::ifstream in(out);
    std::ostringstream text;
    text << in.rdbuf();
    *capture = text.str();
    fs::remove(out);
  }
  return ok;
}

}  // namespace lumira::bench
