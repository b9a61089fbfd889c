// The "Edit" control: single- and multi-line text editing over UTF-8 text.
// Positions are byte offsets that always fall between whole characters;
// the text limit counts bytes. Multi-line text keeps "\r\n" line breaks
// and wraps at words unless it scrolls horizontally.

#include <algorithm>
#include <optional>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/RectFunctions.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Controls.h"

namespace lumira::user {

namespace {

// Zero passed to EM_LIMITTEXT selects this value and larger requests are cut to it, so the limit
// always fits a signed 32-bit result.
constexpr size_t kNoLimit = 0x7FFFFFFE;
// Counts bytes, so text outside ASCII reaches it with fewer characters than the number suggests.
constexpr size_t kDefaultLimit = 30000;
constexpr int kMargin = 1;

// Offsets into text_. A wrapped line ends exactly where the next begins; a line closed by a hard
// break is followed by one that starts two bytes after its end.
struct Line {
  size_t start;
  size_t length;  // without the line break
};

// Works on single bytes: every byte of a multi-byte UTF-8 character counts as part of a word, so a
// scan that steps byte by byte cannot stop inside one.
bool IsWordChar(char c) { return !(c == ' ' || c == '\t' || c == '\r' || c == '\n'); }

// Handle receives each window message and turns it into a change of the text, the selection or the
// scroll position. text_ is the source of truth and lines_ is derived from it, so whatever alters
// the text, font, size, margins or password character must run Layout before anything looks up a
// line or a point. Edits go through ReplaceSelection, WM_SETTEXT or Undo, and all three end in
// Changed, which lays out, scrolls, repaints and tells the owner. Caret moves go through Select.
class EditControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE: {
        // Must be set before the text is read: Normalized and Layout look up the styles through
        // it, and without a window Normalized keeps the first line only.
        window_ = window;
        char name[16] = "";
        GetClassName(window, name, sizeof name);
        // Both window classes share this handler, so the class name decides whether the rich edit
        // messages are answered.
        rich_ = utf8::CompareNoCase(name, RICHEDIT_CLASS) == 0;
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The name may be a resource number instead of a pointer, and such a value must not be
        // read as a string.
        if (create->lpszName && !IS_INTRESOURCE(create->lpszName)) text_ = Normalized(create->lpszName);
        if (StyleOf(window) & ES_PASSWORD) passwordChar_ = '*';
        Layout();
        return 0;
      }
      case WM_GETTEXT: {
        auto* out = reinterpret_cast<char*>(lParam);
        if (!out || wParam == 0) return 0;
        utf8::CopyTerminated(out, wParam, text_.data(), text_.size());
        // Counted from the buffer, since the copy is shorter than the text when wParam is too
        // small.
        return static_cast<LRESULT>(std::strlen(out));
      }
      case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(text_.size());
      case WM_SETTEXT: {
        const std::string next = Normalized(lParam ? reinterpret_cast<const char*>(lParam) : "");
        text_ = next.substr(0, utf8::FitLength(next.data(), next.size(), limit_));
        // All of this is reset before Changed, because Changed scrolls to the caret and its
        // notices let the owner query the control. Undo is dropped, so text set by the program
        // cannot be undone by the user.
        caret_ = anchor_ = 0;
        firstLine_ = 0;
        xOffset_ = 0;
        modified_ = false;
        undoText_.reset();
        Changed();
        return TRUE;
      }
      case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        DefWindowProc(window, message, wParam, lParam);
        // Line height and every wrap position depend on the font.
        Layout();
        if (focused_) {
          DestroyCaret();
          CreateCaret(window, nullptr, 1, lineHeight_);
        }
        ShowCaretAt();
        if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
        return 0;
      case WM_SIZE:
        Layout();
        ScrollToCaret();
        InvalidateRect(window, nullptr, TRUE);
        return 0;
      case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (Multi()) {
          code |= DLGC_WANTALLKEYS;
          const auto* msg = reinterpret_cast<const MSG*>(lParam);
          // lParam is null when the dialog asks in general and points to a message when it asks
          // about one key. Escape, Tab and, without ES_WANTRETURN, Return are then left to the
          // dialog, so they can still close it or move the focus.
          if (msg && msg->message == WM_KEYDOWN &&
              (msg->wParam == VK_ESCAPE || msg->wParam == VK_TAB ||
               (msg->wParam == VK_RETURN && !(StyleOf(window) & ES_WANTRETURN))))
            code &= ~DLGC_WANTALLKEYS;
        }
        return code;
      }
      case WM_SETFOCUS:
        focused_ = true;
        CreateCaret(window, nullptr, 1, lineHeight_);
        ShowCaretAt();
        ShowCaret(window);
        InvalidateRect(window, nullptr, FALSE);
        NotifyParent(window, EN_SETFOCUS);
        return 0;
      case WM_KILLFOCUS:
        focused_ = false;
        DestroyCaret();
        InvalidateRect(window, nullptr, FALSE);
        NotifyParent(window, EN_KILLFOCUS);
        return 0;
      case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
      case WM_ERASEBKGND:
        // Paint fills the whole client area itself, so erasing here would only cause flicker.
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_CHAR:
        // wParam is taken as a whole code point; Char encodes it as UTF-8.
        Char(static_cast<char32_t>(wParam));
        return 0;
      case WM_KEYDOWN:
        Key(static_cast<int>(wParam));
        return 0;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: {
        // Focus comes first: WM_SETFOCUS creates the caret, and ShowCaretAt does nothing until
        // focused_ is set.
        SetFocus(window);
        const size_t at = CharFromPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (message == WM_LBUTTONDBLCLK) {
          SelectWord(at);
        } else {
          // With Shift held the old anchor stays, so the click extends the selection instead of
          // starting a new one.
          Select(GetKeyState(VK_SHIFT) < 0 ? anchor_ : at, at);
        }
        // Keeps mouse moves coming when the drag leaves the window, which lets Select scroll the
        // text along.
        SetCapture(window);
        selecting_ = true;
        return 0;
      }
      case WM_MOUSEMOVE:
        if (selecting_ && GetCapture() == window)
          Select(anchor_, CharFromPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return 0;
      case WM_LBUTTONUP:
        if (selecting_ && GetCapture() == window) ReleaseCapture();
        selecting_ = false;
        return 0;
      case WM_CAPTURECHANGED:
        selecting_ = false;
        return 0;
      case WM_MOUSEWHEEL:
        // The product is formed before the division so that part notches count: a delta of 120
        // gives -3 lines, one of 40 gives -1. The cast to SHORT keeps the sign of a turn towards
        // the user.
        if (Multi()) ScrollLines(-3 * static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA, EN_VSCROLL);
        return 0;
      case WM_VSCROLL:
        VScroll(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
        return 0;
      case WM_HSCROLL:
        HScroll(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
        return 0;
      case WM_CUT:
        if (Copy()) ReplaceSelection("", true);
        return 0;
      case WM_COPY:
        Copy();
        return 0;
      case WM_PASTE:
        Paste();
        return 0;
      case WM_CLEAR:
        if (!ReadOnly()) ReplaceSelection("", true);
        return 0;
      case WM_UNDO:
      case EM_UNDO:
        return Undo() ? TRUE : FALSE;
      case EM_CANUNDO:
        return undoText_ ? TRUE : FALSE;
      case EM_GETSEL: {
        const size_t start = std::min(anchor_, caret_), end = std::max(anchor_, caret_);
        if (auto* s = reinterpret_cast<DWORD*>(wParam)) *s = static_cast<DWORD>(start);
        if (auto* e = reinterpret_cast<DWORD*>(lParam)) *e = static_cast<DWORD>(end);
        // The packed result has 16 bits for each end, so a longer offset yields -1 and the caller
        // must use the two pointers, which get the full values.
        if (end > 0xFFFF) return -1;
        return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
      }
      case EM_SETSEL: {
        const auto start = static_cast<int>(wParam), end = static_cast<int>(lParam);
        // A negative start drops the selection and leaves the caret in place; a negative end means
        // the end of the text, so 0 and -1 select everything.
        if (start < 0) {
          Select(caret_, caret_);
        } else {
          const size_t s = Snap(static_cast<size_t>(start));
          const size_t e = end < 0 ? text_.size() : Snap(static_cast<size_t>(end));
          Select(s, e);
        }
        return 0;
      }
      case EM_SCROLLCARET:
        ScrollToCaret();
        return TRUE;
      case EM_REPLACESEL:
        ReplaceSelection(Normalized(lParam ? reinterpret_cast<const char*>(lParam) : ""), wParam != 0);
        return 0;
      case EM_LIMITTEXT:
        // Lowering the limit does not cut text already present; ReplaceSelection then just finds
        // no room for more.
        limit_ = wParam == 0 ? kNoLimit : std::min<size_t>(wParam, kNoLimit);
        return 0;
      case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(limit_);
      case EM_SETREADONLY: {
        const DWORD style = StyleOf(window);
        // The style bit is the only record of the read-only state; ReadOnly looks it up on each
        // call.
        SetWindowLongPtr(window, GWL_STYLE,
                         static_cast<LONG_PTR>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
      }
      case EM_GETMODIFY:
        return modified_ ? TRUE : FALSE;
      case EM_SETMODIFY:
        modified_ = wParam != 0;
        return 0;
      case EM_SETPASSWORDCHAR:
        // Zero shows the plain text again. The masked text has other widths, hence the new layout.
        passwordChar_ = static_cast<char>(wParam);
        Layout();
        InvalidateRect(window, nullptr, TRUE);
        return 0;
      case EM_GETPASSWORDCHAR:
        return static_cast<unsigned char>(passwordChar_);
      case EM_GETLINECOUNT:
        return static_cast<LRESULT>(lines_.size());
      case EM_LINEINDEX: {
        // A negative number asks for the caret's line. A line past the last one gives -1, not an
        // error from the lookup.
        const size_t line = static_cast<int>(wParam) < 0 ? LineOf(caret_) : wParam;
        return line < lines_.size() ? static_cast<LRESULT>(lines_[line].start) : -1;
      }
      case EM_LINELENGTH: {
        // wParam is a byte offset, not a line number: in "ab\r\ncdef" offset 5 lies in the line
        // starting at 4, so the answer is 4.
        if (static_cast<int>(wParam) < 0) return static_cast<LRESULT>(lines_[LineOf(caret_)].length);
        return static_cast<LRESULT>(lines_[LineOf(std::min<size_t>(wParam, text_.size()))].length);
      }
      case EM_LINEFROMCHAR:
        return static_cast<LRESULT>(
            LineOf(static_cast<int>(wParam) < 0 ? std::min(anchor_, caret_) : std::min<size_t>(wParam, text_.size())));
      case EM_GETLINE: {
        auto* out = reinterpret_cast<char*>(lParam);
        if (!out || wParam >= lines_.size()) return 0;
        WORD size = 0;
        // The caller passes the buffer's size in its first two bytes, so it has to be read before
        // the text overwrites it. memcpy avoids assuming that the buffer is aligned for a WORD.
        std::memcpy(&size, out, sizeof size);
        const Line& line = lines_[wParam];
        const size_t n = std::min<size_t>(size, line.length);
        std::memcpy(out, text_.data() + line.start, n);  // as documented: not terminated
        return static_cast<LRESULT>(n);
      }
      case EM_GETFIRSTVISIBLELINE:
        return static_cast<LRESULT>(Multi() ? firstLine_ : 0);
      case EM_LINESCROLL:
        if (!Multi()) return FALSE;
        ScrollLines(static_cast<int>(lParam), 0);
        return TRUE;
      case EM_SCROLL: {
        if (!Multi()) return FALSE;
        const size_t before = firstLine_;
        VScroll(static_cast<int>(wParam), 0);
        return MAKELRESULT(static_cast<WORD>(static_cast<int>(firstLine_) - static_cast<int>(before)), TRUE);
      }
      case EM_GETRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = format_;
        return 0;
      case EM_SETMARGINS:
        // Bit 1 selects the left margin and bit 2 the right one; a margin whose bit is clear keeps
        // its value.
        if (wParam & 1) leftMargin_ = static_cast<SHORT>(LOWORD(lParam));
        if (wParam & 2) rightMargin_ = static_cast<SHORT>(HIWORD(lParam));
        Layout();
        InvalidateRect(window, nullptr, TRUE);
        return 0;
      case EM_SETEVENTMASK: {
        // A plain edit does not know the rich edit messages and hands them on.
        if (!rich_) return DefWindowProc(window, message, wParam, lParam);
        const DWORD old = eventMask_;
        eventMask_ = static_cast<DWORD>(lParam);
        return old;
      }
      case EM_GETEVENTMASK:
        if (!rich_) return DefWindowProc(window, message, wParam, lParam);
        return eventMask_;
      case EM_SETBKGNDCOLOR: {
        if (!rich_) return DefWindowProc(window, message, wParam, lParam);
        const COLORREF old = background_;
        // CLR_INVALID stands for the default background; the reply turns it into the real system
        // colour so the caller never sees the marker.
        background_ = wParam ? CLR_INVALID : static_cast<COLORREF>(lParam);
        InvalidateRect(window, nullptr, TRUE);
        return old == CLR_INVALID ? GetSysColor(COLOR_WINDOW) : old;
      }
      case EM_AUTOURLDETECT:
        // Accepted; addresses in the text are not marked.
        return rich_ ? 0 : DefWindowProc(window, message, wParam, lParam);
      case EM_POSFROMCHAR: {
        // The offset just after the last character is allowed, since the caret can stand there.
        if (wParam > text_.size()) return -1;
        const POINT p = PointOf(Snap(wParam));
        return MAKELRESULT(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
      }
      case EM_CHARFROMPOS: {
        const size_t at = CharFromPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return MAKELRESULT(static_cast<WORD>(at), static_cast<WORD>(LineOf(at)));
      }
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  bool Multi() const { return (StyleOf(window_) & ES_MULTILINE) != 0; }
  bool ReadOnly() const { return (StyleOf(window_) & ES_READONLY) != 0; }
  // Either horizontal scrolling style turns wrapping off, and ScrollToCaret then moves xOffset_
  // instead.
  bool Wraps() const { return Multi() && !(StyleOf(window_) & (ES_AUTOHSCROLL | WS_HSCROLL)); }

  // Single-line edits keep no line breaks; multi-line ones keep "\r\n".
  std::string Normalized(const char* in) const {
    std::string out;
    const bool multi = window_ ? Multi() : false;
    for (const char* p = in; *p; ++p) {
      if (*p == '\r' || *p == '\n') {
        if (!multi) {
          if (*p == '\r' && p[1] == '\n') ++p;
          if (*p == '\n' || *p == '\r') break;  // the first line only
        }
        // A pair is consumed as one break, while a lone "\r" or "\n" is widened: "a\nb\rc" becomes
        // "a\r\nb\r\nc". Other code searches for "\r\n" only and relies on this.
        if (*p == '\r' && p[1] == '\n') ++p;
        out += "\r\n";
        continue;
      }
      out += *p;
    }
    return out;
  }

  // Makes any offset from outside valid: it is cut to the text's length, then moved back to the
  // start of its character or line break. In "a\r\nb" offset 2 becomes 1, and offset 1 inside a
  // two-byte first character becomes 0.
  size_t Snap(size_t at) const {
    at = std::min(at, text_.size());
    while (at > 0 && at < text_.size() && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) --at;
    if (at > 0 && at < text_.size() && text_[at] == '\n' && text_[at - 1] == '\r') --at;
    return at;
  }
  // Steps over "\r\n" as one unit. The step is at least one byte before the end, so loops built on
  // it always advance; at the end it returns the same offset again.
  size_t Next(size_t at) const {
    if (at >= text_.size()) return text_.size();
    if (text_[at] == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n') return at + 2;
    return at + std::max<size_t>(1, utf8::SequenceLength(text_.data() + at, text_.data() + text_.size()));
  }
  // The mirror of Next: a line break is one step here too, so Backspace removes both bytes.
  size_t Previous(size_t at) const {
    if (at == 0) return 0;
    if (at >= 2 && text_[at - 1] == '\n' && text_[at - 2] == '\r') return at - 2;
    return static_cast<size_t>(utf8::Previous(text_.data(), text_.data() + at) - text_.data());
  }

  // The text as shown: password characters stand for each character.
  std::string Shown(size_t start, size_t length) const {
    // Widths and drawing must go through here, since a masked character of several bytes becomes a
    // single password character and byte offsets no longer match the shown string.
    if (!passwordChar_) return text_.substr(start, length);
    std::string out;
    for (size_t at = start; at < start + length; at = Next(at)) out += passwordChar_;
    return out;
  }

  // Holds a window DC with the font selected and puts both back on destruction. Copying is barred
  // because a second destructor would release the same DC again. hdc is declared before old
  // because old is initialised with it.
  struct Measure {
    HWND window;
    HDC hdc;
    HGDIOBJ old;
    explicit Measure(HWND w, HFONT font) : window(w), hdc(GetDC(w)), old(SelectObject(hdc, font)) {}
    ~Measure() {
      SelectObject(hdc, old);
      ReleaseDC(window, hdc);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    int Width(const std::string& s) const {
      SIZE size{0, 0};
      if (!s.empty()) GetTextExtentPoint32(hdc, s.data(), static_cast<int>(s.size()), &size);
      return size.cx;
    }
  };

  // The font handle belongs to whoever sent WM_SETFONT; the control never deletes it.
  HFONT Font() const { return font_ ? font_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

  int Width(const Measure& m, size_t start, size_t length) const { return m.Width(Shown(start, length)); }

  // Order matters: the margins fix the width, the font gives the line height that centres a single
  // line, and only then can the text be split. The bars come last because they show the number of
  // lines.
  void Layout() {
    GetClientRect(window_, &format_);
    format_.left += kMargin + leftMargin_;
    format_.right -= kMargin + rightMargin_;
    format_.top += Multi() ? kMargin : 0;
    Measure m(window_, Font());
    TEXTMETRIC metrics{};
    GetTextMetrics(m.hdc, &metrics);
    // The fallback keeps the height above zero when no metrics are available.
    lineHeight_ = metrics.tmHeight > 0 ? static_cast<int>(metrics.tmHeight) : 13;
    if (!Multi()) {
      // A single line stands in the middle of its height.
      const int room = format_.bottom - format_.top;
      // With 24 pixels of room and a 13-pixel line the text moves down by 5. A line taller than
      // the room stays at the top.
      format_.top += std::max(0, (room - lineHeight_) / 2);
    }
    lines_.clear();
    if (!Multi()) {
      lines_.push_back(Line{0, text_.size()});
      UpdateBars();
      return;
    }
    const int width = std::max(1, static_cast<int>(format_.right - format_.left));
    size_t start = 0;
    // Runs once per paragraph and always adds at least one line. "a\r\n" gives {0,1} and {3,0}:
    // the empty last line is where the caret stands after a final break.
    for (;;) {
      size_t end = text_.find("\r\n", start);
      if (end == std::string::npos) end = text_.size();
      if (!Wraps()) {
        lines_.push_back(Line{start, end - start});
      } else {
        Wrap(m, start, end, width);
      }
      if (end >= text_.size()) break;
      start = end + 2;
    }
    UpdateBars();
  }

  // Breaks the paragraph [start, end) into lines that fit `width`: after
  // the last space that fits, else after the last character that fits.
  void Wrap(const Measure& m, size_t start, size_t end, int width) {
    // Each pass emits one line. If five equal characters fit, "aaa bbb" is cut at 4 into {0,4} and
    // {4,3}. The space stays on the first line, so the lines cover the paragraph without gaps.
    while (true) {
      if (Width(m, start, end - start) <= width) {
        lines_.push_back(Line{start, end - start});
        return;
      }
      size_t fit = start, lastSpace = std::string::npos;
      for (size_t at = Next(start); at <= end; at = Next(at)) {
        if (Width(m, start, at - start) > width) break;
        fit = at;
        if (text_[at - 1] == ' ') lastSpace = at;
        // Needed when the paragraph ends the text: Next returns the end again there, and the loop
        // condition would stay true.
        if (at == end) break;
      }
      size_t cut = lastSpace != std::string::npos ? lastSpace : fit;
      // Without this a character wider than the line would give an empty line and no progress.
      if (cut == start) cut = Next(start);  // one character always goes on a line
      lines_.push_back(Line{start, cut - start});
      start = cut;
      // Reached when the last character alone is too wide; returning here avoids an extra empty
      // line after it.
      if (start >= end) {
        return;
      }
    }
  }

  // Takes the last line that starts at or before the offset. An offset where one wrapped line ends
  // and the next begins therefore belongs to the next one.
  size_t LineOf(size_t at) const {
    for (size_t i = lines_.size(); i-- > 0;)
      if (lines_[i].start <= at) {
        return i;
      }
    return 0;
  }

  // Counts whole lines only and never less than one, so paging always moves.
  int VisibleLines() const {
    return std::max(1, static_cast<int>((format_.bottom - format_.top) / std::max(1, lineHeight_)));
  }

  // Leaves out the scroll offset, which callers subtract themselves. Text wider than the room
  // starts at the left edge under any alignment.
  int LineLeft(const Measure& m, const Line& line) const {
    const DWORD style = StyleOf(window_);
    const int width = Width(m, line.start, line.length);
    const int room = format_.right - format_.left;
    if (style & ES_CENTER) return format_.left + std::max(0, (room - width) / 2);
    if (style & ES_RIGHT) return format_.left + std::max(0, room - width);
    return format_.left;
  }

  // The result is in client coordinates and may lie outside the window when the text is scrolled.
  // An offset past the line's text is measured at its end.
  POINT PointOf(size_t at) const {
    Measure m(window_, Font());
    const size_t index = LineOf(at);
    const Line& line = lines_[index];
    const int x = LineLeft(m, line) + Width(m, line.start, std::min(at, line.start + line.length) - line.start) - xOffset_;
    const int y = format_.top + (static_cast<int>(index) - static_cast<int>(firstLine_)) * lineHeight_;
    return POINT{x, y};
  }

  size_t CharFromPoint(POINT p) const {
    Measure m(window_, Font());
    int row = Multi() ? (p.y - format_.top) / std::max(1, lineHeight_) + static_cast<int>(firstLine_) : 0;
    // Division rounds towards zero, so a point just above the text would still hit the first
    // visible row. Choosing the row before it lets an upward drag scroll.
    if (p.y < format_.top && Multi()) row = static_cast<int>(firstLine_) - 1;
    row = std::clamp(row, 0, static_cast<int>(lines_.size()) - 1);
    const Line& line = lines_[static_cast<size_t>(row)];
    const int x = p.x + xOffset_ - LineLeft(m, line);
    size_t best = line.start;
    for (size_t at = line.start; at < line.start + line.length;) {
      const size_t next = Next(at);
      const int left = Width(m, line.start, at - line.start), right = Width(m, line.start, next - line.start);
      // The nearer edge wins: with characters 10 pixels wide, x = 14 gives offset 1 and x = 15
      // gives offset 2.
      if (x < (left + right) / 2) break;
      best = next;
      at = next;
    }
    return std::min(best, line.start + line.length);
  }

  void UpdateBars() {
    const DWORD style = StyleOf(window_);
    if (style & WS_VSCROLL) {
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0,
                      std::max(0, static_cast<int>(lines_.size()) - 1), static_cast<UINT>(VisibleLines()),
                      static_cast<int>(firstLine_), 0};
      SetScrollInfo(window_, SB_VERT, &info, TRUE);
    }
    if (style & WS_HSCROLL) {
      Measure m(window_, Font());
      int widest = 0;
      for (const Line& line : lines_) widest = std::max(widest, Width(m, line.start, line.length));
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, widest,
                      static_cast<UINT>(std::max<LONG>(1, format_.right - format_.left)), xOffset_, 0};
      SetScrollInfo(window_, SB_HORZ, &info, TRUE);
    }
  }

  void ShowCaretAt() {
    // Without the focus this control has no caret, and setting the position could move one owned
    // by another window.
    if (!focused_) return;
    const POINT p = PointOf(caret_);
    SetCaretPos(p.x, p.y);
  }

  // Scrolls so that the caret shows; true when anything moved.
  bool ScrollToCaret() {
    bool moved = false;
    const size_t line = LineOf(caret_);
    if (Multi()) {
      const auto visible = static_cast<size_t>(VisibleLines());
      if (line < firstLine_) firstLine_ = line, moved = true;
      if (line >= firstLine_ + visible) firstLine_ = line - visible + 1, moved = true;
    }
    if (!Wraps()) {
      Measure m(window_, Font());
      const Line& l = lines_[line];
      const int x = LineLeft(m, l) + Width(m, l.start, std::min(caret_, l.start + l.length) - l.start);
      const int room = format_.right - format_.left;
      // Scrolling goes a quarter of the width further than needed, so typing at the edge does not
      // shift the text at every character. With edges 1 and 201 and x = 250 the offset becomes 99
      // and the caret shows at 151.
      const int quarter = std::max(1, room / 4);
      if (x - xOffset_ > format_.right - 1) xOffset_ = x - format_.right + quarter, moved = true;
      if (x - xOffset_ < format_.left) xOffset_ = std::max(0, x - format_.left - quarter), moved = true;
    }
    if (moved) {
      UpdateBars();
      InvalidateRect(window_, nullptr, FALSE);
    }
    ShowCaretAt();
    return moved;
  }

  void Select(size_t anchor, size_t caret) {
    anchor = Snap(anchor), caret = Snap(caret);
    // An unchanged selection causes neither a repaint nor a scroll.
    if (anchor == anchor_ && caret == caret_) return;
    anchor_ = anchor;
    caret_ = caret;
    InvalidateRect(window_, nullptr, FALSE);
    ScrollToCaret();
  }

  // A click on a blank right after a word selects that word; between two blanks both ends stay put
  // and only the caret moves.
  void SelectWord(size_t at) {
    size_t start = at, end = at;
    while (start > 0 && IsWordChar(text_[start - 1])) --start;
    while (end < text_.size() && IsWordChar(text_[end])) ++end;
    Select(start, end);
  }

  // Replaces the selection by `insert` as far as the limit lets it; the
  // owner hears EN_UPDATE before the repaint and EN_CHANGE after it.
  void ReplaceSelection(const std::string& insert, bool canUndo) {
    // ES_READONLY is not tested here; that is left to the callers. The selection may run either
    // way, so its ends are ordered first.
    const size_t start = std::min(anchor_, caret_), end = std::max(anchor_, caret_);
    // The comparison guards the unsigned subtraction when the text is already over the limit. With
    // limit 10, 8 bytes of text and 3 selected, 5 bytes remain and 5 more fit.
    const size_t room = limit_ > text_.size() - (end - start) ? limit_ - (text_.size() - (end - start)) : 0;
    const size_t fits = utf8::FitLength(insert.data(), insert.size(), room);
    if (fits < insert.size()) NotifyParent(window_, EN_MAXTEXT);
    // Nothing would go in or out, so the undo state and the modified flag stay untouched.
    if (fits == 0 && start == end) return;
    if (canUndo) {
      // One level only: the whole text is saved and the next undoable edit overwrites it.
      undoText_ = text_;
      undoCaret_ = caret_;
    }
    text_.replace(start, end - start, insert, 0, fits);
    anchor_ = caret_ = start + fits;
    modified_ = true;
    Changed();
  }

  // The owner hears EN_UPDATE with the caret already scrolled into view, so
  // that bars it keeps beside the edit show the new scroll state at once.
  void Changed() {
    // lines_ still describes the old text until this runs, so it has to come before the scrolling
    // and the notices.
    Layout();
    ScrollToCaret();
    Tell(EN_UPDATE);
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
    Tell(EN_CHANGE);
  }

  bool Undo() {
    if (!undoText_) return false;
    // Swaps the current and the saved text, so a second Undo brings the undone edit back.
    std::string previous = text_;
    const size_t previousCaret = caret_;
    text_ = *undoText_;
    anchor_ = caret_ = Snap(undoCaret_);
    undoText_ = previous;
    undoCaret_ = previousCaret;
    modified_ = true;
    Changed();
    return true;
  }

  // The result tells callers whether the text really reached the clipboard; cutting removes the
  // selection only then, so a busy clipboard loses nothing. Masked text is never copied.
  bool Copy() {
    const size_t start = std::min(anchor_, caret_), end = std::max(anchor_, caret_);
    if (start == end || passwordChar_) return false;
    if (!OpenClipboard(window_)) return false;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, end - start + 1);
    bool done = false;
    if (auto* bytes = static_cast<char*>(GlobalLock(block))) {
      std::memcpy(bytes, text_.data() + start, end - start);
      bytes[end - start] = '\0';
      GlobalUnlock(block);
      done = SetClipboardData(CF_TEXT, block) != nullptr;
    }
    // After a successful SetClipboardData the system owns the block and it must not be freed here.
    if (!done && block) GlobalFree(block);
    CloseClipboard();
    return done;
  }

  void Paste() {
    if (ReadOnly() || !OpenClipboard(window_)) return;
    std::string text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
      if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
        // The block can come from another program and may lack a terminator, so its size bounds
        // the search.
        text.assign(bytes, strnlen(bytes, GlobalSize(block)));
        GlobalUnlock(block);
      }
    }
    // Closed before the edit, because ReplaceSelection notifies the parent and its handler may
    // want the clipboard itself.
    CloseClipboard();
    if (!text.empty()) ReplaceSelection(Normalized(text.c_str()), true);
  }

  void Char(char32_t ch) {
    // These codes come before the read-only test because selecting and copying must work in a
    // read-only edit; the ones that change text test it themselves.
    switch (ch) {
      case 0x01:  // Ctrl+A
        Select(0, text_.size());
        return;
      case 0x03:  // Ctrl+C
        Copy();
        return;
      case 0x18:  // Ctrl+X
        if (!ReadOnly() && Copy()) ReplaceSelection("", true);
        return;
      case 0x16:  // Ctrl+V
        Paste();
        return;
      case 0x1A:  // Ctrl+Z
        if (!ReadOnly()) Undo();
        return;
      default:
        break;
    }
    if (ReadOnly()) return;
    if (ch == '\b') {
      if (anchor_ == caret_) {
        if (caret_ == 0) return;
        // With no selection the character before the caret is selected first, so both cases share
        // one deletion and one undo step.
        anchor_ = Previous(caret_);
      }
      ReplaceSelection("", true);
      return;
    }
    if (ch == '\r' || ch == '\n') {
      if (Multi()) ReplaceSelection("\r\n", true);
      return;
    }
    if (ch == '\t' && !Multi()) return;
    if (ch < 0x20 && ch != '\t') return;
    const DWORD style = StyleOf(window_);
    // Applies to typed characters only; Paste and EM_REPLACESEL do not pass through here.
    if ((style & ES_NUMBER) && (ch < '0' || ch > '9')) {
      MessageBeep(0);
      return;
    }
    if (style & ES_UPPERCASE) ch = utf8::ToUpper(ch);
    if (style & ES_LOWERCASE) ch = utf8::ToLower(ch);
    std::string bytes;
    utf8::Append(bytes, ch);
    // Without ES_AUTOHSCROLL a single line accepts typing only while the text fits its width.
    if (!Multi() && !(style & ES_AUTOHSCROLL) && !Fits(bytes)) {
      MessageBeep(0);
      return;
    }
    ReplaceSelection(bytes, true);
  }

  // Whether a single line without horizontal scrolling still fits with `insert`.
  bool Fits(const std::string& insert) const {
    // Measures the text as it would be after the edit, so typing over a selection can succeed in a
    // full field.
    const size_t start = std::min(anchor_, caret_), end = std::max(anchor_, caret_);
    std::string next = text_;
    next.replace(start, end - start, insert);
    Measure m(window_, Font());
    std::string shown = next;
    if (passwordChar_) shown.assign(next.size(), passwordChar_);
    return m.Width(shown) <= format_.right - format_.left;
  }

  // Movement keys choose a target offset and fall through to the Select at the end; editing keys
  // and unknown keys return before it.
  void Key(int key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    size_t to = caret_;
    const size_t line = LineOf(caret_);
    switch (key) {
      case VK_LEFT:
        // Without Shift an existing selection collapses to its near side and the caret goes no
        // further.
        if (!shift && anchor_ != caret_) {
          to = std::min(anchor_, caret_);
          break;
        }
        to = control ? WordStart(caret_) : Previous(caret_);
        break;
      case VK_RIGHT:
        if (!shift && anchor_ != caret_) {
          to = std::max(anchor_, caret_);
          break;
        }
        to = control ? WordEnd(caret_) : Next(caret_);
        break;
      case VK_HOME:
        to = control ? 0 : lines_[line].start;
        break;
      case VK_END:
        to = control ? text_.size() : lines_[line].start + lines_[line].length;
        break;
      case VK_UP:
      case VK_DOWN:
      case VK_PRIOR:
      case VK_NEXT: {
        if (!Multi()) {
          if (key == VK_UP || key == VK_PRIOR) to = Previous(caret_);
          else to = Next(caret_);
          break;
        }
        const int step = (key == VK_UP || key == VK_DOWN) ? 1 : VisibleLines();
        const int target = std::clamp(static_cast<int>(line) + ((key == VK_UP || key == VK_PRIOR) ? -step : step), 0,
                                      static_cast<int>(lines_.size()) - 1);
        // Paging moves the view by as many lines as the caret where the text allows. It has to
        // happen before the target's y is worked out, since that depends on firstLine_.
        if (key == VK_PRIOR || key == VK_NEXT) ScrollLines(target - static_cast<int>(line), 0);
        POINT p = PointOf(caret_);  // keeps the caret's column
        p.y = format_.top + (target - static_cast<int>(firstLine_)) * lineHeight_;
        to = CharFromPoint(p);
        break;
      }
      case VK_DELETE:
        // Stands before the Shift test so that Shift+Delete cannot cut from a read-only edit.
        if (ReadOnly()) return;
        if (shift) {
          if (Copy()) ReplaceSelection("", true);
          return;
        }
        if (anchor_ == caret_) {
          if (caret_ >= text_.size()) return;
          anchor_ = Next(caret_);
        }
        ReplaceSelection("", true);
        return;
      case VK_INSERT:
        if (control) Copy();
        else if (shift) Paste();
        return;
      default:
        return;
    }
    // With Shift the anchor stays and the selection grows or shrinks; otherwise both ends meet at
    // the target.
    Select(shift ? anchor_ : to, to);
  }

  // Skips blanks first and then the word: in "ab  cd" offset 4 leads to 0.
  size_t WordStart(size_t at) const {
    while (at > 0 && !IsWordChar(text_[at - 1])) at = Previous(at);
    while (at > 0 && IsWordChar(text_[at - 1])) at = Previous(at);
    return at;
  }
  // Passes the word and the blanks after it, so it lands on the start of the next word: in "ab
  // cd" offset 0 leads to 4.
  size_t WordEnd(size_t at) const {
    while (at < text_.size() && IsWordChar(text_[at])) at = Next(at);
    while (at < text_.size() && !IsWordChar(text_[at])) at = Next(at);
    return at;
  }

  void ScrollLines(int delta, WORD notice) {
    const int top = std::max(0, static_cast<int>(lines_.size()) - VisibleLines());
    // The upper bound includes the current line, so a view already below the usual last position,
    // as after the window grew, does not jump up when asked to go down.
    const int next = std::clamp(static_cast<int>(firstLine_) + delta, 0, std::max(top, static_cast<int>(firstLine_)));
    if (next == static_cast<int>(firstLine_)) return;
    firstLine_ = static_cast<size_t>(next);
    UpdateBars();
    InvalidateRect(window_, nullptr, FALSE);
    ShowCaretAt();
    // Zero means a silent scroll, used where the owner's message or a paging key caused it.
    if (notice) Tell(notice);
  }

  void VScroll(int code, int pos) {
    const int page = VisibleLines();
    switch (code) {
      case SB_LINEUP: ScrollLines(-1, EN_VSCROLL); break;
      case SB_LINEDOWN: ScrollLines(1, EN_VSCROLL); break;
      case SB_PAGEUP: ScrollLines(-page, EN_VSCROLL); break;
      case SB_PAGEDOWN: ScrollLines(page, EN_VSCROLL); break;
      case SB_TOP: ScrollLines(-static_cast<int>(firstLine_), EN_VSCROLL); break;
      // Deliberately too far; ScrollLines clamps it to the last position.
      case SB_BOTTOM: ScrollLines(static_cast<int>(lines_.size()), EN_VSCROLL); break;
      case SB_THUMBTRACK:
      // The thumb gives an absolute line, which is turned into a distance from the current one.
      case SB_THUMBPOSITION: ScrollLines(pos - static_cast<int>(firstLine_), EN_VSCROLL); break;
      default: break;
    }
  }

  void HScroll(int code, int pos) {
    // One arrow click moves by a line's height, which follows the font size.
    const int step = std::max(1, lineHeight_);
    int next = xOffset_;
    switch (code) {
      case SB_LINELEFT: next -= step; break;
      case SB_LINERIGHT: next += step; break;
      case SB_PAGELEFT: next -= format_.right - format_.left; break;
      case SB_PAGERIGHT: next += format_.right - format_.left; break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: next = pos; break;
      default: return;
    }
    next = std::max(0, next);
    if (next == xOffset_) return;
    xOffset_ = next;
    UpdateBars();
    InvalidateRect(window_, nullptr, FALSE);
    ShowCaretAt();
    Tell(EN_HSCROLL);
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    const bool enabled = IsWindowEnabled(window_) != FALSE;
    // Read-only and disabled edits are coloured like static text.
    HBRUSH background = ControlColors(window_, hdc, (ReadOnly() || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    HBRUSH own = nullptr;
    // A colour set by EM_SETBKGNDCOLOR wins over the parent's brush. Only a brush made here is
    // kept in own and deleted at the end.
    if (rich_ && background_ != CLR_INVALID) background = own = CreateSolidBrush(background_);
    RECT client;
    GetClientRect(window_, &client);
    if (background) FillRect(hdc, &client, background);
    HGDIOBJ oldFont = SelectObject(hdc, Font());
    if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(hdc, TRANSPARENT);
    // Read after ControlColors and the grey override, so that the right colour returns after each
    // highlighted part.
    const COLORREF textColour = GetTextColor(hdc);
    // Keeps sideways scrolled text out of the margins; the background is filled before this so
    // that it still covers them.
    IntersectClipRect(hdc, format_.left, client.top, format_.right, client.bottom);
    const size_t selStart = std::min(anchor_, caret_), selEnd = std::max(anchor_, caret_);
    const bool showSelection = selStart != selEnd && (focused_ || (StyleOf(window_) & ES_NOHIDESEL));
    // One more than the whole lines, so a line cut off at the bottom is drawn too.
    const int visible = VisibleLines() + 1;
    Measure m(window_, Font());
    for (size_t i = firstLine_; i < lines_.size() && static_cast<int>(i - firstLine_) < visible; ++i) {
      const Line& line = lines_[i];
      const int y = format_.top + static_cast<int>(i - firstLine_) * lineHeight_;
      const int x = LineLeft(m, line) - xOffset_;
      const std::string shown = Shown(line.start, line.length);
      TextOut(hdc, x, y, shown.data(), static_cast<int>(shown.size()));
      if (!showSelection) continue;
      // Cuts the selection to this line: 3 to 12 on a line from 5 to 10 gives 5 to 10, and a line
      // outside it gives two equal ends and is skipped. The selected part is drawn over the plain
      // line.
      const size_t a = std::clamp(selStart, line.start, line.start + line.length);
      const size_t b = std::clamp(selEnd, line.start, line.start + line.length);
      if (a == b) continue;
      const int left = x + Width(m, line.start, a - line.start);
      const int right = x + Width(m, line.start, b - line.start);
      RECT band{left, y, right, y + lineHeight_};
      FillRect(hdc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      const std::string part = Shown(a, b - a);
      TextOut(hdc, left, y, part.data(), static_cast<int>(part.size()));
      SetTextColor(hdc, textColour);
    }
    SelectObject(hdc, oldFont);
    if (own) DeleteObject(own);
    EndPaint(window_, &paint);
  }

  // A notice to the parent; a rich edit sends only those its event mask asks for.
  void Tell(WORD code) {
    if (rich_) {
      const DWORD needs = code == EN_CHANGE   ? ENM_CHANGE
                          : code == EN_UPDATE ? ENM_UPDATE
                          : (code == EN_VSCROLL || code == EN_HSCROLL) ? ENM_SCROLL
                                                                       : 0;
      // Codes without a mask bit always pass. The mask starts as ENM_NONE, so a rich edit reports
      // no changes or scrolling until the owner sets it.
      if (needs && !(eventMask_ & needs)) return;
    }
    NotifyParent(window_, code);
  }

  HWND window_ = nullptr;
  bool rich_ = false;
  DWORD eventMask_ = ENM_NONE;
  COLORREF background_ = CLR_INVALID;
  std::string text_;
  // The fixed end of the selection; caret_ is the moving end and may lie before it. Equal values
  // mean that nothing is selected.
  size_t anchor_ = 0;
  size_t caret_ = 0;
  size_t limit_ = kDefaultLimit;
  size_t firstLine_ = 0;
  // Pixels the text is shifted to the left, never below zero.
  int xOffset_ = 0;
  int lineHeight_ = 13;
  int leftMargin_ = 0;
  int rightMargin_ = 0;
  RECT format_{0, 0, 0, 0};
  // Never empty, even before the first Layout, because lookups index it with LineOf without a
  // check.
  std::vector<Line> lines_{Line{0, 0}};
  HFONT font_ = nullptr;
  char passwordChar_ = 0;
  bool focused_ = false;
  bool selecting_ = false;
  bool modified_ = false;
  // No value means nothing to undo, which differs from a saved empty text.
  std::optional<std::string> undoText_;
  size_t undoCaret_ = 0;
};

}  // namespace

bool RegisterEditClass() {
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive. Both classes are tried even if the first
  // one fails.
  const bool edit = RegisterControlClass("Edit", &ControlProc<EditControl>, IDC_IBEAM, CS_DBLCLKS);
  const bool rich = RegisterControlClass(RICHEDIT_CLASS, &ControlProc<EditControl>, IDC_IBEAM, CS_DBLCLKS);
  return edit && rich;
}

}  // namespace lumira::user
