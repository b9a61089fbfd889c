#pragma once
// What the file lists need from the layers above the browser: the main
// window's menu resources, opening a file, the rating pop-up, the
// thumbnail caches and folder preview pictures. The main window registers
// it; until then the commands that need it are removed from the menus and
// the calls do nothing.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileInfo;
class CRV_Menu;
class CWnd;

class IFilesListServices {
 public:
  virtual ~IFilesListServices() = default;
  // Builds `menu` from the main menu resource `resourceId` with the skin's
  // "MAINMENU"; false when there is no such menu.
  virtual bool LoadMenu(CRV_Menu& menu, UINT resourceId) = 0;
  // Opens the file through the main controller; false when it was not
  // opened (also when it is already the current file of the viewer).
  virtual bool OpenFile(CFileInfo* record, bool viaViewer) = 0;
  // The rating pop-up, modal over `screenRect`.
  virtual void ShowRatingPopup(CWnd* parent, const RECT& screenRect, CFileInfo* record) = 0;
  virtual void RemoveFromThumbnailCaches(const char* path) = 0;
  // Makes `picture` the preview picture of `folder`.
  virtual void SetFolderPreviewPicture(const char* folder, CFileInfo* picture) = 0;
  // Ends the main window's slideshow when one runs: the file information
  // dialog is not shown over a running show.
  virtual void StopSlideshow() {}
  // Fits a list's context menu to the main window's state (its checks, the
  // items it has no place for, the separators and the shortcut texts);
  // false when the window leaves the menu to the list.
  virtual bool ConfigureListMenu(CRV_Menu&, int /*listId*/) { return false; }
  // Names the current album in the item `id` of `menu` (or says it is
  // empty, or greys the item without an album); false when the window
  // leaves the item to the list.
  virtual bool FormatItemWithPlaylistName(CRV_Menu&, UINT /*id*/) { return false; }
  // Whether the user's graphics program is set up to take pictures from
  // the lists.
  virtual bool HasGraphicsDesigner() { return false; }
  // The installed companion photo editor's name; empty when none is.
  virtual CString GetPhotoEditorName() { return CString(); }
};

// The registered services (not owned), or null.
IFilesListServices* GetFilesListServices();
void SetFilesListServices(IFilesListServices* services);

// The rating pop-up over a file's rating band; the navigator registers it.
class IRatingPopup {
 public:
  virtual ~IRatingPopup() = default;
  // Modal over `screenRect`; `parent` gets the keys that close it.
  virtual void Show(CWnd* parent, const RECT& screenRect, CFileInfo* record) = 0;
};

// The registered pop-up (not owned), or null.
IRatingPopup* GetRatingPopup();
void SetRatingPopup(IRatingPopup* popup);

// A list with a category tool (assign or remove), as the category list is.
class IAssignToolList {
 public:
  virtual ~IAssignToolList() = default;
  virtual void ApplyTool(CFileInfo* record) = 0;
  virtual HCURSOR GetToolCursor() = 0;
};
