#include "mainwnd/window/CMainWindowFilesListServices.h"

#include "app/core/CKestruneApp.h"
#include "browser/items/CYVTessoItem.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/paths/RvPath.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/links/CMenuLinks.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMainMenus.h"
#include "app/skin/MenuSkin.h"
#include "platform/files/ShellPath.h"
#include "skin/core/menus/CRV_Menu.h"
#include "thumbs/thumbnail/CFolderThumbnail.h"
#include "thumbs/thumbnail/CThumbnail.h"

CMainWindowFilesListServices::~CMainWindowFilesListServices() { Unregister(); }

void CMainWindowFilesListServices::Register() {
  SetFilesListServices(this);
  SetDragOutFiles(this);
}

void CMainWindowFilesListServices::Unregister() {
  if (GetFilesListServices() == this) SetFilesListServices(nullptr);
  if (GetDragOutFiles() == this) SetDragOutFiles(nullptr);
}

bool CMainWindowFilesListServices::LoadMenu(CRV_Menu& menu, UINT resourceId) {
  // The menu keeps its own drawing: an owner-drawn menu wears the skin and
  // knows the texts of its items for the sub-menus put in their place.
  if (!menu.LoadFromResource(resourceId, menu.GetFlags(), nullptr) || menu.GetMenuItemCount() <= 0) {
    // The caller builds its own menu into the same object.
    if (menu.GetSafeHmenu()) menu.DestroyMenu();
    return false;
  }
  ApplySkinToMenu("MAINMENU", menu);
  return true;
}

bool CMainWindowFilesListServices::ConfigureListMenu(CRV_Menu& menu, int listId) {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (!window) return false;
  window->ConfigureListMenu(menu, listId);
  return true;
}

bool CMainWindowFilesListServices::FormatItemWithPlaylistName(CRV_Menu& menu, UINT id) {
  CMainMenus::FormatItemWithPlaylistName(id, menu);
  return true;
}

bool CMainWindowFilesListServices::OpenFile(CFileInfo* record, bool) {
  // The viewer and the picture view are one here: both ways show a photo
  // large above the list, as the explorer's own activation does.
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  return record && window && window->OpenFileRecord(record) != 0;
}

void CMainWindowFilesListServices::ShowRatingPopup(CWnd* parent, const RECT& screenRect, CFileInfo* record) {
  if (IRatingPopup* popup = GetRatingPopup()) popup->Show(parent, screenRect, record);
}

bool CMainWindowFilesListServices::GetPlainFilePath(CRV_RVTLCViewItem* item, CString& path) {
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  if (!row || row->IsFolder() || row->IsParentDirEntry() || row->IsDetachedEntry()) return false;
  CFileInfo* record = row->GetFileInfo(TRUE);
  if (!record || !record->GetPath() || !*record->GetPath() || record->IsFolder()) return false;
  if (!::PathFileExists(record->GetPath())) return false;
  path = record->GetPath();
  return true;
}

void CMainWindowFilesListServices::StopSlideshow() {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (IControllerSlideshowPlayer* slideshow = window ? window->GetRunningSlideshow() : nullptr) slideshow->Stop();
}

int CMainWindowFilesListServices::GetWindowsVersionCode() { return CKestruneApp::GetWindowsVersion(); }

void CMainWindowFilesListServices::RemoveFromThumbnailCaches(const char* path) {
  if (!path || !*path) return;
  const RvOSAL::RvPath key(path);
  RemovePathFromThumbnailCaches(&key);
}

void CMainWindowFilesListServices::SetFolderPreviewPicture(const char* folder, CFileInfo* picture) {
  CTavikQZ* files = GetTavikQZ();
  if (!folder || !*folder || !picture || !files) return;
  // The folder's cache entry is keyed by its drive's type and serial, which
  // its record carries.
  CFileInfo record;
  if (files->ReadFileInfoFromDisk(CTessoPath(folder), &record, FALSE, nullptr, nullptr))
    CreateFolderPictureFromSource(&record, picture);
}

bool CMainWindowFilesListServices::HasGraphicsDesigner() { return MenuLinks().GetExternalEditorPath(nullptr); }

CString CMainWindowFilesListServices::GetPhotoEditorName() {
  CString name;
  return MenuLinks().GetCompanionEditor(&name, nullptr) ? name : CString();
}
