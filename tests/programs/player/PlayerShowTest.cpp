// Showing a presentation: the raster engine, pictures, JPEG result codes,
// the crossfade on a virtual clock, motion paths, and the player program's
// window answering clicks and Escape on the headless display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// After <cstdio>: the JPEG library's header needs size_t and FILE.
#include <jpeglib.h>

#include "programs/glimview/GlimviewProgram.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Messages.h"
#include "platform/kernel/TestClock.h"
#include "platform/kernel/Threads.h"
#include "platform/user/CommonControls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "programs/player/AnimationClock.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/FramePalette.h"
#include "programs/player/ImageElement.h"
#include "programs/player/JpegDecoder.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PageDisplay.h"
#include "programs/player/PictureDrawing.h"
#include "programs/player/PresentationClasses.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationWriter.h"
#include "programs/player/RasterEngine.h"
#include "programs/player/Transitions.h"
#include "tests/programs/player/PlayerTestFiles.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// A frame of any depth over memory of the test's own (the display's
// bitmaps come in 24 and 32 bits only).
struct Surface {
  FrameSurface frame;
  // Points into the same object, as frame.bits points into memory. A copied Surface would still
  // refer to the original's frame, so tests build each one in place.
  FrameSurface* surface = &frame;
  std::vector<BYTE> memory;
  Surface(LONG w, LONG h, int bpp) {
    // The blend tables are shared by all surfaces, so a test that makes a Surface need not fill
    // them itself.
    InitBlendTables();
    frame.bitsPerPixel = bpp;
    frame.bytesPerPixel = bpp / 8;
    // Rows are padded to a multiple of four bytes: five 16-bit pixels take 10 bytes and get a
    // stride of 12.
    frame.stride = ((w * bpp / 8) + 3) & ~3;
    frame.frameRect = PixelRect{0, 0, w, h};
    memory.assign(static_cast<size_t>(frame.stride) * h, 0);
    // Taken only after assign, which allocates the memory; resizing the vector later would leave
    // bits dangling.
    frame.bits = memory.data();
  }
  // The top byte is masked off, so comparisons see red, green and blue only, as 0xRRGGBB.
  DWORD at(LONG x, LONG y) const { return ReadPixel(surface, x, y) & 0xFFFFFF; }
};

TEST(RasterEngineTest, BlendsWritesAndClipsAsTheFrameDepthSays) {
  InitBlendTables();
  const BYTE* table = BlendTable();
  ASSERT_NE(table, nullptr);
  // Weight 0 must add nothing and weight 255 must give back the byte exactly, or opaque drawing
  // would shift colours slightly.
  for (int c = 0; c < 256; ++c) EXPECT_EQ(BlendByte(table, 0, 0) + BlendByte(table, 255, c), c);
  Surface s16(4, 4, 16);
  PaintPixel(s16.surface, 1, 1, 0x00FFFFFF);
  WORD raw = 0;
  // Pixel (1, 1) is one stride down and two bytes in, which also shows that rows run from the top.
  // White is stored as five bits per channel with the top bit clear, 0x7FFF; reading back shifts
  // 31 up to 0xF8 and leaves the low three bits 0.
  std::memcpy(&raw, s16.surface->bits + s16.surface->stride + 2, 2);
  EXPECT_EQ(raw, 0x7FFF);
  EXPECT_EQ(s16.at(1, 1), 0xF8F8F8u);
  Surface s32(4, 4, 32);
  PaintPixel(s32.surface, 0, 0, 0xFF123456);
  EXPECT_EQ(s32.at(0, 0), 0u) << "transparency 255 changes nothing";
  PixelRect out;
  // PixelRect holds left, top, width and height. Rectangles that only touch, here at x = 10, still
  // count as meeting and give a width of 0; a gap of one pixel does not. Callers must therefore be
  // ready for an empty intersection after a TRUE.
  EXPECT_TRUE(IntersectRect(&out, PixelRect{0, 0, 10, 10}, PixelRect{10, 0, 5, 5}));
  EXPECT_EQ(out.width, 0);
  EXPECT_FALSE(IntersectRect(&out, PixelRect{0, 0, 10, 10}, PixelRect{11, 0, 5, 5}));
}

// FillRectangle measures in 256ths of a pixel: left 384 / 256 = 1.5, width 640 / 256 = 2.5, and a
// height of 4 << 8 for four rows. The right edge falls on a pixel boundary, so pixel 3 is full and
// pixel 4 untouched.
TEST(RasterEngineTest, RectangleEdgesAreAntiAliasedByCoverage) {
  Surface s(8, 4, 32);
  // From x = 1.5 to 4.0 px, full rows: pixel 1 is half covered.
  FillRectangle(s.surface, 0x00FFFFFF, PixelRect{384, 0, 640, 4 << 8}, nullptr);
  EXPECT_EQ(s.at(0, 1), 0u);
  // Half of 255 is not a whole number, so one step of rounding either way is allowed.
  EXPECT_NEAR(static_cast<int>(s.at(1, 1) & 0xFF), 128, 1);
  EXPECT_EQ(s.at(2, 1), 0xFFFFFFu);
  EXPECT_EQ(s.at(3, 1), 0xFFFFFFu);
  EXPECT_EQ(s.at(4, 1), 0u);
}

// Colour 1 is 0x0000FF and colour 2 is 0x00FF00. With three pixels of width, type 0x200 puts
// colour 1 outermost at the top but colour 2 at the bottom, while type 0x300 has colour 2
// outermost at the top. Only the outermost ring is examined.
TEST(RasterEngineTest, BorderSidesSwapColoursByType) {
  struct Row {
    DWORD type;
    int width;
    int side;
    DWORD outerPixel;  // colour of ring 0 at the side's middle
  } rows[] = {
      {0x100, 1, kBorderTop, 0x0000FF},     // width 1: colour 1 only
      {0x200, 3, kBorderBottom, 0x00FF00},  // type 2 swaps bottom and left
      {0x200, 3, kBorderTop, 0x0000FF},
      {0x300, 3, kBorderTop, 0x00FF00},
  };
  for (const Row& row : rows) {
    Surface s(20, 20, 32);
    DrawBorder(PixelRect{0, 0, 20, 20}, s.surface, row.side, row.width, row.type, 0x0000FF, 0x00FF00, nullptr);
    // The outermost ring of a 20-pixel frame is row 0 at the top and row 19 at the bottom. Column
    // 10 stays well away from the corners, where neighbouring sides meet.
    const LONG y = row.side == kBorderTop ? 0 : 19;
    EXPECT_EQ(s.at(10, y), row.outerPixel) << "type " << row.type << " side " << row.side;
  }
}

// Filling and hit testing must agree on all 200 pixels, so that a click lands on an ellipse
// exactly where it is painted. A change to the rounding in one has to be made in the other too.
TEST(RasterEngineTest, EllipseSpansAndHitTestsAgree) {
  Surface s(20, 10, 32);
  FillEllipse(s.surface, 0x00FF0000, PixelRect{0, 0, 20, 10}, nullptr);
  ElementObject object;
  object.boundsKind = kBoundsEllipse;
  object.bounds = PixelRect{0, 0, 20, 10};
  for (LONG y = 0; y < 10; ++y) {
    for (LONG x = 0; x < 20; ++x) {
      EXPECT_EQ(s.at(x, y) == 0xFF0000u, HitTestShape(&object, s.surface, x, y)) << x << "," << y;
    }
  }
  // Agreement alone would also hold if nothing were painted and nothing were hit, so one pixel
  // inside and one corner outside are pinned down.
  EXPECT_EQ(s.at(10, 5), 0xFF0000u);
  EXPECT_EQ(s.at(0, 0), 0u);
}

