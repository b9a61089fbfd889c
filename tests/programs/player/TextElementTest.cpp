// Text elements rendered on the headless display at 640 × 480: the page
// of a plain and a rich text element in the font the presentation carries
// equals its checked-in frame (LUMIRA_UPDATE_GOLDEN writes it anew), and
// the text is where its boxes are, in its colours, wrapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "programs/glimview/GlimviewProgram.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementObject.h"
#include "programs/player/FontRegistry.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PageDisplay.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/RasterEngine.h"
#include "programs/player/TextElement.h"
#include "tests/programs/player/PlayerTestFiles.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Edge pixels may round differently where another FreeType or compiler
// decodes the same outlines; whole glyphs may not.
constexpr int kEdgePixelsAllowed = 40;

// Tally for one rectangle of a frame. Every pixel that is not pure white counts as ink, so the
// soft grey edges of glyphs raise pixels even when they match neither colour.
struct Ink {
  int pixels = 0;
  int red = 0;
  int darkBlue = 0;
  int bands = 0;  // runs of rows with ink, separated by empty rows
};

// Scans the rectangle from x0, y0 up to but not including x1, y1. The background must be white
// before the text is drawn, because any other colour would count as ink.
Ink InkIn(const FrameSurface* surface, int x0, int y0, int x1, int y1) {
  Ink ink;
  bool previousRow = false;
  for (int y = y0; y < y1; ++y) {
    bool row = false;
    for (int x = x0; x < x1; ++x) {
      // The mask drops the top byte, so only the 24 colour bits take part in the comparison with
      // white.
      const DWORD c = ReadPixel(surface, x, y) & 0xFFFFFF;
      if (c == 0xFFFFFF) continue;
      row = true;
      ++ink.pixels;
      const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 255), b = static_cast<int>(c & 255);
      // The colour tests accept solid strokes and leave out pixels blended towards white: 0xC80000
      // counts as red, while 0xFF8080 has a green of 128 and counts only as ink.
      if (r > 150 && g < 60 && b < 60) ++ink.red;
      if (r < 40 && g < 60 && b > 100) ++ink.darkBlue;
    }
    // A band is counted on the row where ink begins. Rows of ink, ink, empty, ink give 2, so lines
    // of text with an empty row between them are told apart.
    if (row && !previousRow) ++ink.bands;
    previousRow = row;
  }
  return ink;
}

