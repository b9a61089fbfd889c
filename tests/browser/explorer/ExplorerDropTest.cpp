// Drag and drop on the explorer list, on the headless display with real
// files: a stick mounted from a mount table of the test's own gives a second
// drive. Internal drags (from an explorer list) and drags from other
// programs (a dropped file list), each with no key, Shift and Ctrl, copy or
// move the files on disk; dragging files within a folder listing puts them
// in a new order by hand. Cut, copy and paste move and copy the same way,
// and a drive that goes takes the listing or its rows offline.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerDropRules.h"
#include "browser/items/CYVFileItem.h"
#include "files/drives/CDriveManager.h"
#include "files/model/CFileInfo.h"
#include "foundation/settings/CRegInt.h"
#include "platform/display/Display.h"
#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/InputInjection.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/browser/lists/ModalBoxCloser.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/clipboard/ClipboardFormats.h"

namespace {

namespace fs = std::filesystem;
using explorer_drop::Transfer;
using Lines = std::vector<std::string>;

// The id a list is created with also tells a drop which kind of list the drag came from. The tests
// drag from kExplorerId and mostly drop on kOtherListId; other source ids appear in the refusal
// cases.
constexpr UINT kExplorerId = 2950, kOtherListId = 2952;

using browser_lists_test::ModalBoxCloser;

// Holds a key down for its lifetime, as the user does during a drop.
class HeldKey {
 public:
  // Key 0 stands for no key and injects nothing, so a table case without a key can use the same
  // code as the others.
  explicit HeldKey(int key) : key_(key) {
    if (key_) Inject(true);
  }
  // Releasing in the destructor also covers a test left early by a failed ASSERT, so the key never
  // stays down for the next case.
  ~HeldKey() {
    if (key_) Inject(false);
  }

 private:
  // The queue is emptied right after the injection, so that the key's message is dealt with before
  // the drop that follows and does not linger into a later step.
  void Inject(bool down) {
    lumira::user::InjectKey(key_, down);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
  }
  int key_;
};

// Gives each test a folder tree with a mount table naming part of it as a second drive, one
// picture to copy from, and a fixed clock. Lists come from Make and stay in boxes_ until TearDown;
// Picture, List, PointOn and Drag are the usual steps of a test, in that order.
class ExplorerDropTest : public ::testing::Test {
 protected:
  // The clock is installed in the constructor and taken out in the destructor, so it spans SetUp
  // and TearDown and is no longer in use when the member clock_ is destroyed.
  ExplorerDropTest() : clock_(100000) { platform::Clock::Install(&clock_); }
  ~ExplorerDropTest() override { platform::Clock::Install(nullptr); }

  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
    const std::string root = dir_.path().string();
    fs::create_directories(dir_.path() / "media/ann/STICK/pics");
    for (const char* folder : {"work/dest", "src", "order"}) fs::create_directories(dir_.path() / folder);
    // The stick's file system has a serial, as a FAT stick has.
    fs::create_directories(dir_.path() / "dev/disk/by-uuid");
    dir_.write("dev/STICK", "\n");
    // The link's target is relative to its own folder: from dev/disk/by-uuid, "../../STICK" leads
    // to dev/STICK, the device named in the mount table. The link's name carries the serial.
    fs::create_symlink("../../STICK", dir_.path() / "dev/disk/by-uuid/1234-ABCD");
    // The stick's mount point and device carry the test folder as prefix, which is also handed to
    // MountSource as the root. The tests count on the stick becoming drive D.
    dir_.write("mounts", "/dev/sda1 / ext4 rw 0 0\n" + root + "/dev/STICK " + root + "/media/ann/STICK vfat rw 0 0\n");
    platform::DriveMap::Instance().SetSource(platform::MountSource(dir_.file("mounts"), root));
    // One picture is converted per test and Picture copies it, so that the many files of a table
    // need no further run of the program.
    lumira::test::RunProgram({"convert", "-size", "8x6", "xc:#336699", dir_.file("picture.jpg")});
    // Stored as off before any list exists, because a "[..]" row would otherwise turn up in the
    // row lists the tests compare. One test switches it on for itself.
    CRegInt parent("Explorer", "ShowParentDirItem", 0, 0);
    parent = 0;
    parent.Save();
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
  }
  void TearDown() override {
    // The lists go before their owner window. A list whose creation failed has no window but still
    // holds the reference from Make, hence the separate Release.
    for (CExplorerListBox* box : boxes_) {
      if (box->GetSafeHwnd()) box->DestroyWindow();
      box->Release();
    }
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
    // The map must not go on reading a mount table that vanishes with the test folder.
    platform::DriveMap::Instance().SetSource({});
  }

