/*
 * Gives a control an off-screen 32-bit bitmap to draw in. BeginDraw notes the target, GetDrawDC
 * creates the bitmap when first needed, EndDraw takes it out of the memory DC and may build the
 * hit mask, and Blit copies the result to a window. In direct mode GetDrawDC hands out the target
 * itself and blitting does nothing. The bitmap is selected only while drawing or blitting, and
 * State::previous records whether it is.
 */
#include "skin/render/CRVControlRC.h"

#include "platform/base/DibTypes.h"
#include "platform/mfc/CBitmap.h"
#include "platform/user/User.h"

struct CRVControlRC::State {
  SmartPointer<CDC> memoryDC;
  // Not owned; set by BeginDraw and cleared by EndDraw.
  CDC* target = nullptr;
  SmartPointer<CBitmap> bitmap;
  HGDIOBJ previous = nullptr;  // selected before the DIB section; null while it is not selected
  unsigned long mode = 0;
  int width = 0;
  int height = 0;
  unsigned int flags = 0;
  SmartPointer<CVisibilityMask> mask;

  ~State() {
    // The old object goes back first, since GDI does not delete a bitmap that is still selected
    // into a DC.
    if (memoryDC && previous) ::SelectObject(memoryDC->GetSafeHdc(), previous);
    mask.Release();
    bitmap.Release();
    memoryDC.Release();
  }
};

namespace {
// Set while the section fits the current size; SetSize clears it to have a new one made.
constexpr unsigned int kHaveSection = 0x1;
}  // namespace

CRVControlRC::CRVControlRC()
    : Mode(&m_owner, &CRVControlRC::GetMode, &CRVControlRC::SetMode),
      Size(&m_owner, &CRVControlRC::GetSize, &CRVControlRC::SetSize),
      VisibilityMask(&m_owner, &CRVControlRC::GetVisibilityMask, &CRVControlRC::SetVisibilityMask),
      m_state(SmartPointer<State>::Owning(new State)) {
  // The properties were given the address of m_owner, not its value, so it can be filled in here.
  m_owner = this;
}

CRVControlRC::~CRVControlRC() = default;

// Does nothing when already selected: a second SelectObject would return our own bitmap and the
// original object would be lost.
void CRVControlRC::SelectBitmap() {
  State& s = *m_state;
  if (s.memoryDC && s.bitmap && s.bitmap->GetSafeHandle() && !s.previous)
    s.previous = ::SelectObject(s.memoryDC->GetSafeHdc(), s.bitmap->GetSafeHandle());
}

void CRVControlRC::DeselectBitmap() {
  State& s = *m_state;
  if (s.memoryDC && s.previous) {
    ::SelectObject(s.memoryDC->GetSafeHdc(), s.previous);
    s.previous = nullptr;
  }
}

void CRVControlRC::BeginDraw(CDC* target) {
  if (!m_state) return;
  m_state->target = target;
  SelectBitmap();
}

void CRVControlRC::EndDraw() {
  if (!m_state) return;
  // Comes before UpdateMask, so the mask is built from a bitmap that is no longer selected.
  DeselectBitmap();
  m_state->target = nullptr;
  if (IsMaskEnabled()) UpdateMask();
}

void CRVControlRC::UpdateMask() {
  State& s = *m_state;
  if (!s.mask) s.mask = SmartPointer<CVisibilityMask>::Owning(new CVisibilityMask);
  // A mask that already has content is kept, including one set from outside; SetSize calls Clear
  // on it when the size changes.
  if (s.mask->GetStride() != 0 && s.mask->GetRows() != 0) return;
  s.mask->BuildFromAlpha(s.bitmap ? static_cast<HBITMAP>(s.bitmap->GetSafeHandle()) : nullptr);
}

// Every early return leaves kHaveSection unset or as it was, so after a failure the next GetDrawDC
// tries again.
void CRVControlRC::CreateBitmap() {
  State& s = *m_state;
  if ((s.flags & kHaveSection) || s.width == 0 || s.height == 0) return;
  HDC screen = nullptr;
  HDC reference = s.target ? s.target->GetSafeHdc() : nullptr;
  // The screen DC is borrowed only when the target offers none, and must be released on each path
  // from here on.
  if (!reference) reference = screen = ::GetDC(nullptr);
  if (!s.memoryDC) {
    auto* dc = new CDC;
    if (!dc->CreateCompatibleDC(s.target)) {
      delete dc;
      if (screen) ::ReleaseDC(nullptr, screen);
      return;
    }
    s.memoryDC = SmartPointer<CDC>::Owning(dc);
  }
  if (!s.bitmap) s.bitmap = SmartPointer<CBitmap>::Owning(new CBitmap);
  // The previous section has to leave the memory DC before DeleteObject can free it.
  DeselectBitmap();
  s.bitmap->DeleteObject();
  // The negative height makes the rows run from top to bottom.
  BITMAPINFO info = Dib32Info(s.width, -s.height);
  void* bits = nullptr;
  HBITMAP section = ::CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (screen) ::ReleaseDC(nullptr, screen);
  if (!section) return;
  s.bitmap->Attach(section);
  SelectBitmap();
  s.flags |= kHaveSection;
}

