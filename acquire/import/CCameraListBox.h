#pragma once
// A device's files as an explorer list: the rows of a camera the
// acquisition module reaches are its items (each with the camera's own
// preview, opened by entering the folder on the camera), a phone's rows
// carry the picture the phone keeps, and a storage medium is listed flat,
// every file of every folder in one list. The list follows one device at a
// time; a device that cannot be opened gives way to the one before it.
// Each device kind keeps its own column layout: a storage medium's under
// "WAVELIST", the others' under "CAMERALIST". The list is the source of
// every import: the files of its selected rows are what is imported.

#include <memory>
#include <string>
#include <vector>

#include "acquire/devices/CCameraInfo.h"
#include "acquire/import/CardFiles.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVCameraItem.h"

struct IRVWIA;
class CAcquisitionDevice;
class ICardListingProgress;
class IPortableDevice;

class CCameraListBox : public CExplorerListBox {
 public:
  static constexpr UINT kNoDeviceText = 62133;
  static constexpr UINT kNotReachedText = 62122;
  static constexpr UINT kStorageMissingText = 62128;
  static constexpr UINT kDeleteQuestionText = 12050;
  // The cursor that refuses a drop: nothing goes onto a device.
  static constexpr int kNoDropCursor = 662;
  static constexpr UINT kDeviceEventMessage = 1373, kDriveEventMessage = 1279;
  // Posted to the notify window when the current camera went away.
  static constexpr UINT kDeviceGoneCommand = 34240;
  static constexpr UINT kDisturbedText = 62129;
  // The sort menu's entries a device's files have no use for.
  static constexpr UINT kSortPathCommand = 35056, kSortRatingCommand = 32647, kSortManualCommand = 35237;
  static constexpr char kStorageLayout[] = "WAVELIST", kDeviceLayout[] = "CAMERALIST";

  // `acquisition` (not owned, may be null) is the acquisition module.
  explicit CCameraListBox(IRVWIA* acquisition);

  // Shows `device` (null: none). 1 on success; on failure the message is
  // shown unless `quiet`, and the device before is shown again (or none).
  int SetDevice(BOOL quiet, CCameraInfoPtr device);
  int GetDeviceKind() const { return m_device ? m_device->kind : 0; }
  const CCameraInfoPtr& GetDevice() const { return m_device; }
  // The open phone or player while one is shown; null otherwise.
  IPortableDevice* GetPortableDevice() const { return m_portable.get(); }
  // The settings section whose column layout is shown; empty before the
  // first device.
  const std::string& GetLayoutSection() const { return m_layoutSection; }
  void GetDeviceCaption(CString& caption) const;
  // Shown while a long listing runs; may be null.
  void SetListingProgress(ICardListingProgress* progress) { m_progress = progress; }

  // A storage medium: every file below the drive of `path`, flat.
  BOOL ChangeDirectory(CTessoPath path, int flags, CRV_RVTLCViewItem* node, const char* filter) override;
  BOOL FillFromAcquisitionModule();
  BOOL FillFromPortableDevice();
  // A camera's folder is entered and listed; storage media open as the
  // explorer does.
  void OpenItem(CRV_RVTLCViewItem* item) override;
  // Every row is a camera row.
  CYVTessoItem* AddFileInfo(CFileInfo* record, CRV_RVTLCViewItem* parent, BOOL sorted) override;
  int OnDragOver(CRV_RVTLCDropContainer* container) override;
  // Removes the selected files from the camera or the phone after asking;
  // the number removed.
  int DeleteSelectedFromDevice();
  // The selected picture fetched to a local file (a camera's into the
  // program's temporary folder, once per item); empty when none.
  std::string FetchSelectedPicture();
  // The selected picture shown in the main window (a running slideshow
  // stops first); false when nothing was shown.
  bool ShowPreview();

  // The file rows in the order the list shows them (group headers and the
  // parent entry are none).
  std::vector<CRV_RVTLCViewItem*> GetFileRows();
  // The files of the selected rows, in the list's order: what an import
  // takes.
  std::vector<CardFile> GetSelectedFiles();
  // The file of a row of this list; false for a row that holds none.
  bool FileOfRow(CRV_RVTLCViewItem* row, CardFile& file);
  // Every file row selected or none.
  void SelectEveryFile(bool select);
  // The row of the file at `path` selected or not.
  void SelectFile(const std::string& path, bool select);
  // Selects the files that neither `destination` (or, while the temporary
  // backup is on, its folder) nor the database's imported files hold; the
  // number selected.
  int SelectNewOnly(const std::string& destination);
  // Copies (or moves) the selected files into `folder` under their own
  // names, recorded in the media database; the number imported.
  int ImportToFolder(const std::string& folder, bool move);

  // Keeps the column layout shown under its section of the user settings
  // (a host calls it while the list's header still stands).
  void SaveColumnLayout();

  void UpdateSortMenu(CRV_Menu* menu) override;
  // The header's menu of columns: a storage medium's as the explorer's,
  // a camera's and a phone's only the columns their files tell.
  CRV_Menu* GetHeaderMenu() override;
  // The column numbers the header's menu offers for a device kind; empty
  // for a kind without a menu, and for storage, which offers the
  // explorer's.
  static std::vector<int> MenuColumnsOfKind(int kind);

 protected:
  ~CCameraListBox() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The layout shown is kept while the view still has its header.
  void OnDestroy() override;

 private:
  // A camera's event (1373): offered to the notify window first; a camera
  // that went while it was shown clears the list.
  LRESULT OnDeviceEvent(WPARAM code, LPARAM value);
  // A drive came or went (1279): the list lets go of a medium removed.
  LRESULT OnDriveEvent(WPARAM drive, LPARAM arrived);
  // The column layout of the device kind's section, the one shown kept.
  void FollowLayoutSection();
  bool OpenDevice(CString* failure);
  // Adds a row for each file of the camera's current folder and those
  // below it; counts only, without `add`.
  // A camera is outside input: its folders are entered at most
  // kCardMaxDepth deep and kCameraMaxFolders in all.
  bool WalkCamera(bool add, size_t total, size_t* seen, int depth, size_t* folders);
  void AttachSoundsToPictures();
  void TellDirectoryChanged();

  IRVWIA* m_acquisition;
  std::unique_ptr<CAcquisitionDevice> m_camera;
  std::unique_ptr<IPortableDevice> m_portable;
  CCameraInfoPtr m_device;
  ICardListingProgress* m_progress = nullptr;
  std::vector<CYVCameraItem::Fetch> m_fetches;
  std::string m_layoutSection;
};
