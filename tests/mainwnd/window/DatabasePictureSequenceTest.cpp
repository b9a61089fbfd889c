// A picture of the database tree (2954) opens within its sequence, the
// pictures of its folder: opened, it has the folder's next picture loaded
// ahead, and the viewer's next and previous walk those pictures only,
// passing over the folder's songs and never leaving the folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/events/MainWindowMessages.h"
#include "browser/database/CDBTrees.h"
#include "browser/lists/CFilesListbox.h"
#include "browser/items/CYVFileItem.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mediadb/navigation/CDBTreeDefinition.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"
#include "tests/mainwnd/window/RegisteredPictureView.h"

namespace mainwnd_test {
namespace {

using rvdba::test::FakeDatabase;

class ShownPictures : public RegisteredPictureView {
 public:
  bool ShowPicture(const char* path, const char* next) override {
    shown.emplace_back(path);
    ahead.emplace_back(next ? next : "");
    return true;
  }
  std::string GetShownPicture() override { return shown.empty() ? std::string() : shown.back(); }
  bool ShowOnScreenText(const char* text, UINT) override {
    texts.emplace_back(text);
    return true;
  }
  std::vector<std::string> shown, ahead, texts;
};

class DatabasePictureSequence : public ListsWindow {
 protected:
  void SetUp() override {
    ListsWindow::SetUp();
    CDBTreeDefinition::SetHideWebDownloads(FALSE);
    // Shown by the monitor window, of which the test has none.
    mode_ = CKestruneDlg::GetVideoMonitorMode();
    CKestruneDlg::SetVideoMonitorMode(CKestruneDlg::kMonitorModeWindow);
  }
  void TearDown() override {
    CKestruneDlg::SetVideoMonitorMode(mode_);
    ListsWindow::TearDown();
  }
  void WriteSong(const char* relative, const char* artist) {
    Record record;
    env_.ReadFromDisk(env_.File("mnt/disk", "D:", relative, "x"), record.get());
    record->SetArtist(artist);
    ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << relative;
  }
  CRV_RVTLCViewItem* Folder(CDBTreeListbox* tree, const char* caption) {
    for (CRV_RVTLCViewItem* i = tree->GetFirstChildItem(nullptr); i; i = tree->GetNextSiblingItem(i))
      if (i->text == caption) return i;
    return nullptr;
  }
  // A row of a file on the test's disk under `folder` (null: the top).
  CRV_RVTLCViewItem* AddRow(CRV_RVTLCBaseListbox* list, CRV_RVTLCViewItem* folder, const std::string& relative) {
    Record record;
    env_.ReadFromDisk(env_.File("mnt/disk", "D:", relative, "x"), record.get());
    auto* row = new CYVFileItem(record.get());
    row->AddRef();  // the list's
    row->SetText(relative.substr(relative.rfind('/') + 1).c_str());
    EXPECT_TRUE(list->InsertItemAt(row, folder, -1)) << relative;
    return row;
  }
  // The folder's rows in the list's order, by name.
  std::vector<CRV_RVTLCViewItem*> Rows(CDBTreeListbox* tree, CRV_RVTLCViewItem* folder) {
    std::vector<CRV_RVTLCViewItem*> rows;
    for (CRV_RVTLCViewItem* i = tree->GetFirstChildItem(folder); i; i = tree->GetNextSiblingItem(i)) rows.push_back(i);
    return rows;
  }
  static std::string PathOf(CRV_RVTLCViewItem* row) {
    CFileInfo* record = dynamic_cast<CYVTessoItem*>(row)->GetFileInfo(TRUE);
    return record->GetPath();
  }
  static bool IsPicture(CRV_RVTLCViewItem* row) { return Named(row, ".jpg"); }
  static bool Named(CRV_RVTLCViewItem* row, const char* ending) {
    const std::string text = row->text;
    return text.size() > 4 && text.compare(text.size() - 4, 4, ending) == 0;
  }
  // The viewers' previous and next (the monitor, full screen), or the
  // photo buttons' Prev and Next.
  void Step(bool previous, bool button) {
    if (button)
      window_->SendMessage(WM_COMMAND, previous ? CKestruneDlg::kPreviousPhotoCommand : CKestruneDlg::kNextPhotoCommand,
                           0);
    else
      window_->SendMessage(mainmsg::kStepActiveList, previous ? 1 : 0, 0);
  }

