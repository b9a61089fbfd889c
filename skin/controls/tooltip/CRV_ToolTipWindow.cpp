// The skinned tooltip's window: creation, layout of the text into rows and
// lines, placement and outline, the delay/tracking timer and mouse input.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/base/RectFunctions.h"
#include "platform/base/Utf8.h"
#include "platform/files/SpecialFolders.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/user/User.h"
#include "skin/controls/tooltip/CRV_ToolTip.h"
#include "skin/controls/tooltip/TooltipMarkupScanner.h"
#include "skin/controls/tooltip/TooltipShared.h"

namespace tooltip_shared {

// The one shared object is built on the first call and lasts until the process ends, so each
// caller sees the same font, window class, sheets and list of live tips.
SharedState& State() {
  static SharedState state;
  return state;
}

// The result is negative, which makes GDI read it as character height rather than cell height.
// Adding 36 before dividing by 72 rounds to the nearest pixel, and the 4 then shrinks the font: at
// 96 dpi, (1056 + 36) / 72 = 15, so the answer is -11. Without a screen DC, 96 dpi is assumed.
int DefaultFontHeight() {
  HDC screen = ::GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ::ReleaseDC(nullptr, screen);
  return 4 - (11 * dpi + 36) / 72;
}

}  // namespace tooltip_shared

namespace {

using tooltip_shared::State;

bool IsPlaceholder(char c) {
  return c == TooltipMarkupScanner::kGraphicLinkMark || c == TooltipMarkupScanner::kTextLinkMark;
}

// The row of line `index` of `count` lines.
tagsTTRow& RowOfLine(tagsTTTool& tool, int index, int count) {
  // The header is tested first, so a line that both counts would claim belongs to the header. With
  // 5 lines, one header and one footer line, index 0 is header, 1 to 3 are body and 4 is footer.
  if (index < tool.header.lines) return tool.header;
  if (tool.footer.lines > 0 && index >= count - tool.footer.lines) return tool.footer;
  return tool.body;
}

// The length is in bytes, not characters. A failed measurement leaves the size at zero, so the run
// adds no width.
int TextWidth(HDC dc, const char* text, size_t length) {
  if (length == 0) return 0;
  SIZE size{0, 0};
  ::GetTextExtentPoint32(dc, text, static_cast<int>(length), &size);
  return size.cx;
}

}  // namespace

