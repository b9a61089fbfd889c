/*
 * Builds and reads back the pictures that the drawing tests compare. A context needs its size and
 * a GetDrawDC call before FillContext or Pixels, as both work directly on its bitmap handle and
 * take their byte counts from its size. ProbePixel stands apart, reading a picture file through
 * ImageMagick.
 */
#include "tests/skin/render/DrawingTestSupport.h"

#include "tests/gfx/imagefile/ImageMagickTool.h"

namespace skin_render_test {

TestDrawer::TestDrawer(int x, int y, int w, int h, uint32_t argb, bool masked) {
  SetPosition(CRVPoint<int>{x, y});
  SetSize(CRVSize<int>{w, h});
  rc.SetSize(CRVSize<int>{w, h});
  rc.SetMaskEnabled(masked);
  rc.GetDrawDC();
  FillContext(rc, argb);
  rc.EndDraw();
}

bool TestDrawer::ContainsPoint(POINT point) {
  const CRVPoint<int> at = GetPosition();
  const CRVSize<int> size = GetSize();
  // Right and bottom edges lie outside: at x 10 with width 5, columns 10 to 14 pass.
  if (point.x < at.x || point.y < at.y || point.x >= at.x + size.cx || point.y >= at.y + size.cy) return false;
  return rc.HitTest(point.x - at.x, point.y - at.y);
}

SmartPointer<LOGFONTA> TestFont(int height, int weight) {
  auto font = SmartPointer<LOGFONTA>::Owning(new LOGFONTA{});
  // The zeroed structure supplies the terminator when the name fills the copy.
  std::strncpy(font->lfFaceName, "Liberation Sans", LF_FACESIZE - 1);
  font->lfHeight = height;
  font->lfWeight = weight;
  return font;
}

void SizeContext(CRVControlRC& rc, const CRV_ControlBase& control) {
  rc.SetSize(control.GetSize());
  rc.GetDrawDC();
  rc.EndDraw();
}

std::vector<uint32_t> Pixels(CRVControlRC& rc) {
  // Four bytes per pixel without row padding, so (x, y) is at y * width + x.
  std::vector<uint32_t> bits(static_cast<size_t>(rc.GetSize().cx) * rc.GetSize().cy);
  ::GetBitmapBits(rc.GetBitmapHandle(), static_cast<LONG>(bits.size() * 4), bits.data());
  return bits;
}

void FillContext(CRVControlRC& rc, uint32_t argb) {
  std::vector<uint32_t> pixels(static_cast<size_t>(rc.GetSize().cx) * rc.GetSize().cy, argb);
  ::SetBitmapBits(rc.GetBitmapHandle(), static_cast<DWORD>(pixels.size() * 4), pixels.data());
}

std::string ProbePixel(const std::string& path, int x, int y) {
  const std::string at = "p{" + std::to_string(x) + "," + std::to_string(y) + "}";
  // Channels run from 0 to 1; adding 0.5 before int rounds, so 0.5 gives 128.
  std::string out = gfx_test::Output({"/usr/bin/convert", path, "-format",
                                      "%[fx:int(255*" + at + ".r+0.5)],%[fx:int(255*" + at + ".g+0.5)],%[fx:int(255*" +
                                          at + ".b+0.5)]",
                                      "info:"});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace skin_render_test
