#include "skin/core/dialogs/CRV_DarkenWndProvider.h"

#include "foundation/properties/RGBAColor.h"
#include "gfx/layered/CRV_DecorationWindow.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CWnd.h"
#include "skin/controls/windowhelpers/WindowHelpers.h"
#include "skin/render/CRVDecorationWindowBlendEffect.h"

CRV_DarkenWndProvider::CRV_DarkenWndProvider()
    : DecorationWindow(&m_self, &CRV_DarkenWndProvider::GetDecorationWindow) {
  m_self = this;
}

CRV_DarkenWndProvider::~CRV_DarkenWndProvider() {
  m_effect = SmartPointer<CRVDecorationWindowBlendEffect>();
  m_window = SmartPointer<CRV_DecorationWindow>();
}

void CRV_DarkenWndProvider::Create(CWnd* dialog) {
  m_window = SmartPointer<CRV_DecorationWindow>::Owning(new CRV_DecorationWindow(dialog));
  if (m_window->GetSafeHwnd()) {
    m_window->ShowWindow(SW_HIDE);
    m_window->Alpha.Set(0);
  }
  m_effect = SmartPointer<CRVDecorationWindowBlendEffect>::Owning(new CRVDecorationWindowBlendEffect(m_window, false));
  if (dialog && dialog->GetSafeHwnd()) {
    RECT r{0, 0, 0, 0};
    dialog->GetWindowRect(&r);
    SetSize(r.right - r.left, r.bottom - r.top);
    SetPosition(r.left, r.top);
    AdoptRegion(dialog);
  }
}

BOOL CRV_DarkenWndProvider::Destroy() {
  if (!m_window) return 0;
  const BOOL result = m_window->GetSafeHwnd() ? m_window->DestroyWindow() : FALSE;
  m_window = SmartPointer<CRV_DecorationWindow>();
  return result;
}

void CRV_DarkenWndProvider::SetParameters(unsigned int blendInDuration, unsigned int blendInDelay,
                                          unsigned int blendOutDuration, unsigned int blendOutDelay, BYTE targetAlpha,
                                          COLORREF colour) {
  m_blendInDuration = blendInDuration;
  m_blendInDelay = blendInDelay;
  m_blendOutDuration = blendOutDuration;
  m_blendOutDelay = blendOutDelay;
  m_targetAlpha = targetAlpha;
  if (m_window) m_window->Color.Set(RGBAColor<short>::FromColorRef(colour));
}

void CRV_DarkenWndProvider::SetEnabled(bool enabled) {
  if (enabled)
    m_flags |= kEnabled;
  else
    m_flags &= ~kEnabled;
}

void CRV_DarkenWndProvider::Show(bool show) {
  if (!m_window || !m_effect) return;
  if (show && (m_flags & kEnabled)) {
    m_effect->TargetAlpha.Set(m_targetAlpha);
    m_effect->BlendInDuration.Set(m_blendInDuration);
    m_effect->BlendInDelay.Set(m_blendInDelay);
    ++m_showCount;
    m_flags |= kShown;
    m_effect->BlendIn();
  } else {
    m_effect->BlendOutDuration.Set(m_blendOutDuration);
    m_effect->BlendOutDelay.Set(m_blendOutDelay);
    m_flags &= ~kShown;
    m_effect->BlendOut();
  }
}

void CRV_DarkenWndProvider::HideNow() {
  if (!m_window) return;
  m_window->Alpha.Set(0);
  ShowControlWindow(m_window.Get(), SW_HIDE);
}

void CRV_DarkenWndProvider::SetSize(int width, int height) {
  if (m_window) m_window->Size.Set(CRVSize<int>{width, height});
}

void CRV_DarkenWndProvider::SetPosition(int left, int top) {
  if (m_window) m_window->Position.Set(CRVPoint<int>{left, top});
}

void CRV_DarkenWndProvider::AdoptRegion(CWnd* dialog) {
  if (!m_window || !dialog || !dialog->GetSafeHwnd()) return;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const bool shaped = GetWindowRgn(dialog->GetSafeHwnd(), region) != ERROR;
  if (shaped && m_window->GetSafeHwnd()) {
    m_window->SetWindowRgn(region, TRUE);  // the window owns it from now on
    return;
  }
  DeleteObject(region);
}
