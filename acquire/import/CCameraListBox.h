#pragma once
// A device's files as an explorer list: the rows of a camera the
// acquisition module reaches are its items (each with the camera's own
// preview, opened by entering the folder on the camera), a phone's rows
// carry the picture the phone keeps, and a storage medium is listed flat,
// every file of every folder in one list. The list follows one device at a
// time; a device that cannot be opened gives way to the one before it.

#include <memory>
#include <string>
#include <vector>

#include "acquire/devices/CCameraInfo.h"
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

  // `acquisition` (not owned, may be null) is the acquisition module.
  explicit CCameraListBox(IRVWIA* acquisition);

  // Shows `device` (null: none). 1 on success; on failure the message is
  // shown unless `quiet`, and the device before is shown again (or none).
  int SetDevice(BOOL quiet, CCameraInfoPtr device);
  int GetDeviceKind() const { return m_device ? m_device->kind : 0; }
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

 protected:
  ~CCameraListBox() override;

 private:
  bool OpenDevice(CString* failure);
  // Adds a row for each file of the camera's current folder and those
  // below it; counts only, without `add`.
  bool WalkCamera(bool add, size_t total, size_t* seen);
  void AttachSoundsToPictures();
  void TellDirectoryChanged();

  IRVWIA* m_acquisition;
  std::unique_ptr<CAcquisitionDevice> m_camera;
  std::unique_ptr<IPortableDevice> m_portable;
  CCameraInfoPtr m_device;
  ICardListingProgress* m_progress = nullptr;
  std::vector<CYVCameraItem::Fetch> m_fetches;
};
