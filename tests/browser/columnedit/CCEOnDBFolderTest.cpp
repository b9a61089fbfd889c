// The database folder editor over artist folders of the real database
// (3, 6 and 41 songs): when it asks before changing many files, whether
// the answer may be remembered, and which files reach the tag writer.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "browser/columnedit/CCEOnDBFolder.h"
#include "browser/columnedit/ColumnValue.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/navigation/CDBTreeDefinition.h"
#include "mediadb/navigation/CDBTreeNode.h"
#include "mediadb/navigation/DBTreeKinds.h"
#include "platform/display/Display.h"
#include "tests/browser/columnedit/ColumnEditTestSupport.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/columnedit/ColumnEditRules.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "ui/info/InformationTemplate.h"

namespace column_edit_test {
namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;

// Answers the next question box, noting whether one came and whether it
// offered to remember the answer.
class BoxAnswer : public CWnd {
 public:
  // The window posts WM_APP to itself, so the answer waits in the message queue until somebody
  // pumps. If a modal question box opens, its own message loop delivers WM_APP while the box is
  // up; if none opens, a later Pump delivers it and `shown` stays false. The object therefore has
  // to exist before the action that may ask.
  explicit BoxAnswer(int answer) : m_answer(answer) {
    CreateEx(0, AfxRegisterWndClass(0), "answer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    PostMessage(WM_APP);
  }
  ~BoxAnswer() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_APP) return CWnd::WindowProc(message, wParam, lParam);
    // While the question runs modally it is the active window. Both a Yes and a No button must be
    // there, so another active window, such as the list, is not taken for a question.
    HWND box = ::GetActiveWindow();
    if (box && ::GetDlgItem(box, IDYES) && ::GetDlgItem(box, IDNO)) {
      shown = true;
      HWND tick = ::GetDlgItem(box, IDC_DONT_SHOW_ME_AGAIN);
      // The box itself may not be shown yet: the check box's own style tells.
      offersToRemember = tick && (::GetWindowLong(tick, GWL_STYLE) & WS_VISIBLE);
      // All of this is read before the click, because the click ends the box and its controls go
      // with it.
      text = TextOf(::GetDlgItem(box, IDC_INFORMATION));
      ::SendMessage(box, WM_COMMAND, MAKEWPARAM(m_answer, BN_CLICKED), 0);
    }
    return 0;
  }
  bool shown = false;
  bool offersToRemember = false;
  std::string text;

 private:
  int m_answer;
};

class DBFolderEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // The program's own question box, not the system's.
    SetDialogApplication(&application);
    CreateNotToShowAgainStore();
    ResetNotToShowAgainAnswers();
    CDBTreeDefinition::SetHideWebDownloads(FALSE);
    for (const auto& [artist, count] : {std::pair{"Three", 3}, std::pair{"Six", 6}, std::pair{"Many", 41}}) {
      for (int i = 0; i < count; ++i) {
        Record record;
        env.ReadFromDisk(env.File("mnt/disk", "D:", std::string(artist) + "/" + std::to_string(i) + ".mp3"),
                         record.get());
        record->SetArtist(artist);
        ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
      }
    }
    rvdba::test::FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=1 WHERE UPPER(C_Extension) = 'MP3'");
    // The tree comes last: its artist nodes come from the songs stored above, and FilterOf
    // searches them.
    artists = CreateTreeDefinition(kTreeArtist);
    ASSERT_TRUE(artists && artists->Fill(root, FALSE));
    list = std::make_unique<ListWindow>();
  }
  void TearDown() override {
    // The list window goes first: its destructor closes an editor that is still open and pumps
    // messages, which needs the display running.
    list.reset();
    ResetNotToShowAgainAnswers();
    DestroyNotToShowAgainStore();
    SetDialogApplication(nullptr);
    lumira::display::StopDisplay();
  }

  // The caller must release the returned filter; it is null when no artist node has that caption.
  CDatabaseFilter* FilterOf(const char* artist) {
    for (const auto& node : root.Children())
      if (node->Caption() == artist) return artists->CreateFolderFilter(*node);
    return nullptr;
  }

  // Opens the artist folder's editor, types `typed`, presses Enter and
  // answers a question with `answer`.
  BoxAnswer* Edit(const char* artist, const char* typed, int answer) {
    CDatabaseFilter* filter = FilterOf(artist);
    EXPECT_NE(filter, nullptr) << artist;
    auto* editor = new CCEOnDBFolder(column_edit::kArtist, artist, filter, kCell, list.get());
    if (filter) filter->Release();  // the editor holds its own
    // The recording writer only notes the records, so files and database keep the original artist
    // and the next row can find the same folder again.
    editor->SetTagWriterFactory(RecordingFactory(log));
    EXPECT_TRUE(editor->Open());
    Retype(::GetDlgItem(editor->m_hWnd, CColumnEditDlg::kEditId), typed);
    // Made after the typing and before Enter, so that its message is already queued when Enter
    // brings up the question. The caller owns the returned object.
    auto* box = new BoxAnswer(answer);
    PressEnter(editor);
    return box;
  }

  std::set<std::string> WrittenArtists() const {
    std::set<std::string> out;
    for (const Written& w : log.written) out.insert(w.artist);
    return out;
  }

  MediaDbTestEnv env;
  ui_test::TestApplication application;
  std::unique_ptr<CDBTreeDefinition> artists;
  CDBTreeNode root;
  std::unique_ptr<ListWindow> list;
  WriterLog log;
};

