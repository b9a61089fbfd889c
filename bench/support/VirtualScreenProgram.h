#pragma once
// A program of ours on a virtual X server of its own (Xvfb), for the
// benchmarks that measure the whole program: both are started with
// argument vectors and ended when the object goes.

#include <sys/types.h>

#include <string>
#include <vector>

namespace lumira::bench {

class VirtualScreenProgram {
 public:
  VirtualScreenProgram() = default;
  ~VirtualScreenProgram();
  VirtualScreenProgram(const VirtualScreenProgram&) = delete;
  VirtualScreenProgram& operator=(const VirtualScreenProgram&) = delete;

  // Empty when the server runs; otherwise why it does not.
  std::string StartServer();
  // The program on the server, with `environment` ("NAME=value") added to
  // this process's; false when it could not be started.
  bool StartProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);
  // SIGTERM, then SIGKILL when it has not ended within 10 s.
  void StopProgram();
  bool Ended();
  pid_t Program() const { return program_; }

 private:
  pid_t server_ = -1;
  pid_t program_ = -1;
  std::string display_;
  int displayRead_ = -1;
};

}  // namespace lumira::bench
