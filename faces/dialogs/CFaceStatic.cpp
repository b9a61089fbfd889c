#include "faces/dialogs/CFaceStatic.h"

#include <algorithm>
#include <cstdlib>

#include "faces/binding/FacePicture.h"
#include "faces/dialogs/FaceProgress.h"
#include "files/model/CFileInfo.h"
#include "foundation/text/ProgramText.h"
#include "imaging/import/CImageImport.h"
#include "imaging/import/ImageImportTypes.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Modules.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CDC.h"
#include "platform/user/User.h"

namespace {

constexpr UINT kLoadingText = 64267;
constexpr COLORREF kYellow = RGB(255, 255, 0), kRed = RGB(255, 0, 0), kBlack = RGB(0, 0, 0),
                   kWhite = RGB(255, 255, 255), kNavy = RGB(0, 0, 128);
// The caption face when the font library's display font is missing.
constexpr const char* kCaptionFace = "Arial";

bool Equal(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

int Stride(int width) { return (width * 3 + 3) & ~3; }

void Frame(CDC* dc, RECT r, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FrameRect(dc->GetSafeHdc(), &r, brush);
  ::DeleteObject(brush);
}

std::shared_ptr<BITMAPINFOHEADER> Shared(FreedDib<BITMAPINFOHEADER> dib) {
  return std::shared_ptr<BITMAPINFOHEADER>(dib.release(), CFreeDib());
}

}  // namespace

CFaceStatic::CFaceStatic(bool clickable) : m_clickable(clickable) {}

CFaceStatic::~CFaceStatic() = default;

EGXRReturn CFaceStatic::GetData(unsigned char*& bits, int& height, int& width, int& stride) {
  if (!m_picture) return GXR_Error;
  width = m_picture->biWidth;
  height = std::abs(m_picture->biHeight);
  stride = Stride(width);
  bits = reinterpret_cast<unsigned char*>(m_picture.get()) + m_picture->biSize;
  return GXR_Ok;
}

// ---------------------------------------------------------------- picture

bool CFaceStatic::LoadPicture(CFileInfo* file) {
  m_zoomMode = false;
  m_zoom = RECT{};
  m_unedited = SIZE{};
  if (!file) return false;
  CString text;
  text.Format(ProgramText(kLoadingText, "Loading the picture \"%s\"...").GetString(), file->GetDisplayName());
  FaceProgress progress(text.GetString());
  CImageImport import;
  IMAGE_IMPORT_INFO info{};
  if (import.Open(file->GetPath()) == IMPORT_OK && import.GetImageInfo(&info, 1, nullptr) == IMPORT_OK)
    m_unedited = SIZE{info.width, std::abs(info.height)};
  if (m_unedited.cx <= 0 || m_unedited.cy <= 0) return false;
  FreedDib<BITMAPINFOHEADER> dib = LoadFacePicture(file->GetPath(), true);
  if (!dib || dib->biBitCount != 24 || dib->biWidth <= 0 || dib->biHeight == 0) return false;
  ShowPicture(Shared(std::move(dib)), m_unedited);
  return true;
}

void CFaceStatic::ShowPicture(std::shared_ptr<BITMAPINFOHEADER> dib, SIZE unedited) {
  Clear();
  m_picture = std::move(dib);
  m_unedited = unedited;
  m_edited = GetPictureSize();
  if (m_hWnd) Invalidate();
}

SIZE CFaceStatic::GetPictureSize() const {
  if (!m_picture) return SIZE{};
  return SIZE{m_picture->biWidth, std::abs(m_picture->biHeight)};
}

RECT CFaceStatic::GetPictureRect() const {
  const SIZE s = GetPictureSize();
  return RECT{0, 0, s.cx, s.cy};
}

void CFaceStatic::ShowZoom(const CFaceStatic& source, const RECT& rect) {
  Clear();
  m_picture = source.m_picture;
  m_unedited = source.m_unedited;
  m_edited = source.m_edited;
  m_zoomMode = true;
  m_zoom = rect;
  if (m_hWnd) Invalidate();
}

void CFaceStatic::Clear() {
  m_boxes.clear();
  m_markers.clear();
  m_selected = RECT{};
  m_lastHighlight = RECT{};
  m_picture.reset();
  if (m_hWnd) Invalidate();
}

void CFaceStatic::ClearContent() {
  CThumbnailStatic::ClearContent();
}

// ---------------------------------------------------------------- boxes

void CFaceStatic::AddFaceBox(const RECT& box) {
  auto at = std::find_if(m_boxes.begin(), m_boxes.end(), [&](const RECT& r) {
    return r.left > box.left || (r.left == box.left && r.top > box.top);
  });
  m_boxes.insert(at, box);
  if (Empty(m_selected)) m_selected = box;
  RedrawBoxes();
}

void CFaceStatic::SelectFirstBox() {
  if (m_boxes.empty()) return;
  m_selected = m_boxes.front();
  RedrawBoxes();
}

void CFaceStatic::SelectBox(const RECT& box) {
  if (std::none_of(m_boxes.begin(), m_boxes.end(), [&](const RECT& r) { return Equal(r, box); })) return;
  m_selected = box;
  RedrawBoxes();
}

void CFaceStatic::RemoveFaceBox(const RECT& box) {
  auto at = std::find_if(m_boxes.begin(), m_boxes.end(), [&](const RECT& r) { return Equal(r, box); });
  if (at == m_boxes.end()) return;
  const bool wasSelected = Equal(*at, m_selected);
  auto next = m_boxes.erase(at);
  if (!wasSelected) return;
  if (next != m_boxes.end())
    m_selected = *next;
  else if (!m_boxes.empty())
    m_selected = m_boxes.back();
  else
    m_selected = RECT{};
}

RECT CFaceStatic::GetNextBox() const {
  for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it)
    if (Equal(*it, m_selected)) return std::next(it) != m_boxes.end() ? *std::next(it) : RECT{};
  return RECT{};
}

