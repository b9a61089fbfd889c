// The help wizard's file and panel: outline numbers for any sequence of
// levels, lines bounded, heights fitted to the open rows; on a real panel
// a click opens a row with ID 0 and posts topics, Enter and Space follow
// their rules, hiding tells the owner, and the rows take the file's look.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "mainwnd/window/CHelpWizardCtrl.h"
#include "foundation/ini/CRVIniFile.h"
#include "mainwnd/window/HelpWizardFile.h"
#include "mainwnd/window/HelpWizardLook.h"
#include "platform/mfc/CDC.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Surface.h"
#include "platform/user/ScreenComposer.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/treelist/CRVTreeListCtrl.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Numbers the IDs from 1, so no row has the special ID 0. Items({0, 1}) gives ID=1 with Level=0,
// then ID=2 with Level=1. There is no [Items] line; the rows directly follow the layout keys.
std::string Items(const std::vector<int>& levels) {
  std::string text = "[Layout]\nCHeight=40\n";
  int id = 1;
  for (int level : levels) text += "ID=" + std::to_string(id++) + "\nLevel=" + std::to_string(level) + "\nTitle=t\n";
  return text;
}

std::vector<std::string> Numbers(const std::vector<SHelpWizardItem>& items) {
  std::vector<std::string> numbers;
  for (const auto& item : items) numbers.push_back(item.number);
  return numbers;
}

TEST(HelpWizardFile, AnySequenceOfLevelsMakesAFiniteOutline) {
  // A level below 0 counts as 0, and a row goes at most one step deeper than the row before it.
  // For {0, 2, 2} the first 2 is cut to depth 1 and gives 1.1; the second may then go to depth 2
  // and gives 1.1.1. Top rows end in a dot, deeper ones do not.
  const struct {
    const char* what;
    std::vector<int> levels;
    std::vector<std::string> numbers;
  } cases[] = {
      {"two categories", {0, 1, 1, 0}, {"1.", "1.1", "1.2", "2."}},
      {"a jump of two levels", {0, 2, 2}, {"1.", "1.1", "1.1.1"}},
      {"back out of a jump", {0, 2, 1, 0}, {"1.", "1.1", "1.2", "2."}},
      {"negative levels stay at the top", {-1, 0, -3, 1}, {"1.", "2.", "3.", "3.1"}},
      {"a child's negative level", {0, 1, -2}, {"1.", "1.1", "2."}},
  };
  for (const auto& c : cases) EXPECT_EQ(Numbers(helpwizard::ParseItems(Items(c.levels), 40, 20)), c.numbers) << c.what;
}

TEST(HelpWizardFile, LinesFieldsAndHeights) {
  const std::string longTitle(5000, 'x');
  // The calls pass 40 and 20 as the category and topic heights. A lone row without Level= comes
  // out 20 high, whereas a level 0 row with topics below it is 40 high in the fitted height test.
  // For the long line, "Title=" uses 6 of the kMaxLine characters, and the ID=9 at its end falls
  // into the dropped rest, so the count stays 1.
  const struct {
    const char* what;
    std::string text;
    size_t count;
    int firstHeight;
    size_t firstTitle;
  } cases[] = {
      {"ends with an ID= line", "junk\nID=3\nTitle=a\nID=7\n", 2, 20, 1},
      {"CRLF lines", "ID=3\r\nTitle=ab\r\n", 1, 20, 2},
      {"Height=-1 is no height", "ID=3\nHeight=-1\n", 1, 20, 0},
      {"an own height", "ID=3\nHeight=33\n", 1, 33, 0},
      // The rest of a long line is dropped, never read as a line of its own.
      {"a long line is cut", "ID=3\nTitle=" + longTitle + "ID=9\n", 1, 20, helpwizard::kMaxLine - 6},
      {"keys only at the line start", "ID=3\n Title=a\nTitle =b\n", 1, 20, 0},
  };
  for (const auto& c : cases) {
    const auto items = helpwizard::ParseItems(c.text, 40, 20);
    // Stops here on a wrong count, because the next checks read items[0], which an empty result
    // would not have.
    ASSERT_EQ(items.size(), c.count) << c.what;
    EXPECT_EQ(items[0].height, c.firstHeight) << c.what;
    EXPECT_EQ(items[0].title.size(), c.firstTitle) << c.what;
  }
  // Three numbers fill the first three of six slots and the others stay -1. A -1 written in the
  // middle keeps its place, so the 6 after it does not move up.
  const auto icons = helpwizard::ParseItems("ID=1\nIcon=4 -1 6\n", 40, 20);
  EXPECT_EQ(std::vector<int32_t>(icons[0].icons, icons[0].icons + 6), (std::vector<int32_t>{4, -1, 6, -1, -1, -1}));
}

