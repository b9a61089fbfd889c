#include "mainwnd/window/CVolumeDlg.h"

#include "mainwnd/window/MainWindowCounters.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

void EnsureVolumeTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CVolumeDlg::kTemplateId)) return;
  lumira::user::DialogDescription d = ModalDialogFrame("Volume", 52, 100);
  d.style &= ~static_cast<DWORD>(DS_MODALFRAME);
  d.items = {
      TemplateItem(TRACKBAR_CLASS, WS_VISIBLE | WS_TABSTOP | TBS_VERT, 17, 7, 18, 70, CVolumeDlg::kVolumeFader, ""),
      TemplateItem("Static", WS_VISIBLE | SS_CENTER, 7, 80, 38, 10, CVolumeDlg::kVolumeLabel, "Volume"),
  };
  table.Register(ResourceTable::Kind::Dialog, CVolumeDlg::kTemplateId, d.Build());
}

}  // namespace

CVolumeDlg::CVolumeDlg(IMasterSound* sound, CWnd* parent) : CTessoDlg(kTemplateId, parent), m_equaliser(sound) {
  EnsureVolumeTemplate();
  SetHelpName("Volume");
}

BOOL CVolumeDlg::CreateModeless(CWnd* parent) { return Create(kTemplateId, parent); }

void CVolumeDlg::RegisterControls() {
  RegisterControl("IDC_STATIC_VOLUME", kVolumeLabel, nullptr, nullptr);
  RegisterControl("IDC_MONITOR_VOLUME_FADER", kVolumeFader, nullptr, nullptr);
}

BOOL CVolumeDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  ++MainWindowCounters::Instance().volumeOpen;
  if (HWND fader = ::GetDlgItem(m_hWnd, kVolumeFader)) {
    ::SendMessage(fader, TBM_SETRANGE, TRUE, MAKELPARAM(0, CMasterEqualiser::kFaderEnd));
    const long volume = CMasterEqualiser::FaderOfVolume(CMasterEqualiser::GetVolume());
    ::SendMessage(fader, TBM_SETPOS, TRUE, CMasterEqualiser::UpwardValue(volume));
  }
  return TRUE;
}

LRESULT CVolumeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam &&
      ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kVolumeFader) {
    const long position = static_cast<long>(::SendMessage(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0));
    m_equaliser.MoveVolume(CMasterEqualiser::UpwardValue(position));
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_mainwnd_window_CVolumeDlg();
void DialogTemplateBuilder_mainwnd_window_CVolumeDlg() { EnsureVolumeTemplate(); }
