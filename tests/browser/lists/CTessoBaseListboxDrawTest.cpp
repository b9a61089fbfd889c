#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "browser/items/IItemThumbnail.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CImageList.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "skin/treelist/TreeListDefs.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "ui/lists/CTessoRVTLCView.h"

namespace browser_lists_test {
namespace {

class StillThumbnail : public IItemThumbnail {
 public:
  // The count starts at zero, so the object belongs to whoever calls AddRef first and deletes
  // itself with the last Release. That is why tests can hand over a new one without keeping a
  // pointer.
  explicit StillThumbnail(bool subPictures = false) : sub_(subPictures) {}
  LONG AddRef() override { return ++count_; }
  LONG Release() override {
    const LONG left = --count_;
    if (left == 0) delete this;
    return left;
  }
  // Paints nothing but claims the whole box as covered, which leaves the bitmap clean for the
  // check box test.
  BOOL DrawStretched(HDC, const RECT& box, BYTE, BOOL, BOOL, RECT* covered) override {
    if (covered) *covered = box;
    return TRUE;
  }
  void SetOutdated(BOOL) override {}
  BOOL IsOutdated() const override { return FALSE; }
  void SetPreliminary(BOOL) override {}
  BOOL IsPreliminary() const override { return FALSE; }
  int GetWidth() const override { return 100; }
  // A folder thumbnail turns through its pictures while hovered.
  void SetSubIndex(int index) override { index_ = index; }
  // Answers for the index set last: with sub pictures it is TRUE at 1 and FALSE at 0 or from 2 on,
  // so a folder has exactly one picture to turn to.
  BOOL HasSubItem() override { return sub_ && index_ == 1; }
  IItemThumbnail* CopySmall(int) override { return new StillThumbnail; }

 private:
  std::atomic<LONG> count_{0};
  bool sub_;
  int index_ = 0;
};

// A file row that records how it was asked to draw itself.
class WatchedRow : public CYVFileItem {
 public:
  explicit WatchedRow(CFileInfo* record) : CYVFileItem(record) {}
  using CYVTessoItem::DrawIcon;
  int DrawIcon(CDC*, int, int, int side, int, RECT*) override {
    iconSides.push_back(side);
    // The colour is read during the call because PaintElement puts the old one back before it
    // returns; afterwards the dimming could not be seen.
    if (view) textWhileDrawn.push_back(view->GetColor(CRV_RVTLCView::kText));
    return 1;
  }
  int DrawThumbnail(CDC*, int x, int y, int side, RECT* out) override {
    thumbnailSides.push_back(side);
    // Reports the full square as drawn, so the caller gets a usable rectangle although no pixel
    // was set.
    if (out) *out = RECT{x, y, x + side, y + side};
    return 1;
  }
  std::vector<int> iconSides, thumbnailSides;
  // Stays null unless a test wants the text colours recorded, and DrawIcon then skips them.
  CRV_RVTLCView* view = nullptr;
  std::vector<COLORREF> textWhileDrawn;

