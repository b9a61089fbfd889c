// A window of the program that takes drops and starts drags, on the real
// display, for the drag-and-drop tests with another program. It prints
// READY with where the window is, ENTER and DROP (key state, then the
// dropped paths joined by '|') for what arrives, and DRAGGED with the
// effect when a drag of the files named on its command line ends; the
// drag starts when the left button goes down in the window. The dragged
// file list is made only when a drop target asks for it, which it tells
// with RENDERED. With LUMIRA_XDND_DEMO_HOLD set, a button going down is
// told with PRESSED, and the drag starts only once a line comes on
// standard input: the window is as busy as a program that was doing
// something else when the user began to drag.

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/com/COleDataSource.h"
#include "platform/com/Ole.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/DropFiles.h"
#include "platform/user/User.h"

namespace {

std::vector<std::string> g_files;

// Checked against its arguments as printf is.
__attribute__((format(printf, 1, 2))) void Say(const char* format, ...) {
  va_list values;
  va_start(values, format);
  std::vprintf(format, values);
  va_end(values);
  std::fflush(stdout);
}

// The file list of the command line's files, made when first asked for.
class DemoFileSource : public COleDataSource {
 public:
  BOOL OnRenderGlobalData(FORMATETC* format, HGLOBAL* block) override {
    if (!format || format->cfFormat != CF_HDROP || !block) return FALSE;
    const std::vector<BYTE> list = lumira::user::MakeDropFilesBlock(g_files, POINT{0, 0}, false);
    *block = GlobalAlloc(GMEM_MOVEABLE, list.size());
    if (!*block) return FALSE;
    std::copy(list.begin(), list.end(), static_cast<BYTE*>(GlobalLock(*block)));
    GlobalUnlock(*block);
    Say("RENDERED\n");
    return TRUE;
  }
};

std::vector<std::string> FilesOf(IDataObject* data) {
  FORMATETC format{};
  format.cfFormat = CF_HDROP;
  STGMEDIUM medium{};
  std::vector<std::string> names;
  if (data->GetData(&format, &medium) != S_OK) return names;
  if (const void* block = GlobalLock(medium.hGlobal)) {
    lumira::user::ReadDropFileNames(block, GlobalSize(medium.hGlobal), names);
    GlobalUnlock(medium.hGlobal);
  }
  ReleaseStgMedium(&medium);
  return names;
}

class CPrintingTarget final : public IDropTarget {
 public:
  HRESULT QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }  // lives as long as the program
  ULONG Release() override { return 1; }
  HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL, DWORD* effect) override {
    Say("ENTER %u %zu\n", static_cast<unsigned>(keyState), FilesOf(data).size());
    *effect &= DROPEFFECT_COPY;
    return S_OK;
  }
  HRESULT DragOver(DWORD, POINTL, DWORD* effect) override {
    *effect &= DROPEFFECT_COPY;
    return S_OK;
  }
  HRESULT DragLeave() override {
    Say("LEAVE\n");
    return S_OK;
  }
  HRESULT Drop(IDataObject* data, DWORD keyState, POINTL, DWORD* effect) override {
    std::string joined;
    for (const std::string& name : FilesOf(data)) joined += (joined.empty() ? "" : "|") + name;
    Say("DROP %u %s\n", static_cast<unsigned>(keyState), joined.c_str());
    *effect &= DROPEFFECT_COPY;
    return S_OK;
  }
};

CPrintingTarget g_target;
bool g_reported = false;

LRESULT CALLBACK DemoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      if (!g_reported) {
        g_reported = true;
        RECT rect{};
        GetWindowRect(window, &rect);
        Say("READY %d %d %d %d\n", static_cast<int>(rect.left), static_cast<int>(rect.top),
            static_cast<int>(rect.right - rect.left), static_cast<int>(rect.bottom - rect.top));
      }
      return 0;
    }
    case WM_LBUTTONDOWN: {
      if (std::getenv("LUMIRA_XDND_DEMO_HOLD")) {
        Say("PRESSED\n");
        char line[16];
        if (!std::fgets(line, sizeof line, stdin)) return 0;
      }
      DemoFileSource source;
      source.DelayRenderData(CF_HDROP);
      Say("DRAGGED %u\n", static_cast<unsigned>(source.DoDragDrop()));
      return 0;
    }
    case WM_TIMER:
      PostQuitMessage(1);  // never outlives a forgotten test
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) g_files.push_back(platform::ToDrivePath(argv[i]));
  lumira::display::StartDisplay();
  WNDCLASSEX c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = &DemoProc;
  c.lpszClassName = "LumiraXdndDemo";
  RegisterClassEx(&c);
  HWND window = CreateWindowEx(0, "LumiraXdndDemo", "drops", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  if (RegisterDragDrop(window, &g_target) != S_OK) Say("NOREGISTER\n");
  SetTimer(window, 1, 120000, nullptr);
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  RevokeDragDrop(window);
  DestroyWindow(window);
  lumira::display::StopDisplay();
  return 0;
}
