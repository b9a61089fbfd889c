/*
 * Extends the native combo box, which keeps the entries and the selection in every look. In the
 * button look the combo is hidden, a sibling button shows the current text and a popup menu built
 * from the entries replaces the list. In the edit look the combo stays visible with a skinned
 * frame, and a child button over the arrow forwards its clicks to it. Selection messages are
 * caught to keep the button's text current. SetCurSel and GetCurSel can count without separators,
 * while the code inside mostly calls the CComboBox versions with physical indexes.
 */
#include "skin/controls/combo/CRV_ComboBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/mfc/CClientDC.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/windowhelpers/WindowHelpers.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "skin/render/RendererFlags.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/user/User.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/menus/CRV_Menu.h"

namespace {

constexpr size_t kMaxText = 511;

}  // namespace

// The selection and text messages are caught as messages, so a plain SendMessage from elsewhere
// updates the button just as the methods do.
BEGIN_MESSAGE_MAP(CRV_ComboBox, CComboBox)
ON_WM_CHARTOITEM()
ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
ON_MESSAGE(CB_SETCURSEL, OnSelectMessage)
ON_MESSAGE(CB_SELECTSTRING, OnSelectStringMessage)
ON_WM_MOVE()
ON_WM_SIZE()
ON_WM_ENABLE()
ON_WM_PAINT()
LUMIRA_COMMAND_ENTRY(WM_REFLECT_BASE + WM_COMMAND, CBN_SELENDOK, 0, 0xFFFFFFFF, return self->OnReflectSelEndOk())
END_MESSAGE_MAP()

CRV_ComboBox::CRV_ComboBox() {
  LOGFONT font{};
  font.lfHeight = 14;
  font.lfWeight = FW_BOLD;
  std::strncpy(font.lfFaceName, "Arial", sizeof font.lfFaceName - 1);
  m_font = ::CreateFontIndirect(&font);
}

CRV_ComboBox::~CRV_ComboBox() {
  // The window goes first, while the button and menu its handlers use still exist. The font goes
  // last because InitButtonMode gives it to the button.
  if (GetSafeHwnd()) DestroyWindow();
  m_menu.reset();
  m_button.reset();
  m_dropButton.reset();
  if (m_font) ::DeleteObject(m_font);
}

BOOL CRV_ComboBox::DestroyWindow() {
  // The button is a child of the notify window and a sibling of the combo, so destroying the combo
  // would leave it standing. The edit look's drop button is a child of the combo and goes with it.
  if (m_button && m_button->GetSafeHwnd()) m_button->DestroyWindow();
  return CComboBox::DestroyWindow();
}

