#pragma once
// What the start-up helpers, the application modes and the menu links ask
// of the application object. An application object that implements this
// interface answers itself; otherwise ApplicationCalls() answers from what
// exists: the program's application object for its settings and message
// boxes, the platform's special folders and the default skin beside the
// program.

#include <string>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

struct CRITICAL_SECTION;

class IApplicationCalls {
 public:
  virtual ~IApplicationCalls() = default;
  // The current skin's folder in drive form, ending in a backslash.
  virtual std::string GetSkinFolderPath() = 0;
  // A special folder (CSIDL) in drive form without a trailing backslash;
  // false when it cannot be had.
  virtual bool GetSpecialFolder(int csidl, std::string& folder) = 0;
  virtual CString GetProductName() = 0;
  virtual CString GetInstallSetting(LPCSTR section, LPCSTR key, LPCSTR defaultValue) = 0;
  virtual bool GetInstallSettingBool(LPCSTR section, LPCSTR key, bool defaultValue) = 0;
  virtual int GetSettingInt(LPCSTR section, LPCSTR key, int defaultValue) = 0;
  // Shows `text` and returns the answer; `unanswered` where nobody can answer.
  virtual int DoMessageBox(LPCSTR text, UINT type, int unanswered) = 0;
  // The lock that the video windows and the return to the main window share.
  virtual CRITICAL_SECTION& GetVideoWindowLock() = 0;
};

// The registered application object's calls, else the defaults.
IApplicationCalls& ApplicationCalls();
