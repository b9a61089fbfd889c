#include "foundation/usage/CCRMDataManager.h"

#include <atomic>
#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/ini/CRVIniFileLock.h"
#include "foundation/ini/CSID.h"
#include "foundation/ini/CSecurityAttributes.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/ICRMDatabaseCounter.h"
#include "foundation/usage/ICRMSessionFacts.h"
#include "platform/base/CodePage.h"
#include "platform/base/Printf.h"
#include "platform/files/FileApi.h"
#include "platform/files/ReplacingFile.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Time.h"
#include "platform/registry/Profile.h"
#include "platform/registry/SettingsBatch.h"
#include "platform/user/User.h"
#include "platform/zip/CZipArchive.h"

namespace {

// Categories of the usage counters (GetCRMCategoryName).
constexpr UINT kAudioFx = 1;
constexpr UINT kAudioRecording = 2;
constexpr UINT kCleanUp = 4;
constexpr UINT kDatabase = 5;
constexpr UINT kExport = 7;
constexpr UINT kGui = 9;
constexpr UINT kImport = 12;
constexpr UINT kImportDevices = 13;
constexpr UINT kModules = 15;
constexpr UINT kMultiUser = 16;
constexpr UINT kPlayedTypes = 22;
constexpr UINT kPlaylist = 23;
constexpr UINT kPodcast = 24;
constexpr UINT kPrint = 25;
constexpr UINT kSessions2 = 27;
constexpr UINT kCRMDataManagerSystem2 = 29;
constexpr UINT kTitleInformation = 30;
constexpr UINT kWebradio = 31;

constexpr DWORD kValueBuffer = 260;
constexpr ULONGLONG kMaxIniSize = 16u << 20;

std::atomic<ICRMDatabaseCounter*> g_databaseCounter{nullptr};

std::string Now() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return printf_format::Format("%02d:%02d:%02d %02d.%02d.%04d", now.wHour, now.wMinute, now.wSecond, now.wDay,
                               now.wMonth, now.wYear);
}

bool FileExists(const CString& path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

bool FileHasContent(const CString& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return GetFileAttributesEx(path, GetFileExInfoStandard, &data) &&
         !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (data.nFileSizeLow || data.nFileSizeHigh);
}

CString FolderOf(const CString& path) {
  const int slash = path.ReverseFind('\\');
  return slash < 0 ? CString() : path.Left(slash);
}

// The leading decimal digits of a stored value; no sign, no blanks.
LONG LeadingDigits(const char* text) {
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<LONG>(value);
}

// Adds every number stored in `from` to the same key of `into`; values
// that are not plain numbers are left out.
// False when a sum could not be written (a full disk): `into` then holds
// some sums and not others.
bool AddCounts(const CString& from, const CString& into) {
  std::vector<char> sections(65536);
  const DWORD length = GetPrivateProfileSectionNames(sections.data(), static_cast<DWORD>(sections.size()), from);
  std::vector<char> lines(65536);
  for (const char* section = sections.data(); section < sections.data() + length && *section;
       section += std::strlen(section) + 1) {
    const DWORD size = GetPrivateProfileSection(section, lines.data(), static_cast<DWORD>(lines.size()), from);
    for (const char* line = lines.data(); line < lines.data() + size && *line; line += std::strlen(line) + 1) {
      const char* equals = std::strchr(line, '=');
      if (!equals || !equals[1]) continue;
      const std::string key(line, static_cast<size_t>(equals - line));
      const char* value = equals + 1;
      if (std::strspn(value, "0123456789") != std::strlen(value)) continue;
      char old[kValueBuffer] = {};
      GetPrivateProfileString(section, key.c_str(), "0", old, kValueBuffer, into);
      const long long sum = static_cast<long long>(LeadingDigits(old)) + LeadingDigits(value);
      if (!WritePrivateProfileString(section, key.c_str(), std::to_string(sum > INT_MAX ? INT_MAX : sum).c_str(),
                                     into))
        return false;
    }
  }
  return true;
}

void Count(CCRMDataBase::CountMap& map, const CString& key) {
  if (!key.IsEmpty()) ++map[key.GetString()];
}

LONGLONG FileTimeValue(const FILETIME& t) {
  return static_cast<LONGLONG>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

}  // namespace

ICRMSessionFacts* GetCRMSessionFacts() { return dynamic_cast<ICRMSessionFacts*>(GetApplicationObject()); }

void SetCRMDatabaseCounter(ICRMDatabaseCounter* counter) { g_databaseCounter = counter; }

ICRMDatabaseCounter* GetCRMDatabaseCounter() { return g_databaseCounter.load(); }

CCRMDataManager::CCRMDataManager() {
  m_data.Reset();
  RvOSAL::RvPath dat;
  m_datPath = GetConfigurationManager()
                  ->GetCommonFilePath(dat, "crm.dat", CConfigurationManager::kItemNothing)
                  .GetFullPathString();
  m_iniPath = GetCRMCounterFilePath();
  m_sessionOpen = 0;
  StartSession();
}

CCRMDataManager::~CCRMDataManager() {
  if (!m_sessionOpen) StartSession();
  WriteStatistics(true);
  SetCRMStatisticsEnabled(false);
}

CString CCRMDataManager::ReadValue(LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
  char buffer[kValueBuffer] = {};
  GetPrivateProfileString(section, key, defaultValue ? defaultValue : "", buffer, kValueBuffer, m_iniPath);
  std::string text = buffer;
  for (size_t at = 0; (at = text.find("\\n", at)) != std::string::npos; at += 2) text.replace(at, 2, "\r\n");
  return CString(text.c_str());
}

void CCRMDataManager::WriteValue(LPCSTR section, LPCSTR key, LPCSTR value) {
  std::string text = value ? value : "";
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) text.replace(at, 2, "\\n");
  WritePrivateProfileString(section, key, text.c_str(), m_iniPath);
}

