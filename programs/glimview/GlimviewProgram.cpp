#include "programs/glimview/GlimviewProgram.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "programs/glimview/StartPresentation.h"
#include "platform/base/ProgramFile.h"
#include "platform/diag/Exceptions.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Messages.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/TerminationSignals.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
#include "platform/media/Mci.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/User.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementClass.h"
#include "programs/player/ElementObject.h"
#include "programs/player/FrameSurface.h"
#include "programs/player/Player.h"
#include "programs/player/PlayerFiles.h"
#include "programs/player/PlayerSystem.h"
#include "programs/player/Presentation.h"
#include "programs/player/PresentationClasses.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/RasterEngine.h"
#include "programs/player/ScriptEngine.h"

namespace {

// An installed player takes the installation's module folder; any other copy
// (the build tree's, or a packaged show saved anywhere) the folder of the
// Lumira that built it, else that of an installed one.
std::string ExtensionFolder() {
  const std::string own = platform::ProgramLinuxFolder();
  const platform::ProgramFolders folders = platform::ProgramFoldersFor(own);
  if (folders.modules != own) return folders.modules;
  const DWORD built = GetFileAttributes(platform::ToDrivePath(LUMIRA_EXTENSION_FOLDER).c_str());
  return built != INVALID_FILE_ATTRIBUTES && (built & FILE_ATTRIBUTE_DIRECTORY) ? LUMIRA_EXTENSION_FOLDER
                                                                                 : LUMIRA_INSTALLED_EXTENSION_FOLDER;
}

constexpr char kPlayerClass[] = "GLIMVIEW window class";
constexpr char kBackgroundClass[] = "GLIMVIEW screensaver background class";
constexpr UINT kStyleMessage = 1131;
constexpr LONG kFullScreen = 0x01;
constexpr LONG kFramed = 0x04;
constexpr LONG kKeepsPlaying = 0x08;
constexpr LONG kTopMost = 0x20;
constexpr WPARAM kKeyMenu = 0xF100;
constexpr WPARAM kScreenSave = 0xF140;
constexpr WPARAM kMonitorPower = 0xF170;
constexpr UINT kWarningCaption = 20001;
constexpr UINT kTooFewColours = 20004;
constexpr UINT kCrashText = 20009;

// The process-wide state of the player program.
std::string g_path;
Player* g_player = nullptr;
HWND g_window = nullptr;
HWND g_background = nullptr;
HBRUSH g_backgroundBrush = nullptr;
bool g_classRegistered = false;
bool g_backgroundRegistered = false;
MSG g_message{};
bool g_screensaver = false;
// Where the cursor stood when a screensaver window came up. The display
// tells the pointer's place only with the first pointer event a new window
// gets, so that event sets the point instead of ending the show.
struct StartPoint {
  POINT point{};
  bool known = false;
  bool Left() {
    POINT now{};
    if (!GetCursorPos(&now)) return false;
    if (!known) {
      point = now;
      known = true;
      return false;
    }
    return now.x != point.x || now.y != point.y;
  }
};
StartPoint g_startPoint;
StartPoint g_backgroundStart;

// What ends a screensaver, for both of its windows; true when handled.
bool ScreensaverInput(UINT message, StartPoint& start, LRESULT* result) {
  if (!g_screensaver) return false;
  switch (message) {
    case WM_SETCURSOR: SetCursor(nullptr); *result = 0; return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case kQuitRequestMessage:
    case WM_CLOSE:
      PostQuitMessage(0);
      *result = 0;
      return true;
    case WM_MOUSEMOVE:
      if (start.Left()) PostQuitMessage(0);
      *result = 0;
      return true;
    default: return false;
  }
}

LONG Style() { return g_player != nullptr ? GetAttrInt(g_player->rootRecord(), 11, 0) : 0; }

LRESULT CALLBACK MainWindowFilter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; ScreensaverInput(message, g_startPoint, &result)) return result;
  switch (message) {
    case kQuitRequestMessage:
      if (lParam == 1 || !(Style() & kKeepsPlaying)) PostQuitMessage(0);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) return MainWindowFilter(window, kQuitRequestMessage, 0, lParam);
      break;
    case WM_SYSCOMMAND: {
      const WPARAM command = wParam & 0xFFF0;
      if (command == kKeyMenu || command == kScreenSave || command == kMonitorPower) return 0;
      break;
    }
    case kStyleMessage: return 0;
    default: break;
  }
  // Messages sent rather than posted carry no message record of their own.
  MSG record = g_message;
  if (record.hwnd != window || record.message != message) {
    record = MSG{window, message, wParam, lParam, 0, POINT{}};
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) {
      record.pt = POINT{static_cast<LONG>(static_cast<short>(LOWORD(lParam))),
                        static_cast<LONG>(static_cast<short>(HIWORD(lParam)))};
      ClientToScreen(window, &record.pt);
    } else {
      const DWORD position = GetMessagePos();
      record.pt = POINT{static_cast<LONG>(static_cast<short>(LOWORD(position))),
                        static_cast<LONG>(static_cast<short>(HIWORD(position)))};
    }
  }
  return PresentationWindowProc(g_player, window, message, wParam, lParam, &record);
}

