/*
 * Connects the main menu to things outside the program: web links, print services, an online
 * capability check, two editors and a burning program's settings file. The menu builders insert
 * their entries before a placeholder item and remove it afterwards; they also record what the
 * entries stand for, which RunLinkCommand and GetPrintServiceId later resolve. The external
 * editor's path, the logo's state and the online library are looked up on first use and kept in
 * the object. MenuLinks gives one shared object, so its callers see the same menus and the same
 * kept results.
 */
#include "mainwnd/links/CMenuLinks.h"

#include <string>

#include "app/core/CKestruneApp.h"
#include "app/shell/CRegistryHandler.h"
#include "app/startup/IApplicationCalls.h"
#include "foundation/ini/CRVIniFile.h"
#include "mainwnd/links/CLinkMenu.h"
#include "mainwnd/links/IMainWindowLinks.h"
#include "mainwnd/links/IOnlineService.h"
#include "mainwnd/links/IPrintServiceProviders.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ShellExecute.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/ProcessControl.h"
#include "platform/kernel/Synch.h"
#include "platform/mfc/CWnd.h"
#include "platform/registry/Registry.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"

namespace {

constexpr UINT kPrintMenuSkinId = 982;
constexpr DWORD kOnlineFeatureFlag = 0x10000;
constexpr char kOnlineLibrary[] = "RvOnlineServices";
constexpr char kEditorKey[] = "SOFTWARE\\Tavik\\Quillor";
constexpr DWORD kMaxProgramPath = 2047;

void Skin(CRV_Menu& menu, UINT id) {
  if (IMainWindowLinks* window = GetMainWindowLinks()) window->ApplySkinToMenu(menu, "MAINMENU", id);
}

HWND MenuLinksMainWindow() {
  IMainWindowLinks* window = GetMainWindowLinks();
  return window ? window->GetMainWindow() : nullptr;
}

// A string value of an open key, sized by a first query; empty when absent.
std::string ReadString(HKEY key, LPCSTR name, DWORD limit) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return {};
  // One byte more than the limit leaves room for the terminator. A longer value does not fit this
  // buffer, and when the second query reports that, the result is empty, not cut short.
  if (size > limit + 1) size = limit + 1;
  std::string value(size, '\0');
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(value.data()), &size) != ERROR_SUCCESS)
    return {};
  value.resize(std::min<size_t>(size, value.size()));
  while (!value.empty() && value.back() == '\0') value.pop_back();
  return value;
}

std::string JoinPath(std::string folder, const std::string& file) {
  if (folder.empty()) return file;
  if (file.empty()) return folder;
  if (folder.back() != '\\') folder += '\\';
  return folder + file;
}

// "ProgramPath" values come with or without quotes and trailing separators.
std::string TrimProgramPath(std::string path) {
  while (!path.empty() && (path.back() == ' ' || path.back() == '\\' || path.back() == '"')) path.pop_back();
  size_t first = 0;
  while (first < path.size() && (path[first] == ' ' || path[first] == '"')) ++first;
  return path.substr(first);
}

}  // namespace

CMenuLinks::CMenuLinks() = default;

CMenuLinks::~CMenuLinks() = default;

bool CMenuLinks::AddLinkMenu(CRV_Menu& parent, UINT before, LPCSTR section, UINT& nextId) {
  const CString title = ApplicationCalls().GetInstallSetting(section, "MainMenuEntry", "");
  if (title.IsEmpty()) return false;
  auto menu = std::make_unique<CLinkMenu>(0, nullptr);
  Skin(*menu, 0);
  // nextId moves past the ids just used, so the next menu's commands begin where this one's end.
  nextId = menu->Fill(section, nextId);
  parent.InsertMenu(before, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(menu->GetSafeHmenu()), title);
  // The parent receives just the menu handle, so the object is kept here for as long as its links
  // may be chosen; moving the pointer leaves the menu itself in place.
  m_linkMenus.push_back(std::move(menu));
  return true;
}

void CMenuLinks::AddServiceMenuLinks(CRV_Menu& parent) {
  UINT nextId = kFirstLinkCommand;
  // Sections are numbered from 1 without gaps: the first one that has no title ends the search, so
  // with 1, 2 and 4 set up, 4 is not reached.
  for (int k = 1;; ++k) {
    const std::string section = "ServiceMenuLinks" + std::to_string(k);
    if (!AddLinkMenu(parent, kServiceLinksPlaceholder, section.c_str(), nextId)) break;
  }
  // The placeholder marks the insert position for the menus above and therefore goes last; each
  // new menu lands before it, which keeps the section order.
  parent.RemoveMenu(kServiceLinksPlaceholder, MF_BYCOMMAND);
}

