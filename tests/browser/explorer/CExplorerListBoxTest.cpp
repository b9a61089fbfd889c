// The explorer list on the headless display over a folder tree made by the
// test (pictures by ImageMagick, a track by ffmpeg, sub folders, a dot file
// and a text file): what a listing shows and in which order, the parent
// entry and the up target, the listeners' veto and the guard against a
// second listing, a folder gone before the double-click, audio comments
// and grouped listings.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "app/route/IMessageBoxRoute.h"
#include "app/sync/CSynchronizerRegistry.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerMeters.h"
#include "browser/explorer/CStartFolderKeeper.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "browser/items/CYVFileItem.h"
#include "browser/items/CYVHiddenFilesFolder.h"
#include "browser/lists/CGroupedSortBase.h"
#include "browser/lists/IRawImportOptions.h"
#include "browser/stores/CBFISimple.h"
#include "files/model/CFileInfo.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/settings/CRegInt.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/Mfc.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/browser/lists/ModalBoxCloser.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

using browser_lists_test::ModalBoxCloser;

// Records what the list tells; may veto, or start a listing of another
// list while the first one runs.
class Listener : public IExplorerListboxListener {
 public:
  void OnBeforeChangeDirectory(CExplorerListBox*, const char* path, BYTE* allow) override {
    asked.emplace_back(path);
    if (veto) *allow = 0;
    if (other)
      nestedResult =
          other->ChangeDirectory(CTessoPath(otherPath.c_str()), CExplorerListBox::kFolderListing, nullptr, nullptr);
  }
  void OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo* previous) override {
    ++changes;
    previousWasNull = previous == nullptr;
    auto* state = dynamic_cast<CBFISimple*>(list->GetBrowseFileInfo());
    state_ = state ? state->GetPath() : "<none>";
  }
  std::vector<std::string> asked;
  bool veto = false;
  CExplorerListBox* other = nullptr;
  std::string otherPath;
  BOOL nestedResult = -1;
  int changes = 0;
  bool previousWasNull = false;
  std::string state_;
};

// Made once: two sub folders, two pictures, a track, a dot picture and a
// text file.
class Tree {
 public:
  static const Tree& Get() {
    static Tree tree;
    return tree;
  }
  lumira::test::TempDir dir;

 private:
  Tree() {
    fs::create_directory(dir.path() / "Beta");
    fs::create_directory(dir.path() / "Alpha");
    for (const char* name : {"b.jpg", "a.jpg", ".secret.jpg", "Beta/inner.jpg"})
      lumira::test::RunProgram({"convert", "-size", "16x12", "xc:#336699", dir.file(name)});
    for (const char* name : {"a.mp3", "song.mp3"})
      lumira::test::RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                "sine=frequency=440:duration=0.1", "-codec:a", "libmp3lame", dir.file(name)});
    std::ofstream(dir.file("notes.txt")) << "not media";
  }
};

