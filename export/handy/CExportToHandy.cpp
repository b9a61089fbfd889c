/*
 * Runs the dialog that picks a device, a folder on it and the picture options, and keeps them in
 * the user settings. Each combo entry carries its meaning as item data: zero and above is an index
 * into m_devices, negative values stand for Bluetooth, adding a device, or none. After the list is
 * filled, OnSelChangeDevice must run, as it clears the folder and sets the buttons to fit the
 * entry. Device changes are posted as a message that refills the list. OnOK reads the controls,
 * saves them and then closes, leaving the results in the members for the caller.
 */
#include "export/handy/CExportToHandy.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "plugins/IRvP_WmDevice/IRvPDevice.h"
#include "export/dialogs/ExportDialogSupport.h"
#include "export/handy/CHandyExplorerDlg.h"
#include "export/handy/CShellExtAddManually.h"
#include "export/handy/SendToBridges.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/devices/DeviceChange.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/CHostedDialog.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/ProgressIds.h"

namespace {

using lumira::user::ResourceTable;

constexpr const char* kSection = "CameraImport";
// Also the default for the saved entry. If the list shows a translated text instead, nothing
// matches and FillDeviceList ends on the same entry anyway.
constexpr const char* kNoDevice = "-- No external device is selected --";
constexpr const char* kAddDevice = "Add unknown device...";

// A device plug-in has no windows of its own: the program runs its
// properties dialog for it, or shows the text of one that only gives text.
class PropertiesBox : public CUserInterfaceCallback {
 public:
  explicit PropertiesBox(CWnd* parent) : m_parent(parent) {}
  // Progress is dropped and Continue always agrees, so the plug-in is never asked to stop.
  void SetPosition(int) override {}
  BOOL Continue() override { return TRUE; }
  int MessageBox(LPCSTR text) override {
    return InfoMessageBox(text, 0, MB_OK | MB_ICONINFORMATION, -1, m_parent, "Device Properties");
  }
  INT_PTR RunHostedDialog(const THostedDialog& content) override { return CHostedDialog(content, m_parent).DoModal(); }

 private:
  // Not owned; the box lives on the stack while the plug-in shows its properties.
  CWnd* m_parent;
};

CString ProductName() {
  IDialogApplication* application = GetDialogApplication();
  return application ? application->GetProductName() : CString("Lumira");
}

// Text that is no number reads as 0 and so gives the fallback. A number outside the range does
// too, instead of being moved to the limit: "20" with fallback 800 gives 800, not 32.
int NumberIn(const CString& text, int fallback) {
  const int value = std::atoi(text.GetString());
  return value >= CExportToHandy::kSmallestSide && value <= CExportToHandy::kLargestSide ? value : fallback;
}

}  // namespace

THandyExportSettings CExportToHandy::LoadSettings() {
  THandyExportSettings settings;
  CRVIniFile file = export_dialogs::UserSettings();
  // With no settings file the defaults of the structure apply.
  if (!file.IsOpen()) return settings;
  settings.album = file.GetInt(kSection, "HandyNewAlbum", 0) != 0;
  settings.shrink = file.GetInt(kSection, "HandyResolution", 0) != 0;
  // Stored sizes are moved to the nearest limit, so 20 becomes 32 and 20000 becomes 10000. The
  // spin buttons get the same limits.
  settings.width = std::clamp(file.GetInt(kSection, "HandyImgXRes", 800), kSmallestSide, kLargestSide);
  settings.height = std::clamp(file.GetInt(kSection, "HandyImgYRes", 600), kSmallestSide, kLargestSide);
  settings.qualityStep = std::clamp(file.GetInt(kSection, "HandyImgQuality", 2), 0, 3);
  settings.effects = true;
  return settings;
}

