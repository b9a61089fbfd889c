// A thumbnail of a large photo made through the JPEG decoder's reduction
// looks like the one made from the full decode: ImageMagick's PSNR of the
// two is at least 35 dB.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/bitmap/CThumbnailImaging.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/save/CPictureSaveParams.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/imaging/DibPng.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"

namespace {

using lumira::test::TempDir;

int Stride(int width) { return (width * 3 + 3) & ~3; }

// Slow, about 13 s on two processors under the sanitizers: ImageMagick makes a 12-MP photo, which
// is also decoded whole for the comparison.
TEST(ReducedDecodeQualityTest, ReducedAndFullDecodesGiveTheSameThumbnail) {
  if (!lumira::test::HaveProgram("convert") || !lumira::test::HaveProgram("compare"))
    GTEST_SKIP() << "ImageMagick is not installed";
  TempDir dir;
  const std::string photo = dir.file("photo.jpg");
  int code = -1;
  lumira::test::RunProgram({"convert", "-seed", "7", "-size", "4000x3000", "plasma:", photo}, &code);
  ASSERT_EQ(code, 0);

  // Through the request: the decoder reduces by 8, then the stretch fits.
  CPictureSaveParams request;
  const std::string drive = platform::ToDrivePath(photo);
  request.SetSourcePath(drive.c_str());
  request.reencode = 1;
  request.targetWidth = 160;
  request.targetHeight = 160;
  BITMAPINFOHEADER* reduced = nullptr;
  unsigned reducedSize = 0;
  ASSERT_TRUE(LoadThumbnailWithRequest(request, &reduced, &reducedSize));
  ASSERT_EQ(reduced->biWidth, 160);
  ASSERT_EQ(reduced->biHeight, 120);

  // The full 4000 × 3000 decode, fitted by the same stretch.
  std::vector<uint8_t> full;
  int fullWidth = 0, fullHeight = 0;
  ASSERT_TRUE(lumira::imaging::DecodeJpegFile(photo.c_str(), [&](int w, int h, int stride) {
    fullWidth = w;
    fullHeight = h;
    full.assign(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * h, 0);
    return full.data() + sizeof(BITMAPINFOHEADER);
  }));
  ASSERT_EQ(fullWidth, 4000);
  auto* source = reinterpret_cast<BITMAPINFOHEADER*>(full.data());
  InitDibHeader(source, fullWidth, fullHeight, 24);
  std::vector<uint8_t> fitted(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(Stride(160)) * 120, 0);
  auto* target = reinterpret_cast<BITMAPINFOHEADER*>(fitted.data());
  InitDibHeader(target, 160, 120, 24);
  CDibStretchParams stretch;
  stretch.target = target;
  stretch.source = source;
  stretch.boxFilterAllowed = 1;
  ASSERT_EQ(HighQualityStretchDib(&stretch), 1);

  ASSERT_TRUE(imaging_test::WriteDibPng(dir.file("reduced.png"), reduced));
  ASSERT_TRUE(imaging_test::WriteDibPng(dir.file("full.png"), target));
  ThumbnailFree(reduced, reducedSize);
  const std::string out = lumira::test::RunProgram(
      {"sh", "-c", "compare -metric PSNR '" + dir.file("reduced.png") + "' '" + dir.file("full.png") + "' null: 2>&1"},
      &code);
  const double psnr = std::atof(out.c_str());
  EXPECT_GE(psnr, 35.0) << out;
}

}  // namespace
