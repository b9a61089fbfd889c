/*
 * Serves the device interface from ordinary file calls on one drive or folder. The constructors
 * fix the root, ChangeFolder moves the current folder below it, and the entry methods join a
 * single name to that current folder. An empty root marks a device without a usable drive, and the
 * methods that touch files then fail. WriteFile copies through CopyInChunks, which reports to the
 * progress object set beforehand.
 */
#include "export/devices/CRvPDriveDevice.h"

#include <cctype>
#include <cstring>

#include "export/devices/CRvPFileObject.h"
#include "plugins/IRvP_WmDevice/RvPPaths.h"
#include "export/devices/IDriveFacts.h"
#include "foundation/text/ProgramText.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/Volumes.h"

namespace {

// Looks at whole path parts, split at either separator: "a\..\b" is true, "a..b" is false.
bool HasParentStep(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = path.find_first_of("\\/", start);
    const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "..") return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// A path that does not exist counts as no folder.
bool RvPDriveDeviceIsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Copies in chunks, reporting and asking to go on after each; a copy that
// does not end complete removes what it wrote.
int32_t CopyInChunks(const std::string& source, const std::string& target, CUserInterfaceCallback* progress) {
  // Must come before the target is opened: CREATE_ALWAYS would empty the source if both were the
  // same file.
  if (_stricmp(source.c_str(), target.c_str()) == 0) return RVP_FAILED;
  HANDLE in = CreateFile(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE) return RVP_FAILED;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(in, &size)) {
    CloseHandle(in);
    return RVP_FAILED;
  }
  HANDLE out = CreateFile(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    CloseHandle(in);
    DeleteFile(target.c_str());
    return RVP_FAILED;
  }
  if (progress) progress->SetPosition(1);
  const uint64_t total = static_cast<uint64_t>(size.QuadPart);
  std::string buffer(static_cast<size_t>(CRvPDriveDevice::kChunkSize), '\0');
  uint64_t copied = 0;
  bool failed = false, cancelled = false;
  while (copied < total) {
    const DWORD want = static_cast<DWORD>(std::min<uint64_t>(CRvPDriveDevice::kChunkSize, total - copied));
    DWORD read = 0, written = 0;
    // Reading 0 bytes before `total` is reached means the source became shorter; without this test
    // the loop would never end. A partial write counts as a failure too.
    if (!ReadFile(in, buffer.data(), want, &read, nullptr) || read == 0 ||
        !::WriteFile(out, buffer.data(), read, &written, nullptr) || written != read) {
      failed = true;
      break;
    }
    copied += read;
    // With full chunks of 1,000,000 bytes this flushes after every tenth one, so a write error of
    // the drive can end the copy early.
    if (copied % CRvPDriveDevice::kFlushEvery == 0 && !FlushFileBuffers(out)) {
      failed = true;
      break;
    }
    if (progress) {
      // For example 3,000,000 of 12,000,000 bytes gives 25. `total` cannot be 0 here, since an
      // empty file never enters the loop.
      progress->SetPosition(static_cast<int>(copied * 100 / total));
      if (!progress->Continue()) {
        cancelled = true;
        break;
      }
    }
  }
  CloseHandle(in);
  // Closing the target can itself report a failed write, so its result decides as well. An empty
  // source arrives here with 0 of 0 copied and succeeds.
  const bool closed = CloseHandle(out) != FALSE;
  if (failed || cancelled || !closed || copied != total) {
    DeleteFile(target.c_str());
    return RVP_FAILED;
  }
  return RVP_OK;
}

}  // namespace

CRvPDriveDevice::CRvPDriveDevice(char letter) : CRvPDriveDevice(letter, GetSystemDriveFacts()) {}

CRvPDriveDevice::CRvPDriveDevice(char letter, IDriveFacts& drives) : m_drives(drives) {
  // The cast keeps a negative char out of toupper, where it would be undefined. Anything but a
  // letter leaves root and current folder empty.
  const int upper = std::toupper(static_cast<unsigned char>(letter));
  if (upper >= 'A' && upper <= 'Z') {
    m_letter = static_cast<char>(upper);
    m_root = drives.GetRoot(upper - 'A');
    if (!m_root.empty() && m_root.back() != '\\') m_root += '\\';
  }
  m_current = m_root;
}