TEST(PictureDrawingTest, NearestNeighbourRepeatsAndAlphaUsesTheFourthByte) {
  std::vector<BYTE> bits(4 * 2 * 2);
  // In memory the first two colours, blue and green, form the bottom row, and red and white the
  // top row. The fourth byte of each is 0, which plain drawing ignores and alpha drawing takes as
  // fully transparent.
  const DWORD colours[4] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FFFFFF};  // bottom row first
  std::memcpy(bits.data(), colours, sizeof colours);
  PictureDescriptor picture;
  picture.width = 2, picture.height = 2, picture.stride = 8, picture.bits = bits.data(), picture.bitsPerPixel = 32;
  Surface s(4, 4, 32);
  ASSERT_EQ(DrawPicture(s.surface, PixelRect{0, 0, 4, 4}, PixelRect{0, 0, 5, 5}, picture, 0, 0), S_OK);
  EXPECT_EQ(s.at(0, 0), 0xFF0000u) << "top row of a bottom-up picture";
  // Enlarging repeats source pixels instead of averaging them, so (1, 1) is still the pure red of
  // (0, 0).
  EXPECT_EQ(s.at(1, 1), 0xFF0000u);
  EXPECT_EQ(s.at(3, 0), 0xFFFFFFu);
  EXPECT_EQ(s.at(0, 3), 0x0000FFu);
  Surface blended(4, 4, 32);
  ASSERT_EQ(DrawPicture(blended.surface, PixelRect{0, 0, 4, 4}, PixelRect{0, 0, 2, 2}, picture, kPictureAlpha, 0),
            S_OK);
  EXPECT_EQ(blended.at(0, 0), 0u) << "fourth bytes 0 draw nothing when blending";
  // A 24-bit pixel has no fourth byte to blend by, so the alpha flag is refused instead of being
  // dropped silently.
  picture.bitsPerPixel = 24;
  EXPECT_EQ(DrawPicture(blended.surface, PixelRect{0, 0, 4, 4}, PixelRect{0, 0, 2, 2}, picture, kPictureAlpha, 0),
            E_INVALIDARG);
}

std::string WritePpm(const TempDir& dir, int w, int h) { return player_test::WritePpm(dir.path().string(), w, h); }

std::vector<unsigned char> Bytes(const std::string& path) { return player_test::ReadBytes(path); }

// Each variant is written by cjpeg, then decoded by both the player and djpeg, and the two results
// are compared byte by byte. The size 37 x 23 is no multiple of 8 or 16, so the last blocks of
// each row and column are only partly inside the picture and the cropping is tested as well.
TEST(JpegDecoderTest, DecodesTheLibrarysVariantsAsItsOwnToolDoes) {
  TempDir dir;
  const std::string ppm = WritePpm(dir, 37, 23);
  struct Row {
    const char* name;
    std::vector<std::string> options;
  } rows[] = {
      {"420", {"-sample", "2x2"}},
      {"444", {"-sample", "1x1"}},
      {"grey", {"-grayscale"}},
      {"progressive", {"-progressive"}},
      {"restart", {"-restart", "1"}},
  };
  for (const Row& row : rows) {
    const std::string jpeg = dir.file(std::string(row.name) + ".jpg");
    std::vector<std::string> args = {"cjpeg", "-outfile", jpeg};
    // The options have to come before the input path, which cjpeg expects last.
    args.insert(args.end(), row.options.begin(), row.options.end());
    args.push_back(ppm);
    int code = -1;
    lumira::test::RunProgram(args, &code);
    ASSERT_EQ(code, 0) << row.name;
    const std::string bmp = dir.file(std::string(row.name) + ".bmp");
    // The library's own tool, repeating chroma samples as the player does.
    lumira::test::RunProgram({"djpeg", "-nosmooth", "-bmp", "-outfile", bmp, jpeg}, &code);
    ASSERT_EQ(code, 0);
    const std::vector<unsigned char> data = Bytes(jpeg), reference = Bytes(bmp);
    DecodedJpeg decoded;
    ASSERT_EQ(DecodeJpeg(data.data(), static_cast<DWORD>(data.size()), &decoded), 0u) << row.name;
    ASSERT_EQ(decoded.width, 37);
    ASSERT_EQ(decoded.height, 23);
    // A BMP header holds the offset of the pixel data at byte 10 and the bits per pixel at byte
    // 28. Both are copied out with memcpy because byte 10 is not aligned for a DWORD.
    DWORD offset = 0;
    std::memcpy(&offset, reference.data() + 10, 4);
    WORD bitCount = 0;
    std::memcpy(&bitCount, reference.data() + 28, 2);
    int worst = 0;
    for (int y = 0; y < 23; ++y) {
      for (int x = 0; x < 37; ++x) {
        for (int c = 0; c < 3; ++c) {
          // The same y indexes both pictures, so the decoder's rows lie in the order of the BMP,
          // bottom row first, with blue, green and red in each pixel.
          const int ours = decoded.pixels[y * decoded.stride + x * 3 + c];
          int theirs = 0;
          // djpeg writes a grey JPEG with one byte per pixel, while the player gives three equal
          // channels. Each channel is therefore compared with the same byte, in rows padded from
          // 37 to 40 bytes.
          if (bitCount == 8) {
            // A grey BMP: palette indexes equal to the grey level.
            theirs = reference[offset + y * ((37 + 3) & ~3) + x];
          } else {
            // A colour row is 37 * 3 = 111 bytes, padded to 112.
            theirs = reference[offset + y * ((37 * 3 + 3) & ~3) + x * 3 + c];
          }
          // Only the largest difference is kept, so a broken variant reports once and not once for
          // each of its 2553 bytes.
          worst = std::max(worst, std::abs(ours - theirs));
        }
      }
    }
    EXPECT_LE(worst, 1) << row.name;
  }
}

// One good baseline file is altered by single bytes to reach most of the refusal codes. The
// decoder has to decide from the frame header, since the rest of each altered file is still the
// baseline data.
TEST(JpegDecoderTest, RefusedAndDamagedFilesGiveTheirCodes) {
  TempDir dir;
  const std::string ppm = WritePpm(dir, 16, 16);
  int code = -1;
  const std::string plain = dir.file("plain.jpg"), arith = dir.file("arith.jpg");
  lumira::test::RunProgram({"cjpeg", "-outfile", plain, ppm}, &code);
  ASSERT_EQ(code, 0);
  lumira::test::RunProgram({"cjpeg", "-arithmetic", "-outfile", arith, ppm}, &code);
  ASSERT_EQ(code, 0);
  const std::vector<unsigned char> base = Bytes(plain);
  // Finds the baseline frame marker FF C0. The search starts at 2, after the start-of-image
  // marker, so 0 cannot be a real position and can stand for not found.
  auto frameAt = [&](const std::vector<unsigned char>& d) {
    for (size_t i = 2; i + 1 < d.size(); ++i)
      if (d[i] == 0xFF && d[i + 1] == 0xC0) return i;
    return size_t{0};
  };
  const size_t sof = frameAt(base);
  ASSERT_NE(sof, 0u);
  std::vector<unsigned char> twelveBit = base, lossless = base, differential = base;
  // The marker takes two bytes and the segment length two more, so the sample precision is the
  // fifth byte.
  twelveBit[sof + 4] = 12;
  // The second marker byte names the coding process: C0 is baseline, C3 lossless and C5
  // differential.
  lossless[sof + 1] = 0xC3;
  differential[sof + 1] = 0xC5;
  // The start marker and the JFIF header take 20 bytes. The quantisation table that follows has 64
  // values, so it cannot be complete at 60 bytes.
  const std::vector<unsigned char> truncated(base.begin(), base.begin() + 60);
  struct Row {
    const char* what;
    std::vector<unsigned char> data;
    DWORD code;
  } rows[] = {
      {"12-bit samples", twelveBit, kJpegPrecision},
      {"arithmetic coding", Bytes(arith), kJpegArithmetic},
      {"lossless", lossless, kJpegLossless},
      {"differential", differential, kJpegDifferential},
      {"cut inside the tables", truncated, kJpegStructure},
      {"not a JPEG", {'B', 'M', 0, 0}, kJpegStructure},
  };
  for (const Row& row : rows) {
    DecodedJpeg decoded;
    EXPECT_EQ(DecodeJpeg(row.data.data(), static_cast<DWORD>(row.data.size()), &decoded), row.code) << row.what;
    // A refusal must leave no pixels behind, so that a caller cannot show a half-decoded picture.
    EXPECT_TRUE(decoded.pixels.empty());
  }
}

