/*
 * Shows a help file as a panel with a tree of topics. The constructor reads the layout and the
 * items, and OnInitDialog creates the list and fills it with a row for each item. m_items, m_tips
 * and m_rows share one index, and IndexOf leads from a row back to it. List events arrive through
 * the listener methods and go to the owner as posted messages. Topic and tip messages carry
 * pointers into m_items and m_tips, so those vectors must stay in place while a message is
 * pending.
 */
#include "mainwnd/window/CHelpWizardCtrl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "browser/lists/CTessoBaseListbox.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/FileApi.h"
#include "platform/mfc/CDC.h"
#include "platform/files/SpecialFolders.h"
#include "platform/user/User.h"
#include "skin/treelist/CRVTreeListBase.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "skin/treelist/TreeListDefs.h"
#include "skin/treelist/TreeListRecords.h"

namespace {

// A skin's help file is small; a larger one is refused whole.
constexpr DWORD kMaxFileSize = 1 << 20;
// Limits a looked-up value to 4095 characters and its terminator.
constexpr int kMaxValue = 4096;
constexpr char kHelpWizardCtrlLayout[] = "Layout";

// One row: the item's outline number and title.
class HelpWizardRow : public CRV_RVTLCViewItem {
 public:
  HelpWizardRow(const SHelpWizardItem& item, const std::string& label) : m_expandable(item.children > 0) {
    SetText(label.c_str());
  }
  bool IsExpandable() override { return m_expandable; }

 private:
  bool m_expandable;
};

std::string ReadText(const std::string& path) {
  std::string text;
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  const DWORD size = GetFileSize(file, nullptr);
  // A file that is too large or whose size cannot be read gives the same empty text as a missing
  // one.
  if (size != INVALID_FILE_SIZE && size <= kMaxFileSize) {
    text.resize(size);
    DWORD read = 0;
    if (!ReadFile(file, text.data(), size, &read, nullptr)) read = 0;
    // Cuts the text to the bytes that arrived; after a failed read it is empty.
    text.resize(read);
  }
  CloseHandle(file);
  return text;
}

// The file's integer, the default where it is missing or -1.
int LayoutInt(CRVIniFile& ini, const char* key, int fallback) {
  const int value = ini.GetInt(kHelpWizardCtrlLayout, key, fallback);
  return value == -1 ? fallback : value;
}

}  // namespace

CHelpWizardCtrl::CHelpWizardCtrl(const char* helpFile) : m_helpFile(helpFile ? helpFile : "") {
  int categoryHeight = 40;
  if (!m_helpFile.empty()) {
    CRVIniFile ini;
    if (ini.CRVIniFileOpen(m_helpFile.c_str())) {
      const CString margins = ini.GetString(kHelpWizardCtrlLayout, "Margins", "0 10 0 10");
      int l = 0, t = 10, r = 0, b = 10;
      // All four numbers are needed. A text such as "0 10 0" is ignored and the margins keep their
      // initial values.
      if (std::sscanf(margins.GetString(), "%d %d %d %d", &l, &t, &r, &b) == 4) m_margins = RECT{l, t, r, b};
      categoryHeight = LayoutInt(ini, "CHeight", 40);
      m_topicHeight = LayoutInt(ini, "THeight", 20);
      m_look.Read(ini, platform::GetProgramDataFolder());
    }
  }
  // Runs even when no file was opened: the text is then empty and the default heights are passed.
  m_items = helpwizard::ParseItems(ReadText(m_helpFile), categoryHeight, m_topicHeight);
  m_tips.reserve(m_items.size());
  // Each tip points at the text held in m_items, so the items' texts must not change or move after
  // this.
  for (const SHelpWizardItem& item : m_items) m_tips.push_back(mainmsg::CHelpTipRecord{item.id, item.text.c_str()});
}

