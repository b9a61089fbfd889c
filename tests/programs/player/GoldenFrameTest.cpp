// Pages of a presentation rendered on the headless display at 640 × 480
// must equal the checked-in frames pixel for pixel: fitted and filled
// pictures, anti-aliased shapes and bevelled borders. With
// LUMIRA_UPDATE_GOLDEN set the frames are written anew instead (each
// looked at before it is checked in).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "programs/glimview/GlimviewProgram.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PageDisplay.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/PresentationWriter.h"
#include "tests/programs/player/PlayerTestFiles.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using player_test::Counted;
using player_test::Element;

// Positions and sizes are stored as fractions of the frame, with 0x10000 for its full width or
// height.
constexpr LONG kUnit = 0x10000;

// Adding half the divisor rounds to the nearest unit: X(320) is 0x8000, and Y(1) is 137 because
// 136.53 rounds up. The product is formed in 64 bits so that a large pixel count cannot overflow.
// The rounding is meant for values from zero up, since the division truncates toward zero.
LONG X(int pixels) { return static_cast<LONG>((int64_t{pixels} * kUnit + 320) / 640); }
LONG Y(int pixels) { return static_cast<LONG>((int64_t{pixels} * kUnit + 240) / 480); }

// A 24-bit BMP of a w × h checkerboard of two colours in 2 × 2 cells.
std::string Checkerboard(int w, int h, DWORD a, DWORD b) {
  // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride of 16,
  // while 8 pixels take 24 and need no padding.
  const int stride = (w * 3 + 3) & ~3;
  // The pixels start at 54, after a file header of 14 bytes and an info header of 40. The zero
  // fill also supplies the header fields not set below, among them "no compression".
  std::string bmp(54 + static_cast<size_t>(stride) * h, '\0');
  auto put32 = [&](size_t at, DWORD v) { std::memcpy(&bmp[at], &v, 4); };
  bmp[0] = 'B', bmp[1] = 'M';
  put32(2, static_cast<DWORD>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<DWORD>(w));
  // A positive height means the rows are stored from the bottom up, so y = 0 below is the lowest
  // row of the picture.
  put32(22, static_cast<DWORD>(h));
  bmp[26] = 1;
  bmp[28] = 24;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Whole-number division by two makes the cells: pixels 0 and 1 share cell 0, which takes
      // colour b at the origin, and x = 2 starts the next cell in colour a.
      const DWORD c = ((x / 2 + y / 2) % 2) ? a : b;
      char* p = &bmp[54 + static_cast<size_t>(y) * stride + x * 3];
      // BMP stores blue first, which is the low byte of a 0xRRGGBB colour: 0x2050C0 is written as
      // C0, 50, 20.
      p[0] = static_cast<char>(c), p[1] = static_cast<char>(c >> 8), p[2] = static_cast<char>(c >> 16);
    }
  }
  return bmp;
}

// Like the other builders here it returns a block that the caller must free; Page does so for the
// elements passed to it.
BYTE* Box(int x, int y, int w, int h, LONG colour) {
  return Element(kTagUNIV, {{0, X(x)}, {1, Y(y)}, {9, X(w)}, {10, Y(h)}, {5, colour}});
}

BYTE* Picture(int x, int y, int w, int h, LONG flags, const std::string& bytes) {
  return Element(kTagIMAG, {{0, X(x)}, {1, Y(y)}, {9, X(w)}, {10, Y(h)}, {11, flags}}, 22, bytes, false);
}

// Takes over the record: it is freed once it is set, so the caller must not use it afterwards. The
// element goes in by address because setting an attribute writes the block's pointer back.
void SetRecord(BYTE** element, int index, BYTE* record) {
  SetAttr(element, index, AttrValue::Counted(record));
  BlockFree(record);
}

// The centre and the two radii are fields 0 to 3 of the shape record in attribute 2; no position
// or size is set on the element itself. Horizontal and vertical radii have different scales: 90
// pixels are 9216 units across but 12288 down, which makes a circle on this frame.
BYTE* Ellipse(int cx, int cy, int a, int b, LONG colour) {
  BYTE* element = Element(kTagUNIV, {{5, colour}});
  BYTE* shape = NewAttrRecord();
  const LONG fields[4] = {X(cx), Y(cy), X(a), Y(b)};
  for (int i = 0; i < 4; ++i) SetRecordAttr(&shape, i, AttrValue::Int(fields[i]), kKindShape);
  SetRecord(&element, 2, shape);
  return element;
}

