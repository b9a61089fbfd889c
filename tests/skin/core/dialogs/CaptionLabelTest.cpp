// A caption label mirrors the title and the activation of its skinned dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/mfc/CWnd.h"
#include "skin/controls/label/CRV_Static.h"
#include "tests/skin/core/dialogs/DialogTestSupport.h"

namespace {

using dialog_test::DialogSkin;
using dialog_test::TestDialog;

// Changes a dialog's title and activation and reads what two labels on it show. The label made
// with RVS_CAPTIONSTATIC must take over the title and carry this state bit while the dialog is
// active; the label made without that flag must keep its own text.
constexpr unsigned int kActiveCaption = 0x200;

void MakeLabel(CRV_Static& label, CWnd* dialog, unsigned int flags) {
  tagsRVStaticInit init;
  init.options = RVS_OPT_CREATE | RVS_OPT_INIT;
  init.style = WS_CHILD | WS_VISIBLE;
  init.rect = RECT{10, 10, 210, 30};
  // Whether a label follows the dialog depends on these flags: both labels get the same style,
  // place and font height.
  init.flags = flags;
  init.fontHeight = 14;
  ASSERT_TRUE(label.Init(dialog, 41, &init));
}

CString Shown(CWnd& label) {
  CString text;
  label.GetWindowText(text);
  return text;
}

TEST(CaptionLabelTest, FollowsTheDialogsTitleAndActivationUntilItGoes) {
  DialogSkin skin;
  TestDialog dialog;
  ASSERT_TRUE(dialog.Make(300, 120));
  dialog.SetWindowText("First");
  CRV_Static caption, plain;
  MakeLabel(caption, &dialog, RVS_CAPTIONSTATIC);
  MakeLabel(plain, &dialog, 0);
  plain.SetText("plain", false);
  EXPECT_STREQ(Shown(caption).GetString(), "First");
  EXPECT_EQ(caption.GetState() & kActiveCaption, kActiveCaption);

  dialog.SetWindowText("X");
  EXPECT_STREQ(Shown(caption).GetString(), "X");
  EXPECT_STREQ(Shown(plain).GetString(), "plain") << "only caption labels follow";

  const struct {
    WPARAM state;
    unsigned int active;
  } steps[] = {{WA_INACTIVE, 0}, {WA_CLICKACTIVE, kActiveCaption}, {WA_INACTIVE, 0}, {WA_ACTIVE, kActiveCaption}};
  // The steps run on one dialog, so each starts from the state the last one left; the second
  // WA_INACTIVE shows that the bit also clears after an activation by click.
  for (const auto& s : steps) {
    dialog.SendMessage(WM_ACTIVATE, s.state, 0);
    EXPECT_EQ(caption.GetState() & kActiveCaption, s.active) << s.state;
  }

  // A label that is gone hears nothing more; the dialog carries on.
  auto late = std::make_unique<CRV_Static>();
  MakeLabel(*late, &dialog, RVS_CAPTIONSTATIC);
  // The label is destroyed before its dialog. If the dialog still kept it listed, the title and
  // activation sent next would go through a dangling pointer.
  late.reset();
  dialog.SetWindowText("After");
  dialog.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_STREQ(Shown(caption).GetString(), "After");
}

}  // namespace
