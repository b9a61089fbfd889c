// The explorer list opens the in-place editor of the cell the mouse rests
// on, over folders and files made by the test (a track by ffmpeg,
// a picture by ImageMagick with its edit side file): the value each cell
// starts with, rows that get no editor, a tag typed over a cell landing in
// the file's tag, Escape leaving the file as it was, and a
// photo renamed with its side file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "browser/columnedit/ColumnValue.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CMediaBrowserServices.h"
#include "browser/items/CYVFileItem.h"
#include "files/model/CFileInfo.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "platform/display/Display.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/columnedit/ColumnEditTestSupport.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using column_edit_test::PressEnter;
using column_edit_test::PressEscape;
using column_edit_test::Pump;
using column_edit_test::Retype;
using column_edit_test::TextOf;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExplorerColumnEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
    // Made aside, then put on the test's drive D: with the database open.
    lumira::test::RunProgram({"convert", "-size", "16x12", "xc:#336699", made_.file("photo.jpg")});
    lumira::test::RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                              "sine=frequency=440:duration=0.1", "-codec:a", "libmp3lame", "-write_id3v2", "0",
                              made_.file("song.mp3")});
    for (const char* name : {"photo.jpg", "song.mp3"})
      env_.File("mnt/disk", "D:", std::string("album/") + name, Bytes(made_.path() / name));
    env_.File("mnt/disk", "D:", "album/photo.jpx", "[Description]\nComment=edit\n");
    fs::create_directory(Disk("Trip"));
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // Finds a photo's side files.
    CMediaBrowserServices::Register();
    ASSERT_TRUE(owner_.Make());
    box_ = new CExplorerListBox;
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2950, RECT{0, 0, 400, 300}, 0, 0, 0), 0);
    box_->SetViewStyle(2);
    ASSERT_TRUE(List());
  }
  void TearDown() override {
    if (CColumnEditDlg* open = CColumnEditDlg::GetOpenEditor()) open->DestroyWindow();
    Pump();
    CYVFileItem::ShowID3TagExplorer().SetValue(FALSE);
    if (box_) {
      if (box_->GetSafeHwnd()) box_->DestroyWindow();
      box_->Release();
    }
    owner_.DestroyWindow();
    SetMediaBrowserServices(nullptr);
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }

  fs::path Disk(const std::string& name) { return env_.drives.Folder("mnt/disk/album/" + name); }
  BOOL List() {
    return box_->ChangeDirectory(CTessoPath("D:\\album\\"), CExplorerListBox::kFolderListing, nullptr, nullptr);
  }
  // The row of a file or folder, found by its path so that tag texts shown
  // in place of names do not matter; its record read from disk as the
  // list's background work would.
  CYVTessoItem* Row(const std::string& name) {
    const std::string path = "D:\\album\\" + name;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i)) {
      auto* row = dynamic_cast<CYVTessoItem*>(i);
      CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
      if (!record) continue;
      std::string own = record->GetPath();
      if (!own.empty() && own.back() == '\\') own.pop_back();
      if (own != path) continue;
      // The tags the list's background work reads from a track.
      if (name == "song.mp3" && record->GetArtist().IsEmpty()) {
        record->SetArtist("Old");
        record->SetTitle("Sine");
      }
      return row;
    }
    return nullptr;
  }
  // The row's rectangle on the screen, as the hover hands it over.
  RECT Place(CYVTessoItem* row) {
    RECT rect{};
    box_->GetView()->GetItemRect(row, &rect);
    box_->GetView()->ClientToScreen(&rect);
    return rect;
  }
  static HWND Edit(CColumnEditDlg* editor) { return ::GetDlgItem(editor->m_hWnd, CColumnEditDlg::kEditId); }
  // A field of the ID3 version 1 tag in the file's last 128 bytes (the
  // track has no tag of its own, so only what the list writes is there):
  // title at 3, artist at 33, each 30 bytes padded with zeros.
  std::string Tag(const std::string& name, size_t offset) {
    const std::string bytes = Bytes(Disk(name));
    if (bytes.size() < 128 || bytes.compare(bytes.size() - 128, 3, "TAG") != 0) return "<no tag>";
    const std::string field = bytes.substr(bytes.size() - 128 + offset, 30);
    return field.substr(0, field.find('\0'));
  }
  static constexpr size_t kTitleAt = 3, kArtistAt = 33;

  lumira::test::TempDir made_;
  mediadb::test::MediaDbTestEnv env_;
  browser_lists_test::SilentMessageBoxes silent_;
  browser_lists_test::OwnerWindow owner_;
  CExplorerListBox* box_ = nullptr;
};

TEST_F(ExplorerColumnEditTest, ACellOpensItsEditorOverTheRowWithTheRowsValue) {
  using namespace column_edit;
  const struct {
    std::string row;
    int column;
    BOOL tagTexts;  // the list shows titles in place of file names
    std::string start;
  } cases[] = {
      {"song.mp3", kArtist, FALSE, "Old"}, {"song.mp3", kName, FALSE, "song.mp3"},   {"song.mp3", kName, TRUE, "Sine"},
      {"Trip", kName, TRUE, "Trip"},       {"photo.jpg", kName, FALSE, "photo.jpg"},
  };
  for (const auto& c : cases) {
    const std::string what = c.row + " column " + std::to_string(c.column) + (c.tagTexts ? " tag texts" : "");
    CYVFileItem::ShowID3TagExplorer().SetValue(c.tagTexts);
    CYVTessoItem* row = Row(c.row);
    ASSERT_NE(row, nullptr) << what;
    const RECT place = Place(row);
    box_->ShowHoverInfo(c.column, row, place);
    CColumnEditDlg* editor = CColumnEditDlg::GetOpenEditor();
    ASSERT_NE(editor, nullptr) << what;
    ASSERT_NE(Edit(editor), nullptr) << what;
    EXPECT_EQ(TextOf(Edit(editor)), c.start) << what;
    EXPECT_TRUE(::IsWindowVisible(editor->m_hWnd)) << what;
    RECT popup{};
    ::GetWindowRect(editor->m_hWnd, &popup);
    EXPECT_EQ(popup.left, place.left) << what;
    EXPECT_EQ(popup.top, place.top) << what;
    PressEscape(editor);
    EXPECT_EQ(CColumnEditDlg::GetOpenEditor(), nullptr) << what;
  }
}

