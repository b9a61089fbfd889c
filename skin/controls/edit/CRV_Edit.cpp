/*
 * Extends the Windows edit control with number entry, drawn frames, a level bar and skinned scroll
 * bars. Keys, wheel, step messages and mouse drags compute a new number, keep it in m_value, write
 * it as formatted text and report it through ReportChange, at once or after a delay; m_cause
 * records what led to the report. Layout starts in OnNcCalcSize, which reserves room around the
 * text and stores the result in m_ncSizes. Painting, bar placement and the level bar's width read
 * that record, so a changed frame setting takes effect after a frame recalculation.
 */
#include "skin/controls/edit/CRV_Edit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/kernel/Modules.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CFont.h"
#include "platform/mfc/CWindowDC.h"
#include "platform/user/User.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/controls/edit/EditValueFormat.h"
#include "skin/controls/hostbars/CRV_HostScrollBar.h"
#include "skin/controls/windowhelpers/WindowHelpers.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/CRVEditValueTable.h"

namespace {

constexpr DWORD kKeyEnter = 0x1, kKeyEscape = 0x2, kKeyPageUp = 0x4, kKeyPageDown = 0x8, kKeyUp = 0x10,
                kKeyDown = 0x20, kKeyHome = 0x40, kKeyEnd = 0x80;
constexpr int kStepMode = 8, kCoarseMode = 0x10;
// Longest piece of a new text that OnSetText reads when it reformats a number.
constexpr size_t kMaxSetText = 511;

// The high bit of GetKeyState tells whether the key is down as of the message being handled; the
// low bit is the toggle state and is masked out.
bool Pressed(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// RGB() never yields a value with all bits set, so -1 can stand for no colour given.
bool IsSet(COLORREF c) { return c != static_cast<COLORREF>(-1); }

CString WindowTextOf(const CWnd& window) {
  CString text;
  window.GetWindowText(text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CRV_Edit, CEdit)
ON_WM_DESTROY()
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_ENABLE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_TIMER()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(RVE_WM_STEP, OnStep)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_NCPAINT()
ON_WM_NCCALCSIZE()
ON_WM_CAPTURECHANGED()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_WM_SIZE()
// The parent still sees EN_CHANGE unless messages are off.
LUMIRA_COMMAND_ENTRY(WM_REFLECT_BASE + WM_COMMAND, EN_CHANGE, 0, 0xFFFFFFFF, return self->OnReflectChange())
ON_CONTROL_REFLECT(EN_UPDATE, OnReflectUpdate)
ON_CONTROL_REFLECT(EN_HSCROLL, OnReflectHScroll)
ON_CONTROL_REFLECT(EN_VSCROLL, OnReflectVScroll)
END_MESSAGE_MAP()

CRV_Edit::CRV_Edit(CWnd* owner, DWORD flags, DWORD extendedFlags)
    : m_owner(owner),
      m_flags(flags),
      m_extendedFlags(extendedFlags),
      m_inactiveTextColor(::GetSysColor(COLOR_BTNTEXT)),
      m_inactiveBackgroundColor(g_btnFaceColor),
      m_levelColor(::GetSysColor(COLOR_BTNFACE)) {
  m_backgroundOptions.ROP = static_cast<LONG>(SRCCOPY);
  m_backgroundOptions.transparency = 0xFF00FF;
  m_backgroundOptions.alpha = 255;
}

CRV_Edit::~CRV_Edit() {
  // Destroying the window here, while this object is still a CRV_Edit, lets OnDestroy run and tell
  // the listeners. The call below then covers an edit that never had a window.
  if (GetSafeHwnd()) DestroyWindow();
  DeleteGdiObjects();
}

CRV_Sender CRV_Edit::Sender() const {
  return CRV_Sender(const_cast<CRV_Edit*>(this), GetSafeHwnd() ? static_cast<UINT_PTR>(GetDlgCtrlID()) : 0);
}

// ---- set-up ----------------------------------------------------------------------

bool CRV_Edit::Init(CWnd* parent, int id, const tagsRVEditInit* init) {
  // The window must exist before the other options apply, so subclassing or creating comes first
  // and a failure there ends the set-up. Later steps, such as attaching a bar, do not change the
  // result.
  if (!parent || !init) return false;
  const DWORD o = init->options;
  if ((o & RVE_OPT_SUBCLASS) && !SubclassDlgItem(static_cast<UINT>(id), parent)) return false;
  if ((o & RVE_OPT_CREATE) && !Create(init->style, init->rect, parent, static_cast<UINT>(id))) return false;
  if (!GetSafeHwnd()) return false;
  if (o & RVE_OPT_MOVEWINDOW)
    SetWindowPos(nullptr, init->rect.left, init->rect.top, init->rect.right - init->rect.left,
                 init->rect.bottom - init->rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (o & RVE_OPT_NONCLIENTEDGE) SetNonClientEdge(init->nonClientEdge);
  // Flags have to be set before the steps further down. SetFlags deletes existing scroll bars,
  // AttachScrollBar refuses a bar the extended flags do not ask for, and SetBorderIndent resizes
  // the window only for an owner-drawn border.
  if (o & RVE_OPT_INIT)
    InitNumber(init->step, init->maximum, init->minimum, init->flags, init->font, init->extendedFlags);
  if (o & RVE_OPT_INITFLAGS) SetFlags(init->flags, init->extendedFlags);
  if (o & RVE_OPT_CUSTOMCOLORS)
    SetColors(init->backgroundColor, init->textColor, init->inactiveBackgroundColor, static_cast<COLORREF>(-1));
  if ((o & RVE_OPT_BACKGROUND) && init->background) {
    m_framePlacement = init->framePlacement;
    m_frameMargins = init->frameMargins;
    SetBackground(1, init->background, init->framePlacement, init->backgroundOptions);
  }
  if (o & RVE_OPT_BORDERINDENT) SetBorderIndent(init->borderIndent);
  // This applies the border indent as well. When the option above has already set it, the
  // difference is zero and the window keeps its size.
  if (o & RVE_OPT_ACTIVEBORDER)
    SetActiveBorder(init->borderIndent, init->cornerLengths[0], init->cornerLengths[1], init->cornerThickness,
                    init->cornerColor);
  if (o & RVE_OPT_LEVELDISPLAY)
    SetLevelDisplay(init->levelDisplayColor, init->levelBackgroundColor, init->levelOffset, init->levelBarHeight);
  if (o & RVE_OPT_FORMATSTRING) SetFormat(init->format);
  if (o & RVE_OPT_FONTINDIRECT) SetFontIndirect(&init->font2);
  if (o & RVE_OPT_SET_DEFAULT_GUI_FONT) SetDefaultGuiFont();
  const bool wantH = (o & RVE_OPT_RVSCROLLBARH) != 0, wantV = (o & RVE_OPT_RVSCROLLBARV) != 0;
  for (int which = 0; which < 2; ++which) {
    if (!(which == 0 ? wantH : wantV)) continue;
    const tagsRVEditScrollBar& bar = which == 0 ? init->scrollBarH : init->scrollBarV;
    ScrollBarSetup setup;
    // The changes below go into a local copy, so the caller's setup keeps its own options and
    // rectangle.
    if (bar.setup) setup = *bar.setup;
    UINT barId = 0;
    if (o & RVE_OPT_CREATERVSCROLLBARS) {
      RECT strip = BarStrip(which);
      strip.left += bar.offset.left;
      strip.top += bar.offset.top;
      strip.right -= bar.offset.right;
      strip.bottom -= bar.offset.bottom;
      setup.options = (setup.options & ~RVSB_OPT_SUBCLASS) | RVSB_OPT_CREATE | RVSB_OPT_INIT;
      setup.rect = strip;
      setup.style = WS_CHILD | WS_VISIBLE | bar.style | (which == 0 ? SBS_HORZ : SBS_VERT);
      setup.barFlags |= RVSB_FLAG_NOINTERNALUPDATE;
      // The new bar becomes a child of the parent, next to this edit, so its id must not clash
      // with another control there.
      barId = FindFreeDialogItemId(parent);
    }
    const bool withSetup = bar.setup || (o & RVE_OPT_CREATERVSCROLLBARS);
    AttachScrollBar(which, barId, bar.style, 0, withSetup ? &setup : nullptr);
  }
  if (o & RVE_OPT_HIDESCROLLBARS) {
    const bool h = (m_extendedFlags & RVE_XFLG_USERVSCROLLBARH) != 0;
    const bool v = (m_extendedFlags & RVE_XFLG_USERVSCROLLBARV) != 0;
    // Bars are numbered as in UpdateScrollBars: 0 horizontal, 1 vertical, 3 both. With neither
    // flag set, 3 is passed too.
    ClipWindowToClient(this, v && !h ? 1 : (h && !v ? 0 : 3), m_ncSizes);
  }
  return true;
}

void CRV_Edit::InitNumber(float step, float maximum, float minimum, DWORD flags, CFont* font, DWORD extendedFlags) {
  SetFlags(flags, extendedFlags);
  m_step = step;
  m_maximum = maximum;
  m_minimum = minimum;
  if (font && GetSafeHwnd()) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*font)), TRUE);
}

void CRV_Edit::SetFlags(DWORD flags, DWORD extendedFlags) {
  // Combining keeps the earlier flags beside the new ones; the extended flags are replaced either
  // way.
  if (extendedFlags & RVE_XFLG_COMBINEFLAGS) flags |= m_flags;
  m_flags = flags;
  m_extendedFlags = extendedFlags;
  m_dragging = false;
  if (flags & RVE_DONT_SHOW_UNIT_BITMAP) m_unitIndex = 0;
  if (flags & RVE_RADIX_MS) m_radix = 1;
  // Tested second, so with both radix flags set m_radix ends as 0.
  if (flags & RVE_RADIX_HZ) m_radix = 0;
  m_likeStatic = (flags & RVE_LIKE_STATIC) != 0;
  if (flags & RVE_DONT_HANDLE_UP_DOWN) m_keySet &= ~(kKeyUp | kKeyDown);
  if ((flags & RVE_BORDER_OWNERDRAWN) && GetSafeHwnd()) {
    if (extendedFlags & RVE_XFLG_NOBORDERRESIZE) {
      FrameChanged();
    } else {
      // The window grows outward by the indent, which leaves the text area its size: an indent of
      // 2 on each side turns 100 by 20 into 104 by 24. SetWindowPos wants a child's position in
      // parent coordinates, hence the conversion.
      CRect r;
      GetWindowRect(&r);
      if (CWnd* parent = GetParent()) parent->ScreenToClient(&r);
      r.InflateRect(m_borderIndent.left, m_borderIndent.top, m_borderIndent.right, m_borderIndent.bottom);
      SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
  }
  UpdateLikeStaticFrame();
  // Both skinned bars go with each change of flags, so a caller who wants them must attach them
  // again afterwards.
  DeleteScrollBars(3);
}

void CRV_Edit::SetColors(COLORREF background, COLORREF text, COLORREF inactiveBackground, COLORREF inactiveText) {
  m_backgroundColor = background;
  m_textColor = text;
  // For the two inactive colours -1 means keep the present one, while the first two colours are
  // stored even when they are -1, which switches them off.
  if (IsSet(inactiveBackground)) m_inactiveBackgroundColor = inactiveBackground;
  if (IsSet(inactiveText)) m_inactiveTextColor = inactiveText;
  m_customTextColor = IsSet(background);
  if (GetSafeHwnd()) Invalidate();
}

RECT CRV_Edit::SetBorderIndent(const RECT& indent) {
  const RECT previous = m_borderIndent;
  m_borderIndent = indent;
  if ((m_flags & RVE_BORDER_OWNERDRAWN) && GetSafeHwnd()) {
    if (m_extendedFlags & RVE_XFLG_NOBORDERRESIZE) {
      FrameChanged();
    } else {
      // The client area keeps its place and size.
      CRect r;
      GetWindowRect(&r);
      if (CWnd* parent = GetParent()) parent->ScreenToClient(&r);
      // Only the difference to the previous indent moves an edge. Going from 2 to 5 on the left
      // shifts the left edge 3 pixels outward, and OnNcCalcSize then takes 5 off inside.
      r.left -= indent.left - previous.left;
      r.top -= indent.top - previous.top;
      r.right += indent.right - previous.right;
      r.bottom += indent.bottom - previous.bottom;
      SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
  }
  return previous;
}

void CRV_Edit::SetActiveBorder(const RECT& indent, int cornerX, int cornerY, SHORT thickness, COLORREF colour) {
  m_corner[0] = cornerX;
  m_corner[1] = cornerY;
  m_cornerThickness = thickness;
  m_cornerColor = colour;
  // Comes last because it can trigger a repaint of the frame, which should already find the new
  // corner values.
  SetBorderIndent(indent);
}

void CRV_Edit::SetLevelDisplay(COLORREF display, COLORREF background, SHORT offset, SHORT barHeight) {
  m_levelColor = display;
  m_levelBackground = background;
  m_levelOffset = offset;
  m_levelBarHeight = barHeight;
  // Offset and bar height decide how much room OnNcCalcSize reserves under the text, so new values
  // need a recalculation and not just a repaint.
  FrameChanged();
}

void CRV_Edit::SetLevel(float level, float range) {
  // A range other than 0 makes GetLevelBarWidth use this pair. Setting the range to 0 returns the
  // bar to showing the number in the text between minimum and maximum.
  m_levelValue = level;
  m_levelRange = range;
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// A string that fails the check is replaced by two decimals, because Formatted later hands it to
// FormatEditValue as the pattern.
void CRV_Edit::SetFormat(const char* format) { m_format = IsValueFormat(format) ? format : "%.2f"; }

void CRV_Edit::SetFontIndirect(const LOGFONT* font) {
  if (!font) return;
  auto next = std::make_unique<CFont>();
  // The new font is created before the old one is given up, so a failure leaves the present font
  // in use.
  if (!next->CreateFontIndirect(font)) return;
  m_font = std::move(next);
  if (GetSafeHwnd()) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*m_font)), TRUE);
}

bool CRV_Edit::SetDefaultGuiFont() {
  HGDIOBJ font = ::GetStockObject(DEFAULT_GUI_FONT);
  if (!font || !GetSafeHwnd()) return false;
  // A stock font belongs to the system, so it is not put in m_font, whose font this class deletes.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return true;
}

RECT CRV_Edit::SetNonClientEdge(const RECT& edge) {
  const RECT previous = m_ncEdge;
  m_ncEdge = edge;
  if (!GetSafeHwnd()) return previous;
  constexpr DWORD kEdgeBits = 0x800200;
  // Removing the style bits already recalculates the frame. Otherwise a recalculation is needed
  // only when the edge really differs.
  if (GetExStyle() & kEdgeBits)
    ModifyStyleEx(kEdgeBits, 0, SWP_FRAMECHANGED);
  else if (!::EqualRect(&previous, &edge))
    FrameChanged();
  return previous;
}

bool CRV_Edit::SetBackground(int mode, const CRV_DIB* source, const RECT& placement,
                             const tagsRVGUIGenericOptions* options) {
  if (!source) return false;
  if (options) m_backgroundOptions = *options;
  if (mode != 1) return false;
  CRV_DIB part;
  if (!part.CopyFrom(*source, placement)) return false;
  // A DIB's height can be negative, which marks its row order, so the size is taken as an absolute
  // value.
  m_backgroundImage.CopyFrom(part, RECT{0, 0, part.GetWidth(), std::abs(part.GetHeight())});
  if (m_patternBitmap) {
    ::DeleteObject(m_patternBitmap);
    // A null bitmap tells CtlColor to build the pattern brush again from the new image.
    m_patternBitmap = nullptr;
  }
  if ((m_flags & RVE_BITMAPSIZE) && GetSafeHwnd())
    SetWindowPos(nullptr, 0, 0, m_backgroundImage.GetWidth(), std::abs(m_backgroundImage.GetHeight()),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void CRV_Edit::SetEditText(const char* text) {
  CString shown(text ? text : "");
  if (m_valueTable) m_valueTable->FormatForDisplay(shown);
  SetWindowText(shown);
}

void CRV_Edit::GetEditText(CString& text) const {
  GetWindowText(text);
  if (m_valueTable) m_valueTable->ParseInput(text);
}

void CRV_Edit::GetClientScreenRect(RECT* rect) const {
  if (!rect) return;
  GetWindowRect(rect);
  // The indent comes off only where the window was enlarged by it. With RVE_XFLG_NOBORDERRESIZE
  // the window rectangle is returned as it is.
  if ((m_flags & RVE_BORDER_OWNERDRAWN) && !(m_extendedFlags & RVE_XFLG_NOBORDERRESIZE)) {
    rect->left += m_borderIndent.left;
    rect->top += m_borderIndent.top;
    rect->right -= m_borderIndent.right;
    rect->bottom -= m_borderIndent.bottom;
  }
}

void CRV_Edit::SetDragCursors(int plain, int control, int shift) {
  // OnSetCursor picks by this order: 0 without a key, 1 with Ctrl, 2 with Shift. An entry of -1
  // leaves the cursor as it is.
  m_cursors[0] = plain;
  m_cursors[1] = control;
  m_cursors[2] = shift;
}

void CRV_Edit::SetValue(double value) {
  // Stored without Clamp. In a number edit, the next Validate, at a focus change or on Enter,
  // brings it into range.
  m_value = value;
  if (GetSafeHwnd() && IsNumberEdit()) SetWindowText(Formatted(value).c_str());
}

// ---- number model ----------------------------------------------------------------

double CRV_Edit::Clamp(double v) const {
  // A limit counts only when HasMinimum or HasMaximum says it is in use; with neither, the value
  // passes through unchanged.
  if (HasMinimum() && v < m_minimum) return m_minimum;
  if (HasMaximum() && v >= m_maximum) return m_maximum;
  return v;
}

double CRV_Edit::StepWithModifiers() const {
  // Ctrl is tested first, so it wins when both keys are held. With a step of 1, m_coarse 10 gives
  // 10 per step, and Shift with m_fine 10 gives 0.1.
  if (Pressed(VK_CONTROL)) return static_cast<double>(m_step) * m_coarse;
  if (Pressed(VK_SHIFT) && !(m_flags & RVE_DONT_HANDLE_SHIFT)) return static_cast<double>(m_step) / m_fine;
  return m_step;
}

std::string CRV_Edit::Formatted(double v) const { return FormatEditValue(m_format.c_str(), v); }

std::string CRV_Edit::Step(const CString& text, int mode, bool up) {
  double v = 0.0;
  // Text that is no number counts as 0 here, whereas Validate falls back to the last value.
  if (!ParseEditValue(text, &v)) v = 0.0;
  // The start is brought into range before stepping. With limits 0 and 100 and a step of 5, going
  // down from a typed 250 gives 95, not 245; going up from 98 stops at 100.
  if (HasMinimum() && v < m_minimum) v = m_minimum;
  if (HasMaximum() && v > m_maximum) v = m_maximum;
  // Coarse mode always takes the large step, whatever modifier keys are held.
  const double step = mode == kCoarseMode ? static_cast<double>(m_step) * m_coarse : StepWithModifiers();
  double result = up ? v + step : v - step;
  if (up && HasMaximum() && result >= m_maximum) result = m_maximum;
  if (!up && HasMinimum() && result <= m_minimum) result = m_minimum;
  // Only the value is stored here; the caller has to write the returned text into the control.
  m_value = result;
  return Formatted(result);
}

bool CRV_Edit::Validate() {
  const CString text = WindowTextOf(*this);
  // The placeholder is not input, so it stays in the control and m_value is left alone.
  if (!m_placeholder.empty() && m_placeholder == text.GetString()) return false;
  bool reformat = false;
  double parsed = 0.0;
  if (!ParseEditValue(text, &parsed)) {
    // Unreadable text is replaced by the last value instead of becoming 0.
    parsed = m_value;
    reformat = true;
  }
  const double c = Clamp(parsed);
  if (c != parsed) reformat = true;
  if (c != m_value) {
    m_value = c;
    // A new value normally rewrites the text, so a typed 1.2345 becomes 1.23 with the format %.2f.
    // RVE_HIGH_PRECISION leaves the typed digits; text that is out of range or unreadable is still
    // rewritten.
    if (!(m_flags & RVE_HIGH_PRECISION)) reformat = true;
  }
  if (reformat) SetWindowText(Formatted(m_value).c_str());
  return reformat;
}

void CRV_Edit::SetTextAndCaret(const std::string& text) {
  SetWindowText(text.c_str());
  // Setting the text puts the caret at the start, so it is moved to the end for typing to continue
  // there.
  const int end = static_cast<int>(text.size());
  SetSel(end, end);
}

// ---- reports ---------------------------------------------------------------------

void CRV_Edit::ReportChange() {
  if (m_flags & RVE_USE_TIMER_FOR_UPDATES) {
    // Setting the same timer again restarts its delay, so a quick run of changes ends in a single
    // report once it pauses.
    m_changeTimer = SetTimer(kChangeTimer, kChangeDelay, nullptr);
    return;
  }
  NotifyChange();
}

void CRV_Edit::NotifyChange() {
  // Listeners are told even when RVE_DISABLE_MESSAGES is set; that flag silences only the messages
  // to the parent.
  FireEditChanged(Sender());
  if (m_flags & RVE_DISABLE_MESSAGES) return;
  CWnd* parent = GetParent();
  if (!parent) return;
  const int id = GetDlgCtrlID();
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
  if (m_flags & RVE_SEND_KILLFOCUS_ON_CHANGE)
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CRV_Edit::OnReflectChange() {
  FireEditChanged(Sender());
  return (m_flags & RVE_DISABLE_MESSAGES) ? TRUE : FALSE;
}

void CRV_Edit::OnTimer(UINT_PTR id) {
  if (IsNumberEdit()) {
    // The timer serves once. It is killed and its id cleared before the report goes out, so a
    // handler that changes the value again can start a new delay without losing its id here.
    KillTimer(id);
    if (id == m_changeTimer) m_changeTimer = 0;
    NotifyChange();
    return;
  }
  // Without number mode the timer is left to the edit control, which may run timers of its own.
  Default();
}

// ---- keys ------------------------------------------------------------------------

BOOL CRV_Edit::PreTranslateMessage(MSG* message) {
  if (!message || message->hwnd != m_hWnd) return CEdit::PreTranslateMessage(message);
  const bool handles = IsNumberEdit() || (m_flags & (RVE_STANDARD_EDIT | RVE_NOTIFY_ENTER));
  if (handles && message->message == WM_KEYDOWN) {
    m_cause = RVE_CAUSE_TYPED;
    // TRUE swallows the key, so the edit control never acts on a key that was fully handled here.
    if (HandleKeyDown(message)) return TRUE;
  } else if (handles && message->message == WM_CHAR) {
    // Enter and Tab arrive as characters after their key press, so they must not overwrite the
    // cause that HandleKeyDown has just set.
    if (message->wParam != VK_RETURN && message->wParam != VK_TAB) m_cause = RVE_CAUSE_TYPED;
    // Changing the message before it is dispatched makes the control insert a point when a comma
    // is typed.
    if (IsNumberEdit() && message->wParam == ',') message->wParam = '.';
  }
  return CEdit::PreTranslateMessage(message);
}

bool CRV_Edit::HandleKeyDown(MSG* message) {
  const UINT key = static_cast<UINT>(message->wParam);
  const bool number = IsNumberEdit();
  const CString text = WindowTextOf(*this);
  switch (key) {
    case VK_RETURN:
    case VK_ESCAPE: {
      const bool enter = key == VK_RETURN;
      if (!(m_keySet & (enter ? kKeyEnter : kKeyEscape))) return false;
      // The value is validated before the report, so listeners find the accepted number and not
      // the raw input.
      if (number) Validate();
      m_flags |= enter ? RVE_ENTER_PRESSED : RVE_ESCAPE_PRESSED;
      m_cause = enter ? RVE_CAUSE_ENTER : RVE_CAUSE_ESCAPE;
      // Without RVE_NOTIFY_ENTER the key goes on to its normal handling, but the pressed flag and
      // the cause stay set.
      if (!(m_flags & RVE_NOTIFY_ENTER)) return false;
      if (m_changeTimer) {
        KillTimer(m_changeTimer);
        // A change still waiting for its delay is covered by the report below and needs none of
        // its own.
        m_changeTimer = 0;
      }
      // Moving the focus runs OnKillFocus before this call returns, so what it fires comes ahead
      // of the report for Enter.
      if ((m_flags & RVE_LOSE_FOCUS_ON_ENTER) && GetParent()) GetParent()->SetFocus();
      ReportChange();
      return true;
    }
    case VK_PRIOR:
    case VK_NEXT: {
      const bool up = key == VK_PRIOR;
      if (!(m_keySet & (up ? kKeyPageUp : kKeyPageDown))) return false;
      // Without number mode the text stays as it is, yet the page key is still reported.
      if (number) SetTextAndCaret(Step(text, kCoarseMode, up));
      m_cause = RVE_CAUSE_PAGE;
      ReportChange();
      return true;
    }
    case VK_END:
    case VK_HOME: {
      const bool end = key == VK_END;
      // Without Ctrl both keys keep their usual caret movement.
      if (!(m_keySet & (end ? kKeyEnd : kKeyHome)) || !number || !Pressed(VK_CONTROL)) return false;
      if (end ? !HasMinimum() : !HasMaximum()) return false;
      // End goes to the minimum and Home to the maximum. With limits 0 and 100, Ctrl+Home writes
      // 100. The test above makes sure that the limit is in use.
      m_value = end ? m_minimum : m_maximum;
      SetTextAndCaret(Formatted(m_value));
      m_cause = RVE_CAUSE_PAGE;
      ReportChange();
      return true;
    }
    case VK_UP:
    case VK_DOWN: {
      const bool up = key == VK_UP;
      if (!(m_keySet & (up ? kKeyUp : kKeyDown))) return false;
      if (number) SetTextAndCaret(Step(text, kStepMode, up));
      // The number has already been stepped by now. This flag leaves out the report and lets the
      // key go on to the edit control.
      if (m_flags & RVE_NO_NOTIFY_UP_DOWN) return false;
      m_cause = up ? RVE_CAUSE_UP : RVE_CAUSE_DOWN;
      ReportChange();
      return true;
    }
    default:
      return false;
  }
}

void CRV_Edit::OnChar(UINT key, UINT, UINT) {
  if (key == VK_BACK && (m_extendedFlags & RVE_XFLG_FIXSMEAREDCHARS)) Invalidate(TRUE);
  // Enter ends a temporary edit. The handler returns at once, as no window is left for the default
  // handling.
  if ((key == VK_RETURN || key == '\n') && (m_flags & RVE_FLG_TEMPEDIT)) {
    DestroyWindow();
    return;
  }
  Default();
}

// ---- wheel and step message ------------------------------------------------------

void CRV_Edit::StepByWheel(bool up) {
  SetTextAndCaret(Step(WindowTextOf(*this), kStepMode, up));
  m_cause = RVE_CAUSE_WHEEL;
  ReportChange();
}

BOOL CRV_Edit::OnMouseWheel(UINT, short delta, CPoint) {
  if (!IsNumberEdit()) return static_cast<BOOL>(Default());
  // Only the direction counts, not the amount: a delta of 240 moves the value one step, just like
  // 120.
  StepByWheel(delta > 0);
  return TRUE;
}

LRESULT CRV_Edit::OnStep(WPARAM wParam, LPARAM) {
  if (!IsNumberEdit()) return 0;
  // A step message is ignored while the left button is down, so it cannot change the number in the
  // middle of a drag. The answer is still 1, as for a handled message.
  if (Pressed(VK_LBUTTON) || m_dragging) return 1;
  SetFocus();
  // The low word is read as signed, so 0xFFFF becomes -1 and steps down.
  const SHORT delta = static_cast<SHORT>(LOWORD(wParam));
  if (delta == 0) return 1;
  StepByWheel(delta > 0);
  return 1;
}

// ---- mouse -----------------------------------------------------------------------

void CRV_Edit::OnLButtonDown(UINT flags, CPoint point) {
  if (IsNumberEdit() && !(GetStyle() & ES_READONLY)) {
    // Capture keeps the moves coming when the pointer leaves the edit during a drag.
    if (!(m_extendedFlags & RVE_XFLG_SELECTALLONFOCUS)) SetCapture();
    m_dragging = true;
    m_active = 1;
    m_dragStart = point;
    m_dragPoint = point;
    // Until the drag first changes the value, moves still reach the edit control, so a small or
    // sideways movement selects text as usual.
    m_runtime |= RVE_RUNTIME_MOUSE_SELECT;
    // The drag measures from the text at the press, which must be kept because each step
    // overwrites the control's text. A placeholder is swapped for the last value, as it holds no
    // start number.
    m_textCopy = WindowTextOf(*this).GetString();
    if (!m_placeholder.empty() && m_textCopy == m_placeholder) m_textCopy = FormatEditValue("%f", m_value);
  }
  CEdit::OnLButtonDown(flags, point);
}

void CRV_Edit::OnMouseMove(UINT flags, CPoint point) {
  if (m_likeStatic && !m_dragging) {
    CRect client;
    GetClientRect(&client);
    // Hovering is tracked through the mouse capture: it is taken on the first move over the edit,
    // so that moves outside still arrive and show that the pointer has left.
    if (GetCapture() != this) {
      if (!(m_runtime & RVE_RUNTIME_MOUSE_ON_EDIT)) {
        m_runtime |= RVE_RUNTIME_MOUSE_ON_EDIT;
        SetCapture();
        UpdateLikeStaticFrame();
      }
    } else if (!client.PtInRect(point) && !m_active) {
      m_runtime &= ~RVE_RUNTIME_MOUSE_ON_EDIT;
      ReleaseCapture();
      UpdateLikeStaticFrame();
    }
  }
  if (IsNumberEdit() && m_dragging && m_active) {
    m_dragPoint = point;
    // Every full 10 pixels upward add one step. Pressing at y 100 and moving to 75 gives 25 / 10 =
    // 2 steps; less than 10 pixels gives none.
    const int steps = (m_dragStart.y - point.y) / 10;
    double v = 0.0;
    if (ParseEditValue(m_textCopy.c_str(), &v))
      v = Clamp(v);
    else
      v = m_value;
    // Counting from the start value and not from the last move means that a return to the starting
    // height restores the starting number, within the limits.
    m_value = Clamp(v + StepWithModifiers() * steps);
    const std::string next = Formatted(m_value);
    // Many moves give the same text, and those are neither written nor reported.
    if (next != WindowTextOf(*this).GetString()) {
      m_cause = RVE_CAUSE_DRAG;
      // From here on the move is a value drag, so the edit control stops extending its selection.
      m_runtime &= ~RVE_RUNTIME_MOUSE_SELECT;
      SetTextAndCaret(next);
      ReportChange();
    }
  }
  if (!IsNumberEdit() || (m_runtime & RVE_RUNTIME_MOUSE_SELECT)) CEdit::OnMouseMove(flags, point);
}

void CRV_Edit::OnLButtonUp(UINT flags, CPoint point) {
  CEdit::OnLButtonUp(flags, point);
  m_cause = 0;
  if (m_dragging) {
    const bool hoveredStatic = m_likeStatic && (m_runtime & RVE_RUNTIME_MOUSE_ON_EDIT);
    // A like-static edit under the pointer keeps the capture, because OnMouseMove needs it to
    // notice the pointer leaving.
    if (!(m_extendedFlags & RVE_XFLG_SELECTALLONFOCUS) && !hoveredStatic && GetCapture() == this) ReleaseCapture();
  }
  m_dragging = false;
  if (m_flags & RVE_NOTIFY_LBUTTONUP) {
    m_cause = RVE_CAUSE_BUTTONUP;
    ReportChange();
  }
}

BOOL CRV_Edit::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  if (!(IsNumberEdit() && m_dragging)) return CEdit::OnSetCursor(window, hitTest, message);
  const int which = Pressed(VK_CONTROL) ? 1 : (Pressed(VK_SHIFT) ? 2 : 0);
  if (m_cursors[which] != -1) {
    // The ids must be cursor resources of the running program's own module. When one fails to
    // load, the present cursor stays.
    if (HCURSOR cursor = ::LoadCursor(::GetModuleHandle(nullptr), MAKEINTRESOURCE(m_cursors[which])))
      ::SetCursor(cursor);
  }
  return TRUE;
}

void CRV_Edit::OnCaptureChanged(CWnd* window) {
  if (window != this) {
    // Once the capture is gone, moves outside no longer arrive, so the hover flag is cleared here
    // and the next move over the edit can take the capture again.
    m_runtime &= ~RVE_RUNTIME_MOUSE_ON_EDIT;
    Invalidate();
  }
  CEdit::OnCaptureChanged(window);
}

// ---- focus, enable, text ---------------------------------------------------------

void CRV_Edit::OnSetFocus(CWnd* old) {
  CEdit::OnSetFocus(old);
  FireEditSetFocus(Sender());
  m_active = 1;
  m_runtime |= RVE_RUNTIME_MOUSE_ON_EDIT;
  UpdateLikeStaticFrame();
  if (IsNumberEdit()) {
    // Validating comes before selecting, since a rewrite of the text would drop the selection.
    Validate();
    SetSel(0, -1);
    FireEditValueSet(Sender());
    ReportChange();
  } else if (m_extendedFlags & RVE_XFLG_SELECTALLONFOCUS) {
    SetSel(0, -1);
  }
}

void CRV_Edit::OnKillFocus(CWnd* next) {
  // Cleared before the frame update, which reads it to decide whether the edit still counts as
  // active.
  m_active = 0;
  m_runtime &= ~RVE_RUNTIME_MOUSE_ON_EDIT;
  UpdateLikeStaticFrame();
  if (IsNumberEdit()) {
    Validate();
    SetSel(0, 0);
  }
  if (m_flags & RVE_FLG_TEMPEDIT) {
    // The default handling runs while the window still exists. A temporary edit then destroys
    // itself and skips the change and focus reports below; its listeners get the destroy event
    // from OnDestroy.
    CEdit::OnKillFocus(next);
    DestroyWindow();
    return;
  }
  if (IsNumberEdit()) {
    FireEditValueSet(Sender());
    ReportChange();
  }
  FireEditKillFocus(Sender());
  CEdit::OnKillFocus(next);
}

void CRV_Edit::OnEnable(BOOL enable) {
  CEdit::OnEnable(enable);
  FireEditEnable(Sender(), enable != FALSE);
}

LRESULT CRV_Edit::OnSetText(WPARAM wParam, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  // Declared outside the block because lParam may point into it until DefWindowProc has returned.
  std::string formatted;
  if (IsNumberEdit() && (m_extendedFlags & RVE_XFLG_FORMATSETTEXT) && text && *text) {
    // Text that cannot be parsed is passed on unchanged and in full; the bound applies to the copy
    // made for parsing.
    const std::string bounded(text, strnlen(text, kMaxSetText));
    double v = 0.0;
    if (ParseEditValue(bounded.c_str(), &v)) {
      formatted = Formatted(v);
      lParam = reinterpret_cast<LPARAM>(formatted.c_str());
    }
  }
  const LRESULT result = DefWindowProc(WM_SETTEXT, wParam, lParam);
  // Text written by this class passes through here too, so stepping, dragging and validating also
  // tell listeners that a value was set.
  if (IsNumberEdit()) FireEditValueSet(Sender());
  UpdateScrollBars(3);
  return result;
}

void CRV_Edit::OnDestroy() {
  // A delayed change report that is still waiting is dropped, not sent.
  if (m_changeTimer) {
    KillTimer(m_changeTimer);
    m_changeTimer = 0;
  }
  CEdit::OnDestroy();
  // The window handle is still valid during WM_DESTROY, so Sender can still give the control's id.
  FireEditDestroy(Sender());
  DeleteGdiObjects();
}

// Handles are cleared after deletion, so the second call, from the destructor after OnDestroy,
// finds nothing left to delete.
void CRV_Edit::DeleteGdiObjects() {
  for (HBRUSH* brush : {&m_backgroundBrush, &m_inactiveBrush, &m_patternBrush}) {
    if (*brush) ::DeleteObject(*brush);
    *brush = nullptr;
  }
  if (m_patternBitmap) ::DeleteObject(m_patternBitmap);
  m_patternBitmap = nullptr;
  m_font.reset();
}

// ---- looks -----------------------------------------------------------------------

void CRV_Edit::FrameChanged() {
  // Size and position stay; the call serves to make Windows send WM_NCCALCSIZE again, so that
  // OnNcCalcSize applies the present settings.
  if (GetSafeHwnd())
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CRV_Edit::UpdateLikeStaticFrame() {
  if (!m_likeStatic) return;
  // The frame belongs to an edit that has the focus or the pointer. Comparing with the present
  // state avoids a recalculation on every mouse move.
  const bool show = m_active || (m_runtime & RVE_RUNTIME_MOUSE_ON_EDIT);
  const bool shown = (m_runtime & RVE_RUNTIME_HAS_EDITFRAME) != 0;
  if (show == shown) return;
  if (show)
    m_runtime |= RVE_RUNTIME_HAS_EDITFRAME;
  else
    m_runtime &= ~RVE_RUNTIME_HAS_EDITFRAME;
  FrameChanged();
}

HBRUSH CRV_Edit::CtlColor(CDC* dc, UINT) {
  if (IsSet(m_textColor)) dc->SetTextColor(m_textColor);
  // A like-static edit without the focus, or a read-only one, takes the inactive colours and skips
  // the background image.
  if (m_likeStatic && (!m_active || (GetStyle() & ES_READONLY))) {
    dc->SetTextColor(m_inactiveTextColor);
    dc->SetBkColor(m_inactiveBackgroundColor);
    if (!m_inactiveBrush) m_inactiveBrush = ::CreateSolidBrush(m_inactiveBackgroundColor);
    return m_inactiveBrush;
  }
  if (IsSet(m_backgroundColor)) {
    dc->SetBkColor(m_backgroundColor);
    if (m_backgroundBrush) ::DeleteObject(m_backgroundBrush);
    m_backgroundBrush = ::CreateSolidBrush(m_backgroundColor);
  }
  // With no background colour set so far this brush is null, which in MFC passes the colour
  // request on to the parent.
  if (m_backgroundImage.IsEmpty()) return m_backgroundBrush;
  if (!m_backgroundBrush || (m_extendedFlags & RVE_XFLG_FIXSMEAREDCHARS)) dc->SetBkMode(TRANSPARENT);
  // OnSize and SetBackground delete only the bitmap, so the old brush may still be there; both are
  // checked, and the old brush is deleted once the new bitmap is drawn.
  if (!m_patternBrush || !m_patternBitmap) {
    CRect client;
    GetClientRect(&client);
    CWindowDC window(this);
    HDC memory = ::CreateCompatibleDC(window.GetSafeHdc());
    if (m_patternBitmap) ::DeleteObject(m_patternBitmap);
    // At least one pixel each way, so that a collapsed client area still gets a usable bitmap.
    m_patternBitmap = ::CreateCompatibleBitmap(window.GetSafeHdc(), std::max(1, client.Width()),
                                               std::max(1, client.Height()));
    HGDIOBJ old = ::SelectObject(memory, m_patternBitmap);
    m_backgroundImage.DrawGeneric(memory, client, m_backgroundOptions);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    if (m_patternBrush) ::DeleteObject(m_patternBrush);
    m_patternBrush = ::CreatePatternBrush(m_patternBitmap);
  }
  return m_patternBrush;
}

BOOL CRV_Edit::OnEraseBkgnd(CDC* dc) {
  const BOOL result = CEdit::OnEraseBkgnd(dc);
  if ((m_flags & RVE_ERASE_BKGND) && IsSet(m_backgroundColor)) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, m_backgroundColor);
  }
  return result;
}

void CRV_Edit::OnSize(UINT type, int cx, int cy) {
  CEdit::OnSize(type, cx, cy);
  // The pattern was drawn for the old client size, so it is dropped and CtlColor draws it again
  // when next asked.
  if (m_patternBitmap) {
    ::DeleteObject(m_patternBitmap);
    m_patternBitmap = nullptr;
  }
  UpdateScrollBars(3);
}

void CRV_Edit::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  // On entry the first rectangle is the whole window and on return it must be the client area, so
  // the original is saved for the subtraction at the end.
  const RECT proposed = params->rgrc[0];
  CEdit::OnNcCalcSize(calcValidRects, params);
  RECT& r = params->rgrc[0];
  RECT barsArea = r;
  if (LayoutScrollBars(m_bars[0].get(), m_bars[1].get(), &barsArea)) {
    // Only the right and bottom edges are taken over, as the bars take their room on those two
    // sides.
    r.right = barsArea.right;
    r.bottom = barsArea.bottom;
  }
  r.left += m_ncEdge.left;
  r.top += m_ncEdge.top;
  r.right -= m_ncEdge.right;
  r.bottom -= m_ncEdge.bottom;
  if (m_flags & RVE_BORDER_OWNERDRAWN) {
    r.left += m_borderIndent.left;
    r.top += m_borderIndent.top;
    r.right -= m_borderIndent.right;
    r.bottom -= m_borderIndent.bottom;
  }
  if (m_flags & RVE_LEVELDISPLAY) r.bottom -= m_levelOffset + m_levelBarHeight;
  // In a very small window the deductions can exceed the space; the client area then collapses to
  // zero instead of turning negative.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  // The room taken on each side. If a window 30 high loses only a level strip with offset 2 and
  // bar height 4, the client ends at 24 and the bottom entry is 6.
  m_ncSizes = RECT{r.left - proposed.left, r.top - proposed.top, proposed.right - r.right, proposed.bottom - r.bottom};
}

void CRV_Edit::OnNcPaint() {
  const bool allZero = m_ncSizes.left == 0 && m_ncSizes.top == 0 && m_ncSizes.right == 0 && m_ncSizes.bottom == 0;
  if (!(m_flags & RVE_BORDER_OWNERDRAWN)) {
    // An idle like-static edit draws no frame at all, so that it looks like a label.
    if (m_likeStatic && !(m_runtime & RVE_RUNTIME_HAS_EDITFRAME)) return;
    // The standard frame is enough when there is no level strip and either no image or no margin
    // to draw it in.
    if ((m_backgroundImage.IsEmpty() || allZero) && !(m_flags & RVE_LEVELDISPLAY)) {
      CEdit::OnNcPaint();
      return;
    }
  }
  DrawNonClient();
}

void CRV_Edit::DrawNonClient() {
  CWindowDC dc(this);
  CRect window;
  GetWindowRect(&window);
  // A window DC has its origin at the window's top left corner, so the screen rectangle is shifted
  // to start at 0, 0. The client area is then cut out of the clipping, so frame drawing cannot
  // cover the text.
  window.OffsetRect(-window.left, -window.top);
  const CRect client(m_ncSizes.left, m_ncSizes.top, window.right - m_ncSizes.right, window.bottom - m_ncSizes.bottom);
  ::ExcludeClipRect(dc.GetSafeHdc(), client.left, client.top, client.right, client.bottom);
  if ((m_runtime & RVE_RUNTIME_HAS_EDITFRAME) && !m_backgroundImage.IsEmpty())
    m_backgroundImage.DrawGeneric(dc.GetSafeHdc(), window, m_backgroundOptions);
  if (m_runtime & RVE_RUNTIME_HAS_ACTIVEFRAME) {
    const int t = m_cornerThickness, cx = m_corner[0], cy = m_corner[1];
    const int w = window.right, h = window.bottom;
    // Two bars form an L in each corner: one runs along the horizontal edge for m_corner[0]
    // pixels, the other along the vertical edge for m_corner[1].
    const RECT bars[8] = {{0, 0, cx, t},         {0, 0, t, cy},         {w - cx, 0, w, t},     {w - t, 0, w, cy},
                          {0, h - t, cx, h},     {0, h - cy, t, h},     {w - cx, h - t, w, h}, {w - t, h - cy, w, h}};
    for (const RECT& bar : bars) dc.FillSolidRect(&bar, m_cornerColor);
  }
  if (m_flags & RVE_LEVELDISPLAY) DrawLevelBar(&dc);
}

int CRV_Edit::GetLevelBarWidth() const {
  if (!GetSafeHwnd()) return 0;
  CRect window;
  GetWindowRect(&window);
  const int width = window.Width() - m_ncSizes.left - m_ncSizes.right;
  double level = 0.0, range = 0.0;
  if (m_levelRange != 0.0f) {
    level = m_levelValue;
    range = m_levelRange;
  } else {
    double v = 0.0;
    if (!ParseEditValue(WindowTextOf(*this), &v)) v = 0.0;
    // The level is the distance from the minimum. With a width of 200, limits 0 and 50 and the
    // text 20, the bar is 200 * 20 / 50 = 80 pixels long.
    level = v - m_minimum;
    range = static_cast<double>(m_maximum) - m_minimum;
  }
  // Equal limits would divide by zero, so they give an empty bar.
  if (range == 0.0 || width <= 0) return 0;
  const double bar = std::trunc(std::trunc(width * level) / range);
  // A typed number may lie outside the limits until it is validated; clamping keeps the bar inside
  // its strip.
  return static_cast<int>(std::clamp(bar, 0.0, static_cast<double>(width)));
}

void CRV_Edit::DrawLevelBar(CDC* dc) {
  CRect window;
  GetWindowRect(&window);
  const int left = m_ncSizes.left, right = window.Width() - m_ncSizes.right;
  const int top = window.Height() - m_ncSizes.bottom;
  const RECT area{left, top, right, top + m_levelOffset + m_levelBarHeight};
  // The strip begins right below the client area. Filling it whole first wipes the rest of a
  // longer bar drawn before.
  dc->FillSolidRect(&area, m_levelBackground);
  dc->FillSolidRect(left, top + m_levelOffset, GetLevelBarWidth(), m_levelBarHeight, m_levelColor);
}

void CRV_Edit::OnPaint() {
  // Typing repaints the client area but not the frame, so the level bar is redrawn here to keep up
  // with the text.
  if (m_flags & RVE_LEVELDISPLAY) {
    CWindowDC dc(this);
    DrawLevelBar(&dc);
  }
  Default();
}

// ---- skinned bars ----------------------------------------------------------------

RECT CRV_Edit::BarStrip(int which) const {
  CRect window, client;
  GetWindowRect(&window);
  // The bars are children of the parent and not of the edit, so their place is worked out in the
  // parent's coordinates, right next to the client area.
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&window);
  GetClientRect(&client);
  const int thickness = ::GetSystemMetrics(which == 0 ? SM_CYHSCROLL : SM_CXVSCROLL);
  const int left = window.left + m_ncSizes.left, top = window.top + m_ncSizes.top;
  if (which == 0) return RECT{left, top + client.Height(), left + client.Width(), top + client.Height() + thickness};
  return RECT{left + client.Width(), top, left + client.Width() + thickness, top + client.Height()};
}

