/*
 * Builds a property page's window from a dialog template rewritten as a frameless child, and turns
 * the sheet's PSN_ notifications into virtual calls whose answers go back through the WM_NOTIFY
 * result. The sheet calls CreatePage when a page is first activated, so a page never visited has
 * no window. SetModified runs the other way and makes the sheet recompute its Apply button.
 */
#include "platform/mfc/CPropertyPage.h"

#include "platform/mfc/CPropertySheet.h"
#include "platform/user/DialogTemplate.h"

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId) {
  if (captionId) m_caption.LoadString(captionId);
}

CPropertyPage::CPropertyPage(const void* dialogTemplate, LPCSTR caption) : m_caption(caption ? caption : "") {
  m_lpDialogTemplate = dialogTemplate;
}

BOOL CPropertyPage::CreatePage(CWnd* sheet, const RECT& area) {
  const void* bytes = TemplateBytes();
  auto description = bytes ? lumira::user::DialogDescription::Parse(bytes, size_t{1} << 20) : std::nullopt;
  // A missing template and one that fails to parse both end here, before any window exists.
  if (!description) return FALSE;
  // A page is a child of the sheet, without a frame of its own, and a
  // control of it: Escape and Return on the page are the sheet's.
  description->style = (description->style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | DS_MODALFRAME |
                                                WS_VISIBLE | WS_DISABLED)) |
                       WS_CHILD | DS_CONTROL;
  if (m_caption.IsEmpty()) m_caption = description->title.c_str();
  m_childTemplate = description->Build();
  // The member points at the rewritten template only during CreateIndirect, and is restored before
  // the result is tested, so a failed creation leaves it unchanged too.
  const void* keep = m_lpDialogTemplate;
  m_lpDialogTemplate = m_childTemplate.data();
  const BOOL made = CreateIndirect(m_childTemplate.data(), sheet);
  m_lpDialogTemplate = keep;
  if (!made) return FALSE;
  ::SetWindowPos(m_hWnd, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

CString CPropertyPage::GetCaption() const {
  if (!m_caption.IsEmpty()) return m_caption;
  const void* bytes = TemplateBytes();
  auto description = bytes ? lumira::user::DialogDescription::Parse(bytes, size_t{1} << 20) : std::nullopt;
  return description ? CString(description->title.c_str()) : CString();
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
// Inside a sheet the page does not end anything itself.
void CPropertyPage::OnOK() { m_bModified = false; }
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL changed) {
  // The flag is stored first because PageChanged reads it.
  m_bModified = changed != FALSE;
  if (m_pSheet) m_pSheet->PageChanged();
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // Only notifications from the sheet's own window are mapped; those from the page's controls take
  // the normal dialog route.
  if (!header || !m_pSheet || header->hwndFrom != m_pSheet->m_hWnd) return CDialog::OnNotify(wParam, lParam, result);
  LRESULT answer = 0;
  switch (header->code) {
    case PSN_SETACTIVE: answer = OnSetActive() ? 0 : -1; break;
    // The sense flips: TRUE from OnKillActive is sent as FALSE, because a nonzero answer keeps the
    // page shown.
    case PSN_KILLACTIVE: answer = OnKillActive() ? FALSE : TRUE; break;
    case PSN_APPLY: answer = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID; break;
    case PSN_RESET: OnReset(); break;
    default: return CDialog::OnNotify(wParam, lParam, result);
  }
  if (result) *result = answer;
  return TRUE;
}
