/*
 * Drives a numeric edit control with injected keys, mouse input and sent messages on a headless
 * display, then checks its text, its last change cause and the reports that reach a parent window
 * or a listener. The fixture installs a test clock, starts the display and creates the parent
 * before a test body runs. Injected input takes effect only when the queue is pumped, so the
 * helpers for keys and time pump by themselves and the tests pump after other injections. Many
 * tests walk a table of rows and destroy the edit after each row, because the next one reuses the
 * same parent and control id.
 */
#include "skin/controls/edit/CRV_Edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "skin/controls/edit/CRV_EditListener.h"
#include "skin/controls/edit/EditValueFormat.h"
#include "skin/controls/hostbars/CRV_HostScrollBar.h"

namespace {

using lumira::user::InjectKey;
using lumira::user::InjectMouseButton;
using lumira::user::InjectMouseMove;
using lumira::user::InjectMouseWheel;
using lumira::user::InjectText;
using lumira::user::MouseButton;

// Counts the change reports that reach the dialog.
class CParent : public CWnd {
 public:
  int changes = 0;
  int killFocus = 0;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The base class sees the command first, and only a notification it leaves unhandled is
    // counted. The high word of wParam holds the notification code.
    const BOOL handled = CWnd::OnCommand(wParam, lParam);
    if (!handled && HIWORD(wParam) == EN_CHANGE) ++changes;
    if (!handled && HIWORD(wParam) == EN_KILLFOCUS) ++killFocus;
    return handled;
  }
};

// Hears the edit directly as a registered listener, so its reports can be counted even while
// RVE_DISABLE_MESSAGES keeps them from the parent.
class CEvents : public CRV_EditListener {
 public:
  int changed = 0, valueSet = 0, destroyed = 0;
  void OnEditChanged(const CRV_Sender&) override { ++changed; }
  void OnEditValueSet(const CRV_Sender&) override { ++valueSet; }
  void OnEditDestroy(const CRV_Sender&) override { ++destroyed; }
};

class CRV_EditTest : public ::testing::Test {
 protected:
  // The clock is installed before SetUp creates any window. The destructor body uninstalls it
  // while the member clock_ still exists, so no pointer to a dead clock stays behind.
  CRV_EditTest() : clock_(1000) { platform::Clock::Install(&clock_); }
  ~CRV_EditTest() override { platform::Clock::Install(nullptr); }
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(parent_.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  }
  void TearDown() override {
    // Both modifiers are released in case a test ended with one held, which would change the
    // meaning of the next test's keys. The parent window then goes before the display it lives on.
    for (int key : {VK_CONTROL, VK_SHIFT}) InjectKey(key, false);
    Pump();
    parent_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A created number edit at (10, 10, 110, 30).
  void MakeNumber(CRV_Edit& edit, float step, float maximum, float minimum, DWORD flags, const char* text = "") {
    tagsRVEditInit init;
    init.options = RVE_OPT_CREATE | RVE_OPT_INIT;
    init.style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    init.rect = RECT{10, 10, 110, 30};
    init.flags = RVE_FLOAT_EDIT | flags;
    init.step = step;
    init.maximum = maximum;
    init.minimum = minimum;
    // ASSERT_TRUE returns from the enclosing function, which is why this helper has to return
    // void.
    ASSERT_TRUE(edit.Init(&parent_, 40, &init));
    edit.SetFocus();
    edit.SetWindowText(text);
    Pump();
    // Creating, focusing and setting the text may all have sent reports. They are pumped out first
    // and the counter is cleared last, so a test counts only what it causes itself.
    parent_.changes = 0;
  }
  // Empties the queue and returns without waiting. A message consumed by the pre-translate walk is
  // neither translated nor dispatched; TranslateMessage is what turns the remaining key presses
  // into characters.
  void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (CWnd::WalkPreTranslateTree(nullptr, &message)) continue;
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }
  // Time moves first and the queue is pumped second, so a timer that has become due is handled
  // within the same call.
  void Tick(int ms) {
    clock_.AdvanceMilliseconds(static_cast<uint64_t>(ms));
    Pump();
  }
  // A key pressed and released while `modifier` (0: none) is held.
  void Key(int key, int modifier = 0) {
    // The first Pump runs before the modifier is released, so the key is handled while the
    // modifier is still down.
    if (modifier) InjectKey(modifier, true);
    InjectKey(key, true);
    InjectKey(key, false);
    Pump();
    if (modifier) InjectKey(modifier, false);
    Pump();
  }
  static std::string Text(const CWnd& w) {
    CString text;
    w.GetWindowText(text);
    return text.GetString();
  }
  // Injected mouse input takes screen positions, while the tests think in client coordinates of
  // the edit.
  POINT Screen(CWnd& w, int x, int y) {
    POINT p{x, y};
    w.ClientToScreen(&p);
    return p;
  }

