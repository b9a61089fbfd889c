/*
 * Ties a trackbar to the process-wide volume in both directions. On opening, the volume becomes a
 * fader value and then, through UpwardValue, a thumb position; on a scroll message the thumb
 * position goes back through UpwardValue to MoveVolume.
 */
#include "mainwnd/window/CVolumeDlg.h"

#include "mainwnd/window/MainWindowCounters.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CVolumeDlg::CVolumeDlg(IMasterSound* sound, CWnd* parent) : CTessoDlg(kTemplateId, parent), m_equaliser(sound) {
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
    // The range is set before the position because a trackbar clamps a new position to the range
    // it has at that moment.
    const long volume = CMasterEqualiser::FaderOfVolume(CMasterEqualiser::GetVolume());
    ::SendMessage(fader, TBM_SETPOS, TRUE, CMasterEqualiser::UpwardValue(volume));
  }
  return TRUE;
}

LRESULT CVolumeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam &&
      ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kVolumeFader) {
    // The position is asked of the control, since wParam carries one only for thumb messages and
    // not for keys or page clicks.
    const long position = static_cast<long>(::SendMessage(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0));
    m_equaliser.MoveVolume(CMasterEqualiser::UpwardValue(position));
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
