#pragma once
// The render target over a device context, which it does not own: the
// context must stay valid while the target is used. DrawString leaves the
// context's background mode transparent and its text colour set.

#include "gfx/markup/IRenderTarget.h"

class GDIRenderTarget : public IRenderTarget {
 public:
  explicit GDIRenderTarget(HDC hdc) : m_hdc(hdc) {}

  // Fills with the solid colour and leaves the background colour set to it.
  // Does nothing without a device context.
  void FillRectangle(int left, int top, int right, int bottom, const BYTE color[3]) override;
  // Creates the format's font for the call; an ampersand is drawn as itself.
  // Without a device context nothing is drawn and the size is 0 by 0.
  SIZE DrawString(SIZE& size, const std::string& text, const FontFormat& format, const RECT& rect, int& descent,
                  unsigned flags) override;
  void Reserved(std::shared_ptr<void> object, int, int) override;

 private:
  HDC m_hdc;
};