class ExplorerTest : public ::testing::Test {
 protected:
  ExplorerTest() : clock_(100000) { platform::Clock::Install(&clock_); }
  ~ExplorerTest() override { platform::Clock::Install(nullptr); }

  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
    fs::copy(Tree::Get().dir.path(), copy_.path(), fs::copy_options::recursive);
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = Make(2950);
    ShowParentEntry(0);
  }
  void TearDown() override {
    for (CExplorerListBox* box : boxes_) {
      if (box->GetSafeHwnd()) box->DestroyWindow();
      box->Release();
    }
    owner_.DestroyWindow();
    ShowParentEntry(0);
    CExplorerListBox::SetHideAudioComments(FALSE);
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }
  CExplorerListBox* Make(UINT id) {
    auto* box = new CExplorerListBox;
    box->AddRef();
    boxes_.push_back(box);
    EXPECT_EQ(box->CreateWithView(&owner_, id, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box->SetViewStyle(0);
    return box;
  }
  static void ShowParentEntry(int on) {
    CRegInt setting("Explorer", "ShowParentDirItem", 0, 0);
    setting = on;
    setting.Save();
  }
  std::string Drive(const std::string& name = "") {
    std::string path = platform::ToDrivePath(name.empty() ? copy_.path().string() : copy_.file(name));
    return path + "\\";
  }
  BOOL List(CExplorerListBox* box, const std::string& path) {
    return box->ChangeDirectory(CTessoPath(path.c_str()), CExplorerListBox::kFolderListing, nullptr, nullptr);
  }
  static std::string Name(CRV_RVTLCViewItem* item) {
    if (auto* hidden = dynamic_cast<CYVHiddenFilesFolder*>(item))
      return "<hidden " + std::to_string(hidden->GetCount()) + ">";
    return item->text;
  }
  Lines Rows(CExplorerListBox* box) {
    Lines out;
    for (CRV_RVTLCViewItem* i = box->GetFirstChildItem(nullptr); i; i = box->GetNextSiblingItem(i)) {
      std::string line = Name(i);
      if (box->HasChildren(i)) {
        line += ":";
        for (CRV_RVTLCViewItem* c = box->GetFirstChildItem(i); c; c = box->GetNextSiblingItem(c)) line += " " + Name(c);
      }
      out.push_back(line);
    }
    return out;
  }
  Lines Selected(CExplorerListBox* box) {
    Lines out;
    for (CRV_RVTLCViewItem* i = box->GetFirstSelectedItem(); i; i = box->GetNextSelectedItem(i)) out.push_back(Name(i));
    return out;
  }
  // The row named `text`, under its group's header when the list is grouped.
  CRV_RVTLCViewItem* Row(CExplorerListBox* box, const std::string& text) {
    for (CRV_RVTLCViewItem* i : CGroupedSortBase::ListedRows(*box))
      if (Name(i) == text) return i;
    return nullptr;
  }

  browser_lists_test::SilentMessageBoxes silent_;
  platform::TestClock clock_;
  browser_lists_test::OwnerWindow owner_;
  lumira::test::TempDir copy_;
  std::vector<CExplorerListBox*> boxes_;
  CExplorerListBox* box_ = nullptr;
};

TEST_F(ExplorerTest, FolderListingShowsFoldersParentEntryThenMediaWithTheDotFileHidden) {
  const struct {
    int showParent;
    Lines rows;
  } cases[] = {
      {1, {"Alpha", "Beta", "[..]", "<hidden 1>", "a.jpg", "a.mp3", "b.jpg", "song.mp3"}},
      {0, {"Alpha", "Beta", "<hidden 1>", "a.jpg", "a.mp3", "b.jpg", "song.mp3"}},
  };
  for (const auto& c : cases) {
    ShowParentEntry(c.showParent);
    ASSERT_TRUE(List(box_, Drive()));
    EXPECT_EQ(Rows(box_), c.rows) << "ShowParentDirItem " << c.showParent;
    EXPECT_EQ(std::string(box_->GetCurrentPathText()), Drive());
    auto* state = dynamic_cast<CBFISimple*>(box_->GetBrowseFileInfo());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(std::string(state->GetPath()), Drive());
  }
  // Without the parent entry the up command leads to the parent folder.
  auto* up = dynamic_cast<CBFISimple*>(box_->GetUpTarget());
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(std::string(up->GetPath()), platform::ToDrivePath(copy_.path().parent_path().string()) + "\\");
}

// The next start opens where the user left off: each folder browsed to is
// kept as the start folder, the drive list is not.
TEST_F(ExplorerTest, TheLastBrowsedFolderIsKeptForTheNextStart) {
  CStartFolderKeeper keeper;
  box_->AddListener(&keeper);
  const struct {
    std::string listed;
    std::string kept;
  } cases[] = {
      {Drive("Alpha"), Drive("Alpha")},
      {Drive("Beta"), Drive("Beta")},
      {kDriveListPath, Drive("Beta")},  // not a folder to come back to
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(List(box_, c.listed)) << c.listed;
    CExplorerStartFolder::Reset();
    EXPECT_EQ(std::string(CExplorerStartFolder::Get().GetString()), c.kept) << c.listed;
  }
  box_->RemoveListener(&keeper);
  CRegCString stored("Path", "Explorer", "", 0);
  stored = "";
  stored.Save();
  CExplorerStartFolder::Reset();
}

TEST_F(ExplorerTest, ShownHiddenFilesAreListedLikeOthers) {
  CExplorerListBox::SetHiddenFilesShown(TRUE);
  ASSERT_TRUE(List(box_, Drive()));
  CExplorerListBox::SetHiddenFilesShown(FALSE);
  EXPECT_EQ(Rows(box_), (Lines{"Alpha", "Beta", ".secret.jpg", "a.jpg", "a.mp3", "b.jpg", "song.mp3"}));
}

TEST_F(ExplorerTest, ParentEntryAndUpLeadBackToTheFolderLeft) {
  ShowParentEntry(1);
  ASSERT_TRUE(List(box_, Drive("Beta")));
  EXPECT_EQ(Rows(box_), (Lines{"[..]", "inner.jpg"}));
  ASSERT_EQ(box_->OpenFolderItem(Row(box_, "[..]")), 1);
  EXPECT_EQ(std::string(box_->GetCurrentPathText()), Drive());
  // The folder just left is selected.
  ASSERT_NE(box_->GetFirstSelectedItem(), nullptr);
  EXPECT_EQ(Selected(box_), Lines{"Beta"});

  ShowParentEntry(0);
  ASSERT_TRUE(List(box_, Drive("Alpha")));
  EXPECT_EQ(Rows(box_), Lines{});
  box_->GoUp();
  EXPECT_EQ(std::string(box_->GetCurrentPathText()), Drive());
  EXPECT_EQ(Selected(box_), Lines{"Alpha"});
}

TEST_F(ExplorerTest, ListenerVetoAndASecondListingChangeNothing) {
  ASSERT_TRUE(List(box_, Drive()));
  const Lines before = Rows(box_);
  CExplorerListBox* second = Make(2951);
  ASSERT_TRUE(List(second, Drive("Beta")));

  Listener listener;
  box_->AddListener(&listener);
  listener.veto = true;
  EXPECT_FALSE(List(box_, Drive("Alpha")));
  EXPECT_EQ(listener.asked, Lines{Drive("Alpha")});
  EXPECT_EQ(Rows(box_), before);
  EXPECT_EQ(listener.changes, 0);

  // A listener that lists another explorer while this one runs is refused.
  listener.veto = false;
  listener.other = second;
  listener.otherPath = Drive();
  EXPECT_TRUE(List(box_, Drive("Beta")));
  EXPECT_EQ(listener.nestedResult, FALSE);
  EXPECT_EQ(Rows(second), (Lines{"inner.jpg"}));
  EXPECT_EQ(std::string(second->GetCurrentPathText()), Drive("Beta"));
  EXPECT_EQ(listener.changes, 1);
  EXPECT_EQ(listener.state_, Drive("Beta"));
  box_->RemoveListener(&listener);
}

TEST_F(ExplorerTest, FolderGoneBeforeTheDoubleClickShowsTheDriveList) {
  ASSERT_TRUE(List(box_, Drive()));
  CRV_RVTLCViewItem* alpha = Row(box_, "Alpha");
  ASSERT_NE(alpha, nullptr);
  fs::remove(copy_.path() / "Alpha");
  ModalBoxCloser closer;
  EXPECT_EQ(box_->OpenFolderItem(alpha), 0);
  EXPECT_TRUE(closer.shown);
  EXPECT_TRUE(box_->IsDriveListView());
  EXPECT_GT(box_->GetItemCount(), 0);
  // Only drive roots are listed there, and the network paths last.
  for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i)) {
    auto* row = dynamic_cast<CYVTessoItem*>(i);
    ASSERT_NE(row, nullptr);
    const char* path = row->GetFileInfo(TRUE)->GetPath();
    if (box_->GetNextSiblingItem(i))
      EXPECT_TRUE(IsDriveRootPath(path)) << path;
    else
      EXPECT_TRUE(IsUNCRootPath(path)) << path;
  }
}

