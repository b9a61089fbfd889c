// The program's CPU use while it idles: lumira runs on a virtual X server
// of its own with a fresh home and one folder of pictures, is left 20 s for
// its start-up work, and its CPU time over the next 10 s is read from /proc
// as a share of one core (goal: below 0.1 %). It takes about half a minute
// and needs Xvfb, so it runs as the benchmark case BM_IdleCpu, not in
// --compare.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Comparison.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
            posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env(extraEnvironment);
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

// A shell line of the bench's own, with no outside text in it.
bool Shell(const std::string& line) { return std::system(line.c_str()) == 0; }

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(100ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// User and system time of the process, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long user = 0, system = 0;
  // Fields 3 to 13 come before utime (14) and stime (15).
  for (int i = 3; i <= 13; ++i) fields >> field;
  fields >> user >> system;
  return user + system;
}

void BM_IdleCpu(benchmark::State& state) {
  char folder[] = "/tmp/lumira-idle-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string home = std::string(folder) + "/home";
  const std::string photos = std::string(folder) + "/photos";
  bool made = Shell("mkdir -p '" + home + "/.config' '" + photos + "'");
  for (int i = 1; i <= 6; ++i)
    made = made && Shell("convert -size 320x240 plasma:fractal '" + photos + "/p" + std::to_string(i) + ".jpg'");
  if (!made) {
    state.SkipWithError("the pictures could not be made (ImageMagick's convert)");
    return;
  }

  int displayPipe[2];
  if (pipe(displayPipe) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, displayPipe[1], 3);
  const pid_t server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(displayPipe[1]);
  char number[16] = {};
  const ssize_t got = server > 0 ? read(displayPipe[0], number, sizeof number - 1) : -1;
  close(displayPipe[0]);
  if (got <= 0) {
    Stop(server);
    state.SkipWithError("Xvfb did not start");
    return;
  }
  const std::string display = ":" + std::to_string(std::strtoul(number, nullptr, 10));
  const pid_t program = Spawn({LUMIRA_PROGRAM, "-x", photos + "/p1.jpg"},
                              {"DISPLAY=" + display, "HOME=" + home,
                               "XDG_CONFIG_HOME=" + home + "/.config", "XDG_DATA_HOME=" + home + "/.local/share",
                               "XDG_CACHE_HOME=" + home + "/.cache"});
  double share = -1;
  for (auto _ : state) {
    std::this_thread::sleep_for(20s);
    const long before = CpuTicks(program);
    std::this_thread::sleep_for(10s);
    const long after = CpuTicks(program);
    if (before >= 0 && after >= before) share = 100.0 * static_cast<double>(after - before) / (10.0 * sysconf(_SC_CLK_TCK));
  }
  Stop(program);
  Stop(server);
  Shell("rm -rf '" + std::string(folder) + "'");
  if (share < 0) {
    state.SkipWithError("the program ended before it was measured");
    return;
  }
  state.counters["cpu_percent_of_a_core"] = share;
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