TEST(HelpWizardFile, TheFittedHeightCountsTheOpenRowsOnly) {
  // Rows 0 and 4 are categories of 40, rows 1 to 3 and row 5 topics of 20. With row 0 open the
  // height is 40 + 60 + 40 = 140; opening row 4 closes row 0 and leaves 40 + 40 + 20 = 100.
  auto items = helpwizard::ParseItems(Items({0, 1, 1, 1, 0, 1}), 40, 20);
  EXPECT_EQ(helpwizard::ShownHeight(items), 40 + 40) << "both categories closed";
  helpwizard::SetOpen(items, 0, true);
  EXPECT_EQ(helpwizard::ShownHeight(items), 40 + 3 * 20 + 40);
  helpwizard::SetOpen(items, 4, true);
  EXPECT_FALSE(items[0].open) << "opening a category shuts the other";
  EXPECT_EQ(helpwizard::ShownHeight(items), 40 + 40 + 20);
}

// The owner the panel posts to.
class Owner : public CWnd {
 public:
  // A real window is needed because posted messages go to a window handle. It is created without
  // WS_VISIBLE and so stays off the screen.
  Owner() { CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0); }
  // The window is destroyed here and not left to the base class, while the WindowProc override and
  // the two vectors it fills still exist.
  ~Owner() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The message carries a pointer to the row, not its number. The id is read while the message
    // is handled, so the panel that owns the row must still be alive when the queue is emptied.
    if (message == CHelpWizardCtrl::kTopicMessage) topics.push_back(reinterpret_cast<SHelpWizardItem*>(wParam)->id);
    if (message == CHelpWizardCtrl::kHiddenMessage) hidden.push_back(static_cast<int>(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Hands out the topics seen since the last call and leaves the list empty, so a check is not
  // mixed up with earlier posts. The hidden list is not cleared and gathers over the whole test.
  std::vector<int> Drain() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
    std::vector<int> seen;
    seen.swap(topics);
    return seen;
  }
  std::vector<int> topics;
  // The wParam of the hidden messages in order of arrival; 1 stands for a close by the user.
  std::vector<int> hidden;
};

