// What the command line asks of the main window once it stands, and what a
// later start hands over: a folder is shown, a file is revealed in the
// explorer and opened, the desktop's drive events open the camera import or
// the drive.
#include <string>

#include "app/cmdline/CStartCommandLine.h"
#include "app/core/CKestruneApp.h"
#include "app/startup/StartupIni.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/ini/CRVIniFile.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/controller/IAlbumOperations.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CTessoGUI_Vistorb.h"
#include "mainwnd/window/IFirstStartDialog.h"
#include "app/mode/IMainWindowHost.h"
#include "mainwnd/window/MultiUserQuestion.h"
#include "mainwnd/window/StartRequest.h"
#include "mainwnd/window/StartupNotice.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Errors.h"

namespace {

// The program mode in which the import runs without its window.
constexpr int kImportOnlyMode = 8;

UINT DriveTypeOf(const char* root) { return GetDriveType(root); }

// A file without an extension names nothing the program can tell apart.
bool HasExtension(const std::string& path) {
  const char* extension = PathFindExtension(path.c_str());
  return extension[0] == '.' && extension[1] != '\0';
}

}  // namespace

void CKestruneDlg::ProcessStartupRequests() {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  if (!app) return;
  const CStartCommandLine& line = app->GetCommandLine();
  if (line.GetFlags() & kCmdMediaScan) PostMessage(WM_COMMAND, MAKEWPARAM(CKestruneApp::kMediaScanCommand, 0), 0);
  if (IsVideoMonitorVisible())
    ::SetWindowPos(GetVideoMonitor(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (const DWORD flags = line.GetFlags(); flags & (kCmdCameraImport | kCmdMediaStart))
    OpenCommandLine(line.GetWholeText().c_str(), true, flags);
  // "x" opened the explorer in the file's folder when the window was made.
  else if (!line.GetStartPath().empty() && !(flags & kCmdExplorer))
    OpenCommandLine(line.GetStartPath().c_str(), true, flags);
}

bool CKestruneDlg::OpenCommandLine(const char* text, bool atStartup, DWORD switches) {
  if (!atStartup) BringToFront();
  const StartRequest request = ParseStartRequest(text ? text : "", &DriveTypeOf);
  switch (request.kind) {
    case StartRequest::kNothing:
      return false;
    case StartRequest::kImportFromDrive: {
      // Only a drive that holds a medium has anything to import.
      if (GetFileAttributes(request.target.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
      IMainWindowHost* host = GetMainWindowHost();
      if (!host || host->GetCurrentMode() != kImportOnlyMode)
        PostMessage(WM_COMMAND, CTessoGUI_Vistorb::kCameraWindow, 0);
      return true;
    }
    case StartRequest::kExploreDrive:
      return ShowPathInExplorer(request.target.c_str()) != nullptr;
    case StartRequest::kPath:
      break;
  }
  const std::string& path = request.target;
  const DWORD attributes = GetFileAttributes(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    OutputDebugString(("main window: " + std::string(atStartup ? "a path of the command line" : "a handed-over path") +
                       " does not exist: " + path + "\n")
                          .c_str());
    return false;
  }
  if (!ShowPathInExplorer(path.c_str())) return false;
  OutputDebugString(("main window: " + std::string(atStartup ? "a path of the command line" : "a later start's path") +
                     " is shown: " + path + "\n")
                        .c_str());
  // A folder is shown; "x" only reveals a file. The switch "p" asks for
  // nothing more than a plain start.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) || (switches & kCmdExplorer)) return true;
  // What the command line names opens as if the user had started it: an
  // album plays.
  if (GetMediaClassOfType(GetFileTypeOfExtension(path.c_str())) == MediaClassPlaylist) {
    OpenAlbumFile(path.c_str(), true);
    return true;
  }
  CTavikQZ* files = GetTavikQZ();
  if (!files || (atStartup && !HasExtension(path))) return true;
  auto* record = new CFileInfo;
  record->AddRef();
  if (files->ReadFileInfoFromDisk(CTessoPath(path.c_str()), record, FALSE, nullptr, nullptr)) OpenFileRecord(record);
  record->Release();
  return true;
}

// A play list or album opens as the album being assembled, the user first
// asked to keep the changes of the one it replaces; with the album panel
// off it shows in the explorer instead, and the album being assembled,
// which is another, does not play in its place.
bool CKestruneDlg::OpenAlbumFile(const char* path, bool play) {
  IAlbumOperations* albums = GetAlbumOperations();
  const bool intoAlbum = IsAlbumMode();
  if (!albums || albums->LoadAlbumPath(path) != 1) return false;
  if (!intoAlbum) {
    ActivateList(CTessoMain::kExplorerList, 0, false);
    if (CTessoMain* controller = CTessoMain::GetInstance()) controller->SetActiveListId(CTessoMain::kExplorerList);
    return true;
  }
  ActivateList(CTessoMain::kAlbumList, 0, false);
  if (CTessoMain* controller = CTessoMain::GetInstance()) controller->SetActiveListId(CTessoMain::kAlbumList);
  if (play) albums->PlayAlbum();
  return true;
}

bool CKestruneDlg::ShowFirstStartDialog() {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  IFirstStartDialog* dialog = GetFirstStartDialog();
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!app || !dialog || !configuration) return false;
  // A start that asked for something does it without the welcome.
  if (app->GetCommandLineFlags() & (kCmdStartFile | kCmdCameraImport | kCmdMediaScan)) return false;
  CRVIniFile user;
  if (configuration->GetUserSettings(user).GetInt("FirstStart", "PlayTutorial", 0) != 0) return false;
  std::string file;
  bool dontShowAgain = false;
  const bool chosen = dialog->Run(this, true, file, dontShowAgain);
  user.WriteInt("FirstStart", "PlayTutorial", dontShowAgain ? 1 : 0);
  user.Flush();
  if (chosen && !file.empty() && GetFileAttributes(file.c_str()) != INVALID_FILE_ATTRIBUTES) {
    if (file.find(".alb") != std::string::npos) OpenAlbumFile(file.c_str(), false);
    else PlayVideoFile(file.c_str(), !IsWindowVisible() && !IsFullscreen());
  }
  return true;
}

bool CKestruneDlg::ShowStartupIniNotice() {
  CRVIniFile startupIni;
  OpenStartupIni(startupIni);
  return ShowStartupNotice(startupIni, this);
}

bool CKestruneDlg::AskAboutSeveralUsers() {
  CConfigurationManager* configuration = GetConfigurationManager();
  IMainWindowHost* host = GetMainWindowHost();
  if (!configuration || !host) return false;
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  switch (AskMultiUserQuestion(*configuration, app ? app->GetCommandLineFlags() : 0, this)) {
    case MultiUserAnswer::kRestartNow:
      host->RequestRestart("");
      PostMessage(WM_COMMAND, MAKEWPARAM(kExitCommand, 0), 0);
      return true;
    case MultiUserAnswer::kRestartAtExit:
      host->RequestRestart("/register");
      return false;
    case MultiUserAnswer::kNotAsked:
    case MultiUserAnswer::kUnchanged:
      break;
  }
  return false;
}
