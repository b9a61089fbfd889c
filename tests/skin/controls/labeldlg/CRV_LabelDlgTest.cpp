#include "skin/controls/labeldlg/CRV_LabelDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/controls/labeldlg/CRV_LabelDlgListener.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "tests/skin/controls/support/RecordingWindow.h"

namespace {

using skin_controls_test::RecordingWindow;

// What a listener sees inside the closing event.
struct Seen {
  int calls = 0;
  std::string text;
  DWORD state = 0;
  DWORD userData = 0;
};

struct ClosingListener : CRV_LabelDlgListener {
  void OnLabelDlgClosed(const CRV_Sender& sender) override {
    auto* dialog = static_cast<CRV_LabelDlg*>(sender.GetSender());
    ++seen.calls;
    seen.text = dialog->GetText();
    seen.state = dialog->GetState();
    seen.userData = dialog->GetUserData();
  }
  Seen seen;
};

// The program's message loop: pre-translation first, then dispatch.
void PumpWithPreTranslate() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (CWnd::WalkPreTranslateTree(nullptr, &message)) continue;
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

enum class Ending { Escape, Enter, FocusElsewhere, OkButton, ParentDestroyed };

TEST(CRV_LabelDlgTest, EndingsTellTheListenerTextAndCancel) {
  struct Case {
    Ending ending;
    bool cancelled;
  } cases[] = {{Ending::Escape, true},
               {Ending::Enter, false},
               {Ending::FocusElsewhere, false},
               {Ending::OkButton, false},
               {Ending::ParentDestroyed, true}};
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ending));
    auto parent = std::make_unique<RecordingWindow>();
    ASSERT_TRUE(parent->Make(200, 100));
    CWnd other;
    ASSERT_TRUE(other.Create("EDIT", "", WS_CHILD | WS_VISIBLE, RECT{0, 60, 50, 80}, parent.get(), 7));
    ClosingListener listener;
    auto* dialog = new CRV_LabelDlg;
    dialog->RegisterListener(&listener);
    ASSERT_TRUE(dialog->Create(42, "old name", RECT{10, 10, 110, 30}, parent.get(), WS_CHILD | WS_VISIBLE, 0));
    CEdit& edit = dialog->GetEdit();
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
    edit.SetWindowText("typed name");
    switch (c.ending) {
      case Ending::Escape:
        edit.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        break;
      case Ending::Enter:
        edit.PostMessage(WM_KEYDOWN, VK_RETURN, 0);
        break;
      case Ending::FocusElsewhere:
        other.SetFocus();
        break;
      case Ending::OkButton:
        dialog->OnOK();
        break;
      case Ending::ParentDestroyed:
        other.DestroyWindow();
        parent->DestroyWindow();
        break;
    }
    PumpWithPreTranslate();
    // The dialog deleted itself after telling the listener once.
    EXPECT_EQ(listener.seen.calls, 1);
    EXPECT_EQ(listener.seen.text, "typed name");
    EXPECT_EQ(listener.seen.userData, 42u);
    EXPECT_TRUE(listener.seen.state & RVLDLG_DESTROYED);
    EXPECT_EQ((listener.seen.state & RVLDLG_CANCELLED) != 0, c.cancelled);
    if (other.GetSafeHwnd()) other.DestroyWindow();
    if (parent->GetSafeHwnd()) parent->DestroyWindow();
  }
  lumira::display::StopDisplay();
}

TEST(CRV_LabelDlgTest, ModifyStateRemovesThenAdds) {
  CRV_LabelDlg dialog;
  dialog.ModifyState(0x6, 0);
  dialog.ModifyState(0x1, 0x4);
  EXPECT_EQ(dialog.GetState(), 0x3u);
}

}  // namespace
