#pragma once
// One icon as the program's lists draw it beside a file, folder or drive,
// or one of the program's 67 stock icons. File icons come from the
// desktop's icon theme by the MIME type of the extension (no file is
// touched); folders and drives by their icon names; stock icons from the
// program's bitmap strips, the skin's image lists and the theme. A ghosted
// variant (for disabled entries) lightens every opaque pixel.
//
// The lists take these objects from the caches of ShellIconCache.h; a ghost
// is made from the cached normal icon of the same arguments.

#include <string>

#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

class CShellIcon {
 public:
  static constexpr int kStockKinds = 67;

  CShellIcon(LPCSTR path, LPCSTR displayName, bool large, bool open, bool useDummyFiles, bool ghosted);
  CShellIcon(int kind, bool ghosted);
  CShellIcon(const CShellIcon&) = delete;
  CShellIcon& operator=(const CShellIcon&) = delete;

  // Reference counting starts at 0; Release deletes at 0.
  virtual ULONG AddRef();
  virtual ULONG Release();

  HICON GetIcon() const { return m_icon; }
  int GetSize() const { return m_size; }
  const std::string& GetDisplayName() const { return m_displayName; }

  // A lightened copy: each opaque pixel's channels become half their value
  // plus 127; fully transparent pixels stay. Null for a null icon.
  static HICON MakeGhostIcon(HICON icon);
  // The theme's icon for a shell stock icon number; null for numbers this
  // desktop has no icon for.
  static HICON GetShellStockIcon(int number, bool large);
  // The theme's icon `name` at `size` pixels, or null.
  static HICON LoadThemeIcon(const std::string& name, int size);
  // The desktop folder, compared ignoring case and trailing backslashes.
  static bool IsDesktopPath(const std::string& path);
  // The PNG file (a Linux path) as an icon of `size` pixels, or null.
  static HICON LoadPngIcon(const std::string& linuxPath, int size);

 protected:
  virtual ~CShellIcon();

 private:
  void BuildForPath(const std::string& path, bool large, bool open);
  void BuildForKind(int kind);
  void TakeGhostOf(const CShellIcon& normal);

  HICON m_icon = nullptr;
  int m_size = 0;
  std::string m_displayName;
  ULONG m_references = 0;
};