void CCRMDataManager::AddToValue(LPCSTR section, LPCSTR key, LONG amount, bool readOldValue) {
  // Running programs of the user flush counters into the same file: read
  // and write are one step for all of them.
  const CRVIniFileLock lock(m_iniPath.str());
  LONG old = 0;
  if (readOldValue) old = LeadingDigits(ReadValue(section, key, ""));
  WriteValue(section, key, printf_format::Format("%d", static_cast<LONG>(static_cast<long long>(old) + amount)).c_str());
}

void CCRMDataManager::WriteCounter(UINT category, LPCSTR key, LONG value, bool add) {
  if (add && value == 0) return;
  LPCSTR section = GetCRMCategoryName(category);
  if (add)
    AddToValue(section, key, value, true);
  else
    WriteValue(section, key, printf_format::Format("%d", value).c_str());
}

void CCRMDataManager::WriteMap(UINT category, const CCRMDataBase::CountMap& map) {
  for (const auto& [key, count] : map) AddToValue(GetCRMCategoryName(category), key.c_str(), count, true);
}

bool CCRMDataManager::OpenStore() {
  const bool hasIni = FileHasContent(m_iniPath);
  if (!FileExists(m_datPath)) {
    m_iniInStore = hasIni;
    return hasIni;
  }
  // A crm.ini that neither came from crm.dat nor went into it, and has no
  // first session's start, was started by usage counters flushed while
  // only crm.dat existed. Packing it would replace the statistics in
  // crm.dat, so they are unpacked and its counts added to them.
  if (hasIni && (m_iniInStore || !ReadValue("SESSIONS", "StartSessionFirst", "").IsEmpty())) {
    m_iniInStore = true;
    return true;
  }
  // Unpacked beside crm.ini under a name of this program's own, the counts
  // added there, and only the whole sum takes crm.ini's place.
  platform::ReplacingFile unpacked;
  if (!unpacked.Create(m_iniPath, false)) return hasIni;
  const std::string& temporaryPath = unpacked.GetTemporaryPath();
  const CString temporary(temporaryPath.c_str());
  const CString folder = FolderOf(m_iniPath);
  const CString unpackedName(temporaryPath.substr(temporaryPath.find_last_of('\\') + 1).c_str());
  bool extracted = false;
  try {
    CZipArchive zip;
    zip.Open(m_datPath, CZipArchive::zipOpenReadOnly);
    // Whatever the member is called, it can only ever become crm.ini, and
    // no statistics file grows anywhere near this size.
    if (zip.GetCount() > 0 && zip.GetEntrySize(0) <= kMaxIniSize)
      extracted = zip.ExtractFile(0, folder, false, unpackedName, 65536);
    zip.Close();
  } catch (CException* e) {
    e->Delete();
  }
  if (!extracted || !FileHasContent(temporary)) return hasIni;
  const CRVIniFileLock lock(m_iniPath.str());
  if (hasIni && !AddCounts(m_iniPath, temporary)) return hasIni;
  if (!unpacked.Commit()) return hasIni;
  m_iniInStore = true;
  return FileHasContent(m_iniPath);
}

