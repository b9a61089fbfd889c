/*
 * Loads the cache settings from the user's registry, derives two cache file names for a folder,
 * and hands out open file pairs with a reference for the caller. GetFiles is the main path: it
 * takes the names from m_names or makes them, looks for a pair in m_open, and otherwise asks
 * MakeRoom for a place before it makes one. A pair with references stays open; one without may be
 * dropped by MakeRoom or ReleaseUnusedFiles. m_lock guards both containers. CleanGlobalFolder
 * works on the files on disk and asks m_open before it deletes.
 */
#include "thumbs/rvc3/CRVC3Manager.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/Utf8.h"
#include "platform/files/AbandonedTemporaries.h"
#include "platform/files/CacheFolder.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/CSingleLock.h"
#include "platform/registry/RegistryApi.h"
#include "platform/registry/SettingsBatch.h"
#include "foundation/usage/CCRMInt.h"
#include "thumbs/rvc3/CRVC3Files.h"
#include "thumbs/rvc3/RVC3Usage.h"

namespace {

constexpr const char* kPreviewKey = "SOFTWARE\\Tavik\\Common\\RVC3\\PhotoPreview";
constexpr const char* kThumbnailKey = "SOFTWARE\\Tavik\\Common\\RVC3\\Thumbnail";
constexpr const char* kLocalName = "Cache.rvc3";

struct Setting {
  const char* key;
  const char* value;
  DWORD number;  // default of a REG_DWORD; the folder is the one text
};

// The settings by their number 1 to 11.
const Setting kSettings[] = {
    {CRVC3Manager::kKey, "Enabled", 1},         {CRVC3Manager::kKey, "GlobalCacheDir", 0},
    {CRVC3Manager::kKey, "GlobalCacheMode", 1}, {CRVC3Manager::kKey, "AutoCleanEnabled", 1},
    {CRVC3Manager::kKey, "AutoCleanMaxDirSize", 2}, {kPreviewKey, "JPGQuality", 80},
    {kPreviewKey, "SizeX", 1024},               {kPreviewKey, "SizeY", 768},
    {kThumbnailKey, "JPGQuality", 75},          {kThumbnailKey, "SizeX", 150},
    {kThumbnailKey, "SizeY", 150},
};

// The settings are the user's own: another user cannot redirect the global
// folder, and a key that cannot be opened is a failed write.
bool WriteValue(const char* key, const char* name, DWORD type, const BYTE* data, DWORD size) {
  // RegCreateKeyEx opens the key or creates it when missing, so a first write needs no separate
  // setup.
  HKEY handle = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const bool ok = RegSetValueEx(handle, name, 0, type, data, size) == ERROR_SUCCESS;
  RegCloseKey(handle);
  return ok;
}

bool WriteNumber(const char* key, const char* name, DWORD value) {
  return WriteValue(key, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// The size passed includes the terminating null that REG_SZ data carries: a text of 5 characters
// is stored as 6 bytes.
bool WriteText(const char* key, const char* name, const CString& text) {
  return WriteValue(key, name, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                    static_cast<DWORD>(text.GetLength() + 1));
}

// A stored value of more than 4 bytes fails the query. One of another type may already have been
// copied into `value` when the type check refuses it, so `value` counts only when the result is
// true.
bool ReadNumber(HKEY key, const char* name, DWORD& value) {
  DWORD type = 0, size = sizeof value;
  return RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
         type == REG_DWORD;
}

bool ReadText(HKEY key, const char* name, CString& text) {
  // The query may fill MAX_PATH bytes and the buffer has one zero more, so a stored text without
  // its terminator still ends inside the buffer.
  char buffer[MAX_PATH + 1] = {};
  DWORD type = 0, size = MAX_PATH;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return false;
  text = buffer;
  return true;
}

// Empty text stays empty instead of turning into the root "\"; LoadSettings relies on that to
// notice a missing folder.
CString WithBackslash(CString text) {
  if (!text.IsEmpty() && text[text.GetLength() - 1] != '\\') text += "\\";
  return text;
}

bool FolderExists(const CString& folder) {
  // INVALID_FILE_ATTRIBUTES has all bits set and would pass the directory test, so it has to be
  // ruled out first.
  const DWORD attributes = GetFileAttributes(folder);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// The default folder is set before LoadSettings runs, because loading keeps it when the registry
// has no GlobalCacheDir.
CRVC3Manager::CRVC3Manager() : m_globalFolder(DefaultGlobalFolder()) {
  LoadSettings();
  ++GetRVC3Counter(m_enabled ? RVC3Counter::StateOn : RVC3Counter::StateOff);
}

// Destroys the pairs nobody references and gives up ownership of the others without deleting them,
// so a holder's pointer outlives the manager.
CRVC3Manager::~CRVC3Manager() {
  CSingleLock lock(&m_lock, TRUE);
  for (auto it = m_open.begin(); it != m_open.end();)
    it = (*it)->GetReferenceCount() == 0 ? m_open.erase(it) : std::next(it);
  // Pairs still held by someone are left to them.
  for (auto& pair : m_open) (void)pair.release();
  m_names.clear();
}

RvOSAL::RvPath CRVC3Manager::DefaultGlobalFolder() {
  return RvOSAL::RvPath(CString((platform::UserCacheFolder() + "lumira\\Cache\\").c_str()));
}

// A value that cannot be read leaves its member at the initial value and has its default written.
// Only Enabled and GlobalCacheDir turn the cache off when that write fails; the other settings go
// on with the value in memory.
void CRVC3Manager::LoadSettings() {
  // A first start writes every default: one write of the settings file
  // instead of one (and its flush to the disk) a value.
  platform::SettingsBatch defaults;
  // The cache is off when the settings it needs could not be written.
  bool needed = false;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    WriteDefaultSetting(0);
  } else {
    DWORD number = 0;
    CString text;
    if (ReadNumber(key, "Enabled", number))
      m_enabled = number != 0;
    else if (!WriteDefaultSetting(1))
      m_enabled = false;
    else
      needed = true;
    if (ReadText(key, "GlobalCacheDir", text))
      m_globalFolder = RvOSAL::RvPath(WithBackslash(text));
    else if (!WriteDefaultSetting(2))
      m_enabled = false;
    else
      needed = true;
    if (ReadNumber(key, "GlobalCacheMode", number))
      m_globalMode = number != 0;
    else
      WriteDefaultSetting(3);
    if (ReadNumber(key, "AutoCleanEnabled", number))
      m_autoClean = number != 0;
    else
      WriteDefaultSetting(4);
    // Only the low 16 bits are kept: a stored 65538 (0x10002) becomes 2.
    if (ReadNumber(key, "AutoCleanMaxDirSize", number))
      m_maxDirSize = static_cast<uint16_t>(number & 0xFFFF);
    else
      WriteDefaultSetting(5);
    RegCloseKey(key);
    // `first` is the setting number of the key's first value, and `values` must follow the order
    // of kSettings. For 6 the loop reads rows 5, 6 and 7: JPGQuality, SizeX and SizeY of the
    // preview.
    struct Sub {
      const char* key;
      int first;
      int* values[3];
    };
    for (const Sub& sub : {Sub{kPreviewKey, 6, {&m_previewQuality, &m_previewX, &m_previewY}},
                           Sub{kThumbnailKey, 9, {&m_thumbnailQuality, &m_thumbnailX, &m_thumbnailY}}}) {
      HKEY subKey = nullptr;
      // Without the subkey the three members keep their initial values, and no defaults are
      // written for them.
      if (RegOpenKeyEx(HKEY_CURRENT_USER, sub.key, 0, KEY_READ, &subKey) != ERROR_SUCCESS) continue;
      for (int i = 0; i < 3; ++i) {
        if (ReadNumber(subKey, kSettings[sub.first - 1 + i].value, number))
          *sub.values[i] = static_cast<int>(number);
        else
          WriteDefaultSetting(sub.first + i);
      }
      RegCloseKey(subKey);
    }
  }
  if (!defaults.Commit() && needed) m_enabled = false;
  // From here the folder itself is checked. An empty name turns the cache off. A folder that does
  // not exist is replaced by the default one in memory only, so the registry keeps the user's
  // choice and the next start tries it again.
  const CString folder = m_globalFolder.GetFullPathString();
  if (folder.IsEmpty()) {
    m_enabled = false;
  } else if (!FolderExists(folder)) {
    m_globalFolder = DefaultGlobalFolder();
    if (!platform::CreatePrivateFolderPath(m_globalFolder.GetFullPathString())) m_enabled = false;
  }
}

// Number 0 calls the method again for 1 to 11 and stops at the first failure, leaving the later
// settings unwritten.
bool CRVC3Manager::WriteDefaultSetting(int number) {
  if (number == 0) {
    for (int i = 1; i <= 11; ++i)
      if (!WriteDefaultSetting(i)) return false;
    return true;
  }
  if (number < 1 || number > 11) return false;
  // Numbers start at 1 and rows at 0: setting 7 is kSettings[6], the preview's SizeX with 1024.
  // Reordering the table would break the numbers used in LoadSettings.
  const Setting& setting = kSettings[number - 1];
  // Setting 2 is the one text, so the 0 in its row is never written.
  if (number == 2) return WriteText(setting.key, setting.value, DefaultGlobalFolder().GetFullPathString());
  return WriteNumber(setting.key, setting.value, setting.number);
}

bool CRVC3Manager::SetEnabled(bool enabled) {
  if (enabled == m_enabled) return true;
  // Counted before the write, so a switch that then cannot be stored is counted as well.
  ++GetRVC3Counter(enabled ? RVC3Counter::EnabledSwitchOn : RVC3Counter::EnabledSwitchOff);
  if (!WriteNumber(kKey, "Enabled", enabled ? 1 : 0)) return false;
  m_enabled = enabled;
  return true;
}

bool CRVC3Manager::SetGlobalMode(bool globalMode) {
  if (globalMode == m_globalMode) return true;
  ++GetRVC3Counter(globalMode ? RVC3Counter::GlobalSwitchOn : RVC3Counter::GlobalSwitchOff);
  if (!WriteNumber(kKey, "GlobalCacheMode", globalMode ? 1 : 0)) return false;
  // Reaches the pairs GetFiles makes from now on; open pairs are not told.
  m_globalMode = globalMode;
  return true;
}

bool CRVC3Manager::SetAutoCleanEnabled(bool enabled) {
  if (enabled == m_autoClean) return true;
  ++GetRVC3Counter(enabled ? RVC3Counter::AutoCleanSwitchOn : RVC3Counter::AutoCleanSwitchOff);
  if (!WriteNumber(kKey, "AutoCleanEnabled", enabled ? 1 : 0)) return false;
  m_autoClean = enabled;
  return true;
}

bool CRVC3Manager::SetGlobalCacheDir(const RvOSAL::RvPath& folder) {
  // With the backslash added and case ignored, "d:\thumbs" equals a current "D:\Thumbs\" and
  // nothing is written or counted.
  const CString text = WithBackslash(folder.GetFullPathString());
  if (text.CompareNoCase(m_globalFolder.GetFullPathString()) == 0) return true;
  if (!WriteText(kKey, "GlobalCacheDir", text)) return false;
  m_globalFolder = RvOSAL::RvPath(text);
  ++GetRVC3Counter(RVC3Counter::PathChanged);
  return true;
}

bool CRVC3Manager::SetAutoCleanMaxDirSize(uint16_t gigabytes) {
  if (gigabytes == m_maxDirSize) return true;
  if (!WriteNumber(kKey, "AutoCleanMaxDirSize", gigabytes)) return false;
  const uint16_t old = m_maxDirSize;
  m_maxDirSize = gigabytes;
  ++GetRVC3Counter(RVC3Counter::AutoCleanSizeChange);
  // Adds the gigabytes themselves, so this counter holds the sum of the chosen sizes, not a number
  // of changes.
  GetRVC3Counter(RVC3Counter::AutoCleanSizeValue) += gigabytes;
  // Only a smaller limit can call for deletions: 5 to 2 cleans, 2 to 5 does not. m_maxDirSize must
  // already hold the new value, since the cleaning reads it.
  if (gigabytes < old) CleanGlobalFolder();
  return true;
}

// The name depends on drive type, volume serial and the path without its drive, so a volume that
// returns under another letter finds its file again. Type 3 with serial 0x1234ABCD gives
// "HDD-1234ABCD-" followed by eight hex digits of the CRC.
RvOSAL::RvPath CRVC3Manager::MakeGlobalName(const RvOSAL::RvPath& globalFolder, const RvOSAL::RvPath& folder,
                                            UINT driveType, DWORD serial) {
  const char* type = "UNK";
  switch (driveType) {
    case 2: type = "USB"; break;
    case 3: type = "HDD"; break;
    case 4: type = "NET"; break;
    case 5: type = "DVD"; break;
    case 6: type = "RAM"; break;
    default: break;
  }
  std::u16string units = utf8::ToUtf16(folder.GetPathWithoutDrive().GetString());
  // The two zero units are hashed too: the path "a" goes in as 61 00 00 00 00 00. Leaving them out
  // would change the names, and existing cache files would no longer be found.
  units.push_back(0);
  units.push_back(0);
  std::vector<Bytef> bytes;
  for (char16_t unit : units) {
    // Low byte first, whatever the byte order of the machine, so a path gives the same CRC
    // everywhere.
    bytes.push_back(static_cast<Bytef>(unit & 0xFF));
    bytes.push_back(static_cast<Bytef>(unit >> 8));
  }
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size()));
  char name[64];
  std::snprintf(name, sizeof name, "%s-%08X-%08X.rvc3", type, static_cast<unsigned>(serial),
                static_cast<unsigned>(crc));
  return RvOSAL::RvPath(WithBackslash(globalFolder.GetFullPathString()) + name);
}

// Lower case lets two spellings of a folder that differ only in case share one entry in m_names.
std::string CRVC3Manager::FolderKey(const RvOSAL::RvPath& folder) {
  return utf8::ToLower(std::string(folder.GetFullPathString().GetString()));
}

// driveType and serial must be set in `names` beforehand, as they go into the global name.
void CRVC3Manager::MakeFileNames(TRVC3FileNames& names, const RvOSAL::RvPath& folder) const {
  names.local = RvOSAL::RvPath(WithBackslash(folder.GetFullPathString()) + kLocalName);
  names.global = MakeGlobalName(m_globalFolder, folder, names.driveType, names.serial);
}

// Stores a folder's names and buffer mode ahead of GetFiles, which takes the mode from here. No
// file is opened.
void CRVC3Manager::RegisterFolder(const RvOSAL::RvPath& path, UINT driveType, DWORD serial, int bufferMode) {
  CSingleLock lock(&m_lock, TRUE);
  const RvOSAL::RvPath folder(path.GetFolder());
  auto it = m_names.find(FolderKey(folder));
  if (it != m_names.end()) {
    // For the same volume only the buffer mode is updated. An entry of another volume stays as it
    // is until GetFiles is called with the new type and serial and replaces it.
    if (it->second.driveType == driveType && it->second.serial == serial) it->second.bufferMode = bufferMode;
    return;
  }
  TRVC3FileNames names;
  names.driveType = driveType;
  names.serial = serial;
  names.bufferMode = bufferMode;
  MakeFileNames(names, folder);
  m_names.emplace(FolderKey(folder), names);
}

// Drops at most one pair, the unreferenced one used longest ago, and only when the list is full.
// With five referenced pairs nothing can go and GetFiles returns null. The caller must hold
// m_lock.
bool CRVC3Manager::MakeRoom() {
  if (m_open.size() >= kMaxOpenFolders) {
    auto oldest = m_open.end();
    // Last uses are compared by their signed difference, which survives a wrap of the counter:
    // 0x10 minus 0xFFFFFFF0 is 32, so 0x10 is the later one. On a tie the pair further back wins,
    // which was made earlier.
    for (auto it = m_open.begin(); it != m_open.end(); ++it)
      if ((*it)->GetReferenceCount() == 0 &&
          (oldest == m_open.end() || static_cast<LONG>((*it)->GetLastUse() - (*oldest)->GetLastUse()) <= 0))
        oldest = it;
    if (oldest != m_open.end()) m_open.erase(oldest);
  }
  return m_open.size() < kMaxOpenFolders;
}

CRVC3Files* CRVC3Manager::GetFiles(const RvOSAL::RvPath& mediaPath, UINT driveType, DWORD serial) {
  CSingleLock lock(&m_lock, TRUE);
  if (!m_enabled) return nullptr;
  const RvOSAL::RvPath folder(mediaPath.GetFolder());
  const std::string key = FolderKey(folder);
  TRVC3FileNames names;
  names.driveType = driveType;
  names.serial = serial;
  const auto known = m_names.find(key);
  // A different drive type or serial means another medium at the same path. Its names are then
  // made afresh, with buffer mode 0.
  const bool found = known != m_names.end() && known->second.driveType == driveType && known->second.serial == serial;
  if (found) names = known->second;
  if (names.global.IsEmpty() || names.local.IsEmpty()) MakeFileNames(names, folder);
  CRVC3Files* pair = nullptr;
  for (auto& open : m_open)
    if (open->GetGlobalPath() == names.global.GetFullPathString() ||
        open->GetLocalPath() == names.local.GetFullPathString()) {
      pair = open.get();
      break;
    }
  if (pair) {
    if (pair->GetBufferMode() != names.bufferMode) pair->SetBufferMode(names.bufferMode);
  } else if (!names.global.IsEmpty() && !names.local.IsEmpty() && MakeRoom()) {
    m_open.push_front(std::make_unique<CRVC3Files>(names.global, names.local, driveType, serial, m_globalMode,
                                                   kMaxOpenFolders, names.bufferMode));
    pair = m_open.front().get();
  }
  // Stored even when no pair could be made, so the next call need not make the names again. The
  // assignment also replaces the entry of a former medium.
  if (!found) m_names[key] = names;
  if (!pair) return nullptr;
  // The reference is taken while the lock is held; otherwise ReleaseUnusedFiles or MakeRoom on
  // another thread could destroy the pair before the caller has it.
  pair->AddRef();
  pair->Touch();
  return pair;
}

int CRVC3Manager::ReleaseUnusedFiles() {
  CSingleLock lock(&m_lock, TRUE);
  bool inUse = false;
  for (auto it = m_open.begin(); it != m_open.end();) {
    if ((*it)->GetReferenceCount() == 0) {
      // Destroys the pair, while the folder's entry in m_names stays for the next GetFiles.
      it = m_open.erase(it);
    } else {
      inUse = true;
      ++it;
    }
  }
  return inUse ? 11 : 1;
}

size_t CRVC3Manager::GetOpenFolderCount() {
  CSingleLock lock(&m_lock, TRUE);
  return m_open.size();
}

// Lists the cache files, sorts them by last access and deletes from the oldest on until the total
// fits the limit.
void CRVC3Manager::CleanGlobalFolder() {
  if (!m_autoClean) return;
  struct Listed {
    CString path;
    uint64_t size;
    uint64_t accessed;
  };
  std::vector<Listed> files;
  uint64_t total = 0;
  const CString folder = WithBackslash(m_globalFolder.GetFullPathString());
  WIN32_FIND_DATA data{};
  // Compactions of programs killed on the way are no part of any cache.
  std::string linuxFolder;
  if (platform::ToLinuxPath(folder.GetString(), linuxFolder))
    platform::RemoveAbandonedTemporaries(linuxFolder, ".rvc3.~", ".tmp", true);
  HANDLE find = FindFirstFile(folder + "*.rvc3", &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      // `continue` in a do-while goes to the condition, so the search still moves on to the next
      // entry.
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      const uint64_t size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
      const uint64_t accessed =
          (static_cast<uint64_t>(data.ftLastAccessTime.dwHighDateTime) << 32) | data.ftLastAccessTime.dwLowDateTime;
      files.push_back({folder + data.cFileName, size, accessed});
      total += size;
    } while (FindNextFile(find, &data));
    FindClose(find);
  }
  std::stable_sort(files.begin(), files.end(), [](const Listed& a, const Listed& b) { return a.accessed < b.accessed; });
  // Widened to 64 bits before the shift from gigabytes to bytes: 2 gives 2147483648. A limit of 0
  // tries to delete each listed file that has a size.
  const uint64_t limit = static_cast<uint64_t>(m_maxDirSize) << 30;
  // Each file is tried once: one that cannot be deleted is passed over.
  size_t head = 0;
  while (total > limit && head < files.size()) {
    // A file in use stays in the total, so younger files go in its place. With a 2 GB limit and
    // files of 1.5 (in use), 1 and 1 GB, both others are deleted and 1.5 GB remain.
    if (DeleteUnusedCacheFile(files[head].path)) total -= files[head].size;
    files[head].size = UINT64_MAX;  // gone or passed over
    ++head;
  }
  // Empty files add nothing to the total, so they are removed even when the folder already fits.
  // The UINT64_MAX mark keeps this loop from trying files handled above.
  for (const Listed& file : files)
    if (file.size == 0) DeleteUnusedCacheFile(file.path);
}

bool CRVC3Manager::DeleteUnusedCacheFile(const CString& path) {
  {
    // A pair of this process may close its file for a while (a rewrite
    // does) and open it again: the file is its own as long as the pair is.
    CSingleLock lock(&m_lock, TRUE);
    // Only the comparison needs the lock, which is released before the file is touched.
    for (const auto& pair : m_open)
      if (pair->GetGlobalPath().CompareNoCase(path) == 0) return false;
  }
  // The claim a pair of any process takes on its file: a file held by one
  // cannot be claimed, and once claimed no pair can open it before it goes.
  HANDLE claim = CreateFile(path, DELETE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  // Share mode 0 makes the open fail while another handle is on the file; a file that is already
  // gone fails here too.
  if (claim == INVALID_HANDLE_VALUE) return false;
  // Closing the handle is what deletes the file, because of FILE_FLAG_DELETE_ON_CLOSE.
  CloseHandle(claim);
  return GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES;
}
