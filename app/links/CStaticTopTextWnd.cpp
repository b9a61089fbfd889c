/*
 * Shows lines of text in a popup next to the cursor and takes it away on a left click or lost
 * capture. Setup has to succeed first: it creates the window once and makes the font that Measure
 * and Paint select. SetText splits the text and has Measure work out the size, which Show uses to
 * place the window. After a change of font, SetText must run again, or the size still fits the old
 * one.
 */
#include "app/links/CStaticTopTextWnd.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/kernel/Modules.h"
#include "platform/user/User.h"

namespace {

constexpr int kHoverCursor = 1531;

// The class of the hover windows, registered once per process.
LPCSTR WindowClass() {
  static const LPCSTR name = AfxRegisterWndClass(CS_DROPSHADOW | CS_HREDRAW | CS_VREDRAW);
  return name;
}

}  // namespace

CStaticTopTextWnd::CStaticTopTextWnd() : m_background(GetSysColor(COLOR_INFOBK)), m_text(GetSysColor(COLOR_INFOTEXT)) {}

CStaticTopTextWnd::~CStaticTopTextWnd() {
  if (GetSafeHwnd()) DestroyWindow();
  if (m_font) DeleteObject(m_font);
}

std::vector<std::string> CStaticTopTextWnd::SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < text.size()) {
    // Reached only at the start of a line, so this line feed stands for an empty line. "a\r\n\nb"
    // gives "a", "" and "b", while a single line feed at the end of the text adds no line.
    if (text[i] == '\n') {
      lines.emplace_back();
      ++i;
      continue;
    }
    if (text[i] == '\r') {
      ++i;
      continue;
    }
    const size_t end = text.find_first_of("\r\n", i);
    std::string line = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
    std::string expanded;
    for (char c : line) expanded += c == '\t' ? std::string(8, ' ') : std::string(1, c);
    lines.push_back(expanded);
    if (end == std::string::npos) break;
    if (text[end] == '\r') {
      // Text between a carriage return and the next line feed is dropped: "a\rb\nc" gives "a" and
      // "c". With no line feed left, the rest of the text is dropped.
      const size_t feed = text.find('\n', end);
      if (feed == std::string::npos) break;
      i = feed + 1;
    } else {
      i = end + 1;
    }
  }
  return lines;
}

POINT CStaticTopTextWnd::PlaceNearCursor(POINT cursor, SIZE window, const RECT& desktop) {
  POINT at{cursor.x + 2, cursor.y + 18};
  // The 36 is twice the offset of 18, so the flipped window ends 18 above the cursor. Cursor y
  // 1000, height 100 and bottom 1080: 1018 is past 980, so the top becomes 882 and the lower edge
  // 982.
  if (at.y >= desktop.bottom - window.cy) at.y -= window.cy + 36;
  if (at.x >= desktop.right - window.cx) at.x -= window.cx + 4;
  return at;
}

bool CStaticTopTextWnd::Setup(CWnd* owner, COLORREF background, COLORREF text, const LOGFONT* font) {
  if (background != static_cast<COLORREF>(-1)) m_background = background;
  if (text != static_cast<COLORREF>(-1)) m_text = text;
  // Later calls keep the window and change only colours, owner and font.
  if (m_notCreated) {
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WindowClass(), "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr))
      return false;
    m_notCreated = false;
  }
  m_owner = owner;
  LOGFONT chosen{};
  if (font) {
    chosen = *font;
  } else {
    chosen.lfHeight = kDefaultFontHeight;
    chosen.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(chosen.lfFaceName, "Sans Serif");
  }
  if (m_font) DeleteObject(m_font);
  m_font = CreateFontIndirect(&chosen);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, m_font);
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  m_fontHeight = metrics.tmHeight;
  m_fontLineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  return true;
}

bool CStaticTopTextWnd::SetText(const std::string& text) {
  m_lines = text.empty() ? std::vector<std::string>{} : SplitLines(text);
  // A text of carriage returns alone also ends up here, as it yields no lines.
  if (m_lines.empty()) {
    m_width = m_height = 10;
    return false;
  }
  Measure();
  return true;
}

void CStaticTopTextWnd::Measure() {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = m_font ? SelectObject(dc, m_font) : nullptr;
  int width = 8;
  int step = m_fontHeight;
  for (const std::string& line : m_lines) {
    SIZE size{};
    GetTextExtentPoint32(dc, line.c_str(), static_cast<int>(line.size()), &size);
    width = std::max(width, static_cast<int>(size.cx));
    step = std::max(step, static_cast<int>(size.cy));
  }
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
  m_lineStep = step - 2;
  const int textHeight = std::max(m_fontLineHeight, m_lineStep) * static_cast<int>(m_lines.size());
  // The margins match Paint, which starts at 4, 6. With a widest line of 120, three lines and a
  // line height of 14, the window is 128 wide and 3 * 14 + 12 = 54 high.
  m_width = width < 9 ? 16 : width + 8;
  m_height = std::max(m_fontLineHeight, textHeight) + 12;
}

void CStaticTopTextWnd::Show(bool show) {
  // Repeated calls change nothing, so a window already shown neither moves nor takes the capture
  // again.
  if (m_notCreated || show == m_shown) return;
  HWND window = GetSafeHwnd();
  if (show) {
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT desktop{};
    ::GetWindowRect(GetDesktopWindow(), &desktop);
    const POINT at = PlaceNearCursor(cursor, {m_width, m_height}, desktop);
    ::SetWindowPos(window, HWND_TOPMOST, at.x, at.y, m_width, m_height, SWP_NOACTIVATE);
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    ::SetCapture(window);
    if (HCURSOR hover = LoadCursor(GetModuleHandle(nullptr), MAKEINTRESOURCE(kHoverCursor))) SetCursor(hover);
  } else {
    ::ReleaseCapture();
    ::ShowWindow(window, SW_HIDE);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
  }
  m_shown = show;
}

void CStaticTopTextWnd::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(GetSafeHwnd(), &paint);
  RECT client{};
  ::GetClientRect(GetSafeHwnd(), &client);
  HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
  FrameRect(dc, &client, frame);
  DeleteObject(frame);
  RECT inside{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
  HBRUSH fill = CreateSolidBrush(m_background);
  FillRect(dc, &inside, fill);
  DeleteObject(fill);
  HGDIOBJ old = m_font ? SelectObject(dc, m_font) : nullptr;
  SetTextColor(dc, m_text);
  SetBkMode(dc, TRANSPARENT);
  int y = 6;
  for (const std::string& line : m_lines) {
    TextOut(dc, 4, y, line.c_str(), static_cast<int>(line.size()));
    // The same step as in Measure; if the two differ, the text no longer fits the window height.
    y += std::max(m_lineStep, m_fontLineHeight);
  }
  if (old) SelectObject(dc, old);
  EndPaint(GetSafeHwnd(), &paint);
}

LRESULT CStaticTopTextWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_LBUTTONUP:
      Show(false);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      // The capture brings in mouse messages from outside the window too; they are swallowed while
      // it is shown.
      if (m_shown) return 0;
      break;
    case WM_CAPTURECHANGED:
      // Naming this window as the new holder is no loss. The window is hidden directly because
      // Show(false) would call ReleaseCapture after the capture has already moved on.
      if (m_shown && reinterpret_cast<HWND>(lParam) != GetSafeHwnd()) {
        m_shown = false;
        ::ShowWindow(GetSafeHwnd(), SW_HIDE);
      }
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
