/*
 * Starts Xvfb, learns its display number through a pipe, and runs one program at a time on that
 * display. StartServer has to succeed before StartProgram, which needs the stored number. Both
 * children go through Spawn and Stop, and a pid of -1 means there is no child to signal or wait
 * for.
 */
#include "bench/support/VirtualScreenProgram.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace lumira::bench {

namespace {

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
            posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The extra entries go first: with a name present twice, a lookup that takes the first match, as
  // glibc's getenv does, finds the added one.
  std::vector<std::string> env(extraEnvironment);
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

// Polls 100 times at 100 ms so that a child that ends early is reaped at once. Setting the pid to
// -1 makes a second Stop do nothing and keeps it from signalling a reused pid.
void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace

VirtualScreenProgram::~VirtualScreenProgram() {
  // The program goes first, while its display still exists; the pipe's read end outlives the
  // server.
  Stop(program_);
  Stop(server_);
  if (displayRead_ >= 0) close(displayRead_);
}

std::string VirtualScreenProgram::StartServer() {
  int displayPipe[2];
  if (pipe(displayPipe) != 0) return "no pipe";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 3 has to match the number given to -displayfd below.
  posix_spawn_file_actions_adddup2(&actions, displayPipe[1], 3);
  server_ = Spawn({"Xvfb", "-displayfd", "3", "-noreset", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  // Without this close the read below could not end if Xvfb exits before writing a number.
  close(displayPipe[1]);
  char number[16] = {};
  const ssize_t got = server_ > 0 ? read(displayPipe[0], number, sizeof number - 1) : -1;
  // Kept open while the server runs: the server may write its number
  // again later, and a write to a pipe nobody reads ends it.
  displayRead_ = displayPipe[0];
  if (got <= 0) return "Xvfb did not start";
  // strtoul stops at the newline, so "99" and a line break become ":99".
  display_ = ":" + std::to_string(std::strtoul(number, nullptr, 10));
  return {};
}

bool VirtualScreenProgram::StartProgram(const std::vector<std::string>& arguments,
                                        const std::vector<std::string>& environment) {
  // A program that has exited still counts as running here until Ended or StopProgram has cleared
  // its pid.
  if (display_.empty() || program_ > 0) return false;
  std::vector<std::string> env(environment);
  env.push_back("DISPLAY=" + display_);
  program_ = Spawn(arguments, env);
  return program_ > 0;
}

void VirtualScreenProgram::StopProgram() { Stop(program_); }

bool VirtualScreenProgram::Ended() {
  if (program_ <= 0) return true;
  // Zero means still running. Otherwise the child has been reaped or cannot be waited for, and
  // clearing the pid allows another StartProgram.
  if (waitpid(program_, nullptr, WNOHANG) == 0) return false;
  program_ = -1;
  return true;
}

}  // namespace lumira::bench
