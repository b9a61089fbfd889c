// Small services of the application object: version texts, a few paths and
// folders, the drive list, system error texts, the troubleshooting log and
// what the main window answers about itself.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/core/CKestruneApp.h"
#include "app/core/IMainWindowFactory.h"
#include "app/sysinfo/SystemInformation.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/paths/RvStrings.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShownPath.h"
#include "platform/files/SpecialFolders.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Threads.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/User.h"

namespace {

std::string WithoutTrailingSlashes(std::string folder) {
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

// Deletes everything inside `folder`; a linked folder inside is removed as
// a link, never entered.
bool EmptyFolder(const std::string& folder) {
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile((folder + "\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return true;
  bool ok = true;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "\\" + name;
    const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (isFolder && !isLink)
      ok = EmptyFolder(path) && RemoveDirectory(path.c_str()) && ok;
    else if (isFolder)
      ok = RemoveDirectory(path.c_str()) && ok;
    else
      ok = DeleteFile(path.c_str()) && ok;
  } while (FindNextFile(find, &found));
  FindClose(find);
  return ok;
}

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int CopyToBuffer(const std::string& text, int size, char* buffer) {
  if (!buffer || size <= 0) return 0;
  lstrcpyn(buffer, text.c_str(), size);
  return static_cast<int>(std::strlen(buffer));
}

}  // namespace

std::string CKestruneApp::GetShortVersion() {
  // "8.0.0.123" becomes "8.00": the last number goes, then the last point.
  std::string version = GetProgramVersion();
  const size_t last = version.rfind('.');
  if (last != std::string::npos) version.erase(last);
  const size_t point = version.rfind('.');
  if (point != std::string::npos) version.erase(point, 1);
  return version;
}

int CKestruneApp::GetWindowsVersion(CString* systemName) {
  if (systemName) {
    DWORD major = 0, minor = 0, spMajor = 0, spMinor = 0;
    CString name;
    GetWindowsVersionName(name, major, minor, spMajor, spMinor);
    systemName->Format("%s %u.%u", name.GetString(), major, minor);
  }
  // None of the Windows versions the codes stand for.
  return 0;
}

std::string CKestruneApp::GetPrintFolder() {
  if (m_printFolder.empty()) m_printFolder = WithoutTrailingSlashes(m_tempFolder) + "\\RvPrint";
  return m_printFolder;
}

std::string CKestruneApp::GetUnknownPicturePath() {
  if (m_unknownPicturePath.empty()) m_unknownPicturePath = platform::GetProgramDataFolder() + "\\Palette\\Unknown_Pic.jpg";
  return m_unknownPicturePath;
}

int CKestruneApp::GetTutorialVideoPath(int index, int size, char* buffer, BOOL searchCd) {
  if (buffer && size > 0) buffer[0] = '\0';
  if (index < 0 || index >= kTutorialVideoCount) return 0;
  char key[32];
  std::snprintf(key, sizeof key, "VideoPath_%d", index + 1);
  std::string path = GetInstallSetting("Tutorial", key, "").GetString();
  if (path.empty()) return 0;
  const bool withDrive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
  if (!withDrive) {
    path = platform::GetProgramDataFolder() + "\\" + path;
    return IsFile(path) ? CopyToBuffer(path, size, buffer) : 0;
  }
  // The videos were written for the program disc, whose letter differs
  // from machine to machine.
  if (searchCd)
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const char root[] = {letter, ':', '\\', '\0'};
      if (GetDriveType(root) != DRIVE_CDROM) continue;
      std::string candidate = path;
      candidate[0] = letter;
      if (IsFile(candidate)) {
        path = candidate;
        break;
      }
    }
  return CopyToBuffer(path, size, buffer);
}

int CKestruneApp::GetTutorialVideoName(int index, int size, char* buffer) {
  if (buffer && size > 0) buffer[0] = '\0';
  if (index < 0 || index >= kTutorialVideoCount) return 0;
  char key[32];
  std::snprintf(key, sizeof key, "VideoName_%d", index + 1);
  return CopyToBuffer(GetInstallSetting("Tutorial", key, "").GetString(), size, buffer);
}

BOOL CKestruneApp::PrepareEmptyFolder(const char* path) {
  if (!path || !*path) return FALSE;
  const std::string folder = WithoutTrailingSlashes(path);
  // Never a drive root: emptying it would empty a whole volume.
  if (folder.size() <= 3) return FALSE;
  if (CreateDirectory(folder.c_str(), nullptr)) return TRUE;
  if (GetLastError() != ERROR_ALREADY_EXISTS) return FALSE;
  const DWORD attributes = GetFileAttributes(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return FALSE;
  return EmptyFolder(folder) ? TRUE : FALSE;
}

void CKestruneApp::BuildDriveList() {
  m_driveList.clear();
  char drives[27 * 4 + 1] = {};
  const DWORD length = GetLogicalDriveStrings(sizeof drives - 1, drives);
  if (length == 0 || length >= sizeof drives) return;
  for (const char* root = drives; *root; root += std::strlen(root) + 1) {
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(root[0])));
    char label[MAX_PATH] = {};
    GetVolumeInformation(root, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0);
    DriveListEntry entry;
    entry.name = std::string("[") + letter + "]";
    entry.path = std::string(1, letter) + ":";
    entry.displayText = platform::ShownDriveName(label, root);
    m_driveList.push_back(std::move(entry));
  }
}

