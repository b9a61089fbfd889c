/*
 * Passes the browser's questions about sizes and file limits on to the window and takes fonts from
 * the skin's settings, for as long as it is registered.
 */
#include "mainwnd/window/CMainWindowBrowserServices.h"

#include "app/skin/SurfaceIni.h"
#include "mainwnd/window/CKestruneDlg.h"

CMainWindowBrowserServices::~CMainWindowBrowserServices() { Unregister(); }

void CMainWindowBrowserServices::Register() { SetBrowserMainWindow(this); }

void CMainWindowBrowserServices::Unregister() {
  if (GetBrowserMainWindow() == this) SetBrowserMainWindow(nullptr);
}

SIZE CMainWindowBrowserServices::GetThumbnailSize() { return m_window.GetThumbnailSize(); }

SIZE CMainWindowBrowserServices::GetSmallIconSize() { return m_window.GetSmallIconSize(); }

// The slideshow's own setting comes with the slideshow player; until then
// its default.
int CMainWindowBrowserServices::GetPictureDisplaySeconds() { return kDefaultPictureSeconds; }

// A null argument gives FALSE and leaves `out` untouched. The :: is needed, since the bare name
// would find this member instead of the free function.
BOOL CMainWindowBrowserServices::GetSkinFont(const char* section, LOGFONT* out) {
  if (!section || !out) return FALSE;
  *out = ::GetSkinFont(section);
  return TRUE;
}

int CMainWindowBrowserServices::GetLargeViewLimit(int count, int shown) { return m_window.LimitFileCount(count, shown); }
