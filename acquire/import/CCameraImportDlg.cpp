/*
 * Runs the import page for cameras, cards and portable devices. OnInitDialog creates the file
 * list, loads the settings and gathers the sources; OnCommand then turns clicks, menu choices and
 * key commands into work on that list, with the three import commands leading to StartImport. The
 * order of m_sources matters, as a position in the device box is used as an index into it.
 * Activate names the owner window that End and ReportBusy report to, and g_openPage publishes the
 * window that receives device events while the page is open. The dialog object registered at the
 * end runs the page in a modal window and returns the last destination.
 */
#include "acquire/import/CCameraImportDlg.h"
#include "acquire/import/CCameraImportDlgShared.h"

#include <atomic>

#include "acquire/backup/CTemporaryImportBackup.h"
#include "acquire/devices/DeviceListMeters.h"
#include "acquire/import/CCameraImportDBSettingsDlg.h"
#include "acquire/import/CCameraListBox.h"
#include "acquire/import/CImportConversion.h"
#include "acquire/import/CImportTabsDlg.h"
#include "acquire/import/ImportNames.h"
#include "acquire/import/ImportedFiles.h"
#include "app/core/CKestruneApp.h"
#include "app/shortcuts/CActionRoutableBtn.h"
#include "app/shortcuts/CActionRoutableLB.h"
#include "files/drives/DriveFolderHelpers.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/paths/PathTexts.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "mainwnd/window/ICameraImportDialog.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Time.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/CWLBTabsBase.h"
#include "ui/dialogs/PathField.h"
#include "ui/folders/CDirDialog.h"
#include "ui/info/InfoMessageBox.h"
#include "video/monitor/CSimpleVideomonitor.h"

using namespace camera_import;

namespace {

using lumira::user::ResourceTable;

// The file list of the open import window's device page: the camera and
// drive events go to it, and from it to the page.
std::atomic<HWND> g_openPage{nullptr};

// The key map's navigation keys go to the file list as if typed there.
class CameraImportListKeys : public INavigationKeyList {
 public:
  explicit CameraImportListKeys(CCameraListBox* list) : m_list(list) {}
  void OnNavigationKey(UINT virtualKey, bool repeat) override {
    if (m_list && m_list->GetView()) m_list->OnNavigationKey(virtualKey, 0, 0, repeat);
  }

 private:
  // Not owned; the page holds the reference to the list.
  CCameraListBox* m_list;
};

// A folder handed over as a card (a mount, or a folder holding DCIM).
CCameraInfoPtr FolderSource(const std::string& folder) {
  // The last part of the path serves as both name and label. No volume is asked for a serial
  // number, so it is given as 0, and the id is set to go by drive.
  const std::string name = LastPathComponent(folder);
  return std::make_shared<CCameraInfoStorage>(name.c_str(), WithTrailingBackslash(folder).c_str(), 0, name.c_str(),
                                              true);
}

}  // namespace

namespace camera_import {

// Null when the application object is missing or of another class, so callers test the result
// before they use it.
CKestruneApp* App() { return dynamic_cast<CKestruneApp*>(GetApplicationObject()); }

CString ProductName() {
  CKestruneApp* app = App();
  return app ? app->GetProductName() : CString("Lumira");
}

int Ask(CWnd* parent, const CString& text, UINT flags) {
  return InfoMessageBox(text, 0, flags, -1, parent, nullptr);
}

}  // namespace camera_import

