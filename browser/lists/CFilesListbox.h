#pragma once
// The list box of media files, base of every file list (explorer, folder,
// database, calendar, category, camera and playlist lists). It adds the
// file commands (delete, rename, hide, block for other users, copy or move
// into a folder, the shell folder, the clipboard, rebuilding previews), the
// file context menu with its submenus and the command-availability record
// that decides which commands are enabled, grayed or removed. The work on
// the files is the media-file batch's, the tag writer's and the database
// handler's; this class picks the records, asks the user and keeps the
// list in step. Everything runs on the GUI thread.

#include <string>
#include <vector>

#include "browser/lists/CTessoBaseListbox.h"

class CFileInfo;
class CFileInfoArray;
class IDatabaseHandler;
class IFileInfoDialog;
class CMenu;
class CRV_Menu;
class CYVTessoItem;

class CFilesListbox : public CTessoBaseListbox {
 public:
  // Fields of the command-availability record.
  enum Command : int {
    cutFiles,
    copyFiles,
    pasteFiles,
    deleteFiles,
    exportSelected,
    exportAll,
    properties,
    audioTools,
    cutVideo,
    editPhoto,
    folderPreviewPicture,
    printFiles,
    state48,
    state52,
    state56,
    state60,
    slideshow,
    audioCommentary,
    createArchive,
    unpackArchive,
    removeCategories,
    sendEmail,
    onlineAlbum,
    onlinePrint,
    showInExplorer,
    renameFile,
    multiRename,
    state108,
    state112,
    state116,
    addToDatabase,
    addCdToDatabase,
    rebuildPreviews,
    openShellExplorer,
    openStorageLocation,
    newItems,
    similarMotifs,
    identifyFaces,
    excludeFolder,
    command32650,
    hideFiles,
    showFiles,
    cleanArtists,
    blockForOthers,
    authorizeForAll,
    duplicateTracks,
    trackInfoOnline,
    cutTitles,
    command4002,
    command6417,
    createPanorama,
    addNetworkPath,
    removeNetworkPath,
    editNetworkPath,
    updateNetwork,
    pastePicture,
    kCommandCount
  };
  static constexpr int kContextMenuId = 745, kNewSubmenuId = 5892;
  static constexpr UINT kSelectAllCommand = 57642, kRawImportCommand = 6454, kFolderPreviewCommand = 32622,
                       kCutVideoCommand = 32621;
  // "Create panorama...": carried out by the main window on the selection.
  static constexpr UINT kCreatePanoramaCommand = 1500;

  CFilesListbox();

  // ---- operations the file list adds (slot order) ------------------------------------
  virtual void DeleteSelectedFiles(BOOL permanently);
  virtual void RenameSelected();
  virtual void CopyToFolder();
  virtual void ExploreInShell();
  // 1 when complete, 0 when refused or cancelled. Each record added holds
  // one reference for the array.
  virtual int CollectSelectedFileInfos(CFileInfoArray& array, BOOL expandFolders, BOOL allItems, BOOL refresh,
                                       BOOL checkAccess);
  // The path of the first selected row that has a record; empty when no
  // such row is selected (a list's own entries, such as the desktop's
  // places, have none).
  std::string FirstSelectedPath();
  // The number of files handed over.
  virtual int CopyFilesTo(const char* folder, BOOL move);
  virtual void ShowFileInfoDialog();
  virtual void Reserved() {}
  virtual BOOL OpenCaretItem(BOOL viaViewer);
  virtual void SetHidden(BOOL hide);
  virtual void SetPrivate(BOOL block);
  virtual void RemoveUnofferedCommands(int* states);
  virtual void BuildNewSubmenu(CRV_Menu* menu, CRV_Menu* submenu, int* states);
  virtual void RebuildPreviews();
  virtual BOOL IsMenuCommandAllowed(UINT commandId);

  // ---- overrides of the base list ------------------------------------------------------
  BOOL CopyToClipboard(UINT format, CYVTessoItem* item) override;
  BOOL IsContextMenuOpen() override { return m_menuTracking; }
  void ShowContextMenu(int x, int y, CWnd* owner, int defaultState) override;
  void PrepareMenu(CRV_Menu* menu, int* states) override;
  void BuildContextMenu(CRV_Menu* menu, void* submenus, int x, int y, int defaultState) override;
  void ExecuteMenuCommand(UINT commandId) override;
  void GetCommandStates(int* states, int defaultState) override;
  void LoadListState(const char* section, const char* prefix) override;
  void SaveListState(const char* section, const char* prefix) override;
  LRESULT OnDeleteKeyPressed(const tagsTLCNSelection* record) override;
  int OnContextMenu(POINT screen) override;
  void OnButtonDown(POINT point, CRV_RVTLCViewItem* item) override;
  void OnHoverItem(CRV_RVTLCViewItem* item) override;

  // ---- non-virtual -----------------------------------------------------------------------
  // Whether the record may be written now (the playing file asks first).
  BOOL CheckBeforeWrite(CFileInfo* record);
  void SetFolderPreviewPicture();
  void ShowRawImportOptions();
  // The one selected picture the RAW options dialog would open for, or null
  // (also while no dialog is registered).
  CFileInfo* RawImportOptionsRecord();
  void CheckRatingPopup(POINT screenPoint);
  // The names the rename gives `count` files called `name`: "name" for
  // one, "name ( 1)" ... padded to the digits of the count for several.
  static std::vector<CString> NumberedNames(const char* name, int count);
  // The selected rows in selection order, without the parent entry.
  std::vector<CYVTessoItem*> SelectedFileItems();
  // The file information dialog's writes: asks 62377 above 5 files (the
  // answer may be remembered) and always above 40.
  virtual bool ConfirmFileInfoWrite(int count);
  void WriteFileInfoToSeveral(IFileInfoDialog* dialog, int code, BOOL allItems);
  // Writes the record the dialog showed, the file of `item` at `path`,
  // renamed first when the dialog changed its name (`path` then follows);
  // false (after a message) when its tags could not be written.
  bool WriteFileInfoToOne(CYVTessoItem* item, CFileInfo* record, CString& path);

  BOOL GetShowRatingDlg() const { return m_showRatingDlg; }
  void SetShowRatingDlg(BOOL on) { m_showRatingDlg = on; }

 protected:
  // The header's menu of the columns a user may add: one entry per
  // selectable column kind (the kind as command), never the name, which
  // always shows.
  CRV_Menu* CreateColumnMenu();

  ~CFilesListbox() override = default;

 private:
  // The first selected row is the parent entry and nothing else is selected.
  bool OnlyParentSelected();
  int SelectedCount();
  CWnd* CommandWindow();
  // Whether the database is open for a command the user gave, once a
  // catalogue still being made is ready.
  BOOL WaitForDatabase(IDatabaseHandler& database);

  BOOL m_showRatingDlg = 0;
  BYTE m_menuTracking = 0;
  BYTE m_mouseMovedSinceRating = 1;
  POINT m_lastMousePoint{0, 0};
};

// The category list while its assign or remove tool is active, or null.
// Takes a reference on `list`, releases the previous one and answers it
// (no longer referenced, for comparison only).
CTessoBaseListbox* SetAssignToolList(CTessoBaseListbox* list);
CTessoBaseListbox* GetAssignToolList();