bool CMenuLinks::RunLinkCommand(UINT commandId) {
  for (const auto& menu : m_linkMenus) {
    LPCSTR link = menu->GetLink(commandId);
    // Null means the command belongs to another menu, empty means a skin link that was refused;
    // neither is opened.
    if (!link || !*link) continue;
    ShellExecute(MenuLinksMainWindow(), "open", link, nullptr, nullptr, SW_SHOWMAXIMIZED);
    return true;
  }
  return false;
}

bool CMenuLinks::BuildPrintServiceMenu(IPrintServiceProviders& providers, CRV_Menu& parent, CRV_Menu& submenu) {
  int id = -1;
  CString name;
  if (!providers.GetFirstProvider(id, name) || id == -1) return false;
  Skin(submenu, kPrintMenuSkinId);
  int selected = ApplicationCalls().GetSettingInt("Options", "MultiQJXSelect", 0);
  CStringArray names;
  int count = 0;
  // The count is tested before the next provider is fetched, so no more than kMaxPrintServices ids
  // are stored.
  do {
    submenu.InsertMenu(kPrintServicePlaceholder, MF_BYCOMMAND | MF_STRING, kFirstPrintServiceCommand + count, name);
    m_printIds[count] = id;
    names.Add(name);
    ++count;
  } while (count < kMaxPrintServices && providers.GetNextProvider(id, name) && id != -1);

  // The stored choice may be out of range for the providers found now: 3 with two providers falls
  // back to 0.
  if (selected < 0 || selected >= count) selected = 0;
  m_printCount = count;
  m_printSelected = selected;
  submenu.CheckMenuRadioItem(kFirstPrintServiceCommand, kFirstPrintServiceCommand + count - 1,
                             kFirstPrintServiceCommand + selected, MF_BYCOMMAND);
  // A single service needs no choice, so its item goes; the submenu's title still names it.
  if (count == 1) submenu.RemoveMenu(kFirstPrintServiceCommand, MF_BYCOMMAND);
  submenu.RemoveMenu(kPrintServicePlaceholder, MF_BYCOMMAND);
  if (IMainWindowLinks* window = GetMainWindowLinks()) window->RegisterSkinnedMenu(submenu);
  m_printMenu = &submenu;
  parent.InsertMenu(kPrintServiceMenuCommand, MF_BYCOMMAND | MF_POPUP,
                    reinterpret_cast<UINT_PTR>(submenu.GetSafeHmenu()), names[selected]);
  return true;
}

bool CMenuLinks::SelectPrintService(int index) {
  // True means the choice really changed; the radio mark and the submenu's title are not touched
  // here.
  if (index < 0 || index >= m_printCount || index == m_printSelected) return false;
  m_printSelected = index;
  return true;
}

int CMenuLinks::GetPrintServiceId(int index) const {
  return index >= 0 && index < m_printCount ? m_printIds[index] : -1;
}

bool CMenuLinks::IsOnlineFeatureAvailable(DWORD flags) {
  if (!m_onlineLibrary) m_onlineLibrary = LoadLibrary(kOnlineLibrary);
  if (!m_onlineLibrary) return false;
  auto create = reinterpret_cast<CreateOnlineServiceFunction>(GetProcAddress(m_onlineLibrary, "CreateOnlineService"));
  IOnlineService* service = nullptr;
  if (!create || create(&service) < 0 || !service) return false;
  // No online-service context exists in this program yet; the service
  // answers for the installation as a whole.
  const HRESULT result = service->QueryCapability(nullptr, 1, flags | kOnlineFeatureFlag);
  service->Release();
  return result >= 0;
}