CExportToHandy::CExportToHandy(CWnd* parent, bool playlistExport)
    : CTessoDlg(kTemplateId, parent), m_settings(LoadSettings()), m_playlistExport(playlistExport) {
  SetHelpName("ExportToHandy");
  CRVIniFile file = export_dialogs::UserSettings();
  m_savedEntry = file.IsOpen() ? file.GetString(kSection, "HandyExport", kNoDevice).str() : kNoDevice;
  if (file.IsOpen() && file.GetInt(kSection, "HandySelected", 0) != 0) {
    m_runAtOnce = true;
    // Kept apart from m_path because OnSelChangeDevice clears m_path while the dialog starts;
    // OnInitDialog puts it back afterwards.
    m_savedPath = file.GetString(kSection, "HandyPath", "").str();
  }
}

// Defined here, where CProgressMessageDlg is a complete type, as the unique_ptr needs that to
// delete it.
CExportToHandy::~CExportToHandy() { CloseProgressOverlay(); }

void CExportToHandy::ShowProgressOverlay(UINT layout, bool withSecondLine) {
  // A box already on screen is kept, with its own layout and text.
  if (m_overlay && m_overlay->GetSafeHwnd()) return;
  m_overlay = std::make_unique<CProgressMessageDlg>(layout, this);
  if (!m_overlay->Create(layout, this)) {
    // A box that could not be created is dropped, so a null m_overlay means that none is shown and
    // the search goes on without it.
    m_overlay.reset();
    return;
  }
  m_overlay->CenterWindow(this);
  CString text;
  text.Format(ProgramText(62925, "%s is searching for mobile devices. This may take a few minutes."),
              ProductName().GetString());
  IProgressDlg& box = *m_overlay;
  box.SetText(text.GetString());
  if (withSecondLine)
    box.SetSubText(ProgramText(62926,
                               "WARNING! If your mobile device is connected via Bluetooth, you have to confirm this "
                               "process from your mobile phone.")
                       .GetString());
  // Nothing here asks the box for a cancel, so it offers none.
  m_overlay->ShowCancel(SW_HIDE);
  m_overlay->ShowWindow(SW_SHOW);
  // The search that follows keeps this thread busy, so the box has to be painted now.
  m_overlay->PumpMessages();
}

// Can be called when no box is there, as the destructor does.
void CExportToHandy::CloseProgressOverlay() {
  if (!m_overlay) return;
  if (m_overlay->GetSafeHwnd()) m_overlay->DestroyWindow();
  m_overlay.reset();
}

void CExportToHandy::RegisterControls() {
  RegisterControl("IDC_STC_DEVICES", kDevicesLabel, nullptr, this);
  RegisterControl("IDC_HANDY_DRIVE_LIST", kDeviceCombo, nullptr, this);
  RegisterControl("IDC_SAVE_HANDY_PATH_TEXT", kPathLabel, nullptr, this);
  RegisterControl("IDC_SAVE_HANDY_PATH", kPathText, nullptr, this);
  RegisterControl("IDC_HANDY_PATH_SELECT", kChooseFolder, nullptr, this);
  RegisterControl("IDC_CREATE_HANDY_ALBUM", kAlbumCheck, nullptr, this);
  RegisterControl("IDC_FRAME_EFFECT_SIZE", kEffectsGroup, nullptr, this);
  RegisterControl("IDC_JPX_TO_HANDY", kEffectsCheck, nullptr, this);
  RegisterControl("IDC_SET_RESOLUTION_HANDY", kShrinkCheck, nullptr, this);
  RegisterControl("IDC_HANDY_X_RES", kWidthEdit, nullptr, this);
  RegisterControl("IDC_HANDY_Y_RES", kHeightEdit, nullptr, this);
  RegisterControl("IDC_STC_X", kXLabel, nullptr, this);
  RegisterControl("IDC_QUALITY_IMG", kQualityFader, nullptr, this);
  RegisterControl("IDC_STC_QUALITY", kQualityLabel, nullptr, this);
  RegisterControl("IDC_NO_HANDY_DIALOG", kNoDialogCheck, nullptr, this);
  RegisterControl("IDC_DBG_HANDY_RESCAN", kRescan, nullptr, this);
  RegisterControl("IDC_HANDY_PROPERTIES", kProperties, nullptr, this);
  RegisterControl("IDC_SPIN1", kWidthSpin, nullptr, this);
  RegisterControl("IDC_SPIN2", kHeightSpin, nullptr, this);
  RegisterControl("IDOK", IDOK, nullptr, this);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, this);
}