  // The list is recorded before its creation is checked, so TearDown also releases one that
  // failed. Each list is 140 high, so tops of 0 and 150 give 0 to 140 and 150 to 290, and a screen
  // point falls on one list only.
  CExplorerListBox* Make(UINT id, int top) {
    auto* box = new CExplorerListBox;
    box->AddRef();
    boxes_.push_back(box);
    EXPECT_EQ(box->CreateWithView(&owner_, id, RECT{0, top, 300, top + 140}, 0, 0, 0), 0);
    box->SetViewStyle(0);
    return box;
  }
  // A picture at `relative` below the test folder.
  std::string Picture(const std::string& relative) {
    // Overwriting lets a test put a picture at a path that is already taken instead of failing on
    // it.
    fs::copy_file(dir_.path() / "picture.jpg", dir_.path() / relative, fs::copy_options::overwrite_existing);
    return dir_.file(relative);
  }
  // The path as the lists see it: "media/ann/STICK/pics" becomes "D:\pics", as the stick is
  // mounted at its parent folder.
  std::string DriveForm(const std::string& relative) { return platform::ToDrivePath(dir_.file(relative)); }
  // The closing backslash is added here, as the lists name folders with one; callers pass the
  // relative path without it.
  BOOL List(CExplorerListBox* box, const std::string& relative) {
    const std::string path = DriveForm(relative) + "\\";
    return box->ChangeDirectory(CTessoPath(path.c_str()), CExplorerListBox::kFolderListing, nullptr, nullptr);
  }
  // Looks at the top level only and gives null if no row has the text. A row below an opened
  // folder is not found.
  static CRV_RVTLCViewItem* Row(CExplorerListBox* box, const std::string& text) {
    for (CRV_RVTLCViewItem* i = box->GetFirstChildItem(nullptr); i; i = box->GetNextSiblingItem(i))
      if (i->text == text) return i;
    return nullptr;
  }
  static Lines Rows(CExplorerListBox* box) {
    Lines out;
    for (CRV_RVTLCViewItem* i = box->GetFirstChildItem(nullptr); i; i = box->GetNextSiblingItem(i))
      out.push_back(i->text);
    return out;
  }
  // The screen point a quarter (left) or three quarters into the row.
  static POINT PointOn(CExplorerListBox* box, CRV_RVTLCViewItem* item, bool left) {
    // For a row from 0 to 300 the points are at 75 and 225. Staying a quarter away from the edges
    // keeps them clearly within one half, and the half decides whether dropped files go before or
    // after the row.
    RECT rect{};
    EXPECT_TRUE(box->GetView()->GetItemRect(item, &rect));
    POINT point{left ? rect.left + (rect.right - rect.left) / 4 : rect.right - (rect.right - rect.left) / 4,
                (rect.top + rect.bottom) / 2};
    box->GetControlWindow()->ClientToScreen(&point);
    return point;
  }
  // The source list's selection made into a drag, now at `point`.
  static CRV_RVTLCDropContainer* Drag(CExplorerListBox* source, const Lines& names, POINT point) {
    // The old selection is cleared first, so the drag carries just the named rows. The order of
    // the names has no effect on the order in which the rows are carried.
    source->SelectAll(false);
    for (const std::string& name : names) source->SelectItem(Row(source, name), true, true);
    CRV_RVTLCDropContainer* container = source->CreateDropContainer(nullptr);
    if (container) {
      // The caller owns this reference and must call Release after the drop. With nothing to drag
      // the container is null and there is nothing to release.
      container->AddRef();
      container->SetDropPoint(point);
    }
    return container;
  }

