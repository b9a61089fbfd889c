// Drives and media that come and go (messages 0x4FE, 0x4FF and 0x500): the
// drive list, the catalogue's drive cache and every list follow; the
// explorer leaves a drive that went for the drive list, and an audio disc
// shows its tracks. A camera or memory card that arrives is offered for
// import.

#include <cctype>
#include <string>

#include "app/core/CKestruneApp.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "files/drives/CDriveManager.h"
#include "files/drives/CDriveManager_Tesso.h"
#include "files/ops/IFileOperationPeers.h"
#include "foundation/paths/CTessoPath.h"
#include "app/events/MainWindowMessages.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/ICameraImportDialog.h"
#include "mainwnd/window/IExternalMediumQuestion.h"
#include "platform/files/Volumes.h"
#include "platform/files/DriveMap.h"
#include "platform/kernel/Threads.h"
#include "platform/user/User.h"
#include "rvdba/mapping/RVDBInvalidateDrive.h"

namespace {

constexpr int kMediaCameraList = 2955;
constexpr char kDriveList[] = "DRIVELIST\\";

bool IsDriveNumber(WPARAM drive) { return static_cast<intptr_t>(drive) >= 0 && static_cast<intptr_t>(drive) <= 25; }

std::string RootOf(WPARAM drive) { return std::string{static_cast<char>('A' + drive), ':', '\\'}; }

bool IsMediumPresent(WPARAM drive) {
  CDriveManager* drives = GetDriveManager();
  return drives && drives->IsMediaPresent(static_cast<int>(drive));
}

// While the import window is open, its device page follows the media: it
// shows a card that came (which is then offered nowhere else) and lets go
// of one that went (which the other windows let go of too). True when the
// page took the medium.
bool ForwardToImportPage(WPARAM drive) {
  ICameraImportDialog* import = GetCameraImportDialog();
  HWND page = import ? import->GetOpenDevicePage() : nullptr;
  if (!page) return false;
  const bool present = IsMediumPresent(drive);
  ::SendMessage(page, mainmsg::kMediumArrived, drive, present ? 1 : 0);
  return present;
}

bool ForegroundIsOurs() {
  DWORD process = 0;
  HWND foreground = ::GetForegroundWindow();
  if (foreground) ::GetWindowThreadProcessId(foreground, &process);
  return foreground && process == ::GetCurrentProcessId();
}

bool RebuildDriveList() {
  auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp());
  if (!app) return false;
  app->RefreshDriveList();
  return true;
}

bool HoldsText(std::string text, std::string part) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find(part) != std::string::npos;
}

// Set while a medium is offered, so that a second one arriving meanwhile
// is not offered over it.
bool g_offeringMedium = false;

}  // namespace

CRV_RVTLCBaseListbox* CKestruneDlg::GetShownCameraList() {
  CRV_RVTLCBaseListbox* list = GetListbox(kMediaCameraList);
  return list && list->GetSafeHwnd() && list->IsWindowVisible() ? list : nullptr;
}

bool CKestruneDlg::LeaveDriveInExplorer(WPARAM drive) {
  auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kFirstListId));
  if (!explorer || !HoldsText(explorer->GetCurrentPathText(), RootOf(drive))) return false;
  explorer->ChangeDirectory(CTessoPath(kDriveList), CExplorerListBox::kFolderListing, nullptr, nullptr);
  return true;
}

bool CKestruneDlg::ShowDriveRootInExplorer(WPARAM drive) {
  auto* explorer = dynamic_cast<CExplorerListBox*>(ActivateList(kFirstListId, 0, false));
  if (!explorer) explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kFirstListId));
  return explorer && explorer->ChangeDirectory(CTessoPath(RootOf(drive).c_str()), CExplorerListBox::kFolderListing,
                                               nullptr, nullptr);
}

LRESULT CKestruneDlg::OnDriveChangeMessage(WPARAM drive, LPARAM kind) {
  // A letter that came or went changes the number of drives.
  RebuildDriveList();
  if (!IsDriveNumber(drive)) return 0;
  const std::string root = RootOf(drive);
  rvdba::RVDBInvalidateDrive(root.c_str());
  if (kind == 0) ReleaseSetupsUsingPath(root.c_str());
  NotifyDriveChangedAll(root.c_str(), static_cast<int>(kind));
  if (ForwardToImportPage(drive)) return 1;
  if (OnDriveCheck(drive, kind) == 1) return 1;
  return SendMessage(mainmsg::kMediumArrived, drive, kind) == 1 ? 1 : 0;
}

LRESULT CKestruneDlg::OnMediumArrived(WPARAM drive, LPARAM kind) {
  if (!IsDriveNumber(drive)) return 0;
  if (ForwardToImportPage(drive)) return 1;
  if (!IsMediumPresent(drive)) {
    LeaveDriveInExplorer(drive);
    return 1;
  }
  ULARGE_INTEGER available{}, total{}, free{};
  const std::string root = RootOf(drive);
  // An empty medium has nothing to show or import.
  if (::GetDiskFreeSpaceEx(root.c_str(), &available, &total, &free) && free.QuadPart == total.QuadPart) return 0;
  // Only a camera or memory-card device is offered; with the camera list
  // shown the event is its alone.
  if (CRV_RVTLCBaseListbox* camera = GetShownCameraList())
    return camera->SendMessage(mainmsg::kMediumArrived, drive, kind);
  return OfferMediumImport(drive);
}

// The external-medium question: Import makes the medium the import
// window's source, Display shows it in the explorer, Ignore leaves it.
LRESULT CKestruneDlg::OfferMediumImport(WPARAM drive) {
  IExternalMediumQuestion* question = GetExternalMediumQuestion();
  ICameraImportDialog* import = GetCameraImportDialog();
  std::string name, id;
  if (!question || !import || g_offeringMedium || !ForegroundIsOurs() ||
      !import->DescribeMedium(static_cast<int>(drive), name, id))
    return 0;
  g_offeringMedium = true;
  // Only a medium that holds files comes this far.
  const int answer = question->Ask(name, true, this);
  g_offeringMedium = false;
  switch (answer) {
    case IExternalMediumQuestion::kImport:
      SetPendingImportSource(id);
      PostMessage(WM_COMMAND, kCameraImportCommand, 0);
      return 1;
    case IExternalMediumQuestion::kDisplay:
      ShowDriveRootInExplorer(drive);
      return 1;
    case IExternalMediumQuestion::kIgnore:
      return 1;
    default:
      return 0;
  }
}

LRESULT CKestruneDlg::OnDriveCheck(WPARAM drive, LPARAM kind) {
  if (!IsDriveNumber(drive)) return 0;
  RebuildDriveList();
  if (ForwardToImportPage(drive)) return 1;
  const std::string root = RootOf(drive);
  if (!IsMediumPresent(drive)) {
    if (CRV_RVTLCBaseListbox* camera = GetShownCameraList())
      return camera->SendMessage(mainmsg::kMediumArrived, drive, kind);
    return LeaveDriveInExplorer(drive) ? 1 : 0;
  }
  if (!ForegroundIsOurs() || ::GetDriveType(root.c_str()) != DRIVE_CDROM) return 0;
  CDriveManager_Tesso* discs = GetCDDriveManager();
  int tracks = 0;
  if (!discs || !discs->GetTrackCount(static_cast<int>(drive), tracks) || tracks < 1) return 0;
  // An audio disc shows its tracks; a data disc would be offered for import.
  if (discs->IsAudioTrack(static_cast<int>(drive), 0)) return ShowDriveRootInExplorer(drive) ? 1 : 0;
  return 0;
}
