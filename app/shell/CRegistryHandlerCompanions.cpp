// The media-insert handlers, the entries by which the companion programs find
// this one, the paths of the companion programs and the product's own key.
#include <cstdio>
#include <cstring>

#include "app/core/CKestruneApp.h"
#include "app/route/IMessageBoxRoute.h"
#include "app/shell/CRegistryHandler.h"
#include "foundation/system/CDesktopAssociations.h"
#include "foundation/system/CDesktopEntryFile.h"
#include "foundation/system/CRegistryFileTypeRegistrar.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/PathConversion.h"
#include "platform/registry/Registry.h"

namespace {

constexpr char kViewerKey[] = "Software\\Tavik\\Tavikviewer\\";
constexpr char kScannerKey[] = "Software\\Tavik\\Common\\Database\\ImageScanner\\";
constexpr char kIncompleteKeys[] = "This Application was built with uncompleted defined registry values!";
constexpr size_t kPathCapacity = 260;
constexpr DWORD kVersionBlockSize = 52;
// Camera cards (DCF picture folders) start the camera import; discs and
// players start the program on the medium.
constexpr char kCameraTypes[] = "x-content/image-dcf";
const char* const kMediaTypes[] = {"x-content/audio-cdda", "x-content/blank-cd",     "x-content/blank-dvd",
                                   "x-content/video-dvd",  "x-content/video-vcd",    "x-content/video-svcd",
                                   "x-content/audio-player", "x-content/image-picturecd"};
// The maker's burning programs, looked for when the installation names none.
const char* const kBurnerKeys[] = {"BurnStudio", "DiscWriter", "CopyDisc"};

bool RegistryHandlerCompanionsFileExists(const std::string& drivePath) {
  const DWORD attributes = GetFileAttributes(drivePath.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void SetString(HKEY key, const char* name, const std::string& value) {
  RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                static_cast<DWORD>(value.size() + 1));
}

std::string QueryString(HKEY key, const char* name) {
  char buffer[kPathCapacity] = {};
  DWORD size = sizeof buffer - 1;
  DWORD type = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return {};
  return buffer;
}

void PutDword(BYTE* block, int index, DWORD value) {
  for (int i = 0; i < 4; ++i) block[index * 4 + i] = static_cast<BYTE>(value >> (8 * i));
}

DWORD GetDword(const BYTE* block, int index) {
  DWORD value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | block[index * 4 + i];
  return value;
}

// The fixed version block of the program (file and product version alike),
// as the version resource of a program file holds it.
void ProgramVersionBlock(BYTE* block) {
  std::memset(block, 0, kVersionBlockSize);
  unsigned parts[4] = {};
  if (std::sscanf(CKestruneApp::GetProgramVersion().c_str(), "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2],
                  &parts[3]) != 4)
    return;
  const DWORD high = (parts[0] << 16) | (parts[1] & 0xFFFF);
  const DWORD low = (parts[2] << 16) | (parts[3] & 0xFFFF);
  PutDword(block, 0, 0xFEEF04BD);
  PutDword(block, 1, 0x00010000);
  PutDword(block, 2, high);
  PutDword(block, 3, low);
  PutDword(block, 4, high);
  PutDword(block, 5, low);
  PutDword(block, 6, 0x3F);
  PutDword(block, 8, 0x00040004);
  PutDword(block, 9, 1);
}

unsigned long long ProductVersionOf(const BYTE* block) {
  return (static_cast<unsigned long long>(GetDword(block, 4)) << 32) | GetDword(block, 5);
}

}  // namespace

std::string CRegistryHandler::CameraEntryId() { return GetProgIdPrefix() + ".camera"; }

std::string CRegistryHandler::MediaEntryId() { return GetProgIdPrefix() + ".media"; }

void CRegistryHandler::EnsureAutoPlay() {
  // Taking over what the desktop does with cameras and discs is the user's
  // call: only after they agreed on the file-types page.
  if (m_app.GetSettingInt(kDesktopAgreementSection, kDesktopAgreementKey, 0) == 0) return;
  if (m_app.GetSettingInt("FirstStart", "RegisteredAutoplay", 0) != 0) return;
  RegisterWiaHandler(false);
  RegisterWiaHandler(true);
  m_app.WriteSettingInt("FirstStart", "RegisteredAutoplay", 1);
}

void CRegistryHandler::RegisterWiaHandler(bool add) {
  const CDesktopAssociations associations;
  struct Handler {
    std::string id;
    const char* switchName;
    std::vector<std::string> types;
    std::string comment;
  };
  const std::string product = m_app.GetProductName().GetString();
  const Handler handlers[] = {
      {CameraEntryId(), "--k", {kCameraTypes}, "Show and copy camera pictures"},
      {MediaEntryId(), "--exp", std::vector<std::string>(std::begin(kMediaTypes), std::end(kMediaTypes)),
       "Play the medium with " + product},
  };
  LONG result = ERROR_SUCCESS;
  for (const Handler& handler : handlers) {
    const std::string entryPath = EntryPathOf(handler.id);
    DeleteFile(platform::ToDrivePath(entryPath).c_str());
    const std::string desktopFile = handler.id + ".desktop";
    associations.ForgetApplications([&desktopFile](const std::string& entry) { return entry == desktopFile; });
    NotifyShell();
    if (!add) continue;
    std::string exec;
    CDesktopEntryFile entry;
    if (!CRegistryFileTypeRegistrar::MakeExecLine(m_app.GetModulePath(), handler.switchName, exec) ||
        !platform::CreateFolderTree(platform::ToDrivePath(associations.ApplicationsFolder()))) {
      result = ERROR_PATH_NOT_FOUND;
      continue;
    }
    entry.Set("Desktop Entry", "Type", "Application");
    entry.Set("Desktop Entry", "Name", CDesktopEntryFile::EscapeString(m_app.GetProductName().GetString()));
    entry.Set("Desktop Entry", "Comment", CDesktopEntryFile::EscapeString(handler.comment));
    entry.Set("Desktop Entry", "Exec", exec);
    entry.Set("Desktop Entry", "NoDisplay", "true");
    entry.Set("Desktop Entry", "MimeType", CDesktopEntryFile::JoinList(handler.types));
    if (!entry.Save(platform::ToDrivePath(entryPath))) {
      result = ERROR_WRITE_FAULT;
      continue;
    }
    // As for file types: a medium that another program handles keeps it.
    for (const std::string& type : handler.types)
      if (associations.DefaultApplication(type).empty()) associations.SetDefaultApplication(type, desktopFile);
  }
  if (result != ERROR_SUCCESS) {
    char text[32];
    std::snprintf(text, sizeof text, "failed:%x", static_cast<unsigned>(result));
    m_app.WriteSettingString("Main", "WiaRegistered", text);
  }
}

void CRegistryHandler::RegisterWithViewer(bool doRegister) {
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kViewerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  SetString(key, "LumiraPath", doRegister ? m_app.GetModulePath() : std::string());
  SetString(key, "LumiraName", doRegister ? std::string(m_app.GetProductName().GetString()) : std::string());
  std::string retouro;
  const std::string retouroName = m_app.GetInstallSetting("Product", "RetouroName", "Retouro").GetString();
  if (GetRetouroPath(retouro) && !retouroName.empty()) {
    SetString(key, "RetouroName", retouroName);
    SetString(key, "RetouroPath", retouro);
  }
  RegCloseKey(key);
}

void CRegistryHandler::RegisterImageScannerDatabase(bool doRegister) {
  BYTE own[kVersionBlockSize];
  ProgramVersionBlock(own);
  const std::string program = m_app.GetModulePath();
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyEx(HKEY_LOCAL_MACHINE, kScannerKey, 0, KEY_QUERY_VALUE, &key);
  bool write = opened == ERROR_FILE_NOT_FOUND;
  if (opened == ERROR_SUCCESS) {
    const std::string stored = QueryString(key, "Path");
    if (doRegister) {
      BYTE version[kVersionBlockSize] = {};
      DWORD size = sizeof version;
      DWORD type = 0;
      if (RegQueryValueEx(key, "Version", nullptr, &type, version, &size) != ERROR_SUCCESS ||
          size != kVersionBlockSize || ProductVersionOf(version) < ProductVersionOf(own))
        write = true;
      else
        write = !stored.empty() && !RegistryHandlerCompanionsFileExists(stored);
    } else {
      write = _stricmp(stored.c_str(), program.c_str()) == 0;
    }
    RegCloseKey(key);
  } else if (opened != ERROR_FILE_NOT_FOUND) {
    return;
  }
  if (!write) return;
  if (!doRegister) {
    RegDeleteKey(HKEY_LOCAL_MACHINE, "Software\\Tavik\\Common\\Database\\ImageScanner");
    return;
  }
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kScannerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  SetString(key, "Path", program);
  SetString(key, "Name", m_app.GetProductName().GetString());
  RegSetValueEx(key, "Version", 0, REG_BINARY, own, kVersionBlockSize);
  RegCloseKey(key);
}

int CRegistryHandler::SetRetouroPath(const std::string& path) {
  if (path.size() >= kPathCapacity) return 0;
  m_retouroPath = path;
  return static_cast<int>(path.size() + 1);
}

bool CRegistryHandler::GetRetouroPath(std::string& path) {
  if (m_retouroPath.empty()) {
    // An installed photo-repair program is named by the installation.
    const std::string installed = m_app.GetInstallSetting("install", "RetouroPath", "").GetString();
    if (installed.empty() || !RegistryHandlerCompanionsFileExists(installed) || SetRetouroPath(installed) == 0) return false;
  }
  path = m_retouroPath;
  return true;
}

bool CRegistryHandler::GetCoverEditorPath(std::string* path) {
  HKEY key = nullptr;
  std::string found;
  if (OpenProductKey(key) == ERROR_SUCCESS) {
    found = QueryString(key, "CoverEditorPath");
    RegCloseKey(key);
  }
  if (found.empty() || !RegistryHandlerCompanionsFileExists(found)) found = m_app.GetInstallSetting("install", "CoverEditorPath", "").GetString();
  if (found.empty() || found.size() >= kPathCapacity - 1 || !RegistryHandlerCompanionsFileExists(found)) return false;
  if (path) *path = found;
  return true;
}

bool CRegistryHandler::IsClipvoraAvailable(std::string& path) {
  const std::string stored = m_app.GetInstallSetting("install", "Clipvora_Path", "").GetString();
  if (stored.empty()) return false;
  path = stored;
  HANDLE file = CreateFile(stored.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool CRegistryHandler::FindBurnerProgram(std::string& path) {
  const std::string stored = m_app.GetInstallSetting("install", "BurnerPath", "").GetString();
  if (!stored.empty()) {
    path = stored;
    if (RegistryHandlerCompanionsFileExists(stored)) return true;
  }
  std::vector<std::string> names;
  const std::string list = m_app.GetInstallSetting("install", "BurnerRegKeys", "").GetString();
  size_t start = 0;
  while (start <= list.size() && !list.empty()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    std::string item = list.substr(start, comma - start);
    const size_t first = item.find_first_not_of(" \t");
    item = first == std::string::npos ? std::string() : item.substr(first, item.find_last_not_of(" \t") - first + 1);
    if (!item.empty()) names.push_back(item);
    start = comma + 1;
  }
  if (list.empty()) names.assign(std::begin(kBurnerKeys), std::end(kBurnerKeys));
  for (const std::string& name : names) {
    const std::string keyPath = "Software\\Tavik\\" + name;
    if (keyPath.size() > 99) continue;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) continue;
    const std::string folder = QueryString(key, "ProgramPath");
    const std::string file = QueryString(key, "ProgramEXE");
    RegCloseKey(key);
    if (folder.empty() || file.empty()) continue;
    path = folder.back() == '\\' ? folder + file : folder + "\\" + file;
    if (RegistryHandlerCompanionsFileExists(path)) return true;
  }
  return false;
}

std::string CRegistryHandler::GetProductKeyName() {
  return m_app.GetInstallSetting("Product", "KeyName", "Lumira").GetString();
}

std::string CRegistryHandler::GetMakerKeyName() {
  return m_app.GetInstallSetting("Product", "MakerKeyName", "").GetString();
}

std::string CRegistryHandler::ProductKeyPath() {
  const std::string maker = GetMakerKeyName();
  return maker.empty() ? "Software\\" + GetProductKeyName() + "\\"
                       : "Software\\" + maker + "\\" + GetProductKeyName() + "\\";
}

LONG CRegistryHandler::OpenProductKey(HKEY& key) {
  if (GetProductKeyName().empty()) {
    ShowRoutedMessageBox(kIncompleteKeys, MB_OK);
    return ERROR_INVALID_HANDLE;
  }
  return RegOpenKeyEx(HKEY_LOCAL_MACHINE, ProductKeyPath().c_str(), 0, KEY_QUERY_VALUE, &key);
}

LONG CRegistryHandler::CreateProductKey(HKEY& key) {
  if (GetProductKeyName().empty()) {
    ShowRoutedMessageBox(kIncompleteKeys, MB_OK);
    return ERROR_INVALID_HANDLE;
  }
  // The platform's machine-wide keys live in the common configuration
  // folder, whose rights already let every user of the installation write.
  return RegCreateKeyEx(HKEY_LOCAL_MACHINE, ProductKeyPath().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr);
}

bool CRegistryHandler::WriteProductBinary(LPCSTR name, const BYTE* data, DWORD size) {
  HKEY key = nullptr;
  if (CreateProductKey(key) != ERROR_SUCCESS) return false;
  const bool written = RegSetValueEx(key, name, 0, REG_BINARY, data, size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}

bool CRegistryHandler::WriteProductString(LPCSTR name, LPCSTR text) {
  HKEY key = nullptr;
  if (!text || CreateProductKey(key) != ERROR_SUCCESS) return false;
  const bool written = RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                     static_cast<DWORD>(std::strlen(text) + 1)) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}

bool CRegistryHandler::ReadProductBinary(LPCSTR name, BYTE* buffer, DWORD bufferSize, DWORD* size) {
  HKEY key = nullptr;
  if (OpenProductKey(key) != ERROR_SUCCESS) return false;
  DWORD type = 0;
  DWORD stored = 0;
  bool found = RegQueryValueEx(key, name, nullptr, &type, nullptr, &stored) == ERROR_SUCCESS && type == REG_BINARY &&
               stored != 0;
  if (found && size) *size = stored;
  if (found && buffer) {
    DWORD capacity = bufferSize;
    const LONG read = RegQueryValueEx(key, name, nullptr, &type, buffer, &capacity);
    found = read == ERROR_SUCCESS || read == ERROR_MORE_DATA;
  }
  RegCloseKey(key);
  return found;
}

std::string CRegistryHandler::GetAlbumServicePath(size_t length) {
  std::string addOn = m_app.GetInstallSetting("Service", "ID_ADDON", "").GetString();
  if (addOn.size() > 128) addOn.resize(128);
  std::string path = addOn.empty() ? std::string("/vuvo/qz") : "/vuvo/qz/" + addOn;
  if (length == 0) return {};
  if (path.size() > length - 1) path.resize(length - 1);
  return path;
}
