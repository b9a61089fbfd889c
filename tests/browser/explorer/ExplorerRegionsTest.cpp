// A web radio recording over a real database: the regions the database
// keeps inside it (entries of the recording's path, directory type 2) show
// as the recording's children in a folder listing and in a database view,
// follow what is written later, and open and close with the recording.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVRegionContainerItem.h"
#include "browser/items/CYVRegionItem.h"
#include "files/model/CFileInfo.h"
#include "files/model/CRMFileFacts.h"
#include "foundation/usage/CCRMDataManager.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/handler/DbRef.h"
#include "platform/display/Display.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using rvdba::test::FakeDatabase;
using Lines = std::vector<std::string>;
constexpr const char* kRecording = "D:\\Radio\\Morning show.mp3";

class ExplorerRegionsTest : public ::testing::Test {
 protected:
  // The order matters: the media file must exist before its record can be read, the recording and
  // its two regions are written before a listing is made, and the display must run before the
  // windows are created.
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
    // Eight seconds of a recorded stream, as an MP3 the real reader reads.
    int code = -1;
    const std::string made = temp_.file("show.mp3");
    lumira::test::RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                              "sine=frequency=440:sample_rate=44100:duration=8", "-b:a", "64k", made},
                             &code);
    // The code starts at -1, so a run that never reports an exit status fails here as well.
    ASSERT_EQ(code, 0);
    std::ifstream in(made, std::ios::binary);
    // The extra parentheses around the first iterator keep C++ from reading this line as a
    // function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(env_.File("mnt/disk", "D:", "Radio/Morning show.mp3", bytes), kRecording);

    mediadb::test::Record recording;
    env_.ReadFromDisk(kRecording, recording.get());
    ASSERT_EQ(recording->GetType(), 4u);
    recording->m_stateA |= CFileInfo::A15_TagsLocked;  // a recording: its regions are listed below it
    ASSERT_TRUE(env_.handler.WriteFileInfo(recording.get(), nullptr, FALSE, FALSE, nullptr));
    // Read after the write, so it is the id under which the database knows the recording; the
    // database view test finds the row by it.
    recordingId_ = recording->GetDatabaseFileId();
    for (const char* name : {"News", "Weather"}) StoreRegion(name);

    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CExplorerListBox;
    // This reference belongs to the fixture and is given back by Release in TearDown.
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box_->SetViewStyle(0);
  }
  // GoogleTest also calls this when an assertion ended SetUp early, so box_ may still be null or
  // have no window. The list window goes before its owner, and the display stops last, once
  // nothing needs it.
  void TearDown() override {
    if (!box_) return;
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }

  // A region of the recording as the database keeps it.
  void StoreRegion(const std::string& name) {
    // The region starts as a copy of the recording's own file facts, and only path, flags and
    // display name are changed. The recording's path serves as a folder: "News" is stored as
    // D:\Radio\Morning show.mp3\News.mp3.
    mediadb::test::Record region;
    env_.ReadFromDisk(kRecording, region.get());
    region->SetPath((std::string(kRecording) + "\\" + name + ".mp3").c_str());
    region->m_stateA |= CFileInfo::A14_InContainer;
    // The flags tell the two kinds apart: a region has A14 set and A15 clear, while SetUp sets A15
    // on the recording. The cast is needed because ~ widens its operand to int.
    region->m_stateA &= static_cast<WORD>(~CFileInfo::A15_TagsLocked);
    region->SetDisplayName((name + ".mp3").c_str());
    // A failed assertion leaves only this helper, not the test that called it; the region then
    // gets no new entry in regionIds_.
    ASSERT_TRUE(env_.handler.WriteFileInfo(region.get(), nullptr, FALSE, FALSE, nullptr)) << name;
    regionIds_[name] = region->GetDatabaseFileId();
  }
  BOOL List(const char* path) {
    return box_->ChangeDirectory(CTessoPath(path), CExplorerListBox::kFolderListing, nullptr, nullptr);
  }
  // Finds the first top-level row of the container type, or null, so callers assert the result
  // before using it.
  CRV_RVTLCViewItem* Recording() {
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      if (dynamic_cast<CYVRegionContainerItem*>(i)) return i;
    return nullptr;
  }
  // The texts of the rows below `parent`; a row that is no region is marked.
  Lines Children(CRV_RVTLCViewItem* parent) {
    Lines out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(parent); i; i = box_->GetNextSiblingItem(i))
      out.push_back(dynamic_cast<CYVRegionItem*>(i) ? std::string(i->text) : "not a region: " + std::string(i->text));
    return out;
  }
  Lines TopLevel() {
    Lines out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      out.emplace_back(i->text);
    return out;
  }
  // Compares the whole row text, which for a region is its name without .mp3. Null means that no
  // such row exists.
  CRV_RVTLCViewItem* Child(CRV_RVTLCViewItem* parent, const std::string& text) {
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(parent); i; i = box_->GetNextSiblingItem(i))
      if (text == i->text) return i;
    return nullptr;
  }

  lumira::test::TempDir temp_;
  mediadb::test::MediaDbTestEnv env_;
  browser_lists_test::SilentMessageBoxes silent_;
  browser_lists_test::OwnerWindow owner_;
  CExplorerListBox* box_ = nullptr;
  LONG recordingId_ = 0;
  std::map<std::string, LONG> regionIds_;
};