BEGIN_MESSAGE_MAP(CRV_ToolTip, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_WM_TIMER()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CRV_ToolTip::~CRV_ToolTip() {
  // The tip leaves the live list before the list is tested below, so the last tip to go is the one
  // that releases the shared sheets. The shared font and class name stay for later tips.
  auto& live = State().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (m_hWnd) ::KillTimer(m_hWnd, TT_DELAY_TIMER);
  if (m_hWnd) Hide();
  m_tools.clear();
  if (live.empty())
    for (auto& sheet : State().sheets) sheet.reset();
  m_fonts.clear();
  if (m_hWnd) DestroyWindow();
}

// The reference stays valid until m_postedTexts next changes. The static empty string lets the
// method return a reference even when nothing has been posted.
const std::string& CRV_ToolTip::GetPostedText() const {
  static const std::string kEmpty;
  return m_postedTexts.empty() ? kEmpty : m_postedTexts.back();
}

BOOL CRV_ToolTip::Create(CWnd* owner, UINT classStyle, const char* styleSection) {
  // No compositor draws shadows here: the tip goes without one.
  classStyle &= ~CS_DROPSHADOW;
  auto& shared = State();
  // The window class is registered once per process, so the class style of the first successful
  // call also applies to tips created later.
  if (shared.className.empty()) {
    const char* name = AfxRegisterWndClass(classStyle, nullptr, ::CreateSolidBrush(g_ttDefaultColors[5]), nullptr);
    if (!name) return FALSE;
    shared.className = name;
  }
  shared.settingsFile = platform::GetProgramDataFolder() + "\\Bitmaps\\Default\\surface.ini";
  // The window starts with no size; Layout sizes it when a text is set.
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, shared.className.c_str(), "", WS_POPUP, 0, 0, 0, 0,
                owner ? owner->GetSafeHwnd() : nullptr, nullptr))
    return FALSE;
  m_owner = owner;
  // The shared font and g_ttLineHeight are set together by the first tip that gets here. A change
  // to the font must keep the two in step.
  if (!shared.font) {
    LOGFONT log{};
    log.lfHeight = tooltip_shared::DefaultFontHeight();
    log.lfCharSet = DEFAULT_CHARSET;
    log.lfQuality = DEFAULT_QUALITY;
    log.lfClipPrecision = 18;
    log.lfPitchAndFamily = FF_SWISS;
    shared.font = ::CreateFontIndirect(&log);
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, shared.font);
    TEXTMETRIC metrics{};
    ::GetTextMetrics(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    // Six border widths are added as room around a line: a height of 13 with no external leading
    // and a border of 1 gives 19.
    g_ttLineHeight = metrics.tmHeight + metrics.tmExternalLeading + 6 * GetSystemMetrics(SM_CYBORDER);
  }
  // The shared font's description is read back to build this tip's own copy, which becomes entry 0
  // of m_fonts, the first index a link can name.
  LOGFONT log{};
  ::GetObject(shared.font, sizeof log, &log);
  m_fonts.clear();
  tagsTTFont entry;
  entry.font = std::make_unique<CFont>();
  entry.font->CreateFontIndirect(&log);
  m_fonts.push_back(std::move(entry));
  // Tool 0 must exist before a style is loaded, and ShowText shows its text through it.
  if (!IsTool(0) && AddTool(nullptr, nullptr) == 0) return FALSE;
  if (styleSection) {
    LoadStyle(styleSection, 0, shared.settingsFile.c_str());
    // The template takes the style loaded into tool 0, but its rectangle is emptied so that it
    // covers no area.
    m_template.CopyStyle(*FindTool(0));
    m_template.rect = RECT{0, 0, 0, 0};
  }
  return TRUE;
}

// An index outside m_fonts, or an entry without a font, falls back to the shared font.
HFONT CRV_ToolTip::LinkFont(const tagsTTLink& link) const {
  if (link.font >= 0 && link.font < static_cast<int>(m_fonts.size()) && m_fonts[link.font].font)
    return static_cast<HFONT>(m_fonts[link.font].font->GetSafeHandle());
  return State().font;
}

// Measures a link as text, image or both. The height is only ever raised, and only by a graphic
// link, so a caller passes in the line height it has so far, or null if it needs just the width.
int CRV_ToolTip::LinkWidth(const tagsTTLink& link, HDC dc, int* height) const {
  int labelWidth = 0;
  if (!link.label.empty()) {
    HGDIOBJ old = ::SelectObject(dc, LinkFont(link));
    labelWidth = TextWidth(dc, link.label.data(), link.label.size());
    ::SelectObject(dc, old);
  }
  if (!link.graphic) return labelWidth;
  const int imageWidth = link.normal ? link.normal->GetWidth() : 0;
  // A bitmap height can be negative to mark its row order, so its size is taken without the sign.
  const int imageHeight = link.normal ? std::abs(link.normal->GetHeight()) : 0;
  if (height && imageHeight > *height) *height = imageHeight;
  if (link.label.empty()) return imageWidth;
  // With both caps known, the image stretches around the label: a 40 pixel label with caps of 5
  // and 5 takes 50. Otherwise the wider of image and label counts.
  if (link.leftCap >= 0 && link.rightCap >= 0) return labelWidth + link.leftCap + link.rightCap;
  return std::max(imageWidth, labelWidth);
}