  platform::TestClock clock_;
  CParent parent_;
};

TEST_F(CRV_EditTest, KeysStepTheValueWithinItsBounds) {
  constexpr float kNone = CRV_Edit::kNoBound;
  struct Row {
    const char* what;
    float minimum, maximum;
    const char* text;
    int modifier, key;
    const char* expected;
    DWORD cause;
  };
  // With a step of 1, Up on 9.5 would give 10.5 and is cut to 10, and CTRL+Up on 5 would give 15
  // and is cut as well. The text -4 is first raised to the minimum 0 and then stepped to 1, rather
  // than to -3. With kNoBound on both sides nothing is cut: 3 - 10 = -7. Home goes to the maximum
  // and End to the minimum.
  const Row rows[] = {
      {"Up stops at the maximum", 0, 10, "9.5", 0, VK_UP, "10.00", RVE_CAUSE_UP},
      {"CTRL takes ten steps", 0, 10, "5", VK_CONTROL, VK_UP, "10.00", RVE_CAUSE_UP},
      {"SHIFT takes a tenth", 0, 10, "5", VK_SHIFT, VK_UP, "5.10", RVE_CAUSE_UP},
      {"Down stops at the minimum", 0, 10, "0.5", 0, VK_DOWN, "0.00", RVE_CAUSE_DOWN},
      {"a text below the range starts at the minimum", 0, 10, "-4", 0, VK_UP, "1.00", RVE_CAUSE_UP},
      {"unbounded Page Down takes ten steps", kNone, kNone, "3", 0, VK_NEXT, "-7.00", RVE_CAUSE_PAGE},
      {"Page Up stops at the maximum", 0, 10, "3", 0, VK_PRIOR, "10.00", RVE_CAUSE_PAGE},
      {"CTRL+End shows the minimum", 2, 10, "5", VK_CONTROL, VK_END, "2.00", RVE_CAUSE_PAGE},
      {"CTRL+Home shows the maximum", 2, 10, "5", VK_CONTROL, VK_HOME, "10.00", RVE_CAUSE_PAGE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CRV_Edit edit;
    // MakeNumber takes the maximum before the minimum, the reverse of the field order in the row.
    MakeNumber(edit, 1.0f, row.maximum, row.minimum, 0, row.text);
    Key(row.key, row.modifier);
    EXPECT_EQ(Text(edit), row.expected);
    EXPECT_EQ(edit.GetLastChangeCause(), row.cause);
    // One key may cause more than one report, since the text change and the edit's own report can
    // both arrive; the test asks only for at least one.
    EXPECT_GE(parent_.changes, 1);
    edit.DestroyWindow();
  }
}

TEST_F(CRV_EditTest, EnterValidatesAndReformats) {
  struct Row {
    const char* what;
    DWORD flags;
    const char* typed;
    const char* expected;
  };
  // In high precision a value within the range keeps its typed digits, but one that has to be
  // limited is written in the normal format: 12 becomes 10.00.
  const Row rows[] = {
      {"no number shows the stored value", 0, "abc", "0.00"},
      {"a number is reformatted", 0, "3.14159", "3.14"},
      {"high precision keeps a value inside the range", RVE_HIGH_PRECISION, "3.14159", "3.14159"},
      {"high precision still limits the value", RVE_HIGH_PRECISION, "12", "10.00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CRV_Edit edit;
    MakeNumber(edit, 1.0f, 10.0f, 0.0f, RVE_NOTIFY_ENTER | row.flags);
    // Selecting everything makes the injected text replace the old content instead of adding to
    // it.
    edit.SetSel(0, -1);
    InjectText(row.typed);
    Pump();
    // Typing has sent reports of its own; clearing the counter here leaves only those of the Enter
    // key.
    parent_.changes = 0;
    Key(VK_RETURN);
    EXPECT_EQ(Text(edit), row.expected);
    EXPECT_EQ(edit.GetLastChangeCause(), RVE_CAUSE_ENTER);
    // The test never passes this flag in, so finding it set shows that the edit recorded the key
    // press itself.
    EXPECT_TRUE(edit.GetFlags() & RVE_ENTER_PRESSED);
    EXPECT_GE(parent_.changes, 1);
    edit.DestroyWindow();
  }
}

TEST_F(CRV_EditTest, TypedCommaBecomesAPoint) {
  CRV_Edit edit;
  MakeNumber(edit, 1.0f, 10.0f, 0.0f, RVE_NOTIFY_ENTER);
  edit.SetSel(0, -1);
  InjectText("3,5");
  Pump();
  // The comma is already replaced while typing, before any validation. Enter then only brings 3.5
  // into the two-digit format.
  EXPECT_EQ(Text(edit), "3.5");
  EXPECT_EQ(edit.GetLastChangeCause(), RVE_CAUSE_TYPED);
  Key(VK_RETURN);
  EXPECT_EQ(Text(edit), "3.50");
  EXPECT_DOUBLE_EQ(edit.GetValue(), 3.5);
}

TEST_F(CRV_EditTest, VerticalDragStepsEveryTenPixels) {
  struct Row {
    const char* what;
    int dy;
    const char* expected;
  };
  // Only full ten-pixel stretches count and the rest is dropped, not rounded: 25 px gives 2 steps,
  // so 2 + 2 = 4, and 19 px gives 1, so 2 - 1 = 1. A negative dy moves up and raises the value.
  const Row rows[] = {{"25 px up is two steps", -25, "4.00"}, {"19 px down is one step", 19, "1.00"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CRV_Edit edit;
    MakeNumber(edit, 1.0f, 10.0f, 0.0f, 0, "2");
    const POINT start = Screen(edit, 40, 10);
    InjectMouseMove(start);
    InjectMouseButton(MouseButton::Left, true, start);
    Pump();
    InjectMouseMove(POINT{start.x, start.y + row.dy});
    Pump();
    // Read while the button is still down, because the text follows the drag and doesn't wait for
    // the release.
    EXPECT_EQ(Text(edit), row.expected);
    EXPECT_EQ(edit.GetLastChangeCause(), RVE_CAUSE_DRAG);
    InjectMouseButton(MouseButton::Left, false, POINT{start.x, start.y + row.dy});
    Pump();
    // Releasing the button must give back the mouse capture and reset the cause to 0, so that a
    // later change isn't taken for part of the drag.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(edit.GetLastChangeCause(), 0u);
    edit.DestroyWindow();
  }
}

TEST_F(CRV_EditTest, WheelAndStepMessageStepTheValue) {
  CRV_Edit edit;
  MakeNumber(edit, 1.0f, 10.0f, 0.0f, 0, "5");
  InjectMouseWheel(WHEEL_DELTA, Screen(edit, 10, 10));
  Pump();
  EXPECT_EQ(Text(edit), "6.00");
  EXPECT_EQ(edit.GetLastChangeCause(), RVE_CAUSE_WHEEL);
  // The step message: the low word's sign decides.
  EXPECT_EQ(edit.SendMessage(RVE_WM_STEP, static_cast<WPARAM>(static_cast<WORD>(-120)), 0), 1);
  EXPECT_EQ(Text(edit), "5.00");
  // The return value 1 tells the sender that the edit used the message. A plain edit answers 0 and
  // keeps its text, not even reformatting it.
  EXPECT_EQ(edit.SendMessage(RVE_WM_STEP, 120, 0), 1);
  EXPECT_EQ(Text(edit), "6.00");

  // A plain edit leaves the step message alone.
  CRV_Edit plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, RECT{10, 40, 110, 60}, &parent_, 41));
  plain.SetWindowText("5");
  EXPECT_EQ(plain.SendMessage(RVE_WM_STEP, 120, 0), 0);
  EXPECT_EQ(Text(plain), "5");
}

TEST_F(CRV_EditTest, TimedReportsCollapseIntoOneAfterTheLast) {
  CRV_Edit edit;
  MakeNumber(edit, 1.0f, 10.0f, 0.0f, RVE_USE_TIMER_FOR_UPDATES | RVE_DISABLE_MESSAGES, "1");
  CEvents events;
  edit.CRV_EditListenerAccu::RegisterListener(&events);
  Tick(100);  // the report of the focus gain
  events.changed = 0;
  // Each step starts the 50 ms wait anew. The loop ends 20 ms after the last step; 20 ms more
  // makes 40, still silent, and another 15 makes 55, when the single report arrives. The final 200
  // ms show that it doesn't repeat.
  for (int i = 0; i < 3; ++i) {
    edit.SendMessage(RVE_WM_STEP, 120, 0);
    Tick(20);
  }
  EXPECT_EQ(Text(edit), "4.00");
  // Each text change is heard at once through the edit's own EN_CHANGE;
  // the debounced report comes on top of them, 50 ms after the last step.
  const int immediate = events.changed;
  Tick(20);
  EXPECT_EQ(events.changed, immediate);
  Tick(15);
  EXPECT_EQ(events.changed, immediate + 1);
  Tick(200);
  EXPECT_EQ(events.changed, immediate + 1);
  // The listener is declared after the edit and so destroyed first; it has to be unregistered
  // before that.
  edit.CRV_EditListenerAccu::UnregisterListener(&events);
}

TEST_F(CRV_EditTest, MessagesAndKillFocusFollowTheFlags) {
  struct Row {
    const char* what;
    DWORD flags;
    int changes, killFocus;
  };
  // The second row expects a kill-focus notification although the edit keeps the focus: the flag
  // ties it to the change report.
  const Row rows[] = {
      {"a report reaches the parent", 0, 1, 0},
      {"kill focus goes with it", RVE_SEND_KILLFOCUS_ON_CHANGE, 1, 1},
      {"messages off", RVE_DISABLE_MESSAGES, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CRV_Edit edit;
    // No text change: only the edit's own report can reach the parent.
    MakeNumber(edit, 1.0f, 10.0f, 0.0f, row.flags | RVE_NOTIFY_ENTER, "10.00");
    // This first Enter takes up whatever the first validation may report. Only the second one is
    // counted, which allows exact numbers instead of a lower limit.
    Key(VK_RETURN);
    parent_.changes = 0;
    parent_.killFocus = 0;
    Key(VK_RETURN);
    EXPECT_EQ(parent_.changes, row.changes);
    EXPECT_EQ(parent_.killFocus, row.killFocus);
    edit.DestroyWindow();
  }
}

TEST_F(CRV_EditTest, TemporaryEditEndsOnEnterAndFocusLoss) {
  CRV_Edit byEnter(nullptr, RVE_FLG_TEMPEDIT);
  ASSERT_TRUE(byEnter.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 30}, &parent_, 40));
  byEnter.SetFocus();
  Key(VK_RETURN);
  // Only the window is gone. The C++ object lives on the stack and remains usable with a null
  // handle.
  EXPECT_EQ(byEnter.GetSafeHwnd(), nullptr);

  CRV_Edit byFocus(nullptr, RVE_FLG_TEMPEDIT);
  ASSERT_TRUE(byFocus.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 30}, &parent_, 41));
  byFocus.SetFocus();
  parent_.SetFocus();
  Pump();
  EXPECT_EQ(byFocus.GetSafeHwnd(), nullptr);

  // The default construction keeps a dialog's edit alive.
  CRV_Edit dialogEdit;
  EXPECT_EQ(dialogEdit.GetFlags(), 0u);
  ASSERT_TRUE(dialogEdit.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 30}, &parent_, 42));
  dialogEdit.SetFocus();
  // Both events that end a temporary edit, Enter and the loss of focus, are applied to this one in
  // turn.
  Key(VK_RETURN);
  parent_.SetFocus();
  Pump();
  EXPECT_NE(dialogEdit.GetSafeHwnd(), nullptr);
}

