// The main window's skin switch and skin folder choice, its window options
// ("Always on top", "Name from file information") and the remembered places
// of its three child windows.
#include <string>

#include "app/core/CKestruneApp.h"
#include "app/weblinks/WebLinks.h"
#include "browser/items/CYVFileItem.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "app/skin/SurfaceIni.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMasterEQDlg.h"
#include "mainwnd/window/IFaceDataSaver.h"
#include "app/mode/IMainWindowHost.h"
#include "video/monitor/IVideoMonitorWindow.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "foundation/config/IApplicationObject.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// The main window's own child windows keep their places apart from the
// dialogs' section.
constexpr const char* kChildSection = "ChildWindowPos_";
constexpr const char* kChildKeys[3] = {"VidMon", "PhotoFX", "SpecialFX"};
constexpr const char* kStableLinkedKey = "StableLinkedToMaster";
constexpr UINT kSwitchMessageText = 64593;
constexpr UINT kSkinFolderTitleText = 12215;

bool g_stableLinkedToMaster = false;
bool g_windowsLinked = false;

CKestruneApp* TheApp() { return dynamic_cast<CKestruneApp*>(GetApplicationObject()); }

}  // namespace

bool CKestruneDlg::WaitForFaceDatabaseSave() {
  // The box keeps the window painting while the save thread ends.
  IFaceDataSaver* saver = GetFaceDataSaver();
  if (!saver) return true;
  saver->SaveNow();
  if (!saver->IsSaving()) return true;
  ShowProgressMessageText("You recently worked on the Mirvo. These changes are still being saved...",
                          kPlainWaitTemplate, FALSE);
  while (saver->IsSaving()) {
    PumpProgressMessage();
    Sleep(20);
  }
  CloseProgressMessage();
  return true;
}

void CKestruneDlg::ChangeSkin(UINT id) {
  MainWindowCounters::Instance().CountSkinCommand(id);
  CString text;
  if (!text.LoadString(kSwitchMessageText))
    text = "The program will now be switched to the selected interface. Please wait...";
  InfoMessageBox(text.GetString(), 0, MB_OK | MB_ICONINFORMATION, IDOK, this, nullptr);
  CKestruneApp* app = TheApp();
  // An index beyond the installed skins changes nothing.
  const char* folder = app ? app->GetSkinListFolder(static_cast<int>(id - kFirstSkinCommand)) : nullptr;
  if (folder) ApplySkin(folder);
}

void CKestruneDlg::OpenSkinGallery() {
  CKestruneApp* app = TheApp();
  if (!app) return;
  // The installation's settings are outside input: web pages only.
  const std::string link = app->GetInstallSetting("SkinGallery", "Link", "").Left(99).GetString();
  if (IsOpenableWebAddress(link)) OpenWithDesktop(link);
}

void CKestruneDlg::ChooseSkinFolder() {
  CKestruneApp* app = TheApp();
  if (!app) return;
  std::string start = app->GetSkinFolder();
  if (start.empty()) start = CKestruneApp::GetDefaultSkinFolder();
  CString title;
  if (!title.LoadString(kSkinFolderTitleText)) title = "Select a skin folder.";
  CFileDialog dialog(TRUE, nullptr, "Surface", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     "Skin Description Files (*.INI)|surface.ini||", AfxGetMainWnd());
  dialog.m_ofn.lpstrTitle = title.GetString();
  dialog.m_ofn.lpstrInitialDir = start.c_str();
  if (dialog.DoModal() != IDOK) return;
  const std::string chosen = dialog.GetPathName().GetString();
  const size_t slash = chosen.find_last_of('\\');
  if (slash == std::string::npos) return;
  ApplySkin(chosen.substr(0, slash + 1).c_str());
}

