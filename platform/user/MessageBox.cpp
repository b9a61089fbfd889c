// MessageBox, drawn by the window system: a modal dialog with an icon, the
// word-wrapped text and a row of push buttons whose control ids are the
// answers (IDOK, IDYES, ...), as the program's own information dialog
// expects of a message box until it replaces it.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/RectFunctions.h"
#include "platform/files/ShownPath.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/Controls.h"
#include "platform/user/SystemIcons.h"
#include "platform/user/User.h"

namespace {

constexpr int kMessageBoxMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;
constexpr int kMaxTextWidth = 420;

struct Answer {
  int id;
  const char* label;
};

// One box's state, which stays in MessageBox and reaches BoxProc by pointer. Layout fills the two
// rectangles and Paint only reads them, so Layout must have run before the first paint.
struct Box {
  std::string text;
  UINT type = 0;
  std::vector<Answer> answers;
  int defaultId = IDOK;
  RECT textRect{};
  RECT iconRect{};
};

// The order here is both the left-to-right order of the buttons and the index that the
// MB_DEFBUTTON bits pick from. An unknown type falls back to a lone OK, so the list is never
// empty; MessageBox relies on that when it takes size() - 1.
std::vector<Answer> AnswersOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "Try Again"}, {IDCONTINUE, "Continue"}};
    default: return {{IDOK, "OK"}};
  }
}

// Escape and the close box answer Cancel where there is one, OK where OK
// is the only answer, and nothing otherwise.
int EscapeAnswer(const Box& box) {
  for (const Answer& a : box.answers)
    if (a.id == IDCANCEL) return IDCANCEL;
  // For MB_YESNO, which has two answers and no Cancel, this gives 0, and BoxProc then leaves the
  // dialog open.
  return box.answers.size() == 1 ? box.answers.front().id : 0;
}

bool IsAnswer(const Box& box, int id) {
  return std::any_of(box.answers.begin(), box.answers.end(), [id](const Answer& a) { return a.id == id; });
}

// The system icon's number for an MB_ICON kind.
WORD SignOf(UINT icon) {
  if (icon == MB_ICONHAND) return 32513;
  if (icon == MB_ICONQUESTION) return 32514;
  if (icon == MB_ICONEXCLAMATION) return 32515;
  // MB_ICONASTERISK and any kind not named above end here.
  return 32516;
}