// The source is merely stored here; it can be looked up no earlier than OnInitDialog, once the
// devices have been enumerated.
CCameraImportDlg::CCameraImportDlg(const std::string& source, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_pendingSource(source) {
  SetHelpName("CameraImport");
}

CCameraImportDlg::~CCameraImportDlg() {
  // WM_DESTROY ends the listening as well; this call covers a page whose window was never created.
  ListenToTransfers(false);
  if (m_cameraList) {
    // The listener goes before the reference does: should someone else still hold the list, it
    // must not call a page that is gone.
    m_cameraList->RemoveListener(static_cast<IExplorerListboxListener*>(this));
    m_cameraList->Release();
  }
}

void CCameraImportDlg::Activate(HWND owner, UINT doneMessage) {
  m_owner = owner;
  m_doneMessage = doneMessage;
  // The list's window is preferred because it takes the events first; the page itself stands in
  // while the list has no window.
  g_openPage = m_cameraList && m_cameraList->GetSafeHwnd() ? m_cameraList->GetSafeHwnd() : m_hWnd;
}

void CCameraImportDlg::End(WPARAM code) {
  // Posted, so the handler that ends the page returns before the owner acts on the code. Without
  // an owner nothing is reported.
  if (m_owner && m_doneMessage) ::PostMessage(m_owner, m_doneMessage, code, 0);
}

void CCameraImportDlg::ReportBusy(bool busy) {
  // Sent, not posted: the owner has taken in the new state by the time the call returns.
  if (m_owner) ::SendMessage(m_owner, CWLBTabsBase::kPageBusy, busy ? 1 : 0, 0);
}

BOOL CCameraImportDlg::OnInitDialog() {
  CreateFileList();
  // Notes where each direct child stands before the base class initialises the dialog.
  // GetWindowRect gives screen coordinates, and MapWindowPoints converts the rectangle's two
  // corners into the page's client coordinates.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT place{};
    ::GetWindowRect(child, &place);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    m_templatePlaces.emplace_back(child, place);
  }
  CTessoDlg::OnInitDialog();
  m_listKeys = std::make_unique<CameraImportListKeys>(m_cameraList);
  // Read once and kept, so the device box and the handling of its last entry agree for as long as
  // the page is open.
  m_offersAdding = GetPortableDeviceAdder() != nullptr;
  ++NamedUsageCounter(kCameraImportUsage, "DeviceImport_Open");
  if (const CameraImportView* view = CameraImportViewOf(GetViewMode()))
    ++NamedUsageCounter(kCameraImportUsage, view->counter);
  LoadSettings();
  // The categories to assign are found (or made) in the media database.
  if (IDatabaseHandler* database = GetDatabaseHandler()) database->EnsureOpen();
  m_target.LoadImportOptions();
  CKestruneApp* app = App();
  SetDialogMode(app ? app->GetSettingInt(kSection, "DialogMode", kSimpleMode) : kSimpleMode);
  m_devices.Enumerate(true);
  ListenToTransfers(true);
  // The source handed over may be an id or a folder. The id is tried first; a folder that matches
  // no id becomes a source of its own and is put in front of the enumerated ones, so it gets index
  // 0.
  CCameraInfoPtr handed;
  if (!m_pendingSource.empty()) {
    handed = m_devices.FindById(m_pendingSource.c_str());
    if (!handed && PathIsDirectory(m_pendingSource.c_str())) {
      handed = FolderSource(m_pendingSource);
      m_sources.push_back(handed);
    }
  }
  // Null devices are left out, so an index into m_sources can differ from the index into
  // m_devices.
  for (int i = 0; i < m_devices.GetCount(); ++i)
    if (CCameraInfoPtr device = m_devices.GetAt(i)) m_sources.push_back(device);
  FillDevices();
  // Finds the source to open with. Without a handed one the first entry wins, giving 0; with one,
  // the loop looks for the same pointer, so a device listed third gives 2. With no sources at all
  // the value stays -1, which SelectSource is given too.
  int first = -1;
  for (size_t i = 0; i < m_sources.size() && first < 0; ++i)
    if (handed ? m_sources[i] == handed : true) first = static_cast<int>(i);
  SelectSource(first);
  return TRUE;
}

