/*
 * Gives the dialog tests a running headless display, a skin folder on disk and a small dialog
 * built in memory. A DialogSkin has to be alive before a TestDialog is made, since its constructor
 * starts the display and its destructor stops it. Files go into the folder by Linux path, while
 * the code under test gets the same folder in drive form.
 */
#include "tests/skin/core/dialogs/DialogTestSupport.h"

#include <filesystem>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/DialogTemplate.h"

namespace dialog_test {

DialogSkin::DialogSkin() {
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  std::filesystem::create_directories(LinuxPath(""));
}

DialogSkin::~DialogSkin() { lumira::display::StopDisplay(); }

void DialogSkin::Write(const std::string& relative, const std::string& text) const {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const std::filesystem::path path = LinuxPath(relative);
  std::filesystem::create_directories(path.parent_path());
  m_services.Dir().write("skin/" + relative, crlf);
}

void DialogSkin::Picture(const std::string& relative, int width, int height, COLORREF colour) const {
  std::filesystem::create_directories(std::filesystem::path(LinuxPath(relative)).parent_path());
  CRV_DIB picture;
  picture.Create(width, height, 24, 0);
  picture.Fill(colour);
  picture.SaveJPG(platform::ToDrivePath(LinuxPath(relative)).c_str(), 100.0f);
}

std::string DialogSkin::Folder() const { return m_services.Folder() + "\\"; }

bool TestDialog::Make(int width, int height, const std::vector<DialogItem>& items, DWORD style) {
  lumira::user::DialogDescription d;
  // A style of 0 selects the visible frameless pop-up, so the window size is also the client size.
  d.style = style ? style : (WS_POPUP | WS_VISIBLE);
  d.title = "test";
  for (const DialogItem& i : items) {
    lumira::user::DialogItemDescription item;
    item.id = static_cast<DWORD>(i.id);
    item.className = i.className;
    item.style = i.style | WS_CHILD | WS_VISIBLE;
    item.x = i.x, item.y = i.y, item.cx = i.cx, item.cy = i.cy;
    d.items.push_back(item);
  }
  // The template bytes are kept in a member, so they last as long as the dialog object does.
  m_template = d.Build();
  if (!CreateIndirect(m_template.data())) return false;
  // Dialog units differ from pixels: place everything in pixels.
  SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  for (const DialogItem& i : items)
    if (CWnd* item = GetDlgItem(i.id)) item->MoveWindow(i.x, i.y, i.cx, i.cy, FALSE);
  Pump();
  return true;
}

TestDialog::~TestDialog() {
  // A test may already have destroyed the window, in which case the handle is null and nothing is
  // left to do.
  if (GetSafeHwnd()) DestroyWindow();
}

void Pump() {
  // Returns as soon as the queue is empty; it does not wait for later messages.
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

}  // namespace dialog_test
