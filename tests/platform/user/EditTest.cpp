/*
 * Drives edit controls with injected keys, text and mouse buttons, and checks their text,
 * selection, scrolling and pixels and what they tell their parent. Injected input only takes
 * effect once the message queue is pumped, so the tests pump before they look. The parent is a
 * recorder window whose log Heard boils down to a list of codes. Time comes from a test clock that
 * moves only when a test advances it, which makes the caret's blinking exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UserTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/Controls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;
using lumira::user::InjectKey;
using lumira::user::InjectMouseButton;
using lumira::user::InjectText;
using lumira::user::MouseButton;

constexpr int kId = 12;

class EditTest : public ::testing::Test {
 protected:
  // The clock is installed before the first window exists, so nothing here starts on another
  // clock.
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    platform::Clock::Install(&clock_);
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 400, 300);
  }
  // Destroying the parent takes its child edits along. The clock goes last, after the pump,
  // because it is a member of this fixture and must not stay installed once the fixture is gone.
  void TearDown() override {
    DestroyWindow(parent_);
    lumira::test::Pump();
    platform::Clock::Install(nullptr);
  }
  // Makes a focused edit as a child of the parent, ready for injected keys. The log is cleared
  // last, so Heard starts without the messages of creation, focus and first paint.
  HWND Edit(DWORD style, const char* text = "", int width = 200, int height = 24) {
    HWND edit = CreateWindowEx(0, "Edit", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
    SetFocus(edit);
    lumira::test::Pump();
    TheRecorder().Clear();
    return edit;
  }
  static std::string Text(HWND edit) {
    char buffer[512];
    GetWindowText(edit, buffer, sizeof buffer);
    return buffer;
  }
  // The positions are fetched through pointers, as the message's return value has only 16 bits for
  // each. They count bytes of the UTF-8 text, not characters.
  static std::pair<DWORD, DWORD> Selection(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  // Each key is read before the next one changes the key state.
  static void Key(int key, bool down) {
    InjectKey(key, down);
    lumira::test::Pump();
  }
  // Modifiers go down before the key and come up after it. One left down would change the meaning
  // of the keys and clicks that follow.
  static void Press(int key, bool withControl = false, bool withShift = false) {
    if (withControl) Key(VK_CONTROL, true);
    if (withShift) Key(VK_SHIFT, true);
    Key(key, true);
    Key(key, false);
    if (withShift) Key(VK_SHIFT, false);
    if (withControl) Key(VK_CONTROL, false);
  }
  // What the parent heard from the edit: EN_ codes, and the colour request
  // that every repaint of the edit starts with (as -1).
  std::vector<int> Heard() const {
    std::vector<int> out;
    for (const auto& s : TheRecorder().seen) {
      if (s.window != parent_) continue;
      if (s.message == WM_COMMAND && LOWORD(s.wParam) == kId) out.push_back(HIWORD(s.wParam));
      if (s.message == WM_CTLCOLOREDIT) out.push_back(-1);
    }
    return out;
  }
  platform::TestClock clock_{1000};
  HWND parent_ = nullptr;
};

TEST_F(EditTest, LimitRefusesTheSixthCharacterAndNoticesComeAroundTheRepaint) {
  HWND edit = Edit(ES_AUTOHSCROLL);
  SendMessage(edit, EM_LIMITTEXT, 5, 0);
  // One character first, to get the order of notices for a single change. With "bcdef" after it, b
  // to e fill the limit of 5 and f is refused.
  InjectText("a");
  lumira::test::Pump();
  EXPECT_EQ(Heard(), (std::vector<int>{EN_UPDATE, -1, EN_CHANGE})) << "update, repaint, change";
  InjectText("bcdef");
  lumira::test::Pump();
  EXPECT_EQ(Text(edit), "abcde");
  EXPECT_EQ(Heard().back(), EN_MAXTEXT);
  EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 5);

  // The limit counts bytes and never cuts a character.
  SetWindowText(edit, "abcd");
  SendMessage(edit, EM_SETSEL, 4, 4);
  // "ü" takes two bytes in UTF-8. With 4 of 5 bytes used only one is free, so the whole character
  // is refused and half of it is not stored.
  InjectText("ü");
  lumira::test::Pump();
  EXPECT_EQ(Text(edit), "abcd");
  SetWindowText(edit, "toolongtext");
  EXPECT_EQ(Text(edit), "toolo") << "set text is cut to the limit too";
}

TEST_F(EditTest, TypedUnicodeTextIsKeptAsUtf8AndEditedByWholeCharacters) {
  HWND edit = Edit(ES_AUTOHSCROLL);
  InjectText("Grüße 東京");
  lumira::test::Pump();
  EXPECT_EQ(Text(edit), "Grüße 東京");
  Press(VK_BACK);
  EXPECT_EQ(Text(edit), "Grüße 東");
  Press(VK_LEFT);
  const auto afterLeft = Selection(edit);
  // "Grüße " is 8 bytes long: one each for G, r, e and the space, two each for ü and ß. The caret
  // therefore goes from 11 to 8 in one step.
  EXPECT_EQ(afterLeft.first, std::string("Grüße ").size()) << "one step over a three-byte character";
  Press(VK_HOME);
  Press(VK_RIGHT, false, true);
  Press(VK_RIGHT, false, true);
  Press(VK_RIGHT, false, true);
  // Three steps cover 1 + 1 + 2 = 4 bytes. The X typed next replaces this selection.
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 4})) << "Shift+Right selects G, r and ü";
  InjectText("X");
  lumira::test::Pump();
  EXPECT_EQ(Text(edit), "Xße 東");

  // Room for two bytes and the zero. X takes one and "ß" needs two more, so the copy stops after X
  // and returns 1.
  char shortBuffer[3];
  EXPECT_EQ(GetWindowText(edit, shortBuffer, sizeof shortBuffer), 1);
  EXPECT_STREQ(shortBuffer, "X") << "a short buffer gets whole characters, terminated";
  SendMessage(edit, EM_SETSEL, 2, 2);  // inside "ß"
  // "ß" fills bytes 1 and 2 of "Xße 東", so position 2 is moved back to where the character begins.
  EXPECT_EQ(Selection(edit).first, 1u) << "positions fall between characters";
}

TEST_F(EditTest, ControlKeysSelectCopyCutPasteAndUndo) {
  HWND edit = Edit(ES_AUTOHSCROLL, "copy me");
  Press('A', true);
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 7}));
  Press('X', true);
  EXPECT_EQ(Text(edit), "");
  Press('V', true);
  // Pasted twice, so the undo below shows that it takes back one paste and not both.
  Press('V', true);
  EXPECT_EQ(Text(edit), "copy mecopy me");
  Press('Z', true);
  EXPECT_EQ(Text(edit), "copy me") << "undo takes back the last change";
  // Selects "copy", which replaces "copy me" on the clipboard. The paste at the end therefore adds
  // only the shorter word.
  SendMessage(edit, EM_SETSEL, 0, 4);
  Press('C', true);
  SendMessage(edit, EM_SETSEL, -1, 0);
  EXPECT_EQ(Selection(edit).first, Selection(edit).second) << "-1 removes the selection";
  Press(VK_END);
  Press('V', true);
  EXPECT_EQ(Text(edit), "copy mecopy");
}

TEST_F(EditTest, StylesFilterWhatIsTyped) {
  // Text is the exact result expected. Null is for the case where the number of characters that
  // fit depends on the font: there the text only has to be shorter than what was typed, and not
  // empty.
  struct Case {
    const char* what;
    DWORD style;
    const char* typed;
    const char* text;
  } cases[] = {
      {"numbers only", ES_NUMBER | ES_AUTOHSCROLL, "1a2-3", "123"},
      {"upper case", ES_UPPERCASE | ES_AUTOHSCROLL, "abc", "ABC"},
      {"lower case", ES_LOWERCASE | ES_AUTOHSCROLL, "AbC", "abc"},
      {"read only", ES_READONLY | ES_AUTOHSCROLL, "abc", ""},
      {"single line keeps no breaks", ES_AUTOHSCROLL, "a\rb", "ab"},
      {"multi-line breaks with CR LF", ES_MULTILINE | ES_WANTRETURN, "a\rb", "a\r\nb"},
      {"without auto-scroll a line stops at the edge", 0, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND edit = Edit(c.style);
    InjectText(c.typed);
    lumira::test::Pump();
    if (c.text) {
      EXPECT_EQ(Text(edit), c.text);
    } else {
      EXPECT_LT(Text(edit).size(), std::string(c.typed).size());
      EXPECT_FALSE(Text(edit).empty());
    }
    // The next round puts a new edit with the same id in the same place, so the old one has to go
    // first.
    DestroyWindow(edit);
  }

  HWND password = Edit(ES_PASSWORD | ES_AUTOHSCROLL, "secret");
  EXPECT_EQ(SendMessage(password, EM_GETPASSWORDCHAR, 0, 0), '*');
  // Everything is selected, so WM_COPY has something it could copy. Otherwise the check would pass
  // for an empty selection as well.
  SendMessage(password, EM_SETSEL, 0, -1);
  // Text left on the clipboard by an earlier copy would make the check below fail, so it is
  // emptied first.
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  SendMessage(password, WM_COPY, 0, 0);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT)) << "a password is never copied";

  HWND readOnly = Edit(ES_AUTOHSCROLL, "fixed");
  SendMessage(readOnly, EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(GetWindowLongPtr(readOnly, GWL_STYLE) & ES_READONLY);
  // Paints what is still pending before the log is cleared. Only the repaint asked for below is
  // then recorded, and exactly one colour request is expected from it.
  UpdateWindow(readOnly);
  TheRecorder().Clear();
  InvalidateRect(readOnly, nullptr, TRUE);
  UpdateWindow(readOnly);
  EXPECT_EQ(TheRecorder().MessagesOf(parent_, {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC}),
            std::vector<UINT>{WM_CTLCOLORSTATIC})
      << "read-only edits are coloured like static text";
}

TEST_F(EditTest, MultiLineWrapsAtWordsAndScrollsByItsBar) {
  HWND wrapped = Edit(ES_MULTILINE, "one two three four five six seven eight nine ten", 80, 200);
  const auto lines = SendMessage(wrapped, EM_GETLINECOUNT, 0, 0);
  EXPECT_GT(lines, 2);
  for (int i = 1; i < lines; ++i) {
    const auto start = SendMessage(wrapped, EM_LINEINDEX, static_cast<WPARAM>(i), 0);
    EXPECT_EQ(Text(wrapped)[static_cast<size_t>(start - 1)], ' ') << "line " << i << " starts after a space";
  }
  // The same text in the same width, but horizontal scrolling turns wrapping off, so it stays one
  // line.
  HWND wide = Edit(ES_MULTILINE | ES_AUTOHSCROLL, "one two three four five six seven eight nine ten", 80, 200);
  EXPECT_EQ(SendMessage(wide, EM_GETLINECOUNT, 0, 0), 1);

  std::string many;
  // Thirty lines of 6 bytes make 180 bytes, and the last break leaves an empty line with index 30.
  for (int i = 0; i < 30; ++i) many += "line\r\n";
  HWND edit = CreateWindowEx(0, "Edit", many.c_str(), WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, 10, 10,
                             150, 100, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
  lumira::test::Pump();
  RECT window, client;
  GetWindowRect(edit, &window);
  GetClientRect(edit, &client);
  // The edit has no border style, so the scroll bar alone accounts for the difference between
  // window and client width.
  EXPECT_EQ(client.right, (window.right - window.left) - GetSystemMetrics(SM_CXVSCROLL));
  TheRecorder().Clear();
  // The bar's down arrow is its last SM_CXVSCROLL pixels.
  const POINT arrow{window.right - 5, window.bottom - 5};
  InjectMouseButton(MouseButton::Left, true, arrow);
  InjectMouseButton(MouseButton::Left, false, arrow);
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1) << "the down arrow scrolls one line";
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 1);
  EXPECT_EQ(Heard().front(), EN_VSCROLL);
  // Setting the selection to the end does not have to scroll by itself. EM_SCROLLCARET asks for
  // that, and since the window shows only a few lines, the first visible one must be past 20.
  SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(many.size()), static_cast<LPARAM>(many.size()));
  SendMessage(edit, EM_SCROLLCARET, 0, 0);
  EXPECT_GT(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 20) << "scrolled to the caret at the end";
}

TEST_F(EditTest, MouseSetsTheCaretAndShiftClickExtends) {
  HWND edit = Edit(ES_AUTOHSCROLL, "hello world");
  const auto at = SendMessage(edit, EM_POSFROMCHAR, 6, 0);
  // The message packs x and y into 16-bit halves, and the casts to SHORT keep their signs. The
  // small offsets put the point inside the character instead of on its edge.
  POINT p{static_cast<SHORT>(LOWORD(at)) + 1, static_cast<SHORT>(HIWORD(at)) + 2};
  EXPECT_EQ(LOWORD(SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(p.x, p.y))), 6);
  // Positions from the edit are client coordinates, while injected mouse input uses screen
  // coordinates.
  ClientToScreen(edit, &p);
  InjectMouseButton(MouseButton::Left, true, p);
  InjectMouseButton(MouseButton::Left, false, p);
  lumira::test::Pump();
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{6, 6}));
  POINT caret{};
  GetCaretPos(&caret);
  EXPECT_EQ(caret.x, static_cast<SHORT>(LOWORD(at)));

  const auto end = SendMessage(edit, EM_POSFROMCHAR, 10, 0);
  POINT q{static_cast<SHORT>(LOWORD(end)) + 1, static_cast<SHORT>(HIWORD(end)) + 2};
  ClientToScreen(edit, &q);
  // Key pumps at once, so Shift is already down when the click is read. It is released only after
  // the pump that handles the click.
  Key(VK_SHIFT, true);
  InjectMouseButton(MouseButton::Left, true, q);
  InjectMouseButton(MouseButton::Left, false, q);
  lumira::test::Pump();
  Key(VK_SHIFT, false);
  // The first click's position 6 stays as the anchor, and the second click moves only the other
  // end to 10.
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{6, 10}));
}

TEST_F(EditTest, CaretBlinksOnTheClockAndHidesWithTheFocus) {
  HWND edit = Edit(ES_AUTOHSCROLL, "");
  POINT caret{};
  GetCaretPos(&caret);
  // Samples a point two pixels below the top of the caret. The edit is empty, so no letter can
  // give that pixel a colour other than the background.
  auto pixel = [&] {
    HDC hdc = GetDC(edit);
    const COLORREF c = GetPixel(hdc, caret.x, caret.y + 2);
    ReleaseDC(edit, hdc);
    return c;
  };
  const COLORREF background = GetSysColor(COLOR_WINDOW);
  EXPECT_NE(pixel(), background) << "shown at once";
  // One blink time switches the caret over once. The pump is needed for the edit to act on the
  // time that has passed.
  clock_.AdvanceMilliseconds(GetCaretBlinkTime());
  lumira::test::Pump();
  EXPECT_EQ(pixel(), background) << "blinked off";
  clock_.AdvanceMilliseconds(GetCaretBlinkTime());
  lumira::test::Pump();
  EXPECT_NE(pixel(), background) << "and on again";
  SetFocus(parent_);
  // Read without a pump in between: the caret must be gone by the time SetFocus returns.
  EXPECT_EQ(pixel(), background) << "no caret without the focus";
  // A repaint would show up here as -1, so this also proves that the blinking did not ask for the
  // edit's colours.
  EXPECT_EQ(Heard(), std::vector<int>{EN_KILLFOCUS});
}

TEST_F(EditTest, RichEditTellsOnlyWhatItsEventMaskAsksFor) {
  HWND rich = CreateWindowEx(0, RICHEDIT_CLASS, "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 10, 10, 200, 60, parent_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
  ASSERT_NE(rich, nullptr);
  SetFocus(rich);
  lumira::test::Pump();
  struct Case {
    DWORD mask;
    std::vector<int> heard;
  } cases[] = {
      {ENM_NONE, {}},
      {ENM_CHANGE, {EN_CHANGE}},
      {ENM_UPDATE | ENM_CHANGE, {EN_UPDATE, EN_CHANGE}},
  };
  // The rounds share one control. Its text grows by one x each time, also under ENM_NONE, which
  // gives the "xxx" checked below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    SendMessage(rich, EM_SETEVENTMASK, 0, static_cast<LPARAM>(c.mask));
    EXPECT_EQ(SendMessage(rich, EM_GETEVENTMASK, 0, 0), static_cast<LRESULT>(c.mask));
    TheRecorder().Clear();
    InjectText("x");
    lumira::test::Pump();
    std::vector<int> heard;
    // Leaves out the colour requests, as the event mask is about notices only.
    for (int code : Heard())
      if (code >= 0) heard.push_back(code);
    EXPECT_EQ(heard, c.heard);
  }
  EXPECT_EQ(Text(rich), "xxx");
  SendMessage(rich, EM_AUTOURLDETECT, TRUE, 0);
  SendMessage(rich, EM_SETBKGNDCOLOR, 0, RGB(10, 20, 30));
  UpdateWindow(rich);
  HDC hdc = GetDC(rich);
  // This point lies to the right of and below the three short letters, so it shows plain
  // background.
  EXPECT_EQ(GetPixel(hdc, 150, 40), RGB(10, 20, 30));
  ReleaseDC(rich, hdc);
}

TEST_F(EditTest, UpdateNoticeComesWithTheCaretScrolledIntoView) {
  HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, "", 200, 48);
  // Starts at a value no scroll position here has, so the test fails if no notice arrives.
  int positionAtUpdate = -1;
  // Reads the scroll position while the notice is being delivered. Each notice overwrites the
  // last, so the value of the final change remains. Returning false leaves the message to its
  // usual handling.
  TheRecorder().handler = [&](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    if (window == parent_ && message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE)
      positionAtUpdate = GetScrollPos(edit, SB_VERT);
    return false;
  };
  for (int i = 0; i < 10; ++i) {
    InjectText("line");
    Press(VK_RETURN);
  }
  lumira::test::Pump();
  // The handler refers to local variables of this test and must not outlive them.
  TheRecorder().handler = nullptr;
  EXPECT_GT(GetScrollPos(edit, SB_VERT), 0);
  // Equal positions mean that the edit had already scrolled when it sent EN_UPDATE. Had it
  // scrolled afterwards, the handler would have seen the older position.
  EXPECT_EQ(positionAtUpdate, GetScrollPos(edit, SB_VERT));
}

}  // namespace
