#pragma once
// The console bar of the full-screen view: it slides in from the left edge
// above the bottom tool bar, and its Close button hides it again.

#include "video/transport/CTransportBarKDTVidMon.h"

class ITransportBarHost {
 public:
  virtual ~ITransportBarHost() = default;
  // The bar's Close button: the view hides its console.
  virtual void HideConsole() = 0;
};

class CTransportBarKDTFullscreenWnd : public CTransportBarKDTVidMon {
 public:
  CTransportBarKDTFullscreenWnd(CWnd* parent, ITransportBarHost* host)
      : CTransportBarKDTVidMon(parent), m_host(host) {}

  // For the bar's picture of width w and height h against the bottom of
  // `screen`: hidden left of the screen, shown at its left edge, and the
  // shown rectangle cut to `visibleWidth`.
  void GetSlideRects(RECT& hidden, RECT& shown, RECT& visible, const RECT& screen, int visibleWidth);

 protected:
  void OnClose() override;
  // A child of the full-screen view, which slides it in.
  DWORD BarStyle() const override { return WS_CHILD | WS_CLIPCHILDREN; }

 private:
  ITransportBarHost* m_host;
  int m_height = 0;
};
