/*
 * Reads a window's rectangle, visibility and state from two ini files in layers, and writes them
 * back to the user settings. Load starts from plain defaults, then applies the skin and last the
 * user's values, so a later layer wins entry by entry. The two placement queries work on what Load
 * or the caller left in the fields.
 */
#include "ui/dialogs/CWindowPosAndState.h"

namespace {

CString Suffixed(LPCSTR key, LPCSTR suffix) {
  CString name(key);
  name += suffix;
  return name;
}

}  // namespace

CString CWindowPosAndState::KeyFor(UINT dialogId) {
  CString key;
  key.Format("Dialog_%d", static_cast<int>(dialogId));
  return key;
}

void CWindowPosAndState::Load(CRVIniFile& skinSurface, CRVIniFile& userSettings, LPCSTR key, LPCSTR section) {
  m_state = kNormal;
  m_visible = TRUE;
  m_rect.SetRectEmpty();
  if (skinSurface.IsOpen()) {
    RECT rect{0, 0, 0, 0};
    if (skinSurface.GetRect(section, key, rect)) m_rect = rect;
    // The current value is passed as the default, so a missing entry keeps what the layer before
    // gave.
    m_state = skinSurface.GetUInt(section, Suffixed(key, "State"), m_state);
  }
  if (userSettings.IsOpen()) {
    RECT rect{0, 0, 0, 0};
    if (userSettings.GetRect(section, key, rect)) m_rect = rect;
    m_visible = userSettings.GetUInt(section, Suffixed(key, "Visible"), 1) != 0;
    m_state = userSettings.GetUInt(section, Suffixed(key, "State"), m_state);
  }
}

bool CWindowPosAndState::Save(CRVIniFile& userSettings, LPCSTR key, LPCSTR section) const {
  if (!userSettings.IsOpen()) return false;
  bool written = userSettings.WriteRect(section, key, m_rect);
  // The write stands before "&& written" so that it is still tried after an earlier one failed.
  written = userSettings.WriteUInt(section, Suffixed(key, "Visible"), m_visible ? 1 : 0) && written;
  written = userSettings.WriteUInt(section, Suffixed(key, "State"), m_state) && written;
  return written;
}

bool CWindowPosAndState::GetHiddenPlacement(WINDOWPLACEMENT& placement) const {
  if (m_rect.IsRectEmpty()) return false;
  placement = WINDOWPLACEMENT{};
  placement.length = sizeof(WINDOWPLACEMENT);
  placement.showCmd = SW_HIDE;
  placement.rcNormalPosition = m_rect;
  return true;
}

// Without a rectangle a stored maximised or minimised state is ignored too.
int CWindowPosAndState::GetRestoreShowCommand() const {
  if (m_rect.IsRectEmpty()) return 0;
  if (m_state == kMaximised) return SW_SHOWMAXIMIZED;
  if (m_state == kMinimised) return SW_SHOWMINIMIZED;
  return 0;
}
