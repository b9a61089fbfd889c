// Runs the critical-operation log as a program of its own would, for the
// log's tests:
//   critop_child crash <path A> <path B>  begins A and B, ends A, is killed
//   critop_child fault <path A> <path B>  begins A, then B on a thread that
//                                         faults
//   critop_child hold <path>              begins the marker, is killed
//   critop_child clean <path>             begins and ends it, exits normally
// Each start recovers the earlier logs first. It prints "LOG|<its log>" and
// "REPORT|<type>|<text>" for each message, line breaks as "\n".

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "app/critop/CLogCriticalOperation.h"
#include "app/route/IMessageBoxRoute.h"
#include "foundation/crash/MSJExceptionHandler.h"

namespace {

struct PrintingRoute : IMessageBoxRoute {
  int ShowMessageBox(LPCSTR text, UINT type) override {
    std::string line;
    for (const char* c = text; *c; ++c) line += *c == '\n' ? std::string("\\n") : std::string(1, *c);
    std::printf("REPORT|%u|%s\n", type, line.c_str());
    return 1;
  }
};

[[noreturn]] void Die() {
  std::fflush(stdout);
  std::raise(SIGKILL);
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  PrintingRoute route;
  SetMessageBoxRoute(&route);
  RecoverCriticalOperationLogs();
  std::printf("LOG|%s\n", GetCriticalOperationLogPath().GetString());
  const std::string mode = argv[1];
  if (mode == "crash" && argc >= 4) {
    CLogCriticalOperation a;
    CLogCriticalOperation b;
    a.Begin(argv[2], "Decoder.cpp", 120);
    b.Begin(argv[3], "Examiner.cpp", 340);
    a.End();
    Die();
  }
  if (mode == "fault" && argc >= 4) {
    // The program's own fault handling, as its start sets it up.
    MSJExceptionHandler handler;
    CLogCriticalOperation a;
    a.Begin(argv[2], "Decoder.cpp", 120);
    std::fflush(stdout);
    std::thread([&] {
      CLogCriticalOperation b;
      b.Begin(argv[3], "Examiner.cpp", 340);
      std::raise(SIGSEGV);
    }).join();
    return 0;
  }
  if (mode == "hold") {
    CLogCriticalOperation marker;
    marker.Begin(argv[2], "Holder.cpp", 7);
    Die();
  }
  if (mode == "clean") {
    {
      CLogCriticalOperation marker;
      marker.Begin(argv[2], "Clean.cpp", 1);
    }
    DeleteCriticalOperationLog();
    return 0;
  }
  return 2;
}