BYTE* Polygon(const std::vector<POINT>& pixels, LONG colour) {
  BYTE* element = Element(kTagUNIV, {{5, colour}});
  // Four bytes are kept free at the front for the length, which is known only after the points are
  // in.
  std::vector<BYTE> points(4);
  for (const POINT& p : pixels) {
    const LONG xy[2] = {X(p.x), Y(p.y)};
    points.insert(points.end(), reinterpret_cast<const BYTE*>(xy), reinterpret_cast<const BYTE*>(xy) + 8);
  }
  // The length counts bytes, not points, and leaves itself out: a triangle has three pairs of
  // four-byte numbers, so 24.
  const DWORD n = static_cast<DWORD>(points.size() - 4);
  std::memcpy(points.data(), &n, 4);
  BYTE* shape = NewAttrRecord();
  SetRecordAttr(&shape, 4, AttrValue::Counted(points.data()), kKindShape);
  SetRecord(&element, 2, shape);
  return element;
}

// The border's width is a fraction of the frame's width, rounded as X does it: 4 pixels become 410
// units. Types and widths vary from box to box, the two bevel colours stay the same.
BYTE* Bordered(int x, int y, int w, int h, LONG colour, LONG type, int width) {
  BYTE* element = Box(x, y, w, h, colour);
  BYTE* border = NewAttrRecord();
  SetRecordAttr(&border, 0, AttrValue::Int(type), kKindBorder);
  SetRecordAttr(&border, 1, AttrValue::Int(0xF0F0F0), kKindBorder);
  SetRecordAttr(&border, 2, AttrValue::Int(0x303030), kKindBorder);
  SetRecordAttr(&border, 3, AttrValue::Int(static_cast<LONG>((int64_t{width} * kUnit + 320) / 640)), kKindBorder);
  SetRecord(&element, 4, border);
  return element;
}

// Takes over the elements and frees them once their bytes are in the page's list. A box over the
// whole frame is put in front of them as the background, so the order in the list matters: behind
// the others it would cover them.
BYTE* Page(const char* name, LONG colour, std::vector<BYTE*> elements) {
  elements.insert(elements.begin(), Box(0, 0, 640, 480, colour));
  const std::vector<BYTE> list = Counted(elements);
  BYTE* record = Element(kTagSIDE, {}, 6, name);
  SetAttr(&record, 12, AttrValue::Counted(list.data()));
  for (BYTE* e : elements) BlockFree(e);
  return record;
}

// These names must match the ones WriteFixture gives its pages; each is also the stem of the
// checked-in PNG.
const char* const kPages[] = {"Fitted", "Filled", "Shapes", "Borders"};

