/*
 * Helpers over the file, registry and profile calls, many of them driven by the file type table.
 * The media searches share SearchTypes, which tries a folder's own files before its subfolders and
 * hands back the place of the first hit through the caller's string. Deletes and folder drops
 * queue their work in a CMediaFileOperation and run it with a single Execute. The state kept
 * between calls is the registered play-list target, which has to be set before a drop can append
 * to a play list.
 */
#include "files/manager/ManagerServices.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/FileTypeTable.h"
#include "files/model/MediaTypes.h"
#include "files/ops/CMediaFileOperation.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/Trash.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Modules.h"
#include "platform/registry/Profile.h"
#include "platform/registry/RegistryApi.h"

namespace {

// Matches a whole folder name without regard to case: "Recycler\x" and "recycler" pass, while
// "Recycler2" fails because a separator or the end must follow the name.
bool StartsFolder(const CString& rest, const char* name) {
  const int length = static_cast<int>(std::strlen(name));
  if (rest.GetLength() < length || _strnicmp(rest, name, length) != 0) return false;
  return rest.GetLength() == length || rest[length] == '\\' || rest[length] == '/';
}

// `base` must be empty or end in a backslash, since the pattern is appended directly. A type may
// have several rows, so a row without a match moves on to the next one.
bool FindOfType(DWORD type, const CString& base) {
  for (int i = 0; i < FileTypeTableSize; ++i) {
    if (FileTypeTable[i].type != type) continue;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFileA(base + "*" + FileTypeTable[i].extension, &data);
    if (find == INVALID_HANDLE_VALUE) continue;
    FindClose(find);
    return true;
  }
  return false;
}

// Depth first through the subfolders; `folder` becomes where a file was found.
bool SearchTypes(const std::vector<DWORD>& types, CString& folder, BOOL recursive) {
  CString base = folder;
  if (!base.IsEmpty() && base[base.GetLength() - 1] != '\\') base += '\\';
  // A hit here leaves `folder` alone, as it already names the right place.
  for (DWORD type : types)
    if (FindOfType(type, base)) return true;
  if (!recursive) return false;
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFileA(base + "*.*", &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool found = false;
  do {
    // Without skipping "." and ".." the recursion would come back to the same folders and not end.
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || std::strcmp(data.cFileName, ".") == 0 ||
        std::strcmp(data.cFileName, "..") == 0)
      continue;
    // The recursive call may move this copy deeper still: a hit in A\B\C turns `sub` from A\B into
    // A\B\C, which is then passed up. A failed branch leaves `folder` unchanged.
    CString sub = base + data.cFileName;
    if (SearchTypes(types, sub, recursive)) {
      folder = sub;
      found = true;
    }
  } while (!found && FindNextFileA(find, &data));
  FindClose(find);
  return found;
}

// Each type once, in table order: a type's search already tries all its rows.
std::vector<DWORD> TableTypes() {
  std::vector<DWORD> types;
  for (int i = 0; i < FileTypeTableSize; ++i)
    if (std::find(types.begin(), types.end(), FileTypeTable[i].type) == types.end())
      types.push_back(FileTypeTable[i].type);
  return types;
}

std::atomic<IPlaylistDropTarget*> g_playlistTarget{nullptr};

}  // namespace

void SetPlaylistDropTarget(IPlaylistDropTarget* target) { g_playlistTarget.store(target); }