RECT CFaceStatic::GetPreviousBox() const {
  for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it)
    if (Equal(*it, m_selected)) return it != m_boxes.begin() ? *std::prev(it) : RECT{};
  return RECT{};
}

bool CFaceStatic::HasNextBox() const { return !m_boxes.empty() && !Equal(m_boxes.back(), m_selected); }
bool CFaceStatic::HasPreviousBox() const { return !m_boxes.empty() && !Equal(m_boxes.front(), m_selected); }

void CFaceStatic::RedrawBoxes() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  DrawBoxes(&dc);
}

bool CFaceStatic::HitTestBox(POINT screen, RECT& box) const {
  if (!m_hWnd) return false;
  POINT p = screen;
  ::ScreenToClient(m_hWnd, &p);
  RECT r{p.x, p.y, p.x + 10, p.y + 10};
  ClientRectToPicture(r);
  if (r.left == 0 || r.top == 0) return false;
  for (const RECT& b : m_boxes)
    if (r.left >= b.left && r.left < b.right && r.top >= b.top && r.top < b.bottom) {
      box = b;
      return true;
    }
  return false;
}

bool CFaceStatic::HasNamedFace() const {
  if (!m_captions) return false;
  for (const RECT& b : m_boxes) {
    CString text;
    bool suggestion = false;
    if (m_captions->GetFaceCaption(b, text, suggestion) && !suggestion) return true;
  }
  return false;
}

// ---------------------------------------------------------------- markers

void CFaceStatic::AddOrganPoint(const TFaceOrganPoint& point) {
  m_markers.push_back(point);
  if (m_hWnd) Invalidate();
}

void CFaceStatic::RemoveOrganPoint(int pictureX, int pictureY) {
  auto at = std::find_if(m_markers.begin(), m_markers.end(),
                         [&](const TFaceOrganPoint& m) { return m.pictureX == pictureX && m.pictureY == pictureY; });
  if (at == m_markers.end()) return;
  m_markers.erase(at);
  if (m_hWnd) Invalidate();
}

// ---------------------------------------------------------------- geometry

SIZE CFaceStatic::SourceSize() const {
  if (m_zoomMode) return SIZE{m_zoom.right - m_zoom.left, m_zoom.bottom - m_zoom.top};
  return GetPictureSize();
}

RECT CFaceStatic::ShownArea() const {
  const SIZE window = ClientSize(), source = SourceSize();
  if (source.cx <= 0 || source.cy <= 0) return RECT{0, 0, window.cx, window.cy};
  return PictureRect(window.cx, window.cy, source.cx, source.cy);
}

RECT CFaceStatic::PictureRectToClient(const RECT& r) const {
  const SIZE s = GetPictureSize();
  if (s.cx <= 0 || s.cy <= 0) return r;
  const RECT a = ShownArea();
  const int w = a.right - a.left, h = a.bottom - a.top;
  return RECT{r.left * w / s.cx + a.left, r.top * h / s.cy + a.top, r.right * w / s.cx + a.left,
              r.bottom * h / s.cy + a.top};
}

