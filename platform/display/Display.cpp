/*
 * Picks a display, starts it on the calling thread and keeps it in g_running until StopDisplay.
 * Each start first stops what ran before, then hands the window system a raw pointer to an object
 * that g_running owns, so the backend has to be cleared before that state is dropped. The SDL and
 * in-window displays also join the calling thread's message queue as sources; the headless one
 * does not. The X11 queries and the drag proxy go to the SDL display and answer false or 0 without
 * one.
 */
#include "platform/display/Display.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/display/HeadlessDisplay.h"
#include "platform/display/SdlDisplay.h"
#include "platform/display/X11Clipboard.h"
#include "platform/display/X11LostServer.h"
#include "platform/display/X11WindowDisplay.h"
#include "platform/gdi/PngFile.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/user/ClipboardBackend.h"
#include "platform/user/ScreenComposer.h"
#include "platform/user/User.h"
#include "platform/user/WindowSystem.h"

namespace lumira::display {

namespace {

// At most one of headless, sdl and inWindow is set; queue is set along with either of the last
// two.
struct Running {
  std::shared_ptr<HeadlessDisplay> headless;
  std::shared_ptr<SdlDisplay> sdl;
  std::shared_ptr<platform::MessageQueue> queue;
  std::shared_ptr<X11Clipboard> clipboard;
  std::shared_ptr<X11WindowDisplay> inWindow;
};
Running g_running;  // the one display of the program, set up by the GUI thread

// A variable that is set but empty counts as not set.
bool Set(const char* name) { return std::getenv(name) && *std::getenv(name); }

}  // namespace

DisplayKind ChooseDisplayKind() {
  if (const char* choice = std::getenv("LUMIRA_DISPLAY")) {
    if (std::strcmp(choice, "headless") == 0) return DisplayKind::Headless;
    if (std::strcmp(choice, "sdl") == 0) return DisplayKind::Sdl;
  }
  // A LUMIRA_DISPLAY value other than the two above ends up here, as if it were not set.
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY") ? DisplayKind::Sdl : DisplayKind::Headless;
}

bool OnlyX11Desktop() { return Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER"); }

DisplayKind StartDisplay() { return StartDisplay(ChooseDisplayKind()); }

DisplayKind StartDisplay(DisplayKind kind) {
  StopDisplay();
  auto& system = user::WindowSystem::Instance();
  if (kind == DisplayKind::Sdl) {
    if (Set("DISPLAY")) {
      EndProcessWhenXServerIsLost();
      KeepFailedRequestsFromEndingTheProcess();
    }
    g_running.sdl = SdlDisplay::Create();
    if (g_running.sdl) {
      g_running.queue = platform::MessageQueue::ForCurrentThread();
      g_running.queue->AddSource(g_running.sdl);
      system.SetBackend(g_running.sdl.get());
      // On X11 (XWayland included) the desktop's clipboard stands behind
      // the program's; the headless display keeps the process clipboard.
      if (Set("DISPLAY")) g_running.clipboard = X11Clipboard::Start(nullptr);
      if (g_running.clipboard) user::SetClipboardBackend(g_running.clipboard);
      return DisplayKind::Sdl;
    }
  }
  g_running.headless = std::make_shared<HeadlessDisplay>();
  system.SetBackend(g_running.headless.get());
  return DisplayKind::Headless;
}

bool StartDisplayInXWindow(unsigned long window) {
  // The display that ran before ends even when the new one cannot be made.
  StopDisplay();
  auto shown = X11WindowDisplay::Create(window);
  if (!shown) return false;
  g_running.inWindow = shown;
  g_running.queue = platform::MessageQueue::ForCurrentThread();
  g_running.queue->AddSource(shown);
  user::WindowSystem::Instance().SetBackend(shown.get());
  return true;
}

void StopDisplay() {
  // The clipboard backend is reset only if a start installed one here.
  if (g_running.clipboard) user::SetClipboardBackend(nullptr);
  user::WindowSystem::Instance().SetBackend(nullptr);
  // The sources leave the queue remembered at the start, which need not be the calling thread's
  // own.
  if (g_running.queue && g_running.sdl) g_running.queue->RemoveSource(g_running.sdl.get());
  if (g_running.queue && g_running.inWindow) g_running.queue->RemoveSource(g_running.inWindow.get());
  g_running = Running{};
}

bool ShowsWindowsOnX11() { return g_running.sdl && g_running.sdl->OnX11(); }

void SetXdndProxy(unsigned long proxy) {
  if (g_running.sdl) g_running.sdl->SetXdndProxy(proxy);
}

unsigned long XdndProxy() { return g_running.sdl ? g_running.sdl->XdndProxy() : 0; }

// Reads nothing from g_running: the size comes from the system metrics and the picture from
// ComposeScreen, so the path is the same whichever display runs.
bool SaveScreenshot(const std::string& path) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  auto screen = gdi::Surface::Create(width, height, 32);
  if (!screen) return false;
  user::ComposeScreen(*screen, RGB(0, 0, 0));
  return gdi::WritePng(*screen, path, false);
}

}  // namespace lumira::display