// In the two rows where a remembered answer decides, `answer` is its opposite: with Yes remembered
// for 6 files the scripted No would leave 0 written, so the expected 6 can only come from the
// remembered answer. For 41 files, and for an emptied artist even with 3, a remembered Yes is
// passed over and the box offers no check box.
TEST_F(DBFolderEditorTest, ManyFilesAskUnlessRememberedAndAbove40TheyAlwaysAsk) {
  const struct {
    const char* what;
    const char* artist;
    const char* typed;
    UINT remembered;  // 0: nothing remembered
    int answer;
    bool asks;
    bool offersToRemember;
    size_t written;
  } rows[] = {
      {"3 files: silent", "Three", "ABBA", 0, IDNO, false, false, 3},
      {"6 files: asked, Yes", "Six", "ABBA", 0, IDYES, true, true, 6},
      {"6 files: asked, No", "Six", "ABBA", 0, IDNO, true, true, 0},
      {"6 files: Yes remembered", "Six", "ABBA", IDYES, IDNO, false, false, 6},
      {"6 files: No remembered", "Six", "ABBA", IDNO, IDYES, false, false, 0},
      {"41 files: asked despite a remembered Yes", "Many", "ABBA", IDYES, IDYES, true, false, 41},
      {"41 files: No", "Many", "ABBA", 0, IDNO, true, false, 0},
      {"emptied artist of 3 files asks", "Three", "", IDYES, IDNO, true, false, 0},
      {"the same name changes nothing", "Six", "Six", 0, IDYES, false, false, 0},
  };
  for (const auto& row : rows) {
    // Log and remembered answers would otherwise carry over from row to row. The log is assigned
    // in place, as the factories hold a reference to it.
    log = WriterLog{};
    ResetNotToShowAgainAnswers();
    if (row.remembered) GetNotToShowAgainStore()->Remember(column_edit::kManyFilesQuestion, row.remembered);
    std::unique_ptr<BoxAnswer> box(Edit(row.artist, row.typed, row.answer));
    Pump();
    EXPECT_EQ(box->shown, row.asks) << row.what;
    EXPECT_EQ(box->offersToRemember, row.offersToRemember) << row.what;
    EXPECT_EQ(log.written.size(), row.written) << row.what;
    if (row.written) {
      EXPECT_EQ(WrittenArtists(), std::set<std::string>{row.typed}) << row.what;
      std::set<std::string> paths;
      for (const Written& w : log.written) paths.insert(w.path);
      EXPECT_EQ(paths.size(), row.written) << row.what << ": each file once";
      EXPECT_TRUE(std::all_of(
          paths.begin(), paths.end(),
          [&](const std::string& p) { return p.find(std::string("\\") + row.artist + "\\") != std::string::npos; }))
          << row.what << ": only the folder's files";
      // A vector of exactly one element: one writer is made for the whole folder, not one for each
      // file.
      EXPECT_EQ(log.several, std::vector<bool>{row.written > 1}) << row.what;
      EXPECT_EQ(log.withUserInterface, std::vector<bool>{true}) << row.what;
    }
    if (box->shown) {
      const std::string count = row.artist == std::string("Many") ? "41" : row.artist == std::string("Six") ? "6" : "3";
      EXPECT_EQ(box->text, "This change concerns " + count + " files. Continue?") << row.what;
    }
    EXPECT_EQ(CColumnEditDlg::GetOpenEditor(), nullptr) << row.what;
  }
}

}  // namespace
}  // namespace column_edit_test