bool CKestruneDlg::ApplySkin(const char* folder) {
  CKestruneApp* app = TheApp();
  IMainWindowHost* host = GetMainWindowHost();
  if (!app || !host || !folder || !*folder || !WaitForFaceDatabaseSave()) return false;
  // A skin the program cannot draw with leaves everything as it is.
  if (!app->SwitchToSkin(folder)) return false;
  // The floating windows are drawn by the old skin.
  if (m_equalizer) {
    if (m_equalizer->GetSafeHwnd()) m_equalizer->DestroyWindow();
    m_equalizer.reset();
  }
  ShowVideoMonitor(0, 1);
  if (IVideoMonitorWindow* monitor = GetVideoMonitorWindow()) monitor->DestroyMonitor();
  host->SetNextMode(host->GetCurrentMode());
  ReloadChildWindowPositions();
  PrepareShutdown();
  // The window places of the old skin.
  app->DeleteSettingSection("GUI");
  CRVTessoDialog::OnOK();
  return true;
}

void CKestruneDlg::ToggleAlwaysOnTop() {
  const bool onTop = !(GetExStyle() & WS_EX_TOPMOST);
  SetWindowPos(onTop ? &wndTopMost : &wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  ::SetActiveWindow(m_hWnd);
}

bool CKestruneDlg::IsAlwaysOnTop() const { return (GetExStyle() & WS_EX_TOPMOST) != 0; }

void CKestruneDlg::ToggleLinkWindows() { g_windowsLinked = !g_windowsLinked; }

bool CKestruneDlg::AreWindowsLinked() { return g_windowsLinked; }

void CKestruneDlg::MoveLinkedWindows(int x, int y) {
  const POINT before = m_lastMove;
  const bool known = m_movedBefore;
  m_lastMove = POINT{x, y};
  m_movedBefore = true;
  // A minimised window reports a place far off the screen; its return
  // would throw the floating windows back by the same amount.
  if (!known || !g_windowsLinked || IsIconic(m_hWnd) || IsZoomed(m_hWnd)) return;
  const int dx = x - before.x, dy = y - before.y;
  if (dx == 0 && dy == 0) return;
  const HWND followers[] = {GetVideoMonitor(), m_equalizer ? m_equalizer->GetSafeHwnd() : nullptr};
  for (HWND follower : followers) {
    if (!follower || follower == m_hWnd || !::IsWindowVisible(follower)) continue;
    RECT rect{};
    ::GetWindowRect(follower, &rect);
    ::SetWindowPos(follower, nullptr, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CKestruneDlg::ToggleNamesFromFileInformation() {
  CRegBoolListenable& setting = CYVFileItem::ShowID3TagExplorer();
  setting.SetValue(!setting.GetValue());
}

void CKestruneDlg::LoadWindowState(CRVIniFile& skinSurface, CRVIniFile& userSettings) {
  CRVTessoDialog::LoadWindowState(skinSurface, userSettings);
  for (int i = 0; i < 3; ++i) m_childPositions[i].Load(skinSurface, userSettings, kChildKeys[i], kChildSection);
  g_stableLinkedToMaster = userSettings.IsOpen() && userSettings.GetUInt(kChildSection, kStableLinkedKey, 0) != 0;
}

bool CKestruneDlg::SaveWindowState(CRVIniFile& userSettings) {
  const bool own = CRVTessoDialog::SaveWindowState(userSettings);
  bool children = true;
  for (int i = 0; i < 3; ++i)
    children = m_childPositions[i].Save(userSettings, kChildKeys[i], kChildSection) && children;
  children = userSettings.WriteUInt(kChildSection, kStableLinkedKey, g_stableLinkedToMaster ? 1 : 0) && children;
  return own && children;
}

void CKestruneDlg::ReloadChildWindowPositions() {
  // The same section the positions are saved to: they survive a skin switch.
  CRVIniFile skinSurface;
  const CString skin = GetMainSkinPath();
  if (!skin.IsEmpty()) skinSurface.CRVIniFileOpen(skin + "surface.ini");
  CRVIniFile userSettings;
  if (CConfigurationManager* configuration = GetConfigurationManager()) configuration->GetUserSettings(userSettings);
  for (int i = 0; i < 3; ++i) m_childPositions[i].Load(skinSurface, userSettings, kChildKeys[i], kChildSection);
}
