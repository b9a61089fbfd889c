// The explorer's drop-down drive list on the headless display over folders
// of a stick mounted from a mount table of the test's own: it opens under
// the rectangle it is given with the tree down to the folder, holds the
// mouse, takes keys and clicks for its list, and tells its owner of a
// choice or of a click outside.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "browser/explorer/CDriveComboTreeListBox.h"
#include "browser/explorer/CDriveListWnd.h"
#include "browser/items/IBrowserMainWindow.h"
#include "platform/display/Display.h"
#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/InputInjection.h"
#include "tests/app/startup/TestApplicationCalls.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::user::MouseButton;

// The explorer tab's part: keeps the answers the drive list posts.
class Owner : public CWnd {
 public:
  // Large enough to hold the points the tests use away from the list, (500, 450) and (590, 490);
  // both lie right of the list's edge at x = 340.
  bool Make() { return CreateEx(0, nullptr, "tab", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr) != FALSE; }
  std::vector<LPARAM> answers;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CDriveListWnd::kChosenMessage) answers.push_back(lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class MainWindow : public IBrowserMainWindow {
 public:
  SIZE GetThumbnailSize() override { return SIZE{kDefaultThumbnailSize, kDefaultThumbnailSize}; }
  SIZE GetSmallIconSize() override { return SIZE{kDefaultSmallIcon, kDefaultSmallIcon}; }
  int GetPictureDisplaySeconds() override { return kDefaultPictureSeconds; }
};

// Routes message boxes here for as long as the object lives, and answers each with IDOK so that
// none waits for a user. Being a fixture member, it covers SetUp and TearDown too.
class CountedBoxes : public IMessageBoxRoute {
 public:
  CountedBoxes() { SetMessageBoxRoute(this); }
  ~CountedBoxes() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR text, UINT) override {
    texts.emplace_back(text);
    return IDOK;
  }
  std::vector<std::string> texts;
};

// The program's loop: the windows' own translation first.
void Pump() {
  MSG msg;
  // Runs until the queue is empty, so messages posted by a handler along the way, such as the
  // list's answer to its owner, are delivered in the same call.
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// Gives up after 300 rounds of 10 ms, about three seconds, without reporting it; the caller's own
// checks have to notice that the condition never came true.
void WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 300 && !done(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Pump();
  }
}

void Click(POINT screen) {
  lumira::user::InjectMouseButton(MouseButton::Left, true, screen);
  // The press is handled completely before the release is injected, so the windows see two
  // separate events.
  Pump();
  lumira::user::InjectMouseButton(MouseButton::Left, false, screen);
  Pump();
}

void Key(int key) {
  lumira::user::InjectKey(key, true);
  Pump();
  lumira::user::InjectKey(key, false);
  Pump();
}

