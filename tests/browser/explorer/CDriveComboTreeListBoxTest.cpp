// The drive combo's drop-down tree on the headless display over folders of a
// stick mounted from a mount table of the test's own: pruned to the chain
// down to the current folder, sized to its rows, selecting the node under
// the mouse and telling the combo window about a click.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CDriveComboTreeListBox.h"
#include "platform/display/Display.h"
#include "platform/files/DriveMap.h"
#include "platform/mfc/Mfc.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The combo window: counts the messages the tree sends it.
class ComboWindow : public CWnd {
 public:
  bool Make() { return CreateEx(0, nullptr, "combo", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr) != FALSE; }
  int chosen = 0;

 protected:
  // Only counts; the message still goes on to CWnd, so the window otherwise behaves like a plain
  // one.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CDriveComboTreeListBox::kNodeChosenMessage) ++chosen;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class DriveComboTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string root = dir_.path().string();
    for (const char* folder : {"A/x", "A/y", "B", "C"})
      fs::create_directories(dir_.path() / "media/ann/STICK/pics" / folder);
    fs::create_directories(dir_.path() / "media/ann/STICK/music");
    // The second entry mounts the stick at a folder inside the temporary directory, so the table
    // needs the full root in its path. The tests reach that folder as D:\.
    dir_.write("mounts", "/dev/sda1 / ext4 rw 0 0\n/dev/sdc1 " + root + "/media/ann/STICK vfat rw 0 0\n");
    platform::DriveMap::Instance().SetSource(platform::MountSource(dir_.file("mounts"), root));
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    ASSERT_TRUE(combo_.Make());
    tree_ = new CDriveComboTreeListBox;
    // The test holds its own reference, given back by Release in TearDown, so tree_ stays usable
    // for the calls there even after its window is destroyed.
    tree_->AddRef();
    ASSERT_EQ(tree_->CreateWithView(&owner_, 2958, RECT{0, 20, 200, 280}, 0, 0, 0), 0);
    // The window told of a click is not the tree's parent: the parent is owner_, the messages go
    // to combo_.
    tree_->SetNotifyWindow(&combo_);
    // D:\ > music, pics > A, B, C; A > x, y; everything open.
    CRV_RVTLCViewItem* drive = tree_->AddFolderRecord("D:\\", nullptr);
    ASSERT_NE(drive, nullptr);
    Add("D:\\music\\", drive);
    CRV_RVTLCViewItem* pics = Add("D:\\pics\\", drive);
    CRV_RVTLCViewItem* a = Add("D:\\pics\\A\\", pics);
    Add("D:\\pics\\B\\", pics);
    Add("D:\\pics\\C\\", pics);
    Add("D:\\pics\\A\\x\\", a);
    Add("D:\\pics\\A\\y\\", a);
    // With these three open, all eight nodes take a row: the drive, music, pics, A, x, y, B and C.
    // The height test counts on that number.
    for (CRV_RVTLCViewItem* node : {drive, pics, a}) tree_->GetView()->ExpandItem(node, true, false);
  }
  void TearDown() override {
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
    tree_->Release();
    combo_.DestroyWindow();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
    platform::DriveMap::Instance().SetSource({});
  }
  // Returns a value, so it can't use ASSERT_NE, which works only in functions returning void. A
  // failed add is reported with its path and the null is handed on.
  CRV_RVTLCViewItem* Add(const char* path, CRV_RVTLCViewItem* parent) {
    CRV_RVTLCViewItem* node = tree_->AddFolderRecord(path, parent);
    EXPECT_NE(node, nullptr) << path;
    return node;
  }
  // Every node, depth first, indented by its level.
  Lines Nodes() {
    Lines out;
    Walk(nullptr, "", out);
    return out;
  }
  // A null parent stands for the top level. Each level adds one space, so x, three levels below
  // the drive, comes out as "   x".
  void Walk(CRV_RVTLCViewItem* parent, const std::string& indent, Lines& out) {
    for (CRV_RVTLCViewItem* c = tree_->GetFirstChildItem(parent); c; c = tree_->GetNextSiblingItem(c)) {
      out.push_back(indent + c->text);
      Walk(c, indent + " ", out);
    }
  }
  int WindowHeight() {
    RECT rect{};
    tree_->GetControlWindow()->GetWindowRect(&rect);
    return rect.bottom - rect.top;
  }

  lumira::test::TempDir dir_;
  browser_lists_test::SilentMessageBoxes silent_;
  browser_lists_test::OwnerWindow owner_;
  ComboWindow combo_;
  CDriveComboTreeListBox* tree_ = nullptr;
};

TEST_F(DriveComboTreeTest, PruningKeepsTheChainDownToTheFolder) {
  ASSERT_EQ(Nodes().size(), 8u);
  tree_->PrunePath("D:\\pics\\A\\x\\");
  const Lines nodes = Nodes();
  // Music, B, C and y are gone. What is left is the drive at index 0, whose text is not compared,
  // then pics, A and x.
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[1], " pics");
  EXPECT_EQ(nodes[2], "  A");
  EXPECT_EQ(nodes[3], "   x");
  // A path the tree does not show changes nothing.
  tree_->PrunePath("D:\\elsewhere\\");
  EXPECT_EQ(Nodes(), nodes);
}

TEST_F(DriveComboTreeTest, OpenedNodesAreNotFilledAgain) {
  const Lines before = Nodes();
  // The new folder exists on disk but not in the tree. Neither of the two calls below may add it,
  // because pics already has its children.
  fs::create_directories(dir_.path() / "media/ann/STICK/pics/D");
  CRV_RVTLCViewItem* pics = tree_->FindItemByPath("D:\\pics\\", nullptr);
  ASSERT_NE(pics, nullptr);
  tree_->RefreshSubfolders(pics);
  tree_->OnItemExpanded(pics);
  EXPECT_EQ(Nodes(), before);
}

TEST_F(DriveComboTreeTest, TheDropDownFitsItsRows) {
  RECT first{};
  ASSERT_TRUE(tree_->GetView()->GetItemRect(tree_->GetFirstChildItem(nullptr), &first));
  // The + 1 makes this the full step from one row to the next: a rectangle from 0 to 17 would
  // count as 18, and eight rows as 144.
  const int row = first.bottom - first.top + 1;
  const struct {
    int asked;
    int rows;  // the height in rows it gets; -1: exactly as asked
  } cases[] = {{0, 8}, {-5, 8}, {100000, 8}, {3 * row, -1}};
  for (const auto& c : cases) {
    const int got = tree_->FitHeight(c.asked, TRUE);
    const int expected = c.rows < 0 ? c.asked : c.rows * row;
    EXPECT_EQ(got, expected) << "asked " << c.asked;
    EXPECT_EQ(WindowHeight(), expected) << "asked " << c.asked;
  }
}

TEST_F(DriveComboTreeTest, TheNodeUnderTheMouseIsSelectedAndAClickTellsTheCombo) {
  CRV_RVTLCViewItem* pics = tree_->FindItemByPath("D:\\pics\\", nullptr);
  ASSERT_NE(pics, nullptr);
  tree_->OnHoverItem(pics);
  EXPECT_EQ(tree_->GetFirstSelectedItem(), pics);
  // Hovering selects without telling the combo. The timer handler is then called directly, so the
  // test needs no real click and no wait.
  EXPECT_EQ(combo_.chosen, 0);
  tree_->OnClickTimer(pics, POINT{5, 5});
  EXPECT_EQ(combo_.chosen, 1);
}

}  // namespace
