#pragma once
// The medium a media file lies on: value part of the media-file record.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CVolumeInfo {
 public:
  // Volume flags.
  static constexpr DWORD Offline = 0x1;
  static constexpr DWORD VolumeIdKnown = 0x2;

  CVolumeInfo() { ClearVolume(); }
  virtual ~CVolumeInfo() = default;
  CVolumeInfo(const CVolumeInfo&) = default;
  CVolumeInfo& operator=(const CVolumeInfo&) = default;

  // Label, file-system name and database volume id keep their values until
  // overwritten.
  void ClearVolume() {
    m_volumeSerial = 0;
    m_driveType = 0;
    m_volumeFlags = 0;
    m_driveText.Empty();
  }
  void SetDatabaseVolumeID(LONG id) {
    m_databaseVolumeId = id;
    m_volumeFlags |= VolumeIdKnown;
  }
  BOOL IsOffline() const { return (m_volumeFlags & Offline) != 0; }
  // Removable disks (2) and CD-ROMs (5).
  BOOL IsRemovable() const { return m_driveType == 2 || m_driveType == 5; }

  CString m_volumeLabel;
  DWORD m_volumeSerial = 0;
  CString m_fileSystemName;
  LONG m_driveType = 0;
  // UNC name of a mapped network drive, or the server-and-share part of a
  // path in UNC form.
  CString m_driveText;
  LONG m_databaseVolumeId = 0;
  // Offline: the medium was missing when the record came from the database
  // and the path reads "*:<folder><name>"; VolumeIdKnown: the id is valid.
  DWORD m_volumeFlags = 0;
};
