#include "platform/display/X11LostServer.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace lumira::display {

namespace {

int ServerLost(Display*) {
  // Only async-signal-safe calls: other threads may hold any lock now.
  static const char kMessage[] = "lumira: the connection to the X server was lost; ending\n";
  const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)written;
  _exit(1);
}

int IgnoreFailedRequest(Display*, XErrorEvent*) { return 0; }

}  // namespace

void EndProcessWhenXServerIsLost() { XSetIOErrorHandler(ServerLost); }

void KeepFailedRequestsFromEndingTheProcess() { XSetErrorHandler(IgnoreFailedRequest); }

}  // namespace lumira::display
