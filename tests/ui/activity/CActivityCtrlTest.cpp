/*
 * Drives the background activity indicator with real windows, a skin written to a temporary folder
 * and a message loop pumped by hand. The fixture creates the indicator inside a host window.
 * Activity records then attach to it, either directly or by searching from a window, and their
 * lifetimes start and stop the animation and feed the tooltip. Animation state changes while
 * messages are dispatched, so tests wait for it with the pump helpers instead of checking straight
 * after a record begins or ends. The last groups cover records that outlive the indicator, worker
 * threads and hovering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/User.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/controls/tooltip/CRV_ToolTip.h"
#include "tests/support/TempDir.h"
#include "ui/activity/CActivityCtrl.h"
#include "ui/activity/CBackgroundActivity.h"
#include "ui/activity/IActivityCtrlFactory.h"

namespace {

// Appends the low byte first, as BMP headers require: 0x1234 goes out as 0x34, 0x12.
void Put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
// The low half goes first, so the order stays little-endian over all four bytes: 54 becomes 54, 0,
// 0, 0.
void Put32(std::string& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Four frames of 8 x 8 side by side, each in its own grey.
std::string FramesBmp() {
  // A row takes 32 * 3 = 96 bytes, already a multiple of four, so no padding is needed. Another
  // width could need padding bytes that the pixel loop does not write.
  const int width = 32, height = 8, stride = 96;
  std::string bmp = "BM";
  // The 54 bytes are the 14-byte file header plus the 40-byte info header, which gives 54 + 96 * 8
  // = 822 bytes in total.
  Put32(bmp, 54 + stride * height);
  Put32(bmp, 0);
  Put32(bmp, 54);
  Put32(bmp, 40);
  Put32(bmp, width);
  Put32(bmp, height);
  Put16(bmp, 1);
  Put16(bmp, 24);
  // Six zero fields end the info header: no compression, image size left open, both resolutions
  // and both palette counts. Dropping one would shift the pixels away from offset 54.
  for (int i = 0; i < 6; ++i) Put32(bmp, 0);
  // x / 8 is the frame number 0 to 3, giving greys 20, 60, 100 and 140. The rows are identical, so
  // the bottom-up row order of BMP makes no difference.
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x) bmp.append(3, static_cast<char>(40 * (x / 8) + 20));
  return bmp;
}

// A top-level window that offers the indicator it holds to the windows
// inside it.
class FactoryWindow : public CWnd, public IActivityCtrlFactory {
 public:
  explicit FactoryWindow(bool offers) : m_offers(offers) {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    CreateEx(0, cls, "Host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
  }
  // Runs before the members are destroyed, so the window goes while the indicator object it holds
  // still exists.
  ~FactoryWindow() override { DestroyWindow(); }
  // Hands out a borrowed pointer, as ownership stays with `control`. The result is null when the
  // window was told to refuse, and also after a test has reset `control`.
  CActivityCtrl* GetActivityCtrl() override { return m_offers ? control.get() : nullptr; }

  // Only the object is made here. Its window comes from Create in the fixture, which needs the
  // skin file first.
  std::unique_ptr<CActivityCtrl> control = std::make_unique<CActivityCtrl>();

 private:
  bool m_offers;
};

class PlainWindow : public CWnd {
 public:
  // With a parent this is a visible child, so a search upwards can reach the parent. With null it
  // is a hidden popup that has nothing above it.
  explicit PlainWindow(CWnd* parent) {
    const char* cls = AfxRegisterWndClass(0, nullptr, nullptr);
    DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP;
    CreateEx(0, cls, "", style, 0, 0, 50, 50, parent ? parent->m_hWnd : nullptr, nullptr);
  }
  ~PlainWindow() override { DestroyWindow(); }
};

class ActivityCtrl : public ::testing::Test {
 protected:
  // The bitmap and the ini must be on disk before Create reads them. The indicator is 16 x 16, and
  // the placement centres the 8 x 8 icon in it with a margin of 4 on each side.
  void SetUp() override {
    dir_.write("frames.bmp", FramesBmp());
    WriteIni("IconDib=frames.bmp\nIconRect=0,0,8,8\nPlacement=4,4,12,12\nIconCount=4\nElapse=20\n");
    ASSERT_TRUE(host_.control->Create(&host_, 6441, ini_.c_str(), RECT{10, 10, 26, 26}));
  }
  // Each skin under its own name: the settings cache keeps a file's
  // content for a while.
  void WriteIni(const std::string& values, const std::string& name = "BgActCtrl.ini") {
    // `ini_` keeps the path of the latest skin only, so a later Create takes whatever was written
    // last.
    ini_ = platform::ToDrivePath(dir_.write(name, "[BackgroundCtrl]\n" + values));
  }
  CActivityCtrl& Control() { return *host_.control; }

  // The GUI thread's loop until `done` or `ms` have passed.
  template <typename Done>
  bool PumpUntil(Done done, DWORD ms = 3000) {
    // The unsigned difference below stays right even when the tick count wraps during the wait.
    const DWORD start = GetTickCount();
    // `done` is asked before the clock, so a condition that already holds succeeds without
    // dispatching a message.
    while (!done()) {
      if (GetTickCount() - start > ms) return false;
      // The queue is emptied, then the wait ends on new input or after 5 ms. The short limit lets
      // `done` be asked again even when no message arrives.
      MSG message{};
      while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
  }
  void PumpFor(DWORD ms) {
    // The condition never holds, so this runs until the time is up and its false result carries no
    // information.
    PumpUntil([] { return false; }, ms);
  }

  // Declared before `host_` and so destroyed after it: the skin folder outlasts the window and the
  // indicator that use it.
  lumira::test::TempDir dir_;
  std::string ini_;
  FactoryWindow host_{true};
};

// A missing skin file makes Create fail without leaving a window behind. With the fixture's skin,
// the label takes its frame count from IconCount and its icon rectangle from Placement.
TEST_F(ActivityCtrl, CreateNeedsItsSkinFileAndReadsTheIcon) {
  CActivityCtrl missing;
  EXPECT_FALSE(missing.Create(&host_, 1, platform::ToDrivePath(dir_.file("none.ini")).c_str(), RECT{0, 0, 8, 8}));
  EXPECT_EQ(missing.m_hWnd, nullptr);

  CRV_Static* label = Control().GetIconLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetDlgCtrlID(), static_cast<int>(CActivityCtrl::kLabelId));
  EXPECT_EQ(label->GetFrameCount(), 4u);
  RECT icon;
  ASSERT_TRUE(label->GetIconRect(&icon));
  EXPECT_EQ(icon.left, 4);
  EXPECT_EQ(icon.top, 4);
  EXPECT_EQ(icon.right, 12);
  EXPECT_EQ(icon.bottom, 12);
  EXPECT_FALSE(Control().IsAnimating());
}

// A bad icon entry does not make Create fail: the control comes up with a label of no frames. A
// bad Elapse costs only the pace, and the four frames remain.
TEST_F(ActivityCtrl, SkinValuesOutsideTheirBoundsAreNotUsed) {
  struct Case {
    const char* skin;
    unsigned frames;
  } cases[] = {
      {"IconDib=..\\frames.bmp\nIconRect=0,0,8,8\nIconCount=4\n", 0},  // climbs out of the skin folder
      {"IconDib=/frames.bmp\nIconRect=0,0,8,8\nIconCount=4\n", 0},
      {"IconDib=frames.bmp\nIconRect=0,0,8,8\nIconCount=-3\n", 0},
      {"IconDib=missing.png\nIconCount=4\n", 0},
      {"IconDib=frames.bmp\nIconRect=0,0,8,8\nIconCount=4\nElapse=-1\n", 4},  // the default pace instead
  };
  int number = 0;
  for (const Case& c : cases) {
    // The number is raised before use, giving Skin1.ini to Skin5.ini, so no case is served the
    // cached content of another.
    WriteIni(c.skin, "Skin" + std::to_string(++number) + ".ini");
    CActivityCtrl control;
    ASSERT_TRUE(control.Create(&host_, 2, ini_.c_str(), RECT{0, 0, 16, 16})) << c.skin;
    EXPECT_EQ(control.GetIconLabel()->GetFrameCount(), c.frames) << c.skin;
    // With no frames there is nothing to turn, so only the case with the bad Elapse goes on to the
    // animation check.
    if (c.frames == 0) continue;
    CBackgroundActivity activity(&control);
    ASSERT_TRUE(PumpUntil([&] { return control.IsAnimating(); })) << c.skin;
    // Leaving frame 0 within a second proves that a timer with a usable interval runs, which the
    // animating flag alone would not show.
    EXPECT_TRUE(PumpUntil([&] { return control.GetIconLabel()->GetFrame() != 0; }, 1000)) << c.skin;
  }
}

// Ending the last record only schedules the stop. A record that arrives before it is due cancels
// it, and the next end starts a new full second.
TEST_F(ActivityCtrl, TheIconStopsOneSecondAfterTheLastActivityUnlessAnotherComes) {
  auto first = std::make_unique<CBackgroundActivity>(&Control());
  ASSERT_TRUE(PumpUntil([&] { return Control().IsAnimating(); }));
  EXPECT_FALSE(Control().IsStopPending());

  first.reset();
  ASSERT_TRUE(PumpUntil([&] { return Control().IsStopPending(); }));
  EXPECT_TRUE(Control().IsAnimating()) << "the stop waits a second";

  // A new job within the second: the icon goes on without a pause.
  PumpFor(300);
  auto second = std::make_unique<CBackgroundActivity>(&Control());
  ASSERT_TRUE(PumpUntil([&] { return !Control().IsStopPending(); }));
  // Together with the 300 ms above this passes the first deadline, so a stop that had not been
  // cancelled would have taken effect by now.
  PumpFor(1000);
  EXPECT_TRUE(Control().IsAnimating());

  // Taken before the record ends, so the measured time cannot come out shorter than the real
  // delay. The 900 ms bound leaves room for the coarse steps of the tick count.
  const DWORD left = GetTickCount();
  second.reset();
  ASSERT_TRUE(PumpUntil([&] { return !Control().IsAnimating(); }, 3000));
  EXPECT_GE(GetTickCount() - left, 900u);
  EXPECT_EQ(Control().GetIconLabel()->GetFrame(), 0u) << "back at the first frame";
  EXPECT_FALSE(Control().IsStopPending());
}

// What the label shows on screen at a point inside the icon, after the
// paint a changed frame asks for.
COLORREF ShownAt(CWnd& label, int x, int y) {
  // Forces the pending paint at once. Without it the pixel could still show the frame before.
  label.UpdateWindow();
  CClientDC dc(&label);
  return ::GetPixel(dc.GetSafeHdc(), x, y);
}

// Reads pixels back from the label while it animates, so a frame that changes in the control but
// never reaches the screen is noticed.
TEST_F(ActivityCtrl, TheScreenShowsEachFrameOfTheTurningIcon) {
  CRV_Static* label = Control().GetIconLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(ShownAt(*label, 6, 6), RGB(20, 20, 20)) << "the first frame while idle, not a grey block";
  auto job = std::make_unique<CBackgroundActivity>(&Control());
  // Each frame is 8 pixels of its own grey: 20, 60, 100 and 140.
  std::vector<COLORREF> frames;
  bool block = false;
  // The result is dropped on purpose: after a timeout the frame count below says how many greys
  // were seen.
  PumpUntil(
      [&] {
        const COLORREF shown = ShownAt(*label, 10, 10);
        block = block || shown == RGB(192, 192, 192);
        // Accepts 20, 60, 100 and 140, which all leave 20 when divided by 40. The block grey 192
        // leaves 32 and is not counted as a frame. Repeats are skipped, so four entries mean four
        // different frames.
        if (GetRValue(shown) % 40 == 20 && std::find(frames.begin(), frames.end(), shown) == frames.end())
          frames.push_back(shown);
        return frames.size() >= 4;
      },
      2000);
  EXPECT_EQ(frames.size(), 4u) << "every frame of the strip reaches the screen, each whole";
  EXPECT_FALSE(block) << "no grey block where the icon is";
}

// The cases fix how texts are joined: a line break goes in front of a text only when something
// already stands there. "Scanning", "", "Saving" therefore keeps an empty line, while a leading
// empty or null text leaves no trace.
TEST_F(ActivityCtrl, TheTooltipListsTheRunningActivities) {
  struct Case {
    std::vector<const char*> texts;
    const char* shown;
  } cases[] = {
      {{}, "No background activity"},
      {{"Scanning"}, "Scanning"},
      {{"Scanning", "", "Saving"}, "Scanning\n\nSaving"},
      {{"", "Saving"}, "Saving"},
      {{nullptr, "Saving"}, "Saving"},
  };
  for (const Case& c : cases) {
    // The records die at the end of each pass, so the next case starts with an indicator that has
    // none.
    std::vector<std::unique_ptr<CBackgroundActivity>> records;
    for (const char* text : c.texts) {
      records.push_back(std::make_unique<CBackgroundActivity>(&Control()));
      records.back()->SetText(text);
    }
    EXPECT_EQ(Control().GetToolTipText(), CString(c.shown)) << c.texts.size();
  }
  CBackgroundActivity renamed("old", &host_);
  renamed.SetText("new");
  EXPECT_EQ(Control().GetToolTipText(), CString("new"));
}

// The search starts at the given window and goes up through its parents. The main window is
// consulted only when no window is given, so a window that finds nothing stays without an
// indicator even if the main window has one.
TEST_F(ActivityCtrl, ARecordFindsTheIndicatorOfTheFirstWindowThatOffersOne) {
  PlainWindow inside(&host_);
  PlainWindow alone(nullptr);
  FactoryWindow refusing(false);
  PlainWindow insideRefusing(&refusing);
  struct Case {
    const char* name;
    CWnd* window;
    CWnd* mainWindow;
    CActivityCtrl* expected;
  } cases[] = {
      {"the offering window", &host_, nullptr, host_.control.get()},
      {"a child of it", &inside, nullptr, host_.control.get()},
      {"a window without one", &alone, &host_, nullptr},
      {"a window whose factory has none", &insideRefusing, &host_, nullptr},
      {"no window: the main window's", nullptr, &host_, host_.control.get()},
      {"no window and no main window", nullptr, nullptr, nullptr},
  };
  CWinApp app;
  for (const Case& c : cases) {
    app.m_pMainWnd = c.mainWindow;
    {
      // The record lives only inside this block, so the count can be checked both while it is
      // attached and after it has gone.
      CBackgroundActivity activity("job", c.window);
      EXPECT_EQ(activity.GetControl(), c.expected) << c.name;
      EXPECT_EQ(Control().GetActivityCount(), c.expected ? 1u : 0u) << c.name;
    }
    EXPECT_EQ(Control().GetActivityCount(), 0u) << c.name;
  }
  app.m_pMainWnd = nullptr;
  // The unsigned argument picks a different constructor from the text one, and the record must
  // still find the host's indicator.
  CBackgroundActivity fromString(12345u, &host_);
  EXPECT_EQ(fromString.GetControl(), host_.control.get());
}

TEST_F(ActivityCtrl, RecordsOutliveTheirIndicatorSafely) {
  auto a = std::make_unique<CBackgroundActivity>("a", &host_);
  auto b = std::make_unique<CBackgroundActivity>("b", &host_);
  ASSERT_EQ(a->GetControl(), host_.control.get());
  // Destroying the indicator has to clear the pointer in both records, as they would otherwise
  // detach from freed memory when they end.
  host_.control.reset();
  EXPECT_EQ(a->GetControl(), nullptr);
  EXPECT_EQ(b->GetControl(), nullptr);
  a->SetText("still usable");
  CString text;
  a->GetText(text);
  EXPECT_EQ(text, CString("still usable"));
  // Their ends must not touch the indicator that is gone (the address
  // sanitizer watches).
  a.reset();
  b.reset();
}

// Sets four record destructors against the indicator's destructor, 20 times over. Each side has to
// reach the other to detach, so badly ordered locks would show up as a join that never returns.
TEST_F(ActivityCtrl, WorkersEndingTheirRecordsWhileTheIndicatorGoesDoNotHang) {
  for (int round = 0; round < 20; ++round) {
    auto control = std::make_unique<CActivityCtrl>();
    ASSERT_TRUE(control->Create(&host_, 3, ini_.c_str(), RECT{0, 0, 16, 16}));
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
      workers.emplace_back([&, i] {
        auto record = std::make_unique<CBackgroundActivity>(control.get());
        record->SetText(std::to_string(i).c_str());
        // From here on the worker no longer reads `control`. That lets the main thread reset the
        // pointer once all four have counted themselves.
        ++ready;
        while (!go) std::this_thread::yield();
        CString text;
        record->GetText(text);
        record.reset();
      });
    }
    while (ready < 4) std::this_thread::yield();
    // Opens the gate just before the reset, so the workers' detaching and the indicator's
    // destruction overlap.
    go = true;
    control.reset();
    for (std::thread& worker : workers) worker.join();
  }
}

TEST_F(ActivityCtrl, HoveringShowsTheTipAndLeavingHidesIt) {
  CBackgroundActivity scan("Scanning", &host_);
  ASSERT_TRUE(PumpUntil([&] { return Control().IsAnimating(); }));
  CRV_ToolTip* tip = Control().GetToolTip();
  ASSERT_NE(tip, nullptr);

  // Calls the hit test directly with a point inside the 16 x 16 control. The tip shows at once,
  // without waiting for a hover delay.
  Control().OnToolHitTest(CPoint(5, 5), nullptr);
  EXPECT_TRUE(Control().IsToolTipShown());
  // The capture keeps mouse messages coming after the pointer has left the control, which is how
  // leaving is noticed.
  EXPECT_EQ(CWnd::GetCapture(), &Control());
  EXPECT_TRUE(tip->IsWindowVisible());
  CString shown;
  tip->GetWindowText(shown);
  EXPECT_EQ(shown, CString("Scanning"));

  // A new activity while the tip shows rebuilds it in place.
  {
    CBackgroundActivity save("Saving", &host_);
    // The new text is waited for in the loop, because the tip is rebuilt while messages are
    // handled and not inside the record's constructor.
    ASSERT_TRUE(PumpUntil([&] {
      CString now;
      tip->GetWindowText(now);
      return now == "Scanning\nSaving";
    }));
    EXPECT_TRUE(tip->IsWindowVisible());
  }

  // x = 40 lies beyond the control's width of 16, so this move counts as leaving. It must also
  // release the capture, or other windows would get no mouse input.
  Control().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, 5));
  EXPECT_FALSE(Control().IsToolTipShown());
  EXPECT_FALSE(tip->IsWindowVisible());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

}  // namespace
