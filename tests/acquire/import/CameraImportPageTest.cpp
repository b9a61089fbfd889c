// The import window's device page in its two forms: the simple one hides
// the options most imports leave alone and switches them off, "Advanced >>"
// shows them, and the next window opens in the form chosen last. The path
// box offers the destinations of the last imports, the latest first.
#include "acquire/import/CCameraImportDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acquire/import/CImportTabsDlg.h"
#include "app/core/CKestruneApp.h"
#include "platform/display/Display.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

class ImportPageMainWindow : public CWnd {
 public:
  ImportPageMainWindow() {
    CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr), "main", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr,
             nullptr);
  }
  ~ImportPageMainWindow() override { DestroyWindow(); }
};

class CameraImportPage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  static void TearDownTestSuite() { lumira::display::StopDisplay(); }
  static bool Shown(CWnd* window) { return window && window->GetSafeHwnd() && (window->GetStyle() & WS_VISIBLE); }
  static void Click(CWnd& dialog, int id) {
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->GetSafeHwnd()));
  }
  static std::string Text(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
  }
  int Setting(const char* key) { return app.GetSettingInt("CameraImport", key, -1); }

  CKestruneApp app;
  lumira::test::TempDir dir;
  ImportPageMainWindow main;
};

// The options the simple form does not show.
constexpr int kImportPageAdvancedOnly[] = {
    CCameraImportDlg::kSubfolderByName, CCameraImportDlg::kSubfolderName, CCameraImportDlg::kFileNameLabel,
    CCameraImportDlg::kFileName,        CCameraImportDlg::kUseAlbum,      CCameraImportDlg::kAlbum,
    CCameraImportDlg::kConvert,         CCameraImportDlg::kImageProperties, CCameraImportDlg::kClear,
    CCameraImportDlg::kBackup,          CCameraImportDlg::kBackupFolder,  CCameraImportDlg::kBrowseBackup,
};

TEST_F(CameraImportPage, TheSimpleFormHidesTheOptionsAndSwitchesThemOff) {
  // Left on by an earlier advanced import.
  app.WriteSettingInt("CameraImport", "UseAlbum", 1);
  app.WriteSettingInt("CameraImport", "ImportConvert", 1);
  app.WriteSettingInt("CameraImport", "CreateSubdirsByDate", 0);
  app.WriteSettingInt("CameraImport", "CreateSubdirsByName", 1);
  app.WriteSettingInt("CameraImport", "IgnoreEXIFDate", 1);
  {
    CImportTabsDlg window(CImportTabsDlg::kDevices, dir.path().string(), &main);
    ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
    CCameraImportDlg& page = *window.GetDevicePage();
    EXPECT_EQ(page.GetDialogMode(), CCameraImportDlg::kSimpleMode) << "the first window is simple";
    for (int id : kImportPageAdvancedOnly) EXPECT_FALSE(Shown(page.GetDlgItem(id))) << id;
    EXPECT_TRUE(Shown(page.GetDlgItem(CCameraImportDlg::kImportAll)));
    EXPECT_TRUE(Shown(page.GetDlgItem(CCameraImportDlg::kSubfolderByDate)));
    for (int id : {CCameraImportDlg::kUseAlbum, CCameraImportDlg::kConvert, CCameraImportDlg::kSubfolderByName})
      EXPECT_EQ(page.IsDlgButtonChecked(id), BST_UNCHECKED) << id;
    for (const char* key : {"UseAlbum", "ImportConvert", "CreateSubdirsByName", "IgnoreEXIFDate"})
      EXPECT_EQ(Setting(key), 0) << key;
    EXPECT_EQ(Setting("FiledateFromEXIF"), 1);
    EXPECT_EQ(Text(page, CCameraImportDlg::kMode), "Advanced >>");

    Click(page, CCameraImportDlg::kMode);
    EXPECT_EQ(page.GetDialogMode(), CCameraImportDlg::kAdvancedMode);
    for (int id : kImportPageAdvancedOnly) EXPECT_TRUE(Shown(page.GetDlgItem(id))) << id;
    EXPECT_EQ(Text(page, CCameraImportDlg::kMode), "<< Simple");
    EXPECT_EQ(Setting("DialogMode"), CCameraImportDlg::kAdvancedMode);
    page.CheckDlgButton(CCameraImportDlg::kConvert, BST_CHECKED);
    Click(page, CCameraImportDlg::kConvert);
    EXPECT_EQ(Setting("ImportConvert"), 1);
    window.DestroyWindow();
  }
  CImportTabsDlg again(CImportTabsDlg::kDevices, dir.path().string(), &main);
  ASSERT_TRUE(again.Create(CImportTabsDlg::kTemplateId, &main));
  CCameraImportDlg& page = *again.GetDevicePage();
  EXPECT_EQ(page.GetDialogMode(), CCameraImportDlg::kAdvancedMode) << "the form chosen last";
  EXPECT_EQ(page.IsDlgButtonChecked(CCameraImportDlg::kConvert), BST_CHECKED);
  Click(page, CCameraImportDlg::kMode);
  EXPECT_EQ(page.IsDlgButtonChecked(CCameraImportDlg::kConvert), BST_UNCHECKED);
  EXPECT_EQ(Setting("ImportConvert"), 0);
  again.DestroyWindow();
}

TEST_F(CameraImportPage, ThePathBoxOffersTheLastDestinations) {
  app.WriteSettingString("CameraImport", "LastPath", "C:\\photos\\new");
  const std::vector<std::string> history = {"C:\\photos\\new", "C:\\photos\\2006", "D:\\"};
  for (size_t i = 0; i < history.size(); ++i)
    app.WriteSettingString("CameraImport", ("Path_" + std::to_string(i)).c_str(), history[i].c_str());
  CImportTabsDlg window(CImportTabsDlg::kDevices, dir.path().string(), &main);
  ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
  CCameraImportDlg& page = *window.GetDevicePage();
  std::vector<std::string> offered;
  const int count = static_cast<int>(page.SendDlgItemMessage(CCameraImportDlg::kDestination, CB_GETCOUNT));
  for (int i = 0; i < count; ++i) {
    char path[MAX_PATH] = "";
    page.SendDlgItemMessage(CCameraImportDlg::kDestination, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(path));
    offered.emplace_back(path);
  }
  EXPECT_EQ(offered, history);
  EXPECT_EQ(Text(page, CCameraImportDlg::kDestination), "C:\\photos\\new");
  window.DestroyWindow();
}

}  // namespace