void Layout(HWND dialog, Box& box) {
  HDC hdc = GetDC(dialog);
  HGDIOBJ oldFont = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessage(dialog, WM_GETFONT, 0, 0)));
  RECT text{0, 0, kMaxTextWidth, 0};
  // These flags must match those in Paint apart from DT_CALCRECT, which only measures: text
  // wrapped differently there would not fit the rectangle kept here.
  DrawText(hdc, box.text.c_str(), static_cast<int>(box.text.size()), &text,
           DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(hdc, oldFont);
  ReleaseDC(dialog, hdc);
  const bool icon = (box.type & MB_ICONMASK) != 0;
  const int textLeft = kMessageBoxMargin + (icon ? kIconSize + kMessageBoxMargin : 0);
  // Short text still takes the icon's height, so the button row starts below the icon.
  const int textHeight = std::max(static_cast<int>(text.bottom), icon ? kIconSize : 0);
  box.iconRect = RECT{kMessageBoxMargin, kMessageBoxMargin, kMessageBoxMargin + kIconSize, kMessageBoxMargin + kIconSize};
  box.textRect = RECT{textLeft, kMessageBoxMargin, textLeft + text.right, kMessageBoxMargin + textHeight};
  const int count = static_cast<int>(box.answers.size());
  const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  // The wider of text and button row decides. Three buttons need 3 * 75 + 2 * 8 = 241, with
  // margins 265; a 200 pixel text beside an icon ends at 256, with its margin 268. The width is
  // then 268 and the first button starts at (268 - 241) / 2 = 13.
  const int width = std::max(static_cast<int>(box.textRect.right) + kMessageBoxMargin, rowWidth + 2 * kMessageBoxMargin);
  const int rowTop = box.textRect.bottom + kMessageBoxMargin + 4;
  const int height = rowTop + kButtonHeight + kMessageBoxMargin;
  int x = (width - rowWidth) / 2;
  for (const Answer& a : box.answers) {
    const DWORD kind = a.id == box.defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // The answer's id becomes the control id, which is what WM_COMMAND hands back to BoxProc.
    CreateWindowEx(0, "Button", a.label, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, x, rowTop,
                   kButtonWidth, kButtonHeight, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(a.id)), nullptr,
                   nullptr);
    x += kButtonWidth + kButtonGap;
  }
  // The client area takes that size; the dialog manager centres the box at
  // it on its owner or the screen.
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtr(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtr(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Paint(HWND dialog, const Box& box) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(dialog, &paint);
  HGDIOBJ oldFont = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessage(dialog, WM_GETFONT, 0, 0)));
  SetBkMode(hdc, TRANSPARENT);
  if (const UINT icon = box.type & MB_ICONMASK) lumira::user::DrawSystemSign(hdc, box.iconRect, SignOf(icon));
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  RECT text = box.textRect;
  DrawText(hdc, box.text.c_str(), static_cast<int>(box.text.size()), &text, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(hdc, oldFont);
  EndPaint(dialog, &paint);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer, so the cases below must cope with messages
  // that come earlier.
  auto* box = reinterpret_cast<Box*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      box = reinterpret_cast<Box*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      Layout(dialog, *box);
      SetFocus(GetDlgItem(dialog, box->defaultId));
      // FALSE keeps the dialog manager from moving the focus off the default button just set.
      return FALSE;
    }
    case WM_PAINT:
      if (!box) return FALSE;
      Paint(dialog, *box);
      return TRUE;
    case DM_GETDEFID: {
      // Enter presses the focused button, else the default one.
      const int focused = GetDlgCtrlID(GetFocus());
      const int id = box && IsAnswer(*box, focused) ? focused : (box ? box->defaultId : IDOK);
      // The return value only says that the message was handled; the id itself travels in
      // DWLP_MSGRESULT.
      SetWindowLongPtr(dialog, DWLP_MSGRESULT, MAKELRESULT(id, DC_HASDEFID));
      return TRUE;
    }
    case WM_COMMAND: {
      if (!box) return FALSE;
      int id = LOWORD(wParam);
      // Escape and the close box arrive as IDCANCEL even where no such button exists; in a box
      // with only OK this turns it into IDOK.
      if (id == IDCANCEL && !IsAnswer(*box, IDCANCEL)) id = EscapeAnswer(*box);
      if (id && IsAnswer(*box, id)) EndDialog(dialog, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  Box box;
  box.text = platform::ShownText(text ? text : "");
  box.type = type;
  box.answers = AnswersOf(type);
  // MB_DEFBUTTON3 is 0x200, which gives index 2; with MB_YESNO that is clamped to 1, so No becomes
  // the default.
  const size_t defaultIndex = std::min<size_t>((type & MB_DEFMASK) >> 8, box.answers.size() - 1);
  box.defaultId = box.answers[defaultIndex].id;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  d.exStyle = (type & MB_TOPMOST) ? WS_EX_TOPMOST : 0;
  d.title = platform::ShownText(caption ? caption : "Error");
  d.cx = 100, d.cy = 40;  // laid out again once the text is measured
  const std::vector<BYTE> bytes = d.Build();
  // The dialog works with pointers to box and bytes on this stack frame, which holds because the
  // call returns only after the dialog has ended.
  INT_PTR answer = DialogBoxIndirectParam(nullptr, bytes.data(), owner, &BoxProc, reinterpret_cast<LPARAM>(&box));
  // A box that nobody answered (its owner closed from outside) says what
  // Escape would.
  if (answer == IDCANCEL && !IsAnswer(box, IDCANCEL)) answer = EscapeAnswer(box);
  // A dialog that could not be made gives -1 and an escape without an answer gives 0; the caller
  // sees 0 for both.
  return answer > 0 ? static_cast<int>(answer) : 0;
}
