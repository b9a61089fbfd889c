/*
 * Works out where the full-screen console bar rests and slides, from the size of its background
 * picture, and passes its Close button to the host view.
 */
#include "video/transport/CTransportBarKDTFullscreenWnd.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/dib/CRV_DIB.h"

// With a 300 × 100 picture, a screen bottom of 1080 and `visibleWidth` 120, hidden is (-300, 980,
// 0, 1080), shown (0, 980, 300, 1080) and visible ends at 120. Without a picture the rectangles
// are empty. The left edge is taken as 0, whatever `screen.left` is.
void CTransportBarKDTFullscreenWnd::GetSlideRects(RECT& hidden, RECT& shown, RECT& visible, const RECT& screen,
                                                  int visibleWidth) {
  const CRV_DIB* background = GetImage(1);
  const int w = background ? background->GetWidth() : 0;
  const int h = background ? std::abs(background->GetHeight()) : 0;
  m_height = h;
  const LONG b = screen.bottom;
  hidden = RECT{-w, b - h, 0, b};
  shown = RECT{0, b - h, w, b};
  visible = shown;
  visible.right = std::min<LONG>(visible.right, visibleWidth);
}

void CTransportBarKDTFullscreenWnd::OnClose() {
  if (m_host) m_host->HideConsole();
}
