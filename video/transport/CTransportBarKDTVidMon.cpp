/*
 * Forwards the console's volume and position to the main window as slider messages, so the song is
 * controlled in one place. Close is a request posted to the monitor.
 */
#include "video/transport/CTransportBarKDTVidMon.h"

#include <algorithm>

#include "app/events/MainWindowMessages.h"
#include "playback/service/IPlaybackWindow.h"
#include "platform/user/User.h"

// Sent, not posted: the main window has handled the value on return. The value travels in the low
// word, so it must fit 16 bits.
void CTransportBarKDTVidMon::SendVolumeToMain(int value) {
  if (HWND main = playback::GetWindowHandle())
    ::SendMessage(main, mainmsg::kSliderReleased, MAKEWPARAM(value, SB_THUMBPOSITION), static_cast<LPARAM>(kMainVolumeId));
}

// A fader from 0 to 2000 standing at 500 sends 500 * 1000 / 2000 = 250. The product is taken in 64
// bits because a long song's steps times 1000 can exceed an int.
void CTransportBarKDTVidMon::SendPositionToMain(UINT code) {
  HWND main = playback::GetWindowHandle();
  if (!main) return;
  // The bar's fader counts in the song's own steps, the main window's in
  // thousandths of it.
  const int range = m_playPos.GetMaximum() - m_playPos.GetMinimum();
  // An empty range has no share to send and would divide by zero.
  if (range <= 0) return;
  const int share =
      static_cast<int>(static_cast<long long>(m_playPos.GetPos() - m_playPos.GetMinimum()) * kMainPositionRange / range);
  ::SendMessage(main, mainmsg::kSliderReleased, MAKEWPARAM(std::clamp(share, 0, kMainPositionRange), code),
                    static_cast<LPARAM>(kVideoMonitorPlayPosId));
}

// Posted, so the bar's own button handling finishes before the monitor acts on it.
void CTransportBarKDTVidMon::OnClose() {
  if (CWnd* monitor = GetEmbeddingParent(); monitor && monitor->GetSafeHwnd())
    monitor->PostMessage(kCloseConsoleMessage, 0, 0);
}