  int mode_ = 0;
};

TEST_F(DatabasePictureSequence, APictureOpensWithItsFolderAndTheViewerWalksItsPictures) {
  WriteSong("M/1.mp3", "Abba");
  WriteSong("M/2.mp3", "Queen");
  ShownPictures view;
  auto* tree = Add<CDBTreeLB_Artist>(2954, RECT{10, 10, 300, 400});
  ASSERT_TRUE(tree->Refresh());
  CRV_RVTLCViewItem *abba = Folder(tree, "Abba"), *queen = Folder(tree, "Queen");
  ASSERT_TRUE(abba && queen);
  for (const char* name : {"P/a.jpg", "P/song.mp3", "P/b.jpg", "P/c.jpg"}) AddRow(tree, abba, name);
  AddRow(tree, queen, "P/q.jpg");
  tree->ExpandAll(true, nullptr);
  // The pictures of the folder in the list's order, whatever lies between.
  std::vector<CRV_RVTLCViewItem*> pictures;
  bool songBetween = false;
  for (CRV_RVTLCViewItem* row : Rows(tree, abba)) {
    if (IsPicture(row))
      pictures.push_back(row);
    else if (!pictures.empty() && Named(row, ".mp3"))
      songBetween = true;
  }
  ASSERT_EQ(pictures.size(), 3u);
  CTessoMain::GetInstance()->SetActiveListId(CTessoMain::kDatabaseList);

  // A double click on the first picture opens it, the folder's next
  // picture loaded ahead.
  tree->SelectAll(false);
  tree->SelectItem(pictures[0], true, false);
  window_->SendMessage(WM_COMMAND, MAKEWPARAM(2954, CRV_RVTLCBaseListbox::kDoubleClicked),
                       reinterpret_cast<LPARAM>(tree->GetSafeHwnd()));
  ASSERT_EQ(view.shown, std::vector<std::string>{PathOf(pictures[0])});
  EXPECT_EQ(view.ahead.back(), PathOf(pictures[1]));

  const struct {
    bool previous;
    bool button;
    size_t shown;  // index into the pictures
    const char* text;
  } steps[] = {
      {false, false, 1, nullptr},
      {false, false, 2, "Final photo..."},  // the last opens saying so
      {false, false, 2, "Final photo..."},  // and stays: not into the next folder
      {true, false, 1, nullptr},
      {true, false, 0, nullptr},
      {true, false, 0, nullptr},
      {false, true, 1, nullptr},
      {true, true, 0, nullptr},
  };
  for (const auto& s : steps) {
    const std::string what = std::string(s.previous ? "previous" : "next") + (s.button ? " button" : "");
    view.texts.clear();
    Step(s.previous, s.button);
    EXPECT_EQ(view.GetShownPicture(), PathOf(pictures[s.shown])) << what;
    EXPECT_EQ(tree->GetFirstSelectedItem(), pictures[s.shown]) << what << ": the row follows";
    if (s.text)
      EXPECT_EQ(view.texts, std::vector<std::string>{s.text}) << what;
    else
      EXPECT_TRUE(view.texts.empty()) << what;
  }
  EXPECT_EQ(view.shown.size(), 7u) << "every step opened its picture once";
  EXPECT_EQ(CTessoMain::GetInstance()->GetActiveListId(), CTessoMain::kDatabaseList) << "the buttons kept the list";
  ASSERT_TRUE(songBetween) << "a song lies between the pictures";
}

// The viewers' next and previous in the explorer's list (2950): the row reached
// opens its picture, as in the database tree; at the list's end nothing
// changes.
TEST_F(DatabasePictureSequence, TheViewersStepInTheExplorerOpensTheReachedPicture) {
  ShownPictures view;
  auto* explorer = Add<CFilesListbox>(2950, RECT{10, 10, 600, 400});
  std::vector<CRV_RVTLCViewItem*> rows;
  for (const char* name : {"E/a.jpg", "E/b.jpg", "E/c.jpg"}) rows.push_back(AddRow(explorer, nullptr, name));
  explorer->ExpandAll(true, nullptr);
  CTessoMain::GetInstance()->SetActiveListId(2950);
  explorer->SelectAll(false);
  explorer->SelectItem(rows[0], true, false);
  const struct {
    bool previous;
    size_t shown;
  } steps[] = {{false, 1}, {false, 2}, {false, 2}, {true, 1}, {true, 0}};
  for (const auto& s : steps) {
    Step(s.previous, false);
    EXPECT_EQ(view.GetShownPicture(), PathOf(rows[s.shown])) << (s.previous ? "previous to " : "next to ") << s.shown;
    EXPECT_EQ(explorer->GetFirstSelectedItem(), rows[s.shown]) << "the row follows";
  }
  EXPECT_EQ(view.shown.size(), 4u) << "the step past the end opened nothing";
}

}  // namespace
}  // namespace mainwnd_test