// Four components, stored as inverted CMYK: each of blue, green and red is
// its channel times K / 256. Uniform blocks keep the coding exact enough
// that a swapped channel or a lost K shows.
TEST(JpegDecoderTest, FourComponentFilesAreInvertedCmykTimesK) {
  constexpr int kWidth = 32, kHeight = 16;
  // The first square has the full K of 255 and almost keeps its colours. The second has K = 128,
  // which halves them: 60, 180 and 240 become 30, 90 and 120. Without the second square a decoder
  // that ignored K would pass.
  const BYTE blocks[2][4] = {{200, 100, 40, 255}, {60, 180, 240, 128}};  // C, M, Y, K as stored
  std::vector<BYTE> rows(static_cast<size_t>(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) std::memcpy(&rows[(y * kWidth + x) * 4], blocks[x / 16], 4);
  }
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  // The error manager has to be in place before jpeg_create_compress, which already reports its
  // own failures through it.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* encoded = nullptr;
  unsigned long encodedSize = 0;
  // The library allocates the output buffer itself and may replace it as the data grows. The
  // pointer and the size are final only after jpeg_finish_compress, which is why data is copied
  // after that call and the buffer is released with free.
  jpeg_mem_dest(&info, &encoded, &encodedSize);
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  // Has to follow the choice of in_color_space, because the defaults derive the stored colour
  // space from it; CMYK input stays CMYK. The quality comes after, or the defaults would overwrite
  // it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines advances next_scanline itself, so the loop needs no counter of its own.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = &rows[static_cast<size_t>(info.next_scanline) * kWidth * 4];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  const std::vector<BYTE> data(encoded, encoded + encodedSize);
  std::free(encoded);

  DecodedJpeg decoded;
  ASSERT_EQ(DecodeJpeg(data.data(), static_cast<DWORD>(data.size()), &decoded), 0u);
  ASSERT_EQ(decoded.width, kWidth);
  ASSERT_EQ(decoded.height, kHeight);
  for (int block = 0; block < 2; ++block) {
    const BYTE* stored = blocks[block];
    // Samples the middle of each 16-pixel square, as far as possible from the edge where the two
    // colours meet. Each square is uniform from top to bottom, so the row order does not matter
    // here.
    const BYTE* pixel = &decoded.pixels[static_cast<size_t>(8) * decoded.stride + (block * 16 + 8) * 3];
    // For the second square, blue is 240 * 128 >> 8 = 120. The tolerance of 2 allows for rounding
    // in the coding.
    EXPECT_NEAR(pixel[0], stored[2] * stored[3] >> 8, 2) << "blue from Y, block " << block;
    EXPECT_NEAR(pixel[1], stored[1] * stored[3] >> 8, 2) << "green from M, block " << block;
    EXPECT_NEAR(pixel[2], stored[0] * stored[3] >> 8, 2) << "red from C, block " << block;
  }
}

// A memory-surface player without a window; the clock is the test's.
using player_test::FramePlayer;

// The order is the point of the setup: SetUpTransition runs while the old page is in the frame,
// the new page is then drawn over it, and StartTransition begins the steps. Drawing the new page
// first would leave no old picture to fade from.
TEST(TransitionTest, FadeAtSpeed15EndsAfterItsStepsOnTheNewPage) {
  platform::TestClock clock(1000);
  platform::Clock::Install(&clock);
  FramePlayer frame(32, 16);
  frame.Fill(0x000000);
  TransitionRecord record;
  ASSERT_TRUE(SetUpTransition(frame.player->surface.get(), &record, kAnimFade, 15, PixelRect{0, 0, 32, 16}));
  frame.Fill(0xFFFFFF);  // the new page is drawn before the steps
  ASSERT_TRUE(StartTransition(frame.player.get(), &record));
  // Read while the transition is still listed: the last step empties the list. The test then calls
  // StepTransition with this id itself, without a message loop.
  const UINT id = frame.player->surface->transitions.front().timerId;
  // One step copies the new page, then alpha 255, 231, ... 15 and 0.
  constexpr int kSteps = 1 + 12;
  // Alpha falls by 24 a step: 255 - 10 * 24 = 15 makes eleven blends, and the next one stops at 0
  // as the twelfth. With the copying step that is 13.
  for (int step = 1; step <= kSteps; ++step) {
    clock.AdvanceMilliseconds(40);
    // Checked before each step, so the last round proves that twelve steps have not ended the fade
    // early.
    ASSERT_EQ(frame.player->runningTransitions, 1) << step;
    StepTransition(frame.player.get(), id);
    if (step == 2) EXPECT_EQ(frame.at(5, 5), 0u) << "the first blend shows the old page";
    // The last blend but one still gives the old black page a weight of 15, so white is reached
    // only on the final step.
    if (step == kSteps - 1) EXPECT_NE(frame.at(5, 5), 0xFFFFFFu);
  }
  EXPECT_EQ(frame.player->runningTransitions, 0);
  EXPECT_TRUE(frame.player->surface->transitions.empty());
  EXPECT_EQ(frame.at(5, 5), 0xFFFFFFu);
  // The clock is a local of this test, so it must be uninstalled before it goes out of scope.
  platform::Clock::Install(nullptr);
}

// Kinds 18 and -2 lie outside the accepted range and are refused before any transition starts. The
// accepted kinds then set up the same record one after the other, so each setup must not depend on
// what an earlier one left there.
TEST(TransitionTest, KindsOutOfRangeFailAndDissolveCountsCells) {
  FramePlayer frame(100, 50);
  TransitionRecord record;
  EXPECT_FALSE(SetUpTransition(frame.player->surface.get(), &record, 18, 5, PixelRect{0, 0, 100, 50}));
  EXPECT_FALSE(SetUpTransition(frame.player->surface.get(), &record, -2, 5, PixelRect{0, 0, 100, 50}));
  ASSERT_TRUE(SetUpTransition(frame.player->surface.get(), &record, kAnimCubes, 5, PixelRect{0, 0, 100, 50}));
  EXPECT_EQ(record.cells.size(), 15u);
  ASSERT_TRUE(SetUpTransition(frame.player->surface.get(), &record, kAnimStripesHorz, 5, PixelRect{0, 3, 100, 40}));
  EXPECT_EQ(record.state[0], 2) << "an odd start begins with the even row above";
  EXPECT_EQ(record.state[3], 3) << "speed 5: three lines per step";
}

using player_test::Counted;
using player_test::Element;

