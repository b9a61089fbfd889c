#pragma once
// The base of the built-in audio visualisers: each draws the frame's audio
// analysis into a 24-bit bottom-up frame. The host sets the options word
// and the text (a picture path for some) from the visual setup first.

#include <cstdint>

#include "effects/colour/FrameRows.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CVidEffPalette;
class CVidParam;

class CVisRenderer {
 public:
  virtual ~CVisRenderer() = default;
  virtual void Render(BYTE* bits, int byteCount, int width, int height, int reserved, CVidParam* analysis) = 0;
  // Shows the renderer's option dialog; false when it has none.
  virtual bool EditOptions(uint32_t* options);

  void SetOptions(uint32_t options) { m_options = options; }
  void SetText(const CString& text) { m_text = text; }
  uint32_t GetOptions() const { return m_options; }

  // A 4-connected line from (x, y) by (dx, dy), each pixel coloured from
  // the palette, walking span / (|dx| + |dy|) entries per step from
  // `colour`. Pixels outside the frame are skipped.
  static void DrawGradientLine(BYTE* bits, int width, int height, int x, int y, int dx, int dy,
                               const CVidEffPalette& palette, int colour, int span);
  static void PutPixel(BYTE* bits, int width, int height, int x, int y, BYTE blue, BYTE green, BYTE red);
  static long Stride(int width) { return static_cast<long>(FrameStride(width)); }

 protected:
  uint32_t m_options = 0;
  CString m_text;
  bool m_ownPalettes = false;
};
