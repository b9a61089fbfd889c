// The zoomed section of a picture: placed around the centre, kept inside
// the zoomed picture, and refused when it would be too large.
#include <gtest/gtest.h>

#include "imaging/bitmap/CBitmapZoomHandler.h"
#include "imaging/bitmap/CZTBitmapAllocFunc.h"
#include "imaging/bitmap/CZTBitmapAllocator.h"
#include "imaging/record/CBitmapInfo.h"
#include "thumbs/thumbnail/IPackedBitmapAbstraction.h"

namespace {

// A 400 × 300 picture from the working image's allocator.
IPackedBitmapAbstraction* Picture() {
  // Each holder counts its own reference: the allocator keeps the memory function after this one
  // is released, and the picture outlives the allocator. The caller owns the returned picture and
  // must release it. A failed allocation leaves null, which the cast passes on for the test to
  // catch.
  auto* func = new CZTBitmapAllocFunc;
  func->AddRef();
  auto* allocator = new CZTBitmapAllocator(func);
  allocator->AddRef();
  func->Release();
  IBitmapAbstraction* made = nullptr;
  const SIZE size{400, 300};
  allocator->Allocate(&made, &size);
  allocator->Release();
  return dynamic_cast<IPackedBitmapAbstraction*>(made);
}

TEST(CBitmapZoomHandlerTest, TheSectionStaysInsideTheZoomedPicture) {
  // At zoom 2 the picture measures 800 × 600 and the section 200 × 160. Around (400, 300) it spans
  // 300 to 500 and 220 to 380. Around (790, 590) it would pass the far edges, so it is shifted
  // back whole to end at 800 and 600 and keeps its size.
  struct Case {
    const char* what;
    double zoom;
    POINT centre;
    int viewWidth, viewHeight;
    RECT expected;
  } cases[] = {
      {"around the centre", 2, {400, 300}, 100, 80, {300, 220, 500, 380}},
      {"at the top left", 2, {0, 0}, 100, 80, {0, 0, 200, 160}},
      {"at the bottom right", 2, {790, 590}, 100, 80, {600, 440, 800, 600}},
      {"picture smaller than the view", 0.1, {20, 15}, 100, 80, {0, 0, 40, 30}},
  };
  IPackedBitmapAbstraction* image = Picture();
  ASSERT_NE(image, nullptr);
  for (const Case& c : cases) {
    CBitmapInfo record;
    record.view.zoomActive = 1;
    record.view.zoomFactor = c.zoom;
    record.view.zoomCentre = c.centre;
    record.view.targetWidth = c.viewWidth;
    record.view.targetHeight = c.viewHeight;
    CBitmapZoomHandler zoom;
    ASSERT_EQ(zoom.Prepare(image, record), 1) << c.what;
    const RECT& r = zoom.GetLastRect();
    EXPECT_EQ(r.left, c.expected.left) << c.what;
    EXPECT_EQ(r.top, c.expected.top) << c.what;
    EXPECT_EQ(r.right, c.expected.right) << c.what;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
    EXPECT_EQ(zoom.GetDib()->biWidth, c.expected.right - c.expected.left) << c.what;
    // The output width is that of the whole zoomed picture, not of the section: 800 at zoom 2, 40
    // at zoom 0.1.
    EXPECT_EQ(record.view.outputWidth, static_cast<int>(400 * c.zoom)) << c.what;
  }
  CBitmapInfo huge;
  huge.view.zoomActive = 1;
  huge.view.zoomFactor = 100;
  huge.view.targetWidth = huge.view.targetHeight = 20000;
  CBitmapZoomHandler refused;
  EXPECT_EQ(refused.Prepare(image, huge), 0);  // a block beyond 0x1FFFFFFF bytes
  CBitmapInfo off;
  EXPECT_EQ(refused.Prepare(image, off), 0);  // zoom mode off
  image->Release();
}

}  // namespace