// The way a user gets there: the mouse resting on a cell of the detail
// view.
TEST_F(ExplorerColumnEditTest, TheMouseRestingOnACellOpensThatCellsEditor) {
  box_->SetViewType(CTessoBaseListbox::kDetailFixed);
  box_->GetView()->SetColumnLayout("1,0", "150,100", "\"Name\",\"Artist\"");
  const struct {
    int x;  // in the list's client area
    std::string start;
  } cases[] = {{50, "song.mp3"}, {200, "Old"}};
  for (const auto& c : cases) {
    CYVTessoItem* row = Row("song.mp3");
    ASSERT_NE(row, nullptr);
    RECT rect{};
    box_->GetView()->GetItemRect(row, &rect);
    POINT point{c.x, (rect.top + rect.bottom) / 2};
    box_->GetControlWindow()->ClientToScreen(&point);
    box_->OnItemHover(row, point);
    CColumnEditDlg* editor = CColumnEditDlg::GetOpenEditor();
    ASSERT_NE(editor, nullptr) << c.start;
    EXPECT_EQ(TextOf(Edit(editor)), c.start);
    PressEscape(editor);
  }
}

TEST_F(ExplorerColumnEditTest, RowsWithoutAValueOfTheirOwnOpenNoEditor) {
  const struct {
    const char* what;
    int column;
    WORD stateA;
    WORD stateB;
  } cases[] = {
      {"no column", -1, 0, 0},
      {"entry inside a container file", column_edit::kArtist, CFileInfo::A14_InContainer, 0},
      {"region", column_edit::kArtist, CFileInfo::A15_TagsLocked, 0},
      {"fixed row", column_edit::kArtist, 0, CFileInfo::B1_Fixed},
  };
  CYVTessoItem* row = Row("song.mp3");
  ASSERT_NE(row, nullptr);
  CFileInfo* record = row->GetFileInfo(TRUE);
  const WORD a = record->m_stateA, b = record->m_stateB;
  for (const auto& c : cases) {
    record->m_stateA = a | c.stateA;
    record->m_stateB = b | c.stateB;
    box_->ShowHoverInfo(c.column, row, Place(row));
    EXPECT_EQ(CColumnEditDlg::GetOpenEditor(), nullptr) << c.what;
    record->m_stateA = a;
    record->m_stateB = b;
  }
  // The same row without the marks does get one.
  box_->ShowHoverInfo(column_edit::kArtist, row, Place(row));
  EXPECT_NE(CColumnEditDlg::GetOpenEditor(), nullptr);
}

TEST_F(ExplorerColumnEditTest, AnArtistTypedOverTheCellReachesTheFileOnEnterOnly) {
  const fs::path song = Disk("song.mp3");
  const std::string before = Bytes(song);
  const struct {
    std::string typed;
    bool enter;
    std::string artist;
  } cases[] = {
      {"Nobody", false, "<no tag>"},  // Escape: the file keeps every byte
      {"Abba", true, "Abba"},
  };
  for (const auto& c : cases) {
    CYVTessoItem* row = Row("song.mp3");
    ASSERT_NE(row, nullptr) << c.typed;
    box_->ShowHoverInfo(column_edit::kArtist, row, Place(row));
    CColumnEditDlg* editor = CColumnEditDlg::GetOpenEditor();
    ASSERT_NE(editor, nullptr) << c.typed;
    Retype(Edit(editor), c.typed);
    if (c.enter)
      PressEnter(editor);
    else
      PressEscape(editor);
    EXPECT_EQ(CColumnEditDlg::GetOpenEditor(), nullptr) << c.typed;
    EXPECT_EQ(Tag("song.mp3", kArtistAt), c.artist) << c.typed;
    if (!c.enter) {
      EXPECT_EQ(Bytes(song), before);
    }
  }
  EXPECT_EQ(Tag("song.mp3", kTitleAt), "Sine") << "the other tags stay";
}

TEST_F(ExplorerColumnEditTest, ANameTypedOverAPhotoRenamesItWithItsSideFile) {
  CYVTessoItem* row = Row("photo.jpg");
  ASSERT_NE(row, nullptr);
  const std::string bytes = Bytes(Disk("photo.jpg"));
  box_->ShowHoverInfo(column_edit::kName, row, Place(row));
  CColumnEditDlg* editor = CColumnEditDlg::GetOpenEditor();
  ASSERT_NE(editor, nullptr);
  Retype(Edit(editor), "beach.jpg");
  PressEnter(editor);
  for (const char* name : {"beach.jpg", "beach.jpx"}) EXPECT_TRUE(fs::exists(Disk(name))) << name;
  for (const char* name : {"photo.jpg", "photo.jpx"}) EXPECT_FALSE(fs::exists(Disk(name))) << name;
  EXPECT_EQ(Bytes(Disk("beach.jpg")), bytes);
}

}  // namespace
