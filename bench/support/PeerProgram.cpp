/*
 * Runs a peer program found through PATH and waits for it, optionally collecting its standard
 * output through a pipe, and builds WAV files in memory. Both RunPeer forms treat a failed start,
 * a signal or a non-zero exit code alike as false.
 */
#include "bench/support/PeerProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lumira::bench {

namespace {
void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
}  // namespace

bool RunPeer(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  // The pointers lead into `arguments`, which must stay unchanged until the spawn.
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunPeer(std::vector<std::string> arguments, std::string& output) {
  output.clear();
  int out[2];
  if (pipe(out) != 0) return false;
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t child = 0;
  const bool spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to go, or the read loop would never see the end of the output.
  close(out[1]);
  char buffer[4096];
  // The pipe is drained before waitpid: a child blocked on a full pipe would never exit.
  for (ssize_t got; spawned && (got = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(got));
  close(out[0]);
  int status = 0;
  return spawned && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string CdWaveFile(const int16_t* samples, uint32_t frames) {
  std::string file = "RIFF";
  // After this size field come 36 header bytes (4 + 8 + 16 + 8) and 4 bytes a frame, so 44,100
  // frames give 176,436.
  PutLe(file, 36 + frames * 4, 4);
  file += "WAVEfmt ";
  PutLe(file, 16, 4);
  PutLe(file, 1, 2);
  PutLe(file, 2, 2);
  PutLe(file, 44100, 4);
  PutLe(file, 176400, 4);
  PutLe(file, 4, 2);
  PutLe(file, 16, 2);
  file += "data";
  PutLe(file, frames * 4, 4);
  file.append(reinterpret_cast<const char*>(samples), static_cast<size_t>(frames) * 4);
  return file;
}

}  // namespace lumira::bench
