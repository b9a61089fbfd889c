#pragma once
// Process functions: starting a program detached (it outlives this one, as a
// service or a started server does), finding the processes of a program and
// ending them.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {

class ProcessControl {
 public:
  struct Start {
    std::string program;                  // Linux path, run as given (argv[0])
    std::vector<std::string> arguments;   // after argv[0]
    std::string folder;                   // working folder (Linux path)
    std::vector<std::string> environment; // "NAME=value" set over this process's own
    bool idle = false;                    // lowest scheduling priority
  };

  // Starts the program in a session of its own with no inherited handles
  // and without waiting for it. False with the system's error code (as
  // ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ...) in `error`.
  static bool StartDetached(const Start& start, DWORD& error, int* processId = nullptr);
  // Starts the program as a child of this process, whose end WaitChild
  // learns; the same failures as StartDetached. Every started child needs
  // one WaitChild, or it stays behind as a zombie.
  static bool StartChild(const Start& start, DWORD& error, int& processId);
  // Blocks until the child ends: its exit code, 128 plus the signal that
  // ended it, or -1 for a process that is not a child.
  static int WaitChild(int processId);
  // Replaces this process with the program (same process id, environment
  // and open handles not marked close-on-exec); returns only when that
  // failed, false with the system's error code in `error`. The folder, the
  // environment and the priority of `start` are not used.
  static bool ReplaceProcess(const Start& start, DWORD& error);

  // Ids of the running processes whose program, as it was started, is
  // `path` or has the file name of `path` (compared without case); this
  // process never counts. False when the process list cannot be read.
  static bool FindProcesses(const std::string& path, std::vector<int>& ids);

  // Asks the process to end and, when it has not ended after a short time,
  // ends it. False with the system's error code when it cannot be ended.
  static bool Terminate(int processId, DWORD& error);
  static bool IsRunning(int processId);
  // The Linux path of the executable `name` in a folder of $PATH (the usual
  // folders when it is unset); empty when there is none.
  static std::string FindOnPath(const std::string& name);
  static int CurrentProcessId();
};

}  // namespace platform
