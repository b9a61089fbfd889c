// The file editor on the headless display over files made by the test:
// the control and start text each column gets, the values written through
// a recording tag writer, renaming with side files, and Escape.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "browser/columnedit/CCEOnFileInfoDlg.h"
#include "browser/columnedit/ColumnValue.h"
#include "browser/items/CMediaBrowserServices.h"
#include "files/model/MediaTypes.h"
#include "platform/display/Display.h"
#include "tests/browser/columnedit/ColumnEditTestSupport.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace column_edit_test {
namespace {

namespace fs = std::filesystem;
using namespace column_edit;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which differs from the content Make writes.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A test calls Make, then Open, then types and sends Enter or Escape. Make sets `record` and
// `list`, which Open needs, and is meant for one call per test because the record's single
// reference is released only in TearDown.
class FileEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // Finds a photo's voice recording.
    CMediaBrowserServices::Register();
  }
  void TearDown() override {
    SetMediaBrowserServices(nullptr);
    // Closes an editor that is still open while the record it was given still exists.
    list.reset();
    if (record) record->Release();
    lumira::display::StopDisplay();
  }

  // A record of a file made under D:.
  void Make(const std::string& name, DWORD type) {
    // The editor gets the D: path; Disk below names the same file by its place on the host, for
    // checks through std::filesystem.
    const std::string path = env.File("mnt/disk", "D:", "album/" + name, "original bytes");
    record = new CFileInfo;
    record->AddRef();
    record->SetPath(path.c_str());
    record->SetType(type);
    record->SetDisplayName(name.c_str());
    record->SetArtist("Abba");
    record->SetTitle("Waterloo");
    record->SetYearNumber(1999);
    list = std::make_unique<ListWindow>();
  }

  // Treat the returned pointer as gone after Enter or Escape; the column test asks GetOpenEditor
  // for what is left.
  CCEOnFileInfoDlg* Open(UINT column, BOOL titleMode = FALSE) {
    auto* editor = new CCEOnFileInfoDlg(column, record, kCell, titleMode, list.get());
    editor->SetTagWriterFactory(RecordingFactory(log));
    EXPECT_TRUE(editor->Open());
    return editor;
  }

  HWND Edit(CCEOnFileInfoDlg* editor) { return ::GetDlgItem(editor->m_hWnd, CColumnEditDlg::kEditId); }
  fs::path Disk(const std::string& name) { return env.drives.Folder("mnt/disk/album/" + name); }

  mediadb::test::MediaDbTestEnv env;
  std::unique_ptr<ListWindow> list;
  CFileInfo* record = nullptr;
  WriterLog log;
};

// In the name column the title mode decides the source: the display name waterloo.mp3 when off,
// the title Waterloo when on. `start` and `numeric` are compared only for rows with the edit box;
// for calendar and combo box only the control itself is checked.
TEST_F(FileEditorTest, EachColumnOpensItsControlWithTheRecordsValue) {
  Make("waterloo.mp3", FileTypeMp3);
  const struct {
    UINT column;
    BOOL titleMode;
    int control;  // 0: no editor
    std::string start;
    bool numeric;
  } rows[] = {
      {kArtist, FALSE, CColumnEditDlg::kEditId, "Abba", false},
      {kName, FALSE, CColumnEditDlg::kEditId, "waterloo.mp3", false},
      {kName, TRUE, CColumnEditDlg::kEditId, "Waterloo", false},
      {kYear, FALSE, CColumnEditDlg::kEditId, "1999", true},
      {kTrack, FALSE, CColumnEditDlg::kEditId, "65535", true},  // the record has no track
      {kLength, FALSE, 0, "", false},                           // only pictures
      {kNoEditor, FALSE, 0, "", false},
      {15, FALSE, CColumnEditDlg::kEditId, "", false},
      {kContentDate, FALSE, CColumnEditDlg::kCalendarId, "", false},
      {kGenre, FALSE, CColumnEditDlg::kComboId, "", false},
  };
  for (const auto& row : rows) {
    CCEOnFileInfoDlg* editor = Open(row.column, row.titleMode);
    const std::string what = std::to_string(row.column) + (row.titleMode ? " title mode" : "");
    if (!row.control) {
      // Open returns TRUE even for a column without an editor, so the hidden window and the
      // missing control are what tell the case.
      EXPECT_FALSE(::IsWindowVisible(editor->m_hWnd)) << what;
      EXPECT_EQ(editor->GetActiveControl(), nullptr) << what;
    } else {
      HWND control = ::GetDlgItem(editor->m_hWnd, row.control);
      ASSERT_TRUE(editor->GetActiveControl() && editor->GetActiveControl()->m_hWnd == control) << what;
      EXPECT_TRUE(::IsWindowVisible(control)) << what;
      if (row.control == CColumnEditDlg::kEditId) {
        EXPECT_EQ(TextOf(control), row.start) << what;
        EXPECT_EQ((::GetWindowLong(control, GWL_STYLE) & ES_NUMBER) != 0, row.numeric) << what;
      }
    }
    PressEscape(editor);
    editor = nullptr;
    // An editor that outlived Escape would still be the open one when the next row starts, so it
    // is destroyed here.
    if (CColumnEditDlg* open = CColumnEditDlg::GetOpenEditor()) open->DestroyWindow();
    Pump();
  }
  EXPECT_EQ(log.writers, 0) << "Escape writes nothing";
}