  // Declared first and so destroyed last, after the other members that may still refer to files in
  // it.
  lumira::test::TempDir dir_;
  browser_lists_test::SilentMessageBoxes silent_;
  platform::TestClock clock_;
  browser_lists_test::OwnerWindow owner_;
  std::vector<CExplorerListBox*> boxes_;
};

// Checks the bare rules without lists or files, so a failure here points to the choice and not to
// the transfer.
TEST(ExplorerDropRules, KeysAndRootsChooseTheTransfer) {
  using namespace explorer_drop;
  // None comes in two forms: with fails false the drag is merely refused, with fails true it
  // counts as an error. Shift reverses the choice for both roots: another root goes from Copy to
  // Move, the same root from Move to Copy.
  const struct {
    int mode;
    DWORD keys;
    Transfer transfer;
    bool fails;
  } shell[] = {
      {kOtherRoot, kLeftButton, Transfer::Copy, false},
      {kOtherRoot, kLeftButton | kShiftKey, Transfer::Move, false},
      {kOtherRoot, kLeftButton | kControlKey, Transfer::None, false},
      {kOtherRoot, kLeftButton | kShiftKey | kControlKey, Transfer::None, true},
      {kSameRoot, kLeftButton, Transfer::Move, false},
      {kSameRoot, kLeftButton | kShiftKey, Transfer::Copy, false},
      {kSameRoot, kLeftButton | kControlKey, Transfer::Copy, false},
      {kSameRoot, 2, Transfer::None, true},
      {kNoDropMode, kLeftButton, Transfer::None, false},
  };
  for (const auto& c : shell) {
    const ShellChoice choice = ShellDragChoice(c.mode, c.keys);
    EXPECT_EQ(choice.transfer, c.transfer) << "mode " << c.mode << " keys " << c.keys;
    EXPECT_EQ(choice.fails, c.fails) << "mode " << c.mode << " keys " << c.keys;
  }
  EXPECT_TRUE(IsTransferSource(kExplorerList));
  EXPECT_TRUE(IsTransferSource(kCameraList));
  EXPECT_FALSE(IsTransferSource(kThirdList));
  EXPECT_FALSE(IsTransferSource(kCategoryList));
  EXPECT_FALSE(IsTransferSource(1106));
  // Other lists than the explorer and the desktop tree always copy.
  EXPECT_EQ(InternalDropChoice(kCameraList, true, false, false), Transfer::Copy);
  EXPECT_FALSE(ShowsMove(kCameraList, "C:\\a.jpg", "C:\\b\\", false));
  // The drive letters differ only in case, so this holds only if roots are compared without regard
  // to case.
  EXPECT_TRUE(ShowsMove(kDesktopTree, "c:\\a.jpg", "C:\\b\\", false));
}

