// The progress layouts of the program's default skin, made by
// scripts/resources/make-rvgui-skin, give the progress window its look.
#include <gtest/gtest.h>

#include <string>

#include "gfx/draw/CRVStringAndIntTable.h"
#include "platform/files/PathConversion.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/core/dialogs/RVBeautyDialogFlags.h"
#include "skin/core/templates/CRVControlTemplateFiles.h"
#include "skin/render/CRVIniReaderCache.h"
#include "skin/render/CRV_DIBList.h"
#include "skin/render/SkinServices.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/ui/progress/ProgressTestSupport.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/ProgressIds.h"
#include "platform/user/ScreenComposer.h"

namespace {

namespace ids = progress_ids;

// A progress dialog that takes its skin from the folder given by the test, through the
// GetSkinFolder override, and otherwise behaves like its base.
class SkinnedProgressDlg : public CProgressMessageDlg {
 public:
  SkinnedProgressDlg(UINT id, std::string folder) : CProgressMessageDlg(id, nullptr), m_folder(std::move(folder)) {}
  std::string GetSkinFolder() const override { return m_folder; }

 private:
  std::string m_folder;
};

class ProgressLayoutSkinTest : public ::testing::Test {
 protected:
  // Sets up the shared skin services before any dialog is made. Dialogs are locals of the test
  // bodies, so they are gone before TearDown frees what they draw with.
  void SetUp() override {
    CreateIniReaderCache();
    CreateControlTemplateFiles();
    g_pRVStringAndIntTable = new CRVStringAndIntTable;
    g_pRVDIBList = new CRV_DIBList;
  }
  void TearDown() override {
    DestroyControlTemplateFiles();
    DestroyIniReaderCache();
    delete g_pRVDIBList;
    // Set to null after the delete, so that no later test finds a pointer to a freed list.
    g_pRVDIBList = nullptr;
    delete g_pRVStringAndIntTable;
    g_pRVStringAndIntTable = nullptr;
  }
  progress_test::HeadlessDisplay display_;
  lumira::test::TempDir dir_;
};

TEST_F(ProgressLayoutSkinTest, EveryLayoutLoadsWithItsSkinnedControls) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
  // Starts at -1, so a run that never reports an exit code fails the check.
  int exitCode = -1;
  lumira::test::RunProgram({"bash", LUMIRA_MAKE_DEFAULT_SKIN, dir_.file("RVGUI")}, &exitCode);
  ASSERT_EQ(exitCode, 0);
  const std::string folder = platform::ToDrivePath(dir_.file("RVGUI")) + "\\";
  for (UINT id : {ids::kSearch, ids::kSimplest, ids::kConvert, ids::kSimple, ids::kMessage, ids::kTwoBars,
                  ids::kOneBarTwoTexts, ids::kTwoBarsPicture, ids::kPortable, ids::kTwoBarsTwoTexts}) {
    SkinnedProgressDlg dialog(id, folder);
    ASSERT_TRUE(dialog.Create(id, nullptr)) << id;
    EXPECT_TRUE(dialog.IsDesignLoaded()) << id;
    EXPECT_TRUE(dialog.GetFlags() & RVBDLG_FLG_NO_NONCLIENT) << id << ": the skin's frameless look";
    HWND text = ::GetDlgItem(dialog.GetSafeHwnd(), ids::kText1);
    // FromHandlePermanent returns the object already attached to the handle and makes no temporary
    // wrapper. Null therefore means that the control was not given its skin class.
    EXPECT_NE(dynamic_cast<CRV_Static*>(CWnd::FromHandlePermanent(text)), nullptr) << id;
    // Some layouts, such as kSimplest and kPortable, have no Cancel button, so its class is
    // checked where it exists.
    if (HWND cancel = ::GetDlgItem(dialog.GetSafeHwnd(), ids::kCancel)) {
      EXPECT_NE(dynamic_cast<CRV_UniButton*>(CWnd::FromHandlePermanent(cancel)), nullptr) << id;
    }
    dialog.SetText("Copying");
    EXPECT_EQ(progress_test::LineText(dialog, ids::kText1), "Copying") << id;
    dialog.SetSubPos(30);
    // kSimple has no total bar; there SetSubPos just has to return.
    if (::GetDlgItem(dialog.GetSafeHwnd(), ids::kTotalProgress)) {
      EXPECT_EQ(progress_test::BarLevel(dialog, ids::kTotalProgress), 30.0f) << id;
    }
  }
}

// The encoder layout must be readable on screen: texts set while it shows
// and the captions its template gives ("Time remaining:") are drawn light
// on the skin's dark label colour, not on the control's grey fallback.
TEST_F(ProgressLayoutSkinTest, TextsSetWhileShownAreDrawn) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
  int exitCode = -1;
  lumira::test::RunProgram({"bash", LUMIRA_MAKE_DEFAULT_SKIN, dir_.file("RVGUI")}, &exitCode);
  ASSERT_EQ(exitCode, 0);
  SkinnedProgressDlg dialog(ids::kConvert, platform::ToDrivePath(dir_.file("RVGUI")) + "\\");
  ASSERT_TRUE(dialog.Create(ids::kConvert, nullptr));
  // The window is shown and painted once before the texts are set, so the test depends on a
  // changed text being drawn again.
  dialog.ShowWindow(SW_SHOW);
  dialog.CenterWindow();
  // Empties the queue. WM_PAINT arrives through it as well, so a label is not repainted until this
  // runs.
  const auto pump = [] {
    MSG message;
    while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
  };
  pump();
  dialog.SetText("Converting");
  dialog.SetSubText("Song title");
  SetEncoderSpeedText(&dialog, "4.0x");
  SetRemainingTimeText(&dialog, "0:42");
  pump();
  // What the screen shows, the way the display composes it.
  const auto picture = lumira::gdi::Surface::Create(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), 32);
  ASSERT_NE(picture, nullptr);
  lumira::user::ComposeScreen(*picture, RGB(0, 0, 0));
  // The test sets the first four texts; kStaticRemain keeps the caption from its template, which
  // has to be drawn just the same.
  for (int id : {ids::kText1, ids::kText2, ids::kEncoderSpeed, ids::kTimeRemain, ids::kStaticRemain}) {
    HWND item = ::GetDlgItem(dialog.GetSafeHwnd(), id);
    ASSERT_NE(item, nullptr) << id;
    RECT rect{};
    ::GetWindowRect(item, &rect);
    // Samples one pixel inside the corner, where the label's background is expected and no letter.
    // The mask drops the top byte, which is not part of the colour.
    EXPECT_EQ(picture->Pixel(rect.left + 1, rect.top + 1) & 0xFFFFFF, 0x2B2F37u) << "label " << id << " background";
    // Counts pixels whose middle colour byte is above 200. The background 0x2B2F37 has 0x2F there,
    // which is 47, so it never counts and a label without text stays at 0. Smoothed letter edges
    // may fall below the limit, hence the test for more than 0 and not for a fixed number.
    int light = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x)
        if (((picture->Pixel(x, y) >> 8) & 0xFF) > 200) ++light;
    EXPECT_GT(light, 0) << "label " << id << " shows no text";
  }
}

}  // namespace