TEST_F(ExplorerRegionsTest, ARecordingListsTheRegionsStoredInsideItAsItsChildren) {
  ASSERT_TRUE(List("D:\\Radio\\"));
  EXPECT_EQ(TopLevel(), Lines{"Morning show.mp3"}) << "the regions are no rows of the folder";
  CRV_RVTLCViewItem* recording = Recording();
  ASSERT_NE(recording, nullptr);
  EXPECT_EQ(Children(recording), (Lines{"News", "Weather"}));
  // What is played or exported from the rows is counted by their kind: a
  // region as a region, the recording as its file.
  const auto key = [](CRV_RVTLCViewItem* row) {
    // The key comes from the row's record and not from the extension: both the recording's path
    // and the region paths end in .mp3, yet the keys differ.
    CFileInfo* record = dynamic_cast<CYVTessoItem*>(row)->GetFileInfo(TRUE);
    return std::string(CCRMDataManager::GetTypeKey(GetCRMFileFacts(*record)).GetString());
  };
  EXPECT_EQ(key(recording), "MP3");
  for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(recording); i; i = box_->GetNextSiblingItem(i))
    EXPECT_EQ(key(i), "REGION") << i->text;
}

TEST_F(ExplorerRegionsTest, ARefreshFollowsRegionsWrittenAndRemovedLater) {
  ASSERT_TRUE(List("D:\\Radio\\"));
  CRV_RVTLCViewItem* recording = Recording();
  ASSERT_NE(recording, nullptr);
  // Kept to compare row identity after the refresh, as a rebuilt row could show the same text.
  CRV_RVTLCViewItem* weather = Child(recording, "Weather");
  ASSERT_NE(weather, nullptr);

  StoreRegion("Sports");
  // Deleted directly in the database, so the list box learns of it only through the refresh. One
  // refresh now has to add Sports, drop News and leave Weather alone.
  FakeDatabase::Execute("DELETE FROM T_Files WHERE C_FileID=" + std::to_string(regionIds_["News"]));
  EXPECT_TRUE(box_->RefreshRegionChildren(kRecording, recording));
  // Sports was stored last but comes before Weather, so the rows do not follow the order of
  // writing.
  EXPECT_EQ(Children(recording), (Lines{"Sports", "Weather"}));
  EXPECT_EQ(Child(recording, "Weather"), weather) << "a region still stored keeps its row";

  FakeDatabase::Execute("DELETE FROM T_Files WHERE C_FileID IN (" + std::to_string(regionIds_["Sports"]) + "," +
                        std::to_string(regionIds_["Weather"]) + ")");
  // Two rows disappear here and the result is still FALSE: it does not report removals, so a
  // caller cannot take FALSE to mean that the children are unchanged.
  EXPECT_FALSE(box_->RefreshRegionChildren(kRecording, recording)) << "nothing added or re-read";
  EXPECT_EQ(Children(recording), Lines{});
}