// The language list (attribute 19) is a Blob of zero-ended names; the start
// language (attribute 29) and the scripts' language names pick a position
// in it by exact name.
TEST(PresentationClassesTest, LanguagesArePickedByTheirPositionInTheList) {
  FramePlayer frame(16, 16);
  Player* player = frame.player.get();
  // The length 24 is given explicitly because the names are separated by zero bytes; without it
  // the string would end after "english".
  BYTE* root = Element(kTagAPPL, {}, 19, std::string("english\0francais\0deutsch", 24));
  const std::vector<BYTE> start = player_test::Blob("deutsch");
  // The record's address is passed because storing an attribute can move the record. That is why
  // root goes to the player only afterwards; from then on the player owns it and the test does not
  // free it.
  ASSERT_EQ(SetAttr(&root, 29, AttrValue::Counted(start.data())), S_OK);
  player->presentation.root.reset(root);
  ElementObject object;
  object.tag = kTagAPPL;
  object.record = player->presentation.root.get();
  ASSERT_EQ(ApplConstruct(&object, player, object.record, nullptr), S_OK);
  EXPECT_EQ(GetPlayerSetting(player, kSettingLanguage), 2) << "the start language, third in the list";
  EXPECT_EQ(CurrentLanguageName(player), "deutsch");
  // Selecting by name stores the position in the list, so "francais" becomes 1 and the setting can
  // be compared as a number. The name is looked up again from the list whenever it is asked for by
  // CurrentLanguageName.
  EXPECT_EQ(SetLanguageByName(player, "francais"), S_OK);
  EXPECT_EQ(GetPlayerSetting(player, kSettingLanguage), 1);
  EXPECT_EQ(CurrentLanguageName(player), "francais");
  EXPECT_EQ(SetLanguageByName(player, "English"), kUnknownLanguage) << "names match in their exact case";
  EXPECT_EQ(GetPlayerSetting(player, kSettingLanguage), 1) << "an unknown name leaves the language";
  EXPECT_EQ(SetLanguageByName(player, "english"), S_OK);
  EXPECT_EQ(GetPlayerSetting(player, kSettingLanguage), 0);
  ApplDestroy(&object, player, object.record);
  // The record belongs to the player's root, so the local object lets go of it before both are
  // torn down.
  object.record = nullptr;
}

// Keyframe records as the Blob of a motion path: the byte count, then the
// records back to back.
std::vector<BYTE> MotionList(std::initializer_list<BYTE*> keyframes) {
  // The first four bytes are held back for the total, which is known only once every record has
  // been appended.
  std::vector<BYTE> list(4);
  for (BYTE* k : keyframes) {
    DWORD n = 0;
    std::memcpy(&n, k, 4);
    // A record's count leaves out its own four bytes, so k + 4 + n is its end. The total follows
    // the same rule: two records with counts of 20 give 48, in a list of 52 bytes.
    list.insert(list.end(), k, k + 4 + n);
  }
  const DWORD n = static_cast<DWORD>(list.size() - 4);
  std::memcpy(list.data(), &n, 4);
  return list;
}

// Makes the object, started at 0 ms, the presentation object of a running
// clock whose last frame came at 480 ms.
void RunOnTheClock(FramePlayer& frame, ObjectList& objects, ElementObject* object) {
  object->motionStart = 0;
  // The player's list takes the object over, while the caller goes on using its raw pointer;
  // objects is left with an emptied slot.
  frame.player->appObjectList.push_back(std::move(objects.front()));
  frame.player->appObject = object;
  frame.player->playerFlags |= kPlayerClockRuns;
  // Frames are 20 ms apart, so the first one the tests deliver, at 500 ms, follows directly on
  // 480.
  frame.player->clock.currentTime = 480;
}

// No frame falls exactly on the end at 1000 ms, so the first one after it, at 1020, has to set the
// last keyframe's position. Without that the element would stay where the 980 frame left it, about
// 0x7D70 instead of 0x8000.
TEST(AnimationClockTest, MotionEndingAt1000LandsOnItsLastKeyframeAtThe1020Frame) {
  FramePlayer frame(100, 100);
  frame.player->mode = kModeFile;
  BYTE* start = Element(kTagUNIV, {{0, 0}, {1, 0}});
  BYTE* end = Element(kTagUNIV, {{0, 0x8000}, {1, 0x4000}});
  // A keyframe record has its time in attribute 0 and a list holding one position record in
  // attribute 1.
  auto keyframe = [](LONG time, BYTE* position) {
    BYTE* key = NewAttrRecord();
    SetRecordAttr(&key, 0, AttrValue::Int(time), kKindMotionKey);
    std::vector<BYTE> blob = Counted({position});
    SetRecordAttr(&key, 1, AttrValue::Counted(blob.data()), kKindMotionKey);
    return key;
  };
  BYTE* k0 = keyframe(0, start);
  BYTE* k1 = keyframe(1000, end);
  const std::vector<BYTE> list = MotionList({k0, k1});
  // Attributes 0, 1, 9 and 10 are left, top, width and height, where 0x10000 is the full extent.
  // The element starts at 0x1000 on purpose, so that a position of 0 after creation can only come
  // from the first keyframe.
  BYTE* element = Element(kTagUNIV, {{0, 0x1000}, {1, 0x1000}, {9, 0x1000}, {10, 0x1000}, {5, 0xFF0000}});
  ASSERT_EQ(SetAttr(&element, 32, AttrValue::Counted(list.data())), S_OK);
  ObjectList objects;
  ElementObject* object = nullptr;
  CreateObject(frame.player.get(), element, &objects, nullptr, &object);
  ASSERT_NE(object, nullptr);
  // The default of -1 tells a stored 0 from an attribute that is missing.
  EXPECT_EQ(GetAttrInt(object->record, 0, -1), 0) << "placed at the first keyframe";
  RunOnTheClock(frame, objects, object);
  OnAnimationFrame(frame.player.get(), 500);
  // 500 of 1000 ms is half the way: 0x8000 / 2 = 0x4000 across and 0x4000 / 2 = 0x2000 down.
  EXPECT_EQ(GetAttrInt(object->record, 0, -1), 0x4000);
  EXPECT_EQ(GetAttrInt(object->record, 1, -1), 0x2000);
  OnAnimationFrame(frame.player.get(), 980);
  EXPECT_NE(GetAttrInt(object->record, 0, -1), 0x8000);
  OnAnimationFrame(frame.player.get(), 1020);
  EXPECT_EQ(GetAttrInt(object->record, 0, -1), 0x8000);
  EXPECT_EQ(GetAttrInt(object->record, 1, -1), 0x4000);
  StopClock(frame.player.get());
  frame.player->appObject = nullptr;
  // The element is not in this list, because it was handed to CreateObject; the keyframe and
  // position records are still the test's own.
  for (BYTE* b : {start, end, k0, k1}) BlockFree(b);
}

