#include "platform/kernel/ProcessControl.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/base/CRT.h"
#include "platform/base/SmallFile.h"
#include "platform/base/WinError.h"

extern char** environ;

namespace platform {

namespace {

std::string FileName(const std::string& path) {
  const size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The environment of the new program: this process's, with `overrides`
// replacing variables of the same name.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> merged;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const std::string& item : overrides)
      if (item.compare(0, name.size() + 1, name + "=") == 0) replaced = true;
    if (!replaced) merged.push_back(text);
  }
  merged.insert(merged.end(), overrides.begin(), overrides.end());
  return merged;
}

bool ReadAll(int fd, void* buffer, size_t size) {
  auto* at = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t got = read(fd, at, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

void WriteAll(int fd, const void* data, size_t size) {
  const auto* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t put = write(fd, at, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    at += put;
    size -= static_cast<size_t>(put);
  }
}

// The argument and environment vectors of a new program, made before the
// fork: the child may not allocate.
class ChildVectors {
 public:
  explicit ChildVectors(const ProcessControl::Start& start)
      : m_arguments{start.program}, m_environment(MergedEnvironment(start.environment)) {
    m_arguments.insert(m_arguments.end(), start.arguments.begin(), start.arguments.end());
    for (std::string& item : m_arguments) m_argv.push_back(item.data());
    m_argv.push_back(nullptr);
    for (std::string& item : m_environment) m_envp.push_back(item.data());
    m_envp.push_back(nullptr);
  }
  char* const* Argv() const { return m_argv.data(); }
  char* const* Envp() const { return m_envp.data(); }

 private:
  std::vector<std::string> m_arguments;
  std::vector<std::string> m_environment;
  std::vector<char*> m_argv;
  std::vector<char*> m_envp;
};

// Runs in the forked child, so only async-signal-safe calls: the program's
// own session, no handles but the standard ones (on /dev/null) and the
// error pipe, which closes by itself when the program starts.
[[noreturn]] void RunChild(const ProcessControl::Start& start, char* const* argv, char* const* envp, int errorPipe) {
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
  }
  if (errorPipe != 3) {
    dup2(errorPipe, 3);
    errorPipe = 3;
  }
  fcntl(errorPipe, F_SETFD, FD_CLOEXEC);
  syscall(SYS_close_range, 4u, ~0u, 0u);
  if (start.idle) setpriority(PRIO_PROCESS, 0, 19);
  int error = 0;
  if (!start.folder.empty() && chdir(start.folder.c_str()) != 0) error = errno;
  if (!error) {
    execve(start.program.c_str(), argv, envp);
    error = errno;
  }
  WriteAll(errorPipe, &error, sizeof error);
  _exit(127);
}

}  // namespace

bool ProcessControl::ReplaceProcess(const Start& start, DWORD& error) {
  std::vector<std::string> arguments{start.program};
  arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  execv(start.program.c_str(), argv.data());
  error = Win32ErrorFromErrno(errno);
  return false;
}

bool ProcessControl::StartDetached(const Start& start, DWORD& error, int* processId) {
  const ChildVectors vectors(start);
  char* const* argv = vectors.Argv();
  char* const* envp = vectors.Envp();

  int errorPipe[2];
  int idPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) {
    error = Win32ErrorFromErrno(errno);
    return false;
  }
  if (pipe2(idPipe, O_CLOEXEC) != 0) {
    error = Win32ErrorFromErrno(errno);
    close(errorPipe[0]);
    close(errorPipe[1]);
    return false;
  }
  // Two forks: the program is nobody's child here, so it outlives this
  // process and never stays behind as a zombie of it.
  const pid_t middle = fork();
  if (middle == 0) {
    close(errorPipe[0]);
    close(idPipe[0]);
    setsid();
    const pid_t child = fork();
    if (child == 0) RunChild(start, argv, envp, errorPipe[1]);
    WriteAll(idPipe[1], &child, sizeof child);
    _exit(child < 0 ? 1 : 0);
  }
  close(errorPipe[1]);
  close(idPipe[1]);
  int savedErrno = middle < 0 ? errno : 0;
  pid_t child = -1;
  if (middle > 0) {
    ReadAll(idPipe[0], &child, sizeof child);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    if (child < 0) savedErrno = EAGAIN;
  }
  int childError = 0;
  if (child > 0 && ReadAll(errorPipe[0], &childError, sizeof childError)) savedErrno = childError;
  close(errorPipe[0]);
  close(idPipe[0]);
  if (savedErrno) {
    error = Win32ErrorFromErrno(savedErrno);
    return false;
  }
  if (processId) *processId = child;
  error = 0;
  return true;
}