CHelpWizardCtrl::~CHelpWizardCtrl() {
  if (m_list) {
    // The list's window goes before its reference is given back, and before the dialog that is its
    // parent.
    if (m_list->GetSafeHwnd()) m_list->DestroyWindow();
    m_list->Release();
  }
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CHelpWizardCtrl::Create(UINT templateId, CWnd* owner) {
  // Set first, because OnInitDialog can run before CDialog::Create returns and list events post to
  // the owner.
  m_owner = owner;
  return CDialog::Create(templateId, owner);
}

BOOL CHelpWizardCtrl::OnInitDialog() {
  CDialog::OnInitDialog();
  RECT client{};
  GetClientRect(&client);
  m_list = new CTessoBaseListbox;
  m_list->AddRef();
  // With margins 0 10 0 10, a client area of 300 by 200 leaves the list 0, 10 to 300, 190.
  const RECT area{client.left + m_margins.left, client.top + m_margins.top, client.right - m_margins.right,
                  client.bottom - m_margins.bottom};
  if (m_list->CreateWithView(this, kListId, area, 0, 0, 0) != 0) {
    m_list->Release();
    // The panel stays open without a list, which is why the other methods test m_list before using
    // it.
    m_list = nullptr;
    return TRUE;
  }
  // The list box's own window is a hidden helper; the rows live in its
  // control window, which takes the clicks.
  if (CWnd* control = m_list->GetControlWindow()) control->ShowWindow(SW_SHOW);
  if (CRV_RVTLCView* view = m_list->GetView()) {
    view->SetRowHeight(m_topicHeight);
    // Below the last row, as around the rows.
    view->SetBackgroundColor(m_look.Background());
    // Each row is as high as its item says; the panel is fitted to its
    // rows, so the list never scrolls and shows no scroll bars.
    if (CRVTreeListBaseV1_15* control = view->GetControl())
      control->SetStyle((control->GetStyle() | TLCS_VARIABLEHEIGHT) &
                        ~(TLCS_HSCROLL | TLCS_VSCROLL | TLCS_SYSSCROLLBARS));
    view->ApplyLayout();
  }
  m_list->AddListener(this);
  FillList();
  return TRUE;
}

void CHelpWizardCtrl::FillList() {
  // Starts with a null for each item. A row the list refuses leaves its null in place, so later
  // indexes still match m_items.
  m_rows.assign(m_items.size(), nullptr);
  if (!m_list) return;
  for (size_t i = 0; i < m_items.size(); ++i) {
    const SHelpWizardItem& item = m_items[i];
    auto* row = new HelpWizardRow(item, m_look.RowText(item));
    // A parent must stand before its children in m_items, as its row is looked up here. A child
    // whose parent was refused gets a null parent, as a top-level item does.
    CRV_RVTLCViewItem* parent = item.parent >= 0 ? m_rows[static_cast<size_t>(item.parent)] : nullptr;
    if (!m_list->InsertItemBefore(row, parent, nullptr)) {
      // The list did not take the row, so it is still owned here.
      delete row;
      continue;
    }
    m_rows[i] = row;
  }
}

int CHelpWizardCtrl::IndexOf(CRV_RVTLCViewItem* row) const {
  // Tested before the search, since a null would match the empty slot of a refused row.
  if (!row) return -1;
  const auto found = std::find(m_rows.begin(), m_rows.end(), row);
  return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

void CHelpWizardCtrl::SetRowOpen(size_t index, bool open) {
  // The items change first and the view follows: the loop compares each row that has children with
  // its item and expands or collapses those that differ. The height is fitted last, when the open
  // states are final.
  helpwizard::SetOpen(m_items, index, open);
  if (CRV_RVTLCView* view = m_list ? m_list->GetView() : nullptr)
    for (size_t i = 0; i < m_rows.size(); ++i)
      if (m_rows[i] && m_items[i].children > 0 && view->IsExpanded(m_rows[i]) != m_items[i].open)
        view->ExpandItem(m_rows[i], m_items[i].open, false);
  FitHeight(-1, -1);
}

void CHelpWizardCtrl::ClickRow(size_t index) {
  if (index >= m_items.size()) return;
  SHelpWizardItem& item = m_items[index];
  // An item with an id is a topic and goes to the owner, even if it has children. One without an
  // id is a heading that a click opens or closes.
  if (item.id != 0) {
    if (m_owner && m_owner->GetSafeHwnd()) m_owner->PostMessage(kTopicMessage, reinterpret_cast<WPARAM>(&item), 0);
    return;
  }
  if (item.children > 0) SetRowOpen(index, !item.open);
}

void CHelpWizardCtrl::PressKey(size_t index, UINT virtualKey) {
  if (index >= m_items.size() || (virtualKey != VK_RETURN && virtualKey != VK_SPACE)) return;
  SHelpWizardItem& item = m_items[index];
  // Enter on a topic with children posts nothing, while Space does. Headings without an id are
  // ignored for both keys.
  if (item.id == 0 || (virtualKey == VK_RETURN && item.children > 0)) return;
  if (m_owner && m_owner->GetSafeHwnd()) m_owner->PostMessage(kTopicMessage, reinterpret_cast<WPARAM>(&item), 0);
}

bool CHelpWizardCtrl::OnListButtonUp(const CRV_Sender&, POINT, CRV_RVTLCViewItem* item) {
  const int index = IndexOf(item);
  if (index >= 0) ClickRow(static_cast<size_t>(index));
  return false;
}

void CHelpWizardCtrl::PostTip(size_t index, POINT screen) {
  if (index >= m_tips.size() || !m_owner || !m_owner->GetSafeHwnd()) return;
  // The low word carries y and the high word x, so the receiver has to unpack them in that order.
  m_owner->PostMessage(kTipMessage, reinterpret_cast<WPARAM>(&m_tips[index]),
                       MAKELPARAM(static_cast<WORD>(screen.y), static_cast<WORD>(screen.x)));
}

void CHelpWizardCtrl::HoverRow(size_t index, POINT screen) {
  if (index >= m_items.size()) return;
  // A repeated hover at the same point over the same row is dropped, so a resting mouse does not
  // post the tip again.
  if (screen.x == m_lastHover.x && screen.y == m_lastHover.y && m_hoverRow == static_cast<int>(index)) return;
  m_lastHover = screen;
  if (m_hoverRow != static_cast<int>(index)) {
    m_hoverRow = static_cast<int>(index);
    if (m_list && m_rows[index]) m_list->SelectItem(m_rows[index], true, false);
  }
  // Beside the row rather than at the mouse: a tip under the pointer would
  // take the click meant for the row.
  POINT at{};
  if (TipPlace(index, at)) PostTip(index, at);
}

bool CHelpWizardCtrl::TipPlace(size_t index, POINT& at) const {
  CRV_RVTLCView* view = m_list ? m_list->GetView() : nullptr;
  RECT row{};
  if (index >= m_rows.size() || !m_rows[index] || !view || !view->GetItemRect(m_rows[index], &row)) return false;
  // At the row's right edge, one row height above its top.
  at = POINT{row.right, row.top * 2 - row.bottom};
  // A row from 40 to 60 gives y = 40 * 2 - 60 = 20 in the control's own coordinates, which become
  // screen coordinates here.
  if (CWnd* control = m_list->GetControlWindow()) control->ClientToScreen(&at);
  return true;
}

bool CHelpWizardCtrl::OnListHover(const CRV_Sender&, CRV_RVTLCViewItem* item) {
  const int index = IndexOf(item);
  if (index < 0) return false;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  HoverRow(static_cast<size_t>(index), cursor);
  return false;
}

bool CHelpWizardCtrl::OnListItemSelectionChanged(const CRV_Sender&, CRV_RVTLCViewItem* item, bool select, bool) {
  const int index = IndexOf(item);
  POINT at{};
  // Moving the selection by keyboard also brings up the tip, at the same place as a hover does.
  // Deselected rows post nothing.
  if (select && index >= 0 && TipPlace(static_cast<size_t>(index), at)) PostTip(static_cast<size_t>(index), at);
  return false;
}

// Returns true just for the keys that hide the panel. Enter and Space are acted on through
// PressKey but still return false.
bool CHelpWizardCtrl::OnListKey(const CRV_Sender&, const tagsTLCNKey* key) {
  // The kind is the key message the list read.
  if (!key) return false;
  if (key->virtualKey == VK_MENU && key->kind != WM_KEYDOWN) {
    // Alt released, or pressed as a system key: the user closes the panel.
    Hide(1);
    return true;
  }
  if (key->kind != WM_KEYDOWN) return false;
  if (key->virtualKey == VK_ESCAPE) {
    Hide(1);
    return true;
  }
  const int index = IndexOf(m_list ? m_list->GetCaretItem() : nullptr);
  if (index >= 0) PressKey(static_cast<size_t>(index), key->virtualKey);
  return false;
}

bool CHelpWizardCtrl::OnListMeasureItem(const CRV_Sender&, tagsTLCNMeasure* record) {
  CRV_RVTLCView* view = m_list ? m_list->GetView() : nullptr;
  // The record names the row by the control's element, which the view translates to the row and
  // IndexOf to the item. An unknown row leaves the record untouched.
  const int index = record && view ? IndexOf(view->ItemOf(record->element)) : -1;
  if (index < 0) return false;
  RECT client{};
  m_list->GetClientRect(&client);
  record->width = client.right - client.left;
  record->height = m_items[static_cast<size_t>(index)].height;
  return true;
}

bool CHelpWizardCtrl::OnListDrawElement(const CRV_Sender&, CDC* dc, const RECT& rect, UINT flags,
                                         CRV_RVTLCViewItem* row) {
  const int index = IndexOf(row);
  if (!dc || index < 0) return false;
  constexpr UINT kSelected = 0x2;
  // The last argument marks the first row of the panel.
  m_look.DrawRow(*dc, rect, m_items[static_cast<size_t>(index)], (flags & kSelected) != 0, index == 0);
  return true;
}

void CHelpWizardCtrl::Hide(int byUser) {
  // A panel that is already hidden posts nothing. When several causes arrive together, the owner
  // hears once, with the byUser value of the first.
  if (!GetSafeHwnd() || !IsWindowVisible()) return;
  ShowWindow(SW_HIDE);
  if (m_owner && m_owner->GetSafeHwnd()) m_owner->PostMessage(kHiddenMessage, static_cast<WPARAM>(byUser), 0);
}

// The list's frame and scroll bar around its rows, as the control lays
// them out.
int CHelpWizardCtrl::ListChrome() const {
  CRV_RVTLCView* view = m_list ? m_list->GetView() : nullptr;
  CRVTreeListBaseV1_15* control = view ? view->GetControl() : nullptr;
  RECT whole{}, rows{};
  if (control && control->GetPartRect(TLCP_WINDOW, &whole) && control->GetPartRect(TLCP_LIST, &rows) &&
      whole.bottom > whole.top && rows.bottom >= rows.top)
    return std::max<int>((whole.bottom - whole.top) - (rows.bottom - rows.top), 0);
  // Used while the control cannot yet give usable part rectangles.
  return GetSystemMetrics(SM_CYHSCROLL);
}

void CHelpWizardCtrl::FitHeight(int x, int y) {
  if (!GetSafeHwnd()) return;
  RECT window{};
  GetWindowRect(&window);
  // A negative x means the panel stays where it is; y is then ignored.
  if (x < 0) {
    x = window.left;
    y = window.top;
  }
  // The panel's border lies outside its client area.
  RECT client{};
  GetClientRect(&client);
  const int border = std::max<int>((window.bottom - window.top) - (client.bottom - client.top), 0);
  // Rows of 200, margins of 10 and 10, list chrome of 4 and a border of 2 make 226.
  const int height = helpwizard::ShownHeight(m_items) + m_margins.top + m_margins.bottom + ListChrome() + border;
  MoveWindow(x, y, window.right - window.left, std::max(height, 1), TRUE);
  if (CWnd* control = m_list ? m_list->GetControlWindow() : nullptr) {
    // Read again because the move changed the client area that the list must now fill.
    GetClientRect(&client);
    control->MoveWindow(m_margins.left, m_margins.top, client.right - m_margins.left - m_margins.right,
                       std::max<int>(client.bottom - m_margins.top - m_margins.bottom, 0), TRUE);
  }
  Invalidate();
}

namespace {

// The value of the number's key in a section of the help file; false when
// the key is missing (the reader then gives back the key itself).
bool LookUpHelpFile(const char* helpFile, const char* section, int number, char* buffer, int size) {
  // On each false return the caller's buffer is left as it was.
  if (!buffer || size <= 0 || !helpFile || !*helpFile) return false;
  CRVIniFile ini;
  if (!ini.CRVIniFileOpen(helpFile)) return false;
  char key[16];
  std::snprintf(key, sizeof key, "%d", number);
  const CString value = ini.GetString(section, key, key);
  if (value == key) return false;
  // One byte is kept for the terminator: a size of 10 takes at most 9 characters and cuts off the
  // rest. The size is at least 1 here, so the subtraction cannot go below zero.
  const size_t length = std::min<size_t>(static_cast<size_t>(value.GetLength()),
                                         static_cast<size_t>(std::min(size, kMaxValue) - 1));
  std::memcpy(buffer, value.GetString(), length);
  buffer[length] = '\0';
  return true;
}

}  // namespace

bool LookUpHelpVideo(int number, char* buffer, int size, const char* helpFile) {
  return LookUpHelpFile(helpFile, "Videos", number, buffer, size);
}

bool LookUpHelpLink(int number, char* buffer, int size, const char* helpFile) {
  return LookUpHelpFile(helpFile, "URL", number, buffer, size);
}

bool CHelpWizardCtrl::LookUpVideo(int number, char* buffer, int size) const {
  return LookUpHelpVideo(number, buffer, size, m_helpFile.c_str());
}

bool CHelpWizardCtrl::LookUpLink(int number, char* buffer, int size) const {
  return LookUpHelpLink(number, buffer, size, m_helpFile.c_str());
}

LRESULT CHelpWizardCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      // Losing activation to another window counts as closed by the user, while the whole program
      // losing it, below, does not. Both messages still reach CDialog.
      if (LOWORD(wParam) == WA_INACTIVE) Hide(1);
      break;
    case WM_ACTIVATEAPP:
      if (!wParam) Hide(0);
      break;
    case WM_SYSKEYUP:
      Hide(0);
      break;
    case WM_MOUSEWHEEL:
      // The wheel is swallowed, as the panel is fitted to its rows and has nothing to scroll.
      return 0;
    case WM_ERASEBKGND:
      // The margins around the rows take the file's Background colour.
      if (wParam) {
        RECT client{};
        GetClientRect(&client);
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (dc) {
          dc->FillSolidRect(&client, m_look.Background());
          // Tells Windows that the background is done. Without a device context the base class
          // handles the message.
          return TRUE;
        }
      }
      break;
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