// Goes through the whole player: display, services, class, presentation and page are set up in
// that order, then the finished frame is measured box by box and at last compared as a picture.
TEST(TextElementTest, TextPageRendersInItsBoxesAndAsTheCheckedInFrame) {
  lumira::test::TempDir dir;
  const std::string show = player_test::WriteTextShow(dir.path().string());
  if (show.empty()) GTEST_SKIP() << "DejaVu Sans missing";
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  StartPlayerServices();
  ASSERT_TRUE(RegisterPlayerClass());
  ASSERT_TRUE(OpenPresentation(kSourceFile, platform::ToDrivePath(show)));
  Player* player = CurrentPlayer();
  // The rectangles below and the size given to the PNG encoder are fixed for 640 × 480, so another
  // frame size has to end the test here.
  ASSERT_EQ(player->surface->frameRect.width, 640);
  ASSERT_EQ(player->surface->frameRect.height, 480);
  std::string path;
  FontSourceInfo info;
  ASSERT_TRUE(PlayerFonts().FindFont("DejaVu Sans", &path, &info));
  EXPECT_EQ(info.sourceKind, kFontEmbedded) << "the presentation's own font draws its text";
  SetTargetPage(player, "Text");
  ASSERT_EQ(ShowCurrentPage(player, 0, 0), 1);
  const FrameSurface* frame = player->surface.get();

  // The title may use rows 24 to 83. One band means that its ink has no empty row inside, as a
  // title broken onto a second line normally would.
  const Ink title = InkIn(frame, 32, 24, 608, 84);
  EXPECT_GT(title.pixels, 400);
  EXPECT_GT(title.darkBlue, 200) << "the plain text keeps its colour";
  EXPECT_EQ(title.bands, 1);
  const Ink rich = InkIn(frame, 32, 110, 412, 450);
  EXPECT_GT(rich.red, 300) << "the red run";
  EXPECT_GE(rich.bands, 3) << "a 48 pt line and a paragraph wrapped onto two lines";
  const Ink scrolled = InkIn(frame, 440, 110, 608, 230);
  EXPECT_GT(scrolled.pixels, 400) << "the lines and their scroll bar";
  // This area begins right of the rich box, which ends at x 412, and below the scrolled one, which
  // ends at y 230. A single pixel of ink here means text has left its box.
  const Ink outside = InkIn(frame, 420, 250, 640, 480);
  EXPECT_EQ(outside.pixels, 0) << "nothing is drawn outside the boxes";

  // Only the presence of the variable matters, so an empty value also turns the update on. The new
  // picture then goes straight to the golden path and the comparison is skipped, since it would
  // compare the file with itself.
  const bool update = std::getenv("LUMIRA_UPDATE_GOLDEN") != nullptr;
  const std::string golden = std::string(GOLDEN_FRAMES) + "/Text.png";
  const std::string made = update ? golden : dir.file("Text.png");
  ASSERT_TRUE(lumira::imaging::EncodePngFile(made.c_str(), frame->bits, 640, 480, false, false));
  if (!update) {
    int code = -1;
    // The AE metric is the number of pixels that differ, so 40 still passes and 41 fails. The
    // difference picture goes into the temporary folder next to the frame just made.
    const std::string difference =
        lumira::test::RunProgram({"compare", "-metric", "AE", made, golden, dir.file("Text-diff.png")}, &code, true);
    EXPECT_LE(std::atoi(difference.c_str()), kEdgePixelsAllowed) << difference << " pixels differ";
  }
  // Taken down in the reverse order of the setup: the presentation first, then the services it ran
  // on, then the display.
  ClosePresentation();
  EndPlayerServices();
  lumira::display::StopDisplay();
}

// A white memory frame of a player without presentation.
struct TextFrame : player_test::FramePlayer {
  // InkSpan takes everything that is not white for ink, so each frame has to start out white.
  TextFrame(LONG w, LONG h) : FramePlayer(w, h) { Fill(0xFFFFFF); }
};

// A TEXT record with its language texts (field n = texts[n]), format
// codes, font and further Int attributes.
BYTE* TextRecord(const std::vector<std::string>& texts, const std::vector<std::pair<int, long>>& ints,
                 const std::vector<LONG>& formats = {}, LONG points = 0) {
  // The returned element belongs to the caller, who frees it with BlockFree. The nested records
  // built below are freed in this function as soon as they have been set.
  BYTE* element = player_test::Element(kTagTEXT, ints);
  BYTE* language = NewAttrRecord();
  for (size_t n = 0; n < texts.size(); ++n) {
    const std::vector<unsigned char> blob = player_test::Blob(texts[n]);
    // The field number is the language number: with the texts "Hallo" and "Hello", language 1
    // reads "Hello" and language 2 finds no field.
    SetRecordAttr(&language, static_cast<int>(n), AttrValue::Counted(blob.data()), kKindLanguageText);
  }
  SetAttr(&element, 22, AttrValue::Counted(language));
  BlockFree(language);
  // Without format codes attribute 23 is left out altogether rather than set to an empty record.
  // The same holds below for the font in attribute 12 when points is 0.
  if (!formats.empty()) {
    BYTE* codes = NewAttrRecord();
    for (size_t n = 0; n < formats.size(); ++n) {
      SetRecordAttr(&codes, static_cast<int>(n), AttrValue::Int(formats[n]), kKindLanguageInt);
    }
    SetAttr(&element, 23, AttrValue::Counted(codes));
    BlockFree(codes);
  }
  if (points > 0) {
    BYTE* font = NewAttrRecord();
    SetRecordAttr(&font, 0, AttrValue::Int(points), kKindFont);
    const std::vector<unsigned char> face = player_test::Blob("DejaVu Sans");
    SetRecordAttr(&font, 1, AttrValue::Counted(face.data()), kKindFont);
    SetAttr(&element, 12, AttrValue::Counted(font));
    BlockFree(font);
  }
  return element;
}

