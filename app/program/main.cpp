// The program's entry: prepares what must be set before any thread starts,
// registers the subsystems above the application object with it and runs
// it. This file links the whole program, so it alone may reach every folder.
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "platform/display/Display.h"
#include "files/manager/CFileSystemManagerService.h"
#include "rvdba/server/CFirebirdRoot.h"
#include "skin/controls/startup/CRVGUIUtils.h"

int main(int argc, char** argv) {
  rvdba::CFirebirdRoot::Prepare();
  const bool interactive = lumira::display::StartDisplay() == lumira::display::DisplayKind::Sdl;
  CRVGUIUtils guiUtils;
  CKestruneApp app;
  app.SetInteractive(interactive);
  app.SetArguments(std::vector<std::string>(argv + 1, argv + argc));
  CFileSystemManagerService fileSystemManager;
  app.SetFileSystemManagerService(&fileSystemManager);
  const int result = AfxWinMain();
  lumira::display::StopDisplay();
  return result;
}