void CCRMDataManager::CloseStore(bool removeIni) {
  if (!FileExists(m_iniPath)) return;
  try {
    CZipArchive zip;
    zip.Open(m_datPath, CZipArchive::zipCreate);
    zip.AddNewFile(m_iniPath, -1, false, 65536);
    zip.Close();
  } catch (CException* e) {
    // The older crm.dat stays; crm.ini keeps the statistics for next time.
    e->Delete();
    return;
  }
  CSecurityAttributes ownerOnly;
  if (ownerOnly.CSecurityAttributesForSid(CSID::kCreatorOwner, GENERIC_ALL, CSecurityAttributes::kSetAccess, 0))
    ownerOnly.ApplyToObject(m_datPath, CSecurityAttributes::kFileObject);
  if (removeIni) DeleteFile(m_iniPath);
  m_iniInStore = !removeIni;
}

CString CCRMDataManager::GetTypeKey(const CCRMFileFacts& file) {
  std::string key;
  if (file.region) {
    key = "REGION";
  } else if (file.mediaType == 22 || file.mediaType == 35) {
    key = "RADIO";
  } else if (file.mediaType == 36) {
    key = "UPNP";
  } else if (file.folder) {
    key = "FOLDER";
  } else {
    const std::string path = file.path.GetString();
    const size_t name = path.find_last_of("\\/");
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && (name == std::string::npos || dot > name)) key = path.substr(dot);
  }
  if (!key.empty() && key[0] == '.') key.erase(0, 1);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  bool digitsOnly = true;
  for (char c : key) digitsOnly = digitsOnly && c >= '0' && c <= '9';
  if (key.size() > 6 || key.empty() || digitsOnly) return CString();
  return CString(key.c_str());
}

CString CCRMDataManager::GetMegaPixelKey(UINT width, UINT height) {
  const UINT pixels = width * height;
  UINT megaPixels = pixels / 1000000;
  if ((pixels / 100000) % 10 >= 5) ++megaPixels;
  return CString(printf_format::Format("%02d_MegaPixel", static_cast<int>(megaPixels < 99 ? megaPixels : 99)).c_str());
}

void CCRMDataManager::CountFile(const CCRMFileFacts& file) {
  Count(m_data.m_playedTypes, GetTypeKey(file));
  if (file.countPixels && file.width && file.height)
    Count(m_data.m_megaPixels, GetMegaPixelKey(file.width, file.height));
}

void CCRMDataManager::CountExport(const CCRMFileFacts& file, bool renderEffect, bool autoLoudness) {
  Count(m_data.m_exportTypes, GetTypeKey(file));
  if (renderEffect) ++m_data.m_audioFx.RenderEffect;
  if (autoLoudness) ++m_data.m_audioFx.RenderAutoLoudness;
}

void CCRMDataManager::CountPrintSize(int first, int second) {
  Count(m_data.m_printSizes, CString(printf_format::Format("%05dx%05d", first, second).c_str()));
}

void CCRMDataManager::CountPlaylistFile(const CCRMFileFacts& file, bool byDragAndDrop) {
  const CString key = GetTypeKey(file);
  if (key.IsEmpty()) return;
  if (byDragAndDrop)
    Count(m_data.m_playlistTypesDnD, key + "-DnD");
  else
    Count(m_data.m_playlistTypes, key);
}

void CCRMDataManager::CountImport(const CCRMFileFacts& file) { Count(m_data.m_importTypes, GetTypeKey(file)); }

void CCRMDataManager::CountImportDevice(LPCSTR deviceName) {
  if (deviceName && *deviceName) Count(m_data.m_importDevices, deviceName);
}

void CCRMDataManager::SetSkinName(LPCSTR name) { m_data.m_skinName = name ? name : ""; }

void CCRMDataManager::CountDatabase() {
  if (ICRMDatabaseCounter* counter = GetCRMDatabaseCounter()) counter->CountDatabase(m_data.m_databaseStatistics);
}

bool CCRMDataManager::GetRunTimes(LONG& runSeconds, LONG& cpuSeconds) {
  FILETIME creation{}, exitTime{}, kernel{}, user{};
  if (!GetProcessTimes(GetCurrentProcess(), &creation, &exitTime, &kernel, &user)) return false;
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const LONGLONG run = (FileTimeValue(now) - FileTimeValue(creation)) / 10000000;
  runSeconds = static_cast<LONG>(run < 0 ? 0 : run);
  cpuSeconds = static_cast<LONG>((FileTimeValue(kernel) + FileTimeValue(user)) / 10000000);
  return true;
}

