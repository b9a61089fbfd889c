#pragma once
// The owner of the RVC3 cache files of the process: its settings (the
// user's registry), the file names that serve each folder (a hidden
// "Cache.rvc3" in the folder and a file in the global cache folder), at
// most five folders' files open at once, handed out as reference-counted
// pairs, and the size limit of the global cache folder.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "foundation/config/CSingleton.h"
#include "foundation/paths/RvPath.h"
#include "platform/kernel/CCriticalSection.h"

class CRVC3Files;

class CRVC3Manager : public CSingleton<CRVC3Manager> {
 public:
  static constexpr uint16_t kMaxOpenFolders = 5;
  static constexpr const char* kKey = "SOFTWARE\\Tavik\\Common\\RVC3";

  CRVC3Manager();
  ~CRVC3Manager() override;

  // The pair of `mediaPath`'s folder with one reference for the caller, or
  // null (cache off, five folders in use, nothing could be opened).
  CRVC3Files* GetFiles(const RvOSAL::RvPath& mediaPath, UINT driveType, DWORD serial);
  void RegisterFolder(const RvOSAL::RvPath& folder, UINT driveType, DWORD serial, int bufferMode);
  // 1 when no open folder is in use any more, 11 otherwise.
  int ReleaseUnusedFiles();
  // Deletes the least recently accessed global cache files until the folder
  // fits its limit, then the empty ones; only while auto clean is on.
  void CleanGlobalFolder();
  size_t GetOpenFolderCount();

  bool IsEnabled() const { return m_enabled; }
  bool IsGlobalMode() const { return m_globalMode; }
  bool IsAutoCleanEnabled() const { return m_autoClean; }
  const RvOSAL::RvPath& GetGlobalCacheDir() const { return m_globalFolder; }
  uint16_t GetAutoCleanMaxDirSize() const { return m_maxDirSize; }
  // Each setter keeps the old value when the setting cannot be written.
  bool SetEnabled(bool enabled);
  bool SetGlobalMode(bool globalMode);
  bool SetAutoCleanEnabled(bool enabled);
  bool SetGlobalCacheDir(const RvOSAL::RvPath& folder);
  bool SetAutoCleanMaxDirSize(uint16_t gigabytes);
  void GetPreviewSize(int& x, int& y) const { x = m_previewX, y = m_previewY; }
  void GetThumbnailSize(int& x, int& y) const { x = m_thumbnailX, y = m_thumbnailY; }
  int GetPreviewQuality() const { return m_previewQuality; }
  int GetThumbnailQuality() const { return m_thumbnailQuality; }
  // Writes the default of setting 1 to 11 (0: all of them) to the registry.
  bool WriteDefaultSetting(int number);

  // "TYPE-SERIAL-CRC.rvc3" in `globalFolder` for a folder of a volume.
  static RvOSAL::RvPath MakeGlobalName(const RvOSAL::RvPath& globalFolder, const RvOSAL::RvPath& folder,
                                       UINT driveType, DWORD serial);
  // The default global cache folder: the user's cache folder + "lumira\Cache\".
  static RvOSAL::RvPath DefaultGlobalFolder();

 private:
  struct TRVC3FileNames {
    RvOSAL::RvPath global;
    RvOSAL::RvPath local;
    UINT driveType = 0;
    DWORD serial = 0;
    int bufferMode = 0;
  };

  void LoadSettings();
  void MakeFileNames(TRVC3FileNames& names, const RvOSAL::RvPath& folder) const;
  // True when there is room for another open folder.
  bool MakeRoom();
  static std::string FolderKey(const RvOSAL::RvPath& folder);
  // Deletes a global cache file that no pair, of this process or another,
  // holds; true when it is gone.
  bool DeleteUnusedCacheFile(const CString& path);

  int m_previewQuality = 80;
  int m_previewX = 1024;
  int m_previewY = 768;
  int m_thumbnailQuality = 75;
  int m_thumbnailX = 150;
  int m_thumbnailY = 150;
  bool m_enabled = true;
  bool m_autoClean = true;
  // The freedesktop way: nothing is written into the user's folders unless
  // the user asks for caches beside the pictures.
  bool m_globalMode = true;
  CCriticalSection m_lock;
  std::list<std::unique_ptr<CRVC3Files>> m_open;  // most recently made first
  std::map<std::string, TRVC3FileNames> m_names;
  RvOSAL::RvPath m_globalFolder;
  uint16_t m_maxDirSize = 2;
};