// Lays the text out into lines; answers the window size it needs.
static SIZE MeasureTool(CRV_ToolTip& tip, tagsTTTool& tool, const std::string& text, HDC dc, bool singleLine,
                        int (CRV_ToolTip::*linkWidth)(const tagsTTLink&, HDC, int*) const) {
  TEXTMETRIC metrics{};
  ::GetTextMetrics(dc, &metrics);
  const int textHeight = metrics.tmHeight;
  // Empty text still makes one line, so tool.lines is not empty after measuring. In single-line
  // mode line breaks do not start a new line.
  int count = singleLine ? 1 : static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  tool.lines.assign(static_cast<size_t>(count), tagsTTLine{0, textHeight});
  size_t link = 0;
  int line = 0;
  size_t runStart = 0;
  // Adds the width of the plain text since runStart. It must run before a link or a line break
  // moves runStart, or that text would be missing from the line.
  auto flush = [&](size_t end) {
    tool.lines[line].width += TextWidth(dc, text.data() + runStart, end - runStart);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // The nth placeholder stands for the nth entry of tool.links. A placeholder with no link left
    // stays in the run and is measured as ordinary text.
    if (IsPlaceholder(c) && link < tool.links.size()) {
      flush(i);
      tool.lines[line].width += (tip.*linkWidth)(tool.links[link], dc, &tool.lines[line].height);
      ++link;
      runStart = i + 1;
    } else if (c == '\n' && !singleLine) {
      flush(i);
      ++line;
      runStart = i + 1;
    }
  }
  flush(text.size());
  // The header gets its lines first and the footer at most what remains, so a short text cannot
  // have a line counted in both bands.
  const int headerLines = std::min(tool.header.lines, count);
  const int footerLines = std::min(tool.footer.lines, count - headerLines);
  int all = 0, header = 0, footer = 0;
  for (int i = 0; i < count; ++i) {
    all += tool.lines[i].height;
    if (i < headerLines) header += tool.lines[i].height;
    if (i >= count - footerLines) footer += tool.lines[i].height;
  }
  // Spacing entries 1 and 3 are vertical, 0 and 2 horizontal. For three lines of 13, tool spacing
  // 2 and border 1, body spacing 1 and no body border, outer is 6 and the height is 6 + 39 + 2 =
  // 47.
  const int outer = tool.spacing[1] + tool.spacing[3] + 2 * tool.borderWidth;
  tool.header.bandHeight = header;
  tool.footer.bandHeight = footer;
  int height = outer + all + tool.body.spacing[1] + tool.body.spacing[3] + 2 * tool.body.borderWidth;
  if (headerLines > 0) height += tool.header.spacing[1] + tool.header.spacing[3] + 2 * tool.header.borderWidth;
  if (footerLines > 0) height += tool.footer.spacing[1] + tool.footer.spacing[3] + 2 * tool.footer.borderWidth;
  tool.body.bandHeight = outer + (all - header - footer);
  const int outerWidth = tool.spacing[0] + tool.spacing[2] + 2 * tool.borderWidth;
  int width = outerWidth;
  // Each line is widened by the spacing and borders of its own row, so a narrow text in a heavily
  // padded row can decide the window's width.
  for (int i = 0; i < count; ++i) {
    const tagsTTRow& row = RowOfLine(tool, i, count);
    width = std::max(width, outerWidth + row.spacing[0] + row.spacing[2] + 2 * row.borderWidth + tool.lines[i].width);
  }
  return SIZE{width, height};
}