RECT WindowRect(const DesignSize& design) {
  RECT desktop{};
  if (!GetWindowRect(GetDesktopWindow(), &desktop) || desktop.right <= desktop.left) {
    desktop = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  if (design.style & kFullScreen) return desktop;
  LONG x = (desktop.right - design.width) / 2, y = (desktop.bottom - design.height) / 2;
  LONG width = design.width, height = design.height;
  if (design.style & kFramed) {
    const int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
    x -= frameX, width += 2 * frameX;
    y -= frameY, height += 2 * frameY;
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    y -= caption, height += caption;
  }
  x = std::max<LONG>(x, 0), y = std::max<LONG>(y, 0);
  width = std::min<LONG>(width, desktop.right - x);
  height = std::min<LONG>(height, desktop.bottom - y);
  return RECT{x, y, x + width, y + height};
}

// One class for every background window: the colour is each window's own
// brush, painted on WM_ERASEBKGND, so that a second presentation with a
// background needs no second registration.
LRESULT CALLBACK BackgroundProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; ScreensaverInput(message, g_backgroundStart, &result)) return result;
  if (message == WM_ERASEBKGND && g_backgroundBrush != nullptr) {
    RECT client{};
    GetClientRect(window, &client);
    FillRect(reinterpret_cast<HDC>(wParam), &client, g_backgroundBrush);
    return 1;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

bool OpenBackground(LONG colour, const char* title) {
  if (!g_backgroundRegistered) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = BackgroundProc;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kBackgroundClass;
    if (RegisterClass(&windowClass) == 0) return false;
    g_backgroundRegistered = true;
  }
  const DWORD rgb = static_cast<DWORD>(colour);
  g_backgroundBrush = CreateSolidBrush(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  g_background = CreateWindowEx(0, kBackgroundClass, title, WS_POPUP | WS_VISIBLE | WS_MAXIMIZE, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                nullptr, nullptr);
  g_backgroundStart = StartPoint{};
  return g_background != nullptr;
}

// The crash report: the fault's code and its address inside the program.
LONG CrashReport(EXCEPTION_POINTERS* pointers) {
  if (pointers == nullptr || pointers->ExceptionRecord == nullptr) return EXCEPTION_CONTINUE_SEARCH;
  const auto base = reinterpret_cast<uintptr_t>(GetModuleHandle(nullptr));
  const auto address = reinterpret_cast<uintptr_t>(pointers->ExceptionRecord->ExceptionAddress);
  std::string shown;
  // The text's two numbers, filled here: the player's formatter takes
  // decimal and hexadecimal numbers without a width.
  char code[16], offset[16];
  std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(pointers->ExceptionRecord->ExceptionCode));
  std::snprintf(offset, sizeof offset, "%08lx", static_cast<unsigned long>((address - base) & 0xFFFFFFFFu));
  const char* numbers[2] = {code, offset};
  int next = 0;
  for (const char* at = OwnStringText(kCrashText); *at != '\0'; ++at) {
    if (next < 2 && std::strncmp(at, "%08lx", 5) == 0) {
      shown += numbers[next++];
      at += 4;
    } else {
      shown += *at;
    }
  }
  std::fprintf(stderr, "%s\n", shown.c_str());
  MessageBox(nullptr, shown.c_str(), OwnStringText(kWarningCaption), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
  return EXCEPTION_EXECUTE_HANDLER;
}

// Fewer than 256 colours cannot show a presentation.
// (The screen's own depth: a new memory context here reports the one-bit
// bitmap it starts with.)
bool DisplayHasColours() {
  HDC screen = GetDC(nullptr);
  const int bits = screen != nullptr ? GetDeviceCaps(screen, BITSPIXEL) : 32;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return bits > 7;
}

bool CarriesPresentation(const char* program) {
  HANDLE file = nullptr;
  if (FileOpen(program, kFileRead, &file) != 0) return false;
  ULONGLONG offset = 0;
  DWORD size = 0;
  const bool found = FindResourceInFile(file, kResourceRcData, "PRESENTATION", 0, &offset, &size);
  FileClose(&file);
  return found;
}

}  // namespace

