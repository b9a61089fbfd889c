/*
 * Shows a folder list as a drop-down under a given rectangle. Create opens the pop-up, takes the
 * mouse capture and calls Init, which builds the skinned list; Fill then navigates, prunes, sizes
 * and selects in it. While it is open, PreTranslateMessage hands keys to the list's control and
 * mouse messages to RouteMouse. A choice or a close is posted to the owner as kChosenMessage, and
 * GetSelectedPath gives the row's path for as long as the list exists.
 */
#include "browser/explorer/CDriveListWnd.h"

#include <string>

#include "app/route/IMessageBoxRoute.h"
#include "app/startup/IApplicationCalls.h"
#include "browser/explorer/CDriveComboTreeListBox.h"
#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/RvPath.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/TreeListDefs.h"
#include "ui/dialogs/SkinFunctions.h"

namespace {

constexpr int kStartHeight = 20;
constexpr int kIconResource = 110;

LPCSTR WindowClass() {
  // The static registers the class on the first call and reuses the name after that.
  static const LPCSTR name =
      AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                          reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)),
                          ::LoadIcon(nullptr, MAKEINTRESOURCE(kIconResource)));
  return name;
}

// The range covers moves and the left button going down and up; right clicks, double clicks and
// the wheel lie outside it.
bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_LBUTTONUP; }

std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace

CDriveListWnd::CDriveListWnd() : m_list(new CDriveComboTreeListBox) { m_list->AddRef(); }

CDriveListWnd::~CDriveListWnd() {
  // Destroying the window runs WM_DESTROY through WindowProc, which releases the list and clears
  // the pointer. The release below is left for a window that was never created.
  if (GetSafeHwnd()) DestroyWindow();
  if (m_list) m_list->Release();
}

// The list opens under the rectangle: its top is not needed.
BOOL CDriveListWnd::Create(int left, int /*top*/, int right, int bottom, CWnd* owner, const char* currentPath) {
  m_owner = owner;
  const BOOL created = CreateEx(WS_EX_TOOLWINDOW, WindowClass(), "DriveList", WS_POPUPWINDOW, left, bottom, right - left,
                                kStartHeight, owner ? owner->GetSafeHwnd() : nullptr, nullptr);
  BOOL placed = FALSE;
  if (created) {
    placed = SetWindowPos(nullptr, left, bottom, right - left, kStartHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNORMAL);
  }
  // The capture brings mouse messages to this window even when the pointer is outside it, which is
  // how RouteMouse notices a click elsewhere.
  if (created && placed) SetCapture();
  Init(currentPath);
  return created && placed;
}

bool CDriveListWnd::Init(const char* path) {
  if (!GetSafeHwnd()) return false;
  const std::string surface = WithSeparator(ApplicationCalls().GetSkinFolderPath()) + "Surface.ini";
  // Checked before the list is built, so that a missing skin file gets its own message.
  if (GetFileAttributes(surface.c_str()) == INVALID_FILE_ATTRIBUTES) {
    CString text;
    text.Format(ProgramText(kSkinMissingText, "\"surface.ini\" not found in default skin directory.\n\n Please reinstall "
                                              "Tavik %s."),
                ApplicationCalls().GetProductName().GetString());
    ShowRoutedMessageBox(text, MB_OK);
    return false;
  }
  RECT client{};
  GetClientRect(&client);
  // Any result but 0 is a failure. The view is fetched only after this call, and fonts, icons and
  // styles are set on it.
  if (m_list->CreateFromSkin(this, kListId, client, kSkinSection, nullptr, nullptr, nullptr, nullptr,
                             surface.c_str()) != 0) {
    ShowRoutedMessageBox(ProgramText(kViewFailedText, "A list view could not be created! "), MB_OK);
    return false;
  }
  CRV_RVTLCView* view = m_list->GetView();
  LOGFONT font{};
  ReadSkinFont(kSkinSection, &font);
  if (view) view->SetFont(&font);
  m_list->SetNotifyWindow(this);
  m_list->SetImageList(FALSE);
  if (view) view->SetExpandButtonIcons(true, nullptr);
  Fill(path);
  // The main window's shortcuts do not reach a pop-up: the drop-down's
  // control moves on the arrow keys itself.
  if (view) view->AddControlStyle(TLCS_WANTKEYS);
  return true;
}