CKeyToCommandMap& CCameraImportDlg::GetKeyToCommandMap() {
  // One map for all pages, filled on the first call. The button entries name a control's command,
  // whereas the list entries further down carry a virtual key.
  static CKeyToCommandMap map([](CKeyToCommandMap::Commands& commands) {
    constexpr int kGroup = 10;
    const struct {
      const char* name;
      const char* key;
      int command;
      int description;
    } buttons[] = {
        {"Delete", "DEL", kClear, 57632},          {"CopyAll", "F1", kImportAll, 64411},
        {"CopyNew", "F2", kImportNew, 64412},      {"CopySel", "F3", kImportSelected, 62176},
        {"Move", "BACKSPACE", kMove, 64413},       {"Edit", "F4", kImageProperties, 64507},
        {"Destination", "", kDestination, 64500},  {"Sort", "", kSort, 64501},
        {"ViewMode", "", kView, 64502},            {"SubpathDate", "", kSubfolderByDate, 64503},
        {"SubpathName", "", kSubfolderByName, 64504}, {"ToPlaylist", "", kUseAlbum, 64505},
        {"Convert", "", kConvert, 64506},
    };
    for (const auto& button : buttons)
      commands.emplace_back(
          new CActionRoutableBtn(button.name, button.key, kGroup, button.command, button.description, FALSE));
    const struct {
      const char* name;
      const char* key;
      int virtualKey;
    } keys[] = {
        {"MoveActSelDown", "0xd0", VK_DOWN},      {"MoveActSelUp", "0xc8", VK_UP},
        {"MoveActSelLeft", "0xcb", VK_LEFT},      {"MoveActSelRight", "0xcd", VK_RIGHT},
        {"MoveActSelPageUp", "0xc9", VK_PRIOR},   {"MoveActSelPageDown", "0xd1", VK_NEXT},
        {"MoveActSelHome", "0xc7", VK_HOME},      {"MoveActSelEnd", "0xcf", VK_END},
        {"KontextMenu", "OPEN_MENU", VK_MENU},
    };
    for (const auto& key : keys) commands.emplace_back(new CActionRoutableLB(key.name, key.key, 0, key.virtualKey));
  });
  return map;
}

INavigationKeyList* CCameraImportDlg::GetNavigationKeyList() { return m_listKeys.get(); }

BOOL CCameraImportDlg::PreTranslateMessage(MSG* message) {
  // Messages for other windows are left alone; IsChild also accepts controls nested deeper in the
  // page.
  if (message && (message->message == WM_KEYDOWN || message->message == WM_KEYUP) &&
      (message->hwnd == m_hWnd || ::IsChild(m_hWnd, message->hwnd))) {
    // The state of Control is followed from the messages themselves and tested when A comes.
    if (message->wParam == VK_CONTROL) m_controlDown = message->message == WM_KEYDOWN;
    // Control+A selects every file, unless a text field takes it.
    if (message->wParam == 'A' && m_controlDown && !IsTextInputFocused()) {
      // Selects on the release, but swallows the press as well, so the focused control sees
      // neither.
      if (message->message == WM_KEYUP && m_cameraList) m_cameraList->SelectEveryFile(true);
      return TRUE;
    }
    // The Delete key in the file list deletes on the device, as "Clear"
    // does (its first press; a held key repeats nothing).
    CWnd* control = m_cameraList ? m_cameraList->GetControlWindow() : nullptr;
    // Applies only while the list's own control has the message, so Delete keeps its usual meaning
    // in the text fields.
    if (message->wParam == VK_DELETE && control && message->hwnd == control->GetSafeHwnd()) {
      if (message->message == WM_KEYDOWN && !(message->lParam & (1 << 30))) DeleteSelectedFromDevice();
      return TRUE;
    }
  }
  return CTessoDlg::PreTranslateMessage(message);
}