TEST_F(ExplorerTest, FilesAreNotEnteredAndPseudoFoldersWithoutContentFail) {
  ASSERT_TRUE(List(box_, Drive()));
  EXPECT_EQ(box_->OpenFolderItem(Row(box_, "a.jpg")), 0);
  EXPECT_EQ(std::string(box_->GetCurrentPathText()), Drive());
  // A playlist opens in place only with the playlist list; the listing stays.
  EXPECT_FALSE(List(box_, Drive() + "mix.m3u"));
  EXPECT_EQ(std::string(box_->GetCurrentPathText()), Drive());
  EXPECT_GT(box_->GetItemCount(), 0);
  EXPECT_FALSE(List(box_, "upnp://"));
  EXPECT_EQ(box_->GetBrowseFileInfo(), nullptr);
  EXPECT_EQ(box_->GetItemCount(), 0);
}

// A picture's spoken comment leaves the list and joins its picture, in a
// grouped list too, where the rows stand under their groups' headers.
TEST_F(ExplorerTest, AudioCommentsJoinTheirPicture) {
  CExplorerListBox::SetHideAudioComments(TRUE);
  const struct {
    bool grouped;
    Lines rows;
  } cases[] = {
      {false, {"Alpha", "Beta", "<hidden 1>", "a.jpg", "b.jpg", "song.mp3"}},
      {true, {"Folder: Alpha Beta", "A: a.jpg", "B: b.jpg", "S: song.mp3", "Other: <hidden 1>"}},
  };
  for (const auto& c : cases) {
    box_->SetGrouped(c.grouped ? TRUE : FALSE);
    if (c.grouped) box_->SetSortColumn(CTessoBaseListbox::kSortName, false);
    ASSERT_TRUE(List(box_, Drive()));
    EXPECT_EQ(Rows(box_), c.rows) << "grouped " << c.grouped;
    auto* picture = dynamic_cast<CYVFileItem*>(Row(box_, "a.jpg"));
    ASSERT_NE(picture, nullptr);
    const std::string companion = picture->GetCompanionPath(FALSE) ? picture->GetCompanionPath(FALSE) : "";
    EXPECT_EQ(companion, Drive() + "a.mp3") << "grouped " << c.grouped;
  }
}

