/*
 * Runs one cell edit from creation to self-deletion. OnInitDialog subclasses the four controls,
 * lets PrepareEditor pick one through the Use helpers and sizes the popup around it. Enter, a
 * focus loss or a combo choice leads to OnOK, which commits and posts WM_CLOSE; the other endings
 * go through DestroyWithoutWriting. g_openEditor is the shared gate: OnOK and OnCancel act only
 * while it points to this editor, so it is cleared before any step that can move the focus.
 */
#include "ui/columnedit/CColumnEditDlg.h"

#include <algorithm>

#include "platform/mfc/CDC.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"

namespace {

using lumira::user::ResourceTable;

// Touched only on the GUI thread.
CColumnEditDlg* g_openEditor = nullptr;

// Counts the window itself as its own ancestor. GetParent returns the owner of an owned popup, so
// the walk also climbs through owners.
bool HasAncestor(HWND window, HWND ancestor) {
  for (HWND w = window; w; w = ::GetParent(w))
    if (w == ancestor) return true;
  return false;
}

}  // namespace

CColumnEditDlg* CColumnEditDlg::GetOpenEditor() { return g_openEditor; }

CColumnEditDlg::CColumnEditDlg(const RECT& cell, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_cell(cell), m_listWindow(parent) {
  if (CColumnEditDlg* previous = g_openEditor) {
    // Cleared first, so that the old control's focus loss writes nothing.
    g_openEditor = nullptr;
    // Deletion normally comes from PostNcDestroy, which needs a window to be destroyed; an editor
    // that was never opened is deleted directly.
    if (previous->m_hWnd)
      previous->DestroyWindow();  // deletes it
    else
      delete previous;
  }
  g_openEditor = this;
  SetHelpName("ColumnEdit");
}

CColumnEditDlg::~CColumnEditDlg() {
  // Compared first because OnOK gives up the slot before its posted WM_CLOSE arrives. A new editor
  // can open in between, and the end of the old one must not unregister it.
  if (g_openEditor == this) g_openEditor = nullptr;
}

BOOL CColumnEditDlg::Open() { return Create(kTemplateId, m_listWindow); }

BOOL CColumnEditDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  m_edit.SubclassDlgItem(kEditId, this);
  m_combo.SubclassDlgItem(kComboId, this);
  m_list.SubclassDlgItem(kListId, this);
  m_calendar.SubclassDlgItem(kCalendarId, this);
  m_edit.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
  m_active = nullptr;
  RECT r{};
  PrepareEditor(r);
  if (!m_active) return TRUE;
  int width = r.right - r.left;
  const int height = r.bottom - r.top;
  // A combo box or list takes the cell's width but keeps the height PrepareEditor gave: a cell
  // from 100 to 180 makes it 80 wide. The other controls keep both sizes.
  if (m_active == &m_combo || m_active == &m_list) width = m_cell.right - m_cell.left;
  m_active->MoveWindow(0, 0, width, height);
  m_active->ShowWindow(SW_SHOW);
  MoveWindow(m_cell.left, m_cell.top, width, height);
  ShowWindow(SW_SHOW);
  m_active->SetFocus();
  if (m_active == &m_combo) m_combo.ShowDropDown(TRUE);
  // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the focus
  // to its own default control.
  return FALSE;
}

void CColumnEditDlg::UseEdit(const char* text, bool numeric, RECT& rect) {
  m_edit.ModifyStyle(numeric ? 0 : ES_NUMBER, numeric ? ES_NUMBER : 0);
  m_edit.SetWindowText(text ? text : "");
  // Read after the text is set: if that raised EN_UPDATE, GrowEdit has already resized the control
  // and the rectangle carries the new width.
  m_edit.GetWindowRect(&rect);
  ::OffsetRect(&rect, -1, -1);
  m_active = &m_edit;
}

void CColumnEditDlg::UseCombo(RECT& rect) {
  m_combo.GetWindowRect(&rect);
  ::OffsetRect(&rect, -2, -2);
  m_active = &m_combo;
}

void CColumnEditDlg::UseCalendar(const SYSTEMTIME& date, RECT& rect) {
  m_calendar.SetCurSel(&date);
  m_calendar.GetWindowRect(&rect);
  m_active = &m_calendar;
}

void CColumnEditDlg::SelectOrWriteComboText(const char* text) {
  if (!text) return;
  // Searches the whole list for a full match without regard to case, so "rock" selects an entry
  // "Rock" instead of being written as typed.
  const int index = m_combo.FindStringExact(-1, text);
  if (index >= 0)
    m_combo.SetCurSel(index);
  else
    m_combo.SetWindowText(text);
}

CString CColumnEditDlg::GetEditText() const {
  CString text;
  if (m_edit.m_hWnd) m_edit.GetWindowText(text);
  return text;
}

CString CColumnEditDlg::GetComboText() const {
  CString text;
  if (m_combo.m_hWnd) m_combo.GetWindowText(text);
  return text;
}

bool CColumnEditDlg::GetCalendarDate(SYSTEMTIME& date) const {
  // False unless the calendar is the active control, so CommitValue can call this for any kind of
  // editor.
  return m_active == &m_calendar && m_calendar.GetCurSel(&date);
}

