/*
 * Passes the cache settings straight through to the single cache manager and does the file work on
 * cache folders itself. No setting is stored here, so a change takes effect in the manager at
 * once. Counting and moving share one folder scan, so both cover the same files.
 */
#include "mainwnd/options/CThumbnailCacheOptions.h"

#include <cstdint>
#include <vector>

#include "foundation/paths/RvPath.h"
#include "foundation/paths/RvPathText.h"
#include "platform/files/FileApi.h"
#include "thumbs/rvc3/CRVC3Manager.h"

namespace {

CRVC3Manager& Manager() { return *CRVC3Manager::GetInstance(); }

// The names of the cache files in `folder`.
std::vector<CString> CacheFiles(const CString& folder) {
  std::vector<CString> names;
  CString pattern = folder;
  RvOSAL::AddTrailingBackslash(pattern);
  WIN32_FIND_DATA data{};
  HANDLE search = FindFirstFile(pattern + "*.rvc3", &data);
  // A missing folder and one without matches both end here, giving an empty list.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // A directory whose name matches the pattern is left out.
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(data.cFileName);
  } while (FindNextFile(search, &data));
  FindClose(search);
  return names;
}

}  // namespace

bool CThumbnailCacheOptions::IsCacheOn() { return Manager().IsEnabled(); }
void CThumbnailCacheOptions::SetCacheOn(bool on) { Manager().SetEnabled(on); }
bool CThumbnailCacheOptions::IsCentral() { return Manager().IsGlobalMode(); }
void CThumbnailCacheOptions::SetCentral(bool central) { Manager().SetGlobalMode(central); }
CString CThumbnailCacheOptions::GetCentralFolder() { return Manager().GetGlobalCacheDir().GetFullPath(); }
void CThumbnailCacheOptions::SetCentralFolder(const CString& folder) {
  Manager().SetGlobalCacheDir(RvOSAL::RvPath(folder));
}
bool CThumbnailCacheOptions::IsLimitOn() { return Manager().IsAutoCleanEnabled(); }
void CThumbnailCacheOptions::SetLimitOn(bool on) { Manager().SetAutoCleanEnabled(on); }
int CThumbnailCacheOptions::GetMaxSizeGB() { return Manager().GetAutoCleanMaxDirSize(); }
void CThumbnailCacheOptions::SetMaxSizeGB(int gigabytes) {
  // The manager takes 16 bits, so the size must lie between 0 and 65535 to arrive unchanged.
  Manager().SetAutoCleanMaxDirSize(static_cast<uint16_t>(gigabytes));
}

unsigned CThumbnailCacheOptions::CountCacheFiles(const CString& folder) {
  return static_cast<unsigned>(CacheFiles(folder).size());
}

void CThumbnailCacheOptions::MoveCacheFiles(const CString& from, const CString& to) {
  CString source = from;
  CString target = to;
  RvOSAL::AddTrailingBackslash(source);
  RvOSAL::AddTrailingBackslash(target);
  // The names are collected before the first move, so moving does not disturb the search.
  // MOVEFILE_COPY_ALLOWED lets a file go to another volume. A file that cannot be moved stays in
  // the source folder, and the loop goes on with the next.
  for (const CString& name : CacheFiles(from)) MoveFileEx(source + name, target + name, MOVEFILE_COPY_ALLOWED);
}
