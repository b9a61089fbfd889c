/*
 * Starts a program with its output on a pipe, reads until the pipe closes and only then collects
 * the exit status, so a child that writes more than the pipe holds is not left blocked.
 * HaveProgram searches PATH by itself and starts nothing, which lets a test ask for a tool before
 * it relies on RunProgram.
 */
#include "tests/support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace lumira::test {

std::string RunProgram(const std::vector<std::string>& arguments, int* exitCode, bool withErrors) {
  // Set before the first early return, so an empty vector, a failed pipe and a failed spawn each
  // leave -1.
  if (exitCode) *exitCode = -1;
  std::string out;
  if (arguments.empty()) return out;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return out;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  if (withErrors)
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // File actions run in the order they were added, so the pipe's own ends are closed after the
  // copies onto the standard streams are made.
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go before the read loop, which would otherwise never meet the end
  // of the output.
  close(pipeEnds[1]);
  // A test process may catch signals (the database client catches SIGCHLD,
  // which every other child's end sends): a read or wait they interrupt is
  // made again, or the output would be cut short and the status lost.
  if (spawned == 0) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
      if (n > 0) {
        out.append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
  }
  close(pipeEnds[0]);
  if (spawned != 0) return out;
  int status = 0;
  pid_t waited = 0;
  while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit status and gives -1 as well.
  if (waited == child && exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

bool HaveProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::istringstream folders(path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace lumira::test
