// The date-time picker ("SysDateTimePick32"): a date (or, with
// DTS_TIMEFORMAT, a time) in fields ordered as the user's locale writes
// dates. Left and Right choose a field, Up and Down or typed digits change
// it, and every change the user makes is told with DTN_DATETIMECHANGE. An
// up-down child (DTS_UPDOWN) steps the field; otherwise a drop arrow as
// wide as a scroll bar opens a month calendar.

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Time.h"
#include "platform/kernel/TimeFunctions.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/ScrollBarParts.h"

namespace lumira::user {

using platform::DayOfWeek;
using platform::DaysInMonth;

namespace {

// Names one part of a SYSTEMTIME. The picker lists these in display order in fields_, so a
// position on screen is an index into that list and not a value of this type.
enum class Field { Day, Month, Year, Hour, Minute, Second };

struct DateOrder {
  std::vector<Field> fields;
  char separator = '/';
};

// How the user's locale writes a date ("%d.%m.%Y" gives day, month, year).
DateOrder UserDateOrder() {
  DateOrder order;
  std::string format = "%m/%d/%Y";
  // The empty name takes the locale from the user's environment, whatever the process has set
  // globally. The format is copied before freelocale, because the returned text belongs to the
  // locale object.
  if (locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0))) {
    if (const char* f = nl_langinfo_l(D_FMT, user); f && *f) format = f;
    freelocale(user);
  }
  // Stopping one short of the end keeps the read after '%' inside the string. "%d.%m.%Y" gives
  // Day, Month, Year and '.'.
  for (size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != '%') continue;
    const char c = format[++i];
    if (c == 'd' || c == 'e') order.fields.push_back(Field::Day);
    else if (c == 'm') order.fields.push_back(Field::Month);
    else if (c == 'y' || c == 'Y') order.fields.push_back(Field::Year);
    // The separator is the character right after the first field, hence the check for exactly one
    // field so far.
    if (i + 1 < format.size() && format[i + 1] != '%' && order.fields.size() == 1) order.separator = format[i + 1];
  }
  // A format such as "%D" names no field known to the loop, so month, day, year is used instead.
  if (order.fields.size() != 3) order.fields = {Field::Month, Field::Day, Field::Year};
  return order;
}