TEST_F(ExplorerTest, GroupedListingPutsFoldersInTheirOwnGroup) {
  box_->SetGrouped(TRUE);
  box_->SetSortColumn(CTessoBaseListbox::kSortName, false);
  ASSERT_TRUE(List(box_, Drive()));
  // The hidden-files node is no folder and has no record: it falls into "Other".
  EXPECT_EQ(Rows(box_),
            (Lines{"Folder: Alpha Beta", "A: a.jpg a.mp3", "B: b.jpg", "S: song.mp3", "Other: <hidden 1>"}));
}

TEST_F(ExplorerTest, TreeModeOpensTheNodesOnTheWayToAFolder) {
  CExplorerListBox* tree = Make(2951);
  tree->SetTreeMode(TRUE);
  // From an empty tree: the drives first, then down to the folder.
  ASSERT_TRUE(tree->Navigate(RvOSAL::RvPath(Drive("Beta").c_str()), CExplorerListBox::kFolderTree, nullptr));
  EXPECT_EQ(Selected(tree), Lines{"Beta"});
  EXPECT_EQ(std::string(tree->GetCurrentPathText()), Drive("Beta"));
  CRV_RVTLCViewItem* beta = tree->GetFirstSelectedItem();
  CRV_RVTLCViewItem* parent = tree->GetParentItem(beta);
  ASSERT_NE(parent, nullptr);
  Lines siblings;
  for (CRV_RVTLCViewItem* c = tree->GetFirstChildItem(parent); c; c = tree->GetNextSiblingItem(c))
    siblings.push_back(Name(c));
  EXPECT_EQ(siblings, (Lines{"Alpha", "Beta"})) << "folder trees hold only folders";
  CRV_RVTLCViewItem* top = parent;
  while (tree->GetParentItem(top)) top = tree->GetParentItem(top);
  EXPECT_EQ(RvOSAL::RvPath(dynamic_cast<CYVTessoItem*>(top)->GetFileInfo(TRUE)->GetPath()).IsRoot(), true)
      << "the tree starts at the drives";

  // From there to a sibling, through the common parent.
  ASSERT_TRUE(tree->NavigateTo(Drive("Alpha").c_str(), nullptr));
  EXPECT_EQ(Selected(tree), Lines{"Alpha"});
  EXPECT_EQ(tree->GetParentItem(tree->GetFirstSelectedItem()), parent) << "the open nodes are kept";
  // A folder that does not exist is not reached and changes nothing.
  EXPECT_FALSE(tree->NavigateTo(Drive("Gamma").c_str(), nullptr));
  EXPECT_EQ(Selected(tree), Lines{"Alpha"});
}