BOOL CCameraImportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // A control's notification carries its window handle in lParam, while a menu or key command has
  // 0 there. BN_CLICKED is 0 too, so after ApplyKeyCommand such a command also enters the
  // BN_CLICKED branches below.
  if (lParam == 0 && code == 0) ApplyKeyCommand(id);
  switch (id) {
    case kDevices:
      if (code == CBN_SELCHANGE) {
        const int chosen = static_cast<int>(SendDlgItemMessage(kDevices, CB_GETCURSEL));
        // The entry for adding a device stands directly behind the sources: with three sources at
        // 0 to 2, it is index 3.
        if (m_offersAdding && chosen == static_cast<int>(m_sources.size()))
          AddUnknownDevice();
        else
          SelectSource(chosen);
      }
      return TRUE;
    case kSubfolderByDate:
    case kSubfolderByName:
      // One kind of sub folder at a time.
      if (code == BN_CLICKED && IsDlgButtonChecked(id) == BST_CHECKED)
        CheckDlgButton(id == kSubfolderByDate ? kSubfolderByName : kSubfolderByDate, BST_UNCHECKED);
      UpdateSubfolderControls();
      return TRUE;
    case kSubfolderName:
      // Waits until the field loses the focus, so the name is not altered while the user is still
      // typing.
      if (code == EN_KILLFOCUS) MakeSubfolderNameUnique();
      return TRUE;
    case kFileName:
      if (code == EN_KILLFOCUS) {
        CString typed;
        GetDlgItemText(kFileName, typed);
        typed.Trim();
        // A blank name puts the text for the original file name back, so the field does not stay
        // empty.
        if (typed.IsEmpty()) SetDlgItemText(kFileName, ProgramText(kOriginalNameText, "Original file name"));
      }
      return TRUE;
    case kImageProperties:
      if (code == BN_CLICKED) {
        CCameraImportDBSettingsDlg properties(m_target, this);
        // The result needs no check: the dialog writes into m_target itself, and does so on OK
        // alone.
        properties.DoModal();
      }
      return TRUE;
    case kUseAlbum:
      if (code == BN_CLICKED) UpdateAlbumControls();
      return TRUE;
    case kConvert:
      if (code == BN_CLICKED)
        if (CKestruneApp* app = App())
          app->WriteSettingInt(kSection, "ImportConvert", IsDlgButtonChecked(kConvert) == BST_CHECKED);
      return TRUE;
    case kMode:
      if (code == BN_CLICKED) SetDialogMode(m_dialogMode == kSimpleMode ? kAdvancedMode : kSimpleMode);
      return TRUE;
    case kClear:
      if (code == BN_CLICKED) DeleteSelectedFromDevice();
      return TRUE;
    case kFileList:
      if (code == CRV_RVTLCBaseListbox::kDoubleClicked) OnFileDoubleClick();
      // Skipped while busy, so changes of the selection during a transfer leave the status as it
      // is.
      if (code == CRV_RVTLCBaseListbox::kSelectionChanged && !Busy()) UpdateStatus();
      return TRUE;
    case CCameraListBox::kDeviceGoneCommand:
      // The list let go of a camera that went.
      SelectListedSource();
      UpdateStatus();
      return TRUE;
    case kSort:
      if (code == BN_CLICKED) ShowSortMenu();
      return TRUE;
    case kView:
      if (code == BN_CLICKED) ShowViewMenu();
      return TRUE;
    case kViewList:
    case kViewThumbnails:
    case kViewDetailsWithThumbnails:
    case kViewDetails:
      // The table links each command to its view mode and usage counter; the matching row supplies
      // both.
      for (const CameraImportView& view : kCameraImportViews)
        if (view.command == static_cast<UINT>(id)) {
          SetViewMode(view.mode);
          ++NamedUsageCounter(kCameraImportUsage, view.counter);
        }
      return TRUE;
    case kSortByName:
    case kSortByType:
    case kSortByDate:
    case kSortBySize:
    case kSortByCreation:
    case kSortByPath:
      if (!Busy()) SortFiles(static_cast<UINT>(id));
      return TRUE;
    case kSortGroup:
      if (!Busy()) SetGrouped(!IsGrouped());
      return TRUE;
    case kBackup:
      if (code == BN_CLICKED) {
        ++NamedUsageCounter(kCameraImportUsage, "Backup_Switch");
        CTemporaryImportBackup::SetEnabled(IsDlgButtonChecked(kBackup) == BST_CHECKED, true, this);
        ShowBackupOptions();
      }
      return TRUE;
    case kBackupFolder:
      if (code == EN_KILLFOCUS) ApplyBackupFolder(PathFieldText(m_hWnd, kBackupFolder).c_str());
      return TRUE;
    case kBrowseBackup: {
      CDirDialog picker(CTemporaryImportBackup::GetFolder().c_str(), nullptr, kCameraImportFolderPickerFlags, this);
      picker.SetTitle(ProgramText(kCameraImportSelectFolderText, "Select a folder..."));
      picker.SetFreeSpaceFormat(ProgramText(kCameraImportFreeSpaceText, "Free hard disk space") + " %d MB");
      // A picked folder and a typed one both go through ApplyBackupFolder.
      if (picker.DoModal() == IDOK) ApplyBackupFolder(picker.GetPath());
      return TRUE;
    }
    case kBrowse: {
      CDirDialog picker(DestinationText().c_str(), nullptr, kCameraImportFolderPickerFlags, this);
      picker.SetTitle(ProgramText(kCameraImportSelectFolderText, "Select a folder..."));
      picker.SetFreeSpaceFormat(ProgramText(kCameraImportFreeSpaceText, "Free hard disk space") + " %d MB");
      // Just fills the field. The destination is read from the page again when it is needed, so a
      // typed path and a picked one count alike.
      if (picker.DoModal() == IDOK) SetPathField(m_hWnd, kDestination, picker.GetPath().GetString());
      return TRUE;
    }
    case kImportAll:
    case kImportSelected: {
      if (Busy() || !m_cameraList) return TRUE;
      // Selecting everything first lets both commands take their files from the selection.
      if (id == kImportAll) m_cameraList->SelectEveryFile(true);
      std::vector<CardFile> chosen = m_cameraList->GetSelectedFiles();
      // An empty selection is not counted as a use, though StartImport is still called with it.
      if (!chosen.empty()) CountImport(id == kImportAll ? "CopyAll" : "CopySel");
      StartImport(std::move(chosen));
      return TRUE;
    }
    case kImportNew: {
      if (Busy() || !m_cameraList) return TRUE;
      CountImport("CopyNew");
      // Replaces the selection by the files that are new for the current destination and returns
      // their number. At 0 the user is told and nothing starts; otherwise the import takes the
      // selection just made.
      if (m_cameraList->SelectNewOnly(DestinationText()) == 0) {
        Ask(this, ProgramText(kNoNewText, "There are no new pictures on the camera."), MB_OK | MB_ICONINFORMATION);
        return TRUE;
      }
      StartImport(m_cameraList->GetSelectedFiles());
      return TRUE;
    }
    default:
      break;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CCameraImportDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kProgressTimer) {
    OnProgress();
    return 0;
  }
  // WM_DESTROY reaches the page while its children still exist, so controls and list can still be
  // read here. The message then goes on to the base class.
  if (message == WM_DESTROY) {
    m_previewMonitor.reset();
    ListenToTransfers(false);
    m_target.SaveImportOptions();
    // Before the list's header goes with the page's children.
    if (m_cameraList) m_cameraList->SaveColumnLayout();
    // From here on GetOpenDevicePage answers null, so no event is directed to a window that is
    // going away.
    g_openPage = nullptr;
  }
  if (message == kDeviceEventMessage) return OnDeviceEvent(wParam, lParam);
  if (message == kCameraImportDriveMessage) return OnDriveEvent(wParam, lParam);
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

