// The document panel on the headless display, built from the program's
// skin: the layout's preview and lines, the headline and preview views, and
// the messages it hands on to its parent.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/controls/startup/CRVGUIUtils.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/dialogs/IDialogApplication.h"
#include "video/preview/CTabCompoundDocDlg.h"

namespace {

using lumira::test::TempDir;

class SkinHost : public IDialogApplication {
 public:
  CString GetSkinFolderPath() override { return skin; }
  CString GetProductName() override { return "Lumira"; }
  void ShowHelp(const ICRMHelp*, UINT) override {}
  void CloseSplash() override {}
  bool IsRunning() override { return true; }
  CString skin;
};

// The area the panel stands in; it notes what the panel hands on.
class Area : public CWnd {
 public:
  std::vector<UINT> received;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND || message == WM_KEYDOWN || message == 1360) received.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

RECT ChildRect(CWnd& panel, CWnd& child) {
  RECT rect{};
  child.GetWindowRect(&rect);
  panel.ScreenToClient(&rect);
  return rect;
}

class DocumentPanel : public testing::Test {
 protected:
  void SetUp() override {
    int code = -1;
    lumira::test::RunProgram({LUMIRA_MAKE_PROGRAM_SKIN, dir.file("Skins/Default")}, &code);
    ASSERT_EQ(code, 0);
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    host.skin = (platform::ToDrivePath(dir.file("Skins/Default")) + "\\").c_str();
    SetDialogApplication(&host);
    ASSERT_TRUE(area.CreateEx(0, AfxRegisterWndClass(0), "area", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr,
                              nullptr));
    ASSERT_TRUE(panel.CreatePanel(&area));
    panel.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    if (panel.GetSafeHwnd()) panel.DestroyWindow();
    area.DestroyWindow();
    SetDialogApplication(nullptr);
    lumira::display::StopDisplay();
  }

  TempDir dir;
  SkinHost host;
  CRVGUIUtils gui;
  Area area;
  CTabCompoundDocDlg panel;
};

TEST_F(DocumentPanel, TheSkinPlacesThePreviewAndBindsTheLines) {
  ASSERT_TRUE(panel.GetPreview().GetSafeHwnd());
  EXPECT_EQ(panel.GetPreview().GetDlgCtrlID(), static_cast<int>(CTabCompoundDocDlg::kPreviewId));
  EXPECT_EQ(panel.GetDlgItem(static_cast<int>(CTabCompoundDocDlg::kPreviewId)), &panel.GetPreview())
      << "the template's placeholder gave way to the preview";
  for (UINT id : {CTabCompoundDocDlg::kHeadlineId, CTabCompoundDocDlg::kStatusId, CTabCompoundDocDlg::kSortStatusId})
    EXPECT_NE(dynamic_cast<CRV_Static*>(panel.GetDlgItem(static_cast<int>(id))), nullptr) << "line " << id;
  panel.SetHeadlineText("Pictures");
  panel.SetSortStatusText("Sort according to: Name");
  EXPECT_EQ(panel.GetLineText(CTabCompoundDocDlg::kHeadlineId), CString("Pictures"));
  EXPECT_EQ(panel.GetLineText(CTabCompoundDocDlg::kSortStatusId), CString("Sort according to: Name"));
  EXPECT_EQ(panel.GetPreviewMode(), 0u) << "the panel starts in the headline view";
}

// Without a list in its strip: the headline view keeps the lines above the
// list and hides the preview; the preview view hides the lines and gives
// the preview the whole panel, the list starting below it.
TEST_F(DocumentPanel, TheHeadlineAndThePreviewViewsLayOutThePanel) {
  const RECT client{0, 0, 600, 500};
  const int panelHeight = CTabCompoundDocDlg::PreviewRect(client).bottom;
  const struct {
    const char* what;
    unsigned mode;
    bool linesShown, previewShown;
    int previewTop, listTop;
  } cases[] = {
      {"headline view", 0, true, false, 22, 22},
      {"preview view", 1, false, true, 0, panelHeight},
      {"headline view again", 0, true, false, 22, 22},
  };
  for (const auto& c : cases) {
    panel.SetPreviewMode(c.mode);
    const int listTop = panel.LayOut(client);
    CWnd* headline = panel.GetDlgItem(static_cast<int>(CTabCompoundDocDlg::kHeadlineId));
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ((headline->GetStyle() & WS_VISIBLE) != 0, c.linesShown) << c.what;
    EXPECT_EQ((panel.GetPreview().GetStyle() & WS_VISIBLE) != 0, c.previewShown) << c.what;
    EXPECT_EQ(panel.GetPreview().IsActive() != FALSE, c.previewShown) << c.what;
    EXPECT_EQ(ChildRect(panel, panel.GetPreview()).top, c.previewTop) << c.what;
    EXPECT_EQ(listTop, c.listTop) << c.what;
    if (c.previewShown) {
      const RECT preview = ChildRect(panel, panel.GetPreview());
      EXPECT_EQ(preview.right - preview.left, 600) << c.what;
      EXPECT_EQ(preview.bottom, panelHeight) << c.what;
    }
  }
}

// The list area lays the hidden panel out first and shows it afterwards;
// hiding it takes the preview out of rendering again.
TEST_F(DocumentPanel, ThePreviewRendersExactlyWhileThePanelShows) {
  panel.ShowWindow(SW_HIDE);
  panel.SetPreviewMode(1);
  panel.LayOut(RECT{0, 0, 600, 500});
  EXPECT_FALSE(panel.GetPreview().IsActive()) << "laid out while hidden";
  panel.ShowWindow(SW_SHOW);
  EXPECT_TRUE(panel.GetPreview().IsActive()) << "shown";
  panel.ShowWindow(SW_HIDE);
  EXPECT_FALSE(panel.GetPreview().IsActive()) << "hidden again";
}

TEST_F(DocumentPanel, KeysCommandsAndTheTabsMessagesGoToTheParent) {
  panel.SendMessage(WM_COMMAND, 35231, 0);
  panel.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  panel.SendMessage(1360, 0, 0);
  EXPECT_EQ(area.received, (std::vector<UINT>{WM_COMMAND, WM_KEYDOWN, 1360}));
}

}  // namespace
