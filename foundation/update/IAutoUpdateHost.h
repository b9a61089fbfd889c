#pragma once
// What the update configuration needs of the application: the installation
// settings and how the program was started. The application object
// implements it; without one the update configuration keeps its defaults.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class IAutoUpdateHost {
 public:
  virtual ~IAutoUpdateHost() = default;
  // Whether the program was started for the online-album service, where
  // update checks are not offered.
  virtual bool IsOnlineAlbumStart() = 0;
  virtual CString GetInstallSetting(LPCSTR section, LPCSTR key, LPCSTR defaultValue) = 0;
  virtual BOOL WriteInstallSetting(LPCSTR section, LPCSTR key, LPCSTR value) = 0;
  // The two files of the installation settings: the shipped base file and
  // the writable overlay (drive form).
  virtual CString GetInstallBaseFilePath() = 0;
  virtual CString GetInstallOverlayFilePath() = 0;
};

// The application object's implementation, or null.
IAutoUpdateHost* GetAutoUpdateHost();