 protected:
  // Protected, so a row can't be put on the stack or deleted directly; it ends through its
  // reference count.
  ~WatchedRow() override = default;
};

class DrawTest : public BaseListboxTest {
 protected:
  void SetUp() override {
    BaseListboxTest::SetUp();
    screen_ = ::CreateCompatibleDC(nullptr);
    bitmap_ = ::CreateCompatibleBitmap(screen_, 200, 200);
    // The previous bitmap is kept because TearDown must select it back first: GDI does not delete
    // a bitmap that is still selected into a device context.
    old_ = ::SelectObject(screen_, bitmap_);
  }
  void TearDown() override {
    ::SelectObject(screen_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(screen_);
    BaseListboxTest::TearDown();
  }
  // The pointer is good for a test as long as the row is listed. The loops below make a new row
  // for each case and don't touch the old one after DeleteAllItems.
  WatchedRow* Row(const std::string& name, DWORD type) {
    auto* row = new WatchedRow(MakeRecord(dir_.file(name), type));
    row->AddRef();
    row->SetText(name.c_str());
    box_->AddItem(row);
    return row;
  }
  CDC* Dc() { return CDC::FromHandle(screen_); }

  lumira::test::TempDir dir_;
  HDC screen_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(DrawTest, IconsWithoutCaptionsTakeTwoThirdsOrHalfOfTheCell) {
  struct Case {
    int tile;
    int icon;
  };
  // A tile of 120 gives 120 * 2 / 3 = 80 and a tile of 100 gives 100 / 2 = 50, so the switch from
  // half to two thirds lies somewhere above 100 and at or below 120.
  const Case cases[] = {{120, 80}, {100, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    WatchedRow* row = Row("a.jpg", kPictureType);
    box_->SetViewType(CTessoBaseListbox::kThumbnailWOT);
    box_->SetTileSize(c.tile, c.tile);
    box_->DrawItemBackground(Dc(), RECT{0, 0, c.tile, c.tile}, 0, row);
    // Comparing the whole vector also proves that the icon was drawn exactly once.
    EXPECT_EQ(row->iconSides, std::vector<int>{c.icon});
    box_->DeleteAllItems();
  }
}

TEST_F(DrawTest, SmallFolderTilesShowTheIconNotTheThumbnail) {
  struct Case {
    int tile;
    bool thumbnail;
  };
  // 48 is the largest tile that still shows the icon and 49 the first with the thumbnail, so the
  // pair pins the limit from both sides.
  const Case cases[] = {{48, false}, {49, true}, {100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    WatchedRow* folder = Row("sub", kFolderType);
    // The folder has its thumbnail in every case, so only the tile size can decide which of the
    // two is drawn.
    folder->SetThumbnail(new StillThumbnail);
    box_->SetViewType(CTessoBaseListbox::kThumbnail);
    box_->SetTileSize(c.tile, c.tile);
    box_->DrawItemBackground(Dc(), RECT{0, 0, c.tile + 20, c.tile + 40}, 0, folder);
    EXPECT_EQ(folder->thumbnailSides.size(), c.thumbnail ? 1u : 0u);
    EXPECT_EQ(folder->iconSides.size(), c.thumbnail ? 0u : 1u);
    box_->DeleteAllItems();
  }
}

// A long name in a small tile: selected with captions shown, its place
// grows and the name shows whole; without captions (a tile whose picture is
// not drawn yet still shows its name), selected or not, it is folded into
// its place. None shows it cut through a line.
TEST_F(DrawTest, ALongNameShowsWholeOrFoldedNeverCut) {
  const std::string name = "IMG_0201 Grandmother's garden in the evening light.jpg";
  const struct {
    const char* what;
    int view;
    int cellHeight;
    UINT state;
    bool whole;
  } rows[] = {
      {"selected, captions shown", CTessoBaseListbox::kThumbnail, 140, TLCIS_SELECTED, true},
      {"selected, no captions", CTessoBaseListbox::kThumbnailWOT, 100, TLCIS_SELECTED, false},
      {"plain, no captions", CTessoBaseListbox::kThumbnailWOT, 100, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string log = dir_.file(std::string(row.what) + ".log");
    WatchedRow* item = Row(name, kPictureType);
    box_->SetViewType(row.view);
    box_->SetTileSize(100, 100);
    {
      // The log is switched on for this one drawing only and is read after the scope has ended, so
      // no text from the set-up or from another case gets in.
      lumira::test::ScopedEnv texts("LUMIRA_TEXT_LOG", log);
      box_->DrawItemBackground(Dc(), RECT{0, 0, 104, row.cellHeight}, row.state, item);
    }
    // The caption's line of the log: text, rectangle, font, extent.
    std::ifstream in(log);
    std::string caption, rect, extent;
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields;
      std::stringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      // The caption is found by its first characters, since a folded name keeps its start but not
      // its middle. Lines with fewer than five fields are passed over, as the extent is the fifth;
      // if several lines match, the last one counts.
      if (fields.size() >= 5 && fields[1].rfind("IMG_0201", 0) == 0) {
        caption = fields[1];
        rect = fields[2];
        extent = fields[4];
      }
    }
    ASSERT_FALSE(caption.empty()) << "the caption was drawn";
    int left = 0, top = 0, right = 0, bottom = 0, width = 0, height = 0;
    ASSERT_EQ(std::sscanf(rect.c_str(), "%d,%d,%d,%d", &left, &top, &right, &bottom), 4) << rect;
    ASSERT_EQ(std::sscanf(extent.c_str(), "%dx%d", &width, &height), 2) << extent;
    // The text's measured height must fit the rectangle it was given. A rectangle from 100 to 126
    // holds a text 26 high, while one of 27 would lose part of its last line.
    EXPECT_LE(height, bottom - top) << caption << " in " << rect;
    // The log writes a line break as "\n"; a fold keeps the name's start
    // and end around "..".
    EXPECT_EQ(caption.find("..\\n..") == std::string::npos, row.whole) << caption;
    box_->DeleteAllItems();
  }
}

TEST_F(DrawTest, CellsNeedTheProgramsViewAndRow) {
  // A bare view item is not one of the program's file rows, so the cell is refused with 0, as it
  // is for a null device context and row.
  CRV_RVTLCViewItem plain;
  EXPECT_EQ(box_->DrawItemBackground(Dc(), RECT{0, 0, 50, 50}, 0, &plain), 0);
  EXPECT_EQ(box_->DrawItemBackground(nullptr, RECT{0, 0, 50, 50}, 0, nullptr), 0);
}

TEST_F(DrawTest, HoveredFolderThumbnailsAreRedrawnOnTheTimer) {
  WatchedRow* folder = Row("sub", kFolderType);
  folder->SetThumbnail(new StillThumbnail(true));
  box_->SetViewType(CTessoBaseListbox::kThumbnail);
  // Taken before the first painting, so that the queue's own reference shows as exactly one more.
  const LONG before = folder->GetReferenceCount();
  box_->PaintElement(Dc(), RECT{0, 0, 120, 140}, 0, folder);
  EXPECT_EQ(box_->GetRedrawQueueLength(), 0u) << "not hovered: a still picture";
  box_->SetHoverItem(folder);
  box_->PaintElement(Dc(), RECT{0, 0, 120, 140}, 0, folder);
  EXPECT_EQ(box_->GetRedrawQueueLength(), 1u);
  EXPECT_EQ(folder->GetReferenceCount(), before + 1) << "the queue holds the row";
  // The hover ends before the timer runs, because painting a folder that is still hovered would
  // put it in the queue again.
  box_->SetHoverItem(nullptr);
  // Both steps are needed: moving the clock makes the timer due, and pumping delivers it.
  clock_.AdvanceMilliseconds(60);
  Pump();
  EXPECT_EQ(box_->GetRedrawQueueLength(), 0u);
  EXPECT_EQ(folder->GetReferenceCount(), before);
  // A queued row that its list lets go meanwhile is released by the queue.
  box_->SetHoverItem(folder);
  box_->PaintElement(Dc(), RECT{0, 0, 120, 140}, 0, folder);
  box_->SetHoverItem(nullptr);
  // The list is emptied while the row still waits in the queue, so the timer must cope with a row
  // that is no longer listed. From here on the test doesn't read folder, which may be gone after
  // the release.
  box_->DeleteAllItems();
  clock_.AdvanceMilliseconds(60);
  Pump();
  EXPECT_EQ(box_->GetRedrawQueueLength(), 0u);
}

TEST_F(DrawTest, HiddenRowsAreDrawnDimmedAndTheColoursComeBack) {
  WatchedRow* row = Row("a.jpg", kPictureType);
  row->GetFileInfo(TRUE)->m_stateA |= CFileInfo::A3_Private;
  CRV_RVTLCView* view = box_->GetView();
  view->SetColor(CRV_RVTLCView::kText, RGB(0, 0, 0));
  view->SetColor(CRV_RVTLCView::kBackground, RGB(255, 255, 255));
  box_->SetViewType(CTessoBaseListbox::kListSimple);
  row->view = view;
  box_->PaintElement(Dc(), RECT{0, 0, 200, 20}, 0, row);
  // Black text on white is mixed half and half: (0 + 255) / 2 = 127, rounded down, in each
  // channel. The single entry also shows that the icon was drawn once.
  EXPECT_EQ(row->textWhileDrawn, std::vector<COLORREF>{RGB(127, 127, 127)});
  EXPECT_EQ(view->GetColor(CRV_RVTLCView::kText), RGB(0, 0, 0));
  EXPECT_EQ(view->GetColor(CRV_RVTLCView::kHighlightText), RGB(0, 0, 0));
}

// In a check-mark mode the thumbnails carry their check boxes, at the
// tile's top right: the select mode of the explorer shows nothing else.
TEST_F(DrawTest, ThumbnailsShowTheCheckBoxesOfTheirCheckMarkMode) {
  constexpr COLORREF kBox = RGB(255, 0, 0);
  CImageList boxes;
  ASSERT_TRUE(boxes.Create(12, 12, ILC_COLOR32, 2, 0));
  CRV_DIB strip;
  // Two pictures of 12 x 12 side by side, both in the same red, so the count doesn't depend on
  // which of them a checked or unchecked box uses.
  ASSERT_TRUE(strip.Create(24, 12, 24, 0));
  strip.Fill(kBox);
  HBITMAP pictures = nullptr;
  ASSERT_TRUE(strip.WriteToBitmapHandle(pictures, 24, 12, 0));
  // The image list copies the pixels, so the bitmap can be deleted right afterwards.
  ASSERT_GE(::ImageList_Add(boxes.GetSafeHandle(), pictures, nullptr), 0);
  ::DeleteObject(pictures);
  WatchedRow* row = Row("a.jpg", kPictureType);
  row->SetThumbnail(new StillThumbnail);
  box_->SetViewType(CTessoBaseListbox::kThumbnail);
  box_->SetTileSize(100, 100);
  CRV_RVTLCView* view = box_->GetView();
  view->SetCheckBoxIcons(2, &boxes, view->GetViewStyle(), 0, 1, 3);
  ASSERT_EQ(view->CheckBoxMode(), 2);
  const RECT cell{0, 0, 120, 140};
  struct Case {
    bool checked;
    bool hovered;
    bool shows;
  };
  // Being checked or being hovered is enough to show the box; with neither the corner stays empty.
  const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "checked " << c.checked << " hovered " << c.hovered);
    box_->SetItemCheck(row, c.checked, false);
    box_->SetHoverItem(c.hovered ? row : nullptr);
    ::PatBlt(screen_, 0, 0, 200, 200, WHITENESS);
    // The bitmap is whitened before each drawing, or the red of the case before would be counted
    // again.
    box_->DrawItemBackground(Dc(), cell, 0, row);
    int boxPixels = 0;
    // Looks at the last 12 columns and the top 14 rows of the cell, 168 pixels in all. A full box
    // has 12 * 12 = 144, so asking for more than 100 allows for a small shift but not for a few
    // stray pixels.
    for (int x = cell.right - 12; x < cell.right; ++x)
      for (int y = cell.top; y < cell.top + 14; ++y) boxPixels += ::GetPixel(screen_, x, y) == kBox;
    EXPECT_EQ(boxPixels > 100, c.shows) << boxPixels << " pixels of the box";
  }
  // The last case leaves the row hovered, so the hover is cleared before the list is torn down.
  box_->SetHoverItem(nullptr);
}

}  // namespace
}  // namespace browser_lists_test
