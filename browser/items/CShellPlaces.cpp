/*
 * Answers names, folders and attributes for three fixed places, recognised by comparing an item's
 * key without regard to case. The desktop and the home place resolve to real folders, whereas the
 * drives place has only a symbolic path. An item with another key gets no name and no attributes.
 */
#include "browser/items/CShellPlaces.h"

#include "platform/files/SpecialFolders.h"

namespace {

constexpr UINT kDesktopNameId = 61560, kHomeNameId = 61561, kDrivesNameId = 61562;

CString LoadShellPlacesText(UINT id, const char* fallback) {
  CString text;
  // The built-in text stands in when the string resource cannot be loaded.
  if (!text.LoadString(id)) text = fallback;
  return text;
}

bool IsPlace(const CShellItemId& item, const char* key) { return item.GetKey().CompareNoCase(key) == 0; }

// The folder of a file-system place in drive form; false when the platform
// has none.
bool PlaceFolder(const CShellItemId& item, CString& folder) {
  int csidl = -1;
  if (IsPlace(item, CShellPlaces::kDesktop)) csidl = CSIDL_DESKTOPDIRECTORY;
  if (IsPlace(item, CShellPlaces::kHome)) csidl = CSIDL_PROFILE;
  if (csidl < 0) return false;
  char path[MAX_PATH] = "";
  // On failure the caller's string stays unchanged, so it is meaningful only after a true result.
  if (!SHGetSpecialFolderPath(nullptr, path, csidl, FALSE) || !path[0]) return false;
  folder = path;
  return true;
}

}  // namespace

LONG CShellPlaces::AddRef() { return ++m_references; }

LONG CShellPlaces::Release() {
  // The count is kept in a local because the member can no longer be read after the delete.
  const LONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

BOOL CShellPlaces::GetDisplayNameOf(const CShellItemId& item, DWORD form, CString& name) {
  // The parsing form is tested first, since it asks for a path and not for the text shown to the
  // user.
  if (form & SHGDN_FORPARSING) {
    if (IsPlace(item, kDrives)) {
      name = "DRIVELIST\\";
      return TRUE;
    }
    return PlaceFolder(item, name);
  }
  if (IsPlace(item, kDesktop)) {
    name = LoadShellPlacesText(kDesktopNameId, "Desktop");
  } else if (IsPlace(item, kHome)) {
    name = LoadShellPlacesText(kHomeNameId, "Home");
  } else if (IsPlace(item, kDrives)) {
    name = LoadShellPlacesText(kDrivesNameId, "Computer");
  } else {
    return FALSE;
  }
  return TRUE;
}

DWORD CShellPlaces::GetAttributesOf(const CShellItemId& item, DWORD asked) {
  DWORD attributes = 0;
  if (IsPlace(item, kDrives)) {
    attributes = SFGAO_FOLDER;
  } else if (IsPlace(item, kDesktop) || IsPlace(item, kHome)) {
    attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM;
  }
  // Only attributes the caller asked for come back: asking the drives place for SFGAO_FILESYSTEM
  // alone gives 0.
  return attributes & asked;
}

std::vector<std::unique_ptr<CShellItemId>> CShellPlaces::EnumPlaces() {
  // Each call makes new items, owned by the caller, in the order desktop, home, drives.
  std::vector<std::unique_ptr<CShellItemId>> places;
  for (const char* key : {kDesktop, kHome, kDrives}) places.push_back(std::make_unique<CShellItemId>(key));
  return places;
}
