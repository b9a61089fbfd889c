// The button renderer: state looks, caption placement and colours, focus
// frames, markers, state images cut from skin images.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/files/PathConversion.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/CRV_UniButtonGUIBase.h"
#include "skin/render/RendererFlags.h"
#include "tests/gfx/imagefile/ImageMagickTool.h"
#include "tests/skin/render/DrawingTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using skin_render_test::Pixels;
using skin_render_test::TestControl;
using skin_render_test::TestFont;

// The returned pointer owns the image. Many tests pass it straight to a setter, which leaves the
// button as the only holder.
SmartPointer<CRV_DIB> Solid(int w, int h, COLORREF colour) {
  auto dib = SmartPointer<CRV_DIB>::Owning(new CRV_DIB);
  dib->Create(w, h, 24, 0);
  dib->Fill(colour);
  return dib;
}

class ButtonFixture : public ::testing::Test {
 protected:
  enum class State { Normal, Disabled, Highlighted, Pressed };

  // Draws over a picture cleared to `background`.
  std::vector<uint32_t> Draw(TestControl& control, State state = State::Normal, uint32_t background = 0) {
    // Sizing comes before filling, so that the background covers the whole picture the button is
    // then drawn on. Only what differs from it was painted by the button.
    skin_render_test::SizeContext(rc_, control);
    skin_render_test::FillContext(rc_, background);
    rc_.BeginDraw(nullptr);
    switch (state) {
      case State::Normal: button_.DrawNormal(&rc_, &control); break;
      case State::Disabled: button_.DrawDisabled(&rc_, &control); break;
      case State::Highlighted: button_.DrawHighlighted(&rc_, &control); break;
      case State::Pressed: button_.DrawPressed(&rc_, &control); break;
    }
    rc_.EndDraw();
    return Pixels(rc_);
  }
  // The top byte is masked off, so only red, green and blue decide whether a pixel counts.
  static int Count(const std::vector<uint32_t>& pixels, uint32_t rgb) {
    int n = 0;
    for (uint32_t p : pixels) n += (p & 0xFFFFFF) == rgb;
    return n;
  }

  CRV_UniButtonGUIBase button_;
  CRVControlRC rc_;
};

TEST_F(ButtonFixture, StartsWithTheDocumentedLook) {
  EXPECT_FALSE(button_.IsValid());
  EXPECT_EQ(button_.Alpha.Get(), 255);
  // Index 6 selects the disabled image itself, while -1 for the checked variant means that none is
  // set and a checked control falls back to the plain disabled index. EachStateChoosesItsImage
  // draws these cases.
  EXPECT_EQ(button_.GetDisabledDibIndex(), 6);
  EXPECT_EQ(button_.GetDisabledCheckedDibIndex(), -1);
  EXPECT_EQ(button_.GetBorderColor(), (RGBAColor<short>{255, 255, 255, 255}));
  EXPECT_EQ(button_.GetMarkerColor(), (RGBAColor<short>{255, 0, 0, 255}));
  EXPECT_EQ(button_.GetBorderStyle().style, RVB_BST_DOTTED);
  EXPECT_STREQ(button_.GetNormalFont()->lfFaceName, "Arial");
  EXPECT_EQ(button_.GetGenericOptions()->borders.left, 10);
  // TextColor is a property object with Set and Get; all four components, alpha included, must
  // survive the round trip.
  button_.TextColor.Set(RGBAColor<short>{10, 20, 30, 40});
  EXPECT_EQ(button_.TextColor.Get(), (RGBAColor<short>{10, 20, 30, 40}));
  button_.SetExtraColor(RGBAColor<short>{300, -300, 5, 0});
  EXPECT_EQ(button_.GetExtraColor(), (RGBAColor<short>{255, -255, 5, 0})) << "components are limited to +-255";
}

