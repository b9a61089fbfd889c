#pragma once
// What the camera rows need of the acquisition module: a device reached
// through the still-image interface and the items on it. The module stands
// above the browser and hands its devices and items to the camera list.

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class IAcquisitionDeviceItem {
 public:
  static constexpr int kFolderKind = 1;
  // Format codes of the module.
  static constexpr int kBitmapFormat = 2, kJpegFormat = 5, kAviFormat = 21, kWavFormat = 27, kMp3Format = 28,
                       kWmaFormat = 30;

  virtual void Release() = 0;
  virtual int GetKind() = 0;
  virtual int GetFormat() = 0;
  virtual CString GetName() = 0;
  // The item's full name on the device; the camera row's path.
  virtual CString GetFullItemName() = 0;
  // The file-name extension of the item's format, with or without its dot.
  virtual CString GetExtension() = 0;
  virtual BOOL GetDimensions(int* width, int* height) = 0;
  virtual BOOL GetDate(SYSTEMTIME* date) = 0;
  virtual ULONGLONG GetSize() = 0;
  // The thumbnail as a packed 24-bit bitmap (header and rows); FALSE
  // without one.
  virtual BOOL GetThumbnail(std::vector<BYTE>* packed) = 0;

 protected:
  virtual ~IAcquisitionDeviceItem() = default;
};

class IAcquisitionDevice {
 public:
  virtual ~IAcquisitionDevice() = default;
  // The first and next item of the current folder, each a new item for
  // the caller, or null.
  virtual IAcquisitionDeviceItem* GetFirstItem() = 0;
  virtual IAcquisitionDeviceItem* GetNextItem() = 0;
  // Null makes the device's root current.
  virtual BOOL SetCurrentItem(IAcquisitionDeviceItem* item) = 0;
  // Copies the item of that full name into a new file at `targetPath`.
  virtual BOOL TransferItem(const char* fullItemName, const char* targetPath) = 0;
};