void StartPlayerServices() {
  SeedRandom(GetTickCount());
  DetectCpuFeatures();
  InitPlayerUi();
  InitBlendTables();
  RunClassStartHooks();
  // Script extensions come only from the installed program's folder: a
  // packaged show or screensaver runs from wherever it was saved or
  // downloaded, and a library lying beside it, or beside a presentation,
  // would run its code.
  static const int plugins = LoadExtensionPlugins(platform::ToDrivePath(ExtensionFolder()).c_str());
  (void)plugins;
}

void EndPlayerServices() {
  // The sounds the scripts opened end with the player, as they would with
  // its process.
  mciSendString("close all", nullptr, 0, nullptr);
  RunClassStopHooks();
  DoneBlendTables();
  DoneUi();
}

BOOL RegisterPlayerClass() {
  if (g_classRegistered) return TRUE;
  WNDCLASS windowClass{};
  windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MainWindowFilter;
  // Kept for the process, as the class is: the desktop shows it for every
  // presentation's window.
  static const HICON icon = LoadOwnIcon(nullptr, kOwnProgramIcon);
  windowClass.hIcon = icon;
  windowClass.lpszClassName = kPlayerClass;
  if (RegisterClass(&windowClass) == 0) return FALSE;
  g_classRegistered = true;
  return TRUE;
}

Player* CurrentPlayer() { return g_player; }
void SetScreensaverMode(bool on) { g_screensaver = on; }
HWND PresentationWindow() { return g_window; }