// The table: internal and shell drags, same or other drive, no key,
// Shift or Ctrl, each carried out on real files.
TEST_F(ExplorerDropTest, DropsCopyOrMoveByDriveAndKeys) {
  CExplorerListBox* target = Make(kOtherListId, 0);
  CExplorerListBox* source = Make(kExplorerId, 150);
  // The two kinds of drag read the keys differently. On the same drive an internal drag with Shift
  // still moves, while a shell drag with Shift copies. To another drive an internal drag copies
  // whatever the key; a shell drag moves with Shift and does nothing with Ctrl.
  const struct {
    bool shell;
    bool sameDrive;
    int key;
    Transfer transfer;
  } cases[] = {
      {false, true, 0, Transfer::Move},          {false, true, VK_SHIFT, Transfer::Move},
      {false, true, VK_CONTROL, Transfer::Copy}, {false, false, 0, Transfer::Copy},
      {false, false, VK_SHIFT, Transfer::Copy},  {false, false, VK_CONTROL, Transfer::Copy},
      {true, true, 0, Transfer::Move},           {true, true, VK_SHIFT, Transfer::Copy},
      {true, true, VK_CONTROL, Transfer::Copy},  {true, false, 0, Transfer::Copy},
      {true, false, VK_SHIFT, Transfer::Move},   {true, false, VK_CONTROL, Transfer::None},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case has a name of its own, p0.jpg, p1.jpg and so on, so a file that an earlier case
    // left in "work/dest" cannot make this one pass.
    const std::string name = "p" + std::to_string(n++) + ".jpg";
    const std::string folder = c.sameDrive ? "src" : "media/ann/STICK/pics";
    const std::string from = Picture(folder + "/" + name);
    ASSERT_TRUE(List(target, "work"));
    CRV_RVTLCViewItem* dest = Row(target, "dest");
    ASSERT_NE(dest, nullptr);
    const POINT point = PointOn(target, dest, true);
    const std::string what = std::string(c.shell ? "shell" : "internal") + (c.sameDrive ? " same" : " other") +
                             " drive, key " + std::to_string(c.key);
    // Guards the table itself: if the mount table were not in effect, the stick's folder would not
    // be on D and the cases for another drive would test the wrong thing.
    ASSERT_EQ(DriveForm(folder)[0], c.sameDrive ? DriveForm("work")[0] : 'D') << what;
    if (c.shell) {
      CRvDragDrop::CDroppedFiles files;
      files.Add(CString(DriveForm(folder + "/" + name).c_str()));
      // The bits are those of the mouse messages: 1 for the left button, 4 for Shift, 8 for Ctrl.
      // Ctrl with the button down gives 9.
      const DWORD keys = 1 | (c.key == VK_SHIFT ? 4 : 0) | (c.key == VK_CONTROL ? 8 : 0);
      // 99 is not the effect of any case, so a call that leaves the value untouched cannot pass
      // for a right answer. It is set again before the drag-over call for the same reason.
      DWORD effect = 99;
      target->OnDragEnterData(keys, &files, &effect);
      // Entering settles the drop mode from the drives alone, 2 for the same and 1 for another;
      // the keys come in afterwards.
      EXPECT_EQ(target->GetDropMode(), c.sameDrive ? 2 : 1) << what;
      effect = 99;
      EXPECT_EQ(target->OnDragOverData(keys, point.x, point.y, &effect, &files), S_OK) << what;
      EXPECT_EQ(effect, c.transfer == Transfer::Move   ? DWORD{DROPEFFECT_MOVE}
                        : c.transfer == Transfer::Copy ? DWORD{DROPEFFECT_COPY}
                                                       : DWORD{DROPEFFECT_NONE})
          << what;
      // OnDropData is given no key state, unlike the enter and over calls, so the key has to be
      // really down while it runs.
      HeldKey held(c.key);
      target->OnDropData(&files, point);
    } else {
      ASSERT_TRUE(List(source, folder));
      CRV_RVTLCDropContainer* drag = Drag(source, {name}, point);
      ASSERT_NE(drag, nullptr) << what;
      // The expected cursor is the dragged item's own icon in its copy or move form. The item is
      // used before the drop only, since a move may take its row away.
      auto* first = dynamic_cast<CYVTessoItem*>(drag->GetFirstItem());
      // An internal drag carries no key state, so the key is held from the drag-over on and stays
      // down through the drop.
      HeldKey held(c.key);
      EXPECT_EQ(target->OnDragOver(drag), static_cast<int>(first->GetTypeIconId(c.transfer == Transfer::Copy))) << what;
      EXPECT_EQ(target->OnDrop(drag), 0) << what;
      drag->Release();
    }
    // A copy leaves the file in both places, a move only at the target, and no transfer only at
    // the source. Checking both ends tells the three apart.
    const bool atTarget = fs::exists(dir_.path() / "work/dest" / name);
    const bool atSource = fs::exists(from);
    EXPECT_EQ(atTarget, c.transfer != Transfer::None) << what;
    EXPECT_EQ(atSource, c.transfer != Transfer::Move) << what;
  }
}

