/*
 * Draws single items onto a memory surface and checks pixels, rectangles and the cells passed to
 * the owner. DrawElement also stores in the item where its text went, and both the ellipsis checks
 * and the rename editor build on that. The fixture gives title and comment different colours, so
 * counting pixels tells which of the two was drawn. RecordingOwner stands in for the list box: it
 * supplies the hover item and notes every cell it is asked to paint.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CImageList.h"
#include "skin/controls/labeldlg/CRV_LabelDlg.h"
#include "skin/core/templates/tagsRVTVTemplate.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "skin/treelist/CRV_RVTLCViewOwner.h"
#include "tests/skin/treelist/TestSurface.h"
#include "tests/skin/treelist/TreeListFixture.h"

namespace treelist_test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Replaces the default format, which ends long text with an ellipsis, by one the test chooses.
// With 0 no ellipsis is asked for; the tests pass 0x80000000 to get it at the start.
class FormatItem : public CRV_RVTLCViewItem {
 public:
  explicit FormatItem(const char* name, UINT format = 0) : m_format(format) { text = name; }
  UINT GetTextFormat() override { return m_format; }

 private:
  UINT m_format;
};

// The list box's side as the view sees it: a hover item and the cells it
// is asked to paint.
class RecordingOwner : public CRV_RVTLCViewOwner {
 public:
  CRV_RVTLCViewItem* GetHoverItem() const override { return hover; }
  // The column argument is the column's data value, not its index, so the third column of the
  // layout 0,1,9 arrives as 9.
  void DrawItem(CDC*, const RECT& cell, int column, CRV_RVTLCViewItem*) override {
    cells.push_back(cell);
    data.push_back(column);
  }
  CRV_RVTLCViewItem* hover = nullptr;
  std::vector<RECT> cells;
  std::vector<int> data;
};

// Opens the painting steps a derived view may use.
class OpenView : public CRV_RVTLCView {
 public:
  using CRV_RVTLCView::ShowsCheckBox;
};

class CRV_RVTLCViewPaintTest : public TreeListTest {
 protected:
  void SetUp() override {
    TreeListTest::SetUp();
    ASSERT_EQ(view_.Create(&parent_, 0, 0, 400, 250, 0, 0, 0, nullptr, nullptr), 0);
    view_.SetListBox(&owner_);
    view_.SetViewStyle(0);
    view_.SetColor(CRV_RVTLCView::kText, kGreen);
    view_.SetColor(CRV_RVTLCView::kComment, kRed);
    LOGFONT lf{};
    // The font is rebuilt from the view's own description, so text measured or drawn on a canvas
    // has the size the view calculates with.
    ASSERT_TRUE(view_.GetItemFont(&lf));
    font_ = ::CreateFontIndirect(&lf);
  }
  void TearDown() override {
    // Items go first, while the control that shows them still exists. The canvases are locals of
    // the tests and already gone here, so the font is no longer selected into one when it is
    // deleted.
    view_.DeleteAllItems();
    view_.DestroyControl();
    ::DeleteObject(font_);
    TreeListTest::TearDown();
  }
  // A white surface with the item font selected, as the control hands it over.
  std::unique_ptr<Surface> Canvas(int width = 400, int height = 120) {
    auto surface = std::make_unique<Surface>(width, height);
    surface->Fill(kWhite);
    ::SelectObject(surface->dc(), font_);
    return surface;
  }
  // Takes items made with new. The tests do not delete them; their removal is left to
  // DeleteAllItems in TearDown.
  CRV_RVTLCViewItem* Add(CRV_RVTLCViewItem* item) {
    EXPECT_TRUE(view_.AddItem(item));
    return item;
  }

  OpenView view_;
  RecordingOwner owner_;
  HFONT font_ = nullptr;
};

// With a 16-pixel font, a 56-pixel row (3.5 lines) shows the comment one
// and a half lines below the text; a 55-pixel row one centred line.
TEST_F(CRV_RVTLCViewPaintTest, CommentLineNeedsThreeAndAHalfLines) {
  // Every number below rests on this height, so the test stops here if the font differs: 3.5 * 16
  // is 56, and the comment starts at 1.5 * 16, which is 24.
  ASSERT_EQ(view_.LineHeight(), 16);
  CRV_RVTLCViewItem* item = Add(new FormatItem("Title"));
  item->comment = "Comment";
  struct Case {
    int height;
    bool comment;
    int textTop;
  } cases[] = {{56, true, 0}, {55, false, (55 - 16) / 2 - 1}};
  // At height 55 the single title line is centred and raised by one pixel: (55 - 16) / 2 is 19 in
  // integers, so the text starts at 18.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.height);
    auto canvas = Canvas();
    ASSERT_EQ(view_.DrawElement(canvas->dc(), RECT{0, 0, 300, k.height}, 0x1, item), 0);
    EXPECT_EQ(item->textRect.top, k.textTop);
    const RECT commentLine{0, 24, 300, 24 + 16};
    EXPECT_EQ(canvas->Count(kRed, commentLine) > 0, k.comment);
    EXPECT_GT(canvas->Count(kGreen, RECT{0, k.textTop, 300, k.textTop + 16}), 0) << "the title";
  }
}

// A selection colour with alpha 128 is blended with what lies below; alpha
// 255 is filled as it is.
TEST_F(CRV_RVTLCViewPaintTest, SelectionAlphaBlendsOrFills) {
  CRV_RVTLCViewItem* item = Add(new FormatItem("x"));
  view_.SetFocused(true);
  // The top byte of the colour is its alpha. At 128 over white, red and green keep 255 - 128 = 127
  // while blue stays 255; at 255 nothing of the white is left.
  struct Case {
    COLORREF colour;
    COLORREF want;
  } cases[] = {{0xFF000000 | kBlue, kBlue}, {0x80000000 | kBlue, RGB(127, 127, 255)}};
  for (const Case& k : cases) {
    view_.SetColor(CRV_RVTLCView::kSelBackground, k.colour);
    auto canvas = Canvas();
    view_.DrawElement(canvas->dc(), RECT{0, 0, 300, 20}, 0x2, item);
    // Sampled far to the right of the one-letter title, so the pixel is pure background. The
    // tolerance of 2 below allows for rounding in the blend.
    const COLORREF got = canvas->At(250, 10);
    EXPECT_NEAR(GetRValue(got), GetRValue(k.want), 2);
    EXPECT_NEAR(GetGValue(got), GetGValue(k.want), 2);
    EXPECT_EQ(GetBValue(got), 255);
  }
}

// A text that does not fit keeps its end visible behind "..."; one that
// fits is drawn as it is.
TEST_F(CRV_RVTLCViewPaintTest, StartEllipsisOnlyWhenTheTextDoesNotFit) {
  // Eighty wide letters cannot fit into a row of 300 pixels.
  const std::string longName(80, 'W');
  CRV_RVTLCViewItem* shortItem = Add(new FormatItem("short", 0x80000000));
  CRV_RVTLCViewItem* longItem = Add(new FormatItem(longName.c_str(), 0x80000000));
  auto canvas = Canvas();
  view_.DrawElement(canvas->dc(), RECT{0, 0, 300, 20}, 0x1, shortItem);
  // textLeft is where the text area begins and textRect.left where the text itself does. They
  // agree unless dots are drawn in between.
  EXPECT_EQ(shortItem->textRect.left, shortItem->textLeft);
  view_.DrawElement(canvas->dc(), RECT{0, 30, 300, 50}, 0x1, longItem);
  EXPECT_GT(longItem->textRect.left, longItem->textLeft + 5) << "the text starts after the dots";
}

// Cells of the further columns: 3 pixels below the top of a 24-pixel row
// (where its centred line starts) and at the top of a 40-pixel row.
TEST_F(CRV_RVTLCViewPaintTest, ColumnCellsFollowTheRowHeight) {
  view_.SetViewStyle(2);
  view_.SetColumnLayout("0,1,9", "1,150,90", "\"\",\"Name\",\"Size\"");
  CRV_RVTLCViewItem* item = Add(new FormatItem("x"));
  // Worked from a row top of 10: at height 24 the centred line starts (24 - 16) / 2 - 1 = 3 pixels
  // down, so the cell's top is 13; at height 40 it stays 10.
  for (const int height : {24, 40}) {
    owner_.cells.clear();
    owner_.data.clear();
    auto canvas = Canvas();
    view_.DrawElement(canvas->dc(), RECT{0, 10, 300, 10 + height}, 0x1, item);
    // Of the three columns only the last is asked of the owner; those with data 0 and 1 are not.
    ASSERT_EQ(owner_.cells.size(), 1u) << height;
    EXPECT_EQ(owner_.data[0], 9);
    EXPECT_EQ(owner_.cells[0].top, height == 24 ? 13 : 10);
    EXPECT_EQ(owner_.cells[0].right - owner_.cells[0].left, 90);
  }
}

TEST_F(CRV_RVTLCViewPaintTest, CheckBoxesOnTilesOnlyWhenHoveredCheckedOrGreyed) {
  CImageList boxes;
  ASSERT_TRUE(boxes.Create(12, 12, ILC_COLOR32, 2, 0));
  CRV_DIB strip;
  ASSERT_TRUE(strip.Create(24, 12, 24, 0));
  HBITMAP bitmap = nullptr;
  ASSERT_TRUE(strip.WriteToBitmapHandle(bitmap, 24, 12, 0));
  // The 24-pixel strip becomes two images of 12 pixels. The image list copies the bitmap, so the
  // handle can be deleted right afterwards.
  ASSERT_GE(::ImageList_Add(boxes.GetSafeHandle(), bitmap, nullptr), 0);
  ::DeleteObject(bitmap);
  view_.SetCheckBoxIcons(2, &boxes, 0, 0, 0, 6);
  ASSERT_EQ(view_.CheckBoxMode(), 2);
  CRV_RVTLCViewItem* item = Add(new FormatItem("x"));
  // State 0x40 is a plain unchecked box, 0x20 a checked one and 0x80 a greyed one. In style 4 the
  // unchecked box appears only under the mouse, style 0 shows it without hovering, and style 6
  // hides it when not hovered.
  struct Case {
    int style;
    UINT state;
    bool hovered;
    bool shows;
  } cases[] = {{4, 0x40, false, false}, {4, 0x20, false, true}, {4, 0x80, false, true},
               {4, 0x40, true, true},   {0, 0x40, false, true}, {6, 0x40, false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "style " << k.style << " state " << k.state);
    view_.SetViewStyle(k.style);
    owner_.hover = k.hovered ? item : nullptr;
    bool checked = false;
    EXPECT_EQ(view_.ShowsCheckBox(item, k.state, &checked), k.shows);
    // The checked answer follows bit 0x20 alone, so a greyed box is shown but does not count as
    // checked.
    EXPECT_EQ(checked, (k.state & 0x20) != 0);
  }
  view_.SetCheckBoxIcons(0, &boxes, 0, 0, 0, 6);
  bool checked = false;
  EXPECT_FALSE(view_.ShowsCheckBox(item, 0x20, &checked)) << "mode 0 shows none";
}

TEST_F(CRV_RVTLCViewPaintTest, BackgroundPartsFromBitmapsOrFilled) {
  CRV_DIB source;
  ASSERT_TRUE(source.Create(60, 40, 24, 0));
  source.Fill(kRed);
  const RECT part{0, 0, 40, 40};
  // A source without a part rectangle is refused, so the bitmap has to be set again with one
  // before drawing.
  EXPECT_FALSE(view_.SetBackgroundBitmaps(0x1, &source, nullptr, nullptr)) << "no part to load";
  ASSERT_TRUE(view_.SetBackgroundBitmaps(0x1, &source, &part, nullptr));
  view_.SetColor(CRV_RVTLCView::kBackground, kBlue);
  struct Case {
    UINT flags;
    COLORREF centre;
  } cases[] = {{0x1, kRed}, {0x4, kBlue}};  // no pressed bitmap: filled and framed
  // Flag 0x1 has a bitmap and shows its red; 0x4 has none and falls back to the blue background
  // colour. The centre is sampled because the fallback also draws a frame along the edge.
  for (const Case& k : cases) {
    auto canvas = Canvas(60, 60);
    tagsTLCNDraw record;
    record.hdc = canvas->dc();
    record.paintRect = record.itemRect = RECT{10, 10, 50, 50};
    record.flags = k.flags;
    ASSERT_EQ(view_.DrawBackground(&record), 0);
    EXPECT_EQ(canvas->At(30, 30), k.centre);
    EXPECT_EQ(canvas->At(5, 5), kWhite) << "nothing outside the part";
  }
}

TEST_F(CRV_RVTLCViewPaintTest, LookRecordAppliesOnlyItsGroups) {
  EXPECT_EQ(view_.ApplyLook(nullptr), 1);
  tagsRVTVTemplate look;
  // Only groups named in this mask are taken over. Within the colour group a field left at its
  // default of -1 still means no change, so the mask and the single values both decide.
  look.appliedMask = RVTVT_COLORS | RVTVT_ITEMHEIGHT | RVTVT_CHILDINDENT | RVTVT_MINIMUMSIZE | RVTVT_STYLEFLAGS;
  look.textColor = kBlue;
  look.lineColor = kRed;
  look.itemHeight = 31;
  look.childIndent = 22;
  look.minimumMainSize = SIZE{120, 90};
  look.flagsToAdd = 0x1;
  look.flagsToRemove = 0x200;
  look.font.lfHeight = -40;  // its group is not applied
  const COLORREF background = view_.GetColor(CRV_RVTLCView::kBackground);
  EXPECT_EQ(view_.ApplyLook(&look), 0);
  EXPECT_EQ(view_.GetColor(CRV_RVTLCView::kText), kBlue);
  EXPECT_EQ(view_.GetColor(CRV_RVTLCView::kLines), kRed);
  EXPECT_EQ(view_.GetColor(CRV_RVTLCView::kBackground), background) << "-1 keeps a colour";
  EXPECT_EQ(view_.GetControl()->GetItemHeight(), 31);
  EXPECT_EQ(view_.GetControl()->GetIndent(), 22);
  // SetMinSize answers the size it replaces, which lets the test read back the 120 by 90 set by
  // the look.
  const SIZE old = view_.SetMinSize(0, 0);
  EXPECT_EQ(old.cx, 120);
  EXPECT_EQ(old.cy, 90);
  // Both bits are tested together: 0x1 must have been added and 0x200 removed.
  EXPECT_EQ(view_.StyleWord() & 0x201, 0x1u);
  // An unchanged line height shows that the font in the record, whose group is not in the mask,
  // was ignored.
  EXPECT_EQ(view_.LineHeight(), 16);
}

// Renaming in a row style edits one line over the drawn text: its left
// edge, the text's width and five pixels more.
TEST_F(CRV_RVTLCViewPaintTest, RenameEditorCoversTheDrawnText) {
  CRV_RVTLCViewItem* item = Add(new FormatItem("Holiday"));
  auto canvas = Canvas();
  // Must come before the edit: drawing records the text rectangle that the editor is placed over.
  view_.DrawElement(canvas->dc(), RECT{0, 0, 300, 20}, 0x1, item);
  SIZE text{};
  ::GetTextExtentPoint32(canvas->dc(), "Holiday", 7, &text);
  CRV_LabelDlg* editor = view_.EditItemLabel(item);
  ASSERT_NE(editor, nullptr);
  RECT box{};
  editor->GetWindowRect(&box);
  EXPECT_EQ(box.right - box.left, text.cx + 5);
  EXPECT_EQ(box.bottom - box.top, 20);
  EXPECT_FALSE(view_.IsItemSelected(item)) << "the selection is cleared";
  // Ends the edit and lets queued messages run while the item and the control still exist, before
  // TearDown removes them.
  editor->EndEdit(true);
  Pump();
}

}  // namespace
}  // namespace treelist_test
