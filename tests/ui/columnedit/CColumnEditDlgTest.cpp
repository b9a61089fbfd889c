/*
 * Drives the in-place cell editor through real windows and messages. Open creates a heap-allocated
 * TestEditor over a cell, PrepareEditor puts up the control for its Kind, and ending the edit may
 * call CommitValue and OnValueTaken, which write to the fixture's Log. The editor deletes itself
 * when it ends, so results are read from the Log, from GetOpenEditor and from saved window
 * handles. Pump has to run before the results are read, because an ending can be posted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/columnedit/CColumnEditDlg.h"

namespace {

enum class Kind { None, Edit, Numeric, Combo, Calendar };

// What the test editors wrote, kept apart from the editors, which delete
// themselves.
struct Log {
  std::vector<std::string> values;
  int taken = 0;
};

class TestEditor : public CColumnEditDlg {
 public:
  // start is kept as a pointer and log as a reference, so both must outlive the editor; the tests
  // pass string literals and the fixture's member.
  TestEditor(Kind kind, const RECT& cell, CWnd* parent, Log& log, const char* start = "Abba")
      : CColumnEditDlg(cell, parent), m_kind(kind), m_log(log), m_start(start) {}

  HWND Control(int id) const { return ::GetDlgItem(m_hWnd, id); }

 protected:
  void PrepareEditor(RECT& rect) override {
    switch (m_kind) {
      case Kind::None:
        break;
      case Kind::Edit:
      case Kind::Numeric:
        UseEdit(m_start, m_kind == Kind::Numeric, rect);
        break;
      // The entries go in before the start text is selected, since the selection looks it up among
      // them: Jazz is found at index 1, Polka is not found.
      case Kind::Combo:
        for (const char* genre : {"Blues", "Jazz", "Rock"}) m_combo.AddString(genre);
        SelectOrWriteComboText(m_start);
        UseCombo(rect);
        break;
      case Kind::Calendar: {
        SYSTEMTIME date{};
        date.wYear = 2020, date.wMonth = 2, date.wDay = 29;
        UseCalendar(date, rect);
        break;
      }
    }
  }
  // The last branch also takes Kind::None and would push a value, so an empty log for such an
  // editor shows that this method was not called.
  void CommitValue() override {
    if (m_kind == Kind::Combo) {
      m_log.values.push_back(GetComboText().GetString());
    } else if (m_kind == Kind::Calendar) {
      SYSTEMTIME date{};
      GetCalendarDate(date);
      m_log.values.push_back(std::to_string(date.wYear) + "-" + std::to_string(date.wMonth) + "-" +
                             std::to_string(date.wDay));
    } else {
      m_log.values.push_back(GetEditText().GetString());
    }
  }
  void OnValueTaken() override { ++m_log.taken; }

 private:
  Kind m_kind;
  Log& m_log;
  const char* m_start;
};

void Pump() {
  MSG message;
  while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessage(&message);
  }
}

// Sends the characters straight to the edit, so its WM_CHAR handling has run when this returns and
// neither keyboard state nor the message queue is involved.
void Type(HWND edit, const char* text) {
  for (const char* c = text; *c; ++c) ::SendMessage(edit, WM_CHAR, static_cast<WPARAM>(*c), 0);
}

RECT WindowRect(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return r;
}

class ColumnEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.CreateEx(0, AfxRegisterWndClass(0), "list", WS_POPUP | WS_VISIBLE, 50, 40, 400, 300, nullptr, nullptr);
    // A child of the list, below the cell, that serves as the place the focus moves to.
    other.CreateEx(0, AfxRegisterWndClass(0), "elsewhere", WS_CHILD | WS_VISIBLE, 0, 250, 400, 50, list.m_hWnd,
                   nullptr);
  }
  void TearDown() override {
    // An editor left open by a failed test would still refer to list and log, so it is destroyed
    // and its messages are drained before the fixture goes.
    if (CColumnEditDlg* open = CColumnEditDlg::GetOpenEditor()) open->DestroyWindow();
    Pump();
    other.DestroyWindow();
    list.DestroyWindow();
  }

  // The caller does not own the result, and the pointer dangles once the editor has ended.
  TestEditor* Open(Kind kind, const char* start = "Abba") {
    auto* editor = new TestEditor(kind, cell, &list, log, start);
    EXPECT_TRUE(editor->Open());
    return editor;
  }

  // In screen coordinates, 140 wide and 18 high, inside the list window.
  RECT cell{120, 80, 260, 98};
  CWnd list;
  CWnd other;
  Log log;
};

TEST_F(ColumnEditTest, EnterOrFocusLossWritesOnceWhileEscapeCloseAndAForwardedFocusLossWriteNothing) {
  const struct {
    const char* what;
    // Ends the edit in the row's own way; elsewhere is a window outside the editor that can take
    // the focus.
    void (*end)(TestEditor&, HWND elsewhere);
    std::vector<std::string> written;
  } rows[] = {
      {"Enter", [](TestEditor& e, HWND) { e.SendMessage(WM_COMMAND, IDOK, 0); }, {"Abba!"}},
      {"focus to the list", [](TestEditor&, HWND elsewhere) { ::SetFocus(elsewhere); }, {"Abba!"}},
      {"Enter, then the focus leaves",
       [](TestEditor& e, HWND elsewhere) {
         e.SendMessage(WM_COMMAND, IDOK, 0);
         ::SetFocus(elsewhere);
       },
       {"Abba!"}},
      {"Escape", [](TestEditor& e, HWND) { e.SendMessage(WM_COMMAND, IDCANCEL, 0); }, {}},
      {"Close command", [](TestEditor& e, HWND) { e.SendMessage(WM_COMMAND, CColumnEditDlg::kCloseCommand, 0); }, {}},
      {"WM_CLOSE", [](TestEditor& e, HWND) { e.PostMessage(WM_CLOSE, 0, 0); }, {}},
      {"forwarded focus loss",
       [](TestEditor& e, HWND) {
         // The focus message travels inside a MSG whose address is in lParam, which is valid
         // because SendMessage returns before the structure goes out of scope.
         MSG forwarded{};
         forwarded.message = WM_KILLFOCUS;
         EXPECT_EQ(e.SendMessage(CColumnEditDlg::kForwardedMessage, 0, reinterpret_cast<LPARAM>(&forwarded)),
                   static_cast<LRESULT>(E_FAIL));
       },
       {}},
  };
  for (const auto& row : rows) {
    log = Log{};
    TestEditor* editor = Open(Kind::Edit);
    // Taken now, because the editor object may be gone after row.end and IsWindow needs a handle.
    HWND popup = editor->m_hWnd;
    ASSERT_EQ(CColumnEditDlg::GetOpenEditor(), editor) << row.what;
    HWND edit = editor->Control(CColumnEditDlg::kEditId);
    ASSERT_EQ(::GetFocus(), edit) << row.what;
    ::SendMessage(edit, EM_SETSEL, 100, 100);
    // The selection set at 100, past the end, puts the caret after Abba, so the result is Abba!.
    Type(edit, "!");
    row.end(*editor, other.m_hWnd);
    Pump();
    EXPECT_EQ(log.values, row.written) << row.what;
    EXPECT_FALSE(::IsWindow(popup)) << row.what << ": the popup is gone";
    EXPECT_EQ(CColumnEditDlg::GetOpenEditor(), nullptr) << row.what;
  }
}

TEST_F(ColumnEditTest, OpeningASecondEditorDestroysTheFirstWithoutWriting) {
  TestEditor* first = Open(Kind::Edit, "first");
  HWND firstPopup = first->m_hWnd;
  // Opening takes the focus from the first edit, which would otherwise write its value; here it
  // must be dropped.
  TestEditor* second = Open(Kind::Edit, "second");
  Pump();
  EXPECT_FALSE(::IsWindow(firstPopup));
  EXPECT_TRUE(log.values.empty()) << "the first one's focus loss wrote";
  EXPECT_EQ(CColumnEditDlg::GetOpenEditor(), second);
  second->SendMessage(WM_COMMAND, IDOK, 0);
  Pump();
  EXPECT_EQ(log.values, std::vector<std::string>{"second"});
}

TEST_F(ColumnEditTest, AColumnWithoutAnEditorStaysHiddenAndWritesNothing) {
  TestEditor* editor = Open(Kind::None);
  EXPECT_FALSE(::IsWindowVisible(editor->m_hWnd));
  // With no control there is no text to commit, yet OnValueTaken still runs.
  editor->SendMessage(WM_COMMAND, IDOK, 0);
  Pump();
  EXPECT_TRUE(log.values.empty());
  EXPECT_EQ(log.taken, 1) << "the list still sorts again";
  EXPECT_EQ(CColumnEditDlg::GetOpenEditor(), nullptr);
}

TEST_F(ColumnEditTest, ThePopupLiesOnTheCellAndTheEditFollowsItsText) {
  TestEditor* editor = Open(Kind::Edit, "");
  HWND edit = editor->Control(CColumnEditDlg::kEditId);
  const RECT popup = WindowRect(editor->m_hWnd);
  EXPECT_EQ(popup.left, cell.left);
  EXPECT_EQ(popup.top, cell.top);
  EXPECT_TRUE(::IsWindowVisible(edit));
  EXPECT_FALSE(::GetWindowLong(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  const int height = popup.bottom - popup.top;

  const char* texts[] = {"A rather long artist name that needs more room than the cell", "Ab"};
  for (const char* text : texts) {
    ::SendMessage(edit, EM_SETSEL, 0, -1);
    // The whole text is selected, so typing replaces it. The long text widens the popup and the
    // short one then has to narrow it again.
    Type(edit, text);
    HDC dc = ::GetDC(editor->m_hWnd);
    // The width depends on the font, so the text is measured in the editor's own one.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(editor->GetFont()));
    SIZE size{};
    ::GetTextExtentPoint32(dc, text, static_cast<int>(std::string(text).size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(editor->m_hWnd, dc);
    const RECT e = WindowRect(edit);
    const RECT p = WindowRect(editor->m_hWnd);
    EXPECT_EQ(e.right - e.left, size.cx + CColumnEditDlg::kEditSlack) << text;
    EXPECT_EQ(p.right - p.left, size.cx + CColumnEditDlg::kEditSlack) << text;
    EXPECT_EQ(p.bottom - p.top, height) << "heights stay";
    EXPECT_EQ(p.left, cell.left) << "the popup stays on the cell";
  }
}

TEST_F(ColumnEditTest, ANumericEditTakesDigitsOnly) {
  TestEditor* editor = Open(Kind::Numeric, "");
  // The x is dropped without ending the input, so the 8 after it still arrives.
  Type(editor->Control(CColumnEditDlg::kEditId), "19x8");
  editor->SendMessage(WM_COMMAND, IDOK, 0);
  Pump();
  EXPECT_EQ(log.values, std::vector<std::string>{"198"});
}

TEST_F(ColumnEditTest, TheComboTakesTheCellWidthOpensAndWritesTheChosenEntry) {
  TestEditor* editor = Open(Kind::Combo, "Jazz");
  HWND combo = editor->Control(CColumnEditDlg::kComboId);
  const RECT r = WindowRect(combo);
  EXPECT_EQ(r.right - r.left, cell.right - cell.left);
  EXPECT_TRUE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), 1) << "the start text is selected";
  ::SendMessage(combo, CB_SETCURSEL, 2, 0);
  // CB_SETCURSEL sends no notification to the parent, so the message a user's choice would cause
  // is sent by hand.
  editor->SendMessage(WM_COMMAND, MAKEWPARAM(CColumnEditDlg::kComboId, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
  Pump();
  EXPECT_EQ(log.values, std::vector<std::string>{"Rock"});
}

TEST_F(ColumnEditTest, AComboStartTextMissingFromTheListIsWrittenIntoItsEditPart) {
  TestEditor* editor = Open(Kind::Combo, "Polka");
  EXPECT_EQ(::SendMessage(editor->Control(CColumnEditDlg::kComboId), CB_GETCURSEL, 0, 0), CB_ERR);
  editor->SendMessage(WM_COMMAND, IDOK, 0);
  Pump();
  EXPECT_EQ(log.values, std::vector<std::string>{"Polka"});
}

TEST_F(ColumnEditTest, TheCalendarStaysOpenForItsOwnChildrenAndWritesItsDateWhenTheFocusLeaves) {
  TestEditor* editor = Open(Kind::Calendar);
  HWND calendar = editor->Control(CColumnEditDlg::kCalendarId);
  ASSERT_EQ(::GetFocus(), calendar);
  // A field inside the calendar, as the year spinner of a real one.
  CWnd yearField;
  yearField.CreateEx(0, AfxRegisterWndClass(0), "year", WS_CHILD | WS_VISIBLE, 0, 0, 30, 12, calendar, nullptr);
  ::SetFocus(yearField.m_hWnd);
  Pump();
  // Focus on a descendant of the calendar counts as staying in the editor.
  EXPECT_TRUE(log.values.empty());
  EXPECT_EQ(CColumnEditDlg::GetOpenEditor(), editor);

  ::SetFocus(calendar);
  SYSTEMTIME chosen{};
  chosen.wYear = 2021, chosen.wMonth = 3, chosen.wDay = 14;
  ::SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&chosen));
  ::SetFocus(other.m_hWnd);
  Pump();
  EXPECT_EQ(log.values, std::vector<std::string>{"2021-3-14"});
  EXPECT_EQ(CColumnEditDlg::GetOpenEditor(), nullptr);
}

TEST_F(ColumnEditTest, TheCalendarStartsOnTheGivenDate) {
  TestEditor* editor = Open(Kind::Calendar);
  editor->SendMessage(WM_COMMAND, IDOK, 0);
  Pump();
  EXPECT_EQ(log.values, std::vector<std::string>{"2020-2-29"});
}

}  // namespace