TEST_F(ExplorerDropTest, RefusedDropsLeaveTheFilesWhereTheyAre) {
  CExplorerListBox* target = Make(kOtherListId, 0);
  const std::string a = Picture("src/a.jpg");
  Picture("work/w.jpg");
  ASSERT_TRUE(List(target, "work"));
  // The first two cases are refused for the row they land on, a file of a listing they do not come
  // from. The last two aim at a folder that would take files, and are refused for the list they
  // start in.
  const struct {
    const char* what;
    UINT sourceId;
    const char* onRow;
    bool cursorRefused;
  } cases[] = {
      {"a desktop-tree drag onto a file", 2957, "w.jpg", false},
      {"an explorer drag of another list's rows onto a file", kExplorerId, "w.jpg", false},
      {"a category drag", 2956, "dest", true},
      {"a drag from the third list", 2953, "dest", true},
  };
  for (const auto& c : cases) {
    CExplorerListBox* source = Make(c.sourceId, 150);
    ASSERT_TRUE(List(source, "src"));
    CRV_RVTLCViewItem* row = Row(target, c.onRow);
    ASSERT_NE(row, nullptr) << c.what;
    CRV_RVTLCDropContainer* drag = Drag(source, {"a.jpg"}, PointOn(target, row, true));
    ASSERT_NE(drag, nullptr);
    ModalBoxCloser closer;
    // A false cursorRefused leaves the cursor unchecked; it does not claim that the cursor allows
    // the drop.
    if (c.cursorRefused) {
      EXPECT_EQ(target->OnDragOver(drag), CExplorerListBox::kNoDropIcon) << c.what;
    }
    // The result is not looked at; what counts is that files and rows on both sides are as before.
    target->OnDrop(drag);
    drag->Release();
    EXPECT_TRUE(fs::exists(a)) << c.what;
    EXPECT_FALSE(fs::exists(dir_.path() / "work/dest/a.jpg")) << c.what;
    EXPECT_EQ(Rows(target), (Lines{"dest", "w.jpg"})) << c.what;
    EXPECT_EQ(Rows(source), (Lines{"a.jpg"})) << c.what;
  }
  // Dropped files none of which is a media file transfer nothing.
  dir_.write("src/notes.pdf", "text");
  CRvDragDrop::CDroppedFiles files;
  files.Add(CString(DriveForm("src/notes.pdf").c_str()));
  DWORD effect = 0;
  target->OnDragEnterData(1, &files, &effect);
  const POINT point = PointOn(target, Row(target, "dest"), true);
  // Hovering already fails, yet the drop is still delivered below, to show that OnDropData does
  // not rely on the caller having heeded the answer.
  EXPECT_EQ(target->OnDragOverData(1, point.x, point.y, &effect, &files), E_FAIL);
  target->OnDropData(&files, point);
  EXPECT_TRUE(fs::exists(dir_.path() / "src/notes.pdf"));
  EXPECT_FALSE(fs::exists(dir_.path() / "work/dest/notes.pdf"));
}

