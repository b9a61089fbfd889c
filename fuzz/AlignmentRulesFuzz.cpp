// Alignment sections of dialog layout files from any skin a user installs:
// random rule text is read into a layout manager for a small dialog and
// laid out. Nothing may crash, hang, overflow or read outside the input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/ini/CRVIniFileReader.h"
#include "gfx/draw/CRVStringAndIntTable.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CWnd.h"
#include "skin/core/layout/CRVLayoutManager.h"
#include "skin/core/layout/ReadAlignmentSections.h"

namespace {

struct Dialog {
  CWnd window, first, second;
  Dialog() {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    window.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr);
    first.CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, window.GetSafeHwnd(),
                   reinterpret_cast<HMENU>(101));
    second.CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE, 5, 50, 80, 30, window.GetSafeHwnd(),
                    reinterpret_cast<HMENU>(102));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Dialog* dialog = new Dialog;
  static CRVStringAndIntTable* names = new CRVStringAndIntTable;
  CRVIniFileReader reader;
  if (!reader.LoadFromText(reinterpret_cast<const char*>(data), static_cast<int>(size))) return 0;
  CRVLayoutManager manager;
  manager.SetWindow(&dialog->window);
  ReadAlignmentSections(&reader, &manager, &dialog->window, names, [](const std::string& name) {
    return name == "first" ? 101 : name == "second" ? 102 : -1;
  });
  for (unsigned int set = 0; manager.SetActiveLayoutSet(set); ++set) manager.Apply();
  return 0;
}