// Keyframes without a position take one from their anchor flags and the
// element's own geometry when the element is made.
TEST(AnimationClockTest, AnchorFlagsGiveKeyframesTheirPositions) {
  FramePlayer frame(100, 100);
  frame.player->mode = kModeFile;
  auto keyframe = [](LONG time, LONG flags) {
    BYTE* key = NewAttrRecord();
    SetRecordAttr(&key, 0, AttrValue::Int(time), kKindMotionKey);
    SetRecordAttr(&key, 4, AttrValue::Int(flags), kKindMotionKey);
    return key;
  };
  // Just outside the top left corner, then to the right edge of the
  // element and its vertical middle.
  BYTE* k0 = keyframe(0, 0x1 | 0x4);
  BYTE* k1 = keyframe(1000, 0x1000 | 0x80);
  const std::vector<BYTE> list = MotionList({k0, k1});
  // From left 0x1000, top 0x2000 and a size of 0x1000 each way, the first keyframe works out at
  // (-0x1000, -0x1000) and the second at (0x2000, 0x2800). Half way between them is (0x800,
  // 0xC00).
  BYTE* element = Element(kTagUNIV, {{0, 0x1000}, {1, 0x2000}, {9, 0x1000}, {10, 0x1000}});
  ASSERT_EQ(SetAttr(&element, 32, AttrValue::Counted(list.data())), S_OK);
  ObjectList objects;
  ElementObject* object = nullptr;
  CreateObject(frame.player.get(), element, &objects, nullptr, &object);
  ASSERT_NE(object, nullptr);
  // None of the expected values is 0, so the default of 0 cannot hide a missing attribute.
  EXPECT_EQ(GetAttrInt(object->record, 0, 0), -0x1000) << "left: minus the width";
  EXPECT_EQ(GetAttrInt(object->record, 1, 0), -0x1000) << "top: minus the height";
  EXPECT_EQ(GetAttrInt(object->record, 9, 0), 0x1000) << "no flag sets the width";
  RunOnTheClock(frame, objects, object);
  OnAnimationFrame(frame.player.get(), 500);
  EXPECT_EQ(GetAttrInt(object->record, 0, 0), 0x800) << "half way to left + width";
  EXPECT_EQ(GetAttrInt(object->record, 1, 0), 0xC00) << "half way to top + height / 2";
  OnAnimationFrame(frame.player.get(), 1020);
  EXPECT_EQ(GetAttrInt(object->record, 0, 0), 0x2000);
  EXPECT_EQ(GetAttrInt(object->record, 1, 0), 0x2800);
  StopClock(frame.player.get());
  frame.player->appObject = nullptr;
  for (BYTE* b : {k0, k1}) BlockFree(b);
}

std::string WriteShow(const TempDir& dir) { return player_test::WriteClickShow(dir.path().string()); }

// Attribute 6 of a page record is its name. With no page shown the answer is an empty string, so a
// comparison fails without a crash.
std::string PageName(Player* player) {
  return player->currentPage != nullptr ? BlobText(GetAttr(player->currentPage->record, 6)) : "";
}

// Reads the player's own frame and not the window, so the result does not depend on the window
// having been repainted.
DWORD WindowPixel(Player* player, LONG x, LONG y) { return ReadPixel(player->surface.get(), x, y) & 0xFFFFFF; }

// The display comes first, then the services, then the window class, and only then a presentation;
// the end of the test takes them down in the opposite order. The other tests that open a window
// keep to the same sequence.
TEST(GlimviewTest, ClickCommandsShowPagesGoBackAndEscapeEnds) {
  TempDir dir;
  const std::string show = WriteShow(dir);
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  StartPlayerServices();
  ASSERT_TRUE(RegisterPlayerClass());
  ASSERT_TRUE(RegisterPlayerClass()) << "a second presentation keeps the one class";
  ASSERT_TRUE(OpenPresentation(kSourceFile, platform::ToDrivePath(show)));
  Player* player = CurrentPlayer();
  HWND window = PresentationWindow();
  EXPECT_EQ(PageName(player), "One");
  ASSERT_EQ(player->surface->frameRect.width, 200);
  ASSERT_EQ(player->surface->frameRect.height, 100);
  ASSERT_EQ(player->surface->bitsPerPixel, 32);
  EXPECT_EQ(WindowPixel(player, 199, 99), 0xFF0000u);
  EXPECT_EQ(WindowPixel(player, 20, 15), 0xFFFF00u);
  // The fitted picture (4:1 into a 50 × 25 box) keeps the box's width and
  // top: its top-left is dark, the box below it keeps the page's red.
  EXPECT_LT(WindowPixel(player, 101, 51) & 0xFF0000, 0x300000u);
  // The picture brightens in red from left to right. At 4:1 the 50-pixel width gives a height of
  // only about 12, so y = 51 is inside the picture and y = 70 is below it.
  EXPECT_GT(WindowPixel(player, 148, 51) & 0xFF0000, 0xC00000u);
  EXPECT_EQ(WindowPixel(player, 120, 70), 0xFF0000u);
  SendMessage(window, WM_LBUTTONDOWN, 0, MAKELPARAM(20, 15));
  SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(20, 15));
  EXPECT_EQ(PageName(player), "Three");
  EXPECT_EQ(WindowPixel(player, 199, 99), 0x0000FFu);
  EXPECT_EQ(WindowPixel(player, 20, 15), 0xFF00FFu);
  // The button-up alone is enough to run a command. On page three the same spot holds the element
  // that goes back.
  SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(20, 15));
  EXPECT_EQ(PageName(player), "One") << "Back returns to the page before";
  EXPECT_EQ(WindowPixel(player, 199, 99), 0xFF0000u);
  SendMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
  MSG message{};
  bool quit = false;
  // PeekMessage does not wait, so the loop ends when the queue is empty. WM_QUIT belongs to no
  // window and is noted instead of dispatched.
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) quit = true;
    else DispatchMessage(&message);
  }
  EXPECT_TRUE(quit);
  ClosePresentation();
  EndPlayerServices();
  lumira::display::StopDisplay();
}

TEST(GlimviewTest, ProgramEndsWithZeroOnAPresentationItCannotOpen) {
  TempDir dir;
  const std::string bad = dir.write("bad.gvp", "not a presentation");
  // Starts at -1 so that the 0 expected below can only be the exit code the program returned.
  int code = -1;
  lumira::test::RunProgram({GLIMVIEW_PROGRAM, bad}, &code);
  EXPECT_EQ(code, 0);
}

}  // namespace

namespace {

// The frame has 64 * 64 = 4096 pixels, so in the last row each pixel has a cell of its own and the
// count must stop at the 256 entries a palette can hold. With fewer colours than that, no boxes
// may be made for colours that do not occur.
TEST(FramePaletteTest, MedianCutFindsTheBoxesOfThePage) {
  struct Row {
    const char* what;
    int distinct;  // colours laid out in cells of their own
    int boxes;
  } rows[] = {
      {"one flat colour", 1, 1},
      {"two colours", 2, 2},
      {"more cells than entries", 4096, 256},
  };
  for (const Row& row : rows) {
    Surface s(64, 64, 32);
    for (LONG i = 0; i < 64 * 64; ++i) {
      // k steps through 32 reds, then 64 greens, then blue, so 2048 cells pass before blue
      // changes. For example k = 33 gives red 8 and green 4, and k = 2048 gives blue 8 alone.
      const int k = static_cast<int>(i % row.distinct);
      // Distinct 5-6-5 cells: red and green steps of one cell each.
      const DWORD colour = static_cast<DWORD>((k % 32) * 8) << 16 | static_cast<DWORD>((k / 32 % 64) * 4) << 8 |
                           static_cast<DWORD>((k / 2048) * 8);
      PaintPixel(s.surface, i % 64, i / 64, colour);
    }
    RGBQUAD palette[256];
    EXPECT_EQ(MedianCutPalette(s.surface, palette), row.boxes) << row.what;
    if (row.distinct == 2) {
      // The cell centres of black and of red 8 (cell 1).
      EXPECT_EQ(palette[0].rgbRed, 4);
      // An entry is the middle of its cell and not the colour that was painted: red cell 1 covers
      // 8 to 15 and gives 12, green cell 0 covers 0 to 3 and gives 2.
      EXPECT_EQ(palette[1].rgbRed, 12);
      EXPECT_EQ(palette[1].rgbGreen, 2);
    }
  }
}

}  // namespace

