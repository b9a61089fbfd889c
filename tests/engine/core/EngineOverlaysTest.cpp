// The overlays over a finished frame, with panels the test draws: the
// descriptor blended by the fade level at its place, its digits showing the
// average frame time once 25 frames were timed, the tag panel chosen by the
// frame's width, and nothing drawn for a panel that is missing.
#include "engine/core/CEngineOverlays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// A row of a 24-bit bitmap is padded to a multiple of four bytes: 40 pixels take 120 bytes as they
// are, 95 take 285 and are padded to 288.
int Stride(int width) { return (width * 3 + 3) & ~3; }

// A 24-bit BMP of one colour per column, `colour(x)` as {b, g, r}.
template <typename Colour>
void WriteBmp(const std::string& path, int width, int height, Colour colour) {
  const int stride = Stride(width);
  // The pixels start at 54, behind a 14-byte file header and a 40-byte info header. Filling with
  // zeros also settles the row padding and the header fields not set below.
  std::vector<unsigned char> file(54 + static_cast<size_t>(stride) * height, 0);
  // Copied as bytes because offsets such as 2, 10 and 14 are not aligned for a 32-bit write. The
  // byte order is the machine's own, and a BMP needs it little-endian.
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
  file[0] = 'B', file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  // Pixel offset, info header size, width and height. A positive height means the bottom row is
  // stored first.
  put32(10, 54), put32(14, 40), put32(18, static_cast<uint32_t>(width)), put32(22, static_cast<uint32_t>(height));
  // One plane and 24 bits a pixel. Both fields are 16 bits wide, and their high bytes stay 0 from
  // the fill.
  file[26] = 1, file[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The colour depends on x alone, so the stored row order makes no difference to these
      // panels.
      const auto c = colour(x);
      std::memcpy(&file[54 + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3], c.data(), 3);
    }
  FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);
}

using Bgr = std::array<unsigned char, 3>;

// A black frame of bare pixel rows, with no header before them, stored bottom row first like the
// buffers a DIB uses. Its rows have the same padding as the panels.
struct Frame {
  Frame(int w, int h) : width(w), height(h), bits(static_cast<size_t>(Stride(w)) * h, 0) {}
  // Top-down coordinates, as the overlays place themselves.
  Bgr At(int x, int y) const {
    // Row 0 from the top is the last one in memory: in a 100 × 60 frame (8, 8) lies in stored row
    // 51, at byte 51 × 300 + 24 = 15324. Nothing checks the range, so x and y must lie inside the
    // frame.
    const unsigned char* p = bits.data() + static_cast<size_t>(height - 1 - y) * Stride(width) + x * 3;
    return {p[0], p[1], p[2]};
  }
  int width, height;
  std::vector<BYTE> bits;
};

// Writes a full set of panels into a temporary folder before each test. A test that wants a panel
// changed or gone does that before it calls Load.
class EngineOverlaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBmp(dir.file("VidDescA.bmp"), 40, 20, [](int) { return Bgr{50, 100, 200}; });
    WriteBmp(dir.file("VidDescB.bmp"), 40, 20, [](int) { return Bgr{200, 0, 0}; });
    // Digit d is the grey 20 × d + 10, four pixels wide.
    WriteBmp(dir.file("VidDigits.bmp"), 40, 6, [](int x) {
      // x / 4 runs from 0 to 9 over the 40 columns, so the greys go from 10 to 190 in steps of 20
      // and a pixel's value tells which digit was copied.
      const unsigned char g = static_cast<unsigned char>(20 * (x / 4) + 10);
      return Bgr{g, g, g};
    });
    // The second and third widths are the frame widths at which the tag panel changes. The blue
    // byte, 1 to 3, marks which panel was drawn.
    const int widths[] = {64, 96, 128};
    for (int i = 0; i < 3; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "mp3tag%02d.bmp", i + 1);
      WriteBmp(dir.file(name), widths[i], 12, [i](int) { return Bgr{static_cast<unsigned char>(i + 1), 0, 0}; });
    }
  }
  std::string Folder() const { return dir.path().string() + "/"; }

  TempDir dir;
};

