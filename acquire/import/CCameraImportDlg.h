#pragma once
// The import window's device page: the user picks a camera or card, sees
// its photos, videos and sounds in the camera file list (an explorer list
// with thumbnails, sorting, groups and views), chooses the folder they go
// to (by default a sub folder named after the day of the import) and
// imports all of them, the new ones only or the selected ones: an import
// takes the files of the list's selected rows. The copy runs on its own
// thread; the window follows it and stays usable, and Cancel stops after
// the current file.

#include <memory>
#include <string>
#include <vector>

#include "acquire/devices/CCameraDeviceList.h"
#include "acquire/import/CImportAlbum.h"
#include "acquire/import/CImportCopyJob.h"
#include "acquire/import/CameraImportTarget.h"
#include "acquire/import/ImportedFiles.h"
#include "app/shortcuts/INavigationKeyList.h"
#include "foundation/threads/BackgroundPause.h"
#include "app/shortcuts/CKeyboardHandlerBase.h"
#include "browser/explorer/IExplorerListboxListener.h"
#include "ui/dialogs/CTessoDlg.h"

class CCameraListBox;
class CImportConversion;
class CSimpleVideomonitor;
class CameraImportTransferProgress;
struct IRVWiaProgress;

class CCameraImportDlg : public CTessoDlg,
                         public CKeyboardHandlerBase,
                         public INavigationKeyListHost,
                         public IExplorerListboxListener {
 public:
  static constexpr UINT kTemplateId = 997;
  enum : int {
    kDevicesLabel = 5401,
    kDevices = 5019,
    kDestinationLabel = 5402,
    kDestination = 1835,
    kBrowse = 1836,
    kSubfolderByDate = 6150,
    kSubfolderByName = 6151,
    kSubfolderName = 1845,
    kFileNameLabel = 5403,
    kFileName = 1844,
    kImageProperties = 5023,
    kMove = 5307,
    kBackup = 5309,
    kBackupFolder = 6612,
    kBrowseBackup = 1839,
    kUseAlbum = 5000,
    kAlbum = 1837,
    kConvert = 5024,
    kMode = 5945,
    kClear = 5220,
    kSort = 5431,
    kView = 5432,
    kFileList = 2955,
    // Where the template puts the file list.
    kFileListPlace = 5026,
    kStatus = 5655,
    kImportAll = 34244,
    kImportNew = 34243,
    kImportSelected = 34242,
  };
  static constexpr UINT_PTR kProgressTimer = 1;
  // "DialogMode": the simple page hides the options most imports leave
  // alone; the advanced one shows them all.
  enum DialogMode : int { kSimpleMode = 0, kAdvancedMode = 1 };
  // Destinations the path box offers, the latest first.
  static constexpr int kPathHistorySize = 10;
  // The sort menu's commands: by name, type, modification date, size,
  // creation date and path.
  enum : UINT {
    kSortByName = 34277,
    kSortByType = 34278,
    kSortByDate = 34279,
    kSortBySize = 34280,
    kSortByCreation = 35249,
    kSortByPath = 35056,
    kSortGroup = 35240
  };
  // The view menu's commands and the list's view modes they choose.
  enum : UINT { kViewList = 34252, kViewThumbnails = 34253, kViewDetailsWithThumbnails = 34254, kViewDetails = 35296 };
  enum ViewMode : int { kDetailsWithThumbnailsView = 1, kThumbnailsView = 2, kDetailsView = 5, kListView = 6 };
  // The entry of the source box that registers a phone by hand.
  static constexpr UINT kAddDeviceText = 64373;

  // `source`: a source id, or a folder (drive form) to import from as a
  // card; empty shows the first camera or card. The page lives in the
  // import window (`parent`), made with Create.
  CCameraImportDlg(const std::string& source, CWnd* parent);
  ~CCameraImportDlg() override;

  BOOL OnInitDialog() override;
  // The skin's compact (simple page) and full (advanced page) layouts.
  const char* GetIniFileName() const override { return "Dialogs\\CameraImportDlg.ini"; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* message) override;
  CKeyToCommandMap& GetKeyToCommandMap() override;
  const char* GetHandlerName() const override { return "CameraImportDlg"; }
  INavigationKeyList* GetNavigationKeyList() override;
  void OnCancel() override;
  // The window the page reports its end to with `doneMessage` (wParam 1
  // after an import, else 2), and its running imports.
  void Activate(HWND owner, UINT doneMessage);

  // The folder of the last import that copied a file; empty when none did.
  const std::string& GetLastDestination() const { return m_lastDestination; }
  // The file list (child kFileList); null before the window is made.
  CCameraListBox* GetCameraList() const { return m_cameraList; }
  int GetDialogMode() const { return m_dialogMode; }
  // Switches the page between its simple and advanced form (other values
  // are ignored); the simple form switches the hidden options off.
  void SetDialogMode(int mode);
  int GetViewMode() const;
  // "Group" (35240): the files under headers of their sort column's groups,
  // in the views with pictures; kept as "SortGrouped" of "CAMERALIST".
  bool IsGrouped() const;
  void SetGrouped(bool grouped);
  // The "Preview" window the double-click opens; null before the first.
  CSimpleVideomonitor* GetPreviewMonitor() const { return m_previewMonitor.get(); }
  // One of the view modes; other values are ignored.
  void SetViewMode(int mode);
  // A copy or a conversion is running.
  bool Busy() const { return m_job || m_converting; }

  // The list's folder changed: a device was listed or let go.
  void OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo* info) override;

 private:
  void End(WPARAM code);
  // The camera's transfers tell the page their progress while it lives.
  void ListenToTransfers(bool listen);
  // A camera came (wParam 1) or went (2); lParam its id.
  LRESULT OnDeviceEvent(WPARAM wParam, LPARAM lParam);
  // A drive's medium came (lParam nonzero) or went.
  LRESULT OnDriveEvent(WPARAM drive, LPARAM arrived);
  // The listed devices looked for again; sources that are no device (the
  // handed-over folder) stay first.
  void RelistSources();
  void ReportBusy(bool busy);
  void FillDevices();
  void SelectSource(int index);
  // The list shows `source` (null: none), read afresh; on failure the list
  // went back to the source before, which the box then shows.
  void ShowSource(const CCameraInfoPtr& source);
  // The source box's selection follows the list's device.
  void SelectListedSource();
  // Creates the file list in the template's place for it.
  bool CreateFileList();
  // Sorts the list by the menu's command; the same command again turns the
  // order round.
  void SortFiles(UINT command);
  void ShowSortMenu();
  void ShowViewMenu();
  // A double-click in the list: the photo shown, in the "Preview" window.
  void OnFileDoubleClick();
  // Opens `menu` below the button and destroys it after the choice.
  void TrackMenuUnder(HMENU menu, int button);
  // A key map's command arrives without its control: a check box is
  // switched as a click would, the destination box takes the focus.
  void ApplyKeyCommand(int id);
  // "Add unknown device...": the hand-added phone, once recorded, is listed.
  void AddUnknownDevice();
  // The source box's entry for "no device".
  int NoDeviceEntry() const;
  // Counts the import command and the options it runs with.
  void CountImport(const char* command);
  void UpdateStatus(const char* text = nullptr);
  // The folder this import copies to, made unique for a dated sub folder;
  // empty (after a message) when no free name is left.
  std::string ImportFolder();
  // Imports `chosen`, the files of the list's selected rows.
  void StartImport(std::vector<CardFile> chosen);
  // Converts the photos of `chosen` into `folder` after the user chose the
  // picture settings; returns the files left to copy (all of them when
  // the user cancelled the choice), whose rows stay selected. The
  // originals of converted photos go into `backupFolder` (empty: no backup
  // copies, and a move keeps them on the device).
  std::vector<CardFile> ConvertChosen(const std::vector<CardFile>& chosen, const std::string& folder,
                                      const std::string& backupFolder);
  // Removes the selected files from the device after asking.
  void DeleteSelectedFromDevice();
  void LoadPathHistory();
  // Puts the destination at the top of the path box's history and saves it.
  void RememberDestination();
  // The destination as the user typed or chose it, in drive form (the box
  // shows it in the Linux form).
  std::string DestinationText();
  void OnProgress();
  void FinishImport();
  // Files cannot be deleted from the source: a disc, or a card that is
  // mounted read-only (its lock switch on).
  bool SourceIsReadOnly() const;
  void EnableImportControls(bool enable);
  void LoadSettings();
  void SaveSettings();
  void ShowBackupOptions();
  void UpdateSubfolderControls();
  // The sub folder name made free in the destination, as the edit shows it.
  void MakeSubfolderNameUnique();
  // The mask of new file names; empty to keep the files' own names.
  std::string FileNameMask();
  void ApplyBackupFolder(const CString& folder);
  // The albums in the combo box, "LastAlbum" selected; the box is usable
  // while "Add to album" is on.
  void FillAlbums();
  void UpdateAlbumControls();
  // The album file of an import into `folder`: a listed album as chosen,
  // else the typed name in that folder.
  std::string ChosenAlbumPath(const std::string& folder);

  HWND m_owner = nullptr;
  UINT m_doneMessage = 0;
  std::string m_pendingSource;
  CCameraDeviceList m_devices;
  // The handed-over folder first (when it is no listed source), then the
  // listed sources, in the order of the combo box.
  std::vector<CCameraInfoPtr> m_sources;
  CCameraInfoPtr m_source;
  // One reference; its window is the page's child kFileList.
  CCameraListBox* m_cameraList = nullptr;
  std::string m_lastDestination;
  std::string m_runningDestination;
  // The running import moves its files.
  bool m_moving = false;
  CameraImportTarget m_target;
  CDatabaseImportFinisher m_finisher;
  std::unique_ptr<CImportCopyJob> m_job;
  // Held from the start of an import to its end.
  std::unique_ptr<BackgroundPause> m_backgroundPause;
  // The album of the running import, when it adds to one.
  std::unique_ptr<CImportAlbum> m_album;
  std::vector<AlbumChoice> m_albums;
  // The new files the conversion of the running import made.
  std::vector<std::string> m_converted;
  // That conversion, kept until the import ends: a move deletes the
  // originals of its photos once nothing was cancelled.
  std::unique_ptr<CImportConversion> m_conversion;
  bool m_conversionMoves = false;
  int m_dialogMode = -1;
  bool m_converting = false;
  std::unique_ptr<CSimpleVideomonitor> m_previewMonitor;
  // The key map's navigation keys, handed to the file list.
  std::unique_ptr<INavigationKeyList> m_listKeys;
  // Every control where the page's template puts it: each layout starts
  // from there.
  std::vector<std::pair<HWND, RECT>> m_templatePlaces;
  // Puts the controls back in their template places, then lays the page
  // out by the skin's layout of the dialog mode.
  void ApplyModeLayout(int mode);
  // Control is held, for Control+A.
  bool m_controlDown = false;
  // The source box offers "Add unknown device..." before "no device".
  bool m_offersAdding = false;
  // The space check switched the backup off for the running import only.
  bool m_restoreBackup = false;
  // A camera's transfer: the percent its module told of the file the job
  // was at (-1 for other devices), and the whole import's percent shown.
  IRVWiaProgress* m_progress = nullptr;
  std::unique_ptr<CameraImportTransferProgress> m_progressSink;
  int m_filePercent = -1;
  int m_percentFile = 0;
  int m_shownPercent = 0;
};

// Registers the dialog for the main window's camera-import command.
void RegisterCameraImport();