TEST(CRV_UniButtonGUIBase, CaptionRectangleFollowsTheAlignmentBits) {
  // A caption of 16 x 14 in a control of 100 x 20 is centred at (100 - 16) / 2 = 42 and (20 - 14)
  // / 2 = 3. Right alignment starts at 100 - 16 = 84 and bottom alignment at 20 - 14 = 6; left and
  // top keep one pixel free.
  const SIZE extent{16, 14};
  const struct {
    unsigned int controlFlags;
    unsigned int alignment;
    // Horizontal alignment moves only the left edge, and the right edge stays at the control's
    // width. The caption's real right end is therefore left plus extent. Right wins when both bits
    // are set, and the multiline and multiple-font flags give the whole client area.
    RECT expected;
  } cases[] = {
      {0, 0, {42, 3, 100, 20}},
      {0, RVB_TEXT_LEFT, {1, 3, 100, 20}},
      {0, RVB_TEXT_RIGHT, {84, 3, 100, 20}},
      {0, RVB_TEXT_LEFT | RVB_TEXT_RIGHT, {84, 3, 100, 20}},
      {0, RVB_TEXT_TOP, {42, 1, 100, 15}},
      {0, RVB_TEXT_BOTTOM, {42, 6, 100, 20}},
      {RVB_MULTILINE, RVB_TEXT_RIGHT, {0, 0, 100, 20}},
      {RVB_MULTIPLE_FONTS, 0, {0, 0, 100, 20}},
  };
  for (const auto& c : cases) {
    const RECT r = CRV_UniButtonGUIBase::CaptionRect(100, 20, extent, c.controlFlags, c.alignment);
    EXPECT_EQ(std::make_pair(r.left, r.top), std::make_pair(c.expected.left, c.expected.top)) << c.alignment;
    EXPECT_EQ(std::make_pair(r.right, r.bottom), std::make_pair(c.expected.right, c.expected.bottom)) << c.alignment;
  }
}

TEST_F(ButtonFixture, FocusFramesSetExactlyTheirPixels) {
  using Pixel = std::pair<int, int>;
  auto painted = [&](int w, int h) {
    TestControl control(w, h, "");
    control.SetState(RVB_STATE_ENABLED | RVB_STATE_FOCUSED);
    // The second call differs from the first in border style and size, so the look of the earlier
    // drawing must not be reused.
    button_.Invalidate(&control);
    const std::vector<uint32_t> pixels = Draw(control);
    std::set<Pixel> set;
    for (int i = 0; i < w * h; ++i)
      if ((pixels[i] & 0xFFFFFF) == 0xFFFFFF) set.insert({i % w, i / w});
    return set;
  };
  // The dotted frame sets those edge pixels whose x + y is odd: (1, 0) and (0, 1) are set, the
  // corner (0, 0) is not.
  EXPECT_EQ(painted(4, 3), (std::set<Pixel>{{1, 0}, {3, 0}, {0, 1}, {1, 2}, {3, 2}}));

  tagsRVBBorderStyle style = button_.GetBorderStyle();
  style.style = RVB_BST_DEFAULT;
  style.penColor = RGB(255, 255, 255);
  button_.SetBorderStyle(style);
  std::set<Pixel> expected;
  // Adds every pixel of a rectangle. The two strokes of a corner mark overlap, which does no harm
  // in a set.
  auto add = [&](int x, int y, int w, int h) {
    for (int i = x; i < x + w; ++i)
      for (int j = y; j < y + h; ++j) expected.insert({i, j});
  };
  // Marks 10 x 5 long (60 / 6, 30 / 6), 2 thick, in all four corners.
  add(0, 28, 10, 2), add(0, 25, 2, 5), add(50, 28, 10, 2), add(58, 25, 2, 5);
  add(50, 0, 10, 2), add(58, 0, 2, 5), add(0, 0, 10, 2), add(0, 0, 2, 5);
  EXPECT_EQ(painted(60, 30), expected);

  TestControl unfocused(60, 30, "");
  // The state still says focused, so this shows that the option alone suppresses the frame.
  unfocused.SetOptions(RVB_NO_FOCUSFRAME);
  unfocused.SetState(RVB_STATE_ENABLED | RVB_STATE_FOCUSED);
  button_.Invalidate(&unfocused);
  EXPECT_EQ(Count(Draw(unfocused), 0xFFFFFF), 0);
}