bool CRV_Edit::AttachScrollBar(int which, UINT id, DWORD style, DWORD barFlags, const ScrollBarSetup* setup) {
  if (which != 0 && which != 1) return false;
  const DWORD wanted = which == 0 ? RVE_XFLG_USERVSCROLLBARH : RVE_XFLG_USERVSCROLLBARV;
  // A bar needs its extended flag set and both windows in place. As SetFlags deletes the bars, it
  // has to be called before this.
  if (!(m_extendedFlags & wanted) || !GetSafeHwnd() || !GetParent()) return false;
  if (!m_bars[which]) m_bars[which] = std::make_unique<CRV_HostScrollBar>();
  CRV_HostScrollBar& bar = *m_bars[which];
  if (setup) {
    if (!bar.Setup(GetParent(), id ? id : FindFreeDialogItemId(GetParent()), setup)) return false;
  } else if (!bar.GetSafeHwnd()) {
    if (!bar.Create(WS_CHILD | WS_VISIBLE | style | (which == 0 ? SBS_HORZ : SBS_VERT), BarStrip(which), GetParent(),
                    id ? id : FindFreeDialogItemId(GetParent())))
      return false;
    bar.SetBarFlags(barFlags | RVSB_FLAG_NOINTERNALUPDATE);
  }
  bar.SetBuddy(this);
  // The frame is recalculated once the bar exists, so that OnNcCalcSize can lay it out and take
  // its room from the text area.
  FrameChanged();
  SetBarsFromNative(which, true);
  return true;
}