TEST_F(ExplorerDropTest, TheParentEntryAndFilesOfADraggedFolderStayBehind) {
  CRegInt parent("Explorer", "ShowParentDirItem", 0, 0);
  // Saved before the list is made, in place of the value from SetUp, and put back at the end of
  // the test.
  parent = 1;
  parent.Save();
  CExplorerListBox* box = Make(kExplorerId, 0);
  Picture("work/w.jpg");
  ASSERT_TRUE(List(box, "work"));
  ASSERT_EQ(Rows(box), (Lines{"dest", "[..]", "w.jpg"}));
  // A file shown inside the folder's node, as the tree shows it.
  auto* inner = new CYVFileItem(browser_lists_test::MakeRecord(Picture("work/dest/in.jpg"), 27));
  inner->AddRef();
  inner->SetText("in.jpg");
  // The qualified call goes straight to the base class and passes over overrides in the explorer
  // list, so the row is inserted under "dest" as given.
  ASSERT_TRUE(box->CRV_RVTLCBaseListbox::InsertItemBefore(inner, Row(box, "dest"), nullptr));
  box->GetView()->ExpandItem(Row(box, "dest"), true, false);

  box->SelectAll(false);
  // Of the three selected rows only "dest" may travel: "[..]" is not a thing to move, and "in.jpg"
  // goes along with its folder, so carrying it too would transfer it twice.
  for (CRV_RVTLCViewItem* i : {Row(box, "[..]"), Row(box, "dest"), static_cast<CRV_RVTLCViewItem*>(inner)})
    box->SelectItem(i, true, true);
  CRV_RVTLCDropContainer* drag = box->CreateDropContainer(nullptr);
  ASSERT_NE(drag, nullptr);
  drag->AddRef();
  Lines carried;
  for (CRV_RVTLCViewItem* i = drag->GetFirstItem(); i; i = drag->GetNextItem(i)) carried.push_back(i->text);
  EXPECT_EQ(carried, Lines{"dest"});
  drag->Release();

  box->SelectAll(false);
  box->SelectItem(Row(box, "[..]"), true, false);
  // With only the parent entry selected nothing is left to carry, and the answer is null instead
  // of an empty container.
  EXPECT_EQ(box->CreateDropContainer(nullptr), nullptr);
  parent = 0;
  parent.Save();
}

