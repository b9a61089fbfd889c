#pragma once
// The per-CD-drive reading settings the application object keeps (four
// records of 18 ints, loaded from and saved to the program settings). The
// application object implements this; without it nothing is restored or
// saved.

#include "platform/base/WinTypes.h"
#include "platform/devices/CdDrives.h"

struct CDDriveSettingsRecord {
  int driveNumber = -1;
  int lazyCheck = 0;
  int speed = -1;
  CDREADSETTINGS reading;
};

class ICDDriveSettings {
 public:
  static constexpr int RecordCount = 4;
  virtual ~ICDDriveSettings() = default;
  // Record n (0..3), null otherwise.
  virtual CDDriveSettingsRecord* GetCDDriveSettings(int n) = 0;
};