bool CMenuLinks::GetCreationLogoPath(CString* path) {
  // State 2 means not looked at yet, 1 found and 0 absent. Both answers are kept, so the file is
  // looked for once.
  if (m_logoState == 2) {
    const CString name = ApplicationCalls().GetInstallSetting("WEB", "CreationLogo", "Tavik_Creation_Logo.pdf");
    if (name.IsEmpty()) {
      m_logoState = 0;
    } else {
      m_logoPath = JoinPath(platform::GetProgramDataFolder(), name.GetString()).c_str();
      // Opening the existing file for reading is the test; the handle is closed at once, and the
      // sharing flags allow other programs to have it open.
      HANDLE file = CreateFile(m_logoPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_NO_BUFFERING, nullptr);
      m_logoState = file != INVALID_HANDLE_VALUE ? 1 : 0;
      if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
  }
  if (m_logoState != 1) return false;
  if (path) *path = m_logoPath;
  return true;
}

bool CMenuLinks::GetExternalEditorPath(CString* path) {
  // Only a found path is kept; after a failure the registry is read again on the next call.
  if (m_editorPath.IsEmpty()) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kEditorKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    const std::string folder = ReadString(key, "ProgramPath", kMaxProgramPath);
    const std::string program = ReadString(key, "ProgramEXE", kMaxProgramPath);
    RegCloseKey(key);
    if (!program.empty()) m_editorPath = JoinPath(folder, program).c_str();
  }
  if (m_editorPath.IsEmpty()) return false;
  if (path) *path = m_editorPath;
  return true;
}

bool CMenuLinks::OpenInExternalEditor(const CStringArray& files) {
  CString editor;
  if (files.GetSize() == 0 || !GetExternalEditorPath(&editor)) return false;
  // Each file is one argument of its own, in the form the editor, a Linux
  // program, opens; so blanks in paths need no quoting.
  platform::ProcessControl::Start start;
  if (!platform::ToLinuxPath(editor.GetString(), start.program)) return false;
  for (INT_PTR i = 0; i < files.GetSize(); ++i) {
    std::string file;
    // A file without a Linux form is passed as it was given, whereas an editor without one ends
    // the call.
    if (!platform::ToLinuxPath(files[i].GetString(), file)) file = files[i].GetString();
    start.arguments.push_back(file);
  }
  DWORD error = 0;
  return platform::ProcessControl::StartDetached(start, error);
}

CString CMenuLinks::GetCompanionEditorName() {
  return ApplicationCalls().GetInstallSetting("Product", "RetouroName", "Retouro");
}

bool CMenuLinks::GetCompanionEditor(CString* name, CString* path) {
  if (name) *name = GetCompanionEditorName();
  auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp());
  std::string found;
  if (!app || !app->GetRegistryHandler().GetRetouroPath(found) || found.empty()) return false;
  if (path) *path = found.c_str();
  return true;
}

bool CMenuLinks::OpenInCompanionEditor(const char* file) {
  CString program;
  if (!file || !*file || !GetCompanionEditor(nullptr, &program)) return false;
  platform::ProcessControl::Start start;
  if (!platform::ToLinuxPath(program.GetString(), start.program)) return false;
  std::string argument;
  if (!platform::ToLinuxPath(file, argument)) argument = file;
  start.arguments.push_back(argument);
  DWORD error = 0;
  return platform::ProcessControl::StartDetached(start, error);
}

void CMenuLinks::RegisterWithBurningProgram(LPCSTR defaultKeyName) {
  IApplicationCalls& calls = ApplicationCalls();
  const CString burner = calls.GetInstallSetting("Install", "Fennaro_RegKey", defaultKeyName);
  if (burner.IsEmpty()) return;
  const std::string keyName = std::string("Software\\Tavik\\") + burner.GetString();
  const CString ownKey = calls.GetInstallSetting("Install", "Vistorb_RegKey", "Lumira");
  // The machine's key is tried before the user's, and the first installation whose file takes the
  // value and is flushed ends the loop. A missing key, folder or file moves on to the next root.
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
    const std::string folder = TrimProgramPath(ReadString(key, "ProgramPath", kMaxProgramPath));
    RegCloseKey(key);
    if (folder.empty()) continue;
    CRVIniFile ini;
    if (!ini.CRVIniFileOpen((folder + "\\Installation.ini").c_str())) continue;
    if (ini.WriteString("Install", "Vistorb_RegKey", ownKey) && ini.Flush()) return;
  }
}

void CMenuLinks::ReturnToMainWindow(CWnd& window, RECT& restore) {
  CRITICAL_SECTION& lock = ApplicationCalls().GetVideoWindowLock();
  EnterCriticalSection(&lock);
  // Posting returns without waiting for the main window, so the lock is not held here until the
  // message has been handled.
  if (HWND main = MenuLinksMainWindow()) PostMessage(main, IMainWindowLinks::kReturnMessage, 0, 0);
  window.ShowWindow(SW_HIDE);
  LeaveCriticalSection(&lock);
  // A hidden window keeps its position, so the rectangle read here is the one to restore.
  window.GetWindowRect(&restore);
}

CMenuLinks& MenuLinks() {
  static CMenuLinks links;
  return links;
}
