// The file-information topic in the real main window: opened in expert
// mode it shows the explorer's current photo, and a new selection in the
// explorer reaches both of its pages.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/mode/CAppModeMgr.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "navigator/menu/CNavigatorMenuItem.h"
#include "navigator/pages/CFileInfoDlg.h"
#include "navigator/pages/CKDTFileInfoExifDlg.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/navigator/browser/SourceNavigatorFixture.h"

namespace navigator_test {
namespace {

namespace fs = std::filesystem;

class FileInfoTopic : public SourceNavigator {
 protected:
  void SetUp() override {
    SourceNavigator::SetUp();
    fs::create_directories(dir_.path() / "photos");
    for (const char* name : {"a.jpg", "b.jpg"}) {
      const std::string file = dir_.file(std::string("photos/") + name);
      lumira::test::RunProgram({"convert", "-size", "32x24", "plasma:fractal", file});
      lumira::test::RunProgram({"exiftool", "-q", "-overwrite_original", "-Make=Acme", file});
    }
    CExplorerStartFolder::Set((platform::ToDrivePath(dir_.file("photos")) + "\\").c_str());
  }
  void TearDown() override {
    SourceNavigator::TearDown();
    CExplorerStartFolder::Reset();
  }
  CString Shown(CFileInfoDlg* summary) {
    CString text;
    if (summary) summary->GetDlgItemText(CFileInfoDlg::kNameId, text);
    return text;
  }
  mediadb::test::MediaDbTestEnv env_;
};

// Slow, about 20 s on two processors under the sanitizers: the whole main window over a real
// catalogue, with a selection change per row.
TEST_F(FileInfoTopic, TheOpenTopicFollowsTheExplorersSelection) {
  OpenShown();
  CAppModeMgr* modes = CAppModeMgr::GetInstance();
  struct Restore {
    CAppModeMgr* modes;
    ~Restore() { modes->SetMode(eAppModeEasy); }
  } restore{modes};
  modes->SetMode(eAppModeExpert);
  Pump();
  auto* explorer = dynamic_cast<CExplorerListBox*>(window_->GetListbox(2950));
  ASSERT_NE(explorer, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return explorer->GetFirstChildItem(nullptr) != nullptr; }));
  // The view's report of a new selection, as a click gives it.
  const auto select = [&](const char* name) {
    explorer->SelectAll(false);
    const bool found = explorer->SelectItemByPath(platform::ToDrivePath(dir_.file(std::string("photos/") + name)).c_str(),
                                                  true, false, nullptr, false) != nullptr;
    explorer->OnSelectionChanged(0);
    return found;
  };
  ASSERT_TRUE(select("a.jpg"));

  ClickTitle(24);
  ASSERT_TRUE(PumpUntil([&] { return OpenTopics() == std::vector<int>{24}; }))
      << "open: " << ::testing::PrintToString(OpenTopics());
  auto* item = dynamic_cast<CNavigatorMenuItem*>(Menu()->FindItem(24));
  ASSERT_NE(item, nullptr);
  auto* summary = dynamic_cast<CFileInfoDlg*>(item->GetHeader());
  auto* exif = dynamic_cast<CKDTFileInfoExifDlg*>(item->GetPage());
  ASSERT_NE(summary, nullptr);
  ASSERT_NE(exif, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return Shown(summary) == "a.jpg"; })) << Shown(summary).GetString();

  ASSERT_TRUE(select("b.jpg"));
  EXPECT_TRUE(PumpUntil([&] { return Shown(summary) == "b.jpg"; })) << Shown(summary).GetString();
  CTessoBaseListbox* fields = exif->GetHeldList();
  ASSERT_NE(fields, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return fields->GetFirstChildItem(nullptr) != nullptr; })) << "the Exif page filled";
}

}  // namespace
}  // namespace navigator_test
