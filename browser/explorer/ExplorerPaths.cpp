/*
 * Classifies path texts, mostly by comparing strings; the Video CD test also asks the file system,
 * and the special locations are compared with known folders. The broader tests are built from the
 * narrower ones. One static object passes two of them to the file model once it is registered.
 */
#include "browser/explorer/ExplorerPaths.h"

#include <cstring>

#include "files/model/BrowserPathTests.h"
#include "files/model/CFileInfo.h"
#include "files/model/FileTypeTable.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/Volumes.h"

namespace {

constexpr DWORD kPlaylistType = 8;

// A null path equals no root, so IsRealExplorerPath answers true for null.
bool Equals(const char* path, const char* root) { return path && std::strcmp(path, root) == 0; }

CString Extension(const char* path) {
  if (!path) return CString();
  const char* dot = std::strrchr(path, '.');
  const char* slash = std::strrchr(path, '\\');
  // A dot before the last backslash belongs to a folder name: "C:\a.b\c" has no extension, while
  // "C:\a\c.pls" gives ".pls" with its dot.
  if (!dot || (slash && dot < slash)) return CString();
  return CString(dot);
}

bool IsFolderOnDisk(const CString& path) {
  const DWORD attributes = GetFileAttributes(path);
  // INVALID_FILE_ATTRIBUTES has every bit set, so it must be ruled out first; otherwise a missing
  // path would pass as a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A Video CD carries its folders "CDI", "MPEGAV" and "VCD" at the root.
bool IsVideoCD(const CString& drive) {
  const CString root = drive + "\\";
  // The drive type comes first, so that the folder lookups run for CD drives alone.
  if (GetDriveType(root) != DRIVE_CDROM) return false;
  return IsFolderOnDisk(root + "CDI") && IsFolderOnDisk(root + "MPEGAV") && IsFolderOnDisk(root + "VCD");
}

class ExplorerPathTests final : public IBrowserPathTests {
 public:
  virtual ~ExplorerPathTests() = default;
  BOOL IsOrdinaryPath(const CTessoPath& path) override {
    return IsRealExplorerPath(path.GetFullPathString()) ? TRUE : FALSE;
  }
  BOOL IsSpecialPathObject(const CTessoPath& path) override {
    return IsSpecialLocation(path.GetFullPathString()) ? TRUE : FALSE;
  }
};

ExplorerPathTests g_pathTests;

}  // namespace

bool IsDriveListPath(const char* path) { return Equals(path, kDriveListPath); }
bool IsUNCRootPath(const char* path) { return path && lstrcmpi(path, kUNCRootPath) == 0; }
bool IsUPnPPath(const char* path) { return Equals(path, kUPnPPath); }
bool IsWorkHistoryPath(const char* path) { return Equals(path, kWorkHistoryPath); }

bool IsRealExplorerPath(const char* path) {
  return !IsDriveListPath(path) && !IsUPnPPath(path) && !IsWorkHistoryPath(path) && !IsUNCRootPath(path);
}

bool IsPlaylistExtension(const char* path) {
  static const char* const kExtensions[] = {".alb", ".cue", ".m3x", ".m3u", ".plr", ".pls", ".plv"};
  const CString extension = Extension(path);
  if (extension.IsEmpty()) return false;
  for (const char* known : kExtensions)
    if (extension.CompareNoCase(known) == 0) return true;
  return false;
}

bool IsPlaylistRecord(const CFileInfo& record) {
  return record.GetType() == kPlaylistType && IsPlaylistExtension(record.GetPath());
}

bool IsDriveRootPath(const char* path) {
  if (!path || !*path) return false;
  const RvOSAL::RvPath rv(path);
  // A drive number of -1 means no drive letter; such a root still counts when it is a server's
  // share.
  return rv.IsRoot() && (rv.GetDriveNumber() != -1 || rv.IsUNCServerShare());
}

bool IsDesktopFolder(const char* path) {
  const CTessoPath desktop = CTessoPath::CTessoPathSpecialFolder(RvOSAL::RvPath::kDesktop);
  return path && *path && !desktop.IsEmpty() && desktop.IsSamePath(path);
}

bool IsSpecialLocation(const char* path) {
  // Pseudo roots are answered here. A null path gets past this line and is turned away by the
  // folder comparisons below.
  if (!IsRealExplorerPath(path)) return true;
  const CTessoPath shared = CTessoPath::CTessoPathSpecialFolder(RvOSAL::RvPath::kCommonDocuments);
  if (path && *path && !shared.IsEmpty() && shared.IsSamePath(path)) return true;
  return IsDesktopFolder(path);
}

bool IsPresentationFile(const char* name) { return Extension(name).CompareNoCase(".gvp") == 0; }

bool IsBrowsableMediaFile(const char* name) {
  const CString extension = Extension(name);
  if (extension.IsEmpty() || extension.CompareNoCase(".cda") == 0) return false;
  // Presentations are accepted before the table is searched, so they need no entry there.
  if (IsPresentationFile(name)) return true;
  bool listed = false;
  for (const TFileTypeEntry& entry : FileTypeTable)
    if ((entry.flags & FileTypeListed) && extension.CompareNoCase(entry.extension) == 0) listed = true;
  if (!listed) return false;
  if (extension.CompareNoCase(".dat") != 0) return true;
  const RvOSAL::RvPath path(name);
  // For a listed ".dat", the bare name "x.dat" passes, but "C:\x.dat" on a hard disk does not,
  // since IsVideoCD wants a CD drive with all three folders.
  return path.GetDriveString().IsEmpty() || IsVideoCD(path.GetDriveString());
}

void RegisterExplorerPathTests() { SetBrowserPathTests(&g_pathTests); }

void UnregisterExplorerPathTests() {
  // Clears the registration only while it is still this object, so that one made later by someone
  // else survives.
  if (GetBrowserPathTests() == &g_pathTests) SetBrowserPathTests(nullptr);
}