TEST_F(ExplorerTest, AListingTimesEachOfItsSteps) {
  const struct {
    ExplorerMeter meter;
    const char* name;
  } meters[] = {
      {ExplorerMeter::ChangeDirectory, "ChangeDirectory"},
      {ExplorerMeter::BeforeChangeDirectory, "ExplorerBeforeChangeDirectory"},
      {ExplorerMeter::AddDirs, "AddDirs"},
      {ExplorerMeter::DBDirs, "DBDirs"},
      {ExplorerMeter::AddFilesInList, "AddFilesInList"},
      {ExplorerMeter::AddBDirInfos, "AddBDirInfos"},
      {ExplorerMeter::AddFileInfo, "AddFileInfo"},
      {ExplorerMeter::AddLookup, "AddLookup"},
      {ExplorerMeter::DeleteHiddenFiles, "DeleteHiddenFiles"},
      {ExplorerMeter::SwitchToState, "SwitchToState"},
  };
  std::string report;
  for (const auto& m : meters) GetExplorerMeter(m.meter).GetText(report);  // clears the used flags
  ASSERT_TRUE(List(box_, Drive()));
  for (const auto& m : meters) {
    CAsynchPerformanceMeter& meter = GetExplorerMeter(m.meter);
    EXPECT_EQ(meter.GetName(), m.name);
    EXPECT_EQ(meter.GetGroup(), "Explorer");
    EXPECT_TRUE(meter.IsUsed()) << m.name;
    EXPECT_EQ(meter.Stop(), -1.0f) << m.name << " was stopped";
  }
}

// The options dialog lives above the browser; this one notes its pictures.
class RawOptions : public IRawImportOptions {
 public:
  void ShowModal(CWnd*, CFileInfo* record) override {
    shown.emplace_back(RvOSAL::RvPath(record->GetPath()).GetFileName());
  }
  Lines shown;
};

TEST_F(ExplorerTest, RawImportOptionsOpenForOneSelectedPicture) {
  ASSERT_TRUE(List(box_, Drive()));
  RawOptions options;
  const struct {
    Lines selection;
    Lines shown;
  } cases[] = {
      {{"a.jpg"}, {"a.jpg"}},
      {{"a.jpg", "b.jpg"}, {}},
      {{"song.mp3"}, {}},
      {{"Alpha"}, {}},
  };
  for (const auto& c : cases) {
    box_->SelectAll(false);
    for (const std::string& name : c.selection) box_->SelectItem(Row(box_, name), true, true);
    box_->ShowRawImportOptions();  // nothing registered: nothing happens
    SetRawImportOptions(&options);
    box_->ShowRawImportOptions();
    SetRawImportOptions(nullptr);
    EXPECT_EQ(options.shown, c.shown) << c.selection.front();
    options.shown.clear();
  }
}

TEST_F(ExplorerTest, AShareThatCannotBeReachedIsReportedAndListsNothing) {
  ASSERT_TRUE(List(box_, Drive()));
  ModalBoxCloser closer;
  EXPECT_FALSE(List(box_, "\\\\lumira-no-server\\photos\\"));
  EXPECT_TRUE(closer.shown) << "the connection failure is reported";
  EXPECT_EQ(box_->GetBrowseFileInfo(), nullptr) << "a failed listing has no state";
  EXPECT_EQ(Rows(box_), Lines{});
}

// The explorer, unlike the other lists, counts the view type it starts with.
TEST_F(ExplorerTest, CountsTheViewTypeItLoads) {
  const UINT before = GetListUsageCount("View_Thumbnail_Start");
  box_->LoadListState("LISTBOX_EXPLORER_TEST", nullptr);
  EXPECT_EQ(GetListUsageCount("View_Thumbnail_Start"), before + 1);
}

// A folder too large to list at once: its records are read on a worker
// and its rows arrive while the window goes on answering.
class LargeFolderTest : public ExplorerTest {
 protected:
  static constexpr size_t kFiles = CExplorerListBox::kFilesListedAtOnce * 8;
  void SetUp() override {
    ExplorerTest::SetUp();
    fs::create_directory(copy_.path() / "big");
    for (size_t i = 0; i < kFiles; ++i) std::ofstream(copy_.file("big/" + Photo(i)));
  }
  static std::string Photo(size_t i) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%05zu.jpg", i);
    return name;
  }
  // The worker's batches are taken as the main window's wake-up would.
  static void WaitForRows(CExplorerListBox* box) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (box->IsReadingRecords() && std::chrono::steady_clock::now() < deadline) {
      DrainSynchronizers(0, 0, false);
      std::this_thread::yield();
    }
    ASSERT_FALSE(box->IsReadingRecords()) << "the rows never all arrived";
  }
  Lines Expected(const std::vector<size_t>& gone = {}, const std::vector<std::string>& added = {}) {
    Lines rows{"[..]"};
    for (size_t i = 0; i < kFiles; ++i)
      if (std::find(gone.begin(), gone.end(), i) == gone.end()) rows.push_back(Photo(i));
    rows.insert(rows.end(), added.begin(), added.end());
    std::sort(rows.begin() + 1, rows.end());
    return rows;
  }
};