// Breaks lines at blanks to fit forcedWidth and writes the result back to tool.text. It relies on
// tool.lines from a measurement of the same unwrapped text, and leaves them outdated, so the
// caller must measure again.
void CRV_ToolTip::WrapText(tagsTTTool& tool, HDC dc) {
  std::string result;
  const int count = static_cast<int>(tool.lines.size());
  size_t link = 0;
  size_t start = 0;
  for (int index = 0; start <= tool.text.size(); ++index) {
    size_t end = tool.text.find('\n', start);
    if (end == std::string::npos) end = tool.text.size();
    std::string rest = tool.text.substr(start, end - start);
    const tagsTTRow& row = RowOfLine(tool, std::min(index, count - 1), count);
    const int available = tool.forcedWidth - 2 * (row.borderWidth + tool.borderWidth) - row.spacing[0] -
                          row.spacing[2];
    const int lineWidth = index < count ? tool.lines[index].width : 0;
    if (!result.empty() || index > 0) result.push_back('\n');
    // A line that fits, or a row with no room at all, is copied unchanged. Its placeholders are
    // still counted, so that the next line starts at the right link.
    if (available <= 0 || available >= lineWidth) {
      for (char c : rest)
        if (IsPlaceholder(c)) ++link;
      result += rest;
    } else {
      bool first = true;
      // Each pass emits one output line. With 10 pixel characters and 50 available, "aaa bbb ccc"
      // reaches 50 at the first b, breaks at the blank before it, and ends as three lines.
      while (!rest.empty()) {
        int sum = 0;
        size_t lastBlank = std::string::npos;
        size_t linkAtBlank = link;
        size_t i = 0;
        size_t links = link;
        bool split = false;
        while (i < rest.size()) {
          unsigned char c = static_cast<unsigned char>(rest[i]);
          if (c == ' ') {
            lastBlank = i;
            linkAtBlank = links;
            if (sum >= available) {
              split = true;
              break;
            }
          }
          // A whole UTF-8 sequence is measured at once; the minimum of one byte keeps the loop
          // moving on malformed input.
          const size_t take = std::max<size_t>(1, utf8::SequenceLength(rest.data() + i, rest.data() + rest.size()));
          if (IsPlaceholder(rest[i]) && links < tool.links.size())
            sum += LinkWidth(tool.links[links++], dc, nullptr);
          else
            sum += TextWidth(dc, rest.data() + i, take);
          i += take;
          // Without an earlier blank the loop runs on, so a word wider than the row stays whole
          // and sticks out rather than being cut.
          if (sum >= available && lastBlank != std::string::npos) {
            split = true;
            break;
          }
        }
        if (!first) result.push_back('\n');
        first = false;
        if (!split) {
          result += rest;
          link = links;
          break;
        }
        result += rest.substr(0, lastBlank);
        // Links after the blank move to the next line with their text, so the counter goes back to
        // its value at the blank and they are measured again there.
        link = linkAtBlank;
        // Blanks at the break are dropped. The character at lastBlank is a blank, so rest gets
        // shorter on each split and the loop ends.
        size_t next = rest.find_first_not_of(' ', lastBlank);
        rest = next == std::string::npos ? std::string() : rest.substr(next);
      }
    }
    if (end == tool.text.size()) break;
    start = end + 1;
  }
  tool.text = result;
}

