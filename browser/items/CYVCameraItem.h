#pragma once
// An entry of the camera list: either an item on a device reached through
// the acquisition module, or a file of a camera reached as a drive. Device
// items get their thumbnail from the device and are fetched into the
// program's temporary folder when a file is needed.

#include <string>
#include <vector>

#include "browser/items/CYVFileItem.h"

class IAcquisitionDevice;
class IAcquisitionDeviceItem;

class CYVCameraItem : public CYVFileItem {
 public:
  enum Mode { kDeviceItem = 1, kDriveFile = 2 };
  static constexpr int kPictureCell = 97;
  // Suffixes tried after the plain name in the temporary folder.
  static constexpr int kLastSuffix = 998;
  // Set in a fetched record's state word A.
  static constexpr WORD kFetchedFlag = 0x800;

  // An earlier fetch: the item's path and the file it went to.
  struct Fetch {
    std::string source;
    std::string target;
  };

  // A file of a drive-like camera.
  explicit CYVCameraItem(CFileInfo* record);
  // A device item (owned from now on), or the parent entry "[..]" without
  // one.
  CYVCameraItem(IAcquisitionDeviceItem* item, IAcquisitionDevice* device);
  // The scratch row of the background work.
  CYVCameraItem();

  SIZE GetItemSize() override;
  CFileInfo* GetFileInfo(BOOL noRefresh) override;
  int DrawOverlayIcons(CDC* dc, int left, int top, int right, int bottom, DWORD flags) override;
  CShellIcon* GetShellIcon(BOOL large, BOOL variant) override;
  int UpdateDisplayState(CYVItemAsyncWork* worker) override;
  // A camera's pictures are fetched from the device as they are shown,
  // never ahead.
  int TakeWorkAhead(CYVItemAsyncWork*, BOOL) override { return 0; }
  void TakeFileInfoFrom(CRV_RVTLCViewItem* item) override;
  void DoAsyncWork(DWORD flags, int size) override;
  BOOL GetColumnValue(int kind, char* buffer, int length) override;
  void GetCommentText() override;

  // Fills `target` with the file of the entry; a device item is first
  // looked for among the earlier fetches, and a new fetch is added there.
  virtual BOOL FetchToFileReusing(CFileInfo* target, std::vector<Fetch>* fetches);
  virtual BOOL FetchToFile(CFileInfo* target);
  // Opens the device item's folder on the device.
  virtual void EnterDeviceFolder();

  int GetMode() const { return m_mode; }
  IAcquisitionDeviceItem* GetDeviceItem() const { return m_deviceItem; }

 protected:
  ~CYVCameraItem() override;

 private:
  // A file name in the temporary folder that no file has yet, or "".
  std::string MakeUniqueTarget() const;
  BOOL TransferTo(const std::string& path, CFileInfo* target);
  void NormaliseFileTimes();

  IAcquisitionDevice* m_device = nullptr;
  int m_mode = kDriveFile;
  IAcquisitionDeviceItem* m_deviceItem = nullptr;
  IAcquisitionDeviceItem* m_borrowedItem = nullptr;
};