class DriveListWndTest : public ::testing::Test {
 public:
  void SetUp() override {
    const std::string root = dir_.path().string();
    // Music is the sibling that must vanish when the tree is pruned to pics, and docs serves as
    // the documents folder below.
    for (const char* folder : {"pics/A/x", "pics/B", "music", "docs"})
      fs::create_directories(dir_.path() / "media/ann/STICK" / folder);
    fs::create_directories(dir_.path() / "skin");
    dir_.write("skin/Surface.ini", "[DRIVELIST]\nTextCol=10,20,30\nBkgCol=240,240,240\n");
    dir_.write("mounts", "/dev/sda1 / ext4 rw 0 0\n/dev/sdc1 " + root + "/media/ann/STICK vfat rw 0 0\n");
    platform::DriveMap::Instance().SetSource(platform::MountSource(dir_.file("mounts"), root));
    // The skin folder is handed over as a drive path with a closing backslash, not as the host
    // path that dir_ works with.
    calls_.skinFolder = platform::ToDrivePath(dir_.file("skin")) + "\\";
    // Given without a closing backslash; the list reports the same folder as "D:\docs\".
    calls_.folders[CSIDL_PERSONAL] = "D:\\docs";
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    SetBrowserMainWindow(&window_);
    ASSERT_TRUE(owner_.Make());
  }
  void TearDown() override {
    // The list goes first, while its owner, the main window and the display it was made with are
    // still there.
    list_.reset();
    owner_.DestroyWindow();
    SetBrowserMainWindow(nullptr);
    ReleaseItemResources();
    lumira::display::StopDisplay();
    platform::DriveMap::Instance().SetSource({});
  }
  // Opens under the field (40, 60)-(340, 80).
  BOOL Open(const char* path) {
    // The assignment builds the new list before it destroys an earlier one. The test that opens
    // several therefore resets list_ itself between cases, so that two never exist at once.
    list_ = std::make_unique<CDriveListWnd>();
    const BOOL made = list_->Create(40, 60, 340, 80, &owner_, path);
    Pump();
    return made;
  }
  std::string Selected() {
    const char* path = list_->GetSelectedPath();
    // Null, when nothing is selected, becomes an empty string, so the result can be compared and
    // polled without a check.
    return path ? path : "";
  }
  RECT Screen() {
    RECT rect{};
    list_->GetWindowRect(&rect);
    return rect;
  }
  // The screen point of the middle of a node's row.
  POINT RowPoint(const char* path) {
    CDriveComboTreeListBox* tree = list_->GetList();
    CRV_RVTLCViewItem* node = tree->FindItemByPath(path, nullptr);
    RECT row{};
    // The && keeps GetItemRect from being called with a null node. On failure the row stays all
    // zero and the point is of no use, but the test is already marked as failed.
    EXPECT_TRUE(node && tree->GetView()->GetItemRect(node, &row)) << path;
    POINT point{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ::ClientToScreen(tree->GetControlWindow()->GetSafeHwnd(), &point);
    return point;
  }

  lumira::test::TempDir dir_;
  lumira::test::TestApplicationCalls calls_;
  CountedBoxes boxes_;
  MainWindow window_;
  Owner owner_;
  std::unique_ptr<CDriveListWnd> list_;
};

TEST_F(DriveListWndTest, OpensUnderTheFieldWithTheChainDownToTheFolder) {
  ASSERT_TRUE(Open("D:\\pics\\A\\"));
  EXPECT_TRUE(boxes_.texts.empty());
  const RECT rect = Screen();
  EXPECT_EQ(rect.left, 40);
  // The list's top is the field's bottom edge, 80, and it takes over the field's left and right
  // edges, 40 and 340.
  EXPECT_EQ(rect.top, 80) << "under the field, not over it";
  EXPECT_EQ(rect.right, 340);
  EXPECT_GT(rect.bottom - rect.top, 20) << "grown to its rows";
  EXPECT_LE(rect.bottom - rect.top, CDriveListWnd::kMaxHeight + 2);
  // The capture is what brings the list the clicks that fall outside its own rectangle.
  EXPECT_EQ(CWnd::GetCapture(), list_.get());
  EXPECT_STREQ(list_->GetSelectedPath(), "D:\\pics\\A\\");
  // Only the way down stays below the drive.
  CDriveComboTreeListBox* tree = list_->GetList();
  EXPECT_NE(tree->FindItemByPath("D:\\pics\\", nullptr), nullptr);
  EXPECT_EQ(tree->FindItemByPath("D:\\music\\", nullptr), nullptr);
}

TEST_F(DriveListWndTest, WithoutAPathTheTreeLeadsToTheDocuments) {
  ASSERT_TRUE(Open(nullptr));
  EXPECT_STREQ(list_->GetSelectedPath(), "D:\\docs\\");
}

TEST_F(DriveListWndTest, OwnerHearsOfAClickOutsideEscapeAndOfAChoice) {
  // The answer is the message's lParam: 0 for a choice, kClosedWithoutChoice otherwise. The path
  // is not part of it and is read from the list, which still exists after answering.
  const struct {
    const char* what;
    std::function<void(DriveListWndTest&)> act;
    LPARAM answer;
    const char* selected;  // afterwards
  } cases[] = {
      {"a click outside", [](DriveListWndTest&) { Click(POINT{500, 450}); }, CDriveListWnd::kClosedWithoutChoice,
       "D:\\pics\\A\\"},
      {"the up arrow and Escape",
       [](DriveListWndTest&) {
         // In the pruned tree the row above A is its parent pics, so one step up selects
         // "D:\pics\". Escape leaves that selection in place although nothing was chosen.
         Key(VK_UP);
         Key(VK_ESCAPE);
       },
       CDriveListWnd::kClosedWithoutChoice, "D:\\pics\\"},
      {"the up arrow and Enter",
       [](DriveListWndTest&) {
         Key(VK_UP);
         Key(VK_RETURN);
       },
       0, "D:\\pics\\"},
      {"a click on an entry",
       [](DriveListWndTest& t) {
         // The entry under the mouse is selected; a click on it is the
         // choice once the double-click time has passed.
         const POINT row = t.RowPoint("D:\\pics\\");
         lumira::user::InjectMouseMove(row);
         // The hover selection has to be there before the click, or the click could arrive while A
         // is still selected.
         WaitFor([&] { return t.Selected() == "D:\\pics\\"; });
         Click(row);
         WaitFor([&] { return !t.owner_.answers.empty(); });
       },
       0, "D:\\pics\\"},
  };
  for (const auto& c : cases) {
    owner_.answers.clear();
    // The mouse rests away from the list, where it selects nothing.
    lumira::user::InjectMouseMove(POINT{590, 490});
    // Uses up the mouse move before the list exists, so that it can't change the selection the
    // case starts from.
    Pump();
    ASSERT_TRUE(Open("D:\\pics\\A\\")) << c.what;
    c.act(*this);
    Pump();
    // Exactly one answer: the press and release of a click, or the arrow followed by a closing
    // key, must not report twice.
    ASSERT_EQ(owner_.answers.size(), 1u) << c.what;
    EXPECT_EQ(owner_.answers[0], c.answer) << c.what;
    EXPECT_EQ(Selected(), c.selected) << c.what;
    list_.reset();
    EXPECT_EQ(CWnd::GetCapture(), nullptr) << c.what << ": the mouse is free again";
  }
}

TEST_F(DriveListWndTest, AMissingSkinShowsItsMessageAndAClickOutsideStillCloses) {
  fs::remove(dir_.file("skin/Surface.ini"));
  // Create still succeeds without the skin file. The list comes up with no selected path, and the
  // click below shows that it nevertheless holds the mouse and answers its owner.
  ASSERT_TRUE(Open("D:\\pics\\"));
  ASSERT_EQ(boxes_.texts.size(), 1u);
  EXPECT_NE(boxes_.texts[0].find("\"surface.ini\" not found"), std::string::npos) << boxes_.texts[0];
  EXPECT_EQ(list_->GetSelectedPath(), nullptr);
  Click(POINT{500, 450});
  ASSERT_EQ(owner_.answers.size(), 1u);
  EXPECT_EQ(owner_.answers[0], CDriveListWnd::kClosedWithoutChoice);
}

}  // namespace
