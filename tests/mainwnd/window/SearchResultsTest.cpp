// The next and previous hit of the last search: each shows the hit
// selected in its own folder in the explorer, a hit whose file is gone is
// passed over, and past the last one the window says so. The search is a
// real database read over real files; the dialog that would run it hands
// it over as the search dialog does.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "files/arrays/CFileInfoArray.h"
#include "mainwnd/window/IFileSearchDialog.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "tests/mainwnd/controller/QuietAlbumOperations.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"
#include "tests/support/ModalAnswers.h"

namespace mainwnd_test {
namespace {

namespace fs = std::filesystem;
using lumira::test::ModalAnswers;

// What the search dialog hands back once its search ran.
class RanSearch : public IFileSearchDialog {
 public:
  // Holds a bare pointer and hands it out again on each run, so the test's own DbRef has to
  // outlive this object.
  explicit RanSearch(CListboxFilter* search, int aim = kListHits) : search_(search), aim_(aim) {}
  CListboxFilter* Run(CWnd*, CExplorerListBox*, int, CFileInfo*) override {
    // Adds a reference for the pointer it returns and leaves the test's own reference alone. That
    // lets one filter serve several runs, as the aim test does with three.
    search_->AddRef();
    return search_;
  }
  int GetLastAim() const override { return aim_; }

 private:
  CListboxFilter* search_;
  int aim_;
};

// The files the window adds to the album, by path.
class NotedAlbum : public QuietAlbumOperations {
 public:
  // Installed as the album operations for just as long as it lives. The destructor sets null, not
  // what was installed before.
  NotedAlbum() { SetAlbumOperations(this); }
  ~NotedAlbum() override { SetAlbumOperations(nullptr); }
  int AddFilesToAlbum(const CFileInfoArray& files, int, bool, bool) override {
    // Paths pile up over all calls in the order they come, so a test that compares them sorts them
    // first.
    for (int i = 0; i < files.GetCount(); ++i) added.emplace_back(files.GetAt(i)->GetPath());
    return -1;
  }
  std::vector<std::string> added;
};

class SearchResults : public ListsWindow {
 protected:
  void TearDown() override {
    // The dialog set by a test is a local of its body and is gone by now, so the pointer to it is
    // dropped before the window is taken down.
    SetFileSearchDialog(nullptr);
    ListsWindow::TearDown();
  }
  std::string Drive(const std::string& name) { return platform::ToDrivePath(dir_.file(name)); }
  // Puts a real file on the disk and its record into the database. The folder has to exist before
  // the file is written, and the file before the record is read from it.
  void Catalogue(const std::string& name) {
    fs::create_directories((dir_.path() / name).parent_path());
    dir_.write(name, "x");
    Record record;
    env_.ReadFromDisk(Drive(name), record.get());
    ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << name;
  }
  // The path of the explorer's one selected row, empty when not one.
  static std::string Selected(CExplorerListBox& explorer) {
    CRV_RVTLCViewItem* first = explorer.GetFirstSelectedItem();
    // A second selected row gives an empty path, so a hit that was merely added to an older
    // selection fails the comparison.
    if (!first || explorer.GetNextSelectedItem(first)) return "";
    auto* row = dynamic_cast<CYVTessoItem*>(first);
    CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
    return record ? record->GetPath() : "";
  }
};

TEST_F(SearchResults, EachHitShowsSelectedInItsFolderAndTheLastOneIsSaid) {
  for (const char* name : {"One/a.jpg", "Two/b.jpg", "Two/gone.jpg", "Two/c.jpg"}) Catalogue(name);
  // Removed only after it was catalogued: the database still finds four records, but just three of
  // them have a file.
  fs::remove(dir_.path() / "Two/gone.jpg");
  auto* explorer = Add<CExplorerListBox>(2950, RECT{10, 10, 600, 400});
  // Starts in One, so showing the hits in Two takes a change of folder.
  ASSERT_TRUE(explorer->ChangeDirectory(CTessoPath((Drive("One") + "\\").c_str()), CExplorerListBox::kFolderListing,
                                        nullptr, nullptr));
  DbRef<rvdba::IRVDBCondition> condition;
  rvdba::RVDBCreateExtensionCondition(condition.Put(), "jpg");
  DbRef<CDatabaseFilter> search(new CDatabaseFilter(condition.get(), 0, "jpg"));
  RanSearch dialog(search.get());
  SetFileSearchDialog(&dialog);
  window_->RunFileSearch(0, nullptr);

  std::vector<std::string> shown;
  // Three steps for four records: the missing file is passed over within a step and does not use
  // one up.
  for (int hit = 0; hit < 3; ++hit) {
    ASSERT_TRUE(window_->ShowSearchResult(false)) << hit;
    shown.push_back(Selected(*explorer));
    // Cuts the path at its last backslash, so a hit "...\Two\b.jpg" leaves "...\Two". The check
    // below compares only the start of the explorer's path, which allows for a trailing backslash
    // there.
    const std::string folder = shown.back().substr(0, shown.back().rfind('\\'));
    EXPECT_EQ(std::string(explorer->GetCurrentPath().GetString()).rfind(folder, 0), 0u)
        << "the explorer shows the hit's folder: " << shown.back();
  }
  // The test does not fix the order of the hits, so it compares a sorted copy. The order they were
  // shown in stays in `shown` for the step back below.
  std::vector<std::string> sorted = shown;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{Drive("One/a.jpg"), Drive("Two/b.jpg"), Drive("Two/c.jpg")}))
      << "every hit once, the gone file passed over";