// Measures the text for the current tool, wraps it if needed and resizes the window. m_currentTool
// must be set beforehand; without a tool or a window nothing changes.
void CRV_ToolTip::Layout(const char* text) {
  tagsTTTool* tool = CurrentTool();
  if (!tool || !m_hWnd) return;
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(dc, State().font);
  const bool single = (m_flags & TT_SINGLELINE) != 0;
  std::string value = text ? text : "";
  SIZE size = MeasureTool(*this, *tool, value, dc, single, &CRV_ToolTip::LinkWidth);
  // A negative forcedWidth means no limit. WrapText works on tool->text, so the value is stored
  // there first, and the wrapped text is what the tool keeps afterwards.
  if (tool->forcedWidth >= 0 && tool->forcedWidth < size.cx && !single) {
    tool->text = value;
    WrapText(*tool, dc);
    value = tool->text;
    size = MeasureTool(*this, *tool, value, dc, single, &CRV_ToolTip::LinkWidth);
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  if (tool->lines.size() > 1)
    m_flags |= TT_MULTILINE;
  else
    m_flags &= ~TT_MULTILINE;
  RECT window;
  GetWindowRect(&window);
  int width = size.cx, height = size.cy;
  // The flag lets the window grow but not shrink, for this one layout only.
  if (m_flags & TT_KEEPSIZE) {
    width = std::max<int>(width, window.right - window.left);
    height = std::max<int>(height, window.bottom - window.top);
    m_flags &= ~TT_KEEPSIZE;
  }
  if (width != window.right - window.left || height != window.bottom - window.top)
    MoveWindow(window.left, window.top, width, height, TRUE);
  m_layoutText = value;
}

// Layout runs before the text is stored, so m_layoutText is up to date when it replaces the
// caller's string.
LRESULT CRV_ToolTip::OnSetText(WPARAM wParam, LPARAM lParam) {
  Layout(reinterpret_cast<const char*>(lParam));
  // A wrapped text is stored as wrapped, so drawing sees the same lines.
  tagsTTTool* tool = CurrentTool();
  const char* stored = tool ? m_layoutText.c_str() : reinterpret_cast<const char*>(lParam);
  return DefWindowProc(WM_SETTEXT, wParam, reinterpret_cast<LPARAM>(stored));
}

bool CRV_ToolTip::Show(int id, const POINT* at, UINT showFlags) {
  m_buttonDown = false;
  tagsTTTool* tool = FindTool(id);
  if (!tool || !m_hWnd) return false;
  // Set before the text, because SetWindowText leads through OnSetText to Layout, which works on
  // the current tool.
  m_currentTool = id;
  // While owner text is pending, the CanShow check is skipped.
  if (!m_ownerTextPending && !CanShow(true)) return false;
  m_flags = showFlags;
  // StartDelayTimer does nothing while TT_TRACKING is set, so the flag that just came in with
  // showFlags is cleared first and set again once the timer runs.
  if (m_flags & TT_TRACKING) {
    StopTimers(true);
    StartDelayTimer();
  } else {
    ::KillTimer(m_hWnd, TT_DELAY_TIMER);
  }
  POINT point{0, 0};
  if (at)
    point = *at;
  else
    ::GetCursorPos(&point);
  m_showPoint = point;
  // Taken before the tip is placed; OnTimer compares it with the window found at the same point
  // later to notice a change beneath.
  m_showWindow = ::WindowFromPoint(point);
  m_ticks = 0;
  for (tagsTTLink& link : tool->links) link.state = 1;
  // Layout may assign a wrapped text to tool->text while the message is handled, so a copy is
  // passed instead of the tool's own buffer.
  const std::string text = tool->text;
  SetWindowText(text.c_str());
  PlaceWindow(*FindTool(id), point);
  return true;
}

// Uses the size Layout has already given the window, so the text must be set first. Style bit 1
// rounds the corners and bit 2 adds a pointer; either one needs a window region and moves the
// content by m_contentOffset.
void CRV_ToolTip::PlaceWindow(tagsTTTool& tool, POINT point) {
  RECT screen;
  if (!::GetWindowRect(::GetDesktopWindow(), &screen))
    screen = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // A point to the right of the primary screen lies on another monitor, so the limits become those
  // of the whole virtual screen.
  if (point.x > screen.right) {
    screen.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    screen.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  }
  RECT window;
  GetWindowRect(&window);
  int w = window.right - window.left;
  int h = window.bottom - window.top;
  int x = point.x + 2;
  int y = (m_flags & TT_ABOVE) ? point.y - h - 5 : point.y + 18;
  m_contentOffset = POINT{0, 0};
  HRGN region = nullptr;
  const bool rounded = (tool.style & 1) != 0;
  if (tool.style & 2) {
    const int m = h + 14;
    int bodyTop, bodyBottom;
    POINT tip;
    // With the point at y 100 and h 40, m is 54 and y starts at 118. Flipped, y becomes 118 - 54 -
    // 18 = 46, so the pointer's tip, at the window's bottom, lands on 100 again.
    if (y + m > screen.bottom) {
      // Not enough room below: the pointer sits at the bottom.
      y = y - m - 18;
      bodyTop = 0;
      bodyBottom = m - 14;
      tip = POINT{0, m};
    } else {
      m_contentOffset.y = 14;
      bodyTop = 14;
      bodyBottom = m;
      tip = POINT{0, 0};
    }
    POINT pointer[3] = {tip, {std::min(m / 2, w / 4), m / 2}, {std::min(m, w / 2), m / 2}};
    if (x + w > screen.right) {
      const int overflow = x + w - screen.right;
      if (x + w / 2 > screen.right) {
        pointer[1].x = -pointer[1].x;
        pointer[2].x = -pointer[2].x;
      }
      for (POINT& p : pointer) p.x += overflow;
    }
    HRGN body = rounded ? ::CreateRoundRectRgn(0, bodyTop, w, bodyBottom, tool.rounding[0], tool.rounding[1])
                        : ::CreateRectRgn(0, bodyTop, w, bodyBottom);
    if (rounded) m_contentOffset.y += tool.rounding[1] / 2;
    region = ::CreatePolygonRgn(pointer, 3, WINDING);
    ::CombineRgn(region, region, body, RGN_OR);
    ::DeleteObject(body);
    h = m;
  } else if (rounded) {
    // The window grows by the full rounding and the content moves by half of it, which keeps the
    // text centred and clear of the corners: a rounding of 10 adds 10 and shifts by 5.
    m_contentOffset.x += tool.rounding[0] / 2;
    m_contentOffset.y += tool.rounding[1] / 2;
    w += tool.rounding[0];
    h += tool.rounding[1];
    region = ::CreateRoundRectRgn(0, 0, w, h, tool.rounding[0], tool.rounding[1]);
  }
  // Mirrors the tip to the other side of the point. With the point at 1900, width 200 and a right
  // edge of 1920, x goes from 1902 to 1698, so the tip ends 2 pixels left of the point.
  if (x + w > screen.right) x = 2 * point.x - x - w;
  if (y + h > screen.bottom) y = 2 * point.y - y - h;
  UINT flags = SWP_NOACTIVATE;
  if (region) {
    // After a successful call the system owns the region, so it must not be deleted or used here.
    SetWindowRgn(region, FALSE);
  } else {
    // Removes the outline left by an earlier tool; the size from Layout still holds.
    SetWindowRgn(nullptr, FALSE);
    flags |= SWP_NOSIZE;
  }
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, w, h, flags);
  ShowWindow(SW_SHOWNOACTIVATE);
  m_flags |= TT_VISIBLE;
}

