#pragma once
// The picture of the full-screen view: a preview window like every other,
// ranked above them while it is active, whose mouse messages also reach the
// full-screen view so that the edges bring its tool bars.

#include "video/preview/CAnimateWnd.h"

class CFullscreenWnd;

class CIntegratedVideoScreen : public CAnimateWnd {
 public:
  static constexpr int kPriority = 30;

  explicit CIntegratedVideoScreen(CFullscreenWnd& view) : m_view(view) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A right click opens the context menu of the window around it.
  bool OpensEditMenu() const override { return false; }

 private:
  void Forward(UINT message, WPARAM wParam, LPARAM lParam);

  CFullscreenWnd& m_view;
};