// One picker window's state and behaviour. Arrow keys, the spin, typed digits and the calendar all
// build a new time and hand it to Change, which stores it, repaints and tells the parent. A
// program's DTM_SETSYSTEMTIME writes time_ directly and so sends no notice.
class DateTimeControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        return Create(window);
      case WM_DESTROY:
        // The pop-up goes while the picker's own window still exists.
        CloseCalendar(false);
        return 0;
      case WM_GETDLGCODE:
        // Inside a dialog this keeps arrow keys and characters coming here and not to the dialog's
        // navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
      case WM_ERASEBKGND:
        // Paint fills the whole client area, so erasing first would only add flicker.
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        focused_ = message == WM_SETFOCUS;
        // A half-typed number does not survive a change of focus.
        typed_.clear();
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_SIZE:
        PlaceSpin();
        return 0;
      case WM_LBUTTONDOWN: {
        SetFocus(window);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const RECT arrow = ArrowRect();
        if (!spin_ && PtInRect(&arrow, p)) {
          calendar_ ? CloseCalendar(false) : OpenCalendar();
          return 0;
        }
        const int field = FieldAt(p);
        // Earlier digits belonged to the previous field and must not run on into this one. A click
        // beside the fields leaves the choice as it was.
        if (field >= 0) current_ = field, typed_.clear(), InvalidateRect(window, nullptr, FALSE);
        return 0;
      }
      case WM_KEYDOWN:
        Key(static_cast<int>(wParam));
        return 0;
      case WM_CHAR:
        if (wParam >= '0' && wParam <= '9') Digit(static_cast<int>(wParam - '0'));
        return 0;
      case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == spin_ && header->code == UDN_DELTAPOS) {
          // Only the sign counts: a delta of 5 from a held button still moves one step.
          Step(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta > 0 ? 1 : -1);
          return TRUE;  // the spin keeps no position of its own
        }
        if (header->hwndFrom == calendar_ && header->code == MCN_SELECT) {
          const auto* chosen = reinterpret_cast<const NMSELCHANGE*>(lParam);
          // Starting from time_ keeps the hour, minute and second, since the calendar supplies
          // only a date.
          SYSTEMTIME next = time_;
          next.wYear = chosen->stSelStart.wYear;
          next.wMonth = chosen->stSelStart.wMonth;
          next.wDay = chosen->stSelStart.wDay;
          // The date is already copied into next, so the calendar can be destroyed here. The
          // parent hears of the closing before it hears of the new date.
          CloseCalendar(false);
          Change(next);
          return 0;
        }
        return 0;
      }
      case DTM_GETSYSTEMTIME: {
        auto* out = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (!out) return GDT_ERROR;
        // The caller's structure stays untouched when no date is set.
        if (none_) return GDT_NONE;
        *out = time_;
        return GDT_VALID;
      }
      case DTM_SETSYSTEMTIME: {
        if (wParam == GDT_NONE) {
          if (!(StyleOf(window) & DTS_SHOWNONE)) return FALSE;
          none_ = true;
          InvalidateRect(window, nullptr, FALSE);
          return TRUE;
        }
        const auto* in = reinterpret_cast<const SYSTEMTIME*>(lParam);
        // Refused before anything changes: 30 February returns FALSE and the old time stays.
        if (!in || !Valid(*in)) return FALSE;
        none_ = false;
        time_ = *in;
        // The weekday is worked out from the date, so the one passed in has no effect.
        time_.wDayOfWeek = static_cast<WORD>(DayOfWeek(time_.wYear, time_.wMonth, time_.wDay));
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
      }
      case DTM_GETMONTHCAL:
        return reinterpret_cast<LRESULT>(calendar_);
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  // Every bit of DTS_TIMEFORMAT must be present; a style that shares only some of them remains a
  // date picker.
  bool TimeFormat() const { return (StyleOf(window_) & DTS_TIMEFORMAT) == DTS_TIMEFORMAT; }

  static bool Valid(const SYSTEMTIME& t) {
    // The order matters: the month is known to be 1 to 12 before DaysInMonth is asked about it.
    return t.wYear >= 1601 && t.wYear <= 9999 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
           t.wDay <= DaysInMonth(t.wYear, t.wMonth) && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60;
  }

  LRESULT Create(HWND window) {
    // Has to come first, because TimeFormat reads the style through window_.
    window_ = window;
    GetLocalTime(&time_);
    time_.wMilliseconds = 0;
    if (TimeFormat()) {
      fields_ = {Field::Hour, Field::Minute, Field::Second};
      separator_ = ':';
    } else {
      const DateOrder order = UserDateOrder();
      fields_ = order.fields;
      separator_ = order.separator;
    }
    if (StyleOf(window) & DTS_UPDOWN) {
      // Created at 1 by 1 and given its real place by PlaceSpin, which also runs on each WM_SIZE.
      spin_ = CreateWindowEx(0, UPDOWN_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, window, nullptr, nullptr, nullptr);
      // The up-down is the picker's first child; its up arrow counts up.
      SendMessage(spin_, UDM_SETRANGE32, 0, 100);
      PlaceSpin();
    }
    return 0;
  }

  void PlaceSpin() {
    if (!spin_) return;
    RECT client;
    GetClientRect(window_, &client);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    MoveWindow(spin_, client.right - width, 0, width, client.bottom, TRUE);
  }

  RECT ArrowRect() const {
    RECT client;
    GetClientRect(window_, &client);
    return RECT{client.right - GetSystemMetrics(SM_CXVSCROLL), client.top, client.right, client.bottom};
  }

  int Value(Field f, const SYSTEMTIME& t) const {
    switch (f) {
      case Field::Day: return t.wDay;
      case Field::Month: return t.wMonth;
      case Field::Year: return t.wYear;
      case Field::Hour: return t.wHour;
      case Field::Minute: return t.wMinute;
      case Field::Second: return t.wSecond;
    }
    return 0;
  }

  // Narrows to WORD without a check; callers keep v within Range.
  void SetValue(Field f, SYSTEMTIME& t, int v) const {
    switch (f) {
      case Field::Day: t.wDay = static_cast<WORD>(v); break;
      case Field::Month: t.wMonth = static_cast<WORD>(v); break;
      case Field::Year: t.wYear = static_cast<WORD>(v); break;
      case Field::Hour: t.wHour = static_cast<WORD>(v); break;
      case Field::Minute: t.wMinute = static_cast<WORD>(v); break;
      case Field::Second: t.wSecond = static_cast<WORD>(v); break;
    }
  }

  // Limits for a field, both ends included. Those of the day depend on the date in t: February
  // 2024 gives 1 to 29.
  std::pair<int, int> Range(Field f, const SYSTEMTIME& t) const {
    switch (f) {
      case Field::Day: return {1, DaysInMonth(t.wYear, t.wMonth)};
      case Field::Month: return {1, 12};
      case Field::Year: return {1601, 9999};
      case Field::Hour: return {0, 23};
      default: return {0, 59};
    }
  }

  std::string FieldText(Field f) const {
    char text[8];
    std::snprintf(text, sizeof text, f == Field::Year ? "%04d" : "%02d", Value(f, time_));
    return text;
  }

  // The user changed the time: the day is kept inside its month, the owner told.
  void Change(SYSTEMTIME next) {
    // Stepping the month from 31 March gives 31 April, which becomes the 30th here.
    next.wDay = static_cast<WORD>(std::min<int>(next.wDay, DaysInMonth(next.wYear, next.wMonth)));
    next.wDayOfWeek = static_cast<WORD>(DayOfWeek(next.wYear, next.wMonth, next.wDay));
    // Compared before time_ is overwritten. The weekday is left out because it follows from the
    // date.
    const bool same = next.wYear == time_.wYear && next.wMonth == time_.wMonth && next.wDay == time_.wDay &&
                      next.wHour == time_.wHour && next.wMinute == time_.wMinute && next.wSecond == time_.wSecond;
    // Stored before the notice goes out, so a parent that asks for the time while handling it gets
    // the new one.
    time_ = next;
    none_ = false;
    InvalidateRect(window_, nullptr, FALSE);
    if (same) return;
    NMDATETIMECHANGE notice{};
    notice.nmhdr = NMHDR{window_, static_cast<UINT_PTR>(GetDlgCtrlID(window_)), DTN_DATETIMECHANGE};
    notice.dwFlags = GDT_VALID;
    notice.st = time_;
    SendMessage(GetParent(window_), WM_NOTIFY, notice.nmhdr.idFrom, reinterpret_cast<LPARAM>(&notice));
  }

  void Step(int delta) {
    const Field f = fields_[static_cast<size_t>(current_)];
    SYSTEMTIME next = time_;
    const auto [lo, hi] = Range(f, next);
    int v = Value(f, next) + delta;
    // Wraps inside the field with no carry: hour 23 plus 1 is 24 and becomes 0, and the day stays
    // the same.
    if (v < lo) v = hi;
    if (v > hi) v = lo;
    SetValue(f, next, v);
    typed_.clear();
    Change(next);
  }

  void Digit(int digit) {
    const Field f = fields_[static_cast<size_t>(current_)];
    typed_ += static_cast<char>('0' + digit);
    const size_t width = f == Field::Year ? 4 : 2;
    // The text holds one to four digits, so the conversion cannot fail or overflow.
    const int v = std::stoi(typed_);
    SYSTEMTIME next = time_;
    const auto [lo, hi] = Range(f, next);
    // A field is finished when it is full or when one more digit could only exceed its limit. For
    // a month, "1" waits because 10 is within 12, while "2" finishes at once because 20 is not.
    if (typed_.size() >= width || v * 10 > hi) {
      // The field is complete: it takes the typed value when it is valid, and the next field follows.
      if (v >= lo && v <= hi) {
        SetValue(f, next, v);
        Change(next);
      }
      typed_.clear();
      if (current_ + 1 < static_cast<int>(fields_.size())) ++current_;
      InvalidateRect(window_, nullptr, FALSE);
      return;
    }
    // An unfinished number applies already if it is in range: "1" sets January and a following "2"
    // makes it December. A year stays unchanged until its fourth digit, as 202 is below 1601.
    if (v >= lo && v <= hi) {
      SetValue(f, next, v);
      Change(next);
    }
  }

  void Key(int key) {
    switch (key) {
      // Left and Right stop at the ends and then fall out of the switch to drop the typed digits
      // and repaint; the other keys return on their own.
      case VK_LEFT: current_ = std::max(0, current_ - 1); break;
      case VK_RIGHT: current_ = std::min(static_cast<int>(fields_.size()) - 1, current_ + 1); break;
      case VK_UP: Step(1); return;
      case VK_DOWN: Step(-1); return;
      case VK_F4:
        if (!spin_) calendar_ ? CloseCalendar(false) : OpenCalendar();
        return;
      case VK_ESCAPE:
        CloseCalendar(false);
        return;
      default: return;
    }
    typed_.clear();
    InvalidateRect(window_, nullptr, FALSE);
  }

  void OpenCalendar() {
    if (calendar_ || TimeFormat()) return;
    NMHDR dropping{window_, static_cast<UINT_PTR>(GetDlgCtrlID(window_)), DTN_DROPDOWN};
    RECT r;
    GetWindowRect(window_, &r);
    // A pop-up is placed in screen coordinates, which is why the window rectangle is used. The
    // picker is its owner.
    calendar_ = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, MONTHCAL_CLASS, "", WS_POPUP | WS_BORDER, r.left,
                               r.bottom, 180, 150, window_, nullptr, nullptr, window_);
    if (!calendar_) return;
    SendMessage(calendar_, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&time_));
    // Sent with calendar_ set but the window still hidden, so the parent can fetch it with
    // DTM_GETMONTHCAL and adjust it before it appears.
    SendMessage(GetParent(window_), WM_NOTIFY, dropping.idFrom, reinterpret_cast<LPARAM>(&dropping));
    // Shown without activation, so the picker keeps the keyboard.
    SetWindowPos(calendar_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  }

  void CloseCalendar(bool) {
    if (!calendar_) return;
    HWND calendar = calendar_;
    // Cleared before the window is destroyed, so a nested call during destruction finds nothing to
    // close.
    calendar_ = nullptr;
    DestroyWindow(calendar);
    if (IsWindow(window_)) {
      NMHDR closed{window_, static_cast<UINT_PTR>(GetDlgCtrlID(window_)), DTN_CLOSEUP};
      SendMessage(GetParent(window_), WM_NOTIFY, closed.idFrom, reinterpret_cast<LPARAM>(&closed));
    }
  }

  // Left edges of the fields' texts and the end of the last one.
  std::vector<int> FieldEdges(HDC hdc) const {
    std::vector<int> edges;
    int x = 4;
    for (size_t i = 0; i < fields_.size(); ++i) {
      edges.push_back(x);
      // The separator counts toward the field before it. With digits 7 wide and a separator 4
      // wide, month, day and year give edges 4, 22, 40 and 68.
      const std::string text = FieldText(fields_[i]) + (i + 1 < fields_.size() ? std::string(1, separator_) : "");
      SIZE size{0, 0};
      GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
      x += size.cx;
    }
    edges.push_back(x);
    return edges;
  }

  int FieldAt(POINT p) const {
    HDC hdc = GetDC(window_);
    // Must be the font that Paint uses, or clicks would land on the wrong field.
    HGDIOBJ old = SelectObject(hdc, ControlFont(window_));
    const std::vector<int> edges = FieldEdges(hdc);
    SelectObject(hdc, old);
    ReleaseDC(window_, hdc);
    // The last edge only closes the final field, so n + 1 edges are searched as n spans.
    for (size_t i = 0; i + 1 < edges.size(); ++i)
      if (p.x >= edges[i] && p.x < edges[i + 1]) return static_cast<int>(i);
    return -1;
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    HBRUSH background = ControlColors(window_, hdc, WM_CTLCOLOREDIT);
    FillRect(hdc, &client, background ? background : GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(window_));
    // Otherwise the text background would cover the highlight filled behind it.
    SetBkMode(hdc, TRANSPARENT);
    const std::vector<int> edges = FieldEdges(hdc);
    // With no date set, none of the fields is drawn.
    for (size_t i = 0; i < fields_.size() && !none_; ++i) {
      const std::string text = FieldText(fields_[i]);
      SIZE size{0, 0};
      GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
      // Measured without the separator, so the highlight covers the digits alone and the rest up
      // to the next edge is the gap.
      RECT cell{edges[i], client.top, edges[i] + size.cx, client.bottom};
      const bool current = focused_ && static_cast<int>(i) == current_;
      if (current) FillRect(hdc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(hdc, GetSysColor(current ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      if (i + 1 < fields_.size()) {
        RECT gap{cell.right, client.top, edges[i + 1], client.bottom};
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        DrawText(hdc, &separator_, 1, &gap, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      }
    }
    if (!spin_) PaintArrowButton(hdc, ArrowRect(), true, false, calendar_ != nullptr, IsWindowEnabled(window_) != FALSE);
    // The control's font must not stay selected when the device context is given back.
    SelectObject(hdc, oldFont);
    EndPaint(window_, &paint);
  }

  HWND window_ = nullptr;
  // Stays null without DTS_UPDOWN, and that is what brings in the drop arrow.
  HWND spin_ = nullptr;
  // Null means closed; both opening and closing rely on it.
  HWND calendar_ = nullptr;
  SYSTEMTIME time_{};
  std::vector<Field> fields_;
  char separator_ = '/';
  // An index into fields_, kept in bounds by each place that moves it.
  int current_ = 0;
  std::string typed_;
  bool focused_ = false;
  // Hides time_ without clearing it, so the next step or digit starts from the earlier value.
  bool none_ = false;
};

}  // namespace

// ControlProc makes a separate DateTimeControl for each window, so its members can be plain
// per-window state.
bool RegisterDateTimeClass() {
  return RegisterControlClass(DATETIMEPICK_CLASS, &ControlProc<DateTimeControl>, IDC_ARROW);
}

}  // namespace lumira::user