// Each row sets one language and one mode and looks at what GetTextContent returns. Nothing is
// drawn, so the small frame only supplies a player.
TEST(TextElementTest, TextComesFromTheLanguageTheFileOrThePlaceholder) {
  lumira::test::TempDir dir;
  TextFrame frame(64, 32);
  // No show.gvp is written. The path is there for its folder, in which the bare name notes.txt of
  // a linked row is found.
  frame.player->sourcePath = platform::ToDrivePath(dir.file("show.gvp"));
  player_test::WriteBytes(dir.file("notes.txt"), {'f', 'r', 'o', 'm', ' ', 'f', 'i', 'l', 'e'});
  // The text column is compared exactly except in two rows: the placeholder row leaves it empty,
  // and "Fehler" only has to occur somewhere in the text. kTextOwnsBlock is expected only where
  // the text was read from a file.
  const struct {
    const char* what;
    std::vector<std::string> texts;
    std::vector<LONG> formats;
    int language;
    int mode;
    std::string text;
    int format;
    DWORD flags;
  } rows[] = {
      {"plain text of language 0", {"Hello"}, {}, 0, kModeNoScripts, "Hello", kTextPlain, 0},
      {"the current language", {"Hallo", "Hello"}, {}, 1, kModeNoScripts, "Hello", kTextPlain, 0},
      {"rich whatever the format code", {"{\\rtf1 x}"}, {0x300}, 0, kModeNoScripts, "{\\rtf1 x}", kTextRich, 0},
      {"a language without text", {"a", "b"}, {}, 2, kModeNoScripts, "", kTextPlain, 0},
      {"placeholder off screen", {"a", "b"}, {}, 2, kModeOffscreen, "", kTextRich, kTextPlaceholder},
      {"a linked text file", {"notes.txt"}, {0x1000}, 0, kModeNoScripts, "from file", kTextPlain, kTextOwnsBlock},
      {"a file name of no known type", {"notes.xyz"}, {0x1000}, 0, kModeNoScripts, "notes.xyz", kTextPlain, 0},
      {"a linked file that is missing", {"gone.txt"}, {0x1000}, 0, kModeNoScripts, "Fehler", kTextRich, 0},
  };
  for (const auto& row : rows) {
    // The file exists, so the row with notes.xyz shows that the unknown extension, not a missing
    // file, makes the name itself the text.
    player_test::WriteBytes(dir.file("notes.xyz"), {'x'});
    // All rows share one player, so mode and language are set anew each time; otherwise a row
    // would inherit them from the row before.
    frame.player->mode = row.mode;
    ASSERT_EQ(SetPlayerSetting(frame.player.get(), kSettingLanguage, row.language), 1);
    BYTE* record = TextRecord(row.texts, {}, row.formats);
    std::string text;
    int format = 0;
    DWORD flags = 0;
    GetTextContent(frame.player.get(), record, &text, &format, &flags);
    EXPECT_EQ(format, row.format) << row.what;
    EXPECT_EQ(flags, row.flags) << row.what;
    if (row.flags & kTextPlaceholder) EXPECT_NE(text.find("leerer Text"), std::string::npos) << row.what;
    else if (row.format == kTextRich && row.text == "Fehler") EXPECT_NE(text.find("Fehler"), std::string::npos);
    else EXPECT_EQ(text, row.text) << row.what;
    BlockFree(record);
  }
}

