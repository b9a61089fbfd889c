#pragma once
// The console bar the program shows: the transport group without the
// scrub buttons, a Close button, and "Position" and "Volume" captions; the
// equaliser's switch in the master section.

#include "video/transport/CTransportBarWnd.h"

class CTransportBarKDTWnd : public CTransportBarWnd {
 public:
  // "Show/Hide playback console..." of the owner (or the main window).
  static constexpr UINT kToggleConsoleCommand = 35002;
  static constexpr UINT kCloseId = 6999;

  explicit CTransportBarKDTWnd(CWnd* parent) : CTransportBarWnd(parent) {}
  ~CTransportBarKDTWnd() override;

  void SetEqualizerChecked(BOOL state) override;
  CRV_UniButton& GetEqualizerButton() { return m_masterEq; }

 protected:
  void BuildTransport() override;
  void BuildDisplays() override;
  void BuildStatics() override;
  void BuildMasterSection() override;
  void OnSkipBack() override;
  void OnSkipForward() override;
  // "Close": to the owning window, or the main window without one.
  virtual void OnClose();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // "MasterEQ" carries its own tip.
  LRESULT OnToolTipNeedText(int id, NMHDR* notification, LRESULT* result) override;

  CRV_UniButton m_close, m_masterEq;
  CRV_Static m_positionStatic, m_volumeStatic;
};