bool ProcessControl::StartChild(const Start& start, DWORD& error, int& processId) {
  const ChildVectors vectors(start);
  int errorPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) {
    error = Win32ErrorFromErrno(errno);
    return false;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(errorPipe[0]);
    setsid();
    RunChild(start, vectors.Argv(), vectors.Envp(), errorPipe[1]);
  }
  close(errorPipe[1]);
  int savedErrno = child < 0 ? errno : 0;
  int childError = 0;
  if (child > 0 && ReadAll(errorPipe[0], &childError, sizeof childError)) {
    savedErrno = childError;
    WaitChild(child);
  }
  close(errorPipe[0]);
  if (savedErrno) {
    error = Win32ErrorFromErrno(savedErrno);
    return false;
  }
  processId = child;
  error = 0;
  return true;
}

int ProcessControl::WaitChild(int processId) {
  int status = 0;
  pid_t got;
  while ((got = waitpid(processId, &status, 0)) < 0 && errno == EINTR) {
  }
  if (got != processId) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

bool ProcessControl::FindProcesses(const std::string& path, std::vector<int>& ids) {
  ids.clear();
  DIR* proc = opendir("/proc");
  if (!proc) return false;
  const int self = CurrentProcessId();
  const std::string name = FileName(path);
  while (const dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long id = std::strtol(entry->d_name, &end, 10);
    if (id <= 0 || *end || id == self) continue;
    std::string program;
    // A process ending while it is looked at is no longer one to find.
    if (!ReadSmallFile(std::string("/proc/") + entry->d_name + "/cmdline", program, 64 * 1024)) continue;
    program.resize(std::strlen(program.c_str()));
    if (program.empty()) continue;
    if (_stricmp(program.c_str(), path.c_str()) == 0 || _stricmp(FileName(program).c_str(), name.c_str()) == 0)
      ids.push_back(static_cast<int>(id));
  }
  closedir(proc);
  return true;
}

std::string ProcessControl::FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (name.empty() || name.find('/') != std::string::npos) return {};
  const std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  for (;;) {
    const size_t end = folders.find(':', start);
    const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!folder.empty()) {
      const std::string candidate = folder + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (end == std::string::npos) return {};
    start = end + 1;
  }
}

bool ProcessControl::IsRunning(int processId) {
  if (processId <= 0 || kill(processId, 0) != 0) return errno == EPERM && processId > 0;
  // An ended child of another process stays listed until it is reaped.
  // A process reaped between the two looks fails the read; without /proc
  // the signal's answer stands.
  std::string text;
  if (!ReadSmallFile("/proc/" + std::to_string(processId) + "/stat", text, 4096)) return kill(processId, 0) == 0;
  const size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() || (text[close + 2] != 'Z' && text[close + 2] != 'X');
}

bool ProcessControl::Terminate(int processId, DWORD& error) {
  if (processId <= 0 || processId == CurrentProcessId()) {
    error = ERROR_ACCESS_DENIED;
    return false;
  }
  const auto waitGone = [processId](int tenths) {
    for (int i = 0; i < tenths; ++i) {
      if (!IsRunning(processId)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return !IsRunning(processId);
  };
  // A server asked to end finishes its writes; one that does not is killed.
  if (kill(processId, SIGTERM) != 0) {
    const int failure = errno;
    error = failure == ESRCH ? 0 : Win32ErrorFromErrno(failure);
    return failure == ESRCH;
  }
  if (waitGone(30)) return true;
  kill(processId, SIGKILL);
  if (waitGone(20)) return true;
  error = ERROR_ACCESS_DENIED;
  return false;
}

int ProcessControl::CurrentProcessId() { return static_cast<int>(getpid()); }

}  // namespace platform
