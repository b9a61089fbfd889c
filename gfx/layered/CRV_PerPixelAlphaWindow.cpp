/*
 * Repaints a layered window after a position change that does not hide it. The repaint makes a
 * 32-bit memory layer of the client size, lets the listeners draw on it in two passes and hands
 * the result to UpdateLayeredWindow. Between the passes the colour key can be turned into alpha.
 * The setters only store alpha and key, so a new value shows with the next push.
 */
#include "gfx/layered/CRV_PerPixelAlphaWindow.h"

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/CRV_DIB.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "platform/base/DibTypes.h"
#include "platform/mfc/CDC.h"

BEGIN_MESSAGE_MAP(CRV_PerPixelAlphaWindow, CRV_LayeredWindow)
  ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CRV_PerPixelAlphaWindow::CRV_PerPixelAlphaWindow(CWnd* owner) : CRV_LayeredWindow(owner) {}

CRV_PerPixelAlphaWindow::~CRV_PerPixelAlphaWindow() {
  // Gone before the listener list goes, so no late move repaints through it.
  if (GetSafeHwnd()) DestroyWindow();
}

void CRV_PerPixelAlphaWindow::SetAlpha(short alpha) { m_alpha = alpha; }
short CRV_PerPixelAlphaWindow::GetAlpha() const { return m_alpha; }
void CRV_PerPixelAlphaWindow::SetColorKey(COLORREF key) { m_key = key; }
COLORREF CRV_PerPixelAlphaWindow::GetColorKey() const { return m_key; }

void CRV_PerPixelAlphaWindow::OnWindowPosChanged(WINDOWPOS* position) {
  CWnd::OnWindowPosChanged(position);
  if (position && !(position->flags & SWP_HIDEWINDOW)) Update();
}

bool CRV_PerPixelAlphaWindow::Update() {
  // Pushing the picture may move the window, which asks for an update again.
  if (m_updating || !GetSafeHwnd() || !IsLayeredSupported()) return false;
  // Held until the push has returned; a nested position change then finds it set and leaves at
  // once.
  m_updating = true;
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  HDC screen = ::GetDC(nullptr);

  BITMAPINFO header = Dib32Info(client.Width(), client.Height());
  CRVDCLayer layer(screen, &header);
  CDC* dc = CDC::FromHandle(layer.GetSafeHdc());
  if (dc) {
    // Colour and alpha bytes all 0: what no listener paints stays transparent.
    ::PatBlt(dc->GetSafeHdc(), 0, 0, client.Width(), client.Height(), BLACKNESS);
    // One flag for all listeners, handed on by reference: a later listener sees and can change
    // what an earlier one chose.
    bool keyToAlpha = false;
    LayerListeners::ForEachLocked(
        [&](IRV_PerPixelAlphaWindowListener* listener) { listener->OnPaintLayer(dc, client, keyToAlpha); });
    if (keyToAlpha) {
      CRV_DIB picture;
      if (layer.CopyToDIB(picture, 32)) {
        SetAlphaByColorKey(picture.GetHeader(), picture.GetBits(), 0, GetColorKey(), 255);
        // AC_SRC_ALPHA blending expects colours already multiplied by their alpha.
        picture.Premultiply();
        // The layer is cleared first, as the picture is blended onto it and would otherwise mix
        // with the first painting.
        dc->FillSolidRect(&client, RGB(0, 0, 0));
        picture.AlphaDraw(dc->GetSafeHdc(), 0, 0, client.Width(), client.Height(), 0, 0, client.Width(),
                          client.Height(), 255);
      }
    }
    LayerListeners::ForEachLocked(
        [&](IRV_PerPixelAlphaWindowListener* listener) { listener->OnAfterPaintLayer(dc, client); });
  }
  POINT position{window.left, window.top};
  SIZE size{window.Width(), window.Height()};
  POINT source{0, 0};
  const bool pushed = PushToScreen(screen, &position, &size, layer.GetSafeHdc(), &source, nullptr);
  ::ReleaseDC(nullptr, screen);
  m_updating = false;
  return pushed;
}

bool CRV_PerPixelAlphaWindow::PushToScreen(HDC screen, POINT* position, SIZE* size, HDC source,
                                           POINT* sourcePosition, BLENDFUNCTION* blend) {
  if (!IsLayeredSupported() || !GetSafeHwnd() || !screen || !position || !size || !source) return false;
  // Only the low byte of the alpha counts: 255 stays 255, 256 becomes 0. ULW_ALPHA selects this
  // blend; transparency by key was made earlier, in the pixels.
  BLENDFUNCTION own{AC_SRC_OVER, 0, static_cast<BYTE>(GetAlpha() & 0xFF), AC_SRC_ALPHA};
  return UpdateLayeredWindow(GetSafeHwnd(), screen, position, size, source, sourcePosition, GetColorKey(),
                             blend ? blend : &own, ULW_ALPHA) != FALSE;
}
