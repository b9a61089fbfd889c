#pragma once
// The top of the shell's namespace on this platform: the desktop folder, the
// home folder and the drive list. The first two are file-system folders
// (their paths in drive form, from the desktop's XDG folders); the drive
// list is the explorer's own pseudo root and has no path on disk. A place
// whose folder the platform cannot find has no parsing name.

#include <atomic>
#include <memory>
#include <vector>

#include "browser/items/IShellPlaceFolder.h"

class CShellPlaces : public IShellPlaceFolder {
 public:
  static constexpr const char* kDesktop = "desktop";
  static constexpr const char* kHome = "home";
  static constexpr const char* kDrives = "drives";

  // Starts at 0: the creator takes the first reference.
  CShellPlaces() = default;

  LONG AddRef() override;
  LONG Release() override;
  BOOL GetDisplayNameOf(const CShellItemId& item, DWORD form, CString& name) override;
  DWORD GetAttributesOf(const CShellItemId& item, DWORD asked) override;

  // The identifiers of the places, in the order a tree shows them.
  static std::vector<std::unique_ptr<CShellItemId>> EnumPlaces();

 private:
  std::atomic<LONG> m_references{0};
};