// Shows a text through tool 0. The delay timer is stopped afterwards even if showFlags had started
// it.
bool CRV_ToolTip::ShowText(const char* text, const POINT* at, UINT showFlags) {
  if (!UpdateTipText(text, 0, nullptr)) return false;
  bool shown = Show(0, at, showFlags);
  if (m_hWnd) ::KillTimer(m_hWnd, TT_DELAY_TIMER);
  return shown;
}

// Hooks: the base shows tips for its own tools only.
void CRV_ToolTip::AdjustLinkBitmapPath(char*, int, const char*, const char*, const char*, const char*, int) {}
void CRV_ToolTip::HitTestOwner(int* result, int, int, bool, int, int) {
  if (result) *result = 0;
}
bool CRV_ToolTip::TrackOwner(int*, HWND) { return false; }
bool CRV_ToolTip::CanShow(bool) { return true; }
void CRV_ToolTip::GetSeparatorColors(COLORREF* upper, COLORREF* lower) {
  if (upper) *upper = static_cast<COLORREF>(-1);
  if (lower) *lower = static_cast<COLORREF>(-1);
}
UINT CRV_ToolTip::MapMessage(UINT message) { return message; }

// Needs m_cookie to be set first: with a zero cookie the owner hook is not asked and the answer is
// false.
bool CRV_ToolTip::HitTest(int x, int y, bool wantText) {
  if (!m_cookie) return false;
  int result = 0;
  HitTestOwner(&result, x, y, wantText, m_cookie, 0);
  return result != 0;
}

// False means that the owner hook tracked the cursor and found nothing. If the hook does not
// track, the tip may stay; a nonzero result becomes the new cookie.
bool CRV_ToolTip::CheckTrackOwner() {
  if (!m_cookie) return true;
  POINT cursor;
  ::GetCursorPos(&cursor);
  int result = 0;
  if (!TrackOwner(&result, ::WindowFromPoint(cursor))) return true;
  if (result == 0) return false;
  m_cookie = result;
  return true;
}

// Answers the id of the first match in list order, or -1. The right and bottom edges count as
// inside, unlike with PtInRect.
int CRV_ToolTip::ToolFromPoint(POINT point) const {
  for (const tagsTTTool& tool : m_tools) {
    const RECT& r = tool.rect;
    if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom) return tool.id;
  }
  return -1;
}

POINT CRV_ToolTip::CursorInOwner() const {
  POINT cursor;
  ::GetCursorPos(&cursor);
  if (m_owner && m_owner->GetSafeHwnd()) m_owner->ScreenToClient(&cursor);
  return cursor;
}