void CCRMDataManager::StartSession() {
  if (!OpenStore()) return;
  // Every start writes a score of values: one write of the file, not one
  // (with its flush to the disk) a value. The file's lock is held until
  // the write, so that the counts other running programs add wait for it
  // instead of being overwritten by the counts read before them.
  const CRVIniFileLock lock(m_iniPath.str());
  platform::SettingsBatch values;
  const std::string now = Now();
  ICRMSessionFacts* facts = GetCRMSessionFacts();
  const CString first = ReadValue("SESSIONS", "StartSessionFirst", "");
  if (!first.IsEmpty())
    m_data.m_firstSession = first;
  else
    WriteValue("SESSIONS", "StartSessionFirst", now.c_str());
  if (facts) {
    WriteValue("VERSION", "ProgramFullName", facts->GetProductName());
    WriteValue("VERSION", "Number", facts->GetVersionNumber());
  }
  if (ReadValue("SESSIONS", "StartSession", "").IsEmpty()) WriteValue("SESSIONS", "StartSession", now.c_str());
  AddToValue("SESSIONS", "StartCount", 1, true);
  WriteCounter(kSessions2, "StartCount", 1, true);
  WriteValue("SYSTEM", "Screen",
             printf_format::Format("%dx%d", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)).c_str());
  const CString firstCodePage = ReadValue("SYSTEM", "ACP_1", "0");
  const std::string codePage = printf_format::Format("%u", GetACP());
  if (firstCodePage != "0" && firstCodePage != codePage.c_str()) WriteValue("SYSTEM", "ACP_2", codePage.c_str());
  if (facts) {
    WriteValue("SYSTEM", "RecycleBin", facts->IsRecycleBinUsed() ? "1" : "0");
    CString name;
    DWORD major = 0, minor = 0, servicePackMajor = 0, servicePackMinor = 0;
    facts->GetOperatingSystem(name, major, minor, servicePackMajor, servicePackMinor);
    WriteValue("SYSTEM", "OperatingSystem_Name", name);
    WriteValue("SYSTEM", "OperatingSystem_Version",
               printf_format::Format("%02u.%02u-%02u.%02u", major, minor, servicePackMajor, servicePackMinor).c_str());
    WriteValue("SYSTEM", "ProcessorArchitecture", facts->GetProcessorArchitectureName());
    WriteValue("SYSTEM", "NumberOfProcessors", printf_format::Format("%u", facts->GetProcessorCount()).c_str());
    WriteCounter(kCRMDataManagerSystem2, "ProcessorFrequency", static_cast<LONG>(facts->GetProcessorMHz()), false);
    WriteValue("SYSTEM", "ProcessorVendor", facts->GetProcessorVendor());
    WriteCounter(kCRMDataManagerSystem2, "RAM", static_cast<LONG>(facts->GetPhysicalMemoryMB()), false);
  }
  m_sessionOpen = 1;
}