namespace {

// Runs all 256 alphas against all 256 old bytes, each paired with the new byte 255 - old. A faster
// BlendRows must still give exactly the sum of the two table entries, so that a crossfade matches
// what pixel-by-pixel blending would draw.
TEST(RasterEngineTest, CrossfadeRowsEqualTheBlendTableForEveryPair) {
  Surface s(256, 1, 32);
  const BYTE* table = BlendTable();
  std::vector<BYTE> oldRow(256 * 4), newRow(256 * 4);
  // All four bytes of a pixel are equal, so checking its first byte is enough.
  for (int i = 0; i < 256 * 4; ++i) oldRow[i] = static_cast<BYTE>(i / 4), newRow[i] = static_cast<BYTE>(255 - i / 4);
  for (int alpha = 0; alpha < 256; ++alpha) {
    BlendRows(s.surface, oldRow.data(), newRow.data(), PixelRect{0, 0, 256, 1}, alpha);
    for (int x = 0; x < 256; ++x) {
      // Alpha weighs the old row: 255 gives the old byte x, and 0 gives the new byte 255 - x. Each
      // product is rounded by the table on its own before they are added.
      const int expected = BlendByte(table, alpha, x) + BlendByte(table, 255 - alpha, 255 - x);
      ASSERT_EQ(s.surface->bits[x * 4], expected) << "alpha " << alpha << " old " << x;
    }
  }
}

}  // namespace

namespace {

TEST(RasterEngineTest, InversionGridDotsAndInnerRectangle) {
  Surface s(16, 16, 32);
  // The rectangle covers pixels 2 to 5; its right and bottom edges are outside, which is why (6,
  // 6) stays black.
  InvertRectangle(s.surface, PixelRect{2, 2, 4, 4}, nullptr);
  EXPECT_EQ(s.at(2, 2), 0xFFFFFFu);
  EXPECT_EQ(s.at(6, 6), 0u);
  InvertRectangle(s.surface, PixelRect{0, 0, 16, 16}, nullptr);
  EXPECT_EQ(s.at(2, 2), 0u) << "inverting twice restores";
  Surface dots(16, 16, 32);
  // Every quarter of the frame from its origin: 4-pixel spacing on 16.
  DrawGridDots(dots.surface, GridDots{0x4000, 0x4000, 0, 0, 0x00FF0000}, PixelRect{1, 1, 15, 15});
  EXPECT_EQ(dots.at(4, 4), 0xFF0000u);
  EXPECT_EQ(dots.at(8, 12), 0xFF0000u);
  // The origin is itself a grid point, but the clipping rectangle starts at 1, so its dot is left
  // out.
  EXPECT_EQ(dots.at(0, 0), 0u) << "outside the rectangle";
  EXPECT_EQ(dots.at(5, 4), 0u);
  ElementObject object;
  object.boundsKind = kBoundsRectangle;
  object.bounds = PixelRect{10, 10, 40, 20};
  BYTE* record = player_test::Element(kTagUNIV, {});
  BYTE* border = NewAttrRecord();
  SetRecordAttr(&border, 3, AttrValue::Int(0x0CCD), kKindBorder);  // 5 of 100 pixels
  SetAttr(&record, 4, AttrValue::Counted(border));
  RECT inner{};
  // The 5-pixel border comes off every side of bounds 10, 10, 40 x 20: left is 10 + 5 = 15 and
  // bottom is 10 + 20 - 5 = 25.
  EXPECT_TRUE(InnerRect(&object, record, 100, &inner));
  EXPECT_EQ(inner.left, 15);
  EXPECT_EQ(inner.bottom, 25);
  // Two borders of 5 use up a height of 10 completely, and an interior without any area is
  // answered with FALSE.
  object.bounds.height = 10;
  EXPECT_FALSE(InnerRect(&object, record, 100, &inner));
  BlockFree(border);
  BlockFree(record);
}

}  // namespace

namespace {

// The test clock is installed before the presentation opens and removed after the services end, so
// the tooltip's timer runs on it from start to finish. Time moves only when the test advances it.
TEST(GlimviewTest, TooltipShowsAfterItsDelayAndGoesOnLeave) {
  TempDir dir;
  const std::string show = WriteShow(dir);
  platform::TestClock clock(5000);
  platform::Clock::Install(&clock);
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  StartPlayerServices();
  ASSERT_TRUE(RegisterPlayerClass());
  ASSERT_TRUE(OpenPresentation(kSourceFile, platform::ToDrivePath(show)));
  Player* player = CurrentPlayer();
  HWND window = PresentationWindow();
  HWND tip = player->tooltipWindow;
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 1) << "the one element with a tooltip";
  // The delay is asked of the control, so the test holds whatever its default is. One millisecond
  // less and then one more bracket the exact moment of showing.
  const auto delay = static_cast<int>(SendMessage(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
  // Delivers the waiting messages first, since a timer that is due takes effect only when its
  // message is dispatched. An empty result means the tip is hidden.
  auto shown = [&] {
    MSG message{};
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    if (!IsWindowVisible(tip)) return std::string();
    char text[64] = "";
    GetWindowText(tip, text, sizeof text);
    return std::string(text);
  };
  SendMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(20, 15));
  clock.AdvanceMilliseconds(delay - 1);
  EXPECT_EQ(shown(), "") << "not before the delay";
  clock.AdvanceMilliseconds(1);
  EXPECT_EQ(shown(), "Go to page three");
  SendMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(150, 90));
  EXPECT_EQ(shown(), "") << "leaving the element hides it";
  ClosePresentation();
  EndPlayerServices();
  lumira::display::StopDisplay();
  platform::Clock::Install(nullptr);
}

}  // namespace

namespace {

TEST(GlimviewTest, PresentationClassesAnswerTheirQuestions) {
  TempDir dir;
  const std::string show = WriteShow(dir);
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  StartPlayerServices();
  ASSERT_TRUE(RegisterPlayerClass());
  ASSERT_TRUE(OpenPresentation(kSourceFile, platform::ToDrivePath(show)));
  Player* player = CurrentPlayer();
  PropertyTable table{};
  // A table's first entry is count for the presentation and for a page alike: the one counts
  // pages, the other the elements of the page.
  ASSERT_EQ(player->appObject->classOps->propertyTable(player->appObject, &table), S_OK);
  ASSERT_EQ(std::string(table.entries[0].name), "count");
  EXPECT_EQ(table.entries[0].get(player->appObject), 3) << "three pages";
  ASSERT_EQ(player->currentPage->classOps->propertyTable(player->currentPage, &table), S_OK);
  EXPECT_EQ(table.entries[0].get(player->currentPage), 3) << "box, yellow box and picture";
  char name[16] = "";
  // Without a buffer the call returns the size needed, four letters and the closing zero; with a
  // buffer it returns 1 for success.
  EXPECT_EQ(GetPresentationName(player, nullptr, 0), 5);
  EXPECT_EQ(GetPresentationName(player, name, sizeof name), 1);
  EXPECT_STREQ(name, "Show");
  EXPECT_EQ(SetLanguageByName(player, "deutsch"), kUnknownLanguage) << "no language list";
  EXPECT_EQ(GoBack(player), E_FAIL) << "an empty history";
  // The failed GoBack must not disturb the target, which still names the page being shown.
  EXPECT_EQ(player->targetPageName, "One");
  // A relative name is taken from the presentation's own folder and brought to backslashes. A name
  // with a drive is left as it is, and one with a leading slash is converted to a drive path
  // without the folder.
  const std::string folder = ResolveFileName(player, "pics\\a.jpg");
  EXPECT_EQ(folder, platform::ToDrivePath(dir.path().string()) + "\\pics\\a.jpg");
  EXPECT_EQ(ResolveFileName(player, "pics/a.jpg"), folder) << "either separator";
  EXPECT_EQ(ResolveFileName(player, "D:\\x.jpg"), "D:\\x.jpg");
  EXPECT_EQ(ResolveFileName(player, "/tmp/x.jpg"), platform::ToDrivePath("/tmp/x.jpg"));
  std::vector<BYTE> bytes;
  EXPECT_EQ(LoadReferencedFile(player, "missing.jpg", &bytes), kLinkedFileUnreadable);
  EXPECT_EQ(LoadReferencedFile(player, "SHOW.GVP", &bytes), 0u) << "names are looked up case-insensitively";
  ClosePresentation();
  EndPlayerServices();
  lumira::display::StopDisplay();
}

}  // namespace

