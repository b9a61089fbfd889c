#pragma once
// A dialog's remembered place across runs: its normal-position rectangle,
// whether it was visible and whether it was normal, maximised or
// minimised. The skin may give defaults in its "surface.ini"; the user
// settings override them. An empty rectangle means "never saved": the
// window stays where its template put it.

#include "foundation/ini/CRVIniFile.h"
#include "platform/base/CString.h"
#include "platform/base/Geometry.h"
#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

class CWindowPosAndState {
 public:
  enum State : UINT { kNormal = 0, kMaximised = 1, kMinimised = 2 };

  static constexpr const char* kSection = "ChildWindowPos";
  // "Dialog_<id>"; the visible flag and the state go under the key plus
  // "Visible" and "State".
  static CString KeyFor(UINT dialogId);

  // Files that are not open are skipped. A window that keeps records of
  // its own child windows keeps them in a section of its own.
  void Load(CRVIniFile& skinSurface, CRVIniFile& userSettings, LPCSTR key, LPCSTR section = kSection);
  // False (nothing written) when the user settings are not open.
  bool Save(CRVIniFile& userSettings, LPCSTR key, LPCSTR section = kSection) const;

  // The placement that moves the window to its normal rectangle without
  // showing it; false when the state was never saved.
  bool GetHiddenPlacement(WINDOWPLACEMENT& placement) const;
  // The show command that then restores a maximised or minimised window,
  // 0 when the window is shown normally by its own modal loop or fade.
  int GetRestoreShowCommand() const;

  CRect m_rect;
  BOOL m_visible = TRUE;
  UINT m_state = kNormal;
};
