/*
 * Checks the drop-down container, which ties a button to a popup that hosts a dialog: placement,
 * opening by press or hover, closing by command or loss of activation, and fading. The fixture
 * installs a test clock and uses plain windows as owner and button. Tests call the button's
 * listener functions directly, and pump messages where an effect arrives through the queue. A
 * container has to go before the button it is bound to.
 */
#include "skin/controls/dropdown/CRV_DropDownContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/Display.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/User.h"
#include "skin/controls/dropdown/CRV_DropDownContainerListener.h"
#include "skin/controls/dropdown/CRV_DropDownDialog.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/listeners/CRV_UniButtonListenerAccu.h"

namespace {

const char* PlainClass() {
  return AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// A top-level window that keeps the caption activations it is sent.
class OwnerWindow : public CWnd {
 public:
  bool Make() { return CreateEx(0, PlainClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr); }
  std::vector<std::pair<WPARAM, LPARAM>> ncActivates;

 protected:
  // Records the message before the base class handles it, so the entry is there whatever the
  // default handling does.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCACTIVATE) ncActivates.emplace_back(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A window with a button's listener list, standing in for a skinned button.
class ListButton : public CWnd, public CRV_UniButtonListenerAccu {
 public:
  bool Make(CWnd* owner, const RECT& r) {
    // WS_EX_NOACTIVATE keeps the button from taking the activation, which decides whether popups
    // stay open.
    return CreateEx(WS_EX_NOACTIVATE, PlainClass(), "", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                    r.bottom - r.top, owner->GetSafeHwnd(), nullptr) != FALSE;
  }
  CRV_Sender Sender() { return CRV_Sender(this); }
};

// A skinned dialog of the given size made from an in-memory template.
CRV_BeautyDialog* MakeDialog(int width, int height, std::vector<BYTE>& storage) {
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_VISIBLE;
  d.title = "drop";
  lumira::user::DialogItemDescription item;
  // The id that the command test registers and sends.
  item.id = 55;
  item.className = "BUTTON";
  item.style = WS_CHILD | WS_VISIBLE;
  item.cx = 20;
  item.cy = 10;
  d.items.push_back(item);
  // The template bytes go into the caller's buffer, so the caller decides how long they live.
  storage = d.Build();
  auto* dialog = new CRV_BeautyDialog;
  // On failure the half-made object is deleted here; on success the caller gets the pointer and
  // passes it to a container.
  if (!dialog->CreateIndirect(storage.data())) {
    delete dialog;
    return nullptr;
  }
  // A template measures in dialog units, so the size in pixels is set afterwards.
  dialog->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  return dialog;
}

// Gives a fixed answer to each command and records it, so a test can see who was asked.
struct Answering : CRV_DropDownContainerListener {
  explicit Answering(bool a) : answer(a) {}
  bool OnDropDownCommand(const CRV_Sender&, int command) override {
    commands.push_back(command);
    return answer;
  }
  bool answer;
  std::vector<int> commands;
};

void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

class DropDownTest : public ::testing::Test {
 protected:
  // Installed before any window exists, so times are taken from the test clock from the start; it
  // begins at 1000 ms.
  DropDownTest() : clock_(1000) { platform::Clock::Install(&clock_); }
  ~DropDownTest() override { platform::Clock::Install(nullptr); }
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    ASSERT_TRUE(button_.Make(&owner_, RECT{100, 100, 180, 120}));
  }
  void TearDown() override {
    // The container goes first, because it is registered in the button's listener list and its
    // popup belongs to the owner.
    container_.reset();
    button_.DestroyWindow();
    owner_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A container on the button hosting a 200 x 50 dialog.
  void MakeContainer(unsigned int flags, int fadeTime = 200) {
    container_ = std::make_unique<CRV_DropDownContainer>();
    DropDownSetup setup;
    setup.button = &button_;
    setup.dialog = MakeDialog(200, 50, template_);
    ASSERT_NE(setup.dialog, nullptr);
    setup.parent = &owner_;
    setup.flags = flags;
    setup.fadeTime = fadeTime;
    ASSERT_TRUE(container_->Setup(setup));
  }
  CRV_DropDownDialog& Popup() { return *container_->GetPopup(); }
  // Advances the clock before pumping, so that timers falling due in the new time are dispatched
  // in this call.
  void Tick(int ms) {
    clock_.AdvanceMilliseconds(static_cast<uint64_t>(ms));
    Pump();
  }

  platform::TestClock clock_;
  OwnerWindow owner_;
  ListButton button_;
  std::vector<BYTE> template_;
  std::unique_ptr<CRV_DropDownContainer> container_;
};

TEST_F(DropDownTest, AHandedDialogMovesIntoThePopupAndGoesWithIt) {
  MakeContainer(RVDDC_OPENONPRESS | RVDDC_OPAQUE);
  CRV_BeautyDialog* dialog = container_->GetDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(::GetParent(dialog->GetSafeHwnd()), Popup().GetSafeHwnd());
  container_->Show(true);
  RECT inner{}, outer{};
  dialog->GetWindowRect(&inner);
  Popup().GetWindowRect(&outer);
  EXPECT_EQ(inner.left, outer.left) << "at the popup's origin";
  EXPECT_EQ(inner.top, outer.top);
  EXPECT_EQ(outer.right - outer.left, 200) << "the popup takes the dialog's size";
  EXPECT_TRUE(::IsWindowVisible(dialog->GetSafeHwnd()));
  container_->Show(false);
  EXPECT_FALSE(::IsWindowVisible(dialog->GetSafeHwnd())) << "hidden with the popup";
}

TEST_F(DropDownTest, PopupRectangleFollowsThePlacementTable) {
  MakeContainer(RVDDC_OPENONPRESS);
  struct Case {
    int mode, distance;
    // The button covers 100..180 by 100..120 and the dialog is 200 x 50. Mode 8 opens below (120 +
    // 3 = 123), 2 above (100 - 3 = 97 as bottom), 0 to the left (right edge 97), 1 to the right
    // (180 + 3 = 183). Modes 4 and 16 open above and below with the right edges aligned, so left
    // is 180 - 200 = -20. Mode 3 gives the same place as 8 here.
    RECT expected;
  } cases[] = {
      {8, 3, {100, 123, 300, 173}},  {0, 3, {-103, 100, 97, 150}}, {1, 3, {183, 100, 383, 150}},
      {2, 3, {100, 47, 300, 97}},     {4, 3, {-20, 47, 180, 97}},  {16, 3, {-20, 123, 180, 173}},
      {3, 0, {100, 120, 300, 170}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    container_->SetPlacement(c.mode, c.distance);
    RECT r;
    ASSERT_TRUE(container_->ComputePopupRect(&r));
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
  container_->SetPlacement(8, 3);
  // Calls the listener function as a press would, and so tests that the shown popup uses the
  // computed rectangle.
  button_.OnButtonDown(button_.Sender(), 0, CPoint(5, 5));
  RECT shown;
  Popup().GetWindowRect(&shown);
  EXPECT_TRUE(Popup().IsWindowVisible());
  EXPECT_EQ(shown.left, 100);
  EXPECT_EQ(shown.top, 123);
  EXPECT_EQ(shown.right, 300);
}

TEST_F(DropDownTest, OneListenerSayingNoKeepsThePopupOpenAndAllAreAsked) {
  MakeContainer(RVDDC_OPENONPRESS | RVDDC_OPAQUE);
  Answering yes1(true), no(false), yes2(true);
  container_->RegisterListener(&yes1);
  container_->RegisterListener(&no);
  container_->RegisterListener(&yes2);
  ASSERT_TRUE(container_->RegisterCommand("okButton", 55, BN_CLICKED));
  // With -1 as the notification code the control is known by name but no notification triggers it.
  ASSERT_TRUE(container_->RegisterCommand("nameOnly", 56, -1));
  container_->Show(true);
  Pump();
  ASSERT_TRUE(Popup().IsWindowVisible());
  CRV_BeautyDialog* dialog = container_->GetDialog();
  // Wrong notification code, a control with its name only: nothing fires.
  dialog->SendMessage(WM_COMMAND, MAKEWPARAM(55, BN_DOUBLECLICKED), 0);
  dialog->SendMessage(WM_COMMAND, MAKEWPARAM(56, BN_CLICKED), 0);
  EXPECT_TRUE(yes1.commands.empty());
  dialog->SendMessage(WM_COMMAND, MAKEWPARAM(55, BN_CLICKED), 0);
  Pump();
  EXPECT_EQ(yes1.commands, std::vector<int>{55});
  // The refusal does not end the round: the listener after it is asked as well, and one false is
  // enough to keep the popup open.
  EXPECT_EQ(no.commands, std::vector<int>{55});
  EXPECT_EQ(yes2.commands, std::vector<int>{55});
  EXPECT_TRUE(Popup().IsWindowVisible());

  // The two listeners left both agree, so the same command now closes the popup.
  container_->UnregisterListener(&no);
  dialog->SendMessage(WM_COMMAND, MAKEWPARAM(55, BN_CLICKED), 0);
  Pump();
  EXPECT_FALSE(Popup().IsWindowVisible());  // the owner got the activation: the chain closed
  EXPECT_EQ(::GetActiveWindow(), owner_.GetSafeHwnd());
}

TEST_F(DropDownTest, ActivePopupKeepsTheOwnersCaptionAndHidesItsChildren) {
  MakeContainer(RVDDC_OPENONPRESS | RVDDC_OPAQUE);
  ListButton childButton;
  ASSERT_TRUE(childButton.Make(&owner_, RECT{10, 200, 40, 220}));
  auto* child = new CRV_DropDownContainer;
  std::vector<BYTE> childTemplate;
  DropDownSetup setup;
  setup.button = &childButton;
  setup.dialog = MakeDialog(60, 30, childTemplate);
  setup.parent = &owner_;
  setup.flags = RVDDC_OPENONPRESS | RVDDC_OPAQUE;
  // The child is a full container with its own button and dialog; AddChild below links it to the
  // parent, so that activation moving between them does not close the parent.
  ASSERT_TRUE(child->Setup(setup));
  container_->AddChild(child);

  container_->Show(true);
  Pump();
  ASSERT_EQ(::GetActiveWindow(), Popup().GetSafeHwnd());
  ASSERT_FALSE(owner_.ncActivates.empty());
  // TRUE keeps the owner's caption drawn as active although the popup has the activation; an
  // lParam of -1 tells the default handling not to repaint the frame.
  EXPECT_EQ(owner_.ncActivates.back().first, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(owner_.ncActivates.back().second, -1);

  // Opening the child moves the activation to it; the parent popup stays.
  child->Show(true);
  Pump();
  EXPECT_TRUE(child->GetPopup()->IsWindowVisible());
  EXPECT_TRUE(Popup().IsWindowVisible());
  // Back on the parent popup: the child closes.
  Popup().SetActiveWindow();
  Pump();
  EXPECT_FALSE(child->GetPopup()->IsWindowVisible());
  EXPECT_TRUE(Popup().IsWindowVisible());
  // The child open again, then the activation goes elsewhere: the whole chain closes.
  child->Show(true);
  Pump();
  owner_.SetActiveWindow();
  Pump();
  EXPECT_FALSE(child->GetPopup()->IsWindowVisible());
  EXPECT_FALSE(Popup().IsWindowVisible());
  // Destroys the containers while the local childButton, to which the child is bound, still has
  // its window.
  container_.reset();
  childButton.DestroyWindow();
}

TEST_F(DropDownTest, FadeInRisesWithTheClockAndAZeroFadeTimeShowsOpaque) {
  struct Case {
    unsigned int flags;
    int fadeTime;
    short atShow;
    short after100ms;
  } cases[] = {
      {RVDDC_OPENONPRESS | RVDDC_FADEIN, 200, 0, 127},
      {RVDDC_OPENONPRESS | RVDDC_FADEIN, 0, 255, 255},
      {RVDDC_OPENONPRESS | RVDDC_OPAQUE, 200, 255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fadeTime);
    MakeContainer(c.flags, c.fadeTime);
    container_->Show(true);
    EXPECT_EQ(Popup().GetAlpha(), c.atShow);
    // Two uneven ticks add up to 100 ms, so the value has to follow the elapsed time and not the
    // number of timer messages.
    Tick(40);
    Tick(60);
    EXPECT_NEAR(Popup().GetAlpha(), c.after100ms, 1);
    // Another 200 ms, 300 in all, goes well past the fade time; the value must stop at 255.
    for (int i = 0; i < 5; ++i) Tick(40);
    EXPECT_EQ(Popup().GetAlpha(), 255);
    container_.reset();
  }
}

TEST_F(DropDownTest, HoverOpensOnceAndMissingObjectsFail) {
  MakeContainer(RVDDC_OPENONHOVER | RVDDC_OPAQUE);
  button_.OnButtonMouseMove(button_.Sender(), CPoint(3, 3));
  Pump();
  EXPECT_TRUE(Popup().IsWindowVisible());
  // Moved away from the button on purpose: showing it again would place it back, and its top would
  // no longer be 0.
  Popup().MoveWindow(0, 0, 200, 50);
  button_.OnButtonMouseMove(button_.Sender(), CPoint(4, 4));
  RECT r;
  Popup().GetWindowRect(&r);
  EXPECT_EQ(r.top, 0);  // not shown (and placed) again while visible

  // Has had no Setup, so there is no popup, button or dialog; each call must report failure by its
  // return value.
  CRV_DropDownContainer bare;
  EXPECT_FALSE(bare.Create(nullptr, 1, true));
  EXPECT_FALSE(bare.SetDialog(nullptr));
  EXPECT_FALSE(bare.RegisterCommand("x", 3, 0));
  RECT none;
  EXPECT_FALSE(bare.GetButtonRect(&none));
  // A null button unregisters from the old one.
  EXPECT_FALSE(container_->SetButton(nullptr));
  EXPECT_TRUE(button_.IsEmpty());
}

}  // namespace