POINT CFaceStatic::ZoomPictureToClient(POINT p) const {
  const SIZE s = SourceSize();
  if (s.cx <= 0 || s.cy <= 0) return p;
  const RECT a = ShownArea();
  return POINT{(p.x - m_zoom.left) * (a.right - a.left) / s.cx + a.left,
               (p.y - m_zoom.top) * (a.bottom - a.top) / s.cy + a.top};
}

void CFaceStatic::ClientRectToPicture(RECT& r) const {
  const RECT a = ShownArea();
  RECT in{std::max(r.left, a.left), std::max(r.top, a.top), std::min(r.right, a.right), std::min(r.bottom, a.bottom)};
  if (in.left > in.right || in.top > in.bottom) {
    r = RECT{};
    return;
  }
  const SIZE s = GetPictureSize();
  const int w = a.right - a.left, h = a.bottom - a.top;
  r = RECT{in.left - a.left, in.top - a.top, in.right - a.left, in.bottom - a.top};
  if (s.cx > 0 && s.cy > 0 && w > 0 && h > 0 && (w < s.cx || h < s.cy)) {
    r.left = r.left * s.cx / w;
    r.right = r.right * s.cx / w;
    r.top = r.top * s.cy / h;
    r.bottom = r.bottom * s.cy / h;
  }
}

void CFaceStatic::ClientPointToZoomPicture(POINT& p) const {
  const RECT a = ShownArea();
  if (p.x < a.left || p.x >= a.right || p.y < a.top || p.y >= a.bottom) {
    p = POINT{0, 0};
    return;
  }
  const SIZE s = SourceSize();
  const int w = a.right - a.left, h = a.bottom - a.top;
  p.x -= a.left;
  p.y -= a.top;
  if (w > 0 && h > 0 && (w < s.cx || h < s.cy)) {
    p.x = p.x * s.cx / w;
    p.y = p.y * s.cy / h;
  }
  p.x += m_zoom.left;
  p.y += m_zoom.top;
}

RECT CFaceStatic::GetLabelRect(const RECT& box, SIZE text, SIZE window) {
  RECT r{box.left + 5, box.bottom + 7, box.left + 5 + text.cx, box.bottom + 7 + text.cy};
  r.left -= 5;
  r.top -= 5;
  r.right += 5;
  r.bottom += 5;
  const int height = text.cy + 10;
  bool above = false;
  if (height >= window.cy - box.bottom - 2) {
    r.top = box.top - height - 2;
    r.bottom = box.top - 2;
    above = true;
  }
  if (above && height >= box.top + 2) {
    r.top = box.bottom - height - 2;
    r.bottom = box.bottom - 2;
  }
  if (r.right >= window.cx) {
    const int shift = r.right - (window.cx - 1);
    r.left -= shift;
    r.right -= shift;
  }
  return r;
}

// ---------------------------------------------------------------- drawing

