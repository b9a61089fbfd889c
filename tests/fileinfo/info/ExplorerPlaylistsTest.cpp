// A playlist file shown in the explorer in place of a folder: its entries
// are the rows, the way up leads to its folder, and leaving a changed one
// offers to save it first (Yes writes the changes into an album file of
// the list's name, No drops them, Cancel stays). Real files on a test drive, the real playlist model.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/stores/CBFISimple.h"
#include "fileinfo/info/CExplorerPlaylists.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/display/Display.h"
#include "platform/user/User.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/TempDir.h"

namespace {

// Answers the save question as the test says and keeps its text.
class AnsweringExplorerPlaylists : public CExplorerPlaylists {
 public:
  int answer = IDNO;
  std::vector<std::string> asked;

 protected:
  int AskSave(const CString& question) override {
    asked.emplace_back(question.GetString());
    return answer;
  }
};

class ExplorerPlaylistsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    playlists_.Register();
    env_.File("mnt/disk", "D:", "Show/a.jpg");
    env_.File("mnt/disk", "D:", "Show/b.jpg");
    list_ = env_.File("mnt/disk", "D:", "Show/trip.m3u", "D:\\Show\\a.jpg\r\nD:\\Show\\b.jpg\r\n");
    box_ = new CExplorerListBox;
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
  }
  void TearDown() override {
    if (box_) {
      box_->DestroyWindow();
      box_->Release();
    }
    SetExplorerPlaylists(nullptr);
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }
  BOOL Enter(const std::string& path) {
    return box_->ChangeDirectory(CTessoPath(path.c_str()), CExplorerListBox::kFolderListing, nullptr, nullptr);
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      rows.push_back(i->text);
    return rows;
  }
  static bool Holds(const std::vector<std::string>& rows, const char* part) {
    for (const std::string& row : rows)
      if (row.find(part) != std::string::npos) return true;
    return false;
  }

  mediadb::test::MediaDbTestEnv env_;
  browser_lists_test::OwnerWindow owner_;
  AnsweringExplorerPlaylists playlists_;
  CExplorerListBox* box_ = nullptr;
  std::string list_;
};

TEST_F(ExplorerPlaylistsTest, APlaylistFileOpensInPlaceWithItsEntriesAndTheWayUpToItsFolder) {
  ASSERT_TRUE(Enter("D:\\Show\\"));
  EXPECT_TRUE(Holds(Rows(), "trip")) << "the folder lists the playlist file";

  ASSERT_TRUE(Enter(list_));
  ASSERT_NE(box_->GetShownPlaylist(), nullptr);
  EXPECT_EQ(box_->GetShownPlaylist()->GetEntryCount(), 2);
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(Holds(rows, "a") && Holds(rows, "b"));
  EXPECT_FALSE(Holds(rows, "trip")) << "the folder's rows are gone";
  EXPECT_STREQ(box_->GetCurrentPathText(), list_.c_str());
  auto* up = dynamic_cast<CBFISimple*>(box_->GetUpTarget());
  ASSERT_NE(up, nullptr);
  EXPECT_STREQ(up->GetPath(), "D:\\Show\\");

  // Unchanged, it goes without a question and the folder comes back.
  ASSERT_TRUE(Enter("D:\\Show\\"));
  EXPECT_EQ(box_->GetShownPlaylist(), nullptr);
  EXPECT_TRUE(playlists_.asked.empty());
  EXPECT_TRUE(Holds(Rows(), "trip"));

  // A playlist file that is not there, or that does not load, leaves the
  // listing as it was.
  env_.File("mnt/disk", "D:", "Show/broken.alb", "not an album");
  for (const char* path : {"D:\\Show\\gone.m3u", "D:\\Show\\broken.alb"}) {
    EXPECT_FALSE(Enter(path)) << path;
    EXPECT_EQ(box_->GetShownPlaylist(), nullptr) << path;
    EXPECT_TRUE(Holds(Rows(), "trip")) << path;
  }
}

TEST_F(ExplorerPlaylistsTest, LeavingAChangedPlaylistOffersToSaveIt) {
  const struct {
    const char* what;
    int answer;
    BOOL left;
    bool saved;
  } cases[] = {
      {"Cancel stays on the playlist", IDCANCEL, FALSE, false},
      {"No drops the change", IDNO, TRUE, false},
      {"Yes writes the change", IDYES, TRUE, true},
  };
  const std::string album = env_.drives.Folder("mnt/disk/Show/trip.alb");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Enter(list_));
    IPlaylistBoxModel* shown = box_->GetShownPlaylist();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->GetEntryCount(), 2);
    shown->RemoveEntry(0, FALSE);
    playlists_.answer = c.answer;
    playlists_.asked.clear();
    EXPECT_EQ(Enter("D:\\Show\\"), c.left);
    ASSERT_EQ(playlists_.asked.size(), 1u);
    EXPECT_NE(playlists_.asked[0].find("\"trip\""), std::string::npos) << playlists_.asked[0];
    EXPECT_EQ(box_->GetShownPlaylist() != nullptr, !c.left);
    EXPECT_EQ(lumira::test::TempDir::read(env_.drives.Folder("mnt/disk/Show/trip.m3u")),
              "D:\\Show\\a.jpg\r\nD:\\Show\\b.jpg\r\n")
        << "the list itself is never rewritten";
    ASSERT_EQ(std::filesystem::exists(album), c.saved);
    if (c.saved) {
      auto* record = new CFileInfo;
      record->AddRef();
      record->SetPath("D:\\Show\\trip.alb");
      CSetupPlaylist read(0);
      EXPECT_EQ(read.LoadFile(record, 0, nullptr), 1) << "the album holds the one entry left";
      record->Release();
    }
    if (!c.left) {
      playlists_.answer = IDNO;
      ASSERT_TRUE(Enter("D:\\Show\\"));
    }
  }
}

}  // namespace