void CRV_Edit::SetBarsFromNative(int which, bool redraw) {
  CRV_HostScrollBar* bar = m_bars[which].get();
  if (!bar || !bar->GetSafeHwnd() || !GetSafeHwnd()) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  // If the edit has no scroll data for this direction, the skinned bar is given an empty range
  // instead of leftover numbers.
  if (!::GetScrollInfo(m_hWnd, which == 0 ? SB_HORZ : SB_VERT, &info)) info = SCROLLINFO{sizeof info, 0, 0, 0, 0, 0, 0};
  // The tracking position can be read but not set, so it is left out when the data is passed on.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  bar->SetScrollInfo(&info, redraw ? TRUE : FALSE);
}

void CRV_Edit::UpdateScrollBars(int which) {
  // 0 stands for the horizontal bar, 1 for the vertical one and 3 for both. A bar that was never
  // attached is skipped in SetBarsFromNative.
  if (which == 0 || which == 3) SetBarsFromNative(0, true);
  if (which == 1 || which == 3) SetBarsFromNative(1, true);
}

void CRV_Edit::DeleteScrollBars(int which) {
  if (which == 0 || which == 3) m_bars[0].reset();
  if (which == 1 || which == 3) m_bars[1].reset();
}

CRV_HostScrollBar* CRV_Edit::GetScrollBarObject(int which) const {
  return which == 0 || which == 1 ? m_bars[which].get() : nullptr;
}

// The edit control sends these notices when its text is about to be redrawn or the user scrolls,
// and the skinned bars then copy its scroll data.
void CRV_Edit::OnReflectUpdate() { UpdateScrollBars(3); }
void CRV_Edit::OnReflectHScroll() { UpdateScrollBars(0); }
void CRV_Edit::OnReflectVScroll() { UpdateScrollBars(1); }
