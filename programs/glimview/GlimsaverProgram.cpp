#include "programs/glimview/GlimsaverProgram.h"

#include <cerrno>
#include <cstdlib>

#include "programs/glimview/GlimviewProgram.h"
#include "platform/display/Display.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/ProcessControl.h"
#include "programs/player/Player.h"

namespace {

constexpr UINT kInformationCaption = 20006;
constexpr UINT kNoPasswordText = 20007;
constexpr UINT kNoOptionsText = 20008;

// Decimal or "0x" hexadecimal, as the daemons write window ids; 0 when the
// text is no whole number.
unsigned long WindowIdOf(const char* text) {
  if (!text || !*text) return 0;
  char* end = nullptr;
  errno = 0;
  const unsigned long id = std::strtoul(text, &end, 0);
  return errno == 0 && end && *end == '\0' && id != lumira::display::kRootXWindow ? id : 0;
}

}  // namespace

unsigned long SaverHostWindow(const std::vector<std::string>& arguments, const char* environment) {
  if (environment && *environment) return WindowIdOf(environment);
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& item = arguments[i];
    if (item == "-window-id" || item == "--window-id")
      return i + 1 < arguments.size() ? WindowIdOf(arguments[i + 1].c_str()) : 0;
  }
  for (const std::string& item : arguments)
    if (item == "-root" || item == "--root") return lumira::display::kRootXWindow;
  return 0;
}

int SaverRunModeOf(const std::vector<std::string>& arguments) {
  for (const std::string& item : arguments) {
    if (item == "-root" || item == "--root" || item == "-window-id" || item == "--window-id") return kSaverShow;
    if (item.size() < 2 || (item[0] != '/' && item[0] != '-')) continue;
    switch (item[1]) {
      case 's': case 'S': return kSaverShow;
      case 'c': case 'C': return kSaverConfigure;
      case 'p': case 'P': return kSaverPreview;
      case 'a': case 'A': return kSaverNothing;
      default: return kSaverUnknown;
    }
  }
  return kSaverShow;
}

int GlimsaverMain(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  const int mode = SaverRunModeOf(arguments);
  char own[MAX_PATH] = {};
  GetModuleFileName(nullptr, own, MAX_PATH);
  // One screensaver at a time.
  std::vector<int> running;
  if (mode == kSaverShow && platform::ProcessControl::FindProcesses(own, running) && !running.empty()) return 0;
  // The daemon's window when it gave one that can be drawn into, else a
  // window of its own over the screen.
  const unsigned long host = mode == kSaverShow ? SaverHostWindow(arguments, std::getenv("XSCREENSAVER_WINDOW")) : 0;
  if (!host || !lumira::display::StartDisplayInXWindow(host)) lumira::display::StartDisplay();
  if (mode == kSaverConfigure || mode == kSaverUnknown || (mode == kSaverNothing && !arguments.empty())) {
    ShowPlayerMessage(nullptr, kInformationCaption, mode == kSaverNothing ? kNoPasswordText : kNoOptionsText, 0,
                      nullptr);
  }
  // A preview draws into a window of the desktop's settings dialog, which
  // no desktop here hands to a program.
  if (mode == kSaverShow) {
    StartPlayerServices();
    SetScreensaverMode(true);
    if (RegisterPlayerClass() && OpenPresentation(kSourceOwnResource, own)) {
      RunPlayerLoop();
    } else {
      ClosePresentation();
    }
    EndPlayerServices();
  }
  lumira::display::StopDisplay();
  return 0;
}