std::string WriteFixture(const lumira::test::TempDir& dir) {
  const std::string folder = dir.path().string();
  // The picture is twice as wide as it is high, so none of the three boxes on the first page, 360
  // × 300, 180 × 400 and 200 × 80, has its proportions.
  const std::vector<unsigned char> jpegBytes =
      player_test::MakeJpeg(folder, player_test::WritePpm(folder, 96, 48), {"-quality", "90"}, "wide.jpg");
  const std::string jpeg(jpegBytes.begin(), jpegBytes.end());
  const std::string board = Checkerboard(8, 8, 0x2050C0, 0xF0E0A0);
  std::vector<BYTE*> pages;
  pages.push_back(Page("Fitted", 0xD0D8E0,
                       {Picture(40, 40, 360, 300, 0x400, jpeg), Picture(420, 40, 180, 400, 0x400, jpeg),
                        Picture(40, 360, 200, 80, 0x100, jpeg)}));
  pages.push_back(Page("Filled", 0x202020,
                       {Picture(20, 20, 300, 200, 0x200, board), Picture(340, 20, 280, 200, 0x201, board),
                        Picture(20, 240, 600, 220, 0x300, board)}));
  // The last box is given in raw units so that its edges miss the pixel grid: 0x3331 is about
  // 127.98 pixels from the left, and 0x1111 is a width of about 42.67. This pins down how uneven
  // edges are drawn.
  pages.push_back(Page("Shapes", 0xFFFFFF,
                       {Ellipse(160, 140, 120, 80, 0x3060C0), Ellipse(470, 130, 90, 90, 0x80C03020),
                        Polygon({{60, 440}, {200, 260}, {330, 450}}, 0x208040),
                        Polygon({{380, 300}, {600, 280}, {560, 460}, {420, 420}}, 0x80A0A000),
                        Element(kTagUNIV, {{0, 0x3331}, {1, 0x8889}, {9, 0x1111}, {10, 0x0AAB}, {5, 0x00602080}})}));
  pages.push_back(Page("Borders", 0xB0B0B0,
                       {Bordered(20, 20, 180, 120, 0x808080, 0x100, 1), Bordered(230, 20, 180, 120, 0x808080, 0x200, 4),
                        Bordered(440, 20, 180, 120, 0x808080, 0x300, 6), Bordered(20, 180, 180, 120, 0x808080, 0x400, 8),
                        Bordered(230, 180, 180, 120, 0x808080, 0x500, 3), Bordered(440, 180, 180, 120, 0x808080, 0x600, 10),
                        Bordered(20, 340, 290, 120, 0xA06040, 0x900, 12), Bordered(340, 340, 280, 120, 0x4060A0, 0x800, 5)}));
  BYTE* root = Element(kTagAPPL, {{9, 640}, {10, 480}}, 6, "Golden");
  BYTE* made = nullptr;
  EXPECT_EQ(BuildPresentation(root, {pages.begin(), pages.end()}, &made), S_OK);
  // The bytes are copied out before the built block is freed below.
  const std::vector<unsigned char> bytes(made, made + RecordLength(made));
  for (BYTE* b : pages) BlockFree(b);
  BlockFree(root);
  BlockFree(made);
  const std::string path = dir.file("golden.gvp");
  player_test::WriteBytes(path, bytes);
  return path;
}

TEST(GoldenFrameTest, PagesRenderAsTheCheckedInFrames) {
  lumira::test::TempDir dir;
  const std::string show = WriteFixture(dir);
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  StartPlayerServices();
  ASSERT_TRUE(RegisterPlayerClass());
  ASSERT_TRUE(OpenPresentation(kSourceFile, platform::ToDrivePath(show)));
  Player* player = CurrentPlayer();
  // The encoder is told 640 by 480 outright, so a frame of another size has to stop the test
  // before its bits are read.
  ASSERT_EQ(player->surface->frameRect.width, 640);
  ASSERT_EQ(player->surface->frameRect.height, 480);
  // The variable only has to exist; even an empty value switches to writing.
  const bool update = std::getenv("LUMIRA_UPDATE_GOLDEN") != nullptr;
  for (const char* page : kPages) {
    SetTargetPage(player, page);
    ASSERT_EQ(ShowCurrentPage(player, 0, 0), 1) << page;
    const std::string golden = std::string(GOLDEN_FRAMES) + "/" + page + ".png";
    // When updating, the frame is written straight over the checked-in file and the comparison is
    // left out. Otherwise it goes to the temporary folder and the checked-in file is only read.
    const std::string made = update ? golden : dir.file(std::string(page) + ".png");
    ASSERT_TRUE(lumira::imaging::EncodePngFile(made.c_str(), player->surface->bits, 640, 480, false, false));
    if (update) continue;
    // Starts at a failing value, so a run that never reports an exit code cannot pass as equal.
    int code = -1;
    // The AE metric is the number of differing pixels, and compare exits with 0 only when the
    // pictures match, so a single changed pixel fails the page.
    const std::string difference = lumira::test::RunProgram(
        {"compare", "-metric", "AE", made, golden, dir.file(std::string(page) + "-diff.png")}, &code, true);
    EXPECT_EQ(code, 0) << page << ": " << difference << " pixels differ";
  }
  ClosePresentation();
  EndPlayerServices();
  lumira::display::StopDisplay();
}

}  // namespace