TEST_F(ButtonFixture, MarkersNeedAnAreaAndMayHaveABorder) {
  TestControl control(10, 10, "");
  // Left and right are both 2, which makes the width 0 although the height is 6.
  button_.SetMarkerRect(CRVRect<int>{2, 2, 2, 8});
  button_.SetMarkerDib(Solid(4, 4, RGB(0, 255, 0)));
  EXPECT_EQ(Count(Draw(control), 0x00FF00), 0) << "a marker of width 0 is not drawn";
  // An empty pointer takes the image away again, so the marker falls back to its colour, red by
  // default.
  button_.SetMarkerDib(SmartPointer<CRV_DIB>());
  button_.SetMarkerRect(CRVRect<int>{2, 2, 8, 8});
  button_.SetMarkerStyle(RVB_MST_BORDER);
  // Setting the marker rectangle only stores it, and the look is valid after the first drawing, so
  // the new marker needs this call to appear.
  button_.Invalidate(&control);
  const std::vector<uint32_t> pixels = Draw(control);
  EXPECT_EQ(pixels[4 * 10 + 4] & 0xFFFFFF, 0xFF0000u) << "no marker image: the marker colour";
  // The dark line is sampled at the marker's top left corner and the light one on its bottom row,
  // 7, since the rectangle ends before 8.
  EXPECT_EQ(pixels[2 * 10 + 2] & 0xFFFFFF, 0x818287u) << "dark etched line";
  EXPECT_EQ(pixels[7 * 10 + 4] & 0xFFFFFF, 0xF2F2F2u) << "light etched line";
}

TEST_F(ButtonFixture, StateImagesAreCutFromTheSourceOnlyWhenTheRectangleFits) {
  TestControl control(4, 2, "");
  auto source = Solid(8, 4, RGB(1, 2, 3));
  auto before = Solid(4, 2, RGB(9, 9, 9));
  button_.SetPressedDib(before);
  const RECT good{4, 2, 8, 4};
  // The refused rows come before the inverted one on purpose: that row replaces the pressed image,
  // and the refused ones are checked against the old one.
  const struct {
    int type;
    RECT rect;
    int result;
  } cases[] = {
      {RVB_DIB_PRESSED, {5, 2, 9, 4}, 0},   // one pixel past the source
      {RVB_DIB_PRESSED, {4, 2, 4, 4}, 0},   // empty
      {RVB_DIB_PRESSED, {-1, 0, 3, 2}, 0},  // outside
      {9, good, 0},
      {RVB_DIB_PRESSED, {8, 4, 4, 2}, 1},   // inverted: normalised
  };
  for (const auto& c : cases) {
    // Saved before the call, so that a refusal can be shown to leave the placement as well as the
    // image alone.
    const RECT oldPlacement = button_.GetPlacement(c.type);
    EXPECT_EQ(button_.SetDibFromSource(c.type, source.Get(), &c.rect, &control), c.result) << c.rect.left;
    if (c.result == 0) {
      // Type 9 has no slot, so GetDib returns null for it; the other refused rows must still
      // return the image set before.
      EXPECT_EQ(button_.GetDib(c.type, 0, &control), c.type < 9 ? before.Get() : nullptr);
      EXPECT_EQ(button_.GetPlacement(c.type).right, oldPlacement.right) << "the placement is kept";
    }
  }
  CRV_DIB* cut = button_.GetDib(RVB_DIB_PRESSED, 0, &control);
  // The inverted rectangle {8, 4, 4, 2} was put in order as {4, 2, 8, 4}, so a new image 4 wide
  // was cut and the placement's left edge is 4.
  ASSERT_NE(cut, before.Get());
  EXPECT_EQ(cut->GetWidth(), 4);
  EXPECT_EQ(cut->GetPixelColor(POINT{0, 0}), RGB(1, 2, 3));
  EXPECT_EQ(button_.GetPlacement(RVB_DIB_PRESSED).left, 4);
  EXPECT_FALSE(before->IsEmpty()) << "the replaced image is released, not emptied";

  // Filling the standard slot also makes its image the current one.
  EXPECT_EQ(button_.SetDibFromSource(RVB_DIB_STANDARD, source.Get(), &good, &control), 1);
  EXPECT_EQ(button_.GetCurrentDib().Get(), button_.GetDib(RVB_DIB_STANDARD, 0, &control));

  // A generation that fails reports it and keeps the slot's image.
  control.SetOptions(RVB_GENERIC_GRAPHICS);
  // Without options a generic image cannot be generated. Unlike the peak meter, which returns true
  // in such a case, the button reports 0.
  button_.SetGenericOptions(SmartPointer<tagsRVGUIGenericOptions>());
  CRV_DIB* standard = button_.GetDib(RVB_DIB_STANDARD, 0, &control);
  EXPECT_EQ(button_.SetDibFromSource(RVB_DIB_STANDARD, source.Get(), &good, &control), 0);
  EXPECT_EQ(button_.GetDib(RVB_DIB_STANDARD, 0, &control), standard);
}