  std::vector<std::string> texts;
  {
    ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
    EXPECT_FALSE(window_->ShowSearchResult(false));
    EXPECT_EQ(answers.answered, 1);
  }
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("Last search result"), std::string::npos) << texts[0];
  // The failed step left the search on its last hit, shown[2], so one step back lands on shown[1].
  ASSERT_TRUE(window_->ShowSearchResult(true));
  EXPECT_EQ(Selected(*explorer), shown[1]) << "a step back shows the hit before the last";
}

TEST_F(SearchResults, TheChosenAimActsOnTheHits) {
  // The png is there to be left out: the condition finds only the two jpg files.
  for (const char* name : {"One/a.jpg", "Two/b.jpg", "Two/c.png"}) Catalogue(name);
  auto* explorer = Add<CExplorerListBox>(2950, RECT{10, 10, 600, 400});
  ASSERT_TRUE(explorer->ChangeDirectory(CTessoPath((Drive("Two") + "\\").c_str()), CExplorerListBox::kFolderListing,
                                        nullptr, nullptr));
  DbRef<rvdba::IRVDBCondition> condition;
  rvdba::RVDBCreateExtensionCondition(condition.Put(), "jpg");
  DbRef<CDatabaseFilter> search(new CDatabaseFilter(condition.get(), 0, "jpg"));
  const struct Case {
    int aim;
    std::vector<std::string> added;
    bool browsed;
  } cases[] = {
      {IFileSearchDialog::kListHits, {}, false},
      {IFileSearchDialog::kAddHitsToAlbum, {Drive("One/a.jpg"), Drive("Two/b.jpg")}, false},
      {IFileSearchDialog::kBrowseToFirstHit, {}, true},
  };
  for (const Case& c : cases) {
    // Clears what an earlier case selected, so a hit found selected below comes from this run.
    explorer->SelectAll(false);
    // Made anew for each case, so its list starts empty and a case that adds nothing is compared
    // with an empty list.
    NotedAlbum album;
    RanSearch dialog(search.get(), c.aim);
    SetFileSearchDialog(&dialog);
    window_->RunFileSearch(0, nullptr);
    std::sort(album.added.begin(), album.added.end());
    EXPECT_EQ(album.added, c.added) << c.aim;
    const std::string selected = Selected(*explorer);
    // Either hit will do, as the test does not fix which comes first. The two other aims must
    // leave neither of them as the one selected row.
    EXPECT_EQ(selected == Drive("One/a.jpg") || selected == Drive("Two/b.jpg"), c.browsed)
        << c.aim << ": " << selected;
  }
}

}  // namespace
}  // namespace mainwnd_test
