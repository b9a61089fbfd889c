// The program's default skin, made by scripts/resources/make-rvgui-skin, gives a
// dialog its frameless look, its darkening and a skinned close button.
#include <gtest/gtest.h>

#include "gfx/dib/CRV_DIB.h"
#include "platform/files/PathConversion.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/core/dialogs/RVBeautyDialogFlags.h"
#include "skin/render/RendererFlags.h"
#include "tests/skin/core/dialogs/DialogTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"

namespace {

using dialog_test::DialogSkin;
using dialog_test::TestDialog;

// Builds a skin with the script, adds one dialog file that uses the skin's Dialog template, loads
// it into a real dialog and checks the window that results. The script's output and the dialog
// file must both be in the skin folder before LoadDesign runs. The checks go from the dialog's
// flags and colours to its close button and the place where that sits.
TEST(DefaultSkin, DialogTemplateAndCloseButton) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
  DialogSkin skin;
  // Starting at -1 makes a run that stores no exit code fail the check for 0.
  int exitCode = -1;
  lumira::test::RunProgram({"bash", LUMIRA_MAKE_DEFAULT_SKIN, skin.LinuxPath("")}, &exitCode);
  ASSERT_EQ(exitCode, 0);
  skin.Write("Dialogs/Sample.ini",
             "[dialog]\nname=Sample\ntext=Sample\ntemplate=Dialog\nposition=0,0,320,200\n"
             "controlTemplateFile=Templates.ini\n");

  TestDialog dialog;
  // Made smaller and with a caption, so the checks for a width of 320 and for the missing
  // WS_CAPTION show what loading the design changed.
  ASSERT_TRUE(dialog.Make(200, 100, {}, WS_POPUP | WS_VISIBLE | WS_CAPTION));
  ASSERT_TRUE(dialog.LoadDesign(skin.Folder().c_str(), "Dialogs\\Sample.ini", &dialog));
  const DWORD flags = dialog.GetFlags();
  EXPECT_TRUE(flags & RVBDLG_FLG_NO_NONCLIENT);
  EXPECT_TRUE(flags & RVBDLG_FLG_GENERICDRAWING);
  EXPECT_FALSE(dialog.GetStyle() & WS_CAPTION) << "frameless";
  EXPECT_EQ(dialog.GetBackgroundColorRef(), RGB(43, 47, 55));
  EXPECT_TRUE(dialog.GetDecorationWindow()) << "darkens while disabled";
  EXPECT_EQ(dialog.GetTargetAlpha(), 130);

  CWnd* close = nullptr;
  ASSERT_TRUE(dialog.GetTitleButton(RVBDLG_FLG_CLOSE_BUTTON, &close, nullptr));
  auto* button = dynamic_cast<CRV_UniButton*>(close);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->GetButtonFlags(TRUE) & RVB_XFLG_CLOSEBUTTON) << "skinned from CloseButton";
  ASSERT_NE(button->GetStateDIB(RVB_DIB_STANDARD), nullptr) << "with the skin's pictures";
  EXPECT_EQ(button->GetStateDIB(RVB_DIB_STANDARD)->GetWidth(), 10);
  RECT visible{0, 0, 0, 0};
  dialog.GetVisibleWindowRect(&visible);
  EXPECT_EQ(visible.right - visible.left, 320);
  RECT r{0, 0, 0, 0};
  close->GetWindowRect(&r);
  // With the dialog's visible left edge at 0, its right edge is 320 and the button must end at
  // 317.
  EXPECT_EQ(r.right, visible.right - 3) << "3 from the right edge";
  EXPECT_EQ(r.top, visible.top + 4) << "4 from the top";
}

}  // namespace