namespace {

// Empties the queue and dispatches what it finds. It also consumes WM_QUIT, so the next call
// reports only a quit posted after this one.
bool QuitPosted() {
  MSG message{};
  bool quit = false;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) quit = true;
    else DispatchMessage(&message);
  }
  return quit;
}

// Attribute 11 carries the style bits. With 0x08 set, Escape and an ordinary quit request are both
// ignored and only QuitCommand ends the show; without it the same request posts WM_QUIT.
TEST(GlimviewTest, StyleDecidesWindowPlaceBackgroundAndWhetherEscapeEnds) {
  TempDir dir;
  constexpr long kKeepsPlaying = 0x08;
  const std::string kept =
      player_test::WriteClickShow(dir.path().string(), {{11, kKeepsPlaying}, {20, 0x000080}}, "kept.gvp");
  const std::string plain = player_test::WriteClickShow(dir.path().string(), {}, "plain.gvp");
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  StartPlayerServices();
  ASSERT_TRUE(RegisterPlayerClass());
  for (int round = 0; round < 2; ++round) {
    // The second round opens a presentation with a background again: one
    // background class serves both.
    ASSERT_TRUE(OpenPresentation(kSourceFile, platform::ToDrivePath(kept))) << round;
    HWND window = PresentationWindow();
    RECT rect{};
    GetWindowRect(window, &rect);
    // The desktop size is read from the system and not assumed, so the centring sum holds for any
    // size of the headless display.
    const int desktopWidth = GetSystemMetrics(SM_CXSCREEN), desktopHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(rect.left, (desktopWidth - 200) / 2) << "a borderless window, centred";
    EXPECT_EQ(rect.top, (desktopHeight - 100) / 2);
    EXPECT_EQ(rect.right - rect.left, 200);
    ASSERT_NE(GetWindow(window, GW_OWNER), nullptr) << "the background window owns it";
    SendMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(QuitPosted()) << "style 0x08 keeps playing on Escape";
    SendMessage(window, kQuitRequestMessage, 0, 0);
    EXPECT_FALSE(QuitPosted()) << "and on an ordinary quit request";
    QuitCommand(CurrentPlayer(), window);
    EXPECT_TRUE(QuitPosted()) << "a forced quit still ends it";
    ClosePresentation();
  }
  ASSERT_TRUE(OpenPresentation(kSourceFile, platform::ToDrivePath(plain)));
  SendMessage(PresentationWindow(), WM_SYSCOMMAND, 0xF100, 0);
  SendMessage(PresentationWindow(), kQuitRequestMessage, 0, 0);
  EXPECT_TRUE(QuitPosted());
  ClosePresentation();
  EndPlayerServices();
  lumira::display::StopDisplay();
}

}  // namespace

namespace {

// Works a modal dialog in steps from a timer of its own window: a step
// that answers false is tried again at the next tick.
class StepDriver {
 public:
  using Step = std::function<bool()>;
  // The window class is registered once for the process, because a second RegisterClass with the
  // same name would fail. Only one driver may exist at a time: a second would take over current_
  // and leave the first without ticks.
  explicit StepDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
    static bool registered = [] {
      WNDCLASS windowClass{};
      // A window procedure cannot carry a captured object, so it finds the driver through the
      // static current_. The null check covers messages that arrive when no driver is alive.
      windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_TIMER && current_ != nullptr) current_->Tick();
        return DefWindowProc(window, message, wParam, lParam);
      };
      windowClass.lpszClassName = "player test driver";
      return RegisterClass(&windowClass) != 0;
    }();
    (void)registered;
    current_ = this;
    window_ = CreateWindowEx(0, "player test driver", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // The timer's messages are dispatched by whichever loop is running on the thread, including a
    // modal dialog's own. That lets steps go on while the call that opened the dialog has not
    // returned.
    SetTimer(window_, 1, 5, nullptr);
  }
  ~StepDriver() {
    // Destroying the window also ends its timer, so no tick can come after current_ is cleared.
    DestroyWindow(window_);
    current_ = nullptr;
  }
  size_t done() const { return next_; }

 private:
  void Tick() {
    // At most one step runs per tick, and next_ moves on only after the step has returned. A step
    // must not run a message loop of its own, or the next tick would enter the same step again.
    if (next_ < steps_.size() && steps_[next_]()) ++next_;
  }
  static inline StepDriver* current_ = nullptr;
  std::vector<Step> steps_;
  size_t next_ = 0;
  HWND window_ = nullptr;
};

void Press(int key) {
  lumira::user::InjectKey(key, true);
  lumira::user::InjectKey(key, false);
}

// The driver must exist before RunPlayerLoop, which does not return until the second step posts
// the quit message. The first step fills in the dialog, the second waits for the new presentation.
TEST(GlimviewTest, AnotherPresentationIsChosenInTheOpenDialog) {
  TempDir dir;
  const std::string first = player_test::WriteClickShow(dir.path().string(), {}, "first.gvp");
  const std::string second = player_test::WriteClickShow(dir.path().string(), {}, "second.gvp");
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  StartPlayerServices();
  ASSERT_TRUE(RegisterPlayerClass());
  ASSERT_TRUE(OpenPresentation(kSourceFile, platform::ToDrivePath(first)));
  std::string opened;
  StepDriver driver({
      [&] {
        const HWND active = GetActiveWindow();
        // An active window other than the presentation can only be the dialog here; until it
        // appears the step answers false and is tried again.
        if (active == nullptr || active == PresentationWindow()) return false;
        lumira::user::InjectText(platform::ToDrivePath(second).c_str());
        Press(VK_RETURN);
        return true;
      },
      [&] {
        // There can be a moment without a player between closing the first presentation and
        // opening the second, so null means wait.
        if (CurrentPlayer() == nullptr || CurrentPlayer()->sourcePath == platform::ToDrivePath(first)) return false;
        // Copied now, because the player is gone once the loop has ended.
        opened = CurrentPlayer()->sourcePath;
        PostQuitMessage(0);
        return true;
      },
  });
  // Posted to the thread and not to a window, so the player's loop has to pick the message out
  // itself; DispatchMessage would drop it.
  PostThreadMessage(GetCurrentThreadId(), kChooseAnotherMessage, 0, 0);
  RunPlayerLoop();
  EXPECT_EQ(driver.done(), 2u);
  EXPECT_EQ(opened, platform::ToDrivePath(second));
  EXPECT_EQ(CurrentPlayer(), nullptr) << "the loop closes the presentation when it ends";
  EndPlayerServices();
  lumira::display::StopDisplay();
}

}  // namespace