CRvPDriveDevice::CRvPDriveDevice(const std::string& folder, const std::string& displayName)
    : m_drives(GetSystemDriveFacts()), m_displayName(displayName) {
  // Only a path such as "D:\Phone" without parent steps is taken; the root is then "D:\Phone\".
  // Otherwise the device stays without a root.
  if (folder.size() >= 2 && folder[1] == ':' && !HasParentStep(folder)) {
    m_letter = static_cast<char>(std::toupper(static_cast<unsigned char>(folder[0])));
    m_root = folder;
    if (m_root.back() != '\\') m_root += '\\';
  }
  m_current = m_root;
}

HRESULT CRvPDriveDevice::QueryInterface(const RvPInterfaceId* id, void** out) {
  // The reference is added for the caller, who must release it. The cast matters because each base
  // interface has its own address inside the object.
  if (id && out && SameInterfaceId(*id, IID_IRvPLocalPath)) {
    AddRef();
    *out = static_cast<IRvPLocalPath*>(this);
    return 0;
  }
  return CRvPInterface::QueryInterface(id, out);
}

std::string CRvPDriveDevice::RootWithoutSeparator() const { return WithoutTrailingSeparators(m_root); }

// Joins without checking, so callers must test `name` first. Stripping the separator avoids a
// double one when the current folder is the root.
std::string CRvPDriveDevice::EntryPath(const char* name) const {
  return WithoutTrailingSeparators(m_current) + "\\" + name;
}

int32_t CRvPDriveDevice::GetCurrentFolder(const char** folder) {
  // The pointer goes into m_current and holds only until the folder changes.
  if (folder) *folder = m_current.c_str();
  return m_current.empty() ? RVP_FAILED : RVP_OK;
}

int32_t CRvPDriveDevice::ChangeFolder(const char* text) {
  // Brackets around a folder name are dropped, so "[Music]" is read as "Music".
  std::string name = text ? text : "";
  while (!name.empty() && (name.front() == '[' || name.front() == ']')) name.erase(0, 1);
  while (!name.empty() && (name.back() == '[' || name.back() == ']')) name.pop_back();
  if (name.empty() || m_root.empty()) return RVP_MISSING_ARGUMENT;
  const std::string root = RootWithoutSeparator();
  if (_stricmp(name.c_str(), "..") == 0) {
    // The parent, but never above the drive's root.
    const std::string current = WithoutTrailingSeparators(m_current);
    const size_t slash = current.rfind('\\');
    // With root "E:", "E:\Music\Rock" has its last backslash at 8 and becomes "E:\Music";
    // "E:\Music" has it at 2, the root's length, and becomes the root. At the root itself the call
    // succeeds and changes nothing.
    if (current.size() <= root.size() || slash == std::string::npos || slash <= root.size())
      m_current = m_root;
    else
      m_current = current.substr(0, slash);
    return RVP_OK;
  }
  // Steps up inside a path could leave the drive: only ".." alone climbs.
  if (HasParentStep(name)) return RVP_MISSING_ARGUMENT;
  std::string candidate;
  if (name.size() >= 2 && name[1] == ':') {
    // A full path is accepted only for this device's own drive letter.
    if (std::toupper(static_cast<unsigned char>(name[0])) != m_letter) return RVP_MISSING_ARGUMENT;
    candidate = PathOnRoot(name, m_root);
  } else if (name.front() == '\\' || name.front() == '/') {
    // A leading separator counts from the device's root, not from the current folder.
    candidate = root + name;
  } else {
    candidate = WithoutTrailingSeparators(m_current) + "\\" + name;
  }
  candidate = WithoutTrailingSeparators(candidate);
  // The current folder changes only after this test, so a failed call leaves it as it was.
  if (!RvPDriveDeviceIsFolder(candidate)) return RVP_NO_SUCH_ENTRY;
  m_current = candidate.size() < root.size() ? m_root : candidate;
  return RVP_OK;
}

int32_t CRvPDriveDevice::EnumObjects(IRvPObjectEnum** out) {
  if (!out || m_current.empty()) return RVP_FAILED;
  // Both sides are compared without trailing separators, so "E:\" is not taken for a folder below
  // "E:".
  const bool belowRoot = WithoutTrailingSeparators(m_current).size() > RootWithoutSeparator().size();
  *out = new CRvPFileEnum(m_current, belowRoot);
  return RVP_OK;
}

