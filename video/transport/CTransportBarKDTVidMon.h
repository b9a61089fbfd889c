#pragma once
// The console bar of the video monitor: a window of its own docked under
// the monitor, whose position fader answers to the monitor's own id and
// whose Close asks the monitor to put it away. Its volume knob and position
// fader are the main window's, as in every console.

#include "video/transport/CTransportBarKDTWnd.h"

class CTransportBarKDTVidMon : public CTransportBarKDTWnd {
 public:
  // Asks the monitor to close its console.
  static constexpr UINT kCloseConsoleMessage = 1395;
  // The main window's position fader runs over 0 to this.
  static constexpr int kMainPositionRange = 1000;

  explicit CTransportBarKDTVidMon(CWnd* parent) : CTransportBarKDTWnd(parent) {}

  // The main window's slider router takes the knob's value, or the share
  // of the song the position fader stands at (scroll `code`).
  void SendVolumeToMain(int value);
  void SendPositionToMain(UINT code);
  // Whether a scroll message came from the position fader.
  bool IsPositionFader(LPARAM control) { return control && reinterpret_cast<HWND>(control) == m_playPos.GetWindow(); }

 protected:
  UINT PositionFaderId() const override { return kVideoMonitorPlayPosId; }
  // Docked under the monitor, beside it rather than inside it.
  DWORD BarStyle() const override { return WS_POPUP | WS_CLIPCHILDREN; }
  void OnClose() override;
};
