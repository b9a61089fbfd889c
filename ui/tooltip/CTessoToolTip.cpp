/*
 * Pops up tips for dialog controls and for plain texts. For a control, its window is found by id,
 * the handler supplies help and shortcuts, ComposeControlTooltip turns them into marked-up text,
 * and tool 0 of the tooltip carries the result. Plain texts reuse tool 0 with a fixed row layout.
 */
#include "ui/tooltip/CTessoToolTip.h"

#include "foundation/settings/CRegBOOL.h"
#include "platform/files/SpecialFolders.h"
#include "platform/mfc/CWinThread.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "ui/dialogs/IDialogKeyHandler.h"
#include "ui/tooltip/TooltipText.h"

namespace {

constexpr UINT kClassStyle = 0x21803;  // drop shadow, byte-aligned client, save bits, redraw on size
constexpr UINT kPopUpAtOnce = TT_TRACKING;
constexpr UINT_PTR kHideTimer = TT_DELAY_TIMER + 1;
constexpr DWORD kTessoToolTipUserSettingsFlag = 4;

// The control of the id: below `owner`, else an item of the tooltip's parent.
CWnd* FindControl(const CRV_ToolTip& tooltip, UINT controlId, CWnd* owner) {
  // An owner with a window settles the search: if the id is not found below it, the result is null
  // and the tooltip's parent is not tried.
  if (owner && owner->m_hWnd) {
    HWND found = nullptr;
    // The control may sit in a child window of the owner.
    for (HWND child = ::GetWindow(owner->m_hWnd, GW_CHILD); child && !found; child = ::GetWindow(child, GW_HWNDNEXT)) {
      // A child's own id is tested before the items inside it, and the first match in sibling
      // order ends the loop.
      if (static_cast<UINT>(::GetDlgCtrlID(child)) == controlId) found = child;
      else if (HWND inner = ::GetDlgItem(child, static_cast<int>(controlId))) found = inner;
    }
    return found ? CWnd::FromHandle(found) : nullptr;
  }
  CWnd* parent = tooltip.m_hWnd ? tooltip.GetParent() : nullptr;
  if (!parent) parent = tooltip.GetOwnerWindow();
  return parent ? parent->GetDlgItem(static_cast<int>(controlId)) : nullptr;
}

}  // namespace

CRegBOOL& ControlToolTipSetting() {
  static CRegBOOL setting("COMMON", "CtrlButtonToolTips", TRUE, kTessoToolTipUserSettingsFlag);
  return setting;
}

BOOL CTessoToolTip::Create(CWnd* parent) {
  if (!CRV_ToolTip::Create(parent, kClassStyle, nullptr)) return FALSE;
  const CString links = CString(platform::GetProgramDataFolder().c_str()) + "\\Tooltip.ini";
  SetSettingsFile(links);
  // Both calls get the same path, since the link rows composed later name sections of this file.
  SetTooltipLinkFile(links);
  const CString skin = GetSkinFilePath(nullptr);
  if (!skin.IsEmpty()) SetDefaultStyle("TOOLTIPS", skin + "Surface.ini");
  return TRUE;
}

void CTessoToolTip::ShowControlTooltip(UINT controlId, CWnd* owner, IDialogKeyHandler* handler,
                                       const CString& actionText) {
  CWnd* control = FindControl(*this, controlId, owner);
  if (!control || !m_hWnd) return;
  const bool tips = ControlToolTipSetting() != FALSE;
  // With the setting off, both texts stay empty and no tip is composed, yet the focus step at the
  // end still runs. Otherwise the handler receives the help text already holding actionText.
  CString help = tips ? actionText : CString(), shortcuts;
  if (tips && handler) handler->GetControlTooltip(controlId, help, shortcuts);
  ControlTooltipText tip;
  if (ComposeControlTooltip(help, shortcuts, controlId, tip)) {
    CRect rect;
    control->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates; the tool's rectangle is passed in those of the
    // tooltip's parent.
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
    // Tool 0 is reused when it can be updated; otherwise it is added with the same text and
    // rectangle.
    if (!UpdateTipText(tip.text, 0, &rect)) AddTool(tip.text, &rect);
    if (tip.footerLines) SetRowLineCount(TT_ROW_FOOTER, tip.footerLines, 0);
    Show(0, nullptr, kPopUpAtOnce);
  }
  // A disabled or hidden control must not keep the keyboard.
  if (!control->IsWindowEnabled() || !control->IsWindowVisible()) {
    if (CWnd* main = AfxGetMainWnd()) main->SetFocus();
  }
}

void CTessoToolTip::ShowText(const char* text) { PopUpText(text, false); }

void CTessoToolTip::ShowTextInPlace(const char* text) { PopUpText(text, true); }

void CTessoToolTip::PopUpText(const char* text, bool inPlace) {
  if (!text || !m_hWnd) return;
  // Read before Show, which may move the window; the in-place variant puts the tip back at this
  // corner.
  CRect before;
  GetWindowRect(&before);
  if (!UpdateTipText(text, 0, nullptr)) return;
  SetRowLineCount(TT_ROW_HEADER, 0, 0);
  SetRowLineCount(TT_ROW_BODY, 1, 0);
  // Clears a footer count that an earlier control tip may have set.
  SetRowLineCount(TT_ROW_FOOTER, 0, 0);
  Show(0, nullptr, kPopUpAtOnce);
  // Only the position is restored: the size stays as the new text needs it, and the tip takes no
  // activation.
  if (inPlace) SetWindowPos(&CWnd::wndTop, before.left, before.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  ::KillTimer(m_hWnd, TT_DELAY_TIMER);
  ::KillTimer(m_hWnd, kHideTimer);
}
