// The thumbnail edge follows the width of the main window's explorer list:
// resizing list 2950 on the headless display fits whole columns into it,
// another list leaves the edge alone.
#include <gtest/gtest.h>

#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/IExplorerThumbnailFit.h"
#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "thumbs/thumbnail/CExplorerThumbnailFit.h"
#include "thumbs/thumbnail/CThumbSizeUnit.h"

namespace {

// Real list windows are resized to see whether the shared thumbnail size unit reacts to list 2950
// and ignores another list. The fixture starts the headless display before it makes any window,
// installs its own fit object as the explorer's hook, and holds a reference to each list it makes.
// The size unit is one shared instance, so the test puts the edge back before each width.
constexpr int kSpacing = 8;

class ExplorerThumbnailFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    SetExplorerThumbnailFit(&fit_);
  }
  // The hook is cleared before the lists are destroyed, so nothing can reach fit_ through it while
  // they go. The lists go before their owner, and the display stops last because destroying
  // windows still needs it.
  void TearDown() override {
    SetExplorerThumbnailFit(nullptr);
    for (CExplorerListBox* box : boxes_) {
      if (box->GetSafeHwnd()) box->DestroyWindow();
      box->Release();
    }
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }
  // The reference taken here belongs to the fixture and is given back in TearDown, so tests must
  // not release the list themselves.
  CExplorerListBox* Make(UINT id) {
    auto* box = new CExplorerListBox;
    box->AddRef();
    boxes_.push_back(box);
    EXPECT_EQ(box->CreateWithView(&owner_, id, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    return box;
  }
  // Measures the client area of the inner control, which may be narrower than the width given to
  // MoveWindow.
  static int RowsWidth(CExplorerListBox* box) {
    RECT client{};
    box->GetControlWindow()->GetClientRect(&client);
    return client.right - client.left;
  }

  browser_lists_test::SilentMessageBoxes silent_;
  browser_lists_test::OwnerWindow owner_;
  CExplorerThumbnailFit fit_;
  std::vector<CExplorerListBox*> boxes_;
};

TEST_F(ExplorerThumbnailFitTest, TheMainExplorerFitsWholeColumnsIntoItsNewWidth) {
  CThumbSizeUnit& unit = CThumbSizeUnit::Instance();
  unit.SetQuantize(TRUE);
  CExplorerListBox* other = Make(2957);
  CExplorerListBox* main = Make(2950);
  for (int width : {1000, 620}) {
    // Without this reset the second width would start from the edge the first one left, and both
    // comparisons with 100 would mean nothing.
    unit.SetSize(100, nullptr);
    other->MoveWindow(0, 0, width + 50, 400, TRUE);
    EXPECT_EQ(unit.GetCurrentSize(), 100) << "another list leaves the edge";
    main->MoveWindow(0, 0, width, 400, TRUE);
    const int rows = RowsWidth(main);
    ASSERT_GT(rows, 0);
    const int edge = unit.GetCurrentSize();
    // The rest must be smaller than the column count, otherwise each column could be a pixel
    // wider. With 1000 pixels, an edge of 100 gives 9 columns and leaves 28, which fails; an edge
    // of 103 gives 9 columns and leaves 1, which passes.
    const int columns = rows / (edge + kSpacing);
    EXPECT_GE(columns, 1) << width;
    // The columns take the whole width, bar what cannot be shared out.
    EXPECT_LT(rows - columns * (edge + kSpacing), columns) << width << ": edge " << edge;
    EXPECT_NE(edge, 100) << width;
  }
}

}  // namespace