// The start values lie outside any frame, so the first ink pixel sets all four edges. If there is
// no ink, right stays -1, which the tests read as an empty frame.
struct Span {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  int colour = 0;  // pixels of the colour asked for
};

// The default colour has a bit above the 24 that are compared, so it matches no pixel and the
// colour count stays 0 unless a caller asks for a colour.
Span InkSpan(const FrameSurface* surface, const PixelRect& box, DWORD colour = 0x1000000) {
  Span span;
  for (LONG y = box.y; y < box.y + box.height; ++y) {
    for (LONG x = box.x; x < box.x + box.width; ++x) {
      const DWORD c = ReadPixel(surface, x, y) & 0xFFFFFF;
      if (c == 0xFFFFFF) continue;
      span.left = std::min<int>(span.left, x);
      span.right = std::max<int>(span.right, x);
      span.top = std::min<int>(span.top, y);
      span.bottom = std::max<int>(span.bottom, y);
      if (c == colour) ++span.colour;
    }
  }
  return span;
}

// Builds the text state, draws once and drops the state again, so each call starts afresh. The
// record stays with the caller and must live until the call returns.
HRESULT Draw(TextFrame& frame, BYTE* record, const PixelRect& bounds) {
  ElementObject object;
  object.tag = kTagTEXT;
  object.record = record;
  object.bounds = bounds;
  BuildText(&object, frame.player.get(), record);
  const HRESULT result = DrawTextElement(&object, frame.player.get(), record, frame.player->surface.get(), nullptr);
  object.classData.reset();
  return result;
}

TEST(TextElementTest, AlignmentMarginsShadowAndScale) {
  if (player_test::DejaVuSansFile().empty()) GTEST_SKIP() << "DejaVu Sans missing";
  // The box covers x 40 to 439 in a frame of 640 × 480, so its left edge, right edge and middle
  // (240) are the positions expected below.
  const PixelRect box{40, 20, 400, 80};
  const struct {
    const char* what;
    LONG alignment;
    int left, right;  // where the ink must lie (±4 px)
  } rows[] = {
      {"default aligns left", 0x11, 40, -1},
      {"0x12 centres", 0x12, -1, -1},
      {"0x14 aligns right", 0x14, -1, 439},
  };
  // Keeps the ink width of the last row drawn, as the yardstick for the doubled frame at the end
  // of this test.
  int inkWidth = 0;
  for (const auto& row : rows) {
    TextFrame frame(640, 480);
    BYTE* record = TextRecord({"Centre"}, {{13, row.alignment}}, {}, 24);
    ASSERT_EQ(Draw(frame, record, box), S_OK);
    const Span span = InkSpan(frame.player->surface.get(), PixelRect{0, 0, 640, 480});
    ASSERT_GE(span.right, 0) << row.what;
    inkWidth = span.right - span.left;
    if (row.left >= 0) EXPECT_NEAR(span.left, row.left, 4) << row.what;
    if (row.right >= 0) EXPECT_NEAR(span.right, row.right, 4) << row.what;
    // A row with -1 on both sides is the centred one: the middle of its ink is checked instead of
    // an edge.
    if (row.left < 0 && row.right < 0) EXPECT_NEAR((span.left + span.right) / 2, 240, 3) << row.what;
    EXPECT_GE(span.top, box.y) << row.what;
    BlockFree(record);
  }
  {
    // A left margin of an eighth of the frame moves the text by 80 px.
    TextFrame frame(640, 480);
    BYTE* record = TextRecord({"Centre"}, {{15, 0x2000}}, {}, 24);
    ASSERT_EQ(Draw(frame, record, box), S_OK);
    // 0x2000 is an eighth of 0x10000 and 640 / 8 is 80, so the ink begins near 40 + 80 = 120.
    EXPECT_NEAR(InkSpan(frame.player->surface.get(), PixelRect{0, 0, 640, 480}).left, 120, 4);
    BlockFree(record);
    // Margins wider than the box leave it empty.
    TextFrame empty(640, 480);
    // Each margin is half of the frame width, 320 px, so together they take 640 px from a box of
    // 400.
    BYTE* wide = TextRecord({"Centre"}, {{15, 0x8000}, {20, 0x8000}}, {}, 24);
    ASSERT_EQ(Draw(empty, wide, box), S_OK);
    EXPECT_LT(InkSpan(empty.player->surface.get(), PixelRect{0, 0, 640, 480}).right, 0);
    BlockFree(wide);
  }
  {
    // The shadow is drawn in its colour, moved by its offsets, under the text.
    TextFrame frame(640, 480);
    BYTE* record = TextRecord({"Centre"}, {{11, 0x000000}, {17, 0x00C000}, {18, 0x100}, {19, 0x100}}, {}, 24);
    ASSERT_EQ(Draw(frame, record, box), S_OK);
    // Only pixels of exactly this green are counted; those blended with the background or covered
    // by the black text are not.
    const Span shadow = InkSpan(frame.player->surface.get(), PixelRect{0, 0, 640, 480}, 0x00C000);
    EXPECT_GT(shadow.colour, 20);
    BlockFree(record);
  }
  {
    // At twice the design size the glyphs are twice as large.
    TextFrame frame(1280, 960);
    BYTE* record = TextRecord({"Centre"}, {}, {}, 24);
    // Frame and box are both doubled while the font stays at 24 pt, so any growth of the glyphs
    // comes from the scale between frame and design size.
    ASSERT_EQ(Draw(frame, record, PixelRect{80, 40, 800, 160}), S_OK);
    const Span span = InkSpan(frame.player->surface.get(), PixelRect{0, 0, 1280, 960});
    EXPECT_NEAR(span.right - span.left, 2 * inkWidth, 4);
    BlockFree(record);
  }
}

