/*
 * Puts a check in front of the base class's SelectFile: the cache file's name is worked out first,
 * and the file is opened only if a process-wide map says that it holds records. The map asks the
 * file system once per name and keeps the answer for the rest of the run.
 */
#include "thumbs/thumbnail/CFileRelatedCacheObjectTesso.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/base/CString.h"
#include "platform/files/Files.h"

namespace {

// For each cache file probed in this run: whether it held more than its
// header. Shared by every cache object, whichever thread uses it.
class CacheFileContentMap {
 public:
  bool HasRecords(const std::string& cacheFile) {
    // The lock is held during the probe too, so two threads never probe the same file.
    std::lock_guard<std::mutex> hold(m_lock);
    auto found = m_known.find(cacheFile);
    if (found == m_known.end()) found = m_known.emplace(cacheFile, Probe(cacheFile)).first;
    return found->second;
  }

 private:
  static bool Probe(const std::string& cacheFile) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(cacheFile.c_str(), GetFileExInfoStandard, &data)) return false;
    const ULONGLONG size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // A file of exactly HeaderSize bytes holds no record. One whose attributes cannot be read
    // counts as empty as well.
    return size > static_cast<ULONGLONG>(CFileRelatedCacheObject::HeaderSize);
  }

  std::mutex m_lock;
  std::map<std::string, bool> m_known;
};

CacheFileContentMap& ContentMap() {
  static CacheFileContentMap map;
  return map;
}

}  // namespace

BOOL CFileRelatedCacheObjectTesso::SelectFile(const char* path, const DWORD* volumeSerial) {
  CString cacheFile, name;
  GetCacheFileName(path, volumeSerial, cacheFile, name, nullptr);
  if (cacheFile.IsEmpty() || !ContentMap().HasRecords(static_cast<const char*>(cacheFile))) {
    Close();
    return FALSE;
  }
  return CFileRelatedCacheObject::SelectFile(path, volumeSerial);
}