// The flag is set only if the timer was really created. The timer repeats until killed, so it
// serves both the delay before showing and the checks while visible.
void CRV_ToolTip::StartDelayTimer() {
  if (m_flags & TT_TRACKING) return;
  ::KillTimer(m_hWnd, TT_DELAY_TIMER);
  if (::SetTimer(m_hWnd, TT_DELAY_TIMER, static_cast<UINT>(m_delay), nullptr)) m_flags |= TT_TRACKING;
}

// With false, only the flag goes and the timer keeps ticking, which OnTimer uses to watch a
// visible tip. Without the flag nothing happens, even with true.
void CRV_ToolTip::StopTimers(bool killTimer) {
  if (!(m_flags & TT_TRACKING)) return;
  if (killTimer) ::KillTimer(m_hWnd, TT_DELAY_TIMER);
  m_flags &= ~TT_TRACKING;
}

void CRV_ToolTip::Hide() {
  if (m_flags & TT_VISIBLE) {
    ShowWindow(SW_HIDE);
    m_flags &= ~TT_VISIBLE;
  }
  m_showWindow = nullptr;
  m_showPoint = POINT{0, 0};
  m_ticks = 0;
  StopTimers(false);
}

void CRV_ToolTip::Pop() {
  StopTimers(false);
  Hide();
  // Keeps RelayMouseMove checking whether the cursor has left the tool although the tip is no
  // longer visible.
  m_popped = 1;
}

void CRV_ToolTip::PopAll() {
  // Works on a copy, so a change to the live list during a Pop does not disturb the loop.
  const std::vector<CRV_ToolTip*> live = State().live;
  for (CRV_ToolTip* tip : live) tip->Pop();
}

void CRV_ToolTip::RelayMouseMove(int x, int y, int cookie) {
  if (!CanShow(false)) return;
  const bool moved = x != m_lastPoint.x || y != m_lastPoint.y;
  // Movement clears the flag, so the code below starts the timer afresh and the delay counts from
  // the last move.
  if ((m_flags & TT_TRACKING) && moved) StopTimers(false);
  if (((m_flags & TT_VISIBLE) || m_popped) && moved) {
    POINT cursor = CursorInOwner();
    tagsTTTool* tool = CurrentTool();
    if (!tool || !PtInRect(&tool->rect, cursor)) {
      if (m_owner && !HitTest(cursor.x, cursor.y, false)) {
        Hide();
        m_popped = 0;
      }
    }
  }
  if (!(m_flags & TT_TRACKING)) {
    int tool = cookie == 0 ? ToolFromPoint(POINT{x, y}) : -1;
    if (tool >= 0) {
      m_currentTool = tool;
      StartDelayTimer();
    } else if (m_owner && (m_cookie = cookie, HitTest(x, y, true))) {
      StartDelayTimer();
      // No tool of its own applies: -1 and the pending mark tell OnTimer to show the window text
      // that belongs to the owner.
      m_currentTool = -1;
      m_ownerTextPending = 1;
    } else {
      m_popped = 0;
    }
  }
  m_lastPoint = POINT{x, y};
  m_cookie = cookie;
}