BOOL OpenPresentation(int source, const std::string& path) {
  g_path = path;
  g_player = CreatePlayer(source == kSourceOwnResource ? kModeOwnResource : kModeFile, path.c_str());
  if (g_player == nullptr) return FALSE;
  // A screensaver's scripts start no programs: nobody is there to be asked.
  AttachScriptEngine(g_player, nullptr, g_screensaver);
  DesignSize design;
  GetDesignSize(g_player, &design);
  const std::string title = BlobText(GetAttr(g_player->rootRecord(), 6));
  // A screensaver always covers the screen, black unless told otherwise.
  if (g_screensaver && design.windowValue == -1) design.windowValue = 0;
  if (design.windowValue != -1 && !OpenBackground(design.windowValue, title.c_str())) return FALSE;
  const RECT rect = WindowRect(design);
  const DWORD style = (design.style & kFramed) ? (WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW)
                                               : (WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU);
  g_window = CreateWindowEx((design.style & kTopMost) ? WS_EX_TOPMOST : 0, kPlayerClass, title.c_str(), style,
                            rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, g_background,
                            nullptr, nullptr, nullptr);
  if (g_window == nullptr) return FALSE;
  g_startPoint = StartPoint{};
  FrameSurface* surface = nullptr;
  if (CreateWindowSurface(g_player, g_window, &surface) != S_OK) return FALSE;
  g_player->presentationWindow = g_window;
  CreateTooltipWindow(g_player, g_window);
  if (StartPresentation(g_player, nullptr) != S_OK) return FALSE;
  ShowWindow(g_window, (design.style & kFullScreen) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  return TRUE;
}

void ClosePresentation() {
  if (g_player != nullptr) {
    StopPresentation(g_player);
    DestroyTooltipWindow(g_player);
    g_player->presentationWindow = nullptr;
    DestroyPlayerSurface(g_player);
  }
  if (g_window != nullptr) DestroyWindow(g_window);
  g_window = nullptr;
  if (g_player != nullptr) ClosePlayer(g_player);
  g_player = nullptr;
  if (g_background != nullptr) DestroyWindow(g_background);
  g_background = nullptr;
  if (g_backgroundBrush != nullptr) DeleteObject(g_backgroundBrush);
  g_backgroundBrush = nullptr;
}

bool ChoosePresentation(HWND owner, std::string* path) {
  CFileDialog dialog(TRUE, "gvp", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Glimview (*.gvp)|*.gvp||");
  dialog.m_ofn.hwndOwner = owner;
  if (dialog.DoModal() != IDOK) return false;
  *path = dialog.GetPathName().GetString();
  return !path->empty();
}

void RunPlayerLoop() {
  for (;;) {
    const BOOL got = GetMessage(&g_message, nullptr, 0, 0);
    if (got <= 0) break;
    switch (g_message.message) {
      case kSetPathMessage:
        if (g_message.lParam != 0) g_path = reinterpret_cast<const char*>(g_message.lParam);
        break;
      case kOpenPresentationMessage:
        // A presentation that cannot be opened leaves the program nothing
        // to show.
        if (!OpenPresentation(static_cast<int>(g_message.lParam), g_path)) {
          ClosePresentation();
          return;
        }
        break;
      case kClosePresentationMessage: ClosePresentation(); break;
      case kChooseAnotherMessage: {
        std::string chosen;
        if (!ChoosePresentation(g_window, &chosen)) break;
        ClosePresentation();
        if (!OpenPresentation(kSourceFile, chosen)) {
          ClosePresentation();
          return;
        }
        break;
      }
      default:
        TranslateMessage(&g_message);
        DispatchMessage(&g_message);
        break;
    }
  }
  ClosePresentation();
}

int GlimviewMain(int argc, char** argv) {
  SetUnhandledExceptionFilter(CrashReport);
  // Before any thread starts: a show left running at logout or stopped with
  // Ctrl+C ends as on Escape, closing its presentation and its sound.
  const DWORD guiThread = GetCurrentThreadId();
  platform::RouteTerminationSignals([guiThread] { PostThreadMessage(guiThread, WM_QUIT, 0, 0); });
  lumira::display::StartDisplay();
  if (!DisplayHasColours()) {
    ShowPlayerMessage(nullptr, kWarningCaption, kTooFewColours, 0, nullptr);
    lumira::display::StopDisplay();
    return 0;
  }
  StartPlayerServices();
  if (!RegisterPlayerClass()) return 0;
  std::string path;
  int source = kSourceFile;
  if (argc > 1) {
    path = platform::ToDrivePath(argv[1]);
  } else {
    // A packaged player carries its presentation; the plain player shows
    // its start page, and asks for a presentation when it cannot.
    char own[MAX_PATH] = {};
    GetModuleFileName(nullptr, own, MAX_PATH);
    path = own;
    source = kSourceOwnResource;
    if (!CarriesPresentation(own)) {
      source = kSourceFile;
      path = WriteStartPresentation();
      if (path.empty() && !ChoosePresentation(nullptr, &path)) {
        EndPlayerServices();
        lumira::display::StopDisplay();
        return 0;
      }
    }
  }
  static std::string posted;
  posted = path;
  PostThreadMessage(GetCurrentThreadId(), kSetPathMessage, 0, reinterpret_cast<LPARAM>(posted.c_str()));
  PostThreadMessage(GetCurrentThreadId(), kOpenPresentationMessage, 0, source);
  RunPlayerLoop();
  EndPlayerServices();
  lumira::display::StopDisplay();
  return 0;
}
