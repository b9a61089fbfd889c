#pragma once
// What the usage statistics record about the program and the machine at
// the start of a session, and the two session-end facts that belong to
// higher subsystems. The application object implements it; without it
// those entries are not written.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class ICRMSessionFacts {
 public:
  virtual ~ICRMSessionFacts() = default;
  virtual CString GetProductName() = 0;
  virtual CString GetVersionNumber() = 0;
  // Whether deleted files go to the recycle bin.
  virtual bool IsRecycleBinUsed() = 0;
  virtual void GetOperatingSystem(CString& name, DWORD& major, DWORD& minor, DWORD& servicePackMajor,
                                  DWORD& servicePackMinor) = 0;
  // "x86", "x64", "WOW64" or "unknwon".
  virtual CString GetProcessorArchitectureName() = 0;
  virtual UINT GetProcessorCount() = 0;
  virtual DWORD GetProcessorMHz() = 0;
  virtual CString GetProcessorVendor() = 0;
  virtual DWORD GetPhysicalMemoryMB() = 0;
  // The undo manager adds the edit actions it still holds to their counters.
  virtual void CountPendingEditActions() = 0;
  // The full-screen window's toolbar-moving switch.
  virtual bool IsToolbarMovingEnabled() = 0;
};

// The application object's implementation, or null.
ICRMSessionFacts* GetCRMSessionFacts();