TEST(HelpWizardPanel, ClicksAndKeysPostTopicsByTheirRules) {
  const TempDir dir;
  // Both kinds of category are here: row 0 has ID 0 and can post nothing, row 2 has ID 40 and can.
  // Rows 1 and 3 are their topics.
  dir.write("helpwizard.ini",
            "[Layout]\nCHeight=30\nTHeight=15\n[Items]\n"
            "ID=0\nTitle=Organise\nID=303\nLevel=1\nTitle=Rename\n"
            "ID=40\nTitle=Show\nID=501\nLevel=1\nTitle=Slideshow\n");
  Owner owner;
  CHelpWizardCtrl panel(platform::ToDrivePath(dir.file("helpwizard.ini")).c_str());
  ASSERT_TRUE(panel.Create(CHelpWizardCtrl::kTemplateId, &owner));
  ASSERT_EQ(panel.Items().size(), 4u);
  panel.ShowWindow(SW_SHOW);
  panel.FitHeight(0, 0);
  RECT rect{};
  panel.GetWindowRect(&rect);
  // The window's height includes its frame and margins, so the closed height is kept as a base and
  // the test checks the growth: one topic of THeight=15.
  const int closed = rect.bottom - rect.top;

  panel.ClickRow(0);
  EXPECT_TRUE(owner.Drain().empty()) << "a row with ID 0 only opens";
  EXPECT_TRUE(panel.Items()[0].open);
  panel.GetWindowRect(&rect);
  EXPECT_EQ(rect.bottom - rect.top, closed + 15) << "the opened row's topic is added";

  // The cases run in order on one panel, with row 0 already open. Enter and Space differ on a
  // category that has an ID: Enter posts nothing, Space posts the ID.
  const struct {
    const char* what;
    size_t row;
    UINT key;  // 0: a click
    std::vector<int> posted;
  } cases[] = {
      {"a click on a topic", 1, 0, {303}},
      {"Enter on a topic", 1, VK_RETURN, {303}},
      {"Enter on a category with an ID", 2, VK_RETURN, {}},
      {"Space on a category with an ID", 2, VK_SPACE, {40}},
      {"Space on a row with ID 0", 0, VK_SPACE, {}},
      {"another key", 1, 'A', {}},
  };
  for (const auto& c : cases) {
    if (c.key)
      panel.PressKey(c.row, c.key);
    else
      panel.ClickRow(c.row);
    EXPECT_EQ(owner.Drain(), c.posted) << c.what;
  }

  // A dialog turns Escape into the command IDCANCEL, which is sent here directly. Drain is called
  // for its message loop, so that a posted notice reaches the owner before its list is read; the
  // topics it returns are not needed.
  panel.SendMessage(WM_COMMAND, IDCANCEL, 0);
  owner.Drain();
  EXPECT_FALSE(panel.IsWindowVisible());
  EXPECT_EQ(owner.hidden, std::vector<int>{1}) << "Escape hides and tells the owner the user closed it";
}