TEST_F(FileEditorTest, ThePictureLengthColumnGetsAnEmptyNumericEdit) {
  Make("beach.jpg", FileTypePicture);
  // The same column has no editor for the MP3 above; the record's type makes the difference. Enter
  // on the empty box still makes one write, with the year 1999 that Make set.
  CCEOnFileInfoDlg* editor = Open(kLength);
  ASSERT_EQ(editor->GetActiveControl()->m_hWnd, Edit(editor));
  EXPECT_EQ(TextOf(Edit(editor)), "");
  PressEnter(editor);
  ASSERT_EQ(log.written.size(), 1u) << "the tags are written even though the column writes no value";
  EXPECT_EQ(log.written[0].year, 1999);
}

// The rows run in order on one record and build on each other. 12345 is refused, so the write
// still carries 1999; 1974 replaces it; the empty text makes the year 0, and the track row after
// it therefore expects year 0 with track 7. A refused number does not stop the write: each row
// makes exactly one.
TEST_F(FileEditorTest, YearAndTrackAreWrittenThroughTheTagWriterWhenTheyAreNumbersUpTo9999) {
  Make("waterloo.mp3", FileTypeMp3);
  const struct {
    UINT column;
    const char* typed;
    int year;
    int track;
  } rows[] = {
      {kYear, "12345", 1999, CContentInfo::NoTrack},
      {kYear, "1974", 1974, CContentInfo::NoTrack},
      {kYear, "", 0, CContentInfo::NoTrack},
      {kTrack, "7", 0, 7},
  };
  for (const auto& row : rows) {
    log = WriterLog{};
    CCEOnFileInfoDlg* editor = Open(row.column);
    Retype(Edit(editor), row.typed);
    PressEnter(editor);
    ASSERT_EQ(log.written.size(), 1u) << row.typed;
    EXPECT_EQ(log.written[0].path, record->GetPath());
    EXPECT_EQ(log.written[0].year, row.year) << row.typed;
    EXPECT_EQ(log.written[0].track, row.track) << row.typed;
    EXPECT_EQ(log.withUserInterface, std::vector<bool>{false}) << "one file, written silently";
  }
  EXPECT_FALSE(record->GetTagFlags() & CContentInfo::HasDate) << "the empty year cleared the date";
}

TEST_F(FileEditorTest, RenamingAPhotoTakesItsSideFilesAlongAndWritesNoTags) {
  Make("a.jpg", FileTypePicture);
  env.File("mnt/disk", "D:", "album/a.jpx", "edit");
  env.File("mnt/disk", "D:", "album/a.wav", "voice");
  env.user.answers = {IDYES, IDYES, IDYES};
  CCEOnFileInfoDlg* editor = Open(kName);
  Retype(Edit(editor), "b.jpg");
  PressEnter(editor);
  // The new names must exist and the old ones must not: the files were moved, not copied.
  for (const char* name : {"b.jpg", "b.jpx", "b.wav"}) EXPECT_TRUE(fs::exists(Disk(name))) << name;
  for (const char* name : {"a.jpg", "a.jpx", "a.wav"}) EXPECT_FALSE(fs::exists(Disk(name))) << name;
  EXPECT_EQ(Bytes(Disk("b.jpg")), "original bytes");
  EXPECT_EQ(log.writers, 0);
}

TEST_F(FileEditorTest, TheSameOrAnEmptyNameRenamesNothingAndKeepsTheListedName) {
  Make("a.jpg", FileTypePicture);
  // A.JPG differs from the present name only in case and counts as the same name. All three rounds
  // can use one file because none of them renames it.
  for (const char* typed : {"a.jpg", "A.JPG", ""}) {
    CCEOnFileInfoDlg* editor = Open(kName);
    Retype(Edit(editor), typed);
    PressEnter(editor);
    EXPECT_TRUE(fs::exists(Disk("a.jpg"))) << typed;
    EXPECT_STREQ(record->GetDisplayName(), "a.jpg") << typed;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(Disk("")), fs::directory_iterator()), 1);
}

TEST_F(FileEditorTest, EscapeAfterTypingLeavesFileAndRecordAlone) {
  Make("waterloo.mp3", FileTypeMp3);
  // One column stands for a tag and the other for a file rename, so both ways in which a change
  // could get out are covered.
  for (UINT column : {UINT{kArtist}, UINT{kName}}) {
    CCEOnFileInfoDlg* editor = Open(column);
    Retype(Edit(editor), "Changed");
    PressEscape(editor);
  }
  EXPECT_EQ(log.writers, 0);
  EXPECT_EQ(record->GetArtist(), CString("Abba"));
  EXPECT_STREQ(record->GetDisplayName(), "waterloo.mp3");
  EXPECT_EQ(Bytes(Disk("waterloo.mp3")), "original bytes");
  EXPECT_TRUE(fs::exists(Disk("waterloo.mp3")));
}

}  // namespace
}  // namespace column_edit_test