TEST(TextElementTest, ScrollBarMovesTheTextByUnitsAndPages) {
  if (player_test::DejaVuSansFile().empty()) GTEST_SKIP() << "DejaVu Sans missing";
  TextFrame frame(640, 480);
  std::string lines;
  for (int i = 0; i < 12; ++i) lines += "Line " + std::to_string(i) + "\n";
  // 0x111 is the left alignment 0x11 with 0x100 added, and with it the element is expected to get
  // a scroll bar.
  BYTE* record = TextRecord({lines}, {{13, 0x111}}, {}, 12);
  ElementObject object;
  object.tag = kTagTEXT;
  object.record = record;
  object.bounds = PixelRect{40, 40, 200, 120};
  object.flags = kObjectDrawn;
  // The object is constructed here instead of going through Draw, because the scroll position has
  // to survive from one press to the next.
  ASSERT_EQ(TextConstruct(&object, frame.player.get(), record, nullptr), S_OK);
  ASSERT_EQ(object.inputHooks, &kTextInputHooks);
  FrameSurface* surface = frame.player->surface.get();
  auto redraw = [&] {
    // The rectangle is given in 256ths of a pixel, hence the shifts by 8. Without the white fill
    // the ink of the earlier scroll position would be measured as well.
    FillRectangle(surface, 0xFFFFFF, PixelRect{0, 0, 640 << 8, 480 << 8}, nullptr);
    ASSERT_EQ(DrawTextElement(&object, frame.player.get(), record, surface, nullptr), S_OK);
  };
  redraw();
  // This pointer is used through all later presses and redraws, so the test depends on classData
  // keeping the same state object.
  auto* state = dynamic_cast<TextEditState*>(object.classData.get());
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->flags & kTextScrollBar);
  EXPECT_EQ(state->bar.width, 16);
  EXPECT_GT(state->bar.total, state->bar.page) << "twelve lines overflow the box";
  // The bar fills the rightmost 16 pixels; the text stays left of it.
  EXPECT_GT(InkSpan(surface, PixelRect{224, 40, 16, 120}).right, 0);
  const Span before = InkSpan(surface, PixelRect{40, 40, 184, 120});
  ASSERT_GE(before.top, 40);
  const struct {
    const char* what;
    LONG y;
    LONG position;
  } presses[] = {
      {"the up arrow at the top changes nothing", 45, 0},
      {"the down arrow moves one unit", 155, 1},
      {"the down arrow again", 155, 2},
      {"the up arrow moves back", 45, 1},
  };
  // x 232 is inside the bar (224 to 239); y 45 and 155 are 5 px from the box's top and bottom, on
  // the arrows. The position carries over from row to row, so the order of the rows matters.
  for (const auto& p : presses) {
    kTextInputHooks.mouseDown(frame.player.get(), &object, 232, p.y);
    kTextInputHooks.mouseUp(frame.player.get(), &object, 232, p.y);
    EXPECT_EQ(state->bar.position, p.position) << p.what;
    EXPECT_EQ(state->bar.flags, 0u) << p.what;
  }
  // A held down arrow presses again at every tick of its repeat timer
  // (the frame here has no window, so the test stands in for the timer).
  kTextInputHooks.mouseDown(frame.player.get(), &object, 232, 155);
  EXPECT_EQ(state->bar.position, 2);
  // A made-up timer id stands for the running repeat. A tick with another id must be ignored,
  // while two ticks with this one move the text from 2 to 4.
  state->barRepeat.id = 0x4200 | kClassTimerKind;
  kTextInputHooks.timer(frame.player.get(), &object, 0x4300 | kClassTimerKind);
  EXPECT_EQ(state->bar.position, 2) << "another object's timer";
  kTextInputHooks.timer(frame.player.get(), &object, 0x4200 | kClassTimerKind);
  kTextInputHooks.timer(frame.player.get(), &object, 0x4200 | kClassTimerKind);
  EXPECT_EQ(state->bar.position, 4);
  kTextInputHooks.mouseUp(frame.player.get(), &object, 232, 155);
  EXPECT_EQ(state->barRepeat.id, 0u) << "the release stops the repeat";
  // Three presses of the up arrow take the position from 4 to 1, where the checks after the redraw
  // expect it.
  kTextInputHooks.mouseDown(frame.player.get(), &object, 232, 45);
  kTextInputHooks.mouseDown(frame.player.get(), &object, 232, 45);
  kTextInputHooks.mouseDown(frame.player.get(), &object, 232, 45);
  kTextInputHooks.mouseUp(frame.player.get(), &object, 232, 45);
  EXPECT_EQ(state->bar.position, 1);
  // A press beside the bar leaves the text where it is.
  kTextInputHooks.mouseDown(frame.player.get(), &object, 100, 155);
  EXPECT_EQ(state->bar.position, 1);
  redraw();
  const Span after = InkSpan(surface, PixelRect{40, 40, 184, 120});
  // One unit is 16 pixels: the first line moved up out of the box, so the
  // ink starts at the second line's top, 16 pixels above where it stood.
  EXPECT_LT(after.top - 40, 16);
  EXPECT_NE(after.top, before.top);
  // A page-down press in the track below the thumb moves a whole page.
  const LONG page = state->bar.page;
  // thumbBottom counts from the top of the box, so 40 turns it into a frame coordinate and 3 more
  // pixels put the press just below the thumb.
  kTextInputHooks.mouseDown(frame.player.get(), &object, 232, state->bar.thumbBottom + 40 + 3);
  kTextInputHooks.mouseUp(frame.player.get(), &object, 232, 0);
  // The position stops where the last page is full: with a total of 12 and a page of 7, a move
  // from 1 would give 8 but ends at 5.
  EXPECT_EQ(state->bar.position, std::min<LONG>(1 + page, state->bar.total - page));
  object.classData.reset();
  BlockFree(record);
}

}  // namespace