TEST(HelpWizardPanel, LooksUpVideosAndLinksByNumber) {
  const TempDir dir;
  dir.write("helpwizard.ini", "[Videos]\n7=intro.mp4\n[URL]\n620=https://example.org/help\n");
  CHelpWizardCtrl panel(platform::ToDrivePath(dir.file("helpwizard.ini")).c_str());
  // Eight bytes hold seven characters and the closing zero, so the nine characters of intro.mp4
  // are cut to intro.m. The first text shows whether a failed look-up writes to the buffer. The
  // panel's window is not created; the look-ups work from the file alone.
  char buffer[8] = "keep";
  EXPECT_FALSE(panel.LookUpVideo(8, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "keep") << "the buffer stays untouched";
  EXPECT_TRUE(panel.LookUpVideo(7, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "intro.m") << "cut to the buffer";
  char link[64] = {};
  EXPECT_TRUE(panel.LookUpLink(620, link, sizeof link));
  EXPECT_STREQ(link, "https://example.org/help");
  // Without a panel, as the main window's link commands look up.
  const std::string file = platform::ToDrivePath(dir.file("helpwizard.ini"));
  char bare[64] = {};
  EXPECT_TRUE(LookUpHelpVideo(7, bare, sizeof bare, file.c_str()));
  EXPECT_STREQ(bare, "intro.mp4");
  // The buffer still holds the video's name from the call before, which makes a write by the
  // failing look-up visible.
  EXPECT_FALSE(LookUpHelpLink(621, bare, sizeof bare, file.c_str()));
  EXPECT_STREQ(bare, "intro.mp4") << "the buffer stays untouched";
}

// Rows take the help file's colours: categories and topics their own
// background, a category not first in the file a line at its top, a closed
// one a line at its bottom.
TEST(HelpWizardPanel, RowsAreDrawnInTheLookOfTheHelpFile) {
  // Keeps the switch's earlier value and puts it back in the destructor, so a failed ASSERT, which
  // returns early, does not change the tests that follow. Declared first, it is destroyed after
  // the panel and the owner.
  struct DrawControls {
    bool before = SetDrawControls(true);
    ~DrawControls() { SetDrawControls(before); }
  } drawing;
  const TempDir dir;
  // The four colours can be told apart in the picture: green for categories, red for topics, blue
  // for the top line, yellow for the bottom line. Default and selected colours are equal, so the
  // row chosen by the click is counted like the others.
  dir.write("helpwizard.ini",
            "[Layout]\nMargins=0 0 0 0\nCHeight=30\nTHeight=20\nLine=2\nForeground=0 0 200\nShades=200 200 0\n"
            "CDefault=0 200 0\nCSelected=0 200 0\nTDefault=200 0 0\nTSelected=200 0 0\n"
            "CDTextcolor=255 255 255\nCSTextcolor=255 255 255\nTDTextcolor=255 255 255\nTSTextcolor=255 255 255\n"
            "[Items]\nID=0\nTitle=First\nID=5\nLevel=1\nTitle=Topic\nID=0\nTitle=Second\nID=6\nLevel=1\n"
            "Title=Hidden\n");
  Owner owner;
  CHelpWizardCtrl panel(platform::ToDrivePath(dir.file("helpwizard.ini")).c_str());
  ASSERT_TRUE(panel.Create(CHelpWizardCtrl::kTemplateId, &owner));
  panel.ShowWindow(SW_SHOW);
  panel.FitHeight(0, 0);
  panel.ClickRow(0);
  panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  const auto picture = lumira::user::SnapshotWindow(panel.GetSafeHwnd());
  ASSERT_NE(picture, nullptr);
  RECT frame{};
  panel.GetWindowRect(&frame);
  const int width = frame.right - frame.left;
  int green = 0, red = 0, blue = 0, yellow = 0;
  for (int y = 0; y < frame.bottom - frame.top; ++y)
    for (int x = 0; x < width; ++x) {
      // The pixel holds red in the high byte and blue in the low one, while a COLORREF has them
      // the other way round. 0xC80000 becomes RGB(200, 0, 0), which is stored as 0x0000C8.
      const uint32_t p = picture->Pixel(x, y);
      const COLORREF c = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
      green += c == RGB(0, 200, 0);
      red += c == RGB(200, 0, 0);
      blue += c == RGB(0, 0, 200);
      yellow += c == RGB(200, 200, 0);
    }
  EXPECT_GT(green, 2 * 20 * width / 2) << "two category rows";
  EXPECT_GT(red, 15 * width / 2) << "the shown topic";
  EXPECT_GT(blue, width / 2) << "the second category's top line";
  EXPECT_LT(blue, 3 * width) << "none above the first row";
  EXPECT_GT(yellow, width / 2) << "the closed category's bottom line";
  EXPECT_LT(yellow, 3 * width) << "none below the open one";
  // Down the middle: each row as high as its item, the lines of 2 pixels
  // taken from the second category, the last row whole above the border.
  int greenRows = 0, redRows = 0;
  // Exact counts need a column that no title crosses, so the titles in the file have to stay
  // short. The categories give 30 and 30 - 2 - 2 = 26 green pixels, 56 together.
  for (int y = 0; y < frame.bottom - frame.top; ++y) {
    const uint32_t p = picture->Pixel(width / 2, y);
    const COLORREF c = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    greenRows += c == RGB(0, 200, 0);
    redRows += c == RGB(200, 0, 0);
  }
  EXPECT_EQ(greenRows, 30 + 30 - 2 - 2);
  EXPECT_EQ(redRows, 20);
  panel.DestroyWindow();
}

TEST(HelpWizardPanel, TheMarginsTakeTheBackgroundColour) {
  struct DrawControls {
    bool before = SetDrawControls(true);
    ~DrawControls() { SetDrawControls(before); }
  } drawing;
  const TempDir dir;
  dir.write("helpwizard.ini",
            "[Layout]\nMargins=0 12 0 12\nCHeight=30\nTHeight=20\nBackground=10 120 30\n"
            "CDefault=200 0 0\nCSelected=200 0 0\n[Items]\nID=0\nTitle=First\nID=5\nLevel=1\nTitle=Topic\n");
  Owner owner;
  CHelpWizardCtrl panel(platform::ToDrivePath(dir.file("helpwizard.ini")).c_str());
  ASSERT_TRUE(panel.Create(CHelpWizardCtrl::kTemplateId, &owner));
  panel.ShowWindow(SW_SHOW);
  panel.FitHeight(0, 0);
  panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  const auto picture = lumira::user::SnapshotWindow(panel.GetSafeHwnd());
  ASSERT_NE(picture, nullptr);
  RECT client{};
  panel.GetClientRect(&client);
  POINT origin{0, 0};
  panel.ClientToScreen(&origin);
  RECT frame{};
  panel.GetWindowRect(&frame);
  // The picture starts at the corner of the window's frame, while the checks use client
  // coordinates. The offset between the two is added to each point that is read.
  const int dx = origin.x - frame.left, dy = origin.y - frame.top;
  const auto colourAt = [&](int x, int y) {
    const uint32_t p = picture->Pixel(dx + x, dy + y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  };
  // With margins of 12, y = 5 and 5 above the lower edge both lie well inside them. 12 + 15 = 27
  // is the middle of the 30 pixel category, which stays closed here, so no topic row is shown.
  const int middle = client.right / 2;
  EXPECT_EQ(colourAt(middle, 5), RGB(10, 120, 30)) << "the top margin";
  EXPECT_EQ(colourAt(middle, client.bottom - 5), RGB(10, 120, 30)) << "the bottom margin";
  EXPECT_EQ(colourAt(middle, 12 + 15), RGB(200, 0, 0)) << "the category row between them";
  panel.DestroyWindow();
}

TEST(HelpWizardLook, TheIconOfARowByItsStateAndTheDefaults) {
  // Fills the slots from the front and leaves the others at the item's own default. The bound of 6
  // keeps a longer list from writing past the array.
  const auto with = [](std::vector<int> icons) {
    SHelpWizardItem item;
    for (size_t i = 0; i < icons.size() && i < 6; ++i) item.icons[i] = icons[i];
    return item;
  };
  // Slot 0 is the row's plain icon, slot 2 the selected one, slot 3 the open one and slot 5 the
  // one for both. Without slot 5 an open, selected row takes slot 2 before slot 3, hence 8 and not
  // 9. An open row with slot 0 alone keeps its 7; the defaults 1 and 2 serve rows that have no
  // icons.
  const struct {
    const char* what;
    SHelpWizardItem item;
    bool selected, open;
    int icon;
  } cases[] = {
      {"no icons, shut: the last default", with({}), false, false, 2},
      {"no icons, open: the open default", with({}), false, true, 1},
      {"no icons, selected: the last default", with({}), true, false, 2},
      {"its own", with({7}), false, true, 7},
      {"selected", with({7, -1, 8}), true, false, 8},
      {"open", with({7, -1, 8, 9}), false, true, 9},
      {"open and selected", with({7, -1, 8, 9, -1, 10}), true, true, 10},
      {"open and selected without its icon: selected", with({7, -1, 8, 9}), true, true, 8},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HelpWizardLook::ChooseIcon(c.item, c.selected, c.open, 1, 2), c.icon) << c.what;
  EXPECT_EQ(HelpWizardLook::ChooseIcon(with({}), false, true, -1, -1), -1) << "no defaults: none";
}

// The icon bar from the program's folder: a topic without icons shows the
// default icon 2 at its indent, an open category icon 1; the text moves
// right by the icon and the spacer.
TEST(HelpWizardLook, RowsDrawTheirIconFromTheIconBar) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
  const TempDir program;
  // Starts as a failure, so a run that sets no exit code is not taken for a success. In the
  // picture "lime" is the full green 0,255,0; the colour name "green" is a darker one and would
  // not match the check below.
  int code = -1;
  // Three 10 x 10 icons: red, green, blue.
  lumira::test::RunProgram({"convert", "-size", "30x10", "xc:red", "-fill", "lime", "-draw", "rectangle 10,0 19,9",
                            "-fill", "blue", "-draw", "rectangle 20,0 29,9", "BMP3:" + program.file("bar.bmp")},
                           &code);
  ASSERT_EQ(code, 0);
  // The bar is 30 pixels wide and holds 3 icons, so each is 10 wide. A topic's icon covers x = 30
  // to 39 and the spacer 40 to 44; a category's icon covers 4 to 13.
  program.write("helpwizard.ini", "[Layout]\nIconbar=bar.bmp 3\nCIndent=4\nTIndent=30\nTSpacer=5\n");
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(program.file("helpwizard.ini")).c_str()));
  HelpWizardLook look;
  // Iconbar gives a bare file name, so Read also gets the folder, with its closing backslash.
  look.Read(ini, platform::ToDrivePath(program.path().string()) + "\\");
  EXPECT_EQ(look.IconWidth(), 10);

  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, "Static", "rows", WS_POPUP, 0, 0, 200, 20, nullptr, 0));
  const auto draw = [&](const SHelpWizardItem& item) {
    CClientDC screen(&window);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    // The bitmap is made to match the screen and not the memory DC, because a new memory DC holds
    // a monochrome bitmap and a match to it would lose the colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen.GetSafeHdc(), 200, 20);
    HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), bitmap);
    look.DrawRow(memory, RECT{0, 0, 200, 20}, item, false, false);
    std::vector<COLORREF> pixels;
    // Reads one line of pixels at half the row's height, where it crosses the icon.
    for (int x = 0; x < 200; ++x) pixels.push_back(::GetPixel(memory.GetSafeHdc(), x, 10));
    ::SelectObject(memory.GetSafeHdc(), old);
    ::DeleteObject(bitmap);
    return pixels;
  };
  SHelpWizardItem topic;
  topic.title = "Topic";
  const std::vector<COLORREF> topicRow = draw(topic);
  EXPECT_EQ(topicRow[30], RGB(0, 0, 255)) << "icon 2 at the topic indent";
  EXPECT_EQ(topicRow[39], RGB(0, 0, 255));
  EXPECT_EQ(topicRow[29], look.Topic().normal.background);
  EXPECT_EQ(topicRow[42], look.Topic().normal.background) << "the spacer before the text";
  SHelpWizardItem category;
  category.title = "Category";
  // Having a child is what makes this row a category; its level is left at the default, as in the
  // topic above.
  category.children = 1;
  category.open = true;
  const std::vector<COLORREF> categoryRow = draw(category);
  EXPECT_EQ(categoryRow[4], RGB(0, 255, 0)) << "icon 1 of an open category";
  EXPECT_EQ(categoryRow[13], RGB(0, 255, 0));
  window.DestroyWindow();
}

