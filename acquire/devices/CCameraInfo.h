#pragma once
// One source of photos the import offers: a camera the acquisition module
// reaches, a storage medium shown as a drive, or a portable device. Its id
// ("<kind>:<key>") is what the program passes around to find it again.

#include <memory>
#include <string>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class IPortableSources;

enum : int { CameraKindAcquisition = 1, CameraKindStorage = 2, CameraKindPortable = 4 };

class CCameraInfo {
 public:
  CCameraInfo(int cameraKind, const char* cameraName, const char* cameraLabel)
      : kind(cameraKind), name(cameraName), label(cameraLabel) {}
  virtual ~CCameraInfo() = default;

  virtual bool IsSame(const CCameraInfo& other) const = 0;
  bool IsDifferent(const CCameraInfo& other) const { return !IsSame(other); }
  virtual void GetId(CString& id) = 0;
  // The label without a trailing drive suffix: "Card (E:)" gives "Card".
  CString GetShortName() const;

  int kind;
  CString name;
  CString label;
};

class CCameraInfoWia final : public CCameraInfo {
 public:
  CCameraInfoWia(const char* cameraName, const char* cameraDeviceId, const char* cameraLabel)
      : CCameraInfo(CameraKindAcquisition, cameraName, cameraLabel), deviceId(cameraDeviceId) {}
  bool IsSame(const CCameraInfo& other) const override;
  void GetId(CString& id) override;

  CString deviceId;
};

class CCameraInfoStorage final : public CCameraInfo {
 public:
  CCameraInfoStorage(const char* mediumName, const char* mediumFolder, DWORD mediumSerial, const char* mediumLabel,
                     bool byDrive)
      : CCameraInfo(CameraKindStorage, mediumName, mediumLabel),
        folder(mediumFolder),
        serial(mediumSerial),
        idByDrive(byDrive) {}
  bool IsSame(const CCameraInfo& other) const override;
  void GetId(CString& id) override;
  // 0 for A: to 25 for Z:, -1 when the folder names no drive.
  int DriveNumber() const;

  CString folder;
  DWORD serial;
  bool idByDrive;
};

class CCameraInfoPortable final : public CCameraInfo {
 public:
  CCameraInfoPortable(const char* deviceName, int deviceIndex, IPortableSources* devices)
      : CCameraInfo(CameraKindPortable, deviceName, deviceName), index(deviceIndex), deviceList(devices) {}
  bool IsSame(const CCameraInfo& other) const override;
  void GetId(CString& id) override;

  int index;
  IPortableSources* deviceList;  // not owned
};

// Sources are shared by the list, the import dialog and its file list.
using CCameraInfoPtr = std::shared_ptr<CCameraInfo>;

// The description of drive `drive` (0 for A:) as a storage medium for
// import, or null when the drive is none (fixed, floppy, empty, audio disc).
CCameraInfoPtr GetStorageMediumInfo(int drive);

struct CardFile;
// The file lies on a removable drive or a CD/DVD drive; files on cameras
// and phones lie on none.
bool IsItemOnRemovableDrive(const CardFile& item);