int32_t CRvPDriveDevice::GetObject(IRvPObject** out, const char* name) {
  if (!out || m_current.empty() || !name || !*name) return RVP_FAILED;
  // A name with path steps would reach outside the current folder, which is why single names alone
  // pass.
  if (!IsSingleEntryName(name)) return RVP_MISSING_ARGUMENT;
  const std::string path = EntryPath(name);
  if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) return RVP_NO_SUCH_ENTRY;
  *out = new CRvPFileObject(path);
  return RVP_OK;
}

int32_t CRvPDriveDevice::DeleteObject(const char* name) {
  if (m_current.empty() || !name || !*name) return RVP_FAILED;
  if (!IsSingleEntryName(name)) return RVP_MISSING_ARGUMENT;
  const std::string path = EntryPath(name);
  const DWORD attributes = GetFileAttributes(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return RVP_NO_SUCH_ENTRY;
  // RemoveDirectory takes empty folders only, so a folder with content gives RVP_FAILED and keeps
  // its files.
  const BOOL done = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectory(path.c_str()) : DeleteFile(path.c_str());
  return done ? RVP_OK : RVP_FAILED;
}

int32_t CRvPDriveDevice::WriteFile(IRvPFileInfo* source, int32_t) {
  if (!source || m_current.empty()) return RVP_FAILED;
  const char* path = source->GetPath();
  if (!path || !*path) return RVP_FAILED;
  // The target takes the source's last path part: "C:\Music\a.mp3" is written as "a.mp3" in the
  // current folder.
  const char* slash = std::strrchr(path, '\\');
  const char* name = slash ? slash + 1 : path;
  if (!IsSingleEntryName(name)) return RVP_FAILED;
  // Without a progress object the copy simply runs to its end.
  return CopyInChunks(path, EntryPath(name), m_progress);
}

int32_t CRvPDriveDevice::CreateFolder(const char* name) {
  if (m_current.empty() || !IsSingleEntryName(name)) return RVP_FAILED;
  // Fails as well when an entry of that name already exists.
  return CreateDirectory(EntryPath(name).c_str(), nullptr) ? RVP_OK : RVP_FAILED;
}

int32_t CRvPDriveDevice::GetCapabilities(IRvPDeviceCap** out) {
  if (!out) return RVP_FAILED;
  *out = new CRvPFileDeviceCap();
  return RVP_OK;
}

int32_t CRvPDriveDevice::GetNames(const char** displayName, const char** canonicalName) {
  // Built on first request and then kept, for example "Storage media: CARD (E:)"; a name set
  // earlier wins. The returned pointers hold until the name is changed.
  if (m_displayName.empty() && m_letter) {
    std::string media = ProgramText(kStorageMediaText, "Storage media").GetString();
    if (media.size() > 50) media.resize(50);
    m_displayName = media + ": " + m_drives.GetLabel(m_letter - 'A') + " (" + m_letter + ":)";
  }
  if (displayName) *displayName = m_displayName.c_str();
  if (canonicalName) *canonicalName = m_displayName.c_str();
  return RVP_OK;
}

int32_t CRvPDriveDevice::CanAcceptFile(IRvPFileInfo* file) {
  // Everything but an audio CD track is accepted, a null file included.
  return file && file->GetMediaType() == RVP_MEDIA_AUDIO_CD_TRACK ? RVP_NOT_SUPPORTED : RVP_OK;
}

int32_t CRvPDriveDevice::GetSpace(uint64_t* total, uint64_t* used) {
  ULARGE_INTEGER available{}, bytes{}, free{};
  if (m_root.empty() || !GetDiskFreeSpaceEx(m_root.c_str(), &available, &bytes, &free)) return RVP_FAILED;
  if (total) *total = bytes.QuadPart;
  // Counts what this user cannot write to as used, so space held back by a quota is included.
  if (used) *used = bytes.QuadPart - available.QuadPart;
  return RVP_OK;
}

int32_t CRvPDriveDevice::SetProgressCallback(CUserInterfaceCallback* progress) {
  // The object is borrowed, not owned: it must live until it is replaced or the last WriteFile has
  // returned. Null turns reporting off.
  m_progress = progress;
  return RVP_OK;
}

int32_t CRvPDriveDevice::GetLocalPath(char* letter) {
  // Succeeds even without a drive, so callers have to test the letter for 0.
  if (letter) *letter = m_letter;
  return RVP_OK;
}

int32_t CRvPDriveDevice::GetRootText(const char** text) {
  // The root is set in the constructors alone, so this pointer holds as long as the device.
  if (text) *text = m_root.c_str();
  return RVP_OK;
}