BOOL CKestruneApp::RefreshDriveList() {
  char drives[27 * 4 + 1] = {};
  const DWORD length = GetLogicalDriveStrings(sizeof drives - 1, drives);
  size_t count = 0;
  if (length > 0 && length < sizeof drives)
    for (const char* root = drives; *root; root += std::strlen(root) + 1) ++count;
  if (count == m_driveList.size()) return FALSE;
  BuildDriveList();
  return TRUE;
}

const CKestruneApp::DriveListEntry* CKestruneApp::GetDriveListEntry(int index) const {
  if (index < 0 || index >= static_cast<int>(m_driveList.size())) return nullptr;
  return &m_driveList[static_cast<size_t>(index)];
}

BOOL GetSystemErrorText(DWORD code, CString& text) { return RvOSAL::FormatSystemMessage(text, code) ? TRUE : FALSE; }

std::string SystemReasonSuffix(DWORD code, const char* separator) {
  CString reason;
  if (!code || !GetSystemErrorText(code, reason)) return {};
  return std::string(separator) + reason.GetString();
}

void CKestruneApp::MarkStartupFlagsDone() { m_commandLine.MarkFlags(0xF0000000); }

CString CKestruneApp::GetPicturesPath() {
  return GetSettingString("Path", "Pictures", GetUserFolder("My Photos").c_str());
}

bool CKestruneApp::IsLogEnabled() {
  return GetSettingInt("TroubleShooting", "Logfile", 0) != 0;
}

std::string CKestruneApp::GetLogFilePath() {
  // Beside the user's data, not the program: the program folder is never
  // written.
  return WithoutTrailingSlashes(GetConfigurationManager()->GetDataFolder().GetFullPathString().GetString()) +
         "\\Logfile.txt";
}

void CKestruneApp::WriteLogLine(const char* text) {
  if (!text || !IsLogEnabled()) return;
  const std::string path = GetLogFilePath();
  HANDLE file = CreateFile(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  SetFilePointer(file, 0, nullptr, FILE_END);
  const std::string line = std::string(text) + "\r\n";
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

BOOL CKestruneApp::IsForegroundProcess() {
  const HWND foreground = GetForegroundWindow();
  if (!foreground) return FALSE;
  DWORD process = 0;
  GetWindowThreadProcessId(foreground, &process);
  return process == GetCurrentProcessId() ? TRUE : FALSE;
}

BOOL CKestruneApp::IsMainWindowFullscreen() { return m_mainWindow && m_mainWindow->IsFullscreen() ? TRUE : FALSE; }

void CKestruneApp::LeaveFullscreen() {
  if (IsMainWindowFullscreen()) m_mainWindow->SetFullscreen(false);
}

HWND CKestruneApp::GetActiveVideoTarget() { return m_mainWindow ? m_mainWindow->GetActiveVideoTarget() : nullptr; }
