// The month calendar ("SysMonthCal32"): one month's days in a grid under a
// title with buttons to the previous and next month. A click or a key
// chooses a day; MCM_SETCURSEL tells nobody, the user's choice sends
// MCN_SELCHANGE and MCN_SELECT.

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Time.h"
#include "platform/kernel/TimeFunctions.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/ControlSupport.h"

namespace lumira::user {

using platform::DayOfWeek;
using platform::DaysInMonth;

namespace {

constexpr int kTitleRows = 2;  // the title and the weekday names

// Keeps the chosen day apart from the month on show: the title buttons change the month alone,
// while a choice sets both, so choosing brings the view back to the chosen day. As a child window
// it takes the focus and notifies its parent; as a drop-down it leaves focus and activation alone
// and notifies the owner given at creation.
class MonthCalControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        window_ = window;
        // A drop-down calendar is made with the window that hears it as creation parameter.
        if (!(StyleOf(window) & WS_CHILD))
          owner_ = static_cast<HWND>(reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams);
        // The calendar opens on today. The time of day read here stays in the selection, since
        // Choose replaces the date fields alone.
        GetLocalTime(&selected_);
        shownYear_ = selected_.wYear;
        shownMonth_ = selected_.wMonth;
        return 0;
      case WM_GETDLGCODE:
        // Keeps a dialog from using the arrow keys to move between its controls.
        return DLGC_WANTARROWS;
      case WM_ERASEBKGND:
        // Paint fills the whole client area itself, so erasing first would just flicker.
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        // The chosen day carries a focus rectangle, which has to appear or go.
        InvalidateRect(window, nullptr, FALSE);
        return DefWindowProc(window, message, wParam, lParam);
      case WM_MOUSEACTIVATE:
        // As a drop-down it leaves the activation where it is.
        if (!(StyleOf(window) & WS_CHILD)) return MA_NOACTIVATE;
        return DefWindowProc(window, message, wParam, lParam);
      case WM_LBUTTONDOWN:
        Click(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      case WM_KEYDOWN:
        Key(static_cast<int>(wParam));
        return 0;
      case MCM_GETCURSEL:
        if (auto* out = reinterpret_cast<SYSTEMTIME*>(lParam)) {
          *out = selected_;
          return TRUE;
        }
        return FALSE;
      case MCM_SETCURSEL: {
        const auto* in = reinterpret_cast<const SYSTEMTIME*>(lParam);
        // The month is tested before DaysInMonth is asked about it; the order of the conditions
        // matters.
        if (!in || in->wMonth < 1 || in->wMonth > 12 || in->wDay < 1 || in->wDay > DaysInMonth(in->wYear, in->wMonth))
          return FALSE;
        Choose(in->wYear, in->wMonth, in->wDay, false);
        return TRUE;
      }
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  struct Layout {
    int cellWidth, cellHeight;
    RECT previous, next;
  };

  Layout Geometry() const {
    RECT client;
    GetClientRect(window_, &client);
    Layout l{};
    // At least one pixel, because Click divides by the cell size even when the window has no
    // extent yet.
    l.cellWidth = std::max(1, static_cast<int>(client.right / 7));
    // Six weeks are needed at most: 31 days starting on a Saturday end at index 36, which is row
    // 5.
    l.cellHeight = std::max(1, static_cast<int>(client.bottom / (6 + kTitleRows)));
    l.previous = RECT{0, 0, l.cellWidth, l.cellHeight};
    // Aligned to the right edge rather than to the seventh column, which can end a few pixels
    // earlier because the cell width is rounded down.
    l.next = RECT{client.right - l.cellWidth, 0, client.right, l.cellHeight};
    return l;
  }

  // The grid cell of a day of the shown month (row 0 is the first week).
  POINT CellOf(int day) const {
    const int first = DayOfWeek(shownYear_, shownMonth_, 1);
    // In a month that starts on a Wednesday (3), day 12 has index 14 and so stands in row 2,
    // column 0.
    const int index = first + day - 1;
    return POINT{index % 7, index / 7};
  }

  // Both the user's choices and MCM_SETCURSEL end here. The date must be a valid one, as it is
  // stored unchecked.
  void Choose(int year, int month, int day, bool byUser) {
    SYSTEMTIME next = selected_;
    next.wYear = static_cast<WORD>(year);
    next.wMonth = static_cast<WORD>(month);
    next.wDay = static_cast<WORD>(day);
    next.wDayOfWeek = static_cast<WORD>(DayOfWeek(year, month, day));
    const bool changed = next.wYear != selected_.wYear || next.wMonth != selected_.wMonth || next.wDay != selected_.wDay;
    selected_ = next;
    shownYear_ = year;
    shownMonth_ = month;
    InvalidateRect(window_, nullptr, FALSE);
    if (!byUser) return;
    NMSELCHANGE notice{};
    notice.nmhdr = NMHDR{window_, static_cast<UINT_PTR>(GetDlgCtrlID(window_)), MCN_SELCHANGE};
    notice.stSelStart = notice.stSelEnd = selected_;
    // The owner is set just for a drop-down; a child calendar reports to its parent.
    HWND owner = owner_ ? owner_ : GetParent(window_);
    // MCN_SELCHANGE goes out for a new date alone, MCN_SELECT also when the user picks the same
    // day again. The state is updated before either, so a handler that asks for the selection gets
    // the new one.
    if (changed) SendMessage(owner, WM_NOTIFY, notice.nmhdr.idFrom, reinterpret_cast<LPARAM>(&notice));
    notice.nmhdr.code = MCN_SELECT;
    SendMessage(owner, WM_NOTIFY, notice.nmhdr.idFrom, reinterpret_cast<LPARAM>(&notice));
  }

  void ShowMonth(int delta) {
    // Counts months from 0: January less one gives -1, hence December of the year before; December
    // plus one gives 12, hence January of the next. The year is right for steps back of up to
    // twelve months.
    int month = shownMonth_ - 1 + delta;
    int year = shownYear_ + (month < 0 ? -1 : month / 12);
    month = ((month % 12) + 12) % 12 + 1;
    shownYear_ = year;
    shownMonth_ = month;
    InvalidateRect(window_, nullptr, FALSE);
  }

  void Click(POINT p) {
    if (StyleOf(window_) & WS_CHILD) SetFocus(window_);
    const Layout l = Geometry();
    if (PtInRect(&l.previous, p)) return ShowMonth(-1);
    if (PtInRect(&l.next, p)) return ShowMonth(1);
    // The title gives row -2 and the weekday names -1, so both fall out below. Pixels left over at
    // the right edge give column 7 or more.
    const int row = p.y / l.cellHeight - kTitleRows, column = p.x / l.cellWidth;
    if (row < 0 || column < 0 || column > 6) return;
    // The reverse of CellOf: row 2, column 0 in a month starting on a Wednesday gives 14 - 3 + 1 =
    // 12. Blank cells give a day below 1 or past the month's end.
    const int day = row * 7 + column - DayOfWeek(shownYear_, shownMonth_, 1) + 1;
    if (day >= 1 && day <= DaysInMonth(shownYear_, shownMonth_)) Choose(shownYear_, shownMonth_, day, true);
  }

  void Key(int key) {
    int delta = 0;
    if (key == VK_LEFT) delta = -1;
    if (key == VK_RIGHT) delta = 1;
    if (key == VK_UP) delta = -7;
    if (key == VK_DOWN) delta = 7;
    if (!delta) return;
    // Moves from the chosen day, not from the month on show, so a key pressed after browsing
    // returns to the selection.
    int year = selected_.wYear, month = selected_.wMonth, day = selected_.wDay + delta;
    // A week before March 3 is day -4; adding February's 28 days gives February 24.
    while (day < 1) {
      if (--month < 1) month = 12, --year;
      day += DaysInMonth(year, month);
    }
    // The length of the month being left is taken off before the month advances: January 28 plus 7
    // is 35, less 31 is February 4.
    while (day > DaysInMonth(year, month)) {
      day -= DaysInMonth(year, month);
      if (++month > 12) month = 1, ++year;
    }
    Choose(year, month, day, true);
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(window_));
    SetBkMode(hdc, TRANSPARENT);
    const Layout l = Geometry();
    RECT title{0, 0, client.right, l.cellHeight};
    FillRect(hdc, &title, GetSysColorBrush(COLOR_ACTIVECAPTION));
    SetTextColor(hdc, GetSysColor(COLOR_CAPTIONTEXT));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d", shownYear_, shownMonth_);
    DrawText(hdc, text, -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // DrawText takes a rectangle it may change, so it gets copies of the constant layout.
    RECT previous = l.previous, next = l.next;
    DrawText(hdc, "<", 1, &previous, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawText(hdc, ">", 1, &next, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    static const char* names[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    for (int c = 0; c < 7; ++c) {
      RECT cell{c * l.cellWidth, l.cellHeight, (c + 1) * l.cellWidth, 2 * l.cellHeight};
      DrawText(hdc, names[c], 2, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    for (int day = 1; day <= DaysInMonth(shownYear_, shownMonth_); ++day) {
      const POINT at = CellOf(day);
      RECT cell{at.x * l.cellWidth, (at.y + kTitleRows) * l.cellHeight, (at.x + 1) * l.cellWidth,
                (at.y + kTitleRows + 1) * l.cellHeight};
      // The year and month are compared too, or the same day number would light up in each month
      // browsed.
      const bool chosen =
          day == selected_.wDay && shownMonth_ == selected_.wMonth && shownYear_ == selected_.wYear;
      if (chosen) FillRect(hdc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(hdc, GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      std::snprintf(text, sizeof text, "%d", day);
      DrawText(hdc, text, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      if (chosen && GetFocus() == window_) DrawFocusRect(hdc, &cell);
    }
    // The old font goes back before EndPaint gives up the device context.
    SelectObject(hdc, oldFont);
    EndPaint(window_, &paint);
  }

  HWND window_ = nullptr;
  // Null for a child calendar.
  HWND owner_ = nullptr;
  SYSTEMTIME selected_{};
  // The month on show, which can differ from that of `selected_`.
  int shownYear_ = 2000;
  int shownMonth_ = 1;
};

}  // namespace

bool RegisterMonthCalClass() {
  return RegisterControlClass(MONTHCAL_CLASS, &ControlProc<MonthCalControl>, IDC_ARROW);
}

}  // namespace lumira::user