// Hands the queued input to the windows, keys translated as the program's
// own loop does.
void PumpInput() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

// A shown panel of 24-pixel categories and 20-pixel topics below a top
// margin of 10, driven by the user's mouse and keys.
class UsedPanel {
 public:
  explicit UsedPanel(const std::string& items) {
    dir_.write("helpwizard.ini", "[Layout]\nMargins=0 10 0 10\nCHeight=24\nTHeight=20\n[Items]\n" + items);
    panel_.emplace(platform::ToDrivePath(dir_.file("helpwizard.ini")).c_str());
    // An ASSERT cannot be used in a constructor, as it returns from the function. The result is
    // kept instead, and the tests assert Created() before they use the panel.
    created_ = panel_->Create(CHelpWizardCtrl::kTemplateId, &owner);
    panel_->ShowWindow(SW_SHOW);
    panel_->FitHeight(100, 100);
  }
  ~UsedPanel() { panel_->DestroyWindow(); }
  bool Created() const { return created_; }
  CHelpWizardCtrl& Panel() { return *panel_; }
  // A left click `offset` pixels below the rows' start.
  void ClickRow(int offset) {
    RECT frame{};
    panel_->GetWindowRect(&frame);
    // The rows start below the top margin of 10, so offset 0 is the upper edge of the first row.
    // The point is turned into screen coordinates, which the injected mouse input uses.
    POINT top{0, 10};
    panel_->ClientToScreen(&top);
    const POINT at{frame.left + 60, top.y + offset};
    lumira::user::InjectMouseMove(at);
    lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, true, at);
    lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, false, at);
    PumpInput();
  }
  // Declared before the panel and therefore destroyed after it, so the panel has its owner for its
  // whole life.
  Owner owner;

 private:
  const TempDir dir_;
  // Optional because the panel takes the path of a file that the constructor's body has yet to
  // write.
  std::optional<CHelpWizardCtrl> panel_;
  bool created_ = false;
};