BOOL CExportToHandy::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  SetDlgItemText(kWidthEdit, std::to_string(m_settings.width).c_str());
  SetDlgItemText(kHeightEdit, std::to_string(m_settings.height).c_str());
  for (const auto& [spinId, editId, value] :
       {std::tuple{kWidthSpin, kWidthEdit, m_settings.width}, std::tuple{kHeightSpin, kHeightEdit, m_settings.height}}) {
    CWnd* spin = GetDlgItem(spinId);
    if (!spin) continue;
    // The range has to come before the position: the control limits a position to its range, and
    // its default range ends at 100, so a width of 800 would be lost.
    spin->SendMessage(UDM_SETRANGE32, kSmallestSide, kLargestSide);
    if (CWnd* buddy = GetDlgItem(editId)) spin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy->m_hWnd), 0);
    spin->SendMessage(UDM_SETPOS32, 0, value);
  }
  // The fader has the four steps 0 to 3 to which the saved quality is limited as well.
  SendDlgItemMessage(kQualityFader, TBM_SETRANGE, FALSE, MAKELPARAM(0, 3));
  SendDlgItemMessage(kQualityFader, TBM_SETPOS, TRUE, m_settings.qualityStep);
  CheckDlgButton(kShrinkCheck, m_settings.shrink ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kAlbumCheck, m_settings.album || m_playlistExport ? BST_CHECKED : BST_UNCHECKED);
  // A playlist export always makes an album. The locked box stays checked, so ReadControls still
  // reads it as chosen.
  if (m_playlistExport) GetDlgItem(kAlbumCheck)->EnableWindow(FALSE);
  CheckDlgButton(kEffectsCheck, BST_CHECKED);
  CheckDlgButton(kNoDialogCheck, m_runAtOnce ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(kPathText, "");
  // One box covers both the search and the opening of the selected device; OnSelChangeDevice sees
  // it and opens none of its own.
  ShowProgressOverlay(progress_ids::kPortable, true);
  {
    CWaitCursor wait;
    FillDeviceList(true);
    EnableResolutionControls();
    // Selecting an entry by message sends no CBN_SELCHANGE, so the handler is called directly.
    OnSelChangeDevice();
  }
  CloseProgressOverlay();
  if (m_runAtOnce) {
    // The folder of last time, on the device of last time; when that is
    // not there any more, Run refuses and the dialog stays for a choice.
    m_path = m_savedPath;
    SetDlgItemText(kPathText, m_path.c_str());
    // Posted, so that the dialog finishes its start before it closes. OnOK then tests the
    // selection as it does for a click.
    PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  return TRUE;
}

// Rebuilds the combo in a fixed order: devices, Bluetooth, the add entry, none. It changes the
// selection without a notification, so the caller has to bring the buttons and the folder up to
// date.
void CExportToHandy::FillDeviceList(bool withAddEntry) {
  SendDlgItemMessage(kDeviceCombo, CB_RESETCONTENT);
  const auto add = [this](const std::string& text, LPARAM data) {
    const auto at = SendDlgItemMessage(kDeviceCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendDlgItemMessage(kDeviceCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
  };
  const int count = m_devices.GetCount();
  for (int i = 0; i < count; ++i) {
    std::string name;
    // A device without a readable name is still listed, for example as "Device 2" for index 2.
    if (!m_devices.GetDeviceName(i, name)) name = "Device " + std::to_string(i);
    add(name, i);
  }
  // Offered only where the desktop's sender is installed.
  if (!send_to::BluetoothSender().empty()) add("Bluetooth", kBluetoothData);
  if (withAddEntry) add(ProgramText(64373, kAddDevice).str(), kAddDeviceData);
  const std::string none = ProgramText(62133, kNoDevice).str();
  add(none, kNoDeviceData);
  // The saved entry, when some entry starts with it; else none.
  const int total = static_cast<int>(SendDlgItemMessage(kDeviceCombo, CB_GETCOUNT));
  // The entry for no device was added last, which makes it the default.
  int selected = total - 1;
  for (int i = 0; i < total; ++i) {
    char text[300] = {};
    SendDlgItemMessage(kDeviceCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    // Case is ignored and the first match wins: a saved "Player" selects "PLAYER (E:)". Every text
    // starts with an empty one, so without the first test a cleared entry would select the first
    // device.
    if (!m_savedEntry.empty() && utf8::StartsWithNoCase(text, m_savedEntry)) {
      selected = i;
      break;
    }
  }
  SendDlgItemMessage(kDeviceCombo, CB_SETCURSEL, static_cast<WPARAM>(selected));
}

int CExportToHandy::SelectedData() {
  const auto at = SendDlgItemMessage(kDeviceCombo, CB_GETCURSEL);
  // An empty selection counts as no device.
  if (at < 0) return kNoDeviceData;
  return static_cast<int>(SendDlgItemMessage(kDeviceCombo, CB_GETITEMDATA, static_cast<WPARAM>(at)));
}

void CExportToHandy::OnSelChangeDevice() {
  int data = SelectedData();
  // This entry is an action and not a choice. After the device is added, the list is read again
  // and filled without the entry; the cleared saved text leaves no device selected, and the code
  // below runs for that state.
  if (data == kAddDeviceData) {
    CShellExtAddManually adding;
    adding.AddDevice(this);
    m_devices.Refresh();
    m_savedEntry.clear();
    FillDeviceList(false);
    data = SelectedData();
  }
  // A folder belongs to one device, so each change of the selection, and each rescan, forgets it.
  m_path.clear();
  SetDlgItemText(kPathText, "");
  const bool device = data >= 0 || data == kBluetoothData;
  GetDlgItem(IDOK)->EnableWindow(device);
  GetDlgItem(kNoDialogCheck)->EnableWindow(device);
  // Folders are offered on a device that opens and holds one.
  bool folders = false, properties = false;
  bool gone = false;
  if (data >= 0) {
    // Just a box opened here is closed here. During the start or a rescan the caller's box stays
    // up until the caller closes it.
    const bool ownOverlay = !m_overlay;
    if (ownOverlay) ShowProgressOverlay(progress_ids::kSimplest, false);
    CWaitCursor wait;
    IRvPDevice* opened = nullptr;
    if (m_devices.OpenDevice(&opened, data) && opened) {
      std::vector<std::string> names;
      // An empty root leaves the folder button off.
      folders = CHandyExplorerDlg::FolderNames(*opened, names) && !names.empty();
      // The properties button follows what the device itself answers, so it stays off for one that
      // cannot be asked.
      properties = opened->QueryDeviceInfo() == RVP_OK;
      opened->Release();
    } else {
      gone = true;
    }
    if (ownOverlay) CloseProgressOverlay();
  }
  GetDlgItem(kChooseFolder)->EnableWindow(folders);
  GetDlgItem(kProperties)->EnableWindow(properties);
  if (gone) {
    // Listed but not to be opened (pulled out meanwhile): nothing is
    // chosen, so Run cannot send to it.
    const int total = static_cast<int>(SendDlgItemMessage(kDeviceCombo, CB_GETCOUNT));
    // The entry is found by its data. Selecting it sends no notification, so this handler does not
    // run again.
    for (int i = 0; i < total; ++i)
      if (static_cast<int>(SendDlgItemMessage(kDeviceCombo, CB_GETITEMDATA, static_cast<WPARAM>(i))) == kNoDeviceData)
        SendDlgItemMessage(kDeviceCombo, CB_SETCURSEL, static_cast<WPARAM>(i));
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    GetDlgItem(kNoDialogCheck)->EnableWindow(FALSE);
  }
}

void CExportToHandy::OnChooseFolder() {
  const int data = SelectedData();
  IRvPDevice* device = nullptr;
  // Bluetooth and the entries that are no device have negative data and offer no folders.
  if (data < 0 || !m_devices.OpenDevice(&device, data) || !device) return;
  CHandyExplorerDlg explorer(device, this);
  device->Release();
  if (explorer.DoModal() != IDOK) return;
  // What follows "ROOT", without the separators around it.
  std::string path = explorer.GetPath();
  // "\ROOT\Music\2024\" becomes "Music\2024", and the root itself becomes an empty path. A path
  // without "ROOT" just loses its outer separators.
  if (const size_t root = path.find("ROOT"); root != std::string::npos) path.erase(0, root + 4);
  while (!path.empty() && path.front() == '\\') path.erase(0, 1);
  while (!path.empty() && path.back() == '\\') path.pop_back();
  m_path = path;
  SetDlgItemText(kPathText, m_path.c_str());
}

void CExportToHandy::OnDeviceProperties() {
  const int data = SelectedData();
  IRvPDevice* device = nullptr;
  if (data < 0 || !m_devices.OpenDevice(&device, data) || !device) return;
  // The device was opened anew, so it is asked again before its dialog is shown.
  if (device->QueryDeviceInfo() == RVP_OK) {
    PropertiesBox box(this);
    device->SetProgressCallback(&box);
    device->ShowDeviceInfo();
    // The box is about to leave its scope, so the device must let go of it first.
    device->SetProgressCallback(nullptr);
  }
  device->Release();
}

void CExportToHandy::EnableResolutionControls() {
  const BOOL on = IsDlgButtonChecked(kShrinkCheck) == BST_CHECKED;
  // The ids from kQualityLabel to kQualityLabel + 4 are used as one run, 5898 to 5902, so they
  // have to stay together. A control the layout lacks is skipped.
  for (int id : {kWidthEdit, kHeightEdit, kWidthSpin, kHeightSpin, kXLabel, kQualityFader, kQualityLabel, kQualityLabel + 1,
                 kQualityLabel + 2, kQualityLabel + 3, kQualityLabel + 4})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

BOOL CExportToHandy::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  if (id == kDeviceCombo && code == CBN_SELCHANGE) {
    OnSelChangeDevice();
    return TRUE;
  }
  // OK and Cancel arrive here as clicks too and go on to the base class.
  if (code == BN_CLICKED) {
    switch (id) {
      case kChooseFolder:
        OnChooseFolder();
        return TRUE;
      case kProperties:
        OnDeviceProperties();
        return TRUE;
      case kShrinkCheck:
        EnableResolutionControls();
        return TRUE;
      case kRescan:
        OnRescan();
        return TRUE;
      default:
        break;
    }
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CExportToHandy::OnRescan() {
  CString text;
  // The text of the current entry is remembered, as an index may mean another device after the
  // refresh. FillDeviceList selects the entry again if it is still there.
  GetDlgItemText(kDeviceCombo, text);
  m_savedEntry = text.str();
  ShowProgressOverlay(progress_ids::kPortable, true);
  CWaitCursor wait;
  m_devices.Refresh();
  FillDeviceList(false);
  bool anyDevice = false;
  const int total = static_cast<int>(SendDlgItemMessage(kDeviceCombo, CB_GETCOUNT));
  // Just real devices have data of zero or more, so Bluetooth alone does not count as one found.
  for (int i = 0; i < total && !anyDevice; ++i)
    anyDevice = static_cast<int>(SendDlgItemMessage(kDeviceCombo, CB_GETITEMDATA, static_cast<WPARAM>(i))) >= 0;
  OnSelChangeDevice();
  CloseProgressOverlay();
  if (!anyDevice) {
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    GetDlgItem(kNoDialogCheck)->EnableWindow(FALSE);
    // Posted, because the message box runs its own message loop. Shown from here, it would hold up
    // the rescan with m_rescanPending still set, and device changes would be ignored until the
    // user closed it.
    PostMessage(kNoDeviceMessage, 0, 0);
  }
}

void CExportToHandy::OnNoDeviceMessage() {
  CString text;
  text.Format(ProgramText(kNoDeviceText,
                          "After successfully requesting the portable devices, %s has determined that there is no "
                          "portable device connected at the moment. Please make sure that your desired device is "
                          "connected to the computer via cable or Bluetooth."),
              ProductName().GetString());
  InfoMessageBox(text, kNoDeviceText, MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
}

LRESULT CExportToHandy::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The system waits for the answer to this message, so the slow search is posted and not done
    // here.
    case WM_DEVICECHANGE:
      if ((wParam == DBT_CONFIGCHANGED || wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE) &&
          !m_rescanPending) {
        m_rescanPending = true;
        PostMessage(kRescanMessage, 0, 0);
      }
      // A nonzero answer also agrees when the system asks whether a device may be removed.
      return 1;
    case kRescanMessage:
      OnRescan();
      // Cleared after the search, so changes reported while it runs do not post another.
      m_rescanPending = false;
      return 0;
    case kNoDeviceMessage:
      OnNoDeviceMessage();
      return 0;
    default:
      return CTessoDlg::WindowProc(message, wParam, lParam);
  }
}

// Copies the controls into the members while the window still exists. A width or height that
// cannot be used becomes 800 or 600, not the value loaded before.
void CExportToHandy::ReadControls() {
  m_settings.album = IsDlgButtonChecked(kAlbumCheck) == BST_CHECKED;
  m_settings.effects = IsDlgButtonChecked(kEffectsCheck) == BST_CHECKED;
  m_settings.shrink = IsDlgButtonChecked(kShrinkCheck) == BST_CHECKED;
  CString text;
  GetDlgItemText(kWidthEdit, text);
  m_settings.width = NumberIn(text, 800);
  GetDlgItemText(kHeightEdit, text);
  m_settings.height = NumberIn(text, 600);
  m_settings.qualityStep = std::clamp(static_cast<int>(SendDlgItemMessage(kQualityFader, TBM_GETPOS)), 0, 3);
  CString entry;
  GetDlgItemText(kDeviceCombo, entry);
  // The entry is kept as text, since device indexes can differ at the next start.
  m_chosenText = entry.str();
}

// Needs ReadControls to have run. LoadSettings and the constructor read most of these keys, so a
// name changed here has to change there too.
void CExportToHandy::SaveSettings() {
  CRVIniFile file = export_dialogs::UserSettings();
  if (!file.IsOpen()) return;
  file.WriteString(kSection, "HandyExport", m_chosenText.c_str());
  file.WriteInt(kSection, "HandySelected", IsDlgButtonChecked(kNoDialogCheck) == BST_CHECKED ? 1 : 0);
  // Saved together with the device entry, as the path has a meaning just on that device.
  file.WriteString(kSection, "HandyPath", m_path.c_str());
  file.WriteInt(kSection, "HandyImgQuality", m_settings.qualityStep);
  file.WriteInt(kSection, "HandyImgXRes", m_settings.width);
  file.WriteInt(kSection, "HandyImgYRes", m_settings.height);
  file.WriteInt(kSection, "HandyNewAlbum", m_settings.album ? 1 : 0);
  file.WriteInt(kSection, "HandyEffects", m_settings.effects ? 1 : 0);
  file.WriteInt(kSection, "HandyResolution", m_settings.shrink ? 1 : 0);
}

void CExportToHandy::OnOK() {
  m_chosen = SelectedData();
  // Guards the posted OK as well, which arrives even when the button is disabled. Without a device
  // or Bluetooth the dialog stays open and nothing is saved.
  if (m_chosen < 0 && m_chosen != kBluetoothData) return;
  ReadControls();
  SaveSettings();
  // Comes last, as it closes the dialog whose controls the two calls before it read.
  CTessoDlg::OnOK();
}
