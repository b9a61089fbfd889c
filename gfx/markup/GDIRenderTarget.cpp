/*
 * Draws through GDI text calls on the given context. A rectangle is the opaque background of a
 * text without characters, which needs no brush. A string gets a font that is made, selected and
 * deleted within the call.
 */
#include "gfx/markup/GDIRenderTarget.h"

#include <algorithm>
#include <climits>

#include "gfx/markup/FontFormat.h"
#include "platform/gdi/Gdi.h"

namespace {

LOGFONT LogFontOf(const FontFormat& format) {
  LOGFONT font{};
  font.lfHeight = format.height;
  font.lfWidth = format.width;
  font.lfEscapement = format.escapement;
  font.lfOrientation = format.orientation;
  font.lfWeight = format.weight;
  font.lfItalic = format.italic;
  font.lfUnderline = format.underline;
  font.lfStrikeOut = format.strikeOut;
  font.lfCharSet = format.charSet;
  font.lfOutPrecision = format.outPrecision;
  font.lfClipPrecision = format.clipPrecision;
  font.lfQuality = format.quality;
  font.lfPitchAndFamily = format.pitchAndFamily;
  // Cut to leave room for the terminator, which the zeroed structure supplies.
  const size_t length = std::min(format.faceName.size(), static_cast<size_t>(LF_FACESIZE - 1));
  std::copy_n(format.faceName.data(), length, font.lfFaceName);
  return font;
}

}  // namespace

void GDIRenderTarget::FillRectangle(int left, int top, int right, int bottom, const BYTE color[3]) {
  if (!m_hdc || !color) return;
  SetBkColor(m_hdc, RGB(color[0], color[1], color[2]));
  const RECT rect{left, top, right, bottom};
  ExtTextOut(m_hdc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

SIZE GDIRenderTarget::DrawString(SIZE& size, const std::string& text, const FontFormat& format, const RECT& rect,
                                 int& descent, unsigned flags) {
  size = SIZE{0, 0};
  if (!m_hdc) return size;
  const LOGFONT logFont = LogFontOf(format);
  HFONT font = CreateFontIndirect(&logFont);
  // If no font could be made, the text is drawn and measured with the one already selected.
  HGDIOBJ previous = font ? SelectObject(m_hdc, font) : nullptr;
  TEXTMETRIC metrics{};
  // Read after the font is selected, so the descent belongs to it; on failure the caller's value
  // stays.
  if (GetTextMetrics(m_hdc, &metrics)) descent = metrics.tmDescent;
  SetBkMode(m_hdc, TRANSPARENT);
  SetTextColor(m_hdc, RGB(format.color[0], format.color[1], format.color[2]));
  RECT area = rect;
  const int length = static_cast<int>(std::min(text.size(), static_cast<size_t>(INT_MAX)));
  DrawText(m_hdc, text.data(), length, &area, flags | DT_NOPREFIX);
  // A font must not be deleted while it is selected, so the previous one goes back first.
  if (previous) SelectObject(m_hdc, previous);
  if (font) DeleteObject(font);
  // With DT_CALCRECT in the flags DrawText only measures and adjusts the area to the text; without
  // it the size is that of the given rectangle.
  size = SIZE{area.right - area.left, area.bottom - area.top};
  return size;
}

void GDIRenderTarget::Reserved(std::shared_ptr<void>, int, int) {}