TEST_F(ButtonFixture, SharedImagesKeepTheirPixelsWhenASlotLetsGo) {
  auto shared = Solid(4, 4, RGB(5, 5, 5));
  // A second reference to the same image, standing for another user of it. When the slot takes a
  // new image it may only give up its own reference, never clear the pixels.
  SmartPointer<CRV_DIB> otherHolder = shared;
  button_.StandardDib.Set(shared);
  button_.StandardDib.Set(Solid(4, 4, RGB(6, 6, 6)));
  EXPECT_FALSE(otherHolder->IsEmpty());
  EXPECT_EQ(otherHolder->GetPixelColor(POINT{1, 1}), RGB(5, 5, 5));
}

TEST_F(ButtonFixture, EachStateChoosesItsImage) {
  TestControl control(4, 4, "");
  // Each image has its own red value, so the drawn pixel names the image that was chosen: 10 is
  // 0x0A, 20 is 0x14, 30 is 0x1E, 50 is 0x32, 60 is 0x3C and 70 is 0x46.
  button_.SetStandardDib(Solid(4, 4, RGB(10, 0, 0)));
  button_.SetSecondDib(Solid(4, 4, RGB(20, 0, 0)));
  button_.SetThirdDib(Solid(4, 4, RGB(30, 0, 0)));
  button_.SetPressedDib(Solid(4, 4, RGB(50, 0, 0)));
  button_.SetMouseOverDib(Solid(4, 4, RGB(70, 0, 0)));
  button_.SetDisabledDib(Solid(4, 4, RGB(60, 0, 0)));

  // Index 0 is the standard image, 1 the second and 2 the third. The checked disabled index is
  // used once it is not -1 and the state is checked. The first row comes again after the disabled
  // ones, so anything a disabled drawing left behind would show.
  const struct {
    int standardIndex;
    short disabledIndex;
    short disabledCheckedIndex;
    unsigned int state;
    State draw;
    uint32_t expected;
  } cases[] = {
      {0, 6, -1, 1, State::Normal, 0x0A0000},
      {2, 6, -1, 1, State::Normal, 0x1E0000},
      {7, 6, -1, 1, State::Normal, 0x000000},  // no background image
      {0, 6, -1, 1, State::Pressed, 0x320000},
      {0, 6, -1, 1, State::Highlighted, 0x460000},
      {0, 6, -1, 0, State::Disabled, 0x3C0000},
      {0, 6, 1, RVB_STATE_CHECKED, State::Disabled, 0x140000},
      {0, 6, -1, 1, State::Normal, 0x0A0000},
      {0, -1, -1, RVB_STATE_CHECKED, State::Disabled, 0x030303},  // grey copy of the standard image
  };
  for (const auto& c : cases) {
    button_.SetStandardDibIndex(c.standardIndex);
    button_.SetDisabledDibIndex(c.disabledIndex);
    button_.SetDisabledCheckedDibIndex(c.disabledCheckedIndex);
    control.SetState(c.state);
    // Needed for each row, because setting the disabled index does not mark the look.
    button_.Invalidate(&control);
    EXPECT_EQ(Draw(control, c.draw)[5] & 0xFFFFFF, c.expected) << static_cast<int>(c.draw) << " " << c.standardIndex;
  }
  button_.SetStandardDibIndex(7);
  button_.DrawNormal(&rc_, &control);
  // The drawing itself writes the index back: 7 has no image behind it, and after the draw the
  // button holds -1.
  EXPECT_EQ(button_.GetStandardDibIndex(), -1);
}

