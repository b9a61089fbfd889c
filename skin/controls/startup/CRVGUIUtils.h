#pragma once
// The skin toolkit's start-up object: creates the process-wide services
// before the first skinned window (the template file list, the reader cache
// with its limit, the symbolic value table, the DIB list and the timer
// object, each only when it does not exist yet) and deletes them at exit.
// The program makes one; tests make their own.

#include "platform/base/WinTypes.h"

class CRVOSVersionInfo {};

class CRVGUIUtils : public CRVOSVersionInfo {
 public:
  CRVGUIUtils();
  ~CRVGUIUtils();
  CRVGUIUtils(const CRVGUIUtils&) = delete;
  CRVGUIUtils& operator=(const CRVGUIUtils&) = delete;

  // The toolkit's option word, 0 unless the program sets it.
  static constexpr DWORD OPTION_JOYSTICK = 0x1;  // skinned controls may read a joystick
  static DWORD GetGuiOptionFlags();
  static void SetGuiOptionFlags(DWORD flags);
  static bool IsGuiOptionFlagSet(DWORD flag) { return (GetGuiOptionFlags() & flag) != 0; }
};