void CRV_ToolTip::OnTimer(UINT_PTR id) {
  if (id != TT_DELAY_TIMER) {
    CWnd::OnTimer(id);
    return;
  }
  if (m_flags & TT_VISIBLE) {
    const POINT cursor = CursorInOwner();
    POINT screen;
    ::GetCursorPos(&screen);
    const bool onTip = ::WindowFromPoint(screen) == m_hWnd;
    const bool changed = ::WindowFromPoint(m_showPoint) != m_showWindow;
    tagsTTTool* tool = CurrentTool();
    const bool outside = (tool && !IsRectEmpty(&tool->rect) && !PtInRect(&tool->rect, cursor)) ||
                         (!m_ownerTextPending && !CheckTrackOwner()) ||
                         (m_owner && m_currentTool == -1 && !HitTest(cursor.x, cursor.y, true));
    bool hide = false;
    // Outside the tool, the tip survives only while the cursor is on it and the window beneath is
    // unchanged. Inside, seven quiet ticks are counted, and from the eighth on it hides unless the
    // cursor is on the tip.
    if (outside)
      hide = changed || !onTip;
    else if (changed)
      hide = true;
    else if (m_ticks > 6)
      hide = !onTip;
    else
      ++m_ticks;
    if (hide) {
      Hide();
      m_popped = 0;
    }
  } else if (m_flags & TT_TRACKING) {
    // The delay is over. Clearing the flag here makes later ticks do nothing while the tip stays
    // hidden.
    m_flags &= ~(TT_TRACKING | TT_SINGLELINE);
    if (m_ownerTextPending) {
      CString text;
      GetWindowText(text);
      const std::string copy = static_cast<const char*>(text);
      ShowText(copy.c_str(), nullptr, 0);
      // Cleared only after ShowText, because Show reads it to skip CanShow.
      m_ownerTextPending = 0;
    } else {
      Show(m_currentTool, nullptr, 0);
    }
  }
}

// A press on a link with an action marks it as pressed (state 3) and keeps the tip; a press
// elsewhere closes it.
void CRV_ToolTip::OnLButtonDown(UINT, CPoint point) {
  m_buttonDown = true;
  StopTimers(true);
  tagsTTTool* tool = CurrentTool();
  bool hit = false, changed = false;
  if (tool) {
    for (tagsTTLink& link : tool->links) {
      const RECT& r = link.rect;
      if (link.actionKind && point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom) {
        hit = true;
        changed |= link.state != 3;
        link.state = 3;
      }
    }
  }
  if (changed) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  if (!hit) Pop();
}

void CRV_ToolTip::OnLButtonUp(UINT flags, CPoint point) {
  m_buttonDown = false;
  tagsTTTool* tool = CurrentTool();
  if (tool && m_owner && m_owner->GetSafeHwnd()) {
    bool cleared = false;
    for (const tagsTTLink& link : tool->links) {
      const RECT& r = link.rect;
      if (point.x < r.left || point.x > r.right || point.y < r.top || point.y > r.bottom) continue;
      // The earlier texts go only when a link is hit, so a posted pointer lasts until the next
      // release on a link. The owner must have read it by then.
      if (!cleared) m_postedTexts.clear();
      cleared = true;
      // The owner reads the text later: post a copy that outlives a new tip text.
      m_postedTexts.push_back(link.actionText);
      // Only the actions whose argument is a number (a help topic, a text's
      // id, a command) get the number; the owner reads every other one as
      // a text, a web address and a key's numbers included.
      const bool number = link.actionKind == 5 || link.actionKind == 8 || link.actionKind == 11;
      // Text that does not start with a number gives 0.
      LPARAM value = number ? static_cast<LPARAM>(std::atol(link.actionText.c_str()))
                            : reinterpret_cast<LPARAM>(m_postedTexts.back().c_str());
      m_owner->PostMessage(MapMessage(TT_LINK_MESSAGE), static_cast<WPARAM>(link.actionKind), value);
    }
  }
  // With m_buttonDown already false, this turns a pressed link under the cursor back to hovered
  // and repaints it.
  OnMouseMove(flags, point);
}

// A tip without links closes as soon as the mouse moves over it. Otherwise each link with an
// action gets state 1 (normal), 2 (hovered) or 3 (pressed), and a repaint happens only if one
// changed.
void CRV_ToolTip::OnMouseMove(UINT, CPoint point) {
  tagsTTTool* tool = CurrentTool();
  if (!tool || tool->links.empty()) {
    Pop();
    return;
  }
  StopTimers(true);
  bool changed = false;
  for (tagsTTLink& link : tool->links) {
    if (!link.actionKind) continue;
    const RECT& r = link.rect;
    const bool inside = point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
    const int state = !inside ? 1 : (m_buttonDown ? 3 : 2);
    changed |= link.state != state;
    link.state = state;
  }
  if (changed) {
    Invalidate(TRUE);
    UpdateWindow();
  }
  // Works because StopTimers cleared the flag above; the running timer lets OnTimer notice when
  // the cursor leaves the tip.
  StartDelayTimer();
}