// The target's own record decides the route: type 8 goes to the play-list target, a folder becomes
// a batch of copies or moves. Any other type, or a target whose record cannot be had, hands over
// nothing and gives 0.
int DropFilesOnTarget(const CFileInfoArray& records, const char* target, BOOL move, BOOL keepFolders,
                      ISubfolderProcessor* processor, BOOL processorFlag, BOOL noOverwrite) {
  if (records.GetCount() == 0) return 0;
  IPlaylistDropTarget* playlists = g_playlistTarget.load();
  if (!target) return playlists && playlists->AppendToCurrentPlaylist(records) ? records.GetCount() : 0;
  CTavikQZ* manager = GetTavikQZ();
  if (!manager) return 0;
  CFileInfo* found = new CFileInfo;
  // Held for the length of the call; the Release at the end balances it, so no return may be added
  // in between without one.
  found->AddRef();
  int count = 0;
  if (manager->GetFileInfo(target, found, 1, nullptr, 0, 1)) {
    if (found->GetType() == 8) {
      if (playlists && playlists->AppendToPlaylistFile(found, records)) count = records.GetCount();
    } else if (found->GetType() == FileTypeFolder) {
      CMediaFileOperation operation;
      CString base = target;
      if (!base.IsEmpty() && base[base.GetLength() - 1] != '\\') base += '\\';
      for (int i = 0; i < records.GetCount(); ++i) {
        CFileInfo* record = records.GetAt(i);
        // The entry that leads to the parent folder is no file to copy, so it is neither queued
        // nor counted.
        if (!record || record->IsParentEntry()) continue;
        CString folder = base;
        if (keepFolders) {
          // An empty name adds no level, and the record then lands directly in the target folder.
          CString sub = processor ? processor->BuildSubfolder(record) : CTessoPath(record->GetPath()).GetLastFolderName();
          if (!sub.IsEmpty()) folder += sub + "\\";
        }
        const CString destination = folder + record->GetDisplayName();
        const BOOL queued = move ? operation.AddMove(record->GetPath(), destination, TRUE)
                                 : operation.AddCopy(record->GetPath(), destination, TRUE);
        // Counts what was queued; the outcome of Execute does not enter the result.
        if (queued) ++count;
      }
      operation.Execute((processorFlag ? 5 : 4) | (noOverwrite ? 8 : 0));
    }
  }
  found->Release();
  return count;
}

int GetDriveDefaultLabel(int drive, CString& out) {
  out.Empty();
  if (drive < 0 || drive >= 26) return 0;
  CString key;
  // Drive 0 is A and 25 is Z, hence the range test above. The label is the key's default value,
  // which is why the query below passes no value name.
  key.Format("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\DriveIcons\\%c\\DefaultLabel\\", 'A' + drive);
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) return 0;
  char label[33] = {};
  // One byte is held back so that the zeroed last byte ends the text even when the stored value
  // has no terminator. A value over 32 bytes fails the query and leaves `out` empty.
  DWORD size = sizeof label - 1;
  DWORD type = 0;
  if (RegQueryValueExA(handle, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(label), &size) == ERROR_SUCCESS &&
      type == REG_SZ)
    out = label;
  RegCloseKey(handle);
  return out.GetLength();
}

int CountLogicalDrives() {
  const DWORD size = GetLogicalDriveStringsA(0, nullptr);
  // The drives come as strings that each end in a zero, with an empty one last: "A:\", "C:\", ""
  // counts 2. The extra zeroed byte ends the walk even if the first call returned 0.
  std::vector<char> buffer(size + 1);
  GetLogicalDriveStringsA(size, buffer.data());
  int count = 0;
  for (const char* at = buffer.data(); *at; at += std::strlen(at) + 1) ++count;
  return count;
}

UINT GetDriveKindTextId(UINT driveType) {
  switch (driveType) {
    case DRIVE_REMOVABLE:
      return 64016;
    case DRIVE_FIXED:
      return 64015;
    case DRIVE_CDROM:
      return 64017;
    default:
      return 62346;
  }
}

void DeleteMediaFile(const char* path, BOOL permanently, BOOL confirmOption) {
  CMediaFileOperation operation;
  const BOOL queued = permanently ? operation.AddDelete(path) : operation.AddRecycle(path);
  if (queued) operation.Execute(confirmOption ? 5 : 4);
}

int IsRecyclerPath(const char* path) {
  if (!path || !*path) return 0;
  const CTessoPath object(path);
  // Leading separators are dropped so that the folder names are compared right after the root:
  // "C:\Recycler\a.mp3" is tested as "Recycler\a.mp3".
  CString rest = object.GetPathWithoutDrive();
  while (!rest.IsEmpty() && (rest[0] == '\\' || rest[0] == '/')) rest = rest.Mid(1);
  if (StartsFolder(rest, "Recycler") || StartsFolder(rest, "Recycled")) return 1;
  std::string linux;
  return platform::ToLinuxPath(object.GetFullPath().GetString(), linux) && platform::IsInTrash(linux) ? 1 : 0;
}