// Cancel has three meanings, tested in this order: it is ignored during a conversion, it stops a
// running copy, and otherwise it closes the page.
void CCameraImportDlg::OnCancel() {
  // The conversion's own progress box takes Cancel.
  if (m_converting) return;
  if (m_job) {
    // The copy stops after the current file; the window then stays.
    m_job->Cancel();
    // Returning here keeps the page open, and neither the settings are saved nor the owner told.
    return;
  }
  SaveSettings();
  // The code tells the owner how the page ended: 1 when a destination was recorded, 2 when none
  // was.
  End(m_lastDestination.empty() ? 2 : 1);
}

namespace {

class CameraImportDialog : public ICameraImportDialog {
 public:
  std::string Run(CWnd* parent, const std::string& source) override {
    // Declared outside the block because the window is destroyed at the block's end, before the
    // backup check runs; the path has to be copied out by then.
    std::string destination;
    {
      CImportTabsDlg window(CImportTabsDlg::kDevices, source, parent);
      window.DoModal();
      destination = window.GetDevicePage()->GetLastDestination();
    }
    // After an import, the backup's size and age are looked at.
    if (!destination.empty())
      CTemporaryImportBackup::CheckImportSpace(CTemporaryImportBackup::kNoSize, nullptr, false, parent);
    return destination;
  }
  HWND GetOpenDevicePage() override { return g_openPage; }
  bool DescribeMedium(int drive, std::string& name, std::string& id) override {
    CCameraInfoPtr medium = GetStorageMediumInfo(drive);
    // On false, name and id keep what the caller had in them.
    if (!medium) return false;
    CString text;
    medium->GetId(text);
    id = text.GetString();
    name = medium->name.GetString();
    return true;
  }
  void RecordInterruptedImports() override { RecordAbandonedImports(); }
};

}  // namespace

void RegisterCameraImport() {
  // Static because its address is registered and must stay valid after this function returns. A
  // second call registers the same object again.
  static CameraImportDialog dialog;
  SetCameraImportDialog(&dialog);
}