TEST_F(ExplorerRegionsTest, OpeningARecordingReadsItsRegionsAndOpensOrClosesIt) {
  box_->SetTreeMode(TRUE);
  ASSERT_TRUE(List("D:\\Radio\\"));
  CRV_RVTLCViewItem* recording = Recording();
  ASSERT_NE(recording, nullptr);
  // Regions stored once the folder was listed are read when it is opened
  // without any.
  FakeDatabase::Execute("DELETE FROM T_Files WHERE C_FileID IN (" + std::to_string(regionIds_["News"]) + "," +
                        std::to_string(regionIds_["Weather"]) + ")");
  // Empties the recording before Traffic is stored, so the list box holds no child rows when the
  // item is opened.
  box_->RefreshRegionChildren(kRecording, recording);
  ASSERT_EQ(Children(recording), Lines{});
  StoreRegion("Traffic");

  // One call does both steps: it reads the missing region and expands the row. The next call finds
  // the row expanded and closes it.
  box_->OpenItem(recording);
  EXPECT_EQ(Children(recording), Lines{"Traffic"});
  EXPECT_TRUE(box_->GetView()->IsExpanded(recording));
  box_->OpenItem(recording);
  EXPECT_FALSE(box_->GetView()->IsExpanded(recording));
  // Closing only collapses the row; its children stay in the list.
  EXPECT_EQ(Children(recording), Lines{"Traffic"});
}

// A double-click in the explorer's details view (no tree): the control
// itself opens and closes a row that has children; a recording whose
// regions were stored after it was listed reads them and opens.
TEST_F(ExplorerRegionsTest, ADoubleClickOpensAndClosesTheRecordingInTheDetailsView) {
  ASSERT_TRUE(List("D:\\Radio\\"));
  CRV_RVTLCViewItem* recording = Recording();
  ASSERT_NE(recording, nullptr);
  // The mouse messages go to the inner control's window, not to the list box, because the control
  // handles the clicks on rows that have children.
  const HWND control = box_->GetControlWindow()->GetSafeHwnd();
  const auto doubleClick = [&] {
    RECT r{};
    // The rectangle is fetched anew for every double-click, since opening and refreshing can
    // change the layout. The click lands in the middle of the row.
    ASSERT_TRUE(box_->GetView()->GetItemRect(recording, &r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // Windows reports a double-click as down, up, double-click, up: the third message takes the
    // place of a second down. The button flag is passed except on release.
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
      ::SendMessage(control, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
    // SendMessage returns once a message is handled, but work posted meanwhile still waits in the
    // queue. It is drained here so that the expectations see the final state.
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  };
  ASSERT_FALSE(box_->GetView()->IsExpanded(recording));
  doubleClick();
  EXPECT_TRUE(box_->GetView()->IsExpanded(recording)) << "the regions show below the recording";
  EXPECT_EQ(Children(recording), (Lines{"News", "Weather"}));
  doubleClick();
  EXPECT_FALSE(box_->GetView()->IsExpanded(recording)) << "a second double-click closes it";

  FakeDatabase::Execute("DELETE FROM T_Files WHERE C_FileID IN (" + std::to_string(regionIds_["News"]) + "," +
                        std::to_string(regionIds_["Weather"]) + ")");
  box_->RefreshRegionChildren(kRecording, recording);
  ASSERT_EQ(Children(recording), Lines{});
  StoreRegion("Traffic");
  // The row has no children at this point, so the control has nothing to expand until the stored
  // region has been read.
  doubleClick();
  EXPECT_EQ(Children(recording), Lines{"Traffic"}) << "read when the recording is opened without any";
  EXPECT_TRUE(box_->GetView()->IsExpanded(recording));
  // Although region paths use the recording like a folder, opening it must not navigate into it.
  EXPECT_EQ(box_->GetCurrentPathText(), std::string("D:\\Radio\\")) << "the folder stays listed";
}

TEST_F(ExplorerRegionsTest, ADatabaseViewKeepsTheRegionsOfTheRecordingsItShows) {
  DbRef<rvdba::IRVDBCondition> condition;
  rvdba::RVDBCreateExtensionCondition(condition.Put(), "mp3");
  DbRef<CDatabaseFilter> filter(new CDatabaseFilter(condition.get(), 0, "Songs"));
  ASSERT_TRUE(box_->ShowDatabaseFilter(filter.get(), TRUE));
  // Looked up by database id, because the rows come from a filter and not from a folder listing.
  CRV_RVTLCViewItem* recording = box_->FindDatabaseItem(recordingId_);
  ASSERT_NE(recording, nullptr);
  ASSERT_NE(dynamic_cast<CYVRegionContainerItem*>(recording), nullptr);
  EXPECT_EQ(Children(recording), (Lines{"News", "Weather"}));
  box_->Refresh();
  // The same row object must survive the re-read, not just an equal one.
  EXPECT_EQ(box_->FindDatabaseItem(recordingId_), recording);
  EXPECT_EQ(Children(recording), (Lines{"News", "Weather"})) << "a re-read of the view keeps them";
}

}  // namespace
