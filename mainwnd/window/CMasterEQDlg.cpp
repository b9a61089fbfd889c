#include "mainwnd/window/CMasterEQDlg.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "mainwnd/window/MainWindowCounters.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;
using Dlg = CMasterEQDlg;

constexpr int kFirstBandLabel = 6131;

// "60", "1k", "12k": a band's centre as its label says it.
std::string BandLabel(float hertz) {
  if (hertz <= 0) return std::string();
  // Room for any long, so that no label is ever cut.
  char text[32];
  const long whole = std::lround(hertz);
  if (whole < 1000) std::snprintf(text, sizeof text, "%ld", whole);
  else if (whole % 1000 == 0) std::snprintf(text, sizeof text, "%ldk", whole / 1000);
  else std::snprintf(text, sizeof text, "%.1fk", whole / 1000.0);
  return text;
}

// The band labels skip 6135 and 6136.
int BandLabelId(int band) { return kFirstBandLabel + band + (band >= 4 ? 2 : 0); }

}  // namespace

CMasterEQDlg::CMasterEQDlg(IMasterSound* sound, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_equaliser(sound), m_owner(parent) {
  SetHelpName("MasterEQ");
}

BOOL CMasterEQDlg::CreateModeless(CWnd* parent) { return Create(kTemplateId, parent); }

void CMasterEQDlg::RegisterControls() {
  RegisterControl("IDC_MAIN_EQ_PRESET", kPresetCombo, nullptr, nullptr);
  RegisterControl("IDC_MAIN_EQ_RESET", kResetButton, nullptr, nullptr);
  RegisterControl("IDC_STATIC_PRESETS", kPresetsLabel, nullptr, nullptr);
  RegisterControl("IDC_STATIC_VOLUME", kVolumeLabel, nullptr, nullptr);
  RegisterControl("IDC_MONITOR_VOLUME_FADER", kVolumeFader, nullptr, nullptr);
  for (int band = 0; band < 10; ++band) {
    const std::string fader = "IDC_EQ_FADER_" + std::to_string(band + 1);
    const std::string label = "IDC_EQ_STATIC_" + std::to_string(band + 1);
    RegisterControl(fader.c_str(), kFirstBandFader + band, nullptr, nullptr);
    RegisterControl(label.c_str(), BandLabelId(band), nullptr, nullptr);
  }
}

BOOL CMasterEQDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  ++MainWindowCounters::Instance().masterEqOpen;
  for (int id = kFirstBandFader; id <= kLastBandFader; ++id)
    ::SendMessage(::GetDlgItem(m_hWnd, id), TBM_SETRANGE, TRUE, MAKELPARAM(0, CMasterEqualiser::kFaderEnd));
  ::SendMessage(::GetDlgItem(m_hWnd, kVolumeFader), TBM_SETRANGE, TRUE, MAKELPARAM(0, CMasterEqualiser::kFaderEnd));
  ShowBands(m_equaliser.GetBands());
  for (int band = 0; band < 10; ++band)
    if (HWND label = ::GetDlgItem(m_hWnd, BandLabelId(band)))
      ::SetWindowText(label, BandLabel(m_equaliser.GetBandFrequency(band)).c_str());
  if (HWND combo = ::GetDlgItem(m_hWnd, kPresetCombo)) {
    for (const auto& [name, data] : m_equaliser.ListPresets()) {
      const LRESULT index = ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
      if (index >= 0) ::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
    }
  }
  ShowPresetName();
  SetTrackPosition(kVolumeFader,
                   CMasterEqualiser::UpwardValue(CMasterEqualiser::FaderOfVolume(CMasterEqualiser::GetVolume())));
  // Not the preset list: keys typed into it would be its own, and the
  // equaliser's key should close the window again.
  if (HWND first = ::GetDlgItem(m_hWnd, kFirstBandFader)) ::SetFocus(first);
  return FALSE;
}

long CMasterEQDlg::GetTrackPosition(int id) const {
  HWND fader = ::GetDlgItem(m_hWnd, id);
  return fader ? static_cast<long>(::SendMessage(fader, TBM_GETPOS, 0, 0)) : 0;
}

void CMasterEQDlg::SetTrackPosition(int id, long position) {
  if (HWND fader = ::GetDlgItem(m_hWnd, id)) ::SendMessage(fader, TBM_SETPOS, TRUE, position);
}

void CMasterEQDlg::ShowBands(const CMasterEqualiser::TBands& bands) {
  for (int band = 0; band < 10; ++band)
    SetTrackPosition(kFirstBandFader + band, CMasterEqualiser::UpwardValue(bands[static_cast<size_t>(band)]));
}

void CMasterEQDlg::ShowPresetName() {
  if (HWND combo = ::GetDlgItem(m_hWnd, kPresetCombo)) ::SetWindowText(combo, m_equaliser.GetPresetName().c_str());
}

std::string CMasterEQDlg::GetShownPresetName() const {
  char text[260] = "";
  if (HWND combo = ::GetDlgItem(m_hWnd, kPresetCombo)) ::GetWindowText(combo, text, sizeof text);
  return text;
}

void CMasterEQDlg::OnFaderMoved(int id, long position) {
  if (id >= kFirstBandFader && id <= kLastBandFader) {
    m_equaliser.MoveBand(id - kFirstBandFader, CMasterEqualiser::UpwardValue(position));
    ShowPresetName();
    ++MainWindowCounters::Instance().masterEqBand;
  } else if (id == kVolumeFader) {
    m_equaliser.MoveVolume(CMasterEqualiser::UpwardValue(position));
  }
}

void CMasterEQDlg::ApplyPreset(DWORD itemData) {
  ShowBands(m_equaliser.ApplyPreset(itemData));
  ShowPresetName();
}

BOOL CMasterEQDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  // The equaliser's own key reaches the window that has the focus.
  if (id == kToggleCommand) {
    if (m_owner && m_owner->GetSafeHwnd()) m_owner->PostMessage(WM_COMMAND, kToggleCommand, 0);
    return TRUE;
  }
  if (id == kResetButton && code == BN_CLICKED) {
    ApplyPreset(CMasterEqualiser::kFirstPreset);
    ++MainWindowCounters::Instance().masterEqReset;
    return TRUE;
  }
  if (id == kPresetCombo && code == CBN_SELENDOK) {
    HWND combo = ::GetDlgItem(m_hWnd, kPresetCombo);
    const LRESULT selection = combo ? ::SendMessage(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (selection != CB_ERR)
      ApplyPreset(static_cast<DWORD>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(selection), 0)));
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CMasterEQDlg::OnCancel() {
  if (m_owner && m_owner->GetSafeHwnd()) m_owner->PostMessage(WM_COMMAND, kToggleCommand, 0);
}

LRESULT CMasterEQDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam) {
    const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    OnFaderMoved(id, GetTrackPosition(id));
  } else if (message == WM_CLOSE) {
    // The main window's toggle closes it, so that it knows.
    if (m_owner && m_owner->GetSafeHwnd()) m_owner->PostMessage(WM_COMMAND, kToggleCommand, 0);
    return 0;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
