/*
 * Lets the user pick a capture device from a combo and carries the choice to the application
 * object's selection and to the capture engine. OnInitDialog calls FillDeviceList, which sets
 * m_slot and m_engine; ApplySelection only reads these two, so it has to run afterwards. A change
 * in the combo repoints m_slot, copies the chosen GUID and name and ends in ApplySelection as
 * well. The combo's item data are pointers to the device manager's entries, so they are good only
 * while that list stands.
 */
#include "audio/capture/CDSInputSettingsDlg.h"

#include <cstdio>
#include <cstring>

#include "app/core/CKestruneApp.h"
#include "audio/capture/CCaptureEngineProvider.h"
#include "audio/capture/CDSDeviceManager.h"
#include "platform/kernel/ProcessControl.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

// Null when there is no application object or it is of another class; the callers then go on
// without a slot.
CKestruneApp* App() { return dynamic_cast<CKestruneApp*>(AfxGetApp()); }

}  // namespace

CDSInputSettingsDlg::CDSInputSettingsDlg(UINT templateId, CWnd* parent) : CTessoDlg(templateId, parent) {
  SetHelpName("DirectSound_InputSettings");
}

void CDSInputSettingsDlg::RegisterControls() {
  RegisterControl("IDC_DSCENUM_COMBO", kDeviceCombo, nullptr, nullptr);
  RegisterControl("IDC_MIXER_BUTTON", kMixerButton, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
}

std::string CDSInputSettingsDlg::FindMixer() { return platform::ProcessControl::FindOnPath("pavucontrol"); }

BOOL CDSInputSettingsDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  if (CWnd* mixer = GetDlgItem(kMixerButton)) mixer->ShowWindow(FindMixer().empty() ? SW_HIDE : SW_SHOW);
  FillDeviceList();
  return TRUE;
}

BOOL CDSInputSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const int code = HIWORD(static_cast<DWORD>(wParam));
  if (id == kDeviceCombo && code == CBN_SELCHANGE) {
    OnSelChangeDevice();
    return TRUE;
  }
  if (id == kMixerButton && code == BN_CLICKED) {
    OnMixerButton();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CDSInputSettingsDlg::FillDeviceList() {
  CDSDeviceManager* manager = GetCaptureDeviceManager();
  if (!manager) return;
  CKestruneApp* app = App();
  m_slot = app ? &app->GetCaptureSelection().guid : nullptr;
  SendDlgItemMessage(kDeviceCombo, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < manager->GetCaptureCount(); ++i) {
    const DSDriverEntry* entry = manager->GetCaptureEntry(i);
    // The index comes from the combo, not from i, since a sorting combo may insert the name
    // elsewhere.
    const LRESULT at =
        SendDlgItemMessage(kDeviceCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry->name.GetString()));
    SendDlgItemMessage(kDeviceCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(entry));
    // Without a match nothing is selected here, yet m_slot keeps the stored GUID and
    // ApplySelection passes it on.
    if (m_slot && std::memcmp(&entry->guid, m_slot, sizeof(GUID)) == 0)
      SendDlgItemMessage(kDeviceCombo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  m_engine = app ? app->GetCaptureEngine() : nullptr;
  if (!m_engine) return;
  // This branch returns before ApplySelection, so the engine's chosen GUID and unit 0 stay as they
  // were. An empty list with the engine already off gives no message.
  if (SendDlgItemMessage(kDeviceCombo, CB_GETCOUNT, 0, 0) <= 0 && m_engine->IsEnabled()) {
    m_engine->SetAudioInput(FALSE);
    m_slot = nullptr;
    MessageBox(GetSafeHwnd(), "No sound driver available.", "Audio input", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  ApplySelection();
}

void CDSInputSettingsDlg::OnSelChangeDevice() {
  const LRESULT at = SendDlgItemMessage(kDeviceCombo, CB_GETCURSEL, 0, 0);
  if (at < 0) return;
  const auto* entry = reinterpret_cast<const DSDriverEntry*>(
      SendDlgItemMessage(kDeviceCombo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  CKestruneApp* app = App();
  if (entry && app) {
    m_slot = &app->GetCaptureSelection().guid;
    *m_slot = entry->guid;
  } else {
    m_slot = nullptr;
  }
  // CB_GETLBTEXT takes no buffer size: 256 bytes hold the manager's longest name, 255, and the
  // closing zero.
  char text[256] = {};
  SendDlgItemMessage(kDeviceCombo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  if (m_engine) {
    std::snprintf(m_engine->GetUnit(0)->deviceName, sizeof m_engine->GetUnit(0)->deviceName, "%s", text);
    std::snprintf(m_engine->GetSelection().name, sizeof m_engine->GetSelection().name, "%s", text);
  }
  ApplySelection();
}

void CDSInputSettingsDlg::ApplySelection() {
  if (!m_engine) return;
  DSCaptureUnit* unit = m_engine->GetUnit(0);
  // A null slot stands for the default device, and the engine's GUID is zeroed to match.
  if (!m_slot) {
    unit->defaultDevice = TRUE;
    m_engine->GetSelection().guid = GUID{};
  } else {
    m_engine->GetSelection().guid = *m_slot;
    unit->defaultDevice = FALSE;
  }
}

void CDSInputSettingsDlg::OnMixerButton() {
  const std::string mixer = FindMixer();
  if (mixer.empty()) return;
  platform::ProcessControl::Start start;
  start.program = mixer;
  // Its "Input Devices" page.
  start.arguments = {"--tab=4"};
  DWORD error = 0;
  platform::ProcessControl::StartDetached(start, error);
}