void CColumnEditDlg::OnOK() {
  // Stops the second ending: after Enter has committed, the focus loss that follows finds the slot
  // empty and returns here.
  if (g_openEditor != this) return;
  if (m_active) {
    // Cleared before writing: a focus loss while the value is written (a
    // question box) finds no open editor and writes nothing twice.
    g_openEditor = nullptr;
    CommitValue();
    // Cleared only after CommitValue, which may still need it: GetCalendarDate compares against
    // m_active.
    m_active = nullptr;
  }
  // The new value may move the row.
  if (auto* list = dynamic_cast<CRV_RVTLCBaseListbox*>(m_listWindow)) list->SortItems(nullptr);
  OnValueTaken();
  // Posted, not destroyed here: OnOK often runs inside a control's own focus message, and
  // destroying the window would delete this object while its callers are still on the stack.
  if (m_hWnd) PostMessage(WM_CLOSE, 0, 0);
}

void CColumnEditDlg::OnCancel() {
  if (g_openEditor != this) return;
  DestroyWithoutWriting();
}

void CColumnEditDlg::DestroyWithoutWriting() {
  // Both fields are cleared before DestroyWindow, because tearing down a focused control can send
  // another focus loss, which would otherwise reach OnOK and commit.
  if (g_openEditor == this) g_openEditor = nullptr;
  m_active = nullptr;
  if (m_hWnd) DestroyWindow();  // deletes this
}

void CColumnEditDlg::PostNcDestroy() {
  if (g_openEditor == this) g_openEditor = nullptr;
  CTessoDlg::PostNcDestroy();
  delete this;
}

void CColumnEditDlg::GrowEdit() {
  if (!m_edit.m_hWnd) return;
  const CString text = GetEditText();
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(GetFont()));
  SIZE size{};
  ::GetTextExtentPoint32(dc, text.GetString(), text.GetLength(), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  RECT edit{};
  m_edit.GetWindowRect(&edit);
  RECT popup{};
  GetWindowRect(&popup);
  // Edit and popup get the same width, so the popup never shows beside the edit: a text 90 pixels
  // wide makes both 100. Shorter text shrinks them again.
  const int width = size.cx + kEditSlack;
  m_edit.SetWindowPos(nullptr, 0, 0, width, edit.bottom - edit.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(nullptr, 0, 0, width, popup.bottom - popup.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CColumnEditDlg::OnCalendarFocusLost() {
  HWND focus = ::GetFocus();
  // The focus may move into a window the calendar itself opened, such as a field for typing the
  // year, and the edit goes on. With the focus elsewhere, or null because another program took it,
  // the edit ends.
  if (focus && m_active && m_active->m_hWnd && focus != m_active->m_hWnd && HasAncestor(focus, m_active->m_hWnd))
    return;
  OnOK();
}

BOOL CColumnEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // A control's notification carries its window handle in lParam, so the zero test admits only a
  // plain command with this id.
  if (lParam == 0 && code == 0 && id == static_cast<int>(kCloseCommand)) {
    DestroyWithoutWriting();
    return TRUE;
  }
  switch (id) {
    case kEditId:
      if (code == EN_KILLFOCUS) {
        OnOK();
        return TRUE;
      }
      if (code == EN_UPDATE) {
        GrowEdit();
        return TRUE;
      }
      break;
    case kListId:
      if (code == LBN_KILLFOCUS) {
        OnOK();
        return TRUE;
      }
      break;
    case kComboId:
      if (code == CBN_KILLFOCUS) {
        if (m_active == &m_combo) OnOK();
        return TRUE;
      }
      if (code == CBN_SELENDOK) {
        // The combo's edit part may still hold the old text at this point, so the chosen entry is
        // copied in before OnOK lets CommitValue read it.
        const int index = m_combo.GetCurSel();
        if (index >= 0) {
          CString text;
          m_combo.GetLBText(index, text);
          m_combo.SetWindowText(text);
        }
        OnOK();
        return TRUE;
      }
      break;
    case kCalendarId:
      if (code == EN_KILLFOCUS) {
        OnCalendarFocusLost();
        return TRUE;
      }
      break;
    default:
      break;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

BOOL CColumnEditDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == static_cast<UINT_PTR>(kCalendarId)) {
    // The calendar can report one focus loss twice, here and as EN_KILLFOCUS in OnCommand; the
    // gate in OnOK makes the second harmless.
    if (header->code == static_cast<UINT>(NM_KILLFOCUS)) {
      OnCalendarFocusLost();
      return TRUE;
    }
    // The date is taken when the edit ends.
    if (header->code == static_cast<UINT>(MCN_SELCHANGE) || header->code == static_cast<UINT>(NM_RELEASEDCAPTURE))
      return TRUE;
  }
  return CTessoDlg::OnNotify(wParam, lParam, result);
}

LRESULT CColumnEditDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    // Also the last step after OnOK, whose value is written by then.
    DestroyWithoutWriting();
    return 0;
  }
  if (message == kForwardedMessage) {
    const auto* forwarded = reinterpret_cast<const MSG*>(lParam);
    if (forwarded && forwarded->message == WM_KILLFOCUS) DestroyWithoutWriting();
    return E_FAIL;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