TEST_F(LargeFolderTest, TheListingReturnsBeforeItsRowsAndTheyAllArriveSortedOnce) {
  ShowParentEntry(1);
  ASSERT_TRUE(List(box_, Drive("big")));
  // Rows are made only on this thread, which has not taken a batch yet.
  EXPECT_TRUE(box_->IsReadingRecords());
  EXPECT_LT(Rows(box_).size(), kFiles);
  WaitForRows(box_);
  EXPECT_EQ(Rows(box_), Expected());
}

// The sub-folders come from the same listing on the worker: reading a
// folder of 100,000 entries once here for them kept the window from
// answering, and a quit from ending, for as long as that took.
TEST_F(LargeFolderTest, ItsSubFoldersAreListedOnTheWorkerAndLeadTheRows) {
  for (const char* name : {"Zeta", "Alpha"}) fs::create_directory(copy_.path() / "big" / name);
  ShowParentEntry(1);
  ASSERT_TRUE(List(box_, Drive("big")));
  // This thread has taken no batch yet: any row shown now was listed here.
  EXPECT_EQ(Rows(box_), Lines{});
  EXPECT_EQ(std::string(box_->GetCurrentPathText()), Drive("big"));
  WaitForRows(box_);
  Lines expected = Expected();
  expected.insert(expected.begin(), {"Alpha", "Zeta"});
  EXPECT_EQ(Rows(box_), expected);
}

// The selection a listing's caller makes at once waits for its row.
TEST_F(LargeFolderTest, TheSelectionAskedForBeforeTheRowsArriveIsMadeWhenTheyCome) {
  const struct {
    const char* what;
    bool entered;  // by Navigate, which puts the caret on the first row
    std::string asked;
    Lines selected;
  } cases[] = {
      {"a row asked for by path", false, Photo(kFiles - 3), {Photo(kFiles - 3)}},
      {"the folder entered", true, "", {Photo(0)}},
  };
  for (const auto& c : cases) {
    if (c.entered)
      ASSERT_TRUE(box_->Navigate(RvOSAL::RvPath(Drive("big").c_str()), CExplorerListBox::kFolderListing, nullptr));
    else
      ASSERT_TRUE(List(box_, Drive("big")));
    ASSERT_TRUE(box_->IsReadingRecords()) << c.what;
    if (!c.asked.empty())
      EXPECT_EQ(box_->SelectItemByPath((Drive("big") + c.asked).c_str(), true, false, nullptr, true), nullptr);
    WaitForRows(box_);
    EXPECT_EQ(Selected(box_), c.selected) << c.what;
  }
}

TEST_F(LargeFolderTest, ChangesToldWhileTheRowsArriveHoldAtTheEnd) {
  ShowParentEntry(1);
  ASSERT_TRUE(List(box_, Drive("big")));
  ASSERT_TRUE(box_->IsReadingRecords());
  // A photo removed and one copied in, each told as the folder watch does.
  fs::remove(copy_.file("big/" + Photo(7)));
  box_->SelectPath((Drive("big") + Photo(7)).c_str(), "", 0);
  fs::copy_file(copy_.file("a.jpg"), copy_.file("big/ZZ_new.jpg"));
  box_->SelectPath("", (Drive("big") + "ZZ_new.jpg").c_str(), 0);
  WaitForRows(box_);
  const Lines rows = Rows(box_);
  EXPECT_EQ(rows, Expected({7}, {"ZZ_new.jpg"})) << "last: " << rows.back() << ", " << rows.size() << " rows";
}

TEST_F(LargeFolderTest, ALaterListingOrTheListsEndStopsTheRowsOfTheFirst) {
  ASSERT_TRUE(List(box_, Drive("big")));
  ASSERT_TRUE(List(box_, Drive("Beta")));
  EXPECT_FALSE(box_->IsReadingRecords());
  for (int i = 0; i < 3; ++i) DrainSynchronizers(0, 0, false);
  EXPECT_EQ(Rows(box_), Lines{"inner.jpg"});
  // Destroyed while its worker reads: nothing reaches the freed list.
  CExplorerListBox* other = Make(2951);
  ASSERT_TRUE(List(other, Drive("big")));
  other->DestroyWindow();
  boxes_.pop_back();
  other->Release();
  DrainSynchronizers(0, 0, false);
}

}  // namespace