void CFaceStatic::DrawBoxes(CDC* dc) {
  if (!m_drawingEnabled || !dc) return;
  if (!Empty(m_lastHighlight) && m_hWnd) {
    m_drawingEnabled = false;
    ::InvalidateRect(m_hWnd, &m_lastHighlight, TRUE);
    ::UpdateWindow(m_hWnd);
    m_drawingEnabled = true;
    m_lastHighlight = RECT{};
  }
  if (m_boxes.empty()) return;
  if (!m_fontCreated) {
    LOGFONT font{};
    // 8 points at the DC's resolution, rounded as MulDiv rounds.
    font.lfHeight = -((8 * dc->GetDeviceCaps(LOGPIXELSY) + 36) / 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = 0x20;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfClipPrecision = 0x12;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", kCaptionFace);
    m_fontCreated = m_captionFont.CreateFontIndirect(&font) != FALSE;
  }
  CFont* oldFont = m_fontCreated ? dc->SelectObject(&m_captionFont) : nullptr;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const SIZE window = ClientSize();

  std::list<RECT> order;
  bool hasSelected = false;
  for (const RECT& b : m_boxes) {
    if (Equal(b, m_selected) && !hasSelected)
      hasSelected = true;
    else
      order.push_back(b);
  }
  if (hasSelected) order.push_back(m_selected);
  for (const RECT& b : order) {
    const bool selected = hasSelected && &b == &order.back();
    RECT c = PictureRectToClient(b);
    const COLORREF outer = selected ? kYellow : kBlack, middle = selected ? kRed : kWhite;
    Frame(dc, c, outer);
    ::InflateRect(&c, -1, -1);
    Frame(dc, c, middle);
    ::InflateRect(&c, -1, -1);
    Frame(dc, c, outer);
    ::InflateRect(&c, 2, 2);

    CString text;
    bool suggestion = false;
    if (!m_captions || !m_captions->GetFaceCaption(b, text, suggestion)) continue;
    if (suggestion && !selected) continue;
    const CSize extent = dc->GetTextExtent(text);
    RECT label = GetLabelRect(c, SIZE{extent.cx, extent.cy}, window);
    Frame(dc, label, kWhite);
    RECT inner = label;
    ::InflateRect(&inner, -1, -1);
    Frame(dc, inner, kBlack);
    ::InflateRect(&inner, -1, -1);
    COLORREF fill = kWhite, ink = kBlack;
    if (selected) {
      ink = kYellow;
      fill = suggestion ? kNavy : kRed;
      if (suggestion) {
        m_lastHighlight = label;
        ::InflateRect(&m_lastHighlight, 2, 2);
      }
    }
    dc->FillSolidRect(&inner, fill);
    dc->SetTextColor(ink);
    dc->DrawText(text, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP);
  }
  dc->SetBkMode(oldMode);
  if (oldFont) dc->SelectObject(oldFont);
}

void CFaceStatic::DrawContent(CDC* dc) {
  if (!dc) return;
  const SIZE window = ClientSize();
  const COLORREF bg = GetBackgroundColour();
  if (!m_picture) {
    dc->FillSolidRect(0, 0, window.cx, window.cy, bg);
    return;
  }
  const RECT a = ShownArea();
  dc->FillSolidRect(0, 0, window.cx, a.top, bg);
  dc->FillSolidRect(0, a.bottom, window.cx, window.cy - a.bottom, bg);
  dc->FillSolidRect(0, a.top, a.left, a.bottom - a.top, bg);
  dc->FillSolidRect(a.right, a.top, window.cx - a.right, a.bottom - a.top, bg);
  const SIZE s = GetPictureSize();
  const RECT source = m_zoomMode ? m_zoom : RECT{0, 0, s.cx, s.cy};
  const auto* bits = reinterpret_cast<const unsigned char*>(m_picture.get()) + m_picture->biSize;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(m_picture.get());
  ::SetStretchBltMode(dc->GetSafeHdc(), HALFTONE);
  ::StretchDIBits(dc->GetSafeHdc(), a.left, a.top, a.right - a.left, a.bottom - a.top, source.left,
                  s.cy - source.bottom, source.right - source.left, source.bottom - source.top, bits, info,
                  DIB_RGB_COLORS, SRCCOPY);
  if (m_zoomMode) {
    for (const TFaceOrganPoint& m : m_markers)
      dc->Ellipse(m.clientX - 5, m.clientY - 3, m.clientX + 5, m.clientY + 3);
    return;
  }
  // The whole picture was drawn again: no old highlight is left to erase.
  m_lastHighlight = RECT{};
  DrawBoxes(dc);
}

// ---------------------------------------------------------------- rubber band

void CFaceStatic::DrawRubberBand() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  RECT r = m_band;
  // An empty band still shows where it starts.
  if (r.right == r.left) ++r.right;
  if (r.bottom == r.top) ++r.bottom;
  dc.DrawFocusRect(&r);
}

void CFaceStatic::BeginRubberBand() {
  if (m_hWnd) ::SetCapture(m_hWnd);
  m_captureMode = true;
  m_buttonDown = false;
  m_finished = false;
  m_band = RECT{};
}

void CFaceStatic::StartRubberBandAt(POINT screen) {
  BeginRubberBand();
  POINT p = screen;
  if (m_hWnd) ::ScreenToClient(m_hWnd, &p);
  OnLButtonDown(p);
}

bool CFaceStatic::StartsRubberBand(POINT start, POINT now) {
  return std::abs(now.x - start.x) > 3 && std::abs(now.y - start.y) > 3;
}

void CFaceStatic::OnLButtonDown(POINT p) {
  if (!m_captureMode || m_buttonDown) return;
  m_buttonDown = true;
  m_band = RECT{p.x, p.y, p.x, p.y};
  DrawRubberBand();
}