BOOL CRV_ComboBox::Redraw() {
  // In the button look the combo itself is hidden, so the redraw has to go to the button.
  if (!m_button || !m_button->GetSafeHwnd()) return CRV_ControlBase::Redraw();
  return m_button->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

CRV_Sender CRV_ComboBox::Sender(bool withId) const {
  return CRV_Sender(const_cast<CRV_ComboBox*>(this),
                    withId && GetSafeHwnd() ? static_cast<UINT_PTR>(GetDlgCtrlID()) : 0);
}

void CRV_ComboBox::PreSubclassWindow() {
  CComboBox::PreSubclassWindow();
  m_comboStyle |= RVCB_STYLE_ENABLE_DISABLE;
  // The style is remembered before the owner-draw bits are added, so that SetEditLook can later
  // take away just the bits added here and keep those the window came with.
  m_subclassStyle = GetStyle();
  ModifyStyle(0, CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS);
}

// ---- entries and indexes ------------------------------------------------------------

CString CRV_ComboBox::EntryText(int physical) const {
  CString text;
  if (physical >= 0 && physical < GetCount()) GetLBText(physical, text);
  return text;
}

bool CRV_ComboBox::IsSeparator(int physical) const {
  return (m_comboStyle & RVCB_INTERPRET_SEPARATOR) && m_separator == EntryText(physical).GetString();
}

// Turns an index that leaves out separators into the native one. Each separator found moves the
// target one further, so the loop also looks at the entries it moves across. With entries A,
// separator, B, the logical index 1 becomes 2. Without both style bits, or for a negative index,
// the number is returned unchanged.
int CRV_ComboBox::PhysicalIndex(int logical) const {
  const DWORD both = RVCB_INTERPRET_SEPARATOR | RVCB_IGNORE_SEPARATORS_ON_SEL;
  if ((m_comboStyle & both) != both || logical < 0) return logical;
  int target = logical;
  for (int i = 0; i <= target && i < GetCount(); ++i)
    if (IsSeparator(i)) ++target;
  return target;
}

// The way back: with entries A, separator, B, the physical index 2 becomes 1. A separator's own
// index gives that of the entry before it, so the separator at 1 becomes 0, and one at the very
// start gives -1.
int CRV_ComboBox::LogicalIndex(int physical) const {
  const DWORD both = RVCB_INTERPRET_SEPARATOR | RVCB_IGNORE_SEPARATORS_ON_SEL;
  if ((m_comboStyle & both) != both || physical < 0) return physical;
  int logical = physical;
  for (int i = 0; i <= physical && i < GetCount(); ++i)
    if (IsSeparator(i)) --logical;
  return logical;
}

int CRV_ComboBox::SetCurSel(int logical) { return CComboBox::SetCurSel(PhysicalIndex(logical)); }

int CRV_ComboBox::GetCurSel() const { return LogicalIndex(CComboBox::GetCurSel()); }

void CRV_ComboBox::ResetContent() {
  CComboBox::ResetContent();
  // Emptying the list sends no text message to the combo, so the button would go on showing the
  // old entry.
  if (ButtonLook()) m_button->SetText("");
}

// The enable state is a bit in the entry's item data, so an entry without that bit counts as
// disabled. An index past the end counts as enabled and a negative one as disabled. The index is
// physical.
bool CRV_ComboBox::IsItemEnabled(int index) const {
  if (index >= GetCount()) return true;
  if (index < 0) return false;
  return (CComboBox::GetItemData(index) & RVCB_DATA_ENABLE) != 0;
}

int CRV_ComboBox::AddBitmapItem(const tagsRVComboBitmap* bitmap, const char* text) {
  return InsertBitmapItem(-1, bitmap, text);
}

int CRV_ComboBox::InsertBitmapItem(int index, const tagsRVComboBitmap* bitmap, const char* text) {
  const int at = InsertString(index, text ? text : "");
  if (at < 0) return at;
  // The pointer itself is stored, so the bitmap record must live as long as the entry.
  SetItemDataPtr(at, const_cast<tagsRVComboBitmap*>(bitmap));
  if (bitmap && bitmap->dib) UpdateItemHeights(bitmap->dib->GetWidth(), std::abs(bitmap->dib->GetHeight()));
  return at;
}

// The maxima only grow, and each growth is applied to the entries already present: after bitmaps
// 16 and 24 high, all entries are 24 + 6 = 30 high. Index -1 sets the height of the selection
// field.
void CRV_ComboBox::UpdateItemHeights(int width, int height) {
  m_bitmapWidth = std::max(m_bitmapWidth, width);
  m_bitmapHeight = std::max(m_bitmapHeight, height);
  const UINT h = static_cast<UINT>(m_bitmapHeight + 6);
  for (int i = 0; i < GetCount(); ++i) SetItemHeight(i, h);
  SetItemHeight(-1, h);
}

void CRV_ComboBox::AddPendingBitmaps() {
  std::vector<const tagsRVComboBitmap*> bitmaps;
  std::vector<std::string> texts;
  // The lists are emptied before the first insert, so a draw caused by inserting finds nothing
  // pending and cannot add the entries a second time.
  bitmaps.swap(m_pendingBitmaps);
  texts.swap(m_pendingTexts);
  for (size_t i = 0; i < bitmaps.size(); ++i) AddBitmapItem(bitmaps[i], i < texts.size() ? texts[i].c_str() : "");
}

// ---- looks -------------------------------------------------------------------------

void CRV_ComboBox::SetFont(const LOGFONT& font) {
  HFONT made = ::CreateFontIndirect(&font);
  // When no font can be made, the current one stays in use.
  if (!made) return;
  if (m_font) ::DeleteObject(m_font);
  m_font = made;
  if (m_menu) m_menu->SetFont(font);
  if (GetSafeHwnd()) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
}

void CRV_ComboBox::SetTextColors(COLORREF a, COLORREF b, COLORREF c) {
  m_textColors[0] = a;
  m_textColors[1] = b;
  // Without a third colour the first menu colour is stored in its place, and the menu keeps its
  // own disabled colour. Init therefore sets the menu colours before the text colours.
  m_textColors[2] = c == static_cast<COLORREF>(-1) ? m_menuColors[0] : c;
  if (m_menu) {
    m_menu->SetTextColors(a, b);
    if (c != static_cast<COLORREF>(-1)) m_menu->SetDisabledColor(c);
  }
}

void CRV_ComboBox::SetMenuColors(COLORREF a, COLORREF b) {
  m_menuColors[0] = a;
  m_menuColors[1] = b;
  if (m_menu) m_menu->SetBackgroundColors(a, b);
}

int CRV_ComboBox::SetEdgeWidth(int width) {
  const int previous = m_leftPixels;
  m_leftPixels = width;
  return previous;
}

DWORD CRV_ComboBox::SetMenuPosition(DWORD position) {
  const DWORD previous = m_menuPosition;
  m_menuPosition = position;
  return previous;
}

// Removal comes last, so a flag named in both arguments ends up cleared.
void CRV_ComboBox::ModifyMenuFlags(UINT add, UINT remove) { m_menuFlags = (m_menuFlags | add) & ~remove; }

void CRV_ComboBox::ShowControl(BOOL show) {
  CWnd* shown = ButtonLook() ? static_cast<CWnd*>(m_button.get()) : this;
  if (shown->GetSafeHwnd()) shown->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CRV_ComboBox::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  const int index = static_cast<int>(draw->itemID);
  const bool windowEnabled = IsWindowEnabled() != FALSE;
  if (m_comboStyle & RVCB_STYLE_BITMAP) {
    // Waiting bitmaps become entries at the first draw, before the count and the item data are
    // read below.
    AddPendingBitmaps();
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    if (!windowEnabled) {
      dc->FillSolidRect(&draw->rcItem, 0xC0C0C0);
    } else {
      dc->FillSolidRect(&draw->rcItem, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
    if (index >= 0 && index < GetCount()) {
      const auto* bitmap = static_cast<const tagsRVComboBitmap*>(GetItemDataPtr(index));
      const CString text = EntryText(index);
      const RECT& r = draw->rcItem;
      const int cy = (r.top + r.bottom) / 2;
      if (bitmap && bitmap->dib) {
        const int w = bitmap->dib->GetWidth(), h = std::abs(bitmap->dib->GetHeight());
        // A bitmap without text is centred: 20 pixels wide in an item from 0 to 100, it starts at
        // 40. With text it stands 2 pixels from the left.
        if (text.IsEmpty())
          bitmap->dib->Draw(draw->hDC, (r.left + r.right - w) / 2, cy - h / 2);
        else
          bitmap->dib->Draw(draw->hDC, r.left + 2, cy - m_bitmapHeight / 2);
      }
      if (!text.IsEmpty()) {
        RECT t = r;
        // The widest bitmap sets the text's start, so labels line up in one column whatever the
        // width of their own bitmap.
        t.left += m_bitmapWidth + 4;
        dc->SetBkMode(TRANSPARENT);
        dc->DrawText(text, -1, &t, DT_SINGLELINE | DT_VCENTER);
      }
    }
  } else if (m_comboStyle & RVCB_STYLE_ENABLE_DISABLE) {
    // A negative index means the selection field, which shows the window text and is greyed by the
    // window's state alone. A disabled entry is not highlighted even when it is selected.
    const bool enabled = windowEnabled && (index < 0 || IsItemEnabled(index));
    const bool selected = enabled && (draw->itemState & ODS_SELECTED);
    COLORREF text = enabled ? ::GetSysColor(COLOR_WINDOWTEXT) : 0x808080;
    COLORREF back = ::GetSysColor(COLOR_WINDOW);
    if (selected && index >= 0) {
      text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
      back = ::GetSysColor(COLOR_HIGHLIGHT);
    }
    dc->FillSolidRect(&draw->rcItem, back);
    // The device context belongs to the caller, so its colours are put back after the text is
    // drawn.
    const COLORREF oldText = dc->SetTextColor(text);
    const COLORREF oldBack = dc->SetBkColor(back);
    CString label;
    if (index >= 0)
      label = EntryText(index);
    else
      GetWindowText(label);
    RECT t = draw->rcItem;
    ::ExtTextOut(draw->hDC, t.left + 2, t.top + 2, ETO_CLIPPED, &t, label, static_cast<UINT>(label.GetLength()), nullptr);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
  }
  if (draw->itemAction & ODA_FOCUS) dc->DrawFocusRect(&draw->rcItem);
}

void CRV_ComboBox::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  // Windows asks while an entry is being inserted, before InsertBitmapItem has counted its bitmap.
  // For an entry with a bitmap, UpdateItemHeights then replaces the height given here. In the
  // other looks the preset measures stay.
  if (!measure || !(m_comboStyle & RVCB_STYLE_BITMAP)) return;
  measure->itemWidth = static_cast<UINT>(m_bitmapWidth + 2);
  measure->itemHeight = static_cast<UINT>(m_bitmapHeight + 2);
}

int CRV_ComboBox::OnCharToItem(UINT key, CListBox* list, UINT index) {
  const int result = CComboBox::OnCharToItem(key, list, index);
  // The answer -2 tells Windows that the key has been dealt with, so typing a letter cannot select
  // a disabled entry.
  if (result >= 0 && !IsItemEnabled(result)) return -2;
  return result;
}

// ---- notifications -----------------------------------------------------------------

CWnd* CRV_ComboBox::NotifyWindow() const { return m_notify ? m_notify : GetParent(); }

BOOL CRV_ComboBox::OnReflectSelEndOk() {
  // The menu and key choices announce themselves; only native ones are handled here.
  if (m_notifying) return FALSE;
  GetWindowText(m_savedText);
  m_savedId = GetDlgCtrlID();
  // The search starts at -1 to cover the whole list and ignores case. Among entries with equal
  // text the first one is found, and its enable bit decides.
  const int found = FindStringExact(-1, m_savedText);
  if (found >= 0 && IsItemEnabled(found)) {
    // The style bit silences the window message only; the listeners are told either way.
    if (!(m_comboStyle & RVCB_DISABLE_MESSAGES) && GetParent())
      GetParent()->SendMessage(RVCB_WM_SELECTED, static_cast<WPARAM>(m_savedId), 0);
    FireComboSelChange(Sender());
  } else if (!(m_comboStyle & RVCB_FIXED_TEXT)) {
    SetWindowText(m_savedText);
  }
  return FALSE;
}

// Selecting by CB_SETCURSEL raises no notifications, so the ones a native choice would send are
// made here, in the native order, before the listeners are called.
void CRV_ComboBox::NotifySelChange() {
  if (!(m_comboStyle & RVCB_DISABLE_MESSAGES)) {
    if (CWnd* target = NotifyWindow()) {
      // The target may reflect CBN_SELENDOK back to this combo. The flag makes OnReflectSelEndOk
      // ignore it, otherwise the listeners would hear of one choice twice.
      m_notifying = true;
      const int id = GetDlgCtrlID();
      target->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(m_hWnd));
      target->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
      m_notifying = false;
    }
  }
  FireComboSelChange(Sender());
}

// ---- keyboard stepping -------------------------------------------------------------

void CRV_ComboBox::Step(int n) {
  const int count = GetCount();
  if (count == 0 || n == 0) return;
  const int current = CComboBox::GetCurSel();
  // With nothing selected, a step in either direction takes the first entry and sends no
  // notification.
  if (current < 0) {
    CComboBox::SetCurSel(0);
    return;
  }
  const int direction = n > 0 ? 1 : -1;
  // Big steps stop at the ends: from entry 1 of 5, a step of 10 lands on 4. Empty entries, which
  // the menu shows as separators, are then passed in the direction of travel. If the end entry is
  // empty too, the search turns back towards the current one, and reaching it means no change.
  // With A, B and an empty third entry, a step down from B therefore stays on B.
  int next = std::clamp(current + n, 0, count - 1);
  while (next > 0 && next < count - 1 && EntryText(next).IsEmpty()) next += direction;
  while (EntryText(next).IsEmpty() && next != current) next -= direction;
  if (next == current) return;
  // This sends CB_SETCURSEL, so the button shows the new text before anyone is notified.
  CComboBox::SetCurSel(next);
  NotifySelChange();
}

void CRV_ComboBox::SelectNext(int n) { Step(n); }
void CRV_ComboBox::SelectPrevious(int n) { Step(-n); }

bool CRV_ComboBox::OnButtonPreTranslate(const CRV_Sender&, MSG* message) {
  // Answering true consumes the key. The focus lies on the button in this look, so the combo's
  // native key handling does not see these keys.
  if (!message || (m_comboStyle & RVCB_NO_UNIBUTTON_KEYNAVI)) return false;
  if (message->message == WM_KEYDOWN) {
    switch (message->wParam) {
      case VK_PRIOR: SelectPrevious(10); return true;
      case VK_NEXT: SelectNext(10); return true;
      case VK_UP: SelectPrevious(1); return true;
      case VK_DOWN: SelectNext(1); return true;
      default: return false;
    }
  }
  // Arrow keys pressed with Alt arrive as system keys, and they open the menu as they open a
  // native list.
  if (message->message == WM_SYSKEYDOWN && (message->wParam == VK_UP || message->wParam == VK_DOWN)) {
    RECT anchor{};
    GetWindowRect(&anchor);
    OpenMenu(anchor);
    return true;
  }
  return false;
}

// ---- the drop-down menu ------------------------------------------------------------

void CRV_ComboBox::OpenMenu(const RECT& anchor) {
  if (!GetSafeHwnd()) return;
  // Listeners are called before the entries are counted, so they can still fill or change the list
  // for this opening.
  FireComboBeforeMenu(Sender());
  if (!m_menu) {
    m_menu = std::make_unique<CRV_Menu>();
    m_menu->SetTextColors(m_textColors[0], m_textColors[1]);
    m_menu->SetBackgroundColors(m_menuColors[0], m_menuColors[1]);
  }
  m_menu->RemoveAllItems();
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    CString text = EntryText(i);
    // Listeners may replace the text, and the tests below work with what they leave. An empty
    // result becomes a separator.
    FireComboQueryItemText(Sender(), i, text);
    std::string item = text.GetString();
    UINT style = MF_STRING;
    if (item.empty()) {
      m_menu->AppendMenu(MF_SEPARATOR, 0, nullptr);
      continue;
    }
    // The break text is a suffix that starts a new menu column and is cut off before display: with
    // "|" as the break text, "Red|" appears as "Red". It is removed before the separator test, so
    // a separator carrying it is still recognised.
    if ((m_comboStyle & RVCB_INTERPRET_MENUBREAK) && !m_menuBreak.empty() && item.size() >= m_menuBreak.size() &&
        item.compare(item.size() - m_menuBreak.size(), m_menuBreak.size(), m_menuBreak) == 0) {
      item.erase(item.size() - m_menuBreak.size());
      style |= MF_MENUBREAK;
    }
    if ((m_comboStyle & RVCB_INTERPRET_SEPARATOR) && item == m_separator) {
      m_menu->AppendMenu(MF_SEPARATOR, 0, nullptr);
      continue;
    }
    if (!IsItemEnabled(i) && (m_comboStyle & RVCB_STYLE_ENABLE_DISABLE)) style |= MF_GRAYED;
    // Identifiers are the physical index plus one, because 0 means that the menu was closed
    // without a choice. Separators use up their index too, so identifiers and menu positions stay
    // in step with the entries.
    m_menu->AppendMenu(style, static_cast<UINT_PTR>(i + 1), item.c_str());
  }
  // Menu items stand for physical entries, so the highlight takes the
  // physical selection.
  const int previous = CComboBox::GetCurSel();
  CWnd* owner = NotifyWindow();
  if ((m_comboStyle & RVCB_LEAVE_SELECTION) && previous >= 0 && owner)
    ::HiliteMenuItem(owner->GetSafeHwnd(), m_menu->GetSafeHmenu(), static_cast<UINT>(previous),
                     MF_BYPOSITION | MF_HILITE);
  // By default the menu's corner lies at the top left of the arrow part: with the right edge at
  // 300 and an arrow 16 wide, x is 284.
  POINT at{anchor.right - m_arrowWidth, anchor.top};
  if (m_menuPosition == RVCB_MENUALIGN_BUTTONBOTTOMRIGHT) at = POINT{anchor.right, anchor.bottom};
  if (m_menuPosition == RVCB_MENUALIGN_BOTTOMLEFT) at = POINT{anchor.left, anchor.bottom};
  const UINT command = static_cast<UINT>(m_menu->TrackPopupMenu(m_menuFlags, at.x, at.y, owner ? owner : this));
  if ((m_comboStyle & RVCB_LEAVE_SELECTION) && previous >= 0 && owner)
    ::HiliteMenuItem(owner->GetSafeHwnd(), m_menu->GetSafeHmenu(), static_cast<UINT>(previous),
                     MF_BYPOSITION | MF_UNHILITE);
  ApplyMenuChoice(command, previous);
  // The menu is rebuilt from the entries at each opening, so nothing needs to stay in it between
  // openings.
  m_menu->RemoveAllItems();
}