namespace {

TEST(RasterEngineTest, EightBitFramesTakeTheNearestPaletteEntry) {
  Surface s(4, 1, 8);
  // All other entries are black, so black has many equal matches, and the expected index 0 shows
  // that the lowest one wins.
  for (int i = 0; i < 256; ++i) s.frame.bitmapInfo.colors[i] = RGBQUAD{0, 0, 0, 0};
  s.frame.bitmapInfo.colors[1] = RGBQUAD{0, 0, 250, 0};    // red
  s.frame.bitmapInfo.colors[2] = RGBQUAD{200, 200, 200, 0};
  // Earlier matches are remembered between calls, so a change of palette has to be followed by a
  // clear. The second clear, at the end, keeps this palette's matches out of later tests.
  ClearPaletteCache();
  PaintPixel(s.surface, 0, 0, 0x00F01010);
  PaintPixel(s.surface, 1, 0, 0x00C8C0D0);
  PaintPixel(s.surface, 2, 0, 0x00101010);
  EXPECT_EQ(s.frame.bits[0], 1);
  EXPECT_EQ(s.frame.bits[1], 2);
  EXPECT_EQ(s.frame.bits[2], 0);
  // 0xFA is the 250 of the palette entry; the painted 0xF0 is lost.
  EXPECT_EQ(s.at(0, 0), 0xFA0000u) << "read back through the palette";
  ClearPaletteCache();
}

}  // namespace

namespace {

TEST(PageDisplayTest, PagesHeldInMemoryGetTheirObjectsOnce) {
  FramePlayer frame(64, 32);
  frame.player->mode = kModeEditing;  // the editor owns the records
  BYTE* page = Element(kTagSIDE, {}, 6, "Held");
  BYTE* a = Element(kTagUNIV, {{0, 0}, {1, 0}, {9, 0x8000}, {10, 0x8000}, {5, 0x00FF00}});
  BYTE* b = Element(kTagUNIV, {{0, 0x8000}, {1, 0}, {9, 0x8000}, {10, 0x8000}, {5, 0x0000FF}});
  // PageHolder gets a bare pointer into this vector, so elements has to outlive its use by the
  // page.
  std::vector<BYTE> elements = Counted({a, b});
  ObjectList list;
  ElementObject* object = BuildPageObjects(frame.player.get(), PageHolder{page, elements.data()}, &list);
  ASSERT_NE(object, nullptr);
  PropertyTable table{};
  ASSERT_EQ(object->classOps->propertyTable(object, &table), S_OK);
  EXPECT_EQ(table.entries[0].get(object), 2);
  // The same page record must give back the object already in the list and not a second one.
  EXPECT_EQ(BuildPageObjects(frame.player.get(), PageHolder{page, elements.data()}, &list), object);
  EXPECT_EQ(list.size(), 1u);
  DrawObject(frame.player.get(), object, nullptr);
  // In a 64-pixel frame 0x8000 is 32 pixels, so x = 5 falls in the left element and x = 40 in the
  // right one.
  EXPECT_EQ(frame.at(5, 5), 0x00FF00u);
  EXPECT_EQ(frame.at(40, 5), 0x0000FFu);
  DestroyObject(frame.player.get(), object, &list);
  // In editing mode destroying the page object leaves the records alone, so the test releases them
  // itself.
  for (BYTE* r : {page, a, b}) BlockFree(r);
}

}  // namespace

namespace {

TEST(ImageElementTest, PicturesComeFromTheRecordOrALinkedFile) {
  TempDir dir;
  FramePlayer frame(64, 32);
  // Linked names are looked up beside this path. Only its folder matters, since show.gvp itself is
  // not written.
  frame.player->sourcePath = platform::ToDrivePath(dir.file("show.gvp"));
  const std::vector<unsigned char> jpeg =
      player_test::MakeJpeg(dir.path().string(), player_test::WritePpm(dir.path().string(), 8, 4), {}, "pic.jpeg");
  ASSERT_FALSE(jpeg.empty());
  // JPEG data under a .gif name shows that a linked file is judged by its extension, while
  // embedded data of kind 0 is judged by its first bytes.
  player_test::WriteBytes(dir.file("pic.gif"), jpeg);
  const std::string jpegText(jpeg.begin(), jpeg.end());
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(32, '\0');
  struct Row {
    const char* what;
    LONG kind;
    std::string bytes;
    bool zero;
    DWORD warning;
    int pictureKind;
  } rows[] = {
      {"a PNG named as such", 3, png, false, 0, kPictureNone},
      {"a JPEG found by its first bytes", 0, jpegText, false, 0, kPictureJpeg},
      {"a linked .jpeg", 0x1000, "pic.jpeg", true, 0, kPictureJpeg},
      {"a linked .gif", 0x1000, "pic.gif", true, 0, kPictureNone},
      {"a linked file that is missing", 0x1000, "gone.jpg", true, kLinkedFileUnreadable, kPictureNone},
      {"a cut JPEG", 1, jpegText.substr(0, 40), false, kJpegStructure, kPictureNone},
  };
  for (const Row& row : rows) {
    BYTE* record = Element(kTagIMAG, {{14, row.kind}}, 22, row.bytes, row.zero);
    ElementObject object;
    object.record = record;
    object.tag = kTagIMAG;
    EXPECT_EQ(LoadPicture(&object, frame.player.get(), record), row.warning) << row.what;
    auto* state = dynamic_cast<PictureState*>(object.classData.get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->kind, row.pictureKind) << row.what;
    // Capacity is checked and not size, because a vector that was merely emptied would still hold
    // the file's memory.
    EXPECT_EQ(state->fileBlock.capacity(), 0u) << row.what << ": a file's bytes are kept only for a BMP";
    if (row.pictureKind == kPictureJpeg) {
      PixelRect extent;
      EXPECT_EQ(ImageExtent(&object, frame.player.get(), &extent), S_OK);
      EXPECT_EQ(extent.width, 8);
      EXPECT_EQ(extent.height, 4);
    }
    FreePicture(&object, frame.player.get());
    BlockFree(record);
  }
}

}  // namespace

namespace {

TEST(GlimviewTest, APackagedPlayerPlaysThePresentationAppendedToIt) {
  TempDir dir;
  const std::vector<unsigned char> show = player_test::ReadBytes(WriteShow(dir));
  // A stand-in for the player's own bytes, the presentation, the trailer.
  std::vector<unsigned char> packaged(4096, 0x90);
  // The offset is noted before the presentation is appended, so it is 4096, the place where its
  // first byte goes.
  const uint64_t at = packaged.size();
  packaged.insert(packaged.end(), show.begin(), show.end());
  const char magic[] = "GLIMPRES";
  // Eight bytes only: the array also holds the closing zero, which is not part of the trailer.
  packaged.insert(packaged.end(), magic, magic + 8);
  // The trailer ends the file: the eight letters, the offset in eight bytes and the length in
  // four, both lowest byte first. The offset 4096 is stored as 00 10 followed by six zeros. The
  // offset and length must match the appended bytes exactly.
  for (int i = 0; i < 8; ++i) packaged.push_back(static_cast<unsigned char>(at >> (8 * i)));
  const uint32_t length = static_cast<uint32_t>(show.size());
  for (int i = 0; i < 4; ++i) packaged.push_back(static_cast<unsigned char>(length >> (8 * i)));
  const std::string program = dir.file("packaged-player");
  player_test::WriteBytes(program, packaged);
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  StartPlayerServices();
  ASSERT_TRUE(RegisterPlayerClass());
  ASSERT_TRUE(OpenPresentation(kSourceOwnResource, platform::ToDrivePath(program)));
  EXPECT_EQ(PageName(CurrentPlayer()), "One");
  EXPECT_EQ(WindowPixel(CurrentPlayer(), 199, 99), 0xFF0000u);
  SendMessage(PresentationWindow(), WM_LBUTTONUP, 0, MAKELPARAM(20, 15));
  EXPECT_EQ(PageName(CurrentPlayer()), "Three") << "pages are read from the appended bytes";
  ClosePresentation();
  EndPlayerServices();
  lumira::display::StopDisplay();
}

}  // namespace
