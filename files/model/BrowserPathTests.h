#pragma once
// How the media browser classifies a path: its pseudo roots (the drive
// list, the network root, the work history, the media servers) and its
// further special locations. The browser lies above the file model and
// registers its tests at start; until then only the pseudo roots that every
// browser has are known.

#include "platform/base/WinTypes.h"

class CTessoPath;

class IBrowserPathTests {
 public:
  // 0 for a pseudo root of the browser, else 1.
  virtual BOOL IsOrdinaryPath(const CTessoPath& path) = 0;
  // 1 for a special folder or pseudo location of the browser, and for every
  // path that IsOrdinaryPath rejects.
  virtual BOOL IsSpecialPathObject(const CTessoPath& path) = 0;

 protected:
  ~IBrowserPathTests() = default;
};

// Null unregisters; the caller keeps ownership.
void SetBrowserPathTests(IBrowserPathTests* tests);
IBrowserPathTests* GetBrowserPathTests();

// The full path is one of the browser's fixed pseudo roots: "DRIVELIST\",
// "upnp://", "wrkhistlist\" or "UNC_ROOT\" (the last in any case).
bool IsBrowserPseudoRoot(const char* fullPath);