// Clicks of the mouse reach the rows: one on a category opens it, one on
// its topic then posts the topic.
TEST(HelpWizardPanel, MouseClicksOnRowsReachThePanel) {
  UsedPanel used("ID=0\nTitle=First\nID=5\nLevel=1\nTitle=Topic\nID=0\nTitle=Second\nID=6\nLevel=1\nTitle=Other\n");
  ASSERT_TRUE(used.Created());
  // Both categories are closed, so the second covers 24 to 47 and 36 is its middle. Once it is
  // open its topic starts at 48, and the next click at 58 hits the middle of those 20 pixels.
  used.ClickRow(24 + 12);
  EXPECT_TRUE(used.Panel().Items()[2].open) << "the second category opened";
  used.ClickRow(2 * 24 + 10);
  EXPECT_EQ(used.owner.Drain(), std::vector<int>{6}) << "its topic was posted";
}

// Keys reach the panel through its list: Enter acts as it goes down, not
// when it comes up, and the Alt key closes the panel as the user's close.
TEST(HelpWizardPanel, KeysActAsTheyArePressedAndAltCloses) {
  UsedPanel used("ID=0\nTitle=First\nID=5\nLevel=1\nTitle=Topic\n");
  ASSERT_TRUE(used.Created());
  used.ClickRow(12);  // opens the category
  used.ClickRow(24 + 10);  // picks its topic
  // Besides checking the click, this empties the list, so the 5 expected next can come from Enter
  // alone.
  ASSERT_EQ(used.owner.Drain(), std::vector<int>{5}) << "the click on the topic";

  // The key names no row, unlike PressKey. It reaches the topic because the click before it made
  // that the chosen row.
  lumira::user::InjectKey(VK_RETURN, true);
  PumpInput();
  EXPECT_EQ(used.owner.Drain(), std::vector<int>{5}) << "Enter pressed on the topic";
  lumira::user::InjectKey(VK_RETURN, false);
  PumpInput();
  EXPECT_TRUE(used.owner.Drain().empty()) << "its release does nothing more";

  lumira::user::InjectKey(VK_MENU, true);
  lumira::user::InjectKey(VK_MENU, false);
  PumpInput();
  EXPECT_FALSE(used.Panel().IsWindowVisible());
  EXPECT_EQ(used.owner.hidden, std::vector<int>{1}) << "Alt closes the panel as the user's close";
}

}  // namespace