TEST_F(ExplorerDropTest, DroppingFilesOntoAFileOfTheListingOrdersItByHand) {
  CExplorerListBox* box = Make(kExplorerId, 0);
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}) Picture(std::string("order/") + name);
  // In the first case "d" and "c" are picked in that order but land as c, d, since the listing's
  // order counts. The left half of "b" puts them before it: a, c, d, b, e. The right half of "c"
  // in the third case puts "a" after it: b, c, a, d, e.
  const struct {
    Lines dragged;
    const char* onRow;  // null: below the last row
    bool left;
    Lines order;
  } cases[] = {
      // Dragged rows keep their order in the listing.
      {{"d.jpg", "c.jpg"}, "b.jpg", true, {"a.jpg", "c.jpg", "d.jpg", "b.jpg", "e.jpg"}},
      {{"a.jpg", "d.jpg"}, "c.jpg", true, {"b.jpg", "a.jpg", "d.jpg", "c.jpg", "e.jpg"}},
      {{"a.jpg"}, "c.jpg", false, {"b.jpg", "c.jpg", "a.jpg", "d.jpg", "e.jpg"}},
      {{"b.jpg"}, nullptr, false, {"a.jpg", "c.jpg", "d.jpg", "e.jpg", "b.jpg"}},
      {{"e.jpg"}, "a.jpg", true, {"e.jpg", "a.jpg", "b.jpg", "c.jpg", "d.jpg"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(List(box, "order"));
    // Each case counts on starting from name order, so the order given by hand in the case before
    // must be gone after listing again.
    ASSERT_EQ(Rows(box), (Lines{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}));
    POINT point{};
    if (c.onRow) {
      point = PointOn(box, Row(box, c.onRow), c.left);
    } else {
      // 200 pixels below the last row is also more than the list's height of 140, so the point
      // meets no row and the files go to the end.
      point = PointOn(box, Row(box, "e.jpg"), true);
      point.y += 200;
    }
    CRV_RVTLCDropContainer* drag = Drag(box, c.dragged, point);
    ASSERT_NE(drag, nullptr);
    ModalBoxCloser closer;
    EXPECT_EQ(box->OnDrop(drag), 0);
    drag->Release();
    EXPECT_EQ(Rows(box), c.order) << "onto " << (c.onRow ? c.onRow : "the empty place");
    EXPECT_EQ(box->GetSortColumn(), CExplorerListBox::kManualOrderColumn);
    // The rows carry rising manual indexes, so that a sort keeps the order.
    LONG last = -1;
    for (CRV_RVTLCViewItem* i = box->GetFirstChildItem(nullptr); i; i = box->GetNextSiblingItem(i)) {
      const LONG index = dynamic_cast<CYVTessoItem*>(i)->GetFileInfo(TRUE)->GetManualSortIndex();
      // The indexes must rise strictly; two equal ones would leave the order of their rows open.
      // Starting from -1 allows a first index of 0.
      EXPECT_GT(index, last) << i->text;
      last = index;
    }
    // Sorting again would undo a drop that had only moved the rows without giving them new
    // indexes.
    box->SortItems(nullptr);
    EXPECT_EQ(Rows(box), c.order) << "sorted again";
    // Nothing moved on disk.
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
      EXPECT_TRUE(fs::exists(dir_.path() / "order" / name));
  }
}

// Cut and paste moves and empties the clipboard; copy and paste copies and
// leaves it; neither pastes outside a local folder.
TEST_F(ExplorerDropTest, PasteMovesAfterACutAndCopiesAfterACopy) {
  CExplorerListBox* box = Make(kExplorerId, 0);
  const struct {
    BOOL cut;
    bool moved;
    bool clipboardLeft;
  } cases[] = {{TRUE, true, false}, {FALSE, false, true}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "clip" + std::to_string(n++) + ".jpg";
    Picture("src/" + name);
    ASSERT_TRUE(List(box, "src"));
    box->SelectAll(false);
    box->SelectItem(Row(box, name), true, false);
    ASSERT_TRUE(box->CutOrCopyToClipboard(CF_TESSO_QZFILEINFO, c.cut));
    EXPECT_EQ(box->HasCutMarker(), c.cut);
    // The list leaves the source folder before pasting, so the paste has to work from the
    // clipboard and not from the rows that were selected.
    ASSERT_TRUE(List(box, "work/dest"));
    EXPECT_TRUE(box->Paste()) << "cut " << c.cut;
    EXPECT_TRUE(fs::exists(dir_.path() / "work/dest" / name)) << "cut " << c.cut;
    EXPECT_EQ(fs::exists(dir_.path() / "src" / name), !c.moved) << "cut " << c.cut;
    // After a copy the files can be pasted again; after a cut they have moved, and the clipboard
    // would name paths that no longer exist.
    EXPECT_EQ(::IsClipboardFormatAvailable(CF_TESSO_QZFILEINFO) != FALSE, c.clipboardLeft) << "cut " << c.cut;
    EXPECT_FALSE(box->HasCutMarker());
  }
  ASSERT_TRUE(box->ChangeDirectory(CTessoPath("DRIVELIST\\"), CExplorerListBox::kDriveListOnly, nullptr, nullptr));
  // The copy case ran last and left its files on the clipboard, so the refusal is due to the place
  // and not to an empty clipboard.
  EXPECT_FALSE(box->Paste());
}

// A stick pulled out while its folder is shown gives way to the drive list;
// its rows shown elsewhere turn offline and come back when it returns.
TEST_F(ExplorerDropTest, ADriveThatGoesAndComesBack) {
  CDriveManager* drives = GetDriveManager();
  ASSERT_NE(drives, nullptr);
  // The manager has to know the stick before its serial can be asked for. Drive number 3 is D,
  // counted from A as 0, and a serial of 0 would make the later match meaningless.
  drives->RefreshDriveOfPath("D:\\");
  const DWORD serial = drives->GetVolumeSerial(3);
  ASSERT_NE(serial, 0u);
  CExplorerListBox* stickList = Make(kExplorerId, 0);
  CExplorerListBox* other = Make(kOtherListId, 150);
  ASSERT_TRUE(List(stickList, "media/ann/STICK/pics"));
  ASSERT_TRUE(List(other, "work"));
  auto* record = new CFileInfo();
  record->AddRef();
  record->SetPath("D:\\pics\\kept.jpg");
  record->SetType(27);
  // The serial ties the record to this very volume, so that its row can be recognised once its
  // path has lost the drive letter.
  record->m_volumeSerial = serial;
  record->m_driveType = 2;
  ASSERT_NE(other->AddFileInfo(record, nullptr, FALSE), nullptr);
  record->Release();
  CRV_RVTLCViewItem* row = Row(other, "kept.jpg");
  ASSERT_NE(row, nullptr);
  // Read from the row and not from the local record, as the checks concern what the list shows.
  CFileInfo* shown = dynamic_cast<CYVTessoItem*>(row)->GetFileInfo(TRUE);

  // The news is given by hand, with 0 for a drive that went and 1 for one that came; the mount
  // table stays as it is.
  stickList->OnDriveChanged("D:\\", 0);
  other->OnDriveChanged("D:\\", 0);
  EXPECT_STREQ(stickList->GetCurrentPathText(), "DRIVELIST\\");
  // The letter gives way to "*" and the rest of the path is kept, so the letter alone has to be
  // put back when the drive returns.
  EXPECT_STREQ(shown->GetPath(), "*:\\pics\\kept.jpg");
  EXPECT_TRUE(shown->IsOffline());
  EXPECT_EQ(Rows(other), (Lines{"dest", "kept.jpg"}));

  other->OnDriveChanged("D:\\", 1);
  EXPECT_STREQ(shown->GetPath(), "D:\\pics\\kept.jpg");
  EXPECT_FALSE(shown->IsOffline());
}

// Changes announced by other parts of the program (message 1366): a
// renamed or new file of the shown folder, the shown folder renamed, and a
// folder above it removed.
TEST_F(ExplorerDropTest, TheListingFollowsChangesOnDisk) {
  CExplorerListBox* box = Make(kExplorerId, 0);
  Picture("work/w.jpg");
  ASSERT_TRUE(List(box, "work"));
  box->SelectItem(Row(box, "w.jpg"), true, false);
  // The change is made on disk first and announced afterwards. In the announcement the first path
  // is the old one and the second the new; an empty old path means a new file, an empty new path a
  // removed one.
  fs::rename(dir_.path() / "work/w.jpg", dir_.path() / "work/x.jpg");
  box->SelectPath(DriveForm("work/w.jpg").c_str(), DriveForm("work/x.jpg").c_str(), 0);
  EXPECT_EQ(Rows(box), (Lines{"dest", "x.jpg"}));
  ASSERT_NE(box->GetFirstSelectedItem(), nullptr);
  // The selection has to follow the renamed file; taking the old row out and adding a new one
  // without care would lose it.
  EXPECT_EQ(box->GetFirstSelectedItem()->text, "x.jpg");

  Picture("work/y.jpg");
  box->SelectPath("", DriveForm("work/y.jpg").c_str(), 0);
  // A file in a sub folder is not part of the listing.
  Picture("work/dest/z.jpg");
  box->SelectPath("", DriveForm("work/dest/z.jpg").c_str(), 0);
  EXPECT_EQ(Rows(box), (Lines{"dest", "x.jpg", "y.jpg"}));

  fs::create_directories(dir_.path() / "work/dest/inner");
  ASSERT_TRUE(List(box, "work/dest/inner"));
  fs::rename(dir_.path() / "work/dest", dir_.path() / "work/target");
  box->SelectPath((DriveForm("work/dest") + "\\").c_str(), (DriveForm("work/target") + "\\").c_str(), 0);
  // The renamed folder is only the front part of the shown path: "work\dest\inner" becomes
  // "work\target\inner", with the remainder kept.
  EXPECT_EQ(std::string(box->GetCurrentPathText()), DriveForm("work/target/inner") + "\\");

  fs::remove_all(dir_.path() / "work");
  box->SelectPath((DriveForm("work") + "\\").c_str(), "", 0);
  // The shown folder went along with "work", so the list climbs to the nearest folder still there,
  // the test folder itself.
  EXPECT_EQ(std::string(box->GetCurrentPathText()), DriveForm("") + "\\");
}

}  // namespace
