#pragma once
// The shell's namespace as far as this platform knows it: a folder of
// places, each named by an identifier relative to that folder and asked for
// its display names and attributes. The desktop here has no virtual objects
// (no control panel, no recycle bin): its places are the ones the platform
// can name, see CShellPlaces.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// Display name forms.
constexpr DWORD SHGDN_NORMAL = 0x0000;
constexpr DWORD SHGDN_INFOLDER = 0x0001;
constexpr DWORD SHGDN_FORPARSING = 0x8000;
// Attributes.
constexpr DWORD SFGAO_FOLDER = 0x20000000;
constexpr DWORD SFGAO_FILESYSTEM = 0x40000000;

// An item's identifier relative to its folder: the folder's own key for it.
class CShellItemId {
 public:
  explicit CShellItemId(const char* key) : m_key(key ? key : "") {}
  const CString& GetKey() const { return m_key; }

 private:
  CString m_key;
};

class IShellPlaceFolder {
 public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  // FALSE when the folder has no such name for the item.
  virtual BOOL GetDisplayNameOf(const CShellItemId& item, DWORD form, CString& name) = 0;
  // The asked attributes that the item has.
  virtual DWORD GetAttributesOf(const CShellItemId& item, DWORD asked) = 0;

 protected:
  virtual ~IShellPlaceFolder() = default;
};