TEST_F(CRV_EditTest, FormatSetTextAndFocusValidation) {
  CRV_Edit edit;
  MakeNumber(edit, 1.0f, 10.0f, 0.0f, 0);
  edit.SetFlags(RVE_FLOAT_EDIT, RVE_XFLG_FORMATSETTEXT);
  edit.SetWindowText("7");
  EXPECT_EQ(Text(edit), "7.00");
  // A text that isn't a number passes through unformatted and stays as written until validation.
  edit.SetWindowText("seven");
  EXPECT_EQ(Text(edit), "seven");
  // Losing the focus validates: no number keeps the stored value.
  parent_.SetFocus();
  Pump();
  EXPECT_EQ(Text(edit), "0.00");
  // Set while the parent has the focus. Once the focus is back, both the text and the stored value
  // have been limited from 25 to 10.
  edit.SetWindowText("25");
  edit.SetFocus();
  Pump();
  EXPECT_EQ(Text(edit), "10.00");
  EXPECT_DOUBLE_EQ(edit.GetValue(), 10.0);
}

TEST_F(CRV_EditTest, SkinFormatsMustHoldOneFloatingConversion) {
  struct Row {
    const char* format;
    bool accepted;
  };
  // The format is applied to a single double, so it may hold just one floating conversion; another
  // kind, or a second one, would read an argument that isn't there. A doubled percent sign is
  // literal text and doesn't count, while a lone one at the end is refused. A width taken from an
  // argument and a three-digit width are refused too.
  const Row rows[] = {
      {"%.2f", true},    {"%+08.3e", true},  {"%g dB", true},   {"100%% %5.1f", true}, {"%lf", true},
      {"%s", false},     {"%n", false},      {"%d%f", false},   {"%f%f", false},       {"", false},
      {"no value", false}, {"%*f", false},   {"%123f", false},  {"%.f", true},         {"50%", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    EXPECT_EQ(IsValueFormat(row.format), row.accepted);
  }
  CRV_Edit edit;
  for (const char* refused : {"%s", "%n", "%d%f"}) {
    // Setting a valid format first shows that a refused one brings back the default %.2f and
    // doesn't just leave the previous format in place.
    edit.SetFormat("%.3f");
    edit.SetFormat(refused);
    EXPECT_EQ(edit.GetFormat(), "%.2f");
  }
  EXPECT_EQ(FormatEditValue("%d%f", 1.5), "1.50");
}

TEST_F(CRV_EditTest, LevelBarFollowsTheText) {
  struct Row {
    const char* text;
    int width;
  };
  // The edit is 100 px wide and its range is 0 to 100, so one unit is one pixel. Values outside
  // the range stop at the ends, and a text without a number gives an empty bar.
  const Row rows[] = {{"50", 50}, {"150", 100}, {"-5", 0}, {"none", 0}};
  CRV_Edit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 40}, &parent_, 40));
  edit.InitNumber(1.0f, 100.0f, 0.0f, RVE_FLOAT_EDIT | RVE_LEVELDISPLAY, nullptr, 0);
  edit.SetLevelDisplay(RGB(0, 200, 0), RGB(255, 255, 255), 1, 2);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    edit.SetWindowText(row.text);
    EXPECT_EQ(edit.GetLevelBarWidth(), row.width);
  }
  // An explicit level wins over the text.
  edit.SetLevel(1.0f, 4.0f);
  // One quarter of 100 px. The text is still "none" from the last row, which alone would give 0.
  EXPECT_EQ(edit.GetLevelBarWidth(), 25);
}