CDC* CRVControlRC::GetDrawDC() {
  if (!m_state) return nullptr;
  // Null outside BeginDraw and EndDraw, as there is no target then.
  if (m_state->mode & MODE_DIRECT) return m_state->target;
  CreateBitmap();
  return m_state->memoryDC.Get();
}

bool CRVControlRC::IsBuffered() { return m_state && !(m_state->mode & MODE_DIRECT); }

void CRVControlRC::SetMaskEnabled(bool on) {
  if (!m_state) return;
  if (on)
    m_state->mode |= MODE_MASK;
  else
    m_state->mode &= ~MODE_MASK;
}

bool CRVControlRC::IsMaskEnabled() { return !m_state || (m_state->mode & MODE_MASK); }

bool CRVControlRC::Blit(CDC* target, RECT* rect, int mode) {
  tagsRVMemoryRCBlend blend{mode, 255};
  return BlitBlended(target, rect, &blend);
}

bool CRVControlRC::BlitBlended(CDC* target, RECT* rect, tagsRVMemoryRCBlend* blend) {
  if (!m_state || (m_state->mode & MODE_DIRECT) || !rect || !blend) return false;
  State& s = *m_state;
  // Remembered so that a blit between BeginDraw and EndDraw leaves the bitmap selected for further
  // drawing.
  const bool wasSelected = s.previous != nullptr;
  SelectBitmap();
  bool result = false;
  if (target && target->GetSafeHdc() && s.memoryDC) {
    const int w = rect->right - rect->left;
    const int h = rect->bottom - rect->top;
    // Mode 3 blends by pixel alpha and stretches the whole bitmap to the rectangle. Mode 4 draws
    // nothing and returns false, and other modes copy unscaled from the top left corner.
    if (blend->mode == 3) {
      BLENDFUNCTION f{AC_SRC_OVER, 0, blend->alpha, AC_SRC_ALPHA};
      result = ::AlphaBlend(target->GetSafeHdc(), rect->left, rect->top, w, h, s.memoryDC->GetSafeHdc(), 0, 0, s.width,
                            s.height, f) == 1;
    } else if (blend->mode != 4) {
      result = ::BitBlt(target->GetSafeHdc(), rect->left, rect->top, w, h, s.memoryDC->GetSafeHdc(), 0, 0, SRCCOPY) == 1;
    }
  }
  if (!wasSelected) DeselectBitmap();
  return result;
}

void CRVControlRC::SetMode(unsigned long mode) {
  if (m_state) m_state->mode = mode;
}

unsigned long CRVControlRC::GetMode() const { return m_state ? m_state->mode : 0; }

void CRVControlRC::SetSize(CRVSize<int> size) {
  if (!m_state) return;
  State& s = *m_state;
  if (size.cx == s.width && size.cy == s.height) return;
  s.width = size.cx < 0 ? 0 : size.cx;
  s.height = size.cy < 0 ? 0 : size.cy;
  // The old bitmap stays until CreateBitmap replaces it, so a new size takes effect in the pixels
  // only with the next buffered GetDrawDC.
  s.flags &= ~kHaveSection;
  if (s.mask) s.mask->Clear();
}

CRVSize<int> CRVControlRC::GetSize() const {
  if (!m_state) return CRVSize<int>{};
  return CRVSize<int>{m_state->width, m_state->height};
}

SmartPointer<CVisibilityMask> CRVControlRC::GetVisibilityMask() const {
  return m_state ? m_state->mask : SmartPointer<CVisibilityMask>();
}

void CRVControlRC::SetVisibilityMask(SmartPointer<CVisibilityMask> mask) {
  if (m_state) m_state->mask = mask;
}

bool CRVControlRC::HitTest(int x, int y) const {
  // Without a mask the whole control counts as hit.
  if (!m_state || !m_state->mask) return true;
  return m_state->mask->Contains(x, y);
}

// The handle still belongs to the bitmap object and dies when CreateBitmap makes a new section, so
// callers must neither delete it nor keep it across a size change.
HBITMAP CRVControlRC::GetBitmapHandle() const {
  if (!m_state || !m_state->bitmap) return nullptr;
  return static_cast<HBITMAP>(m_state->bitmap->GetSafeHandle());
}