void CCRMDataManager::WriteSessionCounters() {
  const CCRMDataBase& d = m_data;
  const auto addIfPositive = [this](LPCSTR section, LPCSTR key, LONG value) {
    if (value > 0) AddToValue(section, key, value, true);
  };
#define ADD(category, group, member, key) WriteCounter(category, key, d.group.member, true);
#define POSITIVE(section, group, member, key) addIfPositive(section, key, d.group.member);
#define MODULES_ADD(member, key) ADD(kModules, m_modules, member, key)
#define MODULES_POSITIVE(member, key) POSITIVE("MODULES", m_modules, member, key)
#define WEBRADIO(member, key) ADD(kWebradio, m_webradio, member, key)
#define EXPORT(member, key) ADD(kExport, m_export, member, key)
  LUMIRA_CRM_MODULES_ADD(MODULES_ADD)
  LUMIRA_CRM_MODULES_POSITIVE(MODULES_POSITIVE)
  LUMIRA_CRM_WEBRADIO(WEBRADIO)
  LUMIRA_CRM_EXPORT(EXPORT)
  WriteMap(kExport, d.m_exportTypes);
  WriteMap(kPrint, d.m_printSizes);
  WriteMap(kPlayedTypes, d.m_playedTypes);
  WriteMap(kPlayedTypes, d.m_megaPixels);
  WriteMap(kPlaylist, d.m_playlistTypes);
  WriteMap(kPlaylist, d.m_playlistTypesDnD);
  static const struct {
    int entry;
    const char* key;
  } kDatabaseEntries[] = {{0, "Pictures"}, {1, "Audio"},  {2, "Video"},        {4, "Playlists"},    {5, "Genres"},
                          {6, "Albums"},   {7, "Artists"}, {8, "MBytes_Audio"}, {9, "MBytes_Video"}, {10, "MBytes_Bitmap"}};
  for (const auto& entry : kDatabaseEntries) {
    const LONG value = d.m_databaseStatistics[static_cast<size_t>(entry.entry)];
    if (value > 0) WriteValue("DATABASE", entry.key, printf_format::Format("%d", value).c_str());
  }
#define DATABASE_POSITIVE(member, key) POSITIVE("DATABASE", m_database, member, key)
#define DATABASE_ADD(member, key) ADD(kDatabase, m_database, member, key)
#define VIDEOMONITOR(member, key) POSITIVE("VIDEOMONITOR", m_videoMonitor, member, key)
#define AUDIO_RECORDING(member, key) ADD(kAudioRecording, m_audioRecording, member, key)
#define TITLE_INFORMATION(member, key) ADD(kTitleInformation, m_titleInformation, member, key)
#define CLEAN_UP(member, key) ADD(kCleanUp, m_cleanUp, member, key)
#define PODCAST(member, key) ADD(kPodcast, m_podcast, member, key)
  LUMIRA_CRM_DATABASE_POSITIVE(DATABASE_POSITIVE)
  LUMIRA_CRM_DATABASE_ADD(DATABASE_ADD)
  LUMIRA_CRM_VIDEOMONITOR_POSITIVE(VIDEOMONITOR)
  LUMIRA_CRM_AUDIO_RECORDING(AUDIO_RECORDING)
  LUMIRA_CRM_TITLE_INFORMATION(TITLE_INFORMATION)
  LUMIRA_CRM_CLEAN_UP(CLEAN_UP)
  LUMIRA_CRM_PODCAST(PODCAST)
  // Both are written even when 0.
  const int accounts = CountUserAccounts();
  WriteCounter(kMultiUser, "NumberOfWindowsUsers", accounts < 0 ? 0 : accounts, false);
  LONG users = 1;
  CConfigurationManager* manager = GetConfigurationManager();
  if (manager->GetProfileMode() == 1) {
    CRVIniFile settings;
    CStringArray keys, values;
    manager->GetProgramSettings(settings);
    users = settings.GetSectionEntries("UserDirectories", keys, values) ? static_cast<LONG>(keys.GetSize()) : 0;
  }
  WriteCounter(kMultiUser, "NumberOfTavikUsers", users, false);
#define AUDIOFX(member, key) ADD(kAudioFx, m_audioFx, member, key)
#define IMPORT(member, key) ADD(kImport, m_import, member, key)
  LUMIRA_CRM_AUDIOFX(AUDIOFX)
  LUMIRA_CRM_IMPORT(IMPORT)
#undef ADD
#undef POSITIVE
#undef MODULES_ADD
#undef MODULES_POSITIVE
#undef WEBRADIO
#undef EXPORT
#undef DATABASE_POSITIVE
#undef DATABASE_ADD
#undef VIDEOMONITOR
#undef AUDIO_RECORDING
#undef TITLE_INFORMATION
#undef CLEAN_UP
#undef PODCAST
#undef AUDIOFX
#undef IMPORT
  WriteMap(kImport, d.m_importTypes);
  WriteMap(kImportDevices, d.m_importDevices);
}

void CCRMDataManager::WriteStatistics(bool removeIni) {
  if (OpenStore()) {
    {
      // Written in one go under the file's lock, as at the session's start.
      // The counters flush after it: each takes its flush lock before the
      // file's, which this thread must not hold then.
      const CRVIniFileLock lock(m_iniPath.str());
      platform::SettingsBatch values;
      ICRMSessionFacts* facts = GetCRMSessionFacts();
      if (facts) facts->CountPendingEditActions();
      WriteValue("SESSIONS", "EndSession", Now().c_str());
      AddToValue("SESSIONS", "EndCount", 1, true);
      WriteCounter(kSessions2, "EndCount", 1, true);
      if (!m_data.m_skinName.IsEmpty()) WriteCounter(kGui, CString("Skin_") + m_data.m_skinName, 1, true);
      if (facts)
        WriteCounter(kGui, facts->IsToolbarMovingEnabled() ? "VM_Toolbars_Moving_Enable" : "VM_Toolbars_Moving_Disable",
                     1, true);
      LONG run = 0, cpu = 0;
      if (GetRunTimes(run, cpu)) {
        WriteCounter(kCRMDataManagerSystem2, "TimeCPU", cpu, true);
        WriteCounter(kCRMDataManagerSystem2, "TimeRuntime", run, true);
      }
      WriteSessionCounters();
    }
    FlushAllCRMCounters();
  }
  m_data.Reset();
  CloseStore(removeIni);
  m_sessionOpen = 0;
}