TEST_F(ButtonFixture, CaptionColourFollowsStateAndFlags) {
  // All the looks share one bold face, so the rows differ in colour alone and the strokes contain
  // pixels of the pure colour.
  button_.SetNormalFont(TestFont(-24, 700));
  button_.SetPressedFont(TestFont(-24, 700));
  button_.SetHighlightedFont(TestFont(-24, 700));
  button_.TextColor.Set(RGBAColor<short>{255, 0, 0, 255});
  button_.SetHilitePressedTextColor(RGBAColor<short>{0, 255, 0, 255});
  button_.SetPressedTextColor(RGBAColor<short>{0, 0, 255, 255});
  button_.SetHighlightedTextColor(RGBAColor<short>{255, 255, 0, 255});
  // The second and third rows have the same state and the same call; only the flag decides between
  // the hilite colour and the pressed colour. The last two rows differ only in the state word.
  const struct {
    unsigned int flags;
    unsigned int state;
    State draw;
    uint32_t expected;
  } cases[] = {
      {0, 0x81, State::Normal, 0xFF0000},
      {RVB_HILITE_PRESSED_TXT, 0x83, State::Pressed, 0x00FF00},
      {0, 0x83, State::Pressed, 0x0000FF},
      {0, 0x81, State::Highlighted, 0xFFFF00},
      {0, 0x83, State::Highlighted, 0xFF0000},  // pressed, not checked: the normal colour
  };
  // All four colours are counted in each picture, so a row fails when the right colour is missing
  // and also when a wrong one appears beside it.
  const uint32_t all[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  for (const auto& c : cases) {
    TestControl control(60, 30, "HH");
    control.SetOptions(c.flags);
    control.SetState(c.state);
    button_.Invalidate(&control);
    const std::vector<uint32_t> pixels = Draw(control, c.draw);
    for (uint32_t colour : all)
      EXPECT_EQ(Count(pixels, colour) > 0, colour == c.expected) << std::hex << colour << " for " << c.expected;
  }
}

TEST_F(ButtonFixture, SettersThatMarkAndSettersThatStore) {
  TestControl control(4, 4, "");
  // The look has to be valid first, otherwise the setters below could not be told apart by whether
  // they spoil it.
  Draw(control);
  ASSERT_TRUE(button_.IsValid());
  button_.TextColor.Set(RGBAColor<short>{1, 2, 3, 255});
  button_.SetMarkerRect(CRVRect<int>{0, 0, 1, 1});
  button_.SetDisabledDibIndex(3);
  EXPECT_TRUE(button_.IsValid()) << "these only store";
  tagsRVBBorderStyle style = button_.GetBorderStyle();
  style.penColor = RGB(17, 34, 51);
  // The alpha of 99 is set here on its own, because SetBorderStyle takes red, green and blue from
  // the pen colour and must leave alpha as it was.
  button_.SetBorderColor(RGBAColor<short>{0, 0, 0, 99});
  // Makes the look valid again, so that the check after SetBorderStyle speaks for that setter
  // alone.
  Draw(control);
  button_.SetBorderStyle(style);
  EXPECT_EQ(button_.GetBorderColor(), (RGBAColor<short>{17, 34, 51, 99}));
  EXPECT_TRUE(button_.IsValid());
  button_.SetHighlightedTextColor(RGBAColor<short>{1, 2, 3, 255});
  EXPECT_FALSE(button_.IsValid());
  Draw(control);
  // A text notification by itself leaves the look valid, in contrast to the state change further
  // down.
  button_.OnPropertyChanged(CRV_Sender(&control), CRV_ControlBase::PROPERTY_TEXT);
  EXPECT_TRUE(button_.IsValid());
  // The cast names the base through which the button listens. The same cast is used to unregister,
  // so that both calls pass the same pointer.
  control.RegisterListener(static_cast<CRVPropertyChangedListener*>(&button_));
  control.SetState(RVB_STATE_ENABLED | RVB_STATE_FOCUSED);
  EXPECT_FALSE(button_.IsValid()) << "a new state word marks the look";
  control.UnregisterListener(static_cast<CRVPropertyChangedListener*>(&button_));
}

TEST_F(ButtonFixture, TextExtentMeasuresTheCaptionWithinItsBounds) {
  button_.SetNormalFont(TestFont(-14));
  // The margins add 3 + 4 = 7 to the width and 1 + 2 = 3 to the height, so a text limited to 50
  // gives 57 and a minimum height of 40 gives 43.
  button_.SetTextMargins(CRVRect<int>{3, 1, 4, 2});
  TestControl control(10, 10, "a caption wider than fifty pixels");
  EXPECT_EQ(button_.GetTextExtent(&control).cx, 10) << "without caption bit: the control's size";
  control.SetState(RVB_STATE_CAPTION);
  const CRVSize<int> free = button_.GetTextExtent(&control);
  EXPECT_GT(free.cx, 57);
  // A 0 leaves that direction unbounded: this limits the width only, and the minimum below raises
  // only the height.
  button_.SetMaxTextExtent(CRVSize<int>{50, 0});
  EXPECT_EQ(button_.GetTextExtent(&control).cx, 57);
  button_.SetMinTextExtent(CRVSize<int>{0, 40});
  EXPECT_EQ(button_.GetTextExtent(&control).cy, 43);
}

TEST_F(ButtonFixture, MarkupCaptionKeepsItsFirstText) {
  TestControl control(120, 60, "one<linebreak/>two");
  control.SetState(RVB_STATE_ENABLED | RVB_STATE_CAPTION);
  control.SetExtendedFlags(RVB_XFLG_MARKUPTEXTFORMAT);
  button_.SetNormalFont(TestFont(-16));
  // Rows touched by the caption (drawn black on white).
  auto rows = [&] {
    button_.Invalidate(&control);
    // The caption is drawn black, so the picture is cleared to white to make it visible.
    const std::vector<uint32_t> pixels = Draw(control, State::Normal, 0xFFFFFFFF);
    std::vector<bool> inked(60, false);
    for (int i = 0; i < 120 * 60; ++i)
      if ((pixels[i] & 0xFFFFFF) != 0xFFFFFF) inked[i / 120] = true;
    int bands = 0;
    // A band begins at an inked row whose upper neighbour is blank, so two lines of text with a
    // gap between them count as 2.
    for (int y = 0; y < 60; ++y) bands += inked[y] && (y == 0 || !inked[y - 1]);
    return bands;
  };
  EXPECT_EQ(rows(), 2) << "a line break draws on two rows";
  control.SetText("one line");
  EXPECT_EQ(rows(), 2) << "the document keeps the caption of its first drawing";
}

// Four state pictures made by ImageMagick; each state drawn into the
// render context equals its picture outside the caption.
TEST(CRV_UniButtonGUIBaseStates, EachStateShowsItsImageAroundTheCaption) {
  LUMIRA_REQUIRE_TOOL(gfx_test::HaveImageMagick(), "ImageMagick");
  lumira::test::TempDir dir;
  const char* gradients[] = {"gradient:red-blue", "gradient:green-yellow", "gradient:navy-white", "gradient:gray-black"};
  std::vector<SmartPointer<CRV_DIB>> images;
  for (int i = 0; i < 4; ++i) {
    const std::string bmp = dir.file("state" + std::to_string(i) + ".bmp");
    // The truecolor type and the BMP3 prefix give each file the same plain bitmap format, even the
    // grey gradient, which could otherwise be stored with a palette.
    ASSERT_TRUE(gfx_test::Convert({"-size", "80x24", gradients[i], "-type", "truecolor", "BMP3:" + bmp}));
    auto dib = SmartPointer<CRV_DIB>::Owning(new CRV_DIB);
    ASSERT_TRUE(dib->LoadFromFile(platform::ToDrivePath(bmp).c_str()));
    images.push_back(dib);
  }
  CRV_UniButtonGUIBase button;
  button.SetStandardDib(images[0]);
  button.SetPressedDib(images[1]);
  button.SetMouseOverDib(images[2]);
  button.SetDisabledDib(images[3]);
  // All four looks get the same font, so that the one caption rectangle measured below holds for
  // each state.
  for (auto* font : {&button.NormalFont, &button.PressedFont, &button.HighlightedFont, &button.DisabledFont})
    font->Set(TestFont(-14));
  TestControl control(80, 24, "Go");

  // The caption's rectangle, measured as the renderer measures it.
  HDC measure = ::CreateCompatibleDC(nullptr);
  HFONT font = ::CreateFontIndirect(TestFont(-14).Get());
  // The font must be selected for the measurement and deselected again before it is deleted, since
  // GDI does not properly delete an object that is still selected.
  HGDIOBJ old = ::SelectObject(measure, font);
  SIZE extent{};
  ::GetTextExtentPoint32(measure, "Go", 2, &extent);
  ::SelectObject(measure, old);
  ::DeleteObject(font);
  ::DeleteDC(measure);
  const RECT caption = CRV_UniButtonGUIBase::CaptionRect(80, 24, extent, 0, 0);
  // The box reaches one pixel beyond the caption on each side. Its right and bottom come from the
  // measured extent, because the rectangle from CaptionRect runs on to the edge of the control.
  const std::string cover = "rectangle " + std::to_string(caption.left - 1) + "," + std::to_string(caption.top - 1) +
                            " " + std::to_string(caption.left + extent.cx + 1) + "," +
                            std::to_string(caption.top + extent.cy + 1);

  CRVControlRC rc;
  const struct {
    unsigned int state;
    int image;
  } states[] = {{0x81, 0}, {0x83, 1}, {0x85, 2}, {0x80, 3}};
  for (const auto& s : states) {
    control.SetState(s.state);
    // The previous round left a valid look behind, and without this call the old state's picture
    // would be shown.
    button.Invalidate(&control);
    skin_render_test::SizeContext(rc, control);
    rc.BeginDraw(nullptr);
    if (s.image == 0) button.DrawNormal(&rc, &control);
    if (s.image == 1) button.DrawPressed(&rc, &control);
    if (s.image == 2) button.DrawHighlighted(&rc, &control);
    if (s.image == 3) button.DrawDisabled(&rc, &control);
    rc.EndDraw();
    EXPECT_TRUE(button.IsValid());
    const std::string png = dir.file("drawn" + std::to_string(s.image) + ".png");
    ASSERT_TRUE(::SaveBitmapToPng(rc.GetBitmapHandle(), png.c_str(), FALSE));
    EXPECT_EQ(gfx_test::Output({"/usr/bin/identify", "-format", "%w %h", png}), "80 24");

    const std::string a = dir.file("a.png"), b = dir.file("b.png");
    const std::string state = dir.file("state" + std::to_string(s.image) + ".bmp");
    // The same black box goes over the drawn picture and the source image, so the comparison sees
    // only what lies outside the caption.
    ASSERT_TRUE(gfx_test::Convert({png, "-fill", "black", "-draw", cover, a}));
    ASSERT_TRUE(gfx_test::Convert({state, "-fill", "black", "-draw", cover, b}));
    const std::string ae = lumira::test::RunProgram({"/bin/sh", "-c", "compare -metric AE \"$0\" \"$1\" null: 2>&1", a, b});
    EXPECT_EQ(ae, "0") << "state " << s.image;
    const std::string whole =
        lumira::test::RunProgram({"/bin/sh", "-c", "compare -metric AE \"$0\" \"$1\" null: 2>&1", png, state});
    // The box would also hide a caption that was never drawn, so the uncovered pictures must
    // differ.
    EXPECT_NE(whole, "0") << "the caption itself was drawn";

    // Drawn again without a change, the picture stays cached.
    rc.BeginDraw(nullptr);
    button.DrawNormal(&rc, &control);
    rc.EndDraw();
  }
  control.SetState(0x81);
  // Starts from a fresh painting, whose pixels are then compared with those of a second draw made
  // without a change.
  button.Invalidate(&control);
  rc.BeginDraw(nullptr);
  button.DrawNormal(&rc, &control);
  rc.EndDraw();
  const std::vector<uint32_t> first = Pixels(rc);
  rc.BeginDraw(nullptr);
  button.DrawNormal(&rc, &control);
  rc.EndDraw();
  EXPECT_TRUE(button.IsValid());
  EXPECT_EQ(Pixels(rc), first);
}

}  // namespace