void CFaceStatic::OnMouseMove(UINT flags, POINT p) {
  if (!m_captureMode || !m_buttonDown) return;
  if (p.x == m_band.right && p.y == m_band.bottom) return;
  DrawRubberBand();
  if (flags & MK_SHIFT) {
    const int w = m_band.right - m_band.left, h = m_band.bottom - m_band.top;
    m_band = RECT{p.x - w, p.y - h, p.x, p.y};
  } else {
    m_band.right = p.x;
    m_band.bottom = p.y;
  }
  if (m_band.left > m_band.right) std::swap(m_band.left, m_band.right);
  if (m_band.top > m_band.bottom) std::swap(m_band.top, m_band.bottom);
  DrawRubberBand();
}

void CFaceStatic::OnLButtonUp(UINT flags, POINT p) {
  if (m_captureMode && m_buttonDown) {
    m_finished = true;
    ::ReleaseCapture();
    // Releasing the capture may not tell a window that never had it.
    if (m_captureMode) OnCaptureChanged();
    return;
  }
  if (!m_clickable || (flags & (MK_CONTROL | MK_SHIFT | MK_MBUTTON | MK_RBUTTON)) != 0) return;
  POINT picture = p;
  ClientPointToZoomPicture(picture);
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  if (parent)
    ::SendMessage(parent, kZoomClickMessage, static_cast<WPARAM>((p.x & 0xFFFF) | ((p.y & 0xFFFF) << 16)),
                  static_cast<LPARAM>((picture.x & 0xFFFF) | ((picture.y & 0xFFFF) << 16)));
}

void CFaceStatic::OnCaptureChanged() {
  if (!m_captureMode) return;
  if (m_buttonDown) DrawRubberBand();
  m_captureMode = false;
  m_buttonDown = false;
  WPARAM topLeft = 0;
  LPARAM bottomRight = 0;
  if (m_finished && m_picture) {
    RECT r = m_band;
    ClientRectToPicture(r);
    topLeft = static_cast<WPARAM>((r.left & 0xFFFF) | ((r.top & 0xFFFF) << 16));
    bottomRight = static_cast<LPARAM>((r.right & 0xFFFF) | ((r.bottom & 0xFFFF) << 16));
  }
  m_finished = false;
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  if (parent) ::PostMessage(parent, kRectDrawnMessage, topLeft, bottomRight);
}

bool CFaceStatic::OnSetCursor() {
  POINT screen{};
  ::GetCursorPos(&screen);
  LPCSTR standard = IDC_CROSS;
  if (!m_zoomMode) {
    RECT box{};
    if (HitTestBox(screen, box)) standard = IDC_ARROW;
  } else if (m_picture) {
    if (m_markers.size() < 3) {
      // The eyes come first, then the mouth; without the program's marker
      // cursors the cross stands in.
      const WORD marker = m_markers.size() < 2 ? kEyeCursor : kMouthCursor;
      if (HCURSOR cursor = ::LoadCursor(::GetModuleHandle(nullptr), MAKEINTRESOURCE(marker))) {
        ::SetCursor(cursor);
        return true;
      }
    } else {
      standard = IDC_ARROW;
    }
  }
  ::SetCursor(::LoadCursor(nullptr, standard));
  return true;
}

LRESULT CFaceStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_LBUTTONDOWN:
      if (m_captureMode) {
        OnLButtonDown(p);
        return 0;
      }
      if (!m_zoomMode && m_picture) {
        m_dragArmed = true;
        m_dragStart = p;
        ::SetCapture(m_hWnd);
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
      if (m_dragArmed && StartsRubberBand(m_dragStart, p)) {
        m_dragArmed = false;
        BeginRubberBand();
        OnLButtonDown(m_dragStart);
      }
      if (m_captureMode) {
        OnMouseMove(static_cast<UINT>(wParam), p);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (m_dragArmed) {
        m_dragArmed = false;
        ::ReleaseCapture();
        POINT screen = p;
        ::ClientToScreen(m_hWnd, &screen);
        RECT box{};
        if (m_captions && HitTestBox(screen, box)) m_captions->OnFaceBoxClicked(box);
        return 0;
      }
      OnLButtonUp(static_cast<UINT>(wParam), p);
      return 0;
    case WM_CAPTURECHANGED:
      OnCaptureChanged();
      break;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && OnSetCursor()) return TRUE;
      break;
    case WM_NCHITTEST:
      // A static is transparent to the mouse unless it says otherwise.
      return HTCLIENT;
    default:
      break;
  }
  return CThumbnailStatic::WindowProc(message, wParam, lParam);
}