namespace {

// The program's own task wizard is drawn in the default skin's dark look:
// a dark panel whose every row, shown or chosen, stands out of its ground.
// The panel is fitted to its rows: its list shows every row and no scroll
// bar, however long a title is.
TEST(HelpWizardPanel, TheFittedListShowsEveryRowWithoutScrollBars) {
  const TempDir dir;
  dir.write("helpwizard.ini",
            "[Layout]\nMargins=0 10 0 10\nCHeight=24\nTHeight=24\n[Items]\n"
            "ID=0\nTitle=Organise photos and a title far longer than the panel is wide, and longer still\n"
            "ID=7\nLevel=1\nTitle=Topic\nID=0\nTitle=Protect photos\nID=0\nTitle=Show photos\n");
  Owner owner;
  CHelpWizardCtrl panel(platform::ToDrivePath(dir.file("helpwizard.ini")).c_str());
  ASSERT_TRUE(panel.Create(CHelpWizardCtrl::kTemplateId, &owner));
  panel.ShowWindow(SW_SHOW);
  panel.FitHeight(0, 0);
  CRVTreeListCtrl* list = nullptr;
  // Looks through the panel's direct children. FromHandlePermanent gives null for a window without
  // a C++ object, and the cast of null is null again, so the search goes on to the next child.
  for (HWND child = ::GetWindow(panel.GetSafeHwnd(), GW_CHILD); child && !list; child = ::GetWindow(child, GW_HWNDNEXT))
    list = dynamic_cast<CRVTreeListCtrl*>(CWnd::FromHandlePermanent(child));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetStyle() & (TLCS_HSCROLL | TLCS_VSCROLL), 0u);
  RECT rows{};
  ASSERT_TRUE(list->GetPartRect(TLCP_LIST, &rows));
  // The three categories are closed, so 3 * 24 = 72 pixels are enough and the topic under the
  // first adds nothing.
  EXPECT_GE(rows.bottom - rows.top, 3 * 24) << "the three shown rows";
  // The scroll bars are the list's child windows.
  int bars = 0;
  for (HWND child = ::GetWindow(list->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    bars += ::IsWindowVisible(child) ? 1 : 0;
  EXPECT_EQ(bars, 0);
  panel.DestroyWindow();
}

TEST(HelpWizardLook, TheProgramsWizardTakesTheSkinsDarkLook) {
  TempDir dir;
  int code = -1;
  // The skin is made afresh in the temporary folder by the program's own tool, so the test reads
  // the help file that the tool writes now.
  lumira::test::RunProgram({LUMIRA_MAKE_PROGRAM_SKIN, dir.file("Skins/Default")}, &code);
  ASSERT_EQ(code, 0);
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("Skins/Default/helpwizard.ini")).c_str()));
  HelpWizardLook look;
  look.Read(ini, platform::ToDrivePath(dir.file("Skins/Default")) + "\\");
  // The sum of the three channels, from 0 for black to 765 for white. A limit of 200 means about
  // 67 a channel.
  auto lightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
  EXPECT_LT(lightness(look.Background()), 200) << "the panel";
  const struct {
    const HelpWizardLook::RowStyle& style;
    const char* what;
  } rows[] = {{look.Category().normal, "a category"},
              {look.Category().selected, "a chosen category"},
              {look.Topic().normal, "a topic"},
              {look.Topic().selected, "a chosen topic"}};
  for (const auto& row : rows) {
    EXPECT_LT(lightness(row.style.background), 300) << row.what << "'s ground";
    // The sign matters: the text must be lighter than its ground by 300, about 100 a channel. Dark
    // text on a light ground gives a negative number and fails.
    EXPECT_GE(lightness(row.style.text) - lightness(row.style.background), 300) << row.what;
  }
}

// The program's own task wizard offers the disc topics, each under a
// category: burning the album and the JPEG disc for DVD players.
TEST(HelpWizardPanel, TheProgramsOutlineOffersTheDiscTopics) {
  TempDir dir;
  int code = -1;
  lumira::test::RunProgram({LUMIRA_MAKE_PROGRAM_SKIN, dir.file("Skins/Default")}, &code);
  ASSERT_EQ(code, 0);
  // The heights 24 and 20 are needed for the call but play no part in these checks, which look at
  // the ID, level and title.
  const std::vector<SHelpWizardItem> items =
      helpwizard::ParseItems(TempDir::read(dir.file("Skins/Default/helpwizard.ini")), 24, 20);
  for (const int topic : {403, 508}) {
    const auto found = std::find_if(items.begin(), items.end(), [topic](const SHelpWizardItem& item) {
      return item.id == topic;
    });
    // Ends the test if the topic is missing, since the lines below read through the iterator.
    ASSERT_NE(found, items.end()) << topic;
    EXPECT_EQ(found->level, 1) << topic;
    EXPECT_FALSE(found->title.empty()) << topic;
  }
}

}  // namespace
