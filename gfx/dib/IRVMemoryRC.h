#pragma once
// A memory render context: a control or dialog painted off-screen, then
// copied or alpha-blended onto its target. Pictures drawn into it tell it
// whether what they draw carries per-pixel alpha.

#include "platform/base/WinTypes.h"
#include "platform/mfc/CDC.h"

// How a context is composed: mode 3 alpha-blends (premultiplied pixels,
// times the constant alpha), mode 4 draws nothing, any other mode copies.
struct tagsRVMemoryRCBlend {
  int mode = 0;
  unsigned char alpha = 255;
};

class IRVMemoryRC {
 public:
  virtual ~IRVMemoryRC() = default;
  virtual void BeginDraw(CDC* target) = 0;
  virtual void EndDraw() = 0;
  virtual bool BlitBlended(CDC* target, RECT* rect, tagsRVMemoryRCBlend* blend) = 0;
  virtual bool Blit(CDC* target, RECT* rect, int mode) = 0;
  // The device context to paint into; null while there is none.
  virtual CDC* GetDrawDC() = 0;
  virtual bool IsBuffered() = 0;
  virtual void SetMaskEnabled(bool on) = 0;
  virtual bool IsMaskEnabled() = 0;

  // The drawing DC's handle, made on first use; null without one.
  HDC GetMemoryDC() {
    CDC* dc = GetDrawDC();
    return dc ? dc->GetSafeHdc() : nullptr;
  }
  // Content with per-pixel alpha keeps a visibility mask; plain content not.
  void SetHasAlpha(bool premultiplied) { SetMaskEnabled(premultiplied); }
};
