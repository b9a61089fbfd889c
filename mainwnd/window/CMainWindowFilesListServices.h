#pragma once
// What the file lists ask of the main window: its menus from the program's
// menu resources in the skin's "MAINMENU" look, and the thumbnail caches
// (a file's cached pictures dropped, a folder's chosen preview picture).
// While the window lives it stands in the lists' registration.
//
// Opening a file shows a photo in the main window's picture view; other
// files are not opened this way; a running slideshow ends when a list asks
// (before its file information shows). The rating pop-up is the one
// the navigator registers. Rows dragged out of the program are the plain
// files among them.
#include "browser/lists/IFilesListServices.h"
#include "ui/dragdrop/IDragOutFiles.h"

class CMainWindowFilesListServices : public IFilesListServices, public IDragOutFiles {
 public:
  CMainWindowFilesListServices() = default;
  ~CMainWindowFilesListServices() override;

  // Takes or gives back the registration; giving back leaves another
  // window's alone.
  void Register();
  void Unregister();

  // False when the program has no such menu resource, so that each list
  // builds the menu of what it carries out itself.
  bool LoadMenu(CRV_Menu& menu, UINT resourceId) override;
  bool ConfigureListMenu(CRV_Menu& menu, int listId) override;
  bool FormatItemWithPlaylistName(CRV_Menu& menu, UINT id) override;
  bool HasGraphicsDesigner() override;
  CString GetPhotoEditorName() override;
  bool OpenFile(CFileInfo* record, bool viaViewer) override;
  void ShowRatingPopup(CWnd* parent, const RECT& screenRect, CFileInfo* record) override;
  void RemoveFromThumbnailCaches(const char* path) override;
  void SetFolderPreviewPicture(const char* folder, CFileInfo* picture) override;
  void StopSlideshow() override;
  bool GetPlainFilePath(CRV_RVTLCViewItem* item, CString& path) override;
  int GetWindowsVersionCode() override;
};
