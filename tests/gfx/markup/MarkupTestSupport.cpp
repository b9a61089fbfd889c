/*
 * Provides the markup tests with an off-screen white bitmap, a render target that owns one, a spy
 * that logs text calls before forwarding them, and helpers that measure text or print a
 * container's children. Everything measures through real GDI, so sizes depend on the fonts
 * installed.
 */
#include "tests/gfx/markup/MarkupTestSupport.h"

#include "gfx/markup/GDIRenderTarget.h"
#include "gfx/markup/HyperLink.h"
#include "gfx/markup/IGraphicalEntity.h"
#include "gfx/markup/SpecialCharacter.h"

namespace markup_test {

namespace {

// A render target over its own memory device context with a 32-bit canvas.
class CanvasTarget : public GDIRenderTarget {
 public:
  // The base is built first and takes the device context from the raw pointer; m_canvas then
  // becomes the owner, so the context lasts as long as the target does.
  explicit CanvasTarget(Canvas* canvas) : GDIRenderTarget(canvas->dc()), m_canvas(canvas) {}

 private:
  std::unique_ptr<Canvas> m_canvas;
};

}  // namespace

Canvas::Canvas(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, with row 0 at the top.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  m_dc = CreateCompatibleDC(nullptr);
  // The bitmap selected before is kept, because the destructor has to put it back.
  m_previous = SelectObject(m_dc, m_bitmap);
  const RECT all{0, 0, width, height};
  SetBkColor(m_dc, RGB(255, 255, 255));
  // With ETO_OPAQUE and no text this just fills the rectangle with the background colour, which
  // therefore has to be set first.
  ExtTextOut(m_dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
}

Canvas::~Canvas() {
  // The order matters: a bitmap cannot be deleted while it is selected into a device context.
  SelectObject(m_dc, m_previous);
  DeleteDC(m_dc);
  DeleteObject(m_bitmap);
}

std::shared_ptr<IRenderTarget> MakeTarget() { return std::make_shared<CanvasTarget>(new Canvas(400, 200)); }

void RecordingTarget::FillRectangle(int left, int top, int right, int bottom, const BYTE color[3]) {
  m_inner->FillRectangle(left, top, right, bottom, color);
}

SIZE RecordingTarget::DrawString(SIZE& size, const std::string& text, const FontFormat& format, const RECT& rect,
                                 int& descent, unsigned flags) {
  // Measuring and drawing calls are both logged, and the list is never cleared here, so counts add
  // up over the spy's life.
  calls.push_back(Call{text, format, rect, flags});
  return m_inner->DrawString(size, text, format, rect, descent, flags);
}

void RecordingTarget::Reserved(std::shared_ptr<void> object, int a, int b) { m_inner->Reserved(object, a, b); }

SIZE Extent(IRenderTarget& target, const std::string& text, const FontFormat& format, int* descent) {
  SIZE size{0, 0};
  int d = 0;
  // DrawString needs an int for the descent, so a local takes it and is passed on only if the
  // caller asked.
  target.DrawString(size, text, format, RECT{0, 0, 0, 0}, d, IRenderTarget::kMeasure);
  if (descent) *descent = d;
  return size;
}

std::string Units(IGraphicalEntity& container) {
  std::string out;
  for (int i = 0; i < container.GetChildCount(); ++i) {
    std::shared_ptr<IGraphicalEntity> child = container.GetChild(i);
    if (!out.empty()) out += ' ';
    // The derived types are tried before SimpleString, since links and special characters are
    // SimpleStrings too and would otherwise print as words. A word "a", a space and a line break
    // give 'a' _ |.
    if (auto* link = dynamic_cast<HyperLink*>(child.get())) {
      out += "<" + link->GetNavigateURL() + "|" + link->GetText() + ">";
    } else if (auto* special = dynamic_cast<SpecialCharacter*>(child.get())) {
      out += special->IsLineBreak() ? "|" : "_";
    } else if (auto* word = dynamic_cast<SimpleString*>(child.get())) {
      out += "'" + word->GetText() + "'";
    } else {
      out += "?";
    }
  }
  return out;
}

}  // namespace markup_test