int FolderHasMediaOfType(DWORD type, CString& folder, BOOL recursive) {
  return SearchTypes({type}, folder, recursive) ? 1 : 0;
}

int FolderHasMedia(CString& folder, BOOL recursive) { return SearchTypes(TableTypes(), folder, recursive) ? 1 : 0; }

int FolderHasVideo(CString& folder, BOOL recursive) {
  return SearchTypes({18, 20, 21, 6, 16, 17, 37}, folder, recursive) ? 1 : 0;
}

int FindMyPhotosFolder(CString& out) {
  char program[MAX_PATH] = {};
  if (!GetModuleFileNameA(nullptr, program, sizeof program)) return 0;
  // Written before the search, so `out` holds a path even when the result is 0. On success it may
  // name a subfolder instead, the one where the media was found.
  out = CTessoPath(program).GetFolder() + "My Photos";
  return FolderHasMedia(out, TRUE);
}

// For "title_128k" the last underscore is at 5 and the rest, "128k", scans as 128 and 'k', so
// "title" is left. "_128k" stays because nothing would remain, and "rock" stays for want of an
// underscore.
void StripRateSuffix(char* buffer, int size) {
  if (!buffer || size <= 0) return;
  const CString title = CTessoPath(buffer).GetFileTitleString();
  if (title.IsEmpty() || (title[title.GetLength() - 1] != 'k' && title[title.GetLength() - 1] != 'K')) return;
  const int cut = title.ReverseFind('_');
  if (cut < 1) return;
  const CString rate = title.Mid(cut + 1);
  int number = 0;
  char unit = 0;
  if (std::sscanf(rate, "%d%c", &number, &unit) != 2 || (unit != 'k' && unit != 'K')) return;
  // Clearing first and copying at most size - 1 bytes keeps the buffer terminated.
  std::memset(buffer, 0, static_cast<size_t>(size));
  std::strncpy(buffer, title.Left(cut), static_cast<size_t>(size) - 1);
}

// An empty file gives 0 as well, so the result alone does not tell it from one that cannot be
// opened.
ULONGLONG GetFileSize64(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  CloseHandle(file);
  if (low == INVALID_FILE_SIZE) return 0;
  return (static_cast<ULONGLONG>(high) << 32) | low;
}

// A file of 5,368,709,120 bytes (5 GiB) gives 1,073,741,824.
DWORD GetFileSize32(const char* path) { return static_cast<DWORD>(GetFileSize64(path)); }

// Layout of the 60 bytes: text at 0 to 31, a random number at 32 to 35 with its low byte first, 16
// random bytes at 36 to 51, then "TESSO" with its zero at 52; the last two bytes stay zero. A text
// of 32 bytes or more fills its field without a closing zero.
void MakeVolumeMarker(BYTE* marker, const char* text) {
  if (!marker) return;
  std::memset(marker, 0, VolumeMarkerSize);
  std::mt19937 random(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
  std::memcpy(marker + 52, "TESSO", 6);
  const DWORD number = random();
  for (int i = 0; i < 4; ++i) marker[32 + i] = static_cast<BYTE>(number >> (8 * i));
  for (int i = 0; i < 16; ++i) marker[36 + i] = static_cast<BYTE>(random() % 256);
  if (text) std::strncpy(reinterpret_cast<char*>(marker), text, 32);
}

int WriteVolumeMarker(const char* iniFile, const BYTE* marker) {
  if (!iniFile || !marker) return 0;
  return WritePrivateProfileStructA("VOLUME", "THISCD", marker, VolumeMarkerSize, iniFile);
}

const char* GetExtensionOfType(DWORD type) {
  for (int i = 0; i < FileTypeTableSize; ++i)
    if (FileTypeTable[i].type == type) return FileTypeTable[i].extension;
  return nullptr;
}

int IsTypeRegistered(DWORD type) {
  // One row of the type with the lowest flag bit set is enough, so the search goes on past
  // unflagged rows.
  for (int i = 0; i < FileTypeTableSize; ++i)
    if (FileTypeTable[i].type == type && (FileTypeTable[i].flags & 1u)) return 1;
  return 0;
}