// At half strength 50 becomes 50 × 128 / 256 = 25. A fade of 255 has to give the panel's exact
// bytes: weighing by 255 / 256 would turn 200 into 199 and fail the first row.
TEST_F(EngineOverlaysTest, TheDescriptorBlendsAtItsPlaceByTheFadeLevel) {
  CEngineOverlays overlays;
  overlays.Load(Folder(), nullptr);
  ASSERT_TRUE(overlays.HasDescriptor());
  const struct {
    const char* name;
    int fade, deck;
    Bgr inside;
  } cases[] = {
      {"full strength", 255, 0, {50, 100, 200}},
      {"half: 128/256 of the panel over black", 128, 0, {25, 50, 100}},
      {"off", 0, 0, {0, 0, 0}},
      {"deck 1 shows the second panel", 255, 1, {200, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Frame frame(100, 60);
    overlays.Draw(CEngineOverlays::kDescriptor, c.fade, frame.bits.data(), frame.width, frame.height, c.deck, nullptr);
    EXPECT_EQ(frame.At(8, 8), c.inside) << "the panel's corner stands 8 pixels in";
    // The 40 × 20 panel covers x 8 to 47 and y 8 to 27, so this is its last pixel, and (48, 28) is
    // the first one diagonally beyond it.
    EXPECT_EQ(frame.At(47, 27), c.inside);
    EXPECT_EQ(frame.At(7, 8), (Bgr{0, 0, 0}));
    EXPECT_EQ(frame.At(48, 28), (Bgr{0, 0, 0}));
  }
  // A frame smaller than the panel's place: clipped, nothing outside it.
  Frame tiny(20, 12);
  // Twelve columns and four rows of the panel fit here, and (19, 11) is the last pixel of the
  // frame.
  overlays.Draw(CEngineOverlays::kDescriptor, 255, tiny.bits.data(), tiny.width, tiny.height, 0, nullptr);
  EXPECT_EQ(tiny.At(19, 11), (Bgr{50, 100, 200}));
  EXPECT_EQ(tiny.At(7, 7), (Bgr{0, 0, 0}));
}

// A panel whose upper half differs from its lower half, over a grey frame:
// the panel keeps its way up, the fade weighs it against the frame, and a
// fade of 0 leaves the frame.
TEST_F(EngineOverlaysTest, TheDescriptorKeepsItsWayUpAndWeighsAgainstTheFrame) {
  // Two colours are needed to see a panel drawn upside down; the panels of one colour from SetUp
  // could not show it.
  const Bgr upper{10, 20, 30}, lower{40, 50, 60};
  {
    const int width = 40, height = 20, stride = Stride(width);
    std::vector<unsigned char> file(54 + static_cast<size_t>(stride) * height, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
    file[0] = 'B', file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54), put32(14, 40), put32(18, width), put32(22, height);
    file[26] = 1, file[28] = 24;
    // Stored bottom row first.
    for (int row = 0; row < height; ++row)
      for (int x = 0; x < width; ++x)
        std::memcpy(&file[54 + static_cast<size_t>(row) * stride + static_cast<size_t>(x) * 3],
                    (row < height / 2 ? lower : upper).data(), 3);
    // Replaces the panel SetUp wrote, so it must come before Load.
    FILE* out = std::fopen(dir.file("VidDescA.bmp").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
  }
  CEngineOverlays overlays;
  overlays.Load(Folder(), nullptr);
  const struct {
    const char* what;
    int fade;
    Bgr top, bottom;
  } rows[] = {
      {"full strength", 255, upper, lower},
      {"half", 128, {50, 55, 60}, {65, 70, 75}},
      {"off", 0, {90, 90, 90}, {90, 90, 90}},
  };
  // At half strength both sides weigh 128 / 256: 10 gives 5 + 45 = 50 in the upper half, and 40
  // gives 20 + 45 = 65 in the lower one.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Frame frame(100, 60);
    std::memset(frame.bits.data(), 90, frame.bits.size());
    overlays.Draw(CEngineOverlays::kDescriptor, row.fade, frame.bits.data(), frame.width, frame.height, 0, nullptr);
    EXPECT_EQ(frame.At(8, 8), row.top);
    // Rows 8 to 17 hold the upper half and 18 to 27 the lower, so this check and the next stand on
    // both sides of the seam.
    EXPECT_EQ(frame.At(47, 17), row.top);
    EXPECT_EQ(frame.At(8, 18), row.bottom);
    EXPECT_EQ(frame.At(47, 27), row.bottom);
    EXPECT_EQ(frame.At(8, 28), (Bgr{90, 90, 90}));
  }
  Frame tiny(20, 12);
  overlays.Draw(CEngineOverlays::kDescriptor, 255, tiny.bits.data(), tiny.width, tiny.height, 0, nullptr);
  EXPECT_EQ(tiny.At(19, 11), upper) << "a clipped panel shows its top rows";
}

// The value is -1 until 25 times have been added. After that 12.34 ms reads as 123, and the digits
// 1, 2 and 3 are drawn over the descriptor.
TEST_F(EngineOverlaysTest, TheDigitsShowTheAverageFrameTimeOnceTwentyFiveFramesWereTimed) {
  CEngineOverlays overlays;
  overlays.Load(Folder(), nullptr);
  for (int i = 0; i < CEngineOverlays::kFrameTimeSamples - 1; ++i) overlays.AddFrameTime(12.34);
  EXPECT_EQ(overlays.FrameTimeValue(), -1) << "24 frames are not enough";
  overlays.AddFrameTime(12.34);
  EXPECT_EQ(overlays.FrameTimeValue(), 123) << "the average in tenths of a millisecond";
  Frame frame(100, 60);
  overlays.Draw(CEngineOverlays::kDescriptor, 255, frame.bits.data(), frame.width, frame.height, 0, nullptr);
  // Three cells of four pixels end 8 pixels before the panel's right edge,
  // vertically centred: panel x 20..31, y 7..12; the panel stands at (8, 8).
  const int expected[] = {1, 2, 3};
  // Reads a pixel inside each cell, at x 29, 33 and 37 in row 17, where the digits 1, 2 and 3 have
  // the greys 30, 50 and 70.
  for (int i = 0; i < 3; ++i) {
    const unsigned char g = static_cast<unsigned char>(20 * expected[i] + 10);
    EXPECT_EQ(frame.At(8 + 20 + 4 * i + 1, 8 + 7 + 2), (Bgr{g, g, g})) << "digit " << i;
  }
  EXPECT_EQ(frame.At(8 + 19, 8 + 9), (Bgr{50, 100, 200})) << "the panel beside the digits";
  // 500 ms would be 5000 tenths, which three cells cannot show. Fifty samples are twice the number
  // an average needs.
  for (int i = 0; i < 50; ++i) overlays.AddFrameTime(500.0);
  EXPECT_EQ(overlays.FrameTimeValue(), 999) << "three digits at most";
}

TEST_F(EngineOverlaysTest, TheSkinPlacesThePanels) {
  CEngineOverlays overlays;
  // The callback returns true once it has filled the rectangle. For other keys it returns false
  // and leaves the rectangle alone.
  overlays.Load(Folder(), [](const char* section, const char* key, RECT& r) {
    if (std::string(section) != "Video" || std::string(key) != "VidDesc") return false;
    r = RECT{30, 20, 70, 40};
    return true;
  });
  Frame frame(100, 60);
  overlays.Draw(CEngineOverlays::kDescriptor, 255, frame.bits.data(), frame.width, frame.height, 0, nullptr);
  EXPECT_EQ(frame.At(30, 20), (Bgr{50, 100, 200}));
  EXPECT_EQ(frame.At(8, 8), (Bgr{0, 0, 0}));

  // A skin's numbers far outside any frame draw nothing and overflow nothing.
  for (const LONG far : {LONG{2147483000}, LONG{-2147483000}}) {
    // This callback ignores the key, so both kinds of panel get the far place. The rectangle
    // itself stays within a LONG: 2147483000 + 40 is still below 2147483647.
    overlays.Load(Folder(), [far](const char*, const char*, RECT& r) {
      r = RECT{far, far, far + 40, far + 20};
      return true;
    });
    Frame outside(100, 60);
    overlays.Draw(CEngineOverlays::kDescriptor | CEngineOverlays::kTags, 255, outside.bits.data(), 100, 60, 0,
                  nullptr);
    EXPECT_EQ(outside.At(8, 8), (Bgr{0, 0, 0})) << far;
  }
}

// The widest panel that fits the frame is chosen: 95 still takes the 64-pixel one, 96 the next. A
// frame of 40 is narrower than all three and takes the first, clipped.
TEST_F(EngineOverlaysTest, TheTagPanelFollowsTheFrameWidth) {
  CEngineOverlays overlays;
  overlays.Load(Folder(), nullptr);
  ASSERT_TRUE(overlays.HasTags());
  const struct {
    int width, panel;
  } cases[] = {{40, 0}, {95, 0}, {96, 1}, {127, 1}, {128, 2}, {1000, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(overlays.PickTagPanel(c.width), c.panel);
    Frame frame(c.width, 40);
    overlays.Draw(CEngineOverlays::kTags, 255, frame.bits.data(), frame.width, frame.height, 0, nullptr);
    // The panel is 12 rows high and ends 8 above the bottom, so in 40 rows it covers 20 to 31, and
    // row 31 is read here.
    EXPECT_EQ(frame.At(8, 40 - 8 - 1)[0], c.panel + 1) << "the panel stands at the bottom left";
  }
}

// The three draws share one object, so a title written into the loaded panel itself would still
// show in the third. Whole frames are compared because the pixels of the text depend on the font.
TEST_F(EngineOverlaysTest, TagTextsAreDrawnIntoACopyOfThePanel) {
  CEngineOverlays overlays;
  overlays.Load(Folder(), nullptr);
  CEngineOverlays::SongTags tags;
  tags.title = "WWWW";
  Frame plain(200, 40), titled(200, 40), again(200, 40);
  overlays.Draw(CEngineOverlays::kTags, 255, plain.bits.data(), 200, 40, 0, nullptr);
  overlays.Draw(CEngineOverlays::kTags, 255, titled.bits.data(), 200, 40, 0, &tags);
  EXPECT_NE(titled.bits, plain.bits) << "the title is drawn";
  overlays.Draw(CEngineOverlays::kTags, 255, again.bits.data(), 200, 40, 0, nullptr);
  EXPECT_EQ(again.bits, plain.bits) << "the clean panel is copied again when the song goes";
}

// The hours appear above 3600 seconds, not at it: 3600 still reads 60:00. 3725 is 3600 + 2 × 60 +
// 5.
TEST_F(EngineOverlaysTest, LengthsAboveAnHourShowTheHours) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{59, "00:59"}, {3600, "60:00"}, {3601, "01:00:01"}, {3725, "01:02:05"}};
  for (const auto& c : cases) EXPECT_EQ(CEngineOverlays::FormatLength(c.seconds), c.text) << c.seconds;
}

// The files go before Load. Drawing with both flags must then leave the whole buffer at zero,
// though the second descriptor and two tag panels are still there.
TEST_F(EngineOverlaysTest, MissingPanelsLeaveTheirOverlayOff) {
  std::remove(dir.file("VidDescA.bmp").c_str());
  std::remove(dir.file("mp3tag02.bmp").c_str());
  CEngineOverlays overlays;
  overlays.Load(Folder(), nullptr);
  EXPECT_FALSE(overlays.HasDescriptor()) << "the second descriptor alone is not enough";
  EXPECT_FALSE(overlays.HasTags()) << "the tags need all three panels";
  Frame frame(200, 60);
  overlays.Draw(CEngineOverlays::kDescriptor | CEngineOverlays::kTags, 255, frame.bits.data(), frame.width,
                frame.height, 0, nullptr);
  EXPECT_EQ(frame.bits, std::vector<BYTE>(frame.bits.size(), 0));
}

}  // namespace