TEST_F(CRV_EditTest, HostBarFollowsTheNativeScrollInformation) {
  CRV_Edit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL, RECT{10, 10, 110, 50},
                          &parent_, 40));
  edit.SetFlags(0, RVE_XFLG_USERVSCROLLBARV);
  ASSERT_TRUE(edit.AttachScrollBar(1, 0, 0, 0));
  CRV_HostScrollBar* bar = edit.GetScrollBarObject(1);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->GetSafeHwnd(), nullptr);
  EXPECT_EQ(bar->GetBuddy(), &edit);
  std::string lines;
  // Twenty lines don't fit into an edit 40 px high, so there is a real scroll range to mirror.
  for (int i = 0; i < 20; ++i) lines += "line\r\n";
  edit.SetWindowText(lines.c_str());
  Pump();
  SCROLLINFO native{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(::GetScrollInfo(edit.GetSafeHwnd(), SB_VERT, &native));
  SCROLLINFO mirrored{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(bar->GetScrollInfo(&mirrored));
  // Without this check the comparisons below would also hold if both structures were still zero.
  EXPECT_GT(native.nMax, 0);
  EXPECT_EQ(mirrored.nMax, native.nMax);
  EXPECT_EQ(mirrored.nPage, native.nPage);
  EXPECT_EQ(mirrored.nPos, native.nPos);
  // A request of the bar scrolls the edit, and the bar follows.
  parent_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
  // The request was sent to the parent with the bar's handle in lParam, the way a scroll bar
  // control notifies, and it has to find its way from there to the edit.
  EXPECT_EQ(edit.GetFirstVisibleLine(), 1);
  EXPECT_EQ(bar->GetScrollPos(), ::GetScrollPos(edit.GetSafeHwnd(), SB_VERT));
  EXPECT_EQ(bar->GetScrollPos(), 1);
}

TEST_F(CRV_EditTest, SubclassingAndCreatingGiveTheSameEdit) {
  for (const DWORD option : {RVE_OPT_CREATE, RVE_OPT_SUBCLASS}) {
    SCOPED_TRACE(option);
    if (option == RVE_OPT_SUBCLASS) {
      CEdit item;
      ASSERT_TRUE(item.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 110, 30}, &parent_, 40));
      // Detaches the C++ object so that the native window survives the end of this block. Init can
      // then find it by its id 40 and subclass it.
      item.UnsubclassWindow();
    }
    CRV_Edit edit;
    tagsRVEditInit init;
    init.options = option | RVE_OPT_INIT | RVE_OPT_FORMATSTRING;
    init.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    init.rect = RECT{10, 10, 110, 30};
    init.flags = RVE_FLOAT_EDIT;
    // No step is set, so the move from 4 to 5.0 also checks that the default step is 1.
    init.maximum = 10.0f;
    std::strcpy(init.format, "%.1f");
    ASSERT_TRUE(edit.Init(&parent_, 40, &init));
    EXPECT_EQ(edit.GetDlgCtrlID(), 40);
    edit.SetFocus();
    edit.SetWindowText("4");
    Key(VK_UP);
    EXPECT_EQ(Text(edit), "5.0");
    edit.DestroyWindow();
  }
  // Subclassing needs the item.
  CRV_Edit missing;
  tagsRVEditInit init;
  init.options = RVE_OPT_SUBCLASS;
  // The parent has no child with the id 99, so there is nothing to subclass. A null parent fails
  // as well.
  EXPECT_FALSE(missing.Init(&parent_, 99, &init));
  EXPECT_FALSE(missing.Init(nullptr, 40, &init));
}

}  // namespace
