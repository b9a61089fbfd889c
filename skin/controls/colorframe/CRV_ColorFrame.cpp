/*
 * Draws a captioned frame as a window of its own, with a renderer holding the look and an
 * off-screen surface holding the picture. Init applies an options record step by step; the
 * renderer is made in Setup, and the setters that need it do nothing while there is none. Painting
 * first narrows the clip region by siblings, exclusions and the inner area, then draws the frame
 * off screen and copies it through that clip. Changes of size or text invalidate the window and so
 * lead back to the same painting path.
 */
#include "skin/controls/colorframe/CRV_ColorFrame.h"

#include <cmath>
#include <cstring>

#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"
#include "skin/controls/windowhelpers/WindowHelpers.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/CRV_ColorFrameExtended.h"
#include "skin/render/RendererDefaults.h"

namespace {

RECT ToRect(const CRVRect<int>& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
CRVRect<int> FromRect(const RECT& r) { return CRVRect<int>{r.left, r.top, r.right, r.bottom}; }
bool AllZero(const CRVRect<int>& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

}  // namespace

CRV_ColorFrame::CRV_ColorFrame() = default;

CRV_ColorFrame::~CRV_ColorFrame() {
  // The window goes while this class is still whole, so its last messages reach this WindowProc.
  // The renderer is released afterwards, because those messages may still use it.
  if (GetSafeHwnd()) DestroyWindow();
  ReleaseRenderer();
}

// ---- set-up -------------------------------------------------------------------------------

bool CRV_ColorFrame::Init(CWnd* dialog, int id, const tagsRVCOLFInit* init) {
  // Each option bit says whether its field in the record is applied. The result is false only
  // without a dialog or record, or when no window could be attached.
  if (!dialog || !init) return false;
  const DWORD o = init->options;
  if (!SubclassOrCreate(dialog, id, (o & RVCOLF_OPT_SUBCLASS) != 0, (o & RVCOLF_OPT_CREATE) != 0, init->style,
                        init->rect))
    return false;
  if ((o & RVCOLF_OPT_MOVEWINDOW) && GetSafeHwnd())
    SetWindowPos(nullptr, init->rect.left, init->rect.top, init->rect.right - init->rect.left,
                 init->rect.bottom - init->rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Setup comes before the other settings because it replaces the renderer, and anything set on
  // the old one would be lost.
  if (o & RVCOLF_OPT_SETUP) Setup(id, init->flags, init->dib, &init->bitmapRect);
  if (o & RVCOLF_OPT_PARTVALUE0) SetPartValue(0, init->partValue0, false);
  if (o & RVCOLF_OPT_PARTVALUE11) SetPartValue(11, init->partValue11, false);
  if (o & RVCOLF_OPT_BACKGROUNDSTRETCH) SetBackgroundStretch(init->innerBorders, init->bitmapRect);
  // Replaces the complete drawing options, so when both bits are set this record wins over the
  // stretch settings made just before.
  if ((o & RVCOLF_OPT_DRAWINGOPTIONS) && init->drawingOptions) SetDrawingOptions(*init->drawingOptions);
  if (o & RVCOLF_OPT_CAPTIONRECT) SetCaptionRect(init->captionRect);
  if ((o & RVCOLF_OPT_FONT) && init->font) SetFont(*init->font, init->textColor);
  if (o & RVCOLF_OPT_CAPTIONHEIGHT) SetCaptionHeight(init->captionHeight);
  if (o & RVCOLF_OPT_RENDERERVALUE) SetRendererValue(init->rendererValue);
  if (o & RVCOLF_OPT_MARGINS) SetMargins(init->margins);
  if (o & RVCOLF_OPT_CAPTIONTEXT) {
    // The record's text may fill its array without a closing zero, so a copy is terminated by
    // hand; the last character is given up for that.
    char caption[sizeof init->caption];
    std::memcpy(caption, init->caption, sizeof caption);
    caption[sizeof caption - 1] = '\0';
    Text.Set(CString(caption));
  }
  if (o & RVCOLF_OPT_FRAMECOLOR) SetFrameColor(init->frameColor);
  // Comes last, as Paint draws nothing until GetInitialized is true.
  Initialize();
  return true;
}

void CRV_ColorFrame::Setup(int id, unsigned int flags, CRV_DIB* dib, const RECT* rect) {
  SetControlId(static_cast<unsigned int>(id));
  SetOptions(flags);
  CreateRenderer(flags);
  // A picture is used only with the extended design and a rectangle that isn't empty.
  if ((flags & RVCOLF_FLG_EXTENDEDDESIGN) && dib && rect && !::IsRectEmpty(rect))
    m_renderer->SetDibFromSource(0, dib, rect, this);
}

void CRV_ColorFrame::CreateRenderer(unsigned int flags) {
  // The old renderer is unregistered and freed first, so a second Setup doesn't leave two
  // listeners behind.
  ReleaseRenderer();
  if (flags & RVCOLF_FLG_EXTENDEDDESIGN)
    m_renderer = std::make_unique<CRV_ColorFrameExtended>();
  else
    m_renderer = std::make_unique<CRV_ColorFrameGUIBase>();
  CRV_ControlBase::RegisterListener(static_cast<CRVPropertyChangedListener*>(m_renderer.get()), 0);
  // The simple frame starts with a border one pixel wide on each side; a later SetMargins replaces
  // it.
  if (flags & RVCOLF_FLG_SIMPLE) m_renderer->SetFrameMargins(CRVRect<int>{1, 1, 1, 1});
}

void CRV_ColorFrame::ReleaseRenderer() {
  if (!m_renderer) return;
  // The listener list was given a raw pointer, so it must be removed before reset frees the
  // object.
  CRV_ControlBase::UnregisterListener(static_cast<CRVPropertyChangedListener*>(m_renderer.get()));
  m_renderer.reset();
}

void CRV_ColorFrame::Initialize() {
  CRV_SimpleControl::Initialize();
  m_rc.SetSize(GetSize());
}

// ---- renderer settings ------------------------------------------------------------------------

void CRV_ColorFrame::SetPartValue(int index, COLORREF value, bool redraw) {
  if (!m_renderer || index < 0 || index >= CRV_ColorFrameGUIBase::kColours) return;
  m_renderer->SetColor(index, RGBAColor<short>::FromColorRef(value));
  if (redraw) Repaint(true);
}

void CRV_ColorFrame::SetBackgroundStretch(const RECT& innerBorders, const RECT& rect) {
  if (!m_renderer) return;
  // Starts from the current options, so fields not set below keep their values.
  SmartPointer<tagsRVGUIGenericOptions> current = m_renderer->GetGenericOptions();
  tagsRVGUIGenericOptions options = current ? *current : tagsRVGUIGenericOptions{};
  options.borders = innerBorders;
  // Only the size of the rectangle counts: (10, 20, 110, 60) becomes (0, 0, 100, 40).
  options.source = RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top};
  options.ROP = static_cast<LONG>(SRCCOPY);
  options.left = options.top = options.right = options.bottom = RVDIB_IMG_STRETCH;
  options.center = RVDIB_IMG_STRETCH;
  SetDrawingOptions(options);
}

void CRV_ColorFrame::SetDrawingOptions(const tagsRVGUIGenericOptions& options) {
  // The renderer gets its own heap copy, so the caller's record needn't outlive the call.
  if (m_renderer)
    m_renderer->SetGenericOptions(SmartPointer<tagsRVGUIGenericOptions>::Owning(new tagsRVGUIGenericOptions(options)));
}

RECT CRV_ColorFrame::SetMargins(const RECT& margins) {
  // Returns the margins as read back from the renderer, or zeros when there is none.
  if (!m_renderer) return RECT{0, 0, 0, 0};
  m_renderer->SetFrameMargins(FromRect(margins));
  return ToRect(m_renderer->GetFrameMargins());
}

RECT CRV_ColorFrame::SetCaptionRect(const RECT& rect) {
  // The caption rectangle is kept as the renderer's text margins.
  if (!m_renderer) return RECT{0, 0, 0, 0};
  m_renderer->SetTextMargins(FromRect(rect));
  return ToRect(m_renderer->GetTextMargins());
}

void CRV_ColorFrame::SetFont(const LOGFONTA& font, COLORREF textColor) {
  if (!m_renderer) return;
  m_renderer->SetFont(SmartPointer<LOGFONTA>::Owning(new LOGFONTA(font)));
  // A colour of -1 means "leave the text colour as it is".
  if (textColor != static_cast<COLORREF>(-1)) m_renderer->SetTextColor(RGBAColor<short>::FromColorRef(textColor));
}

void CRV_ColorFrame::SetCaptionHeight(int height) {
  if (m_renderer) m_renderer->SetCaptionHeight(height);
}

int CRV_ColorFrame::SetRendererValue(int value) {
  // The value is the text format. The previous one is returned, so a caller can restore it; 0 also
  // comes back when there is no renderer.
  if (!m_renderer) return 0;
  const int previous = static_cast<int>(m_renderer->GetTextFormat());
  m_renderer->SetTextFormat(static_cast<unsigned int>(value));
  return previous;
}

void CRV_ColorFrame::SetFrameColor(COLORREF colour) {
  if (m_renderer) m_renderer->SetColor(CRV_ColorFrameGUIBase::COLOR_FRAME, RGBAColor<short>::FromColorRef(colour));
}

void CRV_ColorFrame::AddExclusion(CWnd* window, const RECT& rect, const RECT& offsets) {
  // The window pointer is stored, not owned, and is read at each paint, so it must stay valid
  // while the entry exists. If a window is given, its position at that moment is used instead of
  // the rectangle.
  m_exclusions.push_back(Exclusion{window, rect, offsets});
}

// ---- what the renderers read ----------------------------------------------------------------

std::string CRV_ColorFrame::GetCaptionText() const {
  if (!GetSafeHwnd()) return std::string();
  CString text;
  GetWindowText(text);
  return text.GetString();
}

unsigned long CRV_ColorFrame::GetWindowStyle() const { return GetSafeHwnd() ? GetStyle() : 0; }

unsigned long CRV_ColorFrame::GetExtendedWindowStyle() const { return GetSafeHwnd() ? GetExStyle() : 0; }

// ---- window -------------------------------------------------------------------------------------

void CRV_ColorFrame::Repaint(bool erase) {
  if (GetSafeHwnd()) InvalidateRect(nullptr, erase ? TRUE : FALSE);
}

void CRV_ColorFrame::ClipExclusions(CDC* dc) {
  // Starts from the full area and subtracts one rectangle per entry, so the order of the entries
  // doesn't affect the result. The clip selection copies the region, which is why it can be
  // deleted at the end.
  const CRVSize<int> size = GetSize();
  HRGN keep = ::CreateRectRgn(0, 0, size.cx, size.cy);
  for (auto entry = m_exclusions.rbegin(); entry != m_exclusions.rend(); ++entry) {
    RECT r = entry->rect;
    if (entry->window) {
      const HWND other = entry->window->GetSafeHwnd();
      // A hidden window takes nothing away, so the frame is painted where it would be.
      if (!other || !::IsWindowVisible(other)) continue;
      RECT outer;
      ::GetWindowRect(other, &outer);
      r = outer;
      HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
      // A window region is relative to its own window, so its bounding box is moved to screen
      // coordinates. Only the box is cut out, not the exact shape.
      if (::GetWindowRgn(other, shape) != ERROR) {
        ::GetRgnBox(shape, &r);
        ::OffsetRect(&r, outer.left, outer.top);
      }
      ::DeleteObject(shape);
      ScreenToClient(&r);
    }
    // The offsets are added to the edges, so negative left and top values widen the gap: (50, 10,
    // 90, 30) with (-2, -2, 2, 2) becomes (48, 8, 92, 32).
    r.left += entry->offsets.left;
    r.top += entry->offsets.top;
    r.right += entry->offsets.right;
    r.bottom += entry->offsets.bottom;
    HRGN cut = ::CreateRectRgn(r.left, r.top, r.right, r.bottom);
    ::CombineRgn(keep, keep, cut, RGN_DIFF);
    ::DeleteObject(cut);
  }
  ::ExtSelectClipRgn(dc->GetSafeHdc(), keep, RGN_AND);
  ::DeleteObject(keep);
}

void CRV_ColorFrame::Paint(CDC* dc) {
  if (!m_renderer) return;
  const CRVSize<int> size = GetSize();
  if (GetOptions() & RVCOLF_FLG_EXCLUDESIBLINGS) ExcludeOverlappingSiblings(dc, this);
  if (!m_exclusions.empty()) ClipExclusions(dc);
  if (!(GetOptions() & RVCOLF_FLG_SOLID)) {
    // Only the border band is painted; the controls inside stay untouched.
    const CRVRect<int> m = m_renderer->GetFrameMargins();
    // In a 200 by 100 frame with margins 8, 20, 8, 8 the area from (8, 20) to (192, 92) is cut
    // out. Margins of zero would cut out everything, so then the whole frame is painted.
    if (!AllZero(m)) ::ExcludeClipRect(dc->GetSafeHdc(), m.left, m.top, size.cx - m.right, size.cy - m.bottom);
  }
  if (!GetInitialized()) return;
  // The full picture is built off screen and shown in one copy, which avoids flicker; the clip set
  // above still limits what reaches the window.
  m_rc.BeginDraw(dc);
  if (GetState() & 0x1u)
    m_renderer->DrawNormal(&m_rc, this);
  else
    m_renderer->DrawDisabled(&m_rc, this);
  m_rc.EndDraw();
  RECT rect{0, 0, size.cx, size.cy};
  m_rc.Blit(dc, &rect, 0);
}

LRESULT CRV_ColorFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      Paint(&dc);
      return 0;
    }
    case WM_SETTEXT: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      // The base call has stored the new text by now, and UpdateWindow paints it at once instead
      // of waiting for the message queue.
      Repaint(true);
      UpdateWindow();
      return result;
    }
    case WM_LBUTTONDOWN: {
      // The cast keeps y signed. A click above the caption height is reported to listeners, and
      // the message still goes on to the base class.
      const int y = static_cast<short>(HIWORD(lParam));
      if ((GetOptions() & RVCOLF_FLG_CAPTIONCLICK) && m_renderer && y < m_renderer->GetCaptionHeight())
        FireCaptionClicked(CRV_Sender(this, GetControlId()));
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    }
    case WM_SIZE: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      if (m_renderer) {
        // The surface takes its new size before the renderer is told to rebuild for it.
        m_rc.SetSize(GetSize());
        m_renderer->Invalidate(this);
      }
      Repaint(true);
      return result;
    }
    case WM_NCCALCSIZE: {
      // The frame has no non-client area: the proposed rectangle stays.
      RECT* proposed = reinterpret_cast<RECT*>(lParam);
      // The base call may shrink the rectangle in place, so a copy is taken first and written
      // back. The cast works for both forms of the message, as NCCALCSIZE_PARAMS also begins with
      // the proposed rectangle.
      const RECT kept = proposed ? *proposed : RECT{0, 0, 0, 0};
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      if (proposed) *proposed = kept;
      return result;
    }
    default:
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
  }
}
