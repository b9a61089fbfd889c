// The program's entry: prepares what must be set before any thread starts,
// registers the subsystems above the application object with it and runs
// it. This file links the whole program, so it alone may reach every folder.
#include <atomic>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "files/manager/CFileSystemManagerService.h"
#include "platform/display/Display.h"
#include "platform/kernel/TerminationSignals.h"
#include "rvdba/server/CFirebirdRoot.h"
#include "skin/controls/startup/CRVGUIUtils.h"

namespace {

// Read by the signal thread, which outlives main.
std::atomic<CKestruneApp*> g_closeTarget{nullptr};
std::atomic<bool> g_closeRequested{false};

}  // namespace

int main(int argc, char** argv) {
  rvdba::CFirebirdRoot::Prepare();
  // Before any thread starts, so that every thread keeps the signals blocked.
  platform::RouteTerminationSignals([] {
    g_closeRequested = true;
    if (CKestruneApp* app = g_closeTarget.load()) app->RequestClose();
  });
  const bool interactive = lumira::display::StartDisplay() == lumira::display::DisplayKind::Sdl;
  CRVGUIUtils guiUtils;
  CKestruneApp app;
  app.SetInteractive(interactive);
  app.SetArguments(std::vector<std::string>(argv + 1, argv + argc));
  CFileSystemManagerService fileSystemManager;
  app.SetFileSystemManagerService(&fileSystemManager);
  g_closeTarget = &app;
  if (g_closeRequested) app.RequestClose();
  const int result = AfxWinMain();
  g_closeTarget = nullptr;
  lumira::display::StopDisplay();
  return result;
}