// Command 0 leaves the selection alone. For entries A, separator, B, command 3 means physical
// entry 2, which becomes logical 1, and SetCurSel turns that back into 2. An identifier beyond the
// entries puts the earlier selection back.
void CRV_ComboBox::ApplyMenuChoice(UINT command, int previous) {
  if (command == 0) return;
  if (command <= static_cast<UINT>(GetCount())) {
    // The item names a physical entry; selection works in logical indexes.
    SetCurSel(LogicalIndex(static_cast<int>(command) - 1));
    NotifySelChange();
    return;
  }
  CComboBox::SetCurSel(previous);
}

// ---- creation ------------------------------------------------------------------------

bool CRV_ComboBox::Init(CWnd* parent, int id, const tagsRVComboInit* init) {
  if (!parent || !init) return false;
  const DWORD o = init->options;
  if ((o & RVCB_OPT_SUBCLASS) && !SubclassDlgItem(static_cast<UINT>(id), parent)) return false;
  if ((o & RVCB_OPT_CREATE) && !Create(init->style, init->rect, parent, static_cast<UINT>(id))) return false;
  if (!GetSafeHwnd()) return false;
  if (o & RVCB_OPT_MOVEWINDOW) {
    CRect r(init->rect);
    // The height of a drop-down combo includes its list, so with this bit the present dropped
    // height is kept and the one in the record is ignored.
    if (init->comboStyle & 0x80) {
      RECT dropped{};
      GetDroppedControlRect(&dropped);
      r.bottom = r.top + (dropped.bottom - dropped.top);
    }
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const UINT buttonId = (o & RVCB_OPT_GETBUTTONID) ? FindFreeDialogItemId(parent) : init->buttonId;
  // The edge width has to be set before InitButtonMode, which uses it as the width of the left cap
  // when it builds the button's images.
  if (o & RVCB_OPT_LEFTPIXELS) SetEdgeWidth(init->leftPixels);
  if (o & RVCB_OPT_INIT)
    InitButtonMode(parent, init->normalLook, init->pressedLook, init->lookRect, init->arrowRect, buttonId,
                   init->comboStyle, init->buttonFlags, init->buttonExtendedFlags);
  if (o & RVCB_OPT_MENUCOLOR) SetMenuColors(init->menuColors[0], init->menuColors[1]);
  if (o & RVCB_OPT_TEXTCOLOR) SetTextColors(init->textColors[0], init->textColors[1], static_cast<COLORREF>(-1));
  if (o & RVCB_OPT_DISTEXTCOLOR) SetTextColors(init->textColors[0], init->textColors[1], init->textColors[2]);
  if (o & RVCB_OPT_CHANGEFONT) SetFont(init->font);
  if (o & RVCB_OPT_MENUALIGN) SetMenuPosition(init->menuPosition);
  if (o & RVCB_OPT_MENUPOPUPFLAGS) ModifyMenuFlags(init->popupFlagsAdd, init->popupFlagsRemove);
  // These settings need the button, so they take effect only if InitButtonMode has made one, now
  // or in an earlier call.
  if (m_button) {
    if ((o & RVCB_OPT_SETDISABLED) && init->disabledLook)
      m_button->SetStateDIB(RVB_DIB_DISABLED, init->disabledLook, &init->disabledRect);
    if ((o & RVCB_OPT_MOUSEOVERSTATE) && init->mouseOverLook)
      m_button->SetMouseOverDIB(init->mouseOverLook, init->mouseOverRect);
    if ((o & RVCB_OPT_BORDERSTYLE) && init->borderStyle) m_button->SetBorderStyle(init->borderStyle);
    if (o & RVCB_OPT_BUTTONTEXTCOLOR) {
      const COLORREF* t = init->buttonTextColors;
      m_button->SetStateColorsEx(t[0], t[1], t[2], t[3], t[4]);
    }
    if (o & RVCB_OPT_BUTTONTEXTOFFSET) {
      m_button->SetTextPlacement(&init->buttonTextRect, static_cast<int>(init->buttonTextFormat));
      m_button->SetTextFormat(init->buttonTextFormat);
    }
  }
  // InitButtonMode creates the menu, or else its first opening does. Without one, the properties
  // in the record are passed over.
  if ((o & RVCB_OPT_MENUPROPS) && init->menuProperties && m_menu)
    m_menu->ApplySettings(*init->menuProperties, init->menuPropertyGroups);
  if (o & RVCB_OPT_CUSTOMCOMBO) {
    SetEditLook(init->editButton, init->editOptions);
    if (init->editFrame) SetEditBackground(init->editFrame, init->editFrameOptions);
  }
  if (o & RVCB_OPT_MENUBREAK) SetMenuBreakText(init->menuBreak);
  m_imageOffset[0] = init->imageOffsetX;
  m_imageOffset[1] = init->imageOffsetY;
  return true;
}

// The combo's place in the client coordinates of the notify window, which is the button's parent.
// Creating, moving and pulling back the button all use it, so the two windows cover the same spot.
RECT CRV_ComboBox::RectInNotify() const {
  CRect r;
  CWnd::GetWindowRect(&r);
  if (CWnd* notify = NotifyWindow()) notify->ScreenToClient(&r);
  return r;
}

void CRV_ComboBox::InitButtonMode(CWnd* notify, CRV_DIB* normal, CRV_DIB* pressed, const RECT& lookRect,
                                  const RECT& arrowRect, UINT buttonId, DWORD comboStyle, UINT buttonFlags,
                                  UINT buttonExtendedFlags) {
  if (!normal || !pressed || !GetSafeHwnd()) return;
  // The given style replaces the bits set so far, including the one from PreSubclassWindow.
  // Without RVCB_STYLE_OTHER nothing more happens and the combo stays native.
  m_comboStyle = comboStyle;
  if (!(comboStyle & RVCB_STYLE_OTHER)) return;
  if (notify) m_notify = notify;
  // Read before the combo is hidden below, since hiding clears WS_VISIBLE and the button would
  // then be created invisible.
  const DWORD styles = GetStyle() & (WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP);
  const bool transparent = (GetExStyle() & WS_EX_TRANSPARENT) != 0;
  const bool focused = ::GetFocus() == m_hWnd;
  CString text;
  const int selected = CComboBox::GetCurSel();
  if (selected >= 0)
    GetLBText(selected, text);
  else
    GetWindowText(text);
  if (text.GetLength() > static_cast<int>(kMaxText)) text = text.Left(static_cast<int>(kMaxText));
  ShowWindow(SW_HIDE);
  const CRect rect(RectInNotify());

  m_arrowWidth = arrowRect.right - arrowRect.left;
  const int width = rect.Width(), height = std::abs(lookRect.bottom - lookRect.top);
  const int cap = m_leftPixels;
  // Builds one button image from three parts of the source: the left cap, a one-pixel column
  // repeated across the middle, and the arrow at the right. With a width of 120, a cap of 4 and an
  // arrow of 16, they cover 0 to 4, 4 to 104 and 104 to 120. The middle is left out when cap and
  // arrow leave no room.
  auto compose = [&](const CRV_DIB& source) {
    auto look = std::make_unique<CRV_DIB>();
    if (!look->Create(std::max(1, width), std::max(1, height), 24, 0)) return look;
    const int arrowX = std::max(0, width - m_arrowWidth);
    look->DrawSourcePartInto(source, RECT{lookRect.left, lookRect.top, lookRect.left + cap, lookRect.bottom},
                             RECT{0, 0, cap, height}, RVDIB_IMG_STRETCH, 1);
    // Repeating a one-pixel column is stretching it.
    if (arrowX > cap)
      look->DrawSourcePartInto(source, RECT{lookRect.left + cap, lookRect.top, lookRect.left + cap + 1, lookRect.bottom},
                               RECT{cap, 0, arrowX, height}, RVDIB_IMG_TILEX, 1);
    look->DrawSourcePartInto(source, arrowRect, RECT{arrowX, 0, width, height}, RVDIB_IMG_STRETCH, 1);
    return look;
  };
  m_normalLook = compose(*normal);
  m_pressedLook = compose(*pressed);

  CWnd* parent = NotifyWindow();
  if (!m_button) {
    m_button = std::make_unique<CRV_UniButton>();
    m_buttonId = buttonId;
    if (!parent || !m_button->Create("", styles | SS_NOTIFY, rect, parent, buttonId)) {
      m_button.reset();
      return;
    }
    if (transparent) m_button->ModifyStyleEx(0, WS_EX_TRANSPARENT);
    // Placing the button directly behind the combo in the window order gives it the combo's place
    // in the tab sequence.
    m_button->SetWindowPos(this, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (focused) m_button->SetFocus();
    m_button->InitFromDIBs(buttonId, m_normalLook.get(), m_pressedLook.get(), text, buttonFlags, m_normalLook.get(),
                           m_normalLook.get(), m_normalLook.get(), RECT{0, 0, width, height}, nullptr, nullptr,
                           buttonExtendedFlags, TRUE);
    m_button->SetGenericOffset(RECT{cap, 0, m_arrowWidth, 0}, 1);
    m_button->SetTextOffset(cap, 0, cap + m_arrowWidth, 0);
    if (m_comboStyle & RVCB_CHANGE_BUTTONNOTIFYID) m_button->SetUserValue(static_cast<UINT>(GetDlgCtrlID()));
  }
  // Made here and not at the first opening, so that Init can apply menu properties and
  // OnButtonDraw finds the item images.
  if (!m_menu) m_menu = std::make_unique<CRV_Menu>();
  m_button->CRV_UniButtonListenerAccu::RegisterListener(this);
  if (m_font) m_button->CWnd::SetFont(m_font, FALSE);
}

// ---- the button look's text ---------------------------------------------------------

void CRV_ComboBox::ShowOnButton(const CString& shown) {
  if (!m_button) return;
  CString text = shown.GetLength() > static_cast<int>(kMaxText) ? shown.Left(static_cast<int>(kMaxText)) : shown;
  // Listeners see the text after it is cut and may replace it. The index passed is a fixed 0 and
  // the sender carries no id, unlike in OpenMenu, where the index names the entry.
  FireComboQueryItemText(Sender(false), 0, text);
  m_button->SetText(text);
}

LRESULT CRV_ComboBox::OnSetTextMessage(WPARAM wParam, LPARAM lParam) {
  // In the button look the text goes to the button alone; the hidden combo's own text is not
  // changed.
  if (!ButtonLook()) return Default();
  ShowOnButton(CString(lParam ? reinterpret_cast<const char*>(lParam) : ""));
  (void)wParam;
  return 0;
}

LRESULT CRV_ComboBox::OnSelectMessage(WPARAM, LPARAM) {
  // The native handling runs first, so the selection read below is the new one. If nothing is
  // selected afterwards, the entry text is empty and the button is cleared. With RVCB_FIXED_TEXT
  // the button keeps its text.
  const LRESULT result = Default();
  if (ButtonLook() && !(m_comboStyle & RVCB_FIXED_TEXT)) ShowOnButton(EntryText(CComboBox::GetCurSel()));
  return result;
}

LRESULT CRV_ComboBox::OnSelectStringMessage(WPARAM, LPARAM) {
  // A search without a match leaves the selection as it was, so the button then gets the current
  // entry's text again.
  const LRESULT result = Default();
  if (ButtonLook() && !(m_comboStyle & RVCB_FIXED_TEXT)) ShowOnButton(EntryText(CComboBox::GetCurSel()));
  return result;
}

void CRV_ComboBox::OnMove(int x, int y) {
  CComboBox::OnMove(x, y);
  if (ButtonLook() && m_button->GetSafeHwnd()) {
    // The place is worked out anew because x and y refer to the combo's parent, while the button
    // lies in the notify window, which can be another one.
    const CRect r(RectInNotify());
    m_button->SetWindowPos(nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CRV_ComboBox::OnSize(UINT type, int cx, int cy) {
  CComboBox::OnSize(type, cx, cy);
  if (ButtonLook() && m_button->GetSafeHwnd()) {
    CRect b;
    m_button->CWnd::GetWindowRect(&b);
    // The button follows the width alone and keeps the height of its images.
    m_button->SetWindowPos(nullptr, 0, 0, cx, b.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (EditLook() && m_dropButton && m_dropButton->GetSafeHwnd()) {
    const RECT arrow = ArrowArea();
    m_dropButton->MoveWindow(&arrow, TRUE);
  }
}

void CRV_ComboBox::OnEnable(BOOL enable) {
  CComboBox::OnEnable(enable);
  if (ButtonLook() && m_button->GetSafeHwnd()) m_button->EnableWindow(enable);
}

// ---- button events -----------------------------------------------------------------------

void CRV_ComboBox::OnButtonDown(const CRV_Sender& sender, UINT flags, const CPoint& point) {
  // The drop button covers the combo's arrow, so its clicks are passed on, moved into the combo's
  // client coordinates: with the arrow starting at 101, a click at x = 5 becomes 106. The native
  // combo then opens its list.
  if (EditLook() && m_dropButton && sender.GetSender() == static_cast<void*>(m_dropButton.get())) {
    const RECT arrow = ArrowArea();
    SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x + arrow.left, point.y + arrow.top));
  }
}

void CRV_ComboBox::OnButtonUp(const CRV_Sender& sender, UINT flags, const CPoint& point) {
  if (EditLook() && m_dropButton && sender.GetSender() == static_cast<void*>(m_dropButton.get())) {
    const RECT arrow = ArrowArea();
    SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(point.x + arrow.left, point.y + arrow.top));
    return;
  }
  if (!ButtonLook() || sender.GetSender() != static_cast<void*>(m_button.get())) return;
  RECT anchor{};
  m_button->CWnd::GetWindowRect(&anchor);
  // The pressed face stays while OpenMenu runs, which returns after the menu is closed and the
  // choice applied. Handlers called meanwhile may have destroyed the button, hence the new test
  // before the face is set back.
  m_button->SetFaceDIB(RVB_DIB_PRESSED);
  OpenMenu(anchor);
  if (m_button && m_button->GetSafeHwnd()) m_button->SetFaceDIB(RVB_DIB_STANDARD);
}

bool CRV_ComboBox::OnButtonMoved(const CRV_Sender& sender, int x, int y) {
  if (!ButtonLook() || sender.GetSender() != static_cast<void*>(m_button.get())) return false;
  const RECT own = RectInNotify();
  // Moving the button back reports another move. This test then finds the places equal and ends
  // the exchange.
  if (own.left == x && own.top == y) return false;
  m_button->SetWindowPos(nullptr, own.left, own.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void CRV_ComboBox::OnButtonDraw(const CRV_Sender& sender, CDC* dc, const CRect&) {
  if (!(m_comboStyle & RVCB_STYLE_IMAGECOMBO) || !dc || !m_menu || !ButtonLook() ||
      sender.GetSender() != static_cast<void*>(m_button.get()))
    return;
  const auto& images = m_menu->GetItemImages();
  const int current = CComboBox::GetCurSel();
  if (!m_menu->UsesItemImages() || images.empty() || current < 0) return;
  // Images repeat when there are fewer of them than entries: with 3 images, entry 4 shows image 1.
  const CRV_DIB& image = *images[static_cast<size_t>(current) % images.size()];
  image.Draw(dc->GetSafeHdc(), m_imageOffset[0], m_imageOffset[1]);
  const SIZE wanted{image.GetWidth() + m_imageOffset[0], image.GetHeight() + m_imageOffset[1]};
  // The combo is resized to the image plus its offset. Remembering the size keeps each further
  // paint from resizing, and so repainting, again.
  if (wanted.cx == m_imageSize.cx && wanted.cy == m_imageSize.cy) return;
  m_imageSize = wanted;
  SetWindowPos(nullptr, 0, 0, wanted.cx, wanted.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- edit look -----------------------------------------------------------------------------

RECT CRV_ComboBox::InnerArea() const {
  CRect client;
  GetClientRect(&client);
  client.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));
  client.right -= ::GetSystemMetrics(SM_CXVSCROLL);
  return client;
}

RECT CRV_ComboBox::ArrowArea() const {
  CRect client;
  GetClientRect(&client);
  const RECT inner = InnerArea();
  return RECT{inner.right, client.top, client.right, client.bottom};
}

bool CRV_ComboBox::SetEditLook(const tagsRVBTemplate* buttonTemplate, DWORD) {
  if (!GetSafeHwnd()) return false;
  m_comboStyle |= RVCB_STYLE_EDITLOOK;
  // Picks out the owner-draw bits that are set now but were not when the window was attached, so a
  // combo that was owner-drawn from the start stays so. WS_CLIPCHILDREN keeps the combo from
  // painting over the drop button.
  const DWORD added = GetStyle() & ~m_subclassStyle & (CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS);
  ModifyStyle(added, WS_CLIPCHILDREN);
  if (!m_dropButton) {
    m_dropButton = std::make_unique<CRV_UniButton>();
    m_dropButton->CRV_UniButtonListenerAccu::RegisterListener(this);
    if (!m_dropButton->Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, ArrowArea(), this, 101)) return true;
    // Listeners get the first chance to set up the button; the template is applied only if none of
    // them did.
    if (!FireComboSetupDropButton(Sender(), m_dropButton.get(), buttonTemplate) && buttonTemplate)
      m_dropButton->CreateFromTemplate(this, 101, buttonTemplate);
  }
  return true;
}

bool CRV_ComboBox::SetEditBackground(const CRV_DIB* frame, const tagsRVGUIGenericOptions* options) {
  if (!frame) return false;
  m_editFrame = std::make_unique<CRV_DIB>();
  m_editFrame->CopyFrom(*frame, RECT{0, 0, frame->GetWidth(), std::abs(frame->GetHeight())});
  // Without options a default set is stored, so OnPaint can use the pointer whenever there is a
  // frame.
  m_editFrameOptions = std::make_unique<tagsRVGUIGenericOptions>(options ? *options : tagsRVGUIGenericOptions{});
  if (GetSafeHwnd()) Invalidate();
  return true;
}

void CRV_ComboBox::OnPaint() {
  if (EditLook() && m_editFrame && !m_editFrame->IsEmpty()) {
    CRect client;
    GetClientRect(&client);
    const CRect inner(InnerArea());
    {
      // A paint context would mark the whole client area as painted and leave nothing for Default.
      // This one leaves the update region alone, and the block releases it before the native
      // painting starts.
      CClientDC dc(this);
      ::ExcludeClipRect(dc.GetSafeHdc(), inner.left, inner.top, inner.right, inner.bottom);
      m_editFrame->DrawGeneric(dc.GetSafeHdc(), client, *m_editFrameOptions);
    }
    const RECT strips[4] = {{client.left, client.top, client.right, inner.top},
                            {client.left, inner.bottom, client.right, client.bottom},
                            {client.left, inner.top, inner.left, inner.bottom},
                            {inner.right, inner.top, client.right, inner.bottom}};
    // The strips around the inner area now count as painted, so Default draws only inside it and
    // does not cover the frame.
    for (const RECT& strip : strips) ValidateRect(&strip);
  }
  Default();
}
