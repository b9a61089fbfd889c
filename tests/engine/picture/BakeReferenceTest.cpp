// A photo's stored edits baked into the pixels of a copy, against the same
// tables applied to ImageMagick's decode of the photo: the side file holds
// Gamma 16000 and the sepia palette; the copy is read through the working
// image's request load with the engine running, as a thumbnail or export
// reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/EngineServices.h"
#include "engine/thread/CVideoEngineThread.h"
#include "engine/undo/CWorkingImageServices.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "imaging/bitmap/CZTThreadedBitmap.h"
#include "imaging/save/CPictureSaveParams.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Kernel.h"
#include "tests/engine/StartedEngineThread.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// Only the exit status counts here. It starts at -1, so a run that never sets it reads as a
// failure.
bool Available(const std::vector<std::string>& command) {
  int status = -1;
  RunProgram(command, &status);
  return status == 0;
}

TEST(EditBakeReference, GammaAndSepiaMatchTheirTablesOverImageMagicksDecode) {
  if (!Available({"/usr/bin/python3", "-c", "import numpy"}) || !Available({"/usr/bin/convert", "-version"}))
    GTEST_SKIP() << "numpy or ImageMagick is missing";
  TempDir dir;
  const std::string photo = dir.file("P.jpg");
  // The fixed seed makes the plasma picture repeatable, and its 96x64 size is what the later
  // header, stride and size checks rely on.
  ASSERT_TRUE(Available({"/usr/bin/convert", "-size", "96x64", "-seed", "5", "plasma:fractal", "-blur", "0x2",
                         "-quality", "95", photo}));
  // The stream is a temporary, so the side file is flushed and closed at the end of this
  // statement, before anything reads it.
  std::ofstream(dir.file("P.jpx")) << "[BrightnessTrafos]\nGamma=16000\n[ColorPalette]\nbUseColorPalette=1\n"
                                      "ColorPalette=Sepia\n";
  int status = -1;
  std::string palette;
  ASSERT_TRUE(platform::ToLinuxPath(platform::GetProgramFolder() + "\\Palette\\Sepia.bmp", palette));
  RunProgram({"/usr/bin/python3", LUMIRA_PHOTO_REFERENCE, "bake", photo, dir.file("expected.raw"), "16000", palette},
             &status);
  ASSERT_EQ(status, 0);
  std::ifstream file(dir.file("expected.raw"), std::ios::binary);
  // Stream buffer iterators take the bytes unformatted; formatted extraction would skip values
  // that look like whitespace.
  const std::vector<BYTE> expected{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

  // The engine runs: the effects that bake the edits are its catalogue's.
  engine::SetServices(EngineServices());
  CVideoEngineThread thread;
  ASSERT_NO_FATAL_FAILURE(StartEngineThread(thread));
  RegisterEngineWorkingImageServices(true);
  CZTThreadedBitmap::SetPreviewSource([](const char*) -> IPackedBitmapAbstraction* { return nullptr; });

  CPictureSaveParams request;
  request.SetSourcePath(platform::ToDrivePath(photo).c_str());
  request.reencode = 1;
  request.copySideFile = 0;
  request.resize = 0;
  BITMAPINFOHEADER* block = nullptr;
  unsigned size = 0;
  const BOOL loaded = LoadThumbnailWithRequest(request, &block, &size);
  // The global hooks are undone and the engine stopped before the result is asserted, because a
  // failing ASSERT returns from the test at once and would leave them in place for later tests.
  RegisterEngineWorkingImageServices(false);
  CZTThreadedBitmap::SetPreviewSource(nullptr);
  thread.Stop();
  ASSERT_TRUE(loaded);
  ASSERT_EQ(block->biWidth, 96);
  ASSERT_EQ(block->biHeight, 64);
  // Rows are padded to a multiple of 4 bytes: 96 * 3 = 288 needs no padding, so the reference must
  // hold 288 * 64 = 18432 bytes.
  const int stride = (96 * 3 + 3) & ~3;
  ASSERT_EQ(expected.size(), static_cast<size_t>(stride) * 64);
  // Pixels are read straight after the header. The positive height means the bottom row comes
  // first, and the reference has to use the same order.
  const BYTE* bits = reinterpret_cast<const BYTE*>(block) + block->biSize;
  int worst = 0;
  long warmth = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) {
      const size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(bits[at + c] - expected[at + c]));
      // Pixels are stored blue, green, red, so this adds red minus blue.
      warmth += bits[at + 2] - bits[at];
    }
  EXPECT_LE(worst, 1);
  // Agreement alone would also hold if neither side were toned. Integer division truncates, so the
  // sum must reach 21 * 6144 = 129024 to pass.
  EXPECT_GT(warmth / (96 * 64), 20) << "the sepia cast is there";
  ThumbnailFree(block, size);
}

}  // namespace