void CDriveListWnd::Fill(const char* path) {
  std::string target = path && *path ? path : "";
  // Without a path the user's documents folder is taken. If that cannot be had either, the target
  // stays empty and nothing is navigated or pruned.
  if (target.empty() && ApplicationCalls().GetSpecialFolder(CSIDL_PERSONAL, target)) target = WithSeparator(target);
  if (!target.empty()) {
    // Navigating comes first, because pruning changes nothing until the path has a node.
    m_list->Navigate(RvOSAL::RvPath(target.c_str()), CExplorerListBox::kFolderTree, nullptr);
    m_list->PrunePath(target.c_str());
  }
  // The chain down to the path is shown open.
  if (CRV_RVTLCView* view = m_list->GetView())
    for (CRV_RVTLCViewItem* node = m_list->FindItemByPath(target.c_str(), nullptr); node; node = m_list->GetParentItem(node))
      view->ExpandItem(node, true, false);
  // The rows are counted from the top, in the room the list may take at
  // most.
  if (CWnd* control = m_list->GetControlWindow()) {
    RECT client{};
    GetClientRect(&client);
    control->MoveWindow(0, 0, client.right - client.left, kMaxHeight, FALSE);
  }
  CRV_RVTLCViewItem* first = m_list->GetFirstChildItem(nullptr);
  if (first) m_list->EnsureItemVisible(first);
  const int height = m_list->FitHeight(kMaxHeight, TRUE);
  if (CWnd* control = m_list->GetControlWindow(); control && height > 0) {
    // The outer size is worked out from the list with the same styles Create used. With a border
    // of one pixel, a list of 200 by 90 needs a window of 202 by 92. Only the size is taken from
    // it; the top left corner stays.
    RECT screen{};
    control->GetWindowRect(&screen);
    // The window's frame goes around the list.
    RECT outer = screen;
    ::AdjustWindowRectEx(&outer, WS_POPUPWINDOW, FALSE, WS_EX_TOOLWINDOW);
    RECT now{};
    GetWindowRect(&now);
    SetWindowPos(nullptr, now.left, now.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Resizing the window comes first, then the list is put back at its corner with the size
    // measured before.
    control->MoveWindow(0, 0, screen.right - screen.left, screen.bottom - screen.top, TRUE);
  }
  // The first row is selected as a fallback for an empty target; the row of the path follows when
  // there is one.
  if (first) m_list->SelectItem(first, true, false);
  if (!target.empty()) m_list->SelectItemByPath(target.c_str(), true, false, nullptr, false);
  if (CWnd* control = m_list->GetControlWindow()) control->SetFocus();
}

const char* CDriveListWnd::GetSelectedPath() {
  // The list pointer is null once the window was destroyed. The text returned belongs to the row's
  // record, so it has to be used or copied before the list goes.
  auto* row = dynamic_cast<CYVTessoItem*>(m_list ? m_list->GetSelectedItem() : nullptr);
  CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
  return record ? record->GetPath() : nullptr;
}

void CDriveListWnd::RouteMouse(const MSG& message) {
  // These macros keep the sign, so a point left of or above the window stays negative and fails
  // the test below.
  POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
  if (message.hwnd != GetSafeHwnd()) ::MapWindowPoints(message.hwnd, GetSafeHwnd(), &point, 1);
  RECT client{};
  GetClientRect(&client);
  if (::PtInRect(&client, point)) {
    POINT screen = point;
    ClientToScreen(&screen);
    HWND target = ::WindowFromPoint(screen);
    // Sending the message on to this window itself would bring nothing, so a point on its bare
    // area ends here.
    if (!target || target == GetSafeHwnd()) return;
    // The window under the point reads the point in its own coordinates.
    POINT local = screen;
    ::ScreenToClient(target, &local);
    ::SendMessage(target, message.message, message.wParam, MAKELPARAM(local.x, local.y));
  } else if (message.message == WM_LBUTTONDOWN && m_owner) {
    // A press outside closes the list without a choice. It is posted, so this handler has returned
    // before the owner acts on it.
    m_owner->PostMessage(kChosenMessage, 0, kClosedWithoutChoice);
  }
}

BOOL CDriveListWnd::PreTranslateMessage(MSG* message) {
  switch (message->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEWHEEL:
      if (CWnd* control = m_list ? m_list->GetControlWindow() : nullptr)
        control->SendMessage(message->message, message->wParam, message->lParam);
      // Enter takes the entry the arrow keys went to, as a click would;
      // Escape closes the list as a click outside it does.
      if (message->message == WM_KEYDOWN && m_owner) {
        // A zero lParam stands for a choice, kClosedWithoutChoice for none. The key went to the
        // control first, so the selection is up to date.
        if (message->wParam == VK_RETURN) m_owner->PostMessage(kChosenMessage, 0, 0);
        if (message->wParam == VK_ESCAPE) m_owner->PostMessage(kChosenMessage, 0, kClosedWithoutChoice);
      }
      // TRUE ends the handling here; otherwise a focused control would get the same key twice.
      return TRUE;
    default:
      break;
  }
  if (IsMouseMessage(message->message)) {
    RouteMouse(*message);
    return TRUE;
  }
  return CWnd::PreTranslateMessage(message);
}

LRESULT CDriveListWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kChosenMessage) {
    // Passed on by post, so the list's click handler that sent it can finish before the owner
    // takes the list down.
    if (m_owner) m_owner->PostMessage(kChosenMessage, wParam, lParam);
    return 0;
  }
  if (message == WM_DESTROY) {
    // Only a capture this window still holds is given back.
    if (CWnd::GetCapture() == this) ::ReleaseCapture();
    if (m_list) {
      if (m_list->GetSafeHwnd()) m_list->DestroyWindow();
      m_list->Release();
      // Cleared so that neither the destructor nor a late key or GetSelectedPath call uses the
      // released list.
      m_list = nullptr;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
